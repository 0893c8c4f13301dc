// The wire stock card of a month, worked by hand from a small history of one rod and one coil.

#include "core/context/session.h"
#include "core/writes/write_context.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/sypohb.h"
#include "handles/vystav.h"
#include "support/bookkeeper.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"
#include "wire/statements/operation_order.h"
#include "wire/stock/stock_card.h"
#include "wire/stock/stock_card_window.h"

#include "rod_and_coil.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// Checks the stock card at two levels: most tests post dated purchases, sales and other movements
// through the bookkeeper, or insert rows straight into the tables, and compare what rodCard and
// coilCard return with hand-worked figures. The last two also drive the windows, so the same
// totals must come through as formatted text. The fixture registers only the items, so each test
// builds its own movements before it asks for a card.
class StockCard : public RodAndCoil {
protected:
    StockCard() {
        // Both items need their cards before anything is posted on them. They keep serial numbers
        // because the batch text carries the pickled mark on which the rod's two columns depend.
        for (const QString& code : {rod, coil})
            books->addItem(code, {{skcisl::serno, true}, {skcisl::nunisc, true}, {skcisl::mjedn, "kg"}});
    }
};

TEST_F(StockCard, RodSplitsPickledAndUnpickledByKindOfMovement) {
    history();
    const RodCard card = rodCard(books->unit("SK"), {.code = "V0550", .location = "01", .month = 3, .year = 2026});
    EXPECT_EQ(card.code, rod) << "the first code that begins with the one asked";
    // The opening 900 is February's 1000 bought less 100 sold. March then takes 200 sold, 300
    // drawn and 40 issued outside, which leaves 360; April's sale is past the month and must not
    // lower it.
    EXPECT_EQ(card.pickled, (RodColumn{.opening = 900,
                                       .purchase = 0,
                                       .dispatch = 200,
                                       .consumption = 300,
                                       .correction = 0,
                                       .closing = 360,
                                       .outsideIssued = 40,
                                       .outsideReceived = 0}));
    // The 40 issued outside as pickled come back here as unpickled, so 0 + 500 + 40 - 10 = 530.
    EXPECT_EQ(card.unpickled, (RodColumn{.opening = 0,
                                         .purchase = 500,
                                         .dispatch = 0,
                                         .consumption = 0,
                                         .correction = -10,
                                         .closing = 530,
                                         .outsideIssued = 0,
                                         .outsideReceived = 40}));
    // Spans both columns: 40 issued from the pickled less 40 received into the unpickled.
    EXPECT_EQ(card.outsideState, 0);
}

TEST_F(StockCard, JanuaryCountsOnlyEarlierYearsBeforeTheMonth) {
    history();
    const RodCard card = rodCard(books->unit("SK"), {.code = rod, .location = "01", .month = 1, .year = 2026});
    EXPECT_EQ(card.pickled, RodColumn{}) << "February is after January";
    // A code that no item begins with is no error: the card comes back with an empty code and zero
    // columns.
    const RodCard unknown = rodCard(books->unit("SK"), {.code = "V0999", .location = "01", .month = 3, .year = 2026});
    EXPECT_TRUE(unknown.code.isEmpty());
    EXPECT_EQ(unknown.pickled, RodColumn{});
}

/// A row whose document has no header counts before the month; a purchase invoice's receipt of the month
/// counts only in the state.
TEST_F(StockCard, RowsOfOtherSeriesCountOnlyInTheStates) {
    Cursor headers = books->unit("SK").open(sypohb::table);
    // Only the FP document gets a header, and so a date in March; XX0100000001 is left without one
    // on purpose.
    headers.insert({{sypohb::doklad, DocumentNumber("FP0100000077")}, {sypohb::phdat, Date(2026, 3, 9)}},
                   asSupplied());
    Cursor rows = books->unit("SK").open(skrohb::table);
    for (const auto& [number, key, weight] : {std::tuple{1, QString("XX0100000001"), 20},
                                             std::tuple{2, QString("FP0100000077"), 50}})
        rows.insert({{skrohb::cisloro, QString::number(number).rightJustified(12, u'0')},
                     {skrohb::lokace, "01"},
                     {skrohb::kod, rod},
                     {skrohb::cislopz, key + "00000001"},
                     {skrohb::cislozb, "DL01" + QString::number(number).rightJustified(16, u'0')},
                     {skrohb::scislo, pickled},
                     {skrohb::skstr, true},
                     {skrohb::mnoz, Decimal(weight)}},
                    asSupplied());
    // The undated 20 open the month and the 50 of 9 March lift the closing to 70. The purchase
    // column stays 0, so here the columns do not add up to the closing.
    const RodCard card = rodCard(books->unit("SK"), {.code = rod, .location = "01", .month = 3, .year = 2026});
    EXPECT_EQ(card.pickled, (RodColumn{.opening = 20, .closing = 70}));
}

TEST_F(StockCard, CoilListsTheOpeningStateAndEachSeriesOfTheMonth) {
    books->on(Date(2026, 2, 10));
    buy(batchOf(coil, 700, "C9D       |M |  |HL|"));
    books->on(Date(2026, 3, 5));
    sell(batchOf(coil, 250, "C9D       |M |  |HL|"));
    books->write("ID", {batchOf(coil, 20, "C9D       |M |  |HL|")});
    const Unit stock = books->unit("SK");
    const CoilCard card = coilCard(stock, {.code = coil, .location = "01", .month = 3, .year = 2026});
    std::vector<std::tuple<QString, Decimal, Decimal>> lines;
    for (const SeriesLine& line : card.lines)
        lines.emplace_back(line.series, line.receipts, line.issues);
    // The 700 of February are folded into one line with a blank series. ID01 precedes OP01
    // although the sale was posted first, so the lines do not follow the order of posting.
    EXPECT_THAT(lines, ElementsAre(std::tuple(QString("    "), Decimal(700), Decimal(0)),
                                   std::tuple(QString("ID01"), Decimal(0), Decimal(20)),
                                   std::tuple(QString("OP01"), Decimal(0), Decimal(250))));
    EXPECT_EQ(card.lines[0].name, "Počáteční stav");
    EXPECT_NE(card.lines[2].name, "OP01") << "a known unit is named";

    books->on(Date(2026, 3, 31));
    // The window is given the month but no year, unlike coilCard above, so the working day is
    // first set within March 2026.
    user.start([] { Window::open<qvt03>(QString(), coil, "01", 3); });
    EXPECT_EQ(user.column("dokl", "Popis")[0], "Počáteční stav");
    EXPECT_THAT(user.column("dokl", "Výdej"), ElementsAre("0,000", "20,000", "250,000"));
    user.picture(inRunFolder("karta-zasob-kruhu.png"));
}

TEST_F(StockCard, PromptOpensTheCardAndRemembersWhatWasAsked) {
    history();
    books->on(Date(2026, 3, 31));
    user.start([] { showNamedWindow("wqvt03v", "qvt03v"); });
    user.type("kod", rod).press("ENTER").type("01").press("ENTER");
    // The month field is already filled, so its content is selected first and the 3 replaces it.
    user.press("CTRL+A").type("3").click("Zobrazit");
    EXPECT_EQ(user.text("smmnoz"), "360,000");
    EXPECT_EQ(user.text("snmnoz"), "530,000");
    EXPECT_EQ(user.text("smks"), "0") << "the layers keep no pieces of rod";
    user.picture(inRunFolder("karta-zasob.png"));
    user.click("Skončit").click("Skončit");
    // The prompt is opened afresh after both windows are closed, so the code and location can only
    // come from what was remembered.
    user.start([] { showNamedWindow("wqvt03v", "qvt03v"); });
    EXPECT_EQ(user.text("kod"), rod);
    EXPECT_EQ(user.text("lokace"), "01");
}

} // namespace
} // namespace tavelorn
