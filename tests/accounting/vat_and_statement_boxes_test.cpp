// The boxes and bounds of the VAT code, VAT statement and accounting statement editors, the codes that a
// VAT code may name, and a link whose statement another login removed meanwhile.

#include "accounting/module.h"
#include "core/messages.h"
#include "handles/ucdphk.h"
#include "handles/ucfanl.h"
#include "handles/ucfapl.h"
#include "handles/ucvdph.h"
#include "handles/ucvdps.h"
#include "handles/ucvyka.h"
#include "handles/ucvypo.h"
#include "handles/ucvysu.h"
#include "support/box_widths.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

using testing::Contains;
using testing::Not;

struct VatAndStatementBoxes : EditorsTest {
    VatAndStatementBoxes() : EditorsTest(registerAccounting) {}

    User& openList(const QString& prompt) { return user.choose("Číselníky", "Účetní", prompt); }

    /// Brings forward the page of the VAT code editor that holds the control.
    User& pageOf(const QString& control) {
        for (const char* page : {"Základní informace", "Složený kód DPH", "Hlášení DPH"}) {
            user.page(page);
            if (user.isVisible(control))
                return user;
        }
        ADD_FAILURE() << "no page shows " << control.toStdString();
        return user;
    }
    QStringList offered(const QString& list) {
        QStringList codes;
        for (const QStringList& row : pageOf(list).rows(list))
            codes << (row.isEmpty() ? QString() : row.first().trimmed());
        return codes;
    }
    /// Types a number over the bound and expects the bounds named, then the bound itself.
    void expectBound(const QString& box, int over, const QString& bounds, int bound) {
        SCOPED_TRACE(box.toStdString());
        user.type(box, QString::number(over)).press("TAB").sees(bounds);
        user.type(box, QString::number(bound)).press("TAB");
        EXPECT_EQ(user.text(box), QString::number(bound));
    }
};

// The code is three capitals, its description thirty characters; a new code has no rounding method of
// its own until one is chosen, and its code is fixed once it is stored.
TEST_F(VatAndStatementBoxes, AVatCodesBoxesTakeTheirWidthsAndItsCodeIsFixedOnceStored) {
    openList("Kódy DPH").click("Nový");
    EXPECT_EQ(user.title(), "Definice kódu DPH");
    pageOf("dphkod");
    expectBoxesTakeTheirWidths(user, {{"dphkod", 3, "z10", "Z10"}, {"popis", 30, QString(30, u'd')}});
    EXPECT_EQ(pageOf("zpzao").text("zpzao"), "");
    pageOf("proc").type("proc", "100").click("Uložit");
    Cursor codes = openTable(ucdphk::table, "sdphkod");
    ASSERT_TRUE(codes.seek("Z10", ""));
    EXPECT_EQ(codes[ucdphk::proc], 100);
    EXPECT_EQ(codes[ucdphk::cproc], 100);
    EXPECT_EQ(codes[ucdphk::zpzao], "");
    user.pick("polozky", "Z10").click("Opravit");
    EXPECT_FALSE(pageOf("dphkod").isEnabled("dphkod"));
}

// The return's columns run from 0, not reported, to 99.
TEST_F(VatAndStatementBoxes, AVatCodesReturnColumnsStopAt99) {
    openList("Kódy DPH").click("Nový");
    for (const char* column : {"czaklmd", "czakldal", "cdphmd", "cdphdal"}) {
        pageOf(column);
        expectBound(column, 100, "do 99", 99);
    }
}

// A stored part of a composite code that is made simple again clashes with the simple row of the same code.
TEST_F(VatAndStatementBoxes, APartRenamedToTheSimpleRowOfItsCodeIsRefused) {
    Cursor codes = openTable(ucdphk::table, "sdphkod");
    codes.insert({{ucdphk::dphkod, "ZS1"}, {ucdphk::md, true}, {ucdphk::cproc, 100}});
    codes.insert({{ucdphk::dphkod, "ZS2"}, {ucdphk::md, true}, {ucdphk::cproc, 100}});
    codes.insert(
        {{ucdphk::dphkod, "ZS1"}, {ucdphk::cdphkod, "ZS2"}, {ucdphk::md, true}, {ucdphk::cproc, 40}});
    openList("Kódy DPH");
    user.pickRow("polozky", 0); // the list's own order
    bool found = false;
    for (int row = 0; !found && row < int(user.rows("polozky").size()); ++row) {
        const QStringList cells = user.rows("polozky")[row];
        found = cells.contains("ZS1") && cells.contains("ZS2");
        if (found)
            user.pickRow("polozky", row);
    }
    ASSERT_TRUE(found) << "the part ZS1 of ZS2 is listed";
    user.click("Opravit");
    pageOf("cdphkod").click("cdphkod").press("DEL").press("TAB");
    ASSERT_EQ(user.text("cdphkod"), "") << "the component is emptied";
    user.click("Uložit").sees(messageText("XXCISL", 2)).click("OK");
    ASSERT_TRUE(codes.seek("ZS1", "ZS2"));
    EXPECT_EQ(codes[ucdphk::cproc], 40) << "the part stays as it was";
}

// A stored link moved onto the cell of another link of the same account is refused.
TEST_F(VatAndStatementBoxes, ALinkMovedOntoAnotherLinksCellIsRefused) {
    openTable(ucvyka::table, "vykaz")
        .insert({{ucvyka::vykaz, "MALY"}, {ucvyka::maxr, 20}, {ucvyka::maxs, 2}});
    Cursor links = openTable(ucvypo::table, "vykaz");
    for (int row : {5, 6})
        links.insert({{ucvypo::vykaz, "MALY"},
                      {ucvypo::ucetno, "311"},
                      {ucvypo::radek, row},
                      {ucvypo::sloupec, 1},
                      {ucvypo::typcastky, 3},
                      {ucvypo::typsouctu, 3},
                      {ucvypo::typzprac, 1}});
    openList("Vazby výkazů na účty").pickRow("polozky", 1).click("Opravit");
    const QString other = user.text("radek") == "5" ? "6" : "5";
    user.type("radek", other).click("Uložit").sees(messageText("XXCISL", 2)).click("OK");
    user.type("radek", "7").click("Uložit");
    EXPECT_TRUE(links.seek("MALY", "311", 7, 1));
    EXPECT_EQ(links.startingWith("MALY").count(), 2) << "moved, not copied";
}

// A code table without the document's rounding still opens a code and saves it.
TEST_F(VatAndStatementBoxes, ACodeTableWithoutTheDocumentsRoundingStillEditsItsCodes) {
    Cursor codes = openTable(ucdphk::table);
    TableDefinition definition = codes.database().definition(codes.tableName());
    std::erase_if(definition.fields, [](const FieldDefinition& field) {
        return QStringList{"DOKLZAOKRDPH", "DOKLPLM", "DOKLZPZAO"}.contains(field.name);
    });
    codes.database().alter(definition);
    openList("Kódy DPH").click("Nový");
    pageOf("dphkod").type("dphkod", "z15").type("popis", "Bez zaokrouhlení dokladu");
    pageOf("proc").type("proc", "15").click("Uložit");
    Cursor stored = openTable(ucdphk::table, "sdphkod");
    ASSERT_TRUE(stored.seek("Z15", ""));
    EXPECT_EQ(stored[ucdphk::proc], 15);
    user.pick("polozky", "Z15").click("Opravit");
    pageOf("popis").type("popis", "Opraveno").click("Uložit");
    ASSERT_TRUE(stored.seek("Z15", ""));
    EXPECT_EQ(stored[ucdphk::popis], "Opraveno");
}

// The rate and the share run from 0 to 100.
TEST_F(VatAndStatementBoxes, AVatCodesRateAndShareStopAtAHundred) {
    openList("Kódy DPH").click("Nový");
    for (const char* box : {"proc", "cproc"}) {
        SCOPED_TRACE(box);
        pageOf(box).type(box, "100,01").press("TAB");
        EXPECT_EQ(user.focus(), box) << "over a hundred";
        user.type(box, "100").press("TAB");
        EXPECT_NE(user.focus(), box);
    }
}

// A component is a simple code of the code's sides; the linked codes are simple codes of the debit and of
// the credit side.
TEST_F(VatAndStatementBoxes, AVatCodeNamesOnlySimpleCodesOfTheirSide) {
    Cursor codes = openTable(ucdphk::table, "sdphkod");
    codes.insert({{ucdphk::dphkod, "ZM1"}, {ucdphk::md, true}, {ucdphk::cproc, 100}});
    codes.insert({{ucdphk::dphkod, "ZD1"}, {ucdphk::dal, true}, {ucdphk::cproc, 100}});
    codes.insert(
        {{ucdphk::dphkod, "ZC1"}, {ucdphk::cdphkod, "ZM1"}, {ucdphk::md, true}, {ucdphk::cproc, 50}});
    openList("Kódy DPH").click("Nový");
    pageOf("md").check("md");
    const QStringList components = offered("cdphkod");
    EXPECT_THAT(components, Contains("ZM1"));
    EXPECT_THAT(components, Not(Contains("ZD1"))) << "a code of sales only";
    EXPECT_THAT(components, Not(Contains("ZC1"))) << "a composite code's part";
    EXPECT_THAT(offered("dphkmd"), Contains("ZM1"));
    EXPECT_THAT(offered("dphkmd"), Not(Contains("ZD1")));
    EXPECT_THAT(offered("dphkdal"), Contains("ZD1"));
    EXPECT_THAT(offered("dphkdal"), Not(Contains("ZM1")));
    EXPECT_THAT(offered("dphkdal"), Not(Contains("ZC1")));
}

// The document's rounding opens and closes with its tick, both its step and its method.
TEST_F(VatAndStatementBoxes, TheDocumentsRoundingOpensAndClosesWithItsTick) {
    openList("Kódy DPH").click("Nový");
    pageOf("doklzaokrdph");
    for (const bool ticked : {true, false, true}) {
        user.check("doklzaokrdph", ticked);
        EXPECT_EQ(user.isEnabled("doklplm"), ticked);
        EXPECT_EQ(user.isEnabled("doklzpzao"), ticked);
    }
    user.check("doklzaokrdph", false).page("Základní informace");
    EXPECT_FALSE(pageOf("doklplm").isEnabled("doklplm")) << "as the page is brought forward again";
}

// A VAT statement's code is ten capitals, needed and its own; its description takes fifty characters and
// its additional action a hundred; the code is fixed once stored.
TEST_F(VatAndStatementBoxes, AVatStatementsCodeIsTenCapitalsOfItsOwn) {
    openList("Výkazy DPH").click("Nový").click("Uložit").sees(messageText("XXCISL", 1)).click("OK");
    expectBoxesTakeTheirWidths(user, {{"vykazdph", 10, "dph2026abc", "DPH2026ABC"},
                                      {"popis", 50, QString(50, u'v')},
                                      {"postakce", 100, QString(100, u'a')}});
    expectBound("maxr", 10000, "od 0 do 9999", 9999);
    openTable(ucvdph::table, "vykazdph").insert({{ucvdph::vykazdph, "DPH2026ABC"}});
    user.click("Uložit").sees(messageText("XXCISL", 2)).click("OK");
    user.type("vykazdph", "dph2026xyz").click("Uložit");
    Cursor statements = openTable(ucvdph::table, "vykazdph");
    ASSERT_TRUE(statements.seek("DPH2026XYZ"));
    EXPECT_EQ(statements[ucvdph::maxr], 9999);
    user.pick("polozky", "DPH2026XYZ").click("Opravit");
    EXPECT_FALSE(user.isEnabled("vykazdph"));
}

// A VAT sum row needs its statement, a source row and a sum row: a row of 0 is no row. The source row
// stays within the statement's rows, the sum row within 99.
TEST_F(VatAndStatementBoxes, AVatSumRowNeedsItsStatementAndBothRows) {
    openTable(ucvdph::table, "vykazdph").insert({{ucvdph::vykazdph, "MALE"}, {ucvdph::maxr, 40}});
    const struct {
        const char* statement;
        const char* row;
        const char* sum;
    } refused[] = {{"", "3", "10"}, {"MALE", "0", "10"}, {"MALE", "3", "0"}};
    const int shipped = openTable(ucvdps::table).all().count();
    openList("Součty výkazů DPH").click("Nový");
    for (const auto& [statement, row, sum] : refused) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(statement, row, sum).toStdString());
        if (*statement)
            user.pick("vykazdph", statement);
        user.type("radek", row)
            .type("sumrad", sum)
            .click("Uložit")
            .sees(messageText("XXCISL", 1))
            .click("OK");
    }
    EXPECT_EQ(openTable(ucvdps::table).all().count(), shipped);
    // A row of 0 may be typed, to be refused on saving; the bounds above are the statement's and 99.
    expectBound("radek", 41, "do 40", 40);
    expectBound("sumrad", 100, "do 99", 99);
    expectBound("uroven", 1000, "od 0 do 999", 999);
    user.click("Uložit");
    Cursor sums = openTable(ucvdps::table, "vyur");
    ASSERT_TRUE(sums.seek(Prefix{"MALE"}));
    EXPECT_EQ(sums[ucvdps::radek] * 100 + sums[ucvdps::sumrad], 4099);
    EXPECT_EQ(sums[ucvdps::uroven], 999);
}

// An accounting statement's boxes: the code ten capitals, the description fifty characters, the action a
// hundred; at most 9999 rows and 99 columns.
TEST_F(VatAndStatementBoxes, AnAccountingStatementsBoxesAndSizeTakeTheirBounds) {
    openList("Účetní výkazy").click("Nový");
    expectBoxesTakeTheirWidths(user, {{"vykaz", 10, "rozvaha26x", "ROZVAHA26X"},
                                      {"popis", 50, QString(50, u'r')},
                                      {"postakce", 100, QString(100, u'p')}});
    expectBound("maxr", 10000, "od 0 do 9999", 9999);
    expectBound("maxs", 100, "od 0 do 99", 99);
    user.click("Uložit");
    Cursor statements = openTable(ucvyka::table, "vykaz");
    ASSERT_TRUE(statements.seek("ROZVAHA26X"));
    EXPECT_EQ(statements[ucvyka::maxr] * 100 + statements[ucvyka::maxs], 999999);
}

// An analysis item's day runs to 31 and its month to 12; its code takes fifteen characters and its
// condition two hundred.
TEST_F(VatAndStatementBoxes, AnAnalysisItemsDayMonthAndBoxesTakeTheirBounds) {
    openList("Položky finančních analýz").click("Nový");
    expectBound("den", 32, "do 31", 31);
    expectBound("mesic", 13, "do 12", 12);
    expectBoxesTakeTheirWidths(user, {{"kod", 15, QString(15, u'K')}, {"fapodm", 200, QString(200, u'p')}});
}

// Only the statement locks its code once stored: a link's statement and account, a sum row's statement, an
// analysis's code and an item's analysis and code stay open.
TEST_F(VatAndStatementBoxes, OnlyTheStatementLocksItsKeyOnceStored) {
    openTable(ucvyka::table, "vykaz")
        .insert({{ucvyka::vykaz, "MALY"}, {ucvyka::maxr, 20}, {ucvyka::maxs, 2}});
    openTable(ucvypo::table)
        .insert({{ucvypo::vykaz, "MALY"},
                 {ucvypo::ucetno, "311"},
                 {ucvypo::radek, 1},
                 {ucvypo::sloupec, 1},
                 {ucvypo::typcastky, 3},
                 {ucvypo::typsouctu, 3},
                 {ucvypo::typzprac, 1}});
    openTable(ucvysu::table).insert({{ucvysu::vykaz, "MALY"}, {ucvysu::radek, 2}, {ucvysu::sumrad, 3}});
    openTable(ucfanl::table).insert({{ucfanl::analyza, "ZKUSEBNI"}});
    openTable(ucfapl::table).insert({{ucfapl::analyza, "ZKUSEBNI"}, {ucfapl::kod, "NAJEM"}});
    const struct {
        const char* list;
        const char* row;
        QStringList open;
    } editors[] = {
        {"Vazby výkazů na účty", "311", {"vykaz", "ucetno"}},
        {"Součty účetních výkazů", "MALY", {"vykaz"}},
        {"Finanční analýzy", "ZKUSEBNI", {"analyza"}},
        {"Položky finančních analýz", "NAJEM", {"analyza", "kod"}},
    };
    for (const auto& [list, row, open] : editors) {
        SCOPED_TRACE(list);
        openList(list).pick("polozky", row).click("Opravit");
        for (const QString& box : open)
            EXPECT_TRUE(user.isEnabled(box)) << box.toStdString();
        user.closeWindow().closeWindow();
    }
    openList("Účetní výkazy").pick("polozky", "MALY").click("Opravit");
    EXPECT_FALSE(user.isEnabled("vykaz"));
}

// A planned amount takes nine digits and two decimals; a statement's coefficient five and six.
TEST_F(VatAndStatementBoxes, APlannedAmountAndACoefficientTakeTheirLargest) {
    openList("Položky finančních analýz").click("Nový").type("castka", "999999999,99").press("TAB");
    EXPECT_NE(user.focus(), "castka");
    user.click("Uložit");
    Cursor items = openTable(ucfapl::table);
    bool stored = false;
    for (const Record& item : items.all())
        stored = stored || item[ucfapl::castka] == 999999999.99_d;
    EXPECT_TRUE(stored);
    user.closeWindow();

    openList("Výkazy DPH").click("Nový").type("vykazdph", "koef").type("koef", "99999,999999").press("TAB");
    EXPECT_NE(user.focus(), "koef");
    user.click("Uložit");
    Cursor statements = openTable(ucvdph::table, "vykazdph");
    ASSERT_TRUE(statements.seek("KOEF"));
    EXPECT_EQ(statements[ucvdph::koef], Decimal::fromScaled(99999999999, 6));
}

// A sum row's target row runs to 9999, its target column to 99 and its level to 999.
TEST_F(VatAndStatementBoxes, ASumRowsTargetAndLevelTakeTheirBounds) {
    openList("Součty účetních výkazů").click("Nový");
    expectBound("sumrad", 10000, "do 9999", 9999);
    expectBound("sumsl", 100, "do 99", 99);
    expectBound("uroven", 1000, "do 999", 999);
}

// Another login removes the statement of a stored link: the link opens with the bounds of no statement,
// 100 rows and 10 columns, rather than those of the statement that was.
TEST_F(VatAndStatementBoxes, ALinkWhoseStatementWasRemovedMeanwhileTakesTheBoundsOfNone) {
    openTable(ucvyka::table, "vykaz")
        .insert({{ucvyka::vykaz, "MALY"}, {ucvyka::maxr, 20}, {ucvyka::maxs, 2}});
    openTable(ucvypo::table, "vykaz")
        .insert({{ucvypo::vykaz, "MALY"},
                 {ucvypo::ucetno, "311"},
                 {ucvypo::radek, 5},
                 {ucvypo::sloupec, 1},
                 {ucvypo::typcastky, 3},
                 {ucvypo::typsouctu, 3},
                 {ucvypo::typzprac, 1}});
    openList("Vazby výkazů na účty");
    Cursor statements = openTable(ucvyka::table, "vykaz");
    ASSERT_TRUE(statements.seek("MALY"));
    statements.remove();
    user.pick("polozky", "311").click("Opravit");
    expectBound("radek", 101, "od 1 do 100", 100);
    expectBound("sloupec", 11, "od 1 do 10", 10);
}

} // namespace
} // namespace tavelorn
