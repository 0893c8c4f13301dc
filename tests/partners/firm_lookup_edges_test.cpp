// The firm data button where the look-up has less to do: a name the user already typed, and a card that is
// only to be seen.

#include "core/context/settings.h"
#include "documents/module.h"
#include "handles/obprtn.h"
#include "partners/module.h"
#include "platform/files/files.h"
#include "support/editors_test.h"
#include "support/loopback_servers.h"

namespace tavelorn {
namespace {

void registerCard(Registry& names) {
    registerDocuments(names);
    registerPartners(names);
}

struct FirmLookupEdges : EditorsTest {
    FirmLookupEdges() : EditorsTest(registerCard) {
        makeFolder("ares");
        server = std::make_unique<WebServer>("ares", true);
        storeInstallationSetting("ARESHOST", QString("127.0.0.1:%1").arg(server->port()));
        storeInstallationSetting("CACERTS", server->caFile());
    }
    User& list() { return user.choose("Číselníky", "Obchodní", "Seznam obchodních partnerů"); }
    std::unique_ptr<WebServer> server;
};

// The first answer names no firm, but the card already has a name: the second register is not asked and
// the card keeps what the user typed.
TEST_F(FirmLookupEdges, ANameAlreadyOnTheCardSparesTheSecondQuestion) {
    writeBytes("ares/darv_or.cgi", "<are:Ares_odpovedi><D:E>nenalezeno</D:E></are:Ares_odpovedi>");
    writeBytes("ares/darv_res.cgi", "<D:OF>Dub a syn</D:OF><D:N>Jihlava</D:N>");
    list().click("Nový partner").type("kod", "DUB").type("nazev", "Můj Dub").type("mesto", "Třebíč");
    user.type("ico", "27074358").click("Data z clipboardu");
    EXPECT_EQ(user.text("nazev"), "Můj Dub");
    EXPECT_EQ(user.text("mesto"), "Třebíč");
    EXPECT_TRUE(server->requests().contains("darv_or.cgi"));
    EXPECT_FALSE(server->requests().contains("darv_res.cgi"));
    user.click("Skončit").sees("bez uložení").click("OK");
}

// A card opened only to be seen has no firm data button; one opened for editing has it.
TEST_F(FirmLookupEdges, TheButtonIsThereOnlyWhileTheCardIsEdited) {
    openTable(obprtn::table).insert({{obprtn::jednno, "01"}, {obprtn::kod, "ALFA"}, {obprtn::nazev, "Alfa"}});
    for (const bool edit : {false, true}) {
        firm.set("EDIT", edit, {"OB"});
        list().pick("polozky", "ALFA").click("Partner");
        EXPECT_EQ(user.isVisible("Data z clipboardu"), edit) << edit;
        user.click(edit ? "Skončit" : "Zavřít");
        if (user.isAsked("bez uložení"))
            user.click("OK");
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
