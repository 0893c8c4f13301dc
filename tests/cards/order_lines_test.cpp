/*
 * Saves operations on a card order that starts with two items, the planned plastic PLAST and the
 * product KARTA, and compares the order's items before and after. A save takes the operation with
 * its counts and minutes, and mostly a lambda that adds the stock lines to an OrderLines; the
 * lines come from the lambda's calls, not from the counts. The items are read back as text: key,
 * code, quantity over the part booked, price, and "příjem" on a receipt. Saves within a test build
 * on one another, so their order matters to the keys, stock and prices expected.
 */
#include "card_order.h"
#include "core/writes/row_writes.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "handles/vyspec.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

using OrderLinesTest = CardOrder;

const Operation printing("TI");

// Worked by hand: 90 minutes at 200 an hour are 1.5 hours and 300; 3-01 has no price and costs nothing. The
// order's own two items, the product and its planned plastic, keep their keys and figures.
TEST_F(OrderLinesTest, OverheadIsChargedInHoursOnNewLinesThatLeaveTheOrdersItemsAlone) {
    const QStringList before = items();
    ASSERT_EQ(before, (QStringList{"00000001 PLAST 50.000/0.000 500.00",
                                   "00000002 KARTA 1000.000/0.000 0.00 příjem"}));
    const OperationOutcome outcome = save({printing, {}, {90, 0}, booking()}, [](OrderLines& lines) {
        EXPECT_TRUE(lines.addOverhead("3-11", 90));
        EXPECT_TRUE(lines.addOverhead("3-01", 90));
        // A code that is no work item only makes the call answer false: the save still succeeds
        // and the lines added before it are written.
        EXPECT_FALSE(lines.addOverhead("3-99", 90)) << "no such work item";
    });
    ASSERT_TRUE(outcome.saved());
    EXPECT_EQ(items(),
              before + QStringList({"00000003 3-11 1.500/1.500 300.00", "00000004 3-01 1.500/1.500 0.00"}));
    // The third line is the first new one, 3-11. Its unit price is the hourly 200, while the 300
    // in the list above is the whole line: 1.5 hours times 200.
    const Record overhead = books.lines(order).at(2);
    EXPECT_EQ(overhead[skpzhb::typ], "VK");
    EXPECT_EQ(overhead[skpzhb::djcena], 200_d);
    EXPECT_EQ(overhead[skpzhb::lokace], "TI");
    EXPECT_EQ(overhead[skpzhb::cillok], "");
    EXPECT_EQ(overhead[skpzhb::datum], session().gdatum);
    EXPECT_EQ(overhead[skpzhb::prkod], books.header(order)[sypohb::prkod]);

    // The sign moves from the quantity to the side and the price: -30 minutes are -0.5 hours, kept
    // as 0.5 on a receipt at 0.5 × -200 = -100. The reversal is a line of its own and leaves
    // 00000003 as it was.
    save({printing, {}, {-30, 0}, booking()}, [](OrderLines& lines) { lines.addOverhead("3-11", -30); });
    EXPECT_EQ(items().last(), "00000005 3-11 0.500/0.500 -100.00 příjem") << "a reversal";
}

TEST_F(OrderLinesTest, AKeyThatAStoredItemKeptIsPassedOver) {
    // A copy of the planned line supplies the fields not named here; its quantities are set anew
    // so that PLAST's 50 pieces do not come along.
    Record kept = books.lines(order).at(0);
    kept.set({{skpzhb::cislopz, order.text() + "Z0000001"},
              {skpzhb::typ, "VK"},
              {skpzhb::kod, "3-01"},
              {skpzhb::mnoz, 1},
              {skpzhb::mnpovo, 0},
              {skpzhb::dodano, 0},
              {skpzhb::mnobje, 0},
              {skpzhb::mnreze, 0},
              {skpzhb::mnblok, 0},
              {skpzhb::cena, 7}});
    WriteContext service(*unit, order);
    service.servisni_stav = true;
    Cursor stored = unit->open(skpzhb::table);
    // The item goes in through MainIns with its key given, not through OrderLines, which hands out
    // keys itself. The assertion below makes sure that it was stored under that key and comes
    // last.
    MainIns(stored, kept, service);
    const QStringList before = items();
    ASSERT_EQ(before.last(), "Z0000001 3-01 1.000/0.000 7.00");

    // The numbering goes on from the kept key: the new line is Z0000002, neither 00000003 nor
    // Z0000001 again. The key is already known inside the lambda, before the save is done; mid(12)
    // cuts off the order number in front of it.
    save({printing, {}, {90, 0}, booking()}, [](OrderLines& lines) {
        lines.addOverhead("3-11", 90);
        EXPECT_EQ(lines.lastKey().mid(12), "Z0000002");
    });
    const QStringList after = items();
    EXPECT_EQ(after.size(), before.size() + 1);
    for (const QString& item : before)
        EXPECT_TRUE(after.contains(item)) << item.toStdString();
}

TEST_F(OrderLinesTest, PlannedMaterialReplacesItsLineUntilSomeIsPermitted) {
    Cursor specification = unit->open(vyspec::table);
    specification.insert({{vyspec::doklad, order}, {vyspec::typ, "ZOPLAST"}, {vyspec::kod, "PLAST"}});
    specification.insert(
        {{vyspec::doklad, order}, {vyspec::typ, "POPLAST"}, {vyspec::kod, "OLD"}, {vyspec::zruseno, true}});
    specification.insert({{vyspec::doklad, order}, {vyspec::typ, "PAPIR"}, {vyspec::kod, "PLAST"}});
    // The two live rows both name PLAST, so front and back come out alike, and OLD on the
    // cancelled row may appear in neither. With false as the third argument the front stays empty
    // although the same rows are there.
    const SheetPlan plan = sheetPlanOf(*unit, order);
    EXPECT_EQ(plan.front, "PLAST") << "a cancelled row is no plan";
    EXPECT_EQ(plan.back, "PLAST");
    EXPECT_EQ(sheetPlanOf(*unit, order, false).front, "");
    ASSERT_TRUE(books.reserve(order));
    ASSERT_EQ(books.lines(order).at(0)[skpzhb::mnreze], 50_d);

    // Nothing of the planned line has left stock, so nothing of it comes back: it stays the plan, rather than
    // turning into a receipt of goods that never went out.
    const QStringList planned = items();
    save({printing, {{"TI-LIC", -5}}, {}, booking()}, [&](OrderLines& lines) {
        EXPECT_FALSE(lines.addPlannedMaterial(plan.front, -5));
        EXPECT_TRUE(lines.isEmpty());
    });
    EXPECT_EQ(items(), planned);

    // Both calls add to the one planned line, as nothing of it was permitted when the save began:
    // 30 + 12 = 42 replace the planned 50, and the price becomes 42.00, 1 a piece, where the plan
    // stood at 500.00, 10 a piece.
    save({printing, {{"TI-LIC", 30}}, {}, booking()}, [&](OrderLines& lines) {
        EXPECT_TRUE(lines.addPlannedMaterial(plan.front, 30));
        EXPECT_TRUE(lines.addPlannedMaterial(plan.back, 12)) << "both sides of one plastic";
        EXPECT_FALSE(lines.addPlannedMaterial("KARTA", 1)) << "the product is no planned material";
    });
    EXPECT_EQ(items().first(), "00000001 PLAST 42.000/42.000 42.00")
        << "the planned line took the consumption";

    save({printing, {{"TI-LIC", 8}}, {}, booking()},
         [&](OrderLines& lines) { lines.addPlannedMaterial("PLAST", 8); });
    EXPECT_EQ(items(),
              (QStringList{"00000001 PLAST 42.000/42.000 42.00", "00000002 KARTA 1000.000/0.000 0.00 příjem",
                           "00000003 PLAST 8.000/8.000 8.00"}))
        << "a new line beside one that is permitted";

    OrderLines elsewhere(*unit, books.header(order), "01");
    EXPECT_FALSE(elsewhere.addPlannedMaterial("PLAST", 1)) << "planned for another location";
}

TEST_F(OrderLinesTest, NamedMaterialIsPricedAtItsStockPriceAndReturnedWhenNegative) {
    // Unlike planned material, two calls with one code make two lines: 3 × 10 = 30.00 issued and 2
    // × 10 = 20.00 returned. The waste priced AtZero is a receipt although its count is positive.
    save({printing, {}, {}, booking()}, [](OrderLines& lines) {
        lines.addStockMaterial("PLAST", 3);
        lines.addStockMaterial("PLAST", -2);
        lines.addStockMaterial("ODPADPLAST1", 6, StockPricing::AtZero);
        EXPECT_FALSE(lines.addStockMaterial("NIC", 1));
    });
    EXPECT_EQ(items().mid(2),
              (QStringList{"00000003 PLAST 3.000/3.000 30.00", "00000004 PLAST 2.000/2.000 -20.00 příjem",
                           "00000005 ODPADPLAST1 6.000/6.000 0.00 příjem"}));
}

TEST_F(OrderLinesTest, WasteComesBackOnlyWithTheRightAndIssuesNoMoreThanIsFree) {
    const WasteCodes codes{.oneSided = "ODPADPLAST1", .twoSided = "ODPADPLAST2", .cards = "ODPADKARTY"};
    // Gives only the lines that this save added, with their keys cut off, so that the cases below
    // need not know how far the numbering has come.
    const auto saveWaste = [&](Decimal oneSided, Decimal twoSided) {
        const QStringList before = items();
        save({printing, {{"TI-ODPAD1", oneSided}, {"TI-ODPAD2", twoSided}}, {}, booking()},
             [&](OrderLines& lines) { lines.addPrintWaste(codes, oneSided, twoSided); });
        return items().mid(before.size()).replaceInStrings(QRegularExpression("^\\d+ "), "");
    };
    // The setting governs the stock lines alone: the count of 5 is still recorded, and the count
    // of 0 leaves no record.
    EXPECT_EQ(saveWaste(5, 0), QStringList()) << "without ZAPISODPAD";
    EXPECT_EQ(records(), (QStringList{"TI-ODPAD1 5"}));

    firm.set("ZAPISODPAD", true, {"VY"});
    // Two-sided waste is received and the same number of one-sided pieces is issued, as far as
    // they are free. None are in stock yet, so this case has to come before the one that receives
    // five.
    EXPECT_EQ(saveWaste(0, 4), (QStringList{"ODPADPLAST2 4.000/4.000 4.00 příjem"}))
        << "nothing free to issue";
    EXPECT_EQ(saveWaste(5, 0), (QStringList{"ODPADPLAST1 5.000/5.000 5.00 příjem"}));
    EXPECT_EQ(books.lines(order).back()[skpzhb::djcena], 1_d);
    ASSERT_EQ(books.stock("ODPADPLAST1", "TI"), 5_d) << "the order delivers at once";

    // Of the 7 pieces 5 can be issued, which empties the stock that the save before built up; all
    // 7 are received.
    EXPECT_EQ(saveWaste(0, 7),
              (QStringList{"ODPADPLAST1 5.000/5.000 5.00", "ODPADPLAST2 7.000/7.000 7.00 příjem"}))
        << "only the five pieces that are free";
    EXPECT_EQ(books.stock("ODPADPLAST1", "TI"), 0_d);
}

TEST_F(OrderLinesTest, ARefusedLineRefusesTheWholeSaveAndIsNamed) {
    books.addItem("NOGROUP", {{skcisl::kodz, ""}});
    const QStringList before = items();
    // The message comes up during the save, so it has to be announced beforehand.
    user.expect("Nepodařilo se zapsat TI NOGROUP");
    // The overhead line is good and is added first, yet it goes too: one refused line takes back
    // the other lines and the count of 30. Only the refused one is named in the outcome.
    const OperationOutcome outcome =
        save({printing, {{"TI-LIC", 30}}, {90, 0}, booking()}, [](OrderLines& lines) {
            lines.addOverhead("3-11", 90);
            lines.addStockMaterial("NOGROUP", 1);
        });
    user.verify();
    EXPECT_EQ(outcome.state, OperationOutcome::Refused);
    ASSERT_EQ(outcome.refusedLines.size(), 1);
    EXPECT_TRUE(outcome.refusedLines[0].startsWith("Nepodařilo se zapsat TI NOGROUP"))
        << outcome.refusedLines[0];
    EXPECT_EQ(records(), QStringList()) << "saving again must not count them twice";
    EXPECT_EQ(items(), before);

    // An order that is not there has a state of its own, apart from Refused.
    const OperationOutcome missing = saveOperation(*unit, {.order = DocumentNumber("VY0199999999")});
    EXPECT_EQ(missing.state, OperationOutcome::NoOrder);
}

} // namespace
} // namespace tavelorn
