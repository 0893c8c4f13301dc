#pragma once

#include "core/access/secrets.h"
#include "core/context/settings.h"
#include "platform/values/code_page.h"
#include "platform/values/text.h"

#include <gmock/gmock.h>
#include <sodium.h>

namespace tavelorn {

/// What someone who reads a stored secret as it lies in a row or a file learns of it. Scrambled by Koduj, the
/// text less the secret that he guesses or knows is the installation's key, over and over, and that key opens
/// every other secret; sealed, it is neither.
inline void expectGivesNothingAway(const QString& stored, const QString& secret) {
    EXPECT_TRUE(isSealed(stored.trimmed())) << stored.toStdString();
    EXPECT_FALSE(stored.contains(secret)) << stored.toStdString();
    const QString key = installationSetting("KLIC");
    const QString readOff = Dekoduj(stored, padded(secret, int(stored.size())));
    EXPECT_FALSE(readOff.contains(key.left(4))) << "the key read off the stored text";
    EXPECT_FALSE(Dekoduj(stored).contains(secret)) << "the secret unscrambled";
}

/// How an earlier version hashed a login password: its text in code page 1250.
inline QString earlierHash(const QString& password) {
    const QByteArray bytes = encode(padded(upper(password), passwordWidth));
    char hash[crypto_pwhash_STRBYTES];
    EXPECT_EQ(crypto_pwhash_str(hash, bytes.constData(), bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                crypto_pwhash_MEMLIMIT_INTERACTIVE),
              0);
    return QString::fromLatin1(hash);
}

} // namespace tavelorn
