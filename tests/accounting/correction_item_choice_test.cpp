// The choice of the delivered items that a correcting delivery note corrects: refused without its working
// table, and leaving in that table only the rows chosen.

#include "accounting/module.h"
#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/skuchb.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct CorrectionItemChoice : EditorsTest {
    CorrectionItemChoice() : EditorsTest(registerAccounting) {
        registerStockCodeLists(registry());
        openTable(skcisl::table, "kod").insert({{skcisl::kod, "SROUB"}, {skcisl::popis, "Šroub M6"}});
        // The delivered items of a note, as a caller gathers them into a table of its own.
        Database& main = Database::at("MAIN\\");
        main.create({"OPRAVY00",
                     {FieldDefinition::parse("LOKACE", "C 10"), FieldDefinition::parse("KOD", "C 15"),
                      FieldDefinition::parse("MNOZ", "N 14,3"), FieldDefinition::parse("ZMENA", "L")},
                     {}});
        Cursor delivered = main.open("OPRAVY00");
        delivered.insert({{skuchb::lokace, "HLAVNI"}, {skuchb::kod, "SROUB"}, {skuchb::mnoz, 10}});
        delivered.insert({{skuchb::lokace, "HLAVNI"}, {skuchb::kod, "MATICE"}, {skuchb::mnoz, 4}});
        workAreas::add("opravy", delivered.clone());
    }
    static int rowsLeft() { return Database::at("MAIN\\").open("OPRAVY00").all().count(); }
    static QStringList codesLeft() {
        QStringList codes;
        for (const Record& row : Database::at("MAIN\\").open("OPRAVY00").all())
            codes << QString(row[skuchb::kod]).trimmed();
        return codes;
    }
    /// Made and shown, as its caller does.
    void showChoice() {
        user.start([] {
            Window::from(registry().create("skoprdl", {Value("vyberopravy"), Value("opravy")}))->show();
        });
    }
};

TEST_F(CorrectionItemChoice, WithoutItsWorkingTableNoWindowIsMade) {
    Value made;
    user.start([&made] {
            made = registry().create("skoprdl", {Value("vyberopravy"), Value("nikde")});
        })
        .sees(messageText("SYSTEM", 12))
        .click("OK");
    EXPECT_EQ(made, Value(false));
    EXPECT_TRUE(user.windows().isEmpty());
}

TEST_F(CorrectionItemChoice, OnlyTheMarkedRowsAreCorrected) {
    showChoice();
    EXPECT_EQ(user.title(), "Výběr položek opravného dodacího listu");
    EXPECT_EQ(user.column("grid1", "Popis zásoby"), (QStringList{"Šroub M6", ""})) << "MATICE is no item";
    user.pickRow("grid1", 0);
    user.start([] { runCommand("vyberopravy.selpol()"); });
    EXPECT_EQ(user.column("grid1", "Status"), (QStringList{"Opravit", ""}));
    user.click("Oprav");
    EXPECT_EQ(codesLeft(), QStringList{"SROUB"});
    EXPECT_TRUE(user.windows().isEmpty());
}

TEST_F(CorrectionItemChoice, LeavingCorrectsNothingWhatWasMarked) {
    showChoice();
    user.start([] { runCommand("vyberopravy.selall()"); });
    user.click("Skonči");
    EXPECT_EQ(rowsLeft(), 0);
}

// Choosing nothing and correcting leaves the working table empty, as cancelling does.
TEST_F(CorrectionItemChoice, CorrectingWithNothingChosenLeavesNoRow) {
    showChoice();
    EXPECT_EQ(user.title(), "Výběr položek opravného dodacího listu");
    user.click("Oprav");
    EXPECT_EQ(rowsLeft(), 0);
}

} // namespace
} // namespace tavelorn
