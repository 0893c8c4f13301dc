#include "handles/skcisl.h"
#include "handles/skdocs.h"
#include "platform/files/files.h"
#include "stock_codelists/module.h"
#include "support/box_widths.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct DocumentDetailFields : EditorsTest {
    DocumentDetailFields() : EditorsTest(registerStockCodeLists) {
        openTable(skcisl::table).insert({{skcisl::kod, "A"}, {skcisl::kodz, "ZBOZI"}, {skcisl::mjedn, "ks"}});
        firm.set("CISLDOCS", true, {"SK", "CISL"});
    }
    User& addDocument() {
        return user.choose("Číselníky", "Skladové", "Číselník zboží")
            .click("Opravit")
            .page("Dokumenty")
            .click("Přidat");
    }
};

// The detail of an item's document shows the item's code without offering it, takes the name up to 100, the
// path up to 200 (the width of its field) and the kind up to 10, and its button puts the chosen file into the
// path.
TEST_F(DocumentDetailFields, KeepTheirCaptionsWidthsAndTheFileButton) {
    addDocument();
    EXPECT_EQ(user.title(), "Dokument");
    for (const char* caption : {"Kód", "Název dokumentu", "Dokument", "Typ dokumentu"})
        user.sees(caption);
    EXPECT_EQ(user.text("kod"), "A");
    EXPECT_TRUE(!user.isEnabled("kod") || user.isReadOnly("kod"));
    // The documents' table keeps the path in 200 characters, so the box holds no more than that.
    expectBoxesTakeTheirWidths(
        user,
        {{"nazev", 100, QString(100, u'n')}, {"typ", 10, "PDFDOKUMEN"}, {"cesta", 200, QString(200, u'c')}});
    const QString path = firm.path() + "/navod.pdf";
    writeBytes(path, "%PDF-1.4\n");
    user.click("...").picksFile(path);
    EXPECT_TRUE(user.text("cesta").endsWith("navod.pdf")) << user.text("cesta").toStdString();
}

} // namespace
} // namespace tavelorn
