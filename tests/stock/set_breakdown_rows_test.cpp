// The components of a set added to a transfer from its breakdown, at the edges: a cancelled breakdown row,
// a component that has no price, and the set's code as the field takes it.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/framework/edited_document.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skvkus.h"
#include "rules/module.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// The set S1: two K1 (in stock at 30), one K3 that never came in and has no price, and one K2 cancelled.
struct SetBreakdownRows : testing::Test {
    SetBreakdownRows() {
        books.on(Date(2026, 3, 2));
        books.addLocation("02");
        for (const char* code : {"K1", "K2", "K3"})
            books.addItem(code);
        books.write("FP", {{"K1", 10, 30}, {"K2", 10, 20}});
        books.addItem("S1", {{skcisl::rozklad, true}});
        Cursor breakdown = books.unit("SK").open(skvkus::table);
        for (const auto& [code, quantity, cancelled] :
             {std::tuple{"K1", 2, false}, std::tuple{"K3", 1, false}, std::tuple{"K2", 1, true}})
            breakdown.insert({{skvkus::kod, "S1"},
                              {skvkus::typ, "SK"},
                              {skvkus::kompkod, QString(code)},
                              {skvkus::mnoz, quantity},
                              {skvkus::zruseno, cancelled}});
    }

    /// "code quantity unit-price" of each row of the transfer's item copy.
    QStringList copyRows() {
        QStringList rows;
        EditedDocument* transfer = documentOf(QString("SP0100000000"));
        if (!transfer)
            return rows;
        for (const Record& row : transfer->items().clone().all())
            rows << QString("%1 %2 %3")
                        .arg(QString(row[skpzhb::kod]), row[skpzhb::mnoz].toString(0),
                             row[skpzhb::djcena].toString(2));
        return rows;
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerStock}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(SetBreakdownRows, ACancelledRowIsLeftOutAndAComponentWithoutAPriceCostsOne) {
    user.start([] { openNewDocument("SP", "01"); });
    user.pick("dolokace", "02").press("TAB");
    user.click("Převzít").choose("z rozkladu sestavy");
    ASSERT_EQ(user.title(), "Výběr kódu");
    user.type("kod", "s1");
    EXPECT_EQ(user.text("kod"), "S1") << "the code is taken in capitals";
    user.click("Vyber");
    EXPECT_THAT(copyRows(), ElementsAre("K1 2 30.00", "K3 1 1.00"));
}

// The code takes fifteen characters: a sixteenth typed is refused as every box refuses it, before the code
// is looked for; a set whose code fills the box is taken.
TEST_F(SetBreakdownRows, TheSetsCodeTakesFifteenCharacters) {
    books.addItem("ABCDEFGHIJKLMNO", {{skcisl::rozklad, true}});
    user.start([] { openNewDocument("SP", "01"); });
    user.pick("dolokace", "02").press("TAB");
    user.click("Převzít").choose("z rozkladu sestavy");
    expectBoxesTakeTheirWidths(user, {{"kod", 15, "ABCDEFGHIJKLMNO"}});
}

// The window's buttons as its table lists them.
TEST_F(SetBreakdownRows, TheButtonsAreCaptionedAsListed) {
    user.start([] { openNewDocument("SP", "01"); });
    user.pick("dolokace", "02").press("TAB");
    user.click("Převzít").choose("z rozkladu sestavy");
    const struct {
        const char* control;
        const char* caption;
    } buttons[] = {{"Command1", "..."}, {"vyber", "Vyber"}, {"konec", "Skončit"}};
    for (const auto& [control, caption] : buttons)
        EXPECT_EQ(user.text(control).remove(u'&'), caption) << control;
    user.press("ESCAPE");
    EXPECT_NE(user.title(), "Výběr kódu") << "Esc leaves it";
}

} // namespace
} // namespace tavelorn
