/*
 * Checks the uploads to the web shop from the stored password to the files that arrive. Most tests
 * prepare local files and table rows, send from the menu, and then look into the served folder and
 * the server's command log. Repeated sends show that a file of unchanged size is not stored again.
 * The encryption test changes the stored settings step by step, so each of its stages depends on
 * the ones before, and the last test calls Copy_obr on its own connection instead of using the
 * menu.
 */
#include "web_shop_server.h"

#include "core/context/settings.h"
#include "handles/skdocs.h"
#include "platform/files/files.h"
#include "platform/tables/database.h"
#include "stock_codelists/web_shop/item_uploads.h"
#include "stock_codelists/web_shop/shop_server.h"
#include "support/sealed_secret.h"

namespace tavelorn {
namespace {

/// A plain green picture as a JPEG.
QByteArray jpeg(int width, int height) {
    return plainJpeg(width, height, "\x20\x80\x20");
}

struct WebShopUploads : WebShopServer {
    // Counts over the whole life of the fixture's server, not since the last send, so a second
    // send is judged against an earlier count.
    qsizetype sent(const QString& command) const { return commands(command).size(); }
};

TEST_F(WebShopUploads, ThePasswordIsKeptSealed) {
    // The fixture has already typed the password into the menu; the stored setting must not reveal
    // it, yet shopServerLogin() must return it readable.
    expectGivesNothingAway(installationSetting("FTPHESLO"), "tajne");
    EXPECT_EQ(shopServerLogin().password, "tajne");
}

TEST_F(WebShopUploads, PicturesGoScaledUnderNamesOneNumberLowerAndOnlyWhenTheyChanged) {
    writeBytes("obrazky/ZIDLE_1.JPG", jpeg(1000, 400));
    writeBytes("obrazky/zidle_2.jpg", jpeg(300, 200));
    writeBytes("obrazky/VYSOKA_1.JPG", jpeg(600, 800));
    writeBytes("obrazky/§TITUL_1.JPG", jpeg(380, 100));
    send("Obrázky zboží");

    // The upright 600 × 800 is limited by width in the shop, 800 × 500 / 600 = 666, and by height
    // in the preview, 600 × 72 / 800 = 54. The § of a name becomes an underscore, and that
    // picture's preview is 190 × 50, not the 112 × 29 that the rule for other wide pictures would
    // give.
    const std::pair<const char*, QSize> expected[]{
        {"zidle.jpg", {500, 200}},    {"zidle_1.jpg", {300, 200}},    {"vysoka.jpg", {500, 666}},
        {"pre/zidle.jpg", {112, 44}}, {"pre/zidle_1.jpg", {108, 72}}, {"pre/vysoka.jpg", {54, 72}},
        {"_titul.jpg", {380, 100}},   {"pre/_titul.jpg", {190, 50}},
    };
    for (const auto& [name, size] : expected) {
        ASSERT_TRUE(fileExists("remote/" + QString(name))) << name;
        EXPECT_EQ(remotePicture(name), size) << name;
    }
    EXPECT_TRUE(listFiles("TEMP").isEmpty()) << "the scaled pictures are made on the way";

    const qsizetype uploads = sent("STOR");
    send("Obrázky zboží");
    EXPECT_EQ(sent("STOR"), uploads) << "nothing changed in size";
}

TEST_F(WebShopUploads, ACancelledDocumentIsRemovedOnlyWhenNoOtherOfTheItemAndTypeIsActive) {
    writeBytes("zidle.pdf", "%PDF nova");
    writeBytes("remote/stul.pdf", "%PDF stara");
    Cursor documents = openTable("DATA\\SKDOCS01");
    // ZIDLE has a cancelled row and an active one, so nothing is deleted for it. STUL has only a
    // cancelled row and its server file goes. LAMPA is cancelled too, but the server has no such
    // file, so no DELE is expected.
    const struct {
        const char *kod, *cesta;
        bool zruseno;
    } rows[]{{"ZIDLE", "stara_zidle.pdf", true},
             {"ZIDLE", "zidle.pdf", false},
             {"STUL", "stul.pdf", true},
             {"LAMPA", "lampa.pdf", true}};
    for (const auto& row : rows)
        documents.insert({{skdocs::kod, row.kod},
                          {skdocs::typ, "PDF"},
                          {skdocs::cesta, row.cesta},
                          {skdocs::zruseno, row.zruseno}});
    send("Dokumenty zboží");

    EXPECT_EQ(readBytes("remote/zidle.pdf"), "%PDF nova");
    EXPECT_FALSE(fileExists("remote/stul.pdf"));
    EXPECT_EQ(server->commands().filter("DELE"), QStringList{"DELE stul.pdf"});

    send("Dokumenty zboží");
    // The one STOR is from the first send; the second adds none.
    EXPECT_EQ(sent("STOR"), 1) << "the server's file has the size of the local one";
}

TEST_F(WebShopUploads, TheLoginGoesEncryptedWhereOfferedAndARequiredEncryptionIsNeverDoneWithout) {
    writeBytes("zidle.pdf", "%PDF nova");
    openTable("DATA\\SKDOCS01")
        .insert({{skdocs::kod, "ZIDLE"}, {skdocs::typ, "PDF"}, {skdocs::cesta, "zidle.pdf"}});

    send("Dokumenty zboží"); // the fixture's server offers no TLS, and none is required
    EXPECT_EQ(readBytes("remote/zidle.pdf"), "%PDF nova");
    EXPECT_EQ(server->commands().value(0), "AUTH TLS");
    EXPECT_TRUE(server->commands().contains("USER eshop")) << "in clear, after the server refused";

    user.choose("Systém", "Server FTP", "Vyžadovat šifrované spojení…")
        .sees("Má se šifrované spojení vyžadovat vždy?")
        .sees("Nyní: šifrování se nevyžaduje.")
        .click("Ano");
    EXPECT_TRUE(readText("tavelorn.ini").contains("<FTPTLS>A</FTPTLS>"));
    // Earlier logins stay in the log, so the refusal is proved by a count that does not grow.
    const qsizetype logins = server->commands().filter("USER").size();
    // The menu is used directly because send() expects the message that the transfer ended, and
    // here an error comes instead.
    user.choose("Systém", "Server FTP", "Dokumenty zboží")
        .sees("K serveru FTP 127.0.0.1 se nelze přihlásit.\nServer FTP 127.0.0.1 nenabízí šifrované spojení "
              "(AUTH TLS), které nastavení vyžaduje; jméno ani heslo mu nebyly poslány.")
        .click("OK");
    EXPECT_EQ(server->commands().filter("USER").size(), logins) << "the user name went nowhere";

    makeFolder("tls/remote");
    const FtpServer secure("tls/remote", "eshop", "tajne", true);
    // Only the host changes; the demand for encryption stored above still holds for this server.
    storeInstallationSetting("FTPHOST", QString("127.0.0.1:%1").arg(secure.port()));
    user.choose("Systém", "Server FTP", "Dokumenty zboží")
        .sees("Šifrované spojení se serverem FTP 127.0.0.1 se nepodařilo ověřit")
        .click("OK");
    EXPECT_FALSE(fileExists("tls/remote/zidle.pdf")) << "its certificate comes from no trusted authority";
    EXPECT_THAT(secure.commands(), testing::Not(testing::Contains("USER eshop")));

    // With the authority's file in the settings, the same server that was just refused is
    // accepted.
    storeInstallationSetting("CACERTS", secure.caFile());
    send("Dokumenty zboží");
    EXPECT_EQ(readBytes("tls/remote/zidle.pdf"), "%PDF nova");
    // This list hides the fixture's commands(), which reads the log of the other server. It also
    // holds the refused attempt, but no user name was sent there, so the first USER belongs to the
    // accepted login.
    const QStringList commands = secure.commands();
    EXPECT_LT(commands.indexOf("AUTH TLS"), commands.indexOf("USER eshop"));
    EXPECT_TRUE(commands.contains("PROT P")) << "the file went encrypted too";
}

// A caller that names a case for the names on the server: the picture's server name (one number lower) in
// lower case, in capitals with the extension small ("UL"), or all in capitals, in the shop's folder and among
// the previews alike.
TEST_F(WebShopUploads, PicturesTakeTheNameCaseTheCallerGives) {
    writeBytes("obrazky/ZIDLE_1.JPG", jpeg(300, 200));
    const struct {
        NameCase nameCase;
        const char* name;
    } cases[]{
        {NameCase::Lower, "zidle.jpg"}, {NameCase::UpperName, "ZIDLE.jpg"}, {NameCase::Upper, "ZIDLE.JPG"}};
    for (const auto& c : cases) {
        // Both folders are emptied before each case, since the checks below expect exactly one
        // file, under the name in this case's spelling.
        for (const QString& old : listFiles("remote"))
            removeFile("remote/" + old);
        for (const QString& old : listFiles("remote/pre"))
            removeFile("remote/pre/" + old);
        makeFolder("prace");
        FTPForm client(
            net::FtpLogin{.host = "127.0.0.1", .port = server->port(), .user = "eshop", .password = "tajne"});
        ASSERT_TRUE(client.open()) << client.lastError().toStdString();
        Copy_obr(client, "obrazky\\", c.nameCase, "prace\\");
        EXPECT_EQ(listFiles("remote"), QStringList{c.name}) << c.name;
        EXPECT_EQ(listFiles("remote/pre"), QStringList{c.name}) << c.name;
    }
}

} // namespace
} // namespace tavelorn
