/*
 * Sends pictures and documents from the menu to a local FTP server and checks the limits of
 * scaling, naming and change detection. Each test first lays out local files, server files or
 * table rows, then calls send(), which goes on only after the end of the transfer is reported. The
 * outcome is read from the folder remote, which the server serves, and from its command log, which
 * keeps growing over the sends of one test.
 */
#include "web_shop_server.h"

#include "handles/skdocs.h"
#include "platform/files/files.h"
#include "platform/tables/database.h"

namespace tavelorn {
namespace {

/// A plain grey picture as a JPEG.
QByteArray jpeg(int width, int height) {
    // The colour is passed as a C string, so none of its bytes may be zero: the text would end
    // there and the pixmap would have too few bytes.
    return plainJpeg(width, height, "\x70\x70\x70");
}

// The web shop's pictures and documents as the user sends them from the menu, seen on the shop's server.
struct WebShopUploadEdges : WebShopServer {
    QStringList sent(const QString& command) const { return commands(command); }
};

TEST_F(WebShopUploadEdges, PictureSizesAtTheirBoundsAndTheHigherNumbers) {
    // Fractions are dropped. Below twice as wide as high the preview is 72 high: 300 × 200 gives
    // 72 × 300 / 200 = 108 wide. 100 × 50 is exactly twice as wide, so its preview grows to 112 ×
    // 56, while the shop's picture is not enlarged.
    const struct {
        const char* local;
        QSize picture;
        const char* remote;
        QSize shop, preview;
    } pictures[]{
        // One pixel over the shop's width: 500 × 100 / 501 = 99.8; the preview 112 × 100 / 501 = 22.4.
        {"SIROKA_1.JPG", {501, 100}, "siroka.jpg", {500, 99}, {112, 22}},
        // Just the width: kept; not twice as wide, so 72 high and 72 × 500 / 300 = 120 wide.
        {"PRESNA_1.JPG", {500, 300}, "presna.jpg", {500, 300}, {120, 72}},
        // Exactly twice as wide counts as wide: 112 × 100 / 200 = 56.
        {"DVOJ_1.JPG", {200, 100}, "dvoj.jpg", {200, 100}, {112, 56}},
        {"CTVEREC_1.JPG", {400, 400}, "ctverec.jpg", {400, 400}, {72, 72}},
        {"ZIDLE_3.JPG", {300, 200}, "zidle_2.jpg", {300, 200}, {108, 72}},
        {"zidle_4.jpg", {100, 50}, "zidle_3.jpg", {100, 50}, {112, 56}},
    };
    for (const auto& each : pictures)
        writeBytes("obrazky/" + QString(each.local), jpeg(each.picture.width(), each.picture.height()));
    // Neither is one of the four pictures of an item.
    writeBytes("obrazky/ZIDLE.JPG", jpeg(50, 50));
    writeBytes("obrazky/ZIDLE_5.JPG", jpeg(50, 50));
    send("Obrázky zboží");

    QStringList expected;
    for (const auto& each : pictures) {
        SCOPED_TRACE(each.local);
        expected << each.remote;
        EXPECT_EQ(remotePicture(each.remote), each.shop);
        EXPECT_EQ(remotePicture(QString("pre/") + each.remote), each.preview);
    }
    // Whole sorted lists are compared, so anything sent for ZIDLE.JPG or ZIDLE_5.JPG fails the
    // test as well.
    expected.sort();
    QStringList shop = listFiles("remote");
    shop.sort();
    EXPECT_EQ(shop, expected);
    QStringList previews = listFiles("remote/pre");
    previews.sort();
    EXPECT_EQ(previews, expected);
}

TEST_F(WebShopUploadEdges, APictureWhoseServerCopyChangedInSizeIsSentAgainAlone) {
    writeBytes("obrazky/ZIDLE_1.JPG", jpeg(1000, 400));
    writeBytes("obrazky/ZIDLE_2.JPG", jpeg(300, 200));
    send("Obrázky zboží");
    const qsizetype uploads = sent("STOR").size();

    // Written straight into the server's folder, so it adds no STOR to the log; its nine bytes
    // differ from the picture's size.
    writeBytes("remote/zidle_1.jpg", "poskozeny");
    send("Obrázky zboží");
    EXPECT_EQ(sent("STOR").size(), uploads + 1);
    EXPECT_EQ(sent("STOR").last(), "STOR zidle_1.jpg");
    EXPECT_EQ(remotePicture("zidle_1.jpg"), QSize(300, 200));
}

TEST_F(WebShopUploadEdges, WithoutAPreviewFolderOnlyTheShopsPicturesGo) {
    removeFolder("remote/pre");
    writeBytes("obrazky/ZIDLE_1.JPG", jpeg(1000, 400));
    send("Obrázky zboží");
    EXPECT_EQ(listFiles("remote"), QStringList{"zidle.jpg"});
    // 1000 × 400 becomes 500 × 200; a preview stored under this name would measure 112 × 44.
    EXPECT_EQ(remotePicture("zidle.jpg"), QSize(500, 200)) << "no preview in its place";
    EXPECT_TRUE(listFolders("remote").isEmpty());
}

TEST_F(WebShopUploadEdges, TheDocumentsOfTheTypeGoWhenTheirSizeDiffersAndOthersAreLeftAlone) {
    // Nine bytes here against ten on the server, so the sizes differ and the file has to go.
    writeBytes("zidle.pdf", "%PDF nova");
    writeBytes("remote/zidle.pdf", "%PDF stara");
    writeBytes("lampa.pdf", "%PDF lampa");
    writeBytes("remote/kreslo.pdf", "%PDF kreslo");
    Cursor documents = openTable("DATA\\SKDOCS01");
    // LAMPA shows that the column typ decides, not the path's extension; KRESLO is cancelled but
    // of another type, so its server file must stay.
    const struct {
        const char *kod, *typ, *cesta;
        bool zruseno;
    } rows[]{
        {"ZIDLE", "PDF", "  zidle.pdf", false}, // the path is taken trimmed
        {"STUL", "PDF", "stul.pdf", false},     // its file is not there
        {"LAMPA", "JPG", "lampa.pdf", false},   // another type
        {"KRESLO", "JPG", "kreslo.pdf", true},
    };
    for (const auto& row : rows)
        documents.insert({{skdocs::kod, row.kod},
                          {skdocs::typ, row.typ},
                          {skdocs::cesta, row.cesta},
                          {skdocs::zruseno, row.zruseno}});
    send("Dokumenty zboží");

    EXPECT_EQ(readBytes("remote/zidle.pdf"), "%PDF nova");
    EXPECT_EQ(sent("STOR"), QStringList{"STOR zidle.pdf"});
    EXPECT_TRUE(sent("DELE").isEmpty());
    QStringList remote = listFiles("remote");
    remote.sort();
    EXPECT_EQ(remote, (QStringList{"kreslo.pdf", "zidle.pdf"}));
}

} // namespace
} // namespace tavelorn
