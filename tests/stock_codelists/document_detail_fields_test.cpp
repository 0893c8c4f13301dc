#include "handles/skcisl.h"
#include "handles/skdocs.h"
#include "platform/files/files.h"
#include "stock_codelists/module.h"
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
    /// Types one character more than the field holds: it is cut off as it is typed, or refused while the box
    /// keeps it, and then what fits is typed.
    void typeOneTooMany(const QString& field, const QString& typed, const QString& fits) {
        SCOPED_TRACE(field.toStdString());
        user.type(field, typed).press("TAB");
        if (user.isAsked(QString("Nejvyšší počet znaků je %1").arg(fits.size())))
            user.click("OK");
        if (user.text(field) != fits) {
            EXPECT_EQ(user.focus(), field) << "a value longer than the field is let through";
            user.type(field, fits).press("TAB");
        }
        EXPECT_EQ(user.text(field), fits);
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
    typeOneTooMany("nazev", QString(100, u'n') + "X", QString(100, u'n'));
    typeOneTooMany("typ", "PDFDOKUMENTX", "PDFDOKUMEN");
    // The documents' table keeps the path in 200 characters, so the box holds no more than that.
    typeOneTooMany("cesta", QString(200, u'c') + "X", QString(200, u'c'));
    const QString path = firm.path() + "/navod.pdf";
    writeBytes(path, "%PDF-1.4\n");
    user.click("...").picksFile(path);
    EXPECT_TRUE(user.text("cesta").endsWith("navod.pdf")) << user.text("cesta").toStdString();
}

} // namespace
} // namespace tavelorn
