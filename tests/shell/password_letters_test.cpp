/*
 * Logs in through the shell with passwords whose letters code page 1250 lacks or holds, and checks
 * the stored hash directly, before and after a password change.
 */
#include "shell_test.h"

#include "core/access/secrets.h"
#include "platform/values/code_page.h"
#include "platform/values/text.h"
#include "support/sealed_secret.h"

#include <sodium.h>

namespace tavelorn {
namespace {

using PasswordLetters = ShellTest;

const QString wrong = "jméno nebo heslo není správné";

// Folds no case, so callers pass capitals; the text is padded to passwordWidth before its UTF-8
// bytes are verified.
bool isHashOfUtf8(const QString& hash, const QString& text) {
    const QByteArray bytes = padded(text, passwordWidth).toUtf8();
    return crypto_pwhash_str_verify(hash.toLatin1().constData(), bytes.constData(), bytes.size()) == 0;
}

TEST_F(PasswordLetters, APasswordOfLettersOutsideCodePage1250OpensOnlyWithThemselves) {
    rowOf().update({{sylusk::heslo, hashPassword("пароль")}});
    // Both words have six letters, none in code page 1250; one substitute for each letter would
    // make them equal.
    shell.logIn("spravce", "парола").sees(wrong).click("OK");
    EXPECT_FALSE(isLoggedIn());
    shell.logIn("spravce", "пароль");
    EXPECT_TRUE(isLoggedIn());
}

TEST_F(PasswordLetters, AnEarlierHashStillOpensAndTheNextChangeReplacesIt) {
    rowOf().update({{sylusk::heslo, earlierHash("Žluťoučký")}});
    shell.logIn("spravce", "žluťoučký");
    ASSERT_TRUE(isLoggedIn());
    // Logging in alone leaves the earlier hash in the row.
    EXPECT_FALSE(isHashOfUtf8(rowOf()[sylusk::heslo], "ŽLUŤOUČKÝ"));

    command("yksystem.systemuser.chpasw()")
        .type("žluťoučký\nпароль\nпароль\n")
        .sees("bylo změněno")
        .click("OK");
    const QString hash = rowOf()[sylusk::heslo];
    EXPECT_TRUE(isHashOfUtf8(hash, "ПАРОЛЬ"));
    EXPECT_TRUE(passwordMatches(hash, "пароль"));
    EXPECT_FALSE(passwordMatches(hash, "парола"));
    EXPECT_FALSE(passwordMatches(hash, "žluťoučký"));
}

} // namespace
} // namespace tavelorn
