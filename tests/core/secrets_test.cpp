/*
 * Checks how passwords are hashed and how secrets are sealed in table fields and in settings
 * files. A secret is sealed with the installation's key, kept in a file of its own, and bound to
 * its place; storeSecret and storeSettingSecret write it, storedSecret opens it. takeSecret and
 * settingSecret also accept the earlier forms and write the sealed one back at the first use. Most
 * tests therefore go the same way: store, read, look at the raw text, then change the key file,
 * the text or the place and expect an error that names the secret.
 */
#include "core/core_test.h"

#include "core/access/secrets.h"
#include "core/context/settings.h"
#include "core/context/shared_tables.h"
#include "handles/obkont.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/values/code_page.h"
#include "support/sealed_secret.h"

#include <sodium.h>

#include <array>
#include <filesystem>

namespace tavelorn {
namespace {

using namespace testing;
using SealedSecrets = CoreTest;

/// How an earlier version kept a field's secret: filled to the field's width then and scrambled whole.
QString earlierScrambled(const QString& secret, int width) {
    return Koduj(padded(secret, width));
}

/// How an earlier version kept a contact's password: "$sb1$" and a box under a hash of KLIC.
QString earlierBox(const QString& password) {
    QByteArray setting = encode(installationSetting("KLIC")), plain = encode(password);
    std::array<unsigned char, crypto_secretbox_KEYBYTES> key;
    // KLIC is hashed without a key of its own down to the 32 bytes that the box needs, whatever
    // the setting's length.
    crypto_generichash(key.data(), key.size(), reinterpret_cast<unsigned char*>(setting.data()),
                       setting.size(), nullptr, 0);
    // The buffer holds the nonce, the authentication tag and the text in this order: for \"ftp
    // heslo\" 24 + 16 + 9 = 49 bytes, which make 66 characters of Base64 without the filling.
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(bytes, crypto_secretbox_NONCEBYTES);
    // The box is written behind the nonce, which stays readable in front because opening needs it.
    crypto_secretbox_easy(bytes + crypto_secretbox_NONCEBYTES, reinterpret_cast<unsigned char*>(plain.data()),
                          plain.size(), bytes, key.data());
    return "$sb1$" + QString::fromLatin1(sealed.toBase64(QByteArray::OmitTrailingEquals));
}

TEST_F(SealedSecrets, ALoginPasswordCountsByItsRealLetters) {
    const QString hash = hashPassword("пароль");
    EXPECT_TRUE(passwordMatches(hash, "пароль"));
    EXPECT_TRUE(passwordMatches(hash, "ПАРОЛЬ")) << "case does not count in any alphabet";
    EXPECT_FALSE(passwordMatches(hash, "парола"));
    // Letters outside the code page must not be reduced to question marks, or any six of them
    // would open this hash.
    EXPECT_FALSE(passwordMatches(hash, "??????"));
    EXPECT_TRUE(passwordMatches(hashPassword("Ελληνικά 1234567 και"), "ΕΛΛΗΝΙΚΆ 1234567 ΚΑΙ"))
        << "sixteen count";
    EXPECT_TRUE(passwordMatches(hashPassword("😀heslo"), "😀HESLO"));
    // The two faces share the first half of their UTF-16 pair and differ in the second alone, so
    // both halves have to count.
    EXPECT_FALSE(passwordMatches(hashPassword("😀heslo"), "😁heslo"));
}

TEST_F(SealedSecrets, AnEarlierHashOfCodePage1250StillOpensButNotWithLettersItLacks) {
    EXPECT_TRUE(passwordMatches(earlierHash("Žluťoučký kůň"), "žluťoučký KŮŇ"));
    EXPECT_TRUE(passwordMatches(earlierHash("trimola"), "TRIMOLA"));
    EXPECT_FALSE(passwordMatches(earlierHash("Žluťoučký kůň"), "Žluťoučký kůn"));
    // What the earlier version stored for any six such letters.
    const QString marks = earlierHash("пароль");
    EXPECT_FALSE(passwordMatches(marks, "парола"));
    // Even the password that was typed then is refused: the hash holds six question marks, and
    // letters that the code page lacks are not turned into them any more.
    EXPECT_FALSE(passwordMatches(marks, "пароль"));
    EXPECT_TRUE(passwordMatches(marks, "??????")) << "only what was really stored";
}

TEST_F(SealedSecrets, AStoredSecretGivesAwayNeitherItselfNorTheKeyAndEqualOnesDiffer) {
    Cursor firm = atFirmRow();
    Record row = firm.record();
    storeSecret(row, symain::smtpheslo, "tajné heslo");
    const Record stored = firm.update(row);
    expectGivesNothingAway(stored[symain::smtpheslo], "tajné heslo");
    EXPECT_EQ(storedSecret(firmRow(), symain::smtpheslo), "tajné heslo");

    storeSecret(row, symain::pfxpw, "tajné heslo");
    // The same secret in another field gives another text, and so does sealing it again for the
    // same field.
    EXPECT_NE(row[symain::pfxpw], stored[symain::smtpheslo]);
    storeSecret(row, symain::smtpheslo, "tajné heslo");
    EXPECT_NE(row[symain::smtpheslo], stored[symain::smtpheslo]) << "a nonce of its own";
    const QString key = QString::fromLatin1(readBytes(installationKeyFile).trimmed());
    EXPECT_EQ(QByteArray::fromBase64(key.toLatin1()).size(), 32);
    // A leading piece of the key is enough for this check, as the whole would hardly stand in the
    // field unbroken.
    EXPECT_FALSE(stored[symain::smtpheslo].contains(key.left(8)));

    // Moved to another field, it is refused there.
    row.set(symain::pfxpw, stored[symain::smtpheslo]);
    EXPECT_THAT([&] { storedSecret(row, symain::pfxpw); },
                ThrowsMessage<Error>(HasSubstr("Heslo certifikátu pro podpis PDF (PFXPW) nelze otevřít")));
    QString changed = stored[symain::smtpheslo];
    // The character is replaced by one that surely differs and is still Base64, so the refusal
    // comes from the changed content and not from an unreadable text.
    changed[20] = changed[20] == u'A' ? u'B' : u'A';
    row.set(symain::smtpheslo, changed);
    EXPECT_THAT([&] { storedSecret(row, symain::smtpheslo); }, ThrowsMessage<Error>(HasSubstr("změněno")));
}

TEST_F(SealedSecrets, TheFieldsHoldTheLongestSecretsThatTheirBoxesTake) {
    Record firmRow = openTable(symain::table).newRecord(), user = openTable(sylusk::table).newRecord();
    Record contact = openTable(obkont::table).newRecord();
    // Letters of two bytes of UTF-8, as the Czech ones; of three, as the Cyrillic ones, where they fit too.
    storeSecret(firmRow, symain::smtpheslo, QString(60, u'ž'));
    storeSecret(firmRow, symain::pfxpw, QString(15, u'ж'));
    storeSecret(user, sylusk::pfxpw, QString(15, u'ж'));
    storeSecret(contact, obkont::heslo, QString(50, u'ž'));
    EXPECT_EQ(storedSecret(firmRow, symain::smtpheslo), QString(60, u'ž'));
    EXPECT_EQ(storedSecret(user, sylusk::pfxpw), QString(15, u'ж'));
    // Fifteen letters of two bytes each are 30 bytes, and the sealed length depends on the bytes,
    // not on the letters.
    EXPECT_EQ(QString(firmRow[symain::pfxpw]).size(), sealedLength(30));
    // Forty letters are 80 bytes, more than this field can take once sealed; that has to be an
    // error and not a shortened text that could never be opened.
    EXPECT_THAT([&] { storeSecret(user, sylusk::pfxpw, QString(40, u'ж')); },
                ThrowsMessage<Error>(HasSubstr("příliš dlouhé")));
}

// An earlier version's field of 15 characters; the last scrambled character of this secret is a blank,
// which the store drops.
TEST_F(SealedSecrets, AnEarlierScrambledSecretIsReadAndSealedAnewAtItsFirstUse) {
    const QString secret = "abcdefghijklmnÎ";
    // Makes sure that the secret still has the property the test is about, as another key for the
    // scrambling would change its last character.
    ASSERT_TRUE(earlierScrambled(secret, 15).endsWith(u' '));
    atFirmRow().update({{symain::smtpheslo, earlierScrambled("heslo k poště", 100)},
                        {symain::pfxpw, earlierScrambled(secret, 15)}});

    Cursor firm = atFirmRow();
    // takeSecret gets the cursor and not a record because it writes the sealed text back to the
    // row.
    EXPECT_EQ(takeSecret(firm, symain::pfxpw), secret);
    EXPECT_EQ(takeSecret(firm, symain::smtpheslo), "heslo k poště");
    const Record after = firmRow();
    expectGivesNothingAway(after[symain::pfxpw], secret);
    expectGivesNothingAway(after[symain::smtpheslo], "heslo k poště");
    EXPECT_EQ(storedSecret(after, symain::pfxpw), secret);

    Cursor again = atFirmRow();
    EXPECT_EQ(takeSecret(again, symain::smtpheslo), "heslo k poště");
    // Every sealing draws a new nonce, so an unchanged text proves that the second use did not
    // seal again.
    EXPECT_EQ(firmRow()[symain::smtpheslo], after[symain::smtpheslo]) << "sealed once";
}

TEST_F(SealedSecrets, ASettingsSecretOfAnEarlierFormIsSealedAnewInItsFile) {
    // Three starting forms are prepared: a scrambled text filled to its width, a box of the
    // earlier kind, and a plain text as someone typed it.
    writeText("tcp_comm.ini", "<TCPSrv>COMM_SERVER</TCPSrv>\r\n<Uzivatel>spravce</Uzivatel>\r\n<Heslo>" +
                                  Koduj(padded("TRIMOLA", passwordWidth)) + "</Heslo>\r\n");
    storeInstallationSetting("FTPHESLO", earlierBox("ftp heslo"));
    storeInstallationSetting("WEBDBHESLO", "jak bylo napsáno");

    EXPECT_EQ(settingSecret("tcp_comm.ini", "Heslo", EarlierSetting::Scrambled), "TRIMOLA");
    EXPECT_EQ(settingSecret("tavelorn.ini", "FTPHESLO", EarlierSetting::Sealed), "ftp heslo");
    EXPECT_EQ(settingSecret("tavelorn.ini", "WEBDBHESLO", EarlierSetting::Sealed), "jak bylo napsáno");

    expectGivesNothingAway(readSetting("tcp_comm.ini", "Heslo"), "TRIMOLA");
    // The sealing rewrites one setting in the file, and its neighbours have to stay.
    EXPECT_THAT(readText("tcp_comm.ini").toStdString(), StartsWith("<TCPSrv>COMM_SERVER</TCPSrv>"));
    expectGivesNothingAway(installationSetting("FTPHESLO"), "ftp heslo");
    expectGivesNothingAway(installationSetting("WEBDBHESLO"), "jak bylo napsáno");
    // The caller still names the earlier form although the setting is sealed by now; the sealed
    // one must be recognised all the same.
    EXPECT_EQ(settingSecret("tcp_comm.ini", "Heslo", EarlierSetting::Scrambled), "TRIMOLA");
    EXPECT_EQ(settingSecret("tavelorn.ini", "FTPHESLO", EarlierSetting::Sealed), "ftp heslo");
}

TEST_F(SealedSecrets, TheProxysPasswordThatTheAdministratorWroteIsSealedWhereItStands) {
    firm.set("PROXY", QString("brana"), {"SY"});
    writeText("brana.ini", "<PROXYIP>127.0.0.1</PROXYIP><PROXYPORT>3128</PROXYPORT>"
                           "<PROXYUSR>eva</PROXYUSR><PROXYPWD>tajne</PROXYPWD>");
    // The Base64 text is the login and password joined by a colon, eva:tajne. It must be the same
    // before and after the password is sealed.
    const QString login = "Proxy-Authorization: Basic ZXZhOnRham5l\r\n";
    EXPECT_EQ(webProxy().authorization, login);
    expectGivesNothingAway(readSetting("brana.ini", "PROXYPWD"), "tajne");
    EXPECT_EQ(webProxy().authorization, login);
    // With the key gone the sealed password can't be opened, and the request is refused instead of
    // being sent without a login.
    removeFile(installationKeyFile);
    EXPECT_THAT([] { webProxy(); },
                ThrowsMessage<Error>(HasSubstr("Heslo k proxy serveru (brana.ini:PROXYPWD)")));
}

TEST_F(SealedSecrets, AProxyLoginWithoutAPasswordSendsNoAuthorisation) {
    firm.set("PROXY", QString("brana"), {"SY"});
    writeText("brana.ini", "<PROXYIP>10.0.0.1</PROXYIP><PROXYPORT>3128</PROXYPORT><PROXYUSR>eva</PROXYUSR>");
    const WebProxy proxy = webProxy();
    EXPECT_EQ(proxy.host, "10.0.0.1");
    EXPECT_EQ(proxy.port, 3128);
    // A user name alone makes no header, but host and port are still used.
    EXPECT_EQ(proxy.authorization, "");
}

TEST_F(SealedSecrets, WithoutTheInstallationsKeyASecretIsRefusedByName) {
    storeSettingSecret("tavelorn.ini", "FTPHESLO", "ftp heslo");
    Record row = firmRow();
    storeSecret(row, symain::smtpheslo, "tajné heslo");
    const QString sealed = row[symain::smtpheslo];
    // The lambda reads the same sealed text under each state of the key file: missing, damaged and
    // replaced by another key.
    const auto opening = [&] { return storedSecret(row, symain::smtpheslo); };

    removeFile(installationKeyFile);
    EXPECT_THAT(opening,
                ThrowsMessage<Error>(AllOf(HasSubstr("SMTPHESLO"), HasSubstr("Chybí klíč instalace"))));
    EXPECT_THAT([] { settingSecret("tavelorn.ini", "FTPHESLO", EarlierSetting::Sealed); },
                ThrowsMessage<Error>(HasSubstr("FTPHESLO")));
    // Sealing needs the key as well, so a new secret is refused rather than stored open, and the
    // field sealed before keeps its text.
    EXPECT_THAT([&] { storeSecret(row, symain::pfxpw, "jiné"); }, ThrowsMessage<Error>(HasSubstr("PFXPW")));
    EXPECT_EQ(row[symain::smtpheslo], sealed);

    writePrivateBytes(installationKeyFile, "poškozený");
    EXPECT_THAT(opening, ThrowsMessage<Error>(HasSubstr("poškozený")));

    // The damaged file has to go first, since makeInstallationKey leaves an existing one alone and
    // returns false.
    removeFile(installationKeyFile);
    EXPECT_TRUE(makeInstallationKey());
    EXPECT_FALSE(makeInstallationKey()) << "an installation's key is never made anew over it";
    EXPECT_THAT(opening, ThrowsMessage<Error>(AllOf(HasSubstr("SMTPHESLO"), HasSubstr("jiným klíčem"))));
    // Masked to the permission bits, the new file has mode 600: the owner reads and writes, nobody
    // else does anything.
    EXPECT_EQ(std::filesystem::status(resolvePath(installationKeyFile).toStdString()).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// The road of every sealed setting: the FTP's password read back for a transfer, and a new one stored.
TEST_F(SealedSecrets, AKeyThatOtherAccountsMayUseIsRefusedWithHowToMendIt) {
    storeSettingSecret("tavelorn.ini", "FTPHESLO", "ftp heslo");
    const QString key = resolvePath(installationKeyFile);
    const auto withMode = [&](std::filesystem::perms mode) {
        std::filesystem::permissions(key.toStdString(), mode);
    };
    using enum std::filesystem::perms;
    // These are modes 644, 404, 602 and 601: a single right for others is enough for the refusal,
    // be it reading, writing or executing.
    for (const auto mode :
         {owner_read | owner_write | group_read | others_read, owner_read | others_read,
          owner_read | owner_write | others_write, owner_read | owner_write | others_exec}) {
        withMode(mode);
        // The message has to name the file and the command that mends it, and the same refusal is
        // expected for reading a secret and for storing one.
        const auto refusal = ThrowsMessage<Error>(
            AllOf(HasSubstr(key.toStdString()), HasSubstr("chmod 640 " + key.toStdString())));
        EXPECT_THAT([] { settingSecret("tavelorn.ini", "FTPHESLO", EarlierSetting::Sealed); }, refusal)
            << std::oct << static_cast<int>(mode);
        EXPECT_THAT([] { storeSettingSecret("tavelorn.ini", "FTPHESLO", "nové"); }, refusal);
    }
    // Modes 640, 600 and 400 are accepted: the group may read, and the owner needs no right to
    // write.
    for (const auto mode : {owner_read | owner_write | group_read, owner_read | owner_write, owner_read}) {
        withMode(mode);
        EXPECT_EQ(settingSecret("tavelorn.ini", "FTPHESLO", EarlierSetting::Sealed), "ftp heslo")
            << std::oct << static_cast<int>(mode);
    }
    withMode(owner_read | owner_write);
    storeSettingSecret("tavelorn.ini", "FTPHESLO", "nové");
    EXPECT_EQ(settingSecret("tavelorn.ini", "FTPHESLO", EarlierSetting::Sealed), "nové");
}

} // namespace
} // namespace tavelorn
