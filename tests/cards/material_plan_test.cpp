/*
 * Checks how an order's material plan is calculated, stored and renewed. Figures are packed into
 * fixed-width text, colour components give a class, and the class with the run gives the sheet
 * allowance. A page maps each material type to a code and packed figures; MaterialPlan compares it
 * with the active row of that type and keeps, cancels or replaces the row. Cancelled rows stay in
 * the table, and rowsOf prints them with a leading "x", so the tests can tell history from the
 * current plan. The last test pairs unfinished orders that share a serial.
 */
#include "cards/records/material_plan.h"
#include "cards/records/order_groups.h"
#include "cards/records/plan_allowances.h"
#include "cards/records/plan_figures.h"
#include "handles/skkomp.h"
#include "handles/vyprid.h"
#include "handles/vyskup.h"
#include "handles/vyspec.h"
#include "platform/tables/database.h"
#include "platform/values/clock.h"

#include "planned_order.h"

namespace tavelorn {
namespace {

// The sheet figures take fields of 1, 6, 5 and 3 characters with nothing between them, so a number
// one digit too long would shift all that follow it.
TEST(PlanFiguresTest, NumbersStandRightAlignedInTheirFieldsAndReadBackWhole) {
    struct Case {
        SheetFigures figures;
        QString stored;
        // Differs from the figures put in where storing loses something: 40.49 comes back as 40
        // and 12345678 as 999999.
        SheetFigures readBack;
    };
    // The second case shows the rounding to whole numbers: 40.49 is stored as 40 and 9.5 as 10.
    const std::vector<Case> cases = {
        {{3, 40, 10, 18}, "3    40   10 18", {3, 40, 10, 18}},
        {{1, Decimal::fromScaled(4049, 2), Decimal::fromScaled(95, 1), 0}, "1    40   10  0", {1, 40, 10, 0}},
        {{2, -7, 0, 24}, "2    -7    0 24", {2, -7, 0, 24}},
        // Too large for its field: the largest it holds, never a digit pushed into the next field.
        {{4, 12345678, 123456, 1000}, "4999999999999999", {4, 999999, 99999, 999}},
    };
    for (const Case& each : cases) {
        const QString stored = packed(each.figures);
        EXPECT_EQ(stored, each.stored.left(sheetFiguresWidth)) << each.stored.toStdString();
        EXPECT_EQ(sheetFiguresOf(stored), each.readBack) << each.stored.toStdString();
    }
    // Counted figures use a field of seven characters and one of five; a single quantity uses
    // seven.
    EXPECT_EQ(packed(CountedFigures{1200, 60}), "   1200   60");
    EXPECT_EQ(countedFiguresOf("   1200   60"), (CountedFigures{1200, 60}));
    EXPECT_EQ(packedQuantity(250), "    250");
    EXPECT_EQ(quantityOf("    250"), 250_d);

    // Blanks, a short text and the single "3" of an inserted plastic read as 0 where they hold nothing.
    EXPECT_EQ(sheetFiguresOf("3"), (SheetFigures{3, 0, 0, 0}));
    EXPECT_EQ(sheetFiguresOf(""), SheetFigures{});
    // The column that holds the figures also takes a user's name when a cancellation is signed, so
    // a name must read as zeros.
    EXPECT_EQ(countedFiguresOf("novak"), CountedFigures{});
    // A blank last field counts as 18 cards a sheet; a stored number, here 24, takes precedence.
    EXPECT_EQ(cardsPerSheet(sheetFiguresOf("3    40   10   ")), 18);
    EXPECT_EQ(cardsPerSheet(sheetFiguresOf("3    40   10 24")), 24);
}

TEST(PlanAllowancesTest, ColourSumsFallIntoTheirClasses) {
    // Sums of 1 and 2 share class 1, 3 and 4 share class 3, while 5 and 6 have their own. Anything
    // else but 0 is class 9: 7, a negative sum, and fractions such as 2.5, which are not rounded
    // to a neighbour.
    const std::vector<std::pair<Decimal, QChar>> cases = {
        {0, u'0'},
        {1, u'1'},
        {2, u'1'},
        {3, u'3'},
        {4, u'3'},
        {5, u'5'},
        {6, u'6'},
        {7, u'9'},
        {-1, u'9'},
        {Decimal::fromScaled(25, 1), u'9'},
        {Decimal::fromScaled(45, 1), u'9'},
    };
    for (const auto& [colours, expected] : cases)
        EXPECT_EQ(colourClassOf(colours), expected) << colours.toString().toStdString();
}

class MaterialPlanTest : public PlannedOrder {
protected:
    // The date given here is the one the tests expect in datzada and datopra of the plan's rows.
    MaterialPlanTest() : PlannedOrder(DateTime(Date(2026, 3, 5), 9)) {}

    // Without an item key the component goes to the order's first item.
    void addComponent(const QString& code, const Decimal& quantity, const QString& itemKey = {}) {
        const QString key = itemKey.isEmpty() ? order.itemKey(1) : itemKey;
        Cursor components = vy().open(skkomp::table);
        components.insert({{skkomp::cislopz, key}, {skkomp::kod, code}, {skkomp::mnoz, quantity}});
    }

    void addAllowance(const QString& colourClass, int run, int allowance) {
        vy().open(vyprid::table)
            .insert({{vyprid::pocbar, colourClass}, {vyprid::naklad, run}, {vyprid::pridavek, allowance}});
    }

    /// A page 1 with one material of each rule.
    static PlannedPage plastics() {
        // The layout of the figures depends on the type: sheet figures for the two plastics,
        // counted figures for chips and foil, one quantity for the packaging, and none for overlay
        // and tape.
        return {{"PPLAST", {"PVC-LIC", "3   100   20 18"}},
                {"ZPLAST", {"PVC-RUB", "3   100   20 18"}},
                {"POVER", {"OVERLAY", ""}},
                {"MGPASKA", {"MP-HICO", ""}},
                {"BCIP", {"CIP-BEZK", "   1000   50"}},
                {"KCIP", {"CIP-KONT", "   1000   30"}},
                {"MPLAST", {"PVC-VKL", "3"}},
                {"HOTSTAMP", {"HOT-ZLATA", "   1000    0"}},
                {"OBAL1", {"KRABICE", "     10"}}};
    }
};

// Worked by hand: a front of #BOP 2 + #BM 1 + #BUV 1 is 4 colours, class "3"; the back's #BOZ 5 is "5". A
// component of the next order and one of another code count for neither.
TEST_F(MaterialPlanTest, TheColourClassOfASideSumsTheComponentsOfAllTheOrdersItems) {
    EXPECT_EQ(colourClassOf(vy(), order, SheetSide::Front), u'0');
    addComponent("#BOP-CMYK", 2);
    // Counts although it sits on the second item and its code only begins with #BM.
    addComponent("#BMANYTHING", 1, order.itemKey(2));
    addComponent("#BUV", 1);
    addComponent("#BOZ", 5);
    addComponent("#BX", 7);
    addComponent("#BOP", 9, second.itemKey(1));
    EXPECT_EQ(colourClassOf(vy(), order, SheetSide::Front), u'3');
    EXPECT_EQ(colourClassOf(vy(), order, SheetSide::Back), u'5');
}

TEST_F(MaterialPlanTest, TheAllowanceIsThatOfTheClasssLargestRunNotAboveTheRun) {
    addAllowance("3", 1000, 40);
    addAllowance("3", 5000, 60);
    addAllowance("3", 10000, 80);
    addAllowance("1", 100000, 5);
    addAllowance("5", 1, 7);
    // A run of 7,000 takes the row of 5,000, the largest not above it, so 60. A run of 500 is
    // below all rows of class 3 and takes the allowance of the largest run, 80; classes 1 and 5
    // likewise fall back to their only row. Class 9 has no row and gets 0.
    const std::vector<std::tuple<char, int, int>> cases = {
        {'3', 5000, 60}, {'3', 7000, 60}, {'3', 20000, 80}, {'3', 500, 80},
        {'3', 1000, 40}, {'1', 10, 5},    {'5', 0, 7},      {'9', 5000, 0},
    };
    for (const auto& [colourClass, run, allowance] : cases)
        EXPECT_EQ(sheetAllowance(vy(), QChar(colourClass), run), Decimal(allowance))
            << colourClass << " " << run;

    // A set without the allowance table must give an allowance of 0 instead of failing.
    vy().firm().drop(vy().tableName(vyprid::table));
    EXPECT_FALSE(keepsSheetAllowances(vy()));
    EXPECT_EQ(sheetAllowance(vy(), u'3', 5000), 0_d);
}

TEST_F(MaterialPlanTest, ASecondSaveOfAnUnchangedPageRenewsRefreshesOrKeepsEachRowByItsType) {
    // The two saves run under different names, so the author of a row tells which save wrote it.
    session().gaktjmeno = "NOVAK";
    MaterialPlan plan(vy());
    plan.savePage(order, PlanPage::Plastics, plastics());
    const QStringList first = rowsOf(order);
    ASSERT_EQ(first.size(), 9);
    // Taken before the second save, so that the row number can be compared with that of the
    // refreshed row.
    const Record chip = *plan.active(order, "KCIP");
    EXPECT_EQ(chip[vyspec::zadaval], "NOVAK");
    EXPECT_EQ(chip[vyspec::datzada], Date(2026, 3, 5)) << "the computer's date, not the working date";

    session().gaktjmeno = "_SPRAVCE";
    plan.savePage(order, PlanPage::Plastics, plastics());
    const QStringList second = rowsOf(order);
    const QStringList renewed = {"PPLAST PVC-LIC 3   100   20 18", "ZPLAST PVC-RUB 3   100   20 18",
                                 "BCIP CIP-BEZK    1000   50", "KCIP CIP-KONT    1000   30"};
    // Each of these types has one cancelled row and one active row with the same text. The count
    // matches whole strings, so the row with the leading "x" is not included.
    for (const QString& row : renewed) {
        EXPECT_TRUE(second.contains("x " + row)) << row.toStdString();
        EXPECT_EQ(second.count(row), 1) << row.toStdString();
    }
    // Nine rows of the first save and four new ones; the four they replaced are cancelled, not
    // deleted.
    EXPECT_EQ(second.size(), 13);
    EXPECT_FALSE(second.contains("x POVER OVERLAY"));
    for (const char* kept : {"POVER", "MGPASKA", "MPLAST", "HOTSTAMP", "OBAL1"})
        EXPECT_EQ((*plan.active(order, kept))[vyspec::zadaval], "NOVAK") << kept;

    // A chip is refreshed into a row with a new number that takes over the old author, whereas a
    // renewed plastic gets the user who saved.
    const Record refreshed = *plan.active(order, "KCIP");
    EXPECT_EQ(refreshed[vyspec::zadaval], "NOVAK") << "a refreshed chip keeps its author";
    EXPECT_NE(refreshed[vyspec::nrrec], chip[vyspec::nrrec]);
    EXPECT_EQ((*plan.active(order, "PPLAST"))[vyspec::zadaval], "_SPRAVCE") << "a renewed plastic is new";
}

TEST_F(MaterialPlanTest, ARowIsRenewedOnlyWhenItsRuleSeesAChange) {
    MaterialPlan plan(vy());
    plan.savePage(order, PlanPage::Plastics, plastics());
    PlannedPage changed = plastics();
    changed["POVER"].figures = "ignored";         // an overlay has no figures to follow
    changed["HOTSTAMP"].figures = "   1000   20"; // the allowance of a foil changed
    changed["OBAL1"].figures = "     10";         // unchanged
    changed["KCIP"] = {"CIP-DUAL", "   1000   30"};
    changed["MGPASKA"] = {"MP-LOCO", ""};
    plan.savePage(order, PlanPage::Plastics, changed);
    const QStringList rows = rowsOf(order);
    // A replaced row keeps its old code and figures beside the new one: the foil is there with
    // allowance 0 cancelled and 20 active.
    for (const char* row : {"x HOTSTAMP HOT-ZLATA    1000    0", "HOTSTAMP HOT-ZLATA    1000   20",
                            "x KCIP CIP-KONT    1000   30", "KCIP CIP-DUAL    1000   30", "MGPASKA MP-LOCO",
                            "POVER OVERLAY", "OBAL1 KRABICE      10"})
        EXPECT_TRUE(rows.contains(row)) << row;
    // A cancelled twin would show that an unchanged material had been renewed.
    EXPECT_FALSE(rows.contains("x POVER OVERLAY"));
    EXPECT_FALSE(rows.contains("x OBAL1 KRABICE      10"));
    // The signed cancellation of the tape names who replaced it.
    EXPECT_TRUE(rows.contains("x MGPASKA MP-HICO " + session().gaktjmeno));

    // The reduced page keeps its plastic while the code stays; the full page renews it.
    PlannedPage reduced = {{"PPLAST", {"PVC-LIC", "3   200   20 18"}}, {"POVER", {"OVERLAY", ""}}};
    // The code stays PVC-LIC while the sheets go from 100 to 200, so this save leaves 100 stored
    // and the full page below brings 200.
    plan.savePage(order, PlanPage::ReducedPlastics, reduced);
    EXPECT_EQ((*plan.active(order, "PPLAST"))[vyspec::opravil], "3   100   20 18");
    EXPECT_TRUE(plan.active(order, "ZPLAST")) << "the reduced page leaves the back plastic alone";
    EXPECT_FALSE(plan.active(order, "ZOVER"));
    plan.savePage(order, PlanPage::Plastics, {{"PPLAST", {"PVC-LIC", "3   200   20 18"}}});
    EXPECT_EQ((*plan.active(order, "PPLAST"))[vyspec::opravil], "3   200   20 18");
}

TEST_F(MaterialPlanTest, AnEmptiedControlCancelsItsRowPlainlyOrSignedAndAppendsNothing) {
    MaterialPlan plan(vy());
    plan.savePage(order, PlanPage::Plastics, plastics());
    PlannedPage emptied = plastics();
    emptied.erase("POVER");
    // A code of blanks counts as an emptied control, just like a type missing from the page.
    emptied["PPLAST"].code = " ";
    plan.savePage(order, PlanPage::Plastics, emptied);

    EXPECT_FALSE(plan.active(order, "POVER"));
    EXPECT_FALSE(plan.active(order, "PPLAST"));
    std::map<QString, Record> cancelled;
    // The map holds one row for a type, which is enough because this save cancels no type twice.
    for (const Record& row : vy().open(vyspec::table).all()) {
        if (row[vyspec::zruseno])
            cancelled.emplace(row[vyspec::typ], row);
    }
    // Checked first because operator[] below would quietly add an empty record for a missing type.
    ASSERT_TRUE(cancelled.contains("POVER") && cancelled.contains("PPLAST"));
    // A signed cancellation writes the user into opravil. A plain one leaves the figures there, so
    // the cancelled plastic still shows its 100 sheets.
    EXPECT_EQ(cancelled["POVER"][vyspec::opravil], session().gaktjmeno);
    EXPECT_EQ(cancelled["PPLAST"][vyspec::opravil], "3   100   20 18");
    EXPECT_EQ(cancelled["PPLAST"][vyspec::doklad], order.lowered());
    EXPECT_EQ(cancelled["PPLAST"][vyspec::datopra], Date(2026, 3, 5));
    // Only an active row has this text without "x", so the count shows that nothing was appended.
    EXPECT_EQ(rowsOf(order).count("PPLAST PVC-LIC 3   100   20 18"), 0);
}

TEST_F(MaterialPlanTest, ATypeIsNeverFoundByALongerTypeThatBeginsWithIt) {
    MaterialPlan plan(vy());
    plan.append(order, "MPLAST1", "PVC-A");
    plan.append(order, "HOTSTAMP2", "HOT-B");
    plan.append(order, "PAPIRA", "PAP-C");
    // Each type asked for is the beginning of a stored one, so a search by prefix alone would find
    // the wrong row.
    EXPECT_FALSE(plan.active(order, "MPLAST"));
    EXPECT_FALSE(plan.active(order, "HOTSTAMP"));
    EXPECT_FALSE(plan.active(order, "PAPIR"));
    plan.append(order, "MPLAST", "PVC-Z");
    plan.append(order, "MPLAST", "PVC-M");
    // PVC-M was appended after PVC-Z, so the code decides and not the order of entry.
    EXPECT_EQ((*plan.active(order, "MPLAST"))[vyspec::kod], "PVC-M") << "the lowest code of two";
    EXPECT_EQ((*plan.active(order, "MPLAST1"))[vyspec::kod], "PVC-A");

    // Saving the first page with no inserted plastic cancels both rows of the type, the other type stays.
    plan.savePage(order, PlanPage::Plastics, {});
    // Two MPLAST rows were active before the saves, and the result is checked only after the
    // second one.
    plan.savePage(order, PlanPage::Plastics, {});
    EXPECT_FALSE(plan.active(order, "MPLAST"));
    // MPLAST1 belongs to the plastics page as well, so saving that page empty cancels it too.
    EXPECT_FALSE(plan.active(order, "MPLAST1"));
    EXPECT_TRUE(plan.active(order, "PAPIRA")) << "a type of another page";
}

TEST_F(MaterialPlanTest, AnOverproductionBatchKeepsTheFirstFifteenCharactersOfItsNumber) {
    MaterialPlan plan(vy());
    plan.savePage(order, PlanPage::Overproduction,
                  {{"NADP11", {"K2026-001-ABCDEFGHIJ", ""}}, {"ZAKKARTY", {"Z-77", ""}}});
    // "K2026-001-" is ten characters, which leaves room for five of the letters.
    EXPECT_EQ((*plan.active(order, "NADP11"))[vyspec::kod], "K2026-001-ABCDE");
    plan.savePage(order, PlanPage::Overproduction,
                  {{"NADP11", {"K2026-001-ABCDEFGHIJ", ""}}, {"ZAKKARTY", {"Z-77", ""}}});
    // The page still holds the full number and the row the shortened one. They must compare as
    // equal, or each save would cancel the row and append it again.
    EXPECT_EQ(rowsOf(order), (QStringList{"NADP11 K2026-001-ABCDE", "ZAKKARTY Z-77"})) << "nothing changed";
}

TEST_F(MaterialPlanTest, AnOlderTableWithoutRowNumbersIsConvertedWithItsRows) {
    Database& firm = vy().firm();
    const QString name = vy().tableName(vyspec::table);
    // The definition has to be read before the table is dropped; the tag on NRREC goes together
    // with its field.
    TableDefinition older = firm.definition(name);
    std::erase_if(older.fields, [](const FieldDefinition& field) { return field.name == "NRREC"; });
    std::erase_if(older.tags, [](const TagDefinition& tag) { return tag.name == "NRREC"; });
    firm.drop(name);
    firm.create(older);
    // Written straight into the table, since constructing a MaterialPlan would already convert it.
    for (const char* type : {"PPLAST", "KCIP"})
        firm.open(name).insert({{vyspec::doklad, order}, {vyspec::typ, type}, {vyspec::kod, "OLD"}});

    MaterialPlan plan(vy());
    ASSERT_TRUE(plan.rows().has(vyspec::nrrec));
    EXPECT_EQ(rowsOf(order), (QStringList{"PPLAST OLD", "KCIP OLD"}));
    // The conversion numbers the existing rows from 1 in their order, and the next row saved
    // continues with 3.
    EXPECT_EQ((*plan.active(order, "PPLAST"))[vyspec::nrrec], 1);
    EXPECT_EQ((*plan.active(order, "KCIP"))[vyspec::nrrec], 2);
    plan.savePage(order, PlanPage::Plastics, {{"KCIP", {"OLD", "     10    1"}}});
    EXPECT_EQ((*plan.active(order, "KCIP"))[vyspec::nrrec], 3);

    firm.drop(name);
    MaterialPlan created(vy());
    EXPECT_TRUE(firm.has(name)) << "a set without the table gets it";
}

TEST_F(MaterialPlanTest, UnfinishedOrdersOfOneSerialAreGroupedInBothDirectionsOnce) {
    const DocumentNumber third = newOrder("K2026-001");
    const DocumentNumber finished = newOrder("K2026-001", true);
    EXPECT_EQ(groupOrdersOfSerial(vy(), "K2026-002"), 0) << "one order has nobody to share with";
    // The blanks around the serial are ignored, and the finished order is left out.
    EXPECT_EQ(openOrdersOfSerial(vy(), " K2026-001 "), (std::vector<DocumentNumber>{order, third}));

    Cursor headers = openHeaders(vy());
    headers.seek(second);
    headers.update({{sypohb::vcislo, "K2026-001"}});
    // Three open orders now share the serial, and each is paired with the two others: 3 × 2 = 6
    // rows. The repeated call finds them all present and adds none.
    EXPECT_EQ(groupOrdersOfSerial(vy(), "K2026-001"), 6);
    EXPECT_EQ(groupOrdersOfSerial(vy(), "K2026-001"), 0);
    QStringList pairs;
    for (const Record& row : vy().open(vyskup::table, "doklad").all()) {
        // The last digits of the two order numbers identify a pair, and its reverse is a different
        // text.
        pairs << row[vyskup::doklad].text().right(1) + row[vyskup::sdoklad].text().right(1);
        EXPECT_EQ(row[vyskup::rmnoz], 18_d);
        // Group rows are dated from the session, while the plan's rows take the computer's date.
        EXPECT_EQ(row[vyskup::datzada], session().gdatum);
        EXPECT_EQ(row[vyskup::zadaval], session().gaktjmeno);
        EXPECT_NE(row[vyskup::sdoklad], finished);
    }
    EXPECT_EQ(pairs.size(), 6);
    // removeDuplicates returns how many it removed, so 0 means six different pairs.
    EXPECT_EQ(pairs.removeDuplicates(), 0);
}

} // namespace
} // namespace tavelorn
