#include "handles/skcisl.h"
#include "handles/skdocs.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/images.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

// Item A with the documents navod.pdf, list.pdf and README, all three on disk.
struct ItemDocuments : EditorsTest {
    ItemDocuments() : EditorsTest(registerStockCodeLists) {
        openTable(skcisl::table).insert({{skcisl::kod, "A"}, {skcisl::kodz, "ZBOZI"}, {skcisl::mjedn, "ks"}});
        Cursor documents = openTable(skdocs::table);
        for (const char* name : {"navod.pdf", "list.pdf", "README"}) {
            writeBytes(name, "%PDF-1.4\n");
            documents.insert({{skdocs::kod, "A"}, {skdocs::popis, name}, {skdocs::cesta, name}});
        }
        firm.set("CISLDOCS", true, {"SK", "CISL"});
    }

    User& show(const QString& name) {
        const int row = int(user.column("dokumenty.radky", "Název").indexOf(name));
        EXPECT_GE(row, 0) << name.toStdString();
        return user.pickRow("dokumenty.radky", row).click("Ukázat");
    }
};

// A card that may only be looked at still shows the chosen row's document.
TEST_F(ItemDocuments, AReadOnlyCardShowsTheChosenRowsDocument) {
    std::vector<QString> opened;
    const FileOpenerScope recording([&](const QString& path) {
        opened.push_back(path);
        return true;
    });
    firm.set("EDIT", false, {"SK", "CISL"});
    user.choose("Číselníky", "Skladové", "Číselník zboží").pickRow("polozky", 0).press("ENTER");
    user.page("Dokumenty");
    EXPECT_FALSE(user.isVisible("Přidat"));
    show("list.pdf");
    EXPECT_THAT(opened, ElementsAre(resolvePath("list.pdf")));
}

// The desktop tells a document's kind by its content too, so one whose name has no extension is handed to it
// as one with an extension is, and nothing is said.
TEST_F(ItemDocuments, ADocumentWithoutAnExtensionIsOpenedAsOneWithIt) {
    std::vector<QString> opened;
    const FileOpenerScope recording([&](const QString& path) {
        opened.push_back(path);
        return true;
    });
    user.choose("Číselníky", "Skladové", "Číselník zboží").click("Opravit").page("Dokumenty");
    show("README"); // the driver fails on a message that shows
    show("navod.pdf");
    EXPECT_THAT(opened, ElementsAre(resolvePath("README"), resolvePath("navod.pdf")));
}

} // namespace
} // namespace tavelorn
