#include "core/messages.h"
#include "handles/syjedn.h"
#include "ui/controls/grid_buttons.h"
#include "ui/controls/table_member.h"
#include "ui/launchers/documents.h"
#include "ui_test.h"

namespace tavelorn {
namespace {

using testing::IsEmpty;

struct DocumentButtons : UiTest {
    /// A window whose current grid has one row with this DOKLAD and a filled SALDO.
    std::shared_ptr<SampleWindow> openList(const QString& doklad, const QString& key = "DOKLAD") {
        Cursor rows = makeScratchTable(
            {FieldDefinition::parse("DOKLAD", "C 20"), FieldDefinition::parse("SALDO", "C 12")});
        rows.insert(Changes{Change::named("DOKLAD", doklad), Change::named("SALDO", "FV0120260002")});
        Grid& list = grid("radky").over(std::move(rows)).columns({column("Doklad", Formula("doklad"))});
        hlklic = key;
        list.property("hlklic", hlklic);
        const auto window =
            open("Seznam", "seznam",
                 Column{list, make<DetailButton>().named("detail"), make<sdoklad>("SALDO").named("ssaldo")});
        session().ggrid = list.path();
        user.start([window] { window->refresh(); });
        return window;
    }

    QString hlklic;
};

// A row whose document number is blank opens nothing and tells the user, even with the right to look.
TEST_F(DocumentButtons, DetailOfARowWithoutADocumentNumberIsRefused) {
    pretendClass("fvdoklad01");
    firm.set("LOOK", true, {"FV"});
    firm.set("EDIT", true, {"FV"});
    openList("");
    user.click("detail").sees(messageText("SYSTEM", 52)).click("OK");
    EXPECT_THAT(created, IsEmpty());
}

// The related-document button is enabled only while the current grid names an object whose rows have
// its field.
TEST_F(DocumentButtons, TheRelatedDocumentButtonNeedsACurrentGrid) {
    pretendClass("fvdoklad01");
    firm.set("LOOK", true, {"FV"});
    const auto window = openList("FV012026000100000001");
    EXPECT_TRUE(user.isEnabled("ssaldo"));
    for (const QString grid : {"", "seznam.nikde"}) {
        session().ggrid = grid;
        user.start([window] { window->refresh(); });
        EXPECT_FALSE(user.isEnabled("ssaldo")) << grid.toStdString();
    }
}

// The list shows a query result over the window's table; while the user stands on the result's row of
// number 2, another user deletes that row of the table. "Detail" finds the number no more in the table, so
// the record editor is not opened on another row, and no document window is made either; the user is told
// that the row is gone.
TEST_F(DocumentButtons, DetailOfAResultRowWhoseTableRowWasDeletedMeanwhileOpensNothing) {
    pretendClass("fvdoklad01");
    const auto window = openList("FV012026000100000001", "nrrec");
    int edits = 0;
    window->method("dokledit", [&](const QString& alias, const QString&, const QString&) {
        ++edits;
        result = workAreas::get(alias)[syjedn::modul];
    });

    const std::vector<FieldDefinition> fields{FieldDefinition::parse("NRREC", "I 9"),
                                              FieldDefinition::parse("MODUL", "C 2")};
    Cursor numbered = makeScratchTable(fields, {{"NRREC", "NRREC"}});
    numbered.insert({{syjedn::modul, "AA"}, Change::named("NRREC", 1)});
    numbered.insert({{syjedn::modul, "BB"}, Change::named("NRREC", 2)});
    Cursor found = makeScratchTable(fields, {{"NRREC", "NRREC"}});
    found.insert({{syjedn::modul, "AA"}, Change::named("NRREC", 1)});
    found.insert({{syjedn::modul, "BB"}, Change::named("NRREC", 2)});
    soubor table(numbered.openAgain());
    soubor shown(found.clone()); // standing on the row of number 2, as the user does
    window->property({"aktali", table.soubali()});
    window->control("radky").property({"zdrojali", shown.soubali()});

    user.click("detail");
    EXPECT_EQ(edits, 1) << "before the deletion the editor opens on the row";
    EXPECT_EQ(result, Value("BB"));

    numbered.remove(); // the other user's deletion of the row of number 2
    user.click("detail").sees(messageText("SYMODS", 9)).click("OK"); // told, rather than left wondering
    EXPECT_EQ(edits, 1);
    EXPECT_THAT(created, IsEmpty());
}

} // namespace
} // namespace tavelorn
