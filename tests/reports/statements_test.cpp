/*
 * Checks the accounting statements and the monthly summaries of the journal against small books,
 * partly through the menu and the printed PDF, partly by calling the generators by name in the
 * formula registry. A statement generator reads the journal from the selected work area "zapisy",
 * gathers totals by account in "DocUcVykaz" and puts its cells into the matrix variable gUcVykaz.
 * The totals are reused as long as they are open, so the remover has to run before new postings
 * are seen; the matrix survives it and can still be read. The fixtures build on one another: a
 * logged-in shell with a working date, then a statement definition of the tests' own or a set of
 * journal lines.
 */
#include "support/pdf_text.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "handles/ucvyka.h"
#include "handles/ucvypo.h"
#include "handles/ucvysu.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "platform/values/array.h"
#include "platform/values/czech.h"
#include "support/bookkeeper.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

// The accounting statements of a small trader's books, worked out by hand, printed as the user prints them;
// and the rules of a statement's computation on small definitions of the firm's own.

namespace tavelorn {
namespace {

// Built anew at each call, so it follows the firm of the session at that moment.
Unit journal() {
    return {session().firm(), "UD", "01"};
}

/// Posts one document of two journal lines: the debit and the credit side.
void post(const QString& debit, const QString& credit, Decimal amount, Date day) {
    // The header is inserted first because the record it gives back holds the document number that
    // both lines need.
    const DocumentNumber document = openHeaders(journal()).insert(
        {{sypohb::mena, "Kč"}, {sypohb::phdat, day}}, WriteContext(journal()))[sypohb::doklad];
    Cursor lines = journal().open(uckohb::table);
    for (const auto& [account, side] : {std::pair{debit, true}, std::pair{credit, false}})
        lines.insert({{uckohb::doklad, document},
                      {uckohb::pricina, "Z"},
                      {uckohb::ucetno, account},
                      {uckohb::ucstr, side},
                      {uckohb::datum, day},
                      {uckohb::castka, amount},
                      {uckohb::dcastka, amount}},
                     WriteContext(journal()));
}

// Rows and columns count from 1. The matrix has to exist already, and it holds the statement
// computed last, whichever that was.
Decimal cell(int row, int column) {
    return variables::find("gUcVykaz")->array().at(row, column).as<Decimal>();
}

class Statements : public testing::Test {
protected:
    Statements() {
        shell.logIn();
        session().gdatum = Date(2026, 12, 31);
    }

    /// A small trader's books: last year's lines, then this year's.
    void postSmallTrader() {
        // Last year leaves a profit of 120 000 − 80 000 = 40 000. This year has revenue of 300 000
        // and costs of 60 000 + 50 000 + 14 520 + 40 000 + 13 600 + 2 500 = 180 620, which leaves
        // 119 380. The tests' expected cells come from these sums.
        const Date last(2025, 6, 30), now(2026, 6, 30);
        post("221", "411", 200000, last); // the capital paid in
        post("132", "321", 150000, last);
        post("343", "321", 31500, last);
        post("311", "604", 120000, last);
        post("311", "343", 25200, last);
        post("504", "132", 80000, last);
        post("321", "221", 100000, last);
        post("022", "321", 500000, now); // a lorry
        post("343", "321", 105000, now);
        post("551", "082", 50000, now);
        post("311", "604", 300000, now);
        post("311", "343", 63000, now);
        post("504", "132", 60000, now);
        post("558", "391", 14520, now); // a tenth of the old receivables
        post("221", "231", 400000, now);
        post("321", "221", 481500, now);
        post("521", "331", 40000, now);
        post("524", "336", 13600, now);
        post("562", "221", 2500, now);
    }

    /// Opens the statement from its menu row, takes this year and prints it into a PDF file.
    QString printed(const QString& row, const QString& name) {
        // Expects the books to be posted already. The report is closed before the text is
        // returned, but the computed matrix stays, so a caller can compare cells with the printed
        // text.
        user.choose("Účetnictví", "Sestavy", row);
        user.clickCell("vyber", 0, "Dle").clickCell("vyber", 0, "Hodnota").type("1.1.2026,31.12.2026\t");
        user.click("Tisk");
        EXPECT_EQ(user.title(), "Správce tisku");
        const QString file = shell.path() + "/" + name;
        user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
        user.click("Skončit");
        return pdfText(file, true);
    }

    /// Every total row of the definition equals the signed sum of its parts as printed, in every column.
    static void expectTotalsAddUp(const QString& code, int columns) {
        // Keyed by total row and column. The parts of one total are spread over several records,
        // so nothing can be compared until all of them have been read.
        std::map<std::pair<int, int>, Decimal> sums;
        for (const Record& total : openTable(ucvysu::table, "vyur").startingWith(code))
            for (int column = 1; column <= columns; ++column) {
                // The part is read as rounded in the matrix, not from the journal, so a total that
                // was rounded on its own and does not match its parts is found. Processing type 1
                // adds the part and another type subtracts it. The matrix must still be that of
                // the given code.
                const Decimal part = cell(total[ucvysu::radek], column);
                sums[{total[ucvysu::sumrad], column}] += total[ucvysu::typzprac] == 1 ? part : -part;
            }
        for (const auto& [at, sum] : sums)
            EXPECT_EQ(cell(at.first, at.second), sum)
                << code.toStdString() << " row " << at.first << " column " << at.second;
    }

    TestShell shell;
    User& user = shell.user;
};

TEST_F(Statements, TheBalanceSheetPrintsInThousandsAndItsTotalsAddUpToWhatIsPrinted) {
    postSmallTrader();
    const QString text = printed("Rozvaha", "rozvaha.pdf");
    EXPECT_TRUE(text.contains("Rozvaha v plném rozsahu")) << text.toStdString();
    EXPECT_TRUE(text.contains("Ke dni 31.12.2026, v celých tisících Kč")) << text.toStdString();
    // Assets are 1 082 500 before corrections: the lorry 500 000, goods 10 000, receivables 508
    // 200, bank 16 000 and VAT 48 300. Corrections of 50 000 and 14 520 make 64 520, which leaves
    // 1 017 980 net. Last year's assets were 321 500.
    EXPECT_THAT(text.toStdString(), testing::ContainsRegex("AKTIVA CELKEM +1 083 +65 +1 018 +322"));
    EXPECT_THAT(text.toStdString(), testing::ContainsRegex("PASIVA CELKEM +1 018 +322"));
    EXPECT_THAT(text.toStdString(),
                testing::ContainsRegex("Závazky ze sociálního zabezpečení a zdravotního pojištění +14"));

    // The result survives the remover, which the print ran.
    EXPECT_EQ(workAreas::find("DocUcVykaz"), nullptr);
    EXPECT_EQ(cell(1, 3), 1018) << "1 017 980";
    EXPECT_EQ(cell(98, 5), 159) << "40 000 of last year and 119 380 of this one";
    EXPECT_EQ(cell(100, 5), 659) << "658 600 owed";
    // The liabilities keep this year and last year in columns 5 and 6, while the net assets have
    // them in columns 3 and 4, hence the different columns compared.
    EXPECT_EQ(cell(78, 5), cell(1, 3)) << "assets and liabilities agree";
    EXPECT_EQ(cell(78, 6), cell(1, 4));
    expectTotalsAddUp("ROZVAHA", 6);
}

TEST_F(Statements, TheProfitAndLossStatementPrintsThePeriodsResult) {
    postSmallTrader();
    const QString text = printed("Výkaz zisku a ztráty", "vzz.pdf");
    EXPECT_TRUE(text.contains("Výkaz zisku a ztráty v druhovém členění")) << text.toStdString();
    EXPECT_THAT(text.toStdString(), testing::ContainsRegex("Tržby za prodej zboží +300"));
    // 300 000 less the costs of 60 000, 50 000, 14 520, 40 000 and 13 600 is 121 880.
    EXPECT_THAT(text.toStdString(), testing::ContainsRegex("Provozní výsledek hospodaření \\(\\+/-\\) +122"));
    // The interest of 2 500 is exactly half a thousand over 2 and is rounded away from zero, to
    // −3. With the 122 above it gives the 119 checked below.
    EXPECT_THAT(text.toStdString(), testing::ContainsRegex("Finanční výsledek hospodaření \\(\\+/-\\) +-3"));
    EXPECT_EQ(cell(49, 1), 119);
    EXPECT_EQ(cell(55, 1), 119) << "119 380, as the balance sheet shows it";
    expectTotalsAddUp("VZZ", 2);
}

/// A statement of the firm's own, computed by the generator over the journal as a report's source.
class StatementRules : public Statements {
protected:
    // Defines a statement of six rows and two columns, rounded to units after the totals are
    // added. Rows 1 to 3 take the closing balances of 501, 502 and 503 into column 1, and row 4
    // adds them up. Rows 5 and 6 are left free for the tests.
    StatementRules() {
        openTable(ucvyka::table)
            .insert({{ucvyka::vykaz, "ZKOUSKA"},
                     {ucvyka::maxr, 6},
                     {ucvyka::maxs, 2},
                     {ucvyka::zaokr, 0},
                     {ucvyka::zaokrtyp, "R"},
                     {ucvyka::zaokrpo, true}});
        for (int part = 1; part <= 3; ++part) {
            link("50" + QString::number(part), part, 1, 3, 3, 1);
            sum(part, 4, false);
        }
    }

    // The amount is 1 for debit, 2 for credit and 3 for debit less credit; the period is 1 for the
    // opening, 2 for the turnover and 3 for the closing balance. The kind adds always (1), when
    // above zero (2) or when below zero (5), and subtracts always (4), when above zero (3) or when
    // below zero (6).
    static void link(const QString& account, int row, int column, int amount, int period, int kind) {
        openTable(ucvypo::table)
            .insert({{ucvypo::vykaz, "ZKOUSKA"},
                     {ucvypo::ucetno, account},
                     {ucvypo::radek, row},
                     {ucvypo::sloupec, column},
                     {ucvypo::typcastky, amount},
                     {ucvypo::typsouctu, period},
                     {ucvypo::typzprac, kind}});
    }
    // Adds the part to the total at level 1. The last argument exempts the part from the rounding
    // correction.
    static void sum(int part, int total, bool uncorrected) {
        openTable(ucvysu::table)
            .insert({{ucvysu::vykaz, "ZKOUSKA"},
                     {ucvysu::radek, part},
                     {ucvysu::sumrad, total},
                     {ucvysu::typzprac, 1},
                     {ucvysu::uroven, 1},
                     {ucvysu::bezkor, uncorrected}});
    }

    /// The statement over the journal filtered as the report generator filters it.
    void run(const QString& code, const QString& filter = "!ZRUSENO") {
        // An area that is already open is kept together with its filter, so a new filter takes
        // effect only after remove().
        if (!workAreas::find("zapisy"))
            workAreas::add("zapisy", journal().open(uckohb::table)).setFilter(Formula(filter));
        // Needed at every run, because the generator reads the selected area and leaves its own
        // totals selected afterwards.
        workAreas::select("zapisy");
        EXPECT_TRUE(registry().call("GENUCVYKAZ", {code}).logical());
        EXPECT_EQ(workAreas::selected().toUpper(), "DOCUCVYKAZ");
    }
    // Closes the totals and the journal, so that the next run() reads the lines afresh. The matrix
    // is left as it was.
    void remove() {
        registry().call("RMUCVYKAZ");
        workAreas::close("zapisy");
    }

    std::vector<Decimal> column(int column, int rows = 4) {
        std::vector<Decimal> cells;
        for (int row = 1; row <= rows; ++row)
            cells.push_back(cell(row, column));
        return cells;
    }
};

// Three parts of 1,4 make 4,2, which is rounded to 4, while each part alone is rounded to 1 and
// together they make 3. The correction has one unit to place. All parts are equally far from their
// rounded value, so it goes to the first one that is not marked: row 1, then row 2 once row 1 is
// marked.
TEST_F(StatementRules, TheCorrectionMovesAUnitToThePartRoundedFurthestUnlessItIsMarked) {
    for (const char* account : {"501", "502", "503"})
        post(account, "211", 1.4_d, Date(2026, 5, 1));
    using testing::ElementsAre;
    run("ZKOUSKA");
    EXPECT_THAT(column(1), ElementsAre(1, 1, 1, 4)) << "without the criterion the parts stay as rounded";
    remove();

    // Stays published for all the runs that follow, until it is released near the end of the test.
    variables::publish({"_SKOREKCI", Value(QString("ano"))});
    run("ZKOUSKA");
    EXPECT_THAT(column(1), ElementsAre(2, 1, 1, 4));
    remove();

    Cursor sums = openTable(ucvysu::table, "vyursu");
    for (const Record& row : sums.startingWith("ZKOUSKA"))
        if (row[ucvysu::radek] == 1)
            sums.update({{ucvysu::bezkor, true}});
    run("ZKOUSKA");
    EXPECT_THAT(column(1), ElementsAre(1, 2, 1, 4)) << "the part marked Bez korekce stays";
    remove();

    // The special sums run over every row after the correction, with s.1 standing for the row's first cell.
    Cursor statements = openTable(ucvyka::table, "vykaz");
    ASSERT_TRUE(statements.seek("ZKOUSKA"));
    statements.update({{ucvyka::sumspec, "gUcVykaz(5,2) = gUcVykaz(5,2) + s.1"}});
    run("ZKOUSKA");
    // The expression runs once for each row and gathers the first cells in cell (5,2): the parts
    // and the total of 4 make 4 + 4 = 8, and rows 5 and 6 add 0.
    EXPECT_EQ(cell(5, 2), 8);
    remove();
    // Without the criterion the special sums are not run either, so the cell stays at zero though
    // the expression is still in the definition.
    variables::release("_SKOREKCI");
    run("ZKOUSKA");
    EXPECT_EQ(cell(5, 2), 0) << "nor without it";
    remove();
}

// The opening is 100, the lines of March are 40 on 501, 10 on 5011 and 7 on 502, and the 1 000 of
// May must never appear. Each case feeds a single cell through a single link, so the result
// depends on nothing but that link's codes.
TEST_F(StatementRules, LinesTakeTheirAmountByKindPeriodAndPrefix) {
    post("501", "211", 100, Date(2025, 12, 1)); // before the period
    post("501", "211", 40, Date(2026, 3, 1));
    post("5011", "211", 10, Date(2026, 3, 2));
    post("502", "211", 7, Date(2026, 3, 15));
    post("501", "211", 1000, Date(2026, 5, 1)); // after the period
    Cursor statements = openTable(ucvyka::table, "vykaz");
    ASSERT_TRUE(statements.seek("ZKOUSKA"));
    statements.update({{ucvyka::zaokrpo, false}});
    struct Case {
        // The three codes are passed to link() unchanged and have the meanings given there.
        int amount, period, kind;
        QString account;
        Decimal expected;
    };
    const std::vector<Case> cases{
        {1, 1, 1, "501", 100}, // the opening debit of 501 and 5011
        {1, 2, 1, "501", 50},  // this period's debit, 5011 beginning with 501
        {3, 3, 1, "5", 157},   // the closing balance of every account beginning with 5
        {1, 2, 1, "", 57},     // an empty account takes every account
        {2, 2, 1, "211", 57},  // the credit of the period
        {3, 2, 2, "211", 0},   // debit less credit is -57: not added when only above zero
        {3, 2, 5, "211", -57}, // added when below zero
        {3, 2, 6, "211", 57},  // subtracted when below zero
        {3, 2, 3, "5", -57},   // subtracted when above zero
        {3, 2, 4, "502", -7},  // subtracted always
    };
    for (const Case& c : cases) {
        Cursor links = openTable(ucvypo::table, "vykaz");
        // The links of the constructor and of the previous case have to go, or they would feed the
        // statement as well.
        for ([[maybe_unused]] const Record& row : links.startingWith("ZKOUSKA"))
            links.remove();
        link(c.account, 1, 2, c.amount, c.period, c.kind);
        // The clause only sets the end of the period, the day before 1 April. Its start is 1
        // January of the working year, which is why the line of December 2025 counts as opening.
        run("ZKOUSKA", "!ZRUSENO.AND.DATUM<{1.4.2026}");
        EXPECT_EQ(cell(1, 2), c.expected) << c.account.toStdString() << " " << c.amount << c.period << c.kind;
        EXPECT_EQ(variables::find("g_vykdatum")->as<Date>(), Date(2026, 3, 31));
        remove();
    }
}

TEST_F(StatementRules, AStatementWithoutDefinitionLeavesTheMatrixAndASecondOneSharesTheTotals) {
    post("501", "211", 3, Date(2026, 5, 1));
    run("ZKOUSKA");
    const Array before = variables::find("gUcVykaz")->array();
    // No statement has this code. The generator still answers true and selects the totals, but the
    // matrix of the statement before it stays in place.
    run("NENI");
    EXPECT_EQ(variables::find("gUcVykaz")->array().at(4, 1), before.at(4, 1));
    EXPECT_EQ(cell(1, 1), 3);

    // A line posted after the first build is not seen while the totals are open.
    post("502", "211", 5, Date(2026, 5, 2));
    run("ZKOUSKA");
    EXPECT_EQ(cell(2, 1), 0);
    remove();
    // With the old totals removed, they are built again from the journal, and the 5 posted on 502
    // reaches row 2.
    run("ZKOUSKA");
    EXPECT_EQ(cell(2, 1), 5);
    remove();
}

TEST_F(StatementRules, TheFixedTotalsReplaceTheirRowsAndRefuseASmallerMatrix) {
    variables::publish({"gUcVykaz", Value(Array(105, 6))});
    // A matrix of ones makes each total show the signed count of what it adds: row 5 comes out as
    // 7 in column 1, while in column 5 it is not a total and keeps its 1.
    Array& matrix = variables::find("gUcVykaz")->array();
    for (Value& value : matrix)
        value = Value(Decimal(1));
    EXPECT_TRUE(registry().call("SUMROZVZR").logical());
    const Array once = matrix;
    EXPECT_EQ(matrix.at(5, 1).as<Decimal>(), 7);
    EXPECT_EQ(matrix.at(54, 5).as<Decimal>(), matrix.at(1, 3).as<Decimal>()) << "row 71 balances the sides";
    EXPECT_EQ(matrix.at(5, 5).as<Decimal>(), 1) << "the assets' rows of the liabilities' columns stay";
    // A second pass over its own result must change nothing: the totals are written in place of
    // the old values, not added to them.
    registry().call("SUMROZVZR");
    for (int at = 1; at <= matrix.size(); ++at)
        EXPECT_EQ(matrix.at(at), once.at(at)) << at;

    for (Value& value : matrix)
        value = Value(Decimal(0));
    matrix.at(21, 1) = Value(Decimal(5));
    matrix.at(22, 1) = Value(Decimal(7));
    registry().call("SUMVYZZZR");
    EXPECT_EQ(matrix.at(23, 1).as<Decimal>(), 2) << "row 21 is subtracted and row 22 added";

    // Forty rows are too few for the fixed row numbers of these totals, and the call ends in an
    // error.
    variables::publish({"gUcVykaz", Value(Array(40, 2))});
    EXPECT_THROW(registry().call("SUMVYZZZR"), Error);
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

// The generator turns the definition into text: SL0 lists the rows that a total adds, and SL1 and
// SL2 the accounts feeding each column, with their signs. Row 6 has neither accounts nor parts, so
// it gets no line although the statement has six rows.
TEST_F(StatementRules, TheDescriptionNamesTheAccountsOfEachCellAndTheRowsOfEachTotal) {
    // Joins 501, which the constructor has linked to the same cell, so the text has to list
    // several accounts in one cell.
    link("502", 1, 1, 3, 3, 1);
    link("548", 1, 1, 3, 3, 4);
    link("604", 5, 2, 3, 3, 3); // subtracts when above zero, shown with "+"
    link("601", 5, 1, 3, 3, 5); // adds when below zero, shown with "-"
    sum(5, 4, false);
    EXPECT_TRUE(registry().call("GENUCVYKPOPIS", {"ZKOUSKA"}).logical());
    EXPECT_EQ(workAreas::selected().toUpper(), "DOCUCVYKPOPIS");
    Cursor& rows = workAreas::get("DocUcVykPopis");
    std::vector<QStringList> found;
    for (const Record& row : rows.clone().all())
        found.push_back({QString::number(row.value("RADEK").as<Decimal>().toInt()),
                         row.value("SL0").text().trimmed(), row.value("SL1").text().trimmed(),
                         row.value("SL2").text().trimmed()});
    EXPECT_THAT(found, testing::ElementsAre(
                           QStringList{"1", "", "+501+502-548", ""}, QStringList{"2", "", "+502", ""},
                           QStringList{"3", "", "+503", ""}, QStringList{"4", "+ř.1+ř.2+ř.3+ř.5", "", ""},
                           QStringList{"5", "", "-601", "+604"}));
    EXPECT_FALSE(rows.record().has("SL3")) << "one text per column of the statement";
    EXPECT_TRUE(registry().call("RMUCVYKPOPIS").logical());
    EXPECT_EQ(workAreas::find("DocUcVykPopis"), nullptr);

    // The list of statements describes each of those that its filter leaves, under its code.
    workAreas::add("vykazy", openTable(ucvyka::table, "vykaz")).setFilter(Formula("VYKAZ = 'ZKOUSKA'"));
    workAreas::select("vykazy");
    registry().call("GENUCVYKAPOPIS");
    int listed = 0;
    // A line of another statement would add 100, so a result of 5 proves both the number of lines
    // and that they all belong to ZKOUSKA.
    for (const Record& row : workAreas::get("DocUcVykPopis").clone().all())
        listed += row.value("VYKAZ").text().trimmed() == "ZKOUSKA" ? 1 : 100;
    EXPECT_EQ(listed, 5);
    registry().call("RMUCVYKPOPIS");
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

/// The month results of account 501 over the journal filtered as the report generator filters it.
class MonthResults : public Statements {
protected:
    // Account 501 has an opening debit of 100 from 2025. In 2026 it has debits of 10, 20, 40 and 1
    // 000 in January to April, and a single credit of 30 on 10 March.
    MonthResults() {
        post("501", "211", 100, Date(2025, 11, 5));
        post("501", "211", 10, Date(2026, 1, 20));
        post("501", "211", 20, Date(2026, 2, 10));
        post("211", "501", 30, Date(2026, 3, 10));
        post("501", "211", 40, Date(2026, 3, 20));
        post("501", "211", 1000, Date(2026, 4, 2));
    }

    // Runs one generator over the filtered journal and gives the row of account 501. "zapisy" must
    // not be open yet. Both the result and the journal are closed again, so a test can call this
    // several times with different filters.
    Record built(const QString& generator, const QString& filter) {
        workAreas::add("zapisy", journal().open(uckohb::table)).setFilter(Formula(filter));
        workAreas::select("zapisy");
        EXPECT_TRUE(registry().call(generator, {Value()}).logical());
        EXPECT_EQ(workAreas::selected().toUpper(), "DOCUCOBR");
        Cursor rows = workAreas::get("DocUcObr").clone();
        EXPECT_TRUE(rows.seek("501"));
        // Taken out before RMUCOBR, which removes the area that the row comes from.
        const Record row = rows.record();
        EXPECT_TRUE(registry().call("RMUCOBR").logical());
        workAreas::close("zapisy");
        return row;
    }
    static Decimal amount(const Record& row, const QString& field) { return row.value(field).as<Decimal>(); }
};

// The six amounts are debit and credit in three places: before the period (IMD, IDAL), in its
// earlier months (MMD, MDAL) and in its last month (MD, DAL). From 15 March, the opening debit is
// 100 + 10 + 20 = 130 and the credit of 10 March is in the opening too. The earlier months then
// end on 28 February, before they begin, and so stay empty.
TEST_F(MonthResults, TheMonthReportCountsEachLineOnceBeforeThePeriodInItsEarlierMonthsOrInItsLastMonth) {
    struct Case {
        QString filter;
        Date minobr, maxobr, minmes;
        std::vector<int> imd_idal_mmd_mdal_md_dal;
    };
    const std::vector<Case> cases{
        {"BETWEEN(DATUM,{1.1.2026},{31.3.2026})",
         Date(2026, 1, 1),
         Date(2026, 2, 28),
         Date(2026, 3, 1),
         {100, 0, 30, 0, 40, 30}},
        // A period within its last month: the lines of 1 to 14 March are before it, and only there.
        {"BETWEEN(DATUM,{15.3.2026},{31.3.2026})",
         Date(2026, 3, 15),
         Date(2026, 2, 28),
         Date(2026, 3, 15),
         {130, 30, 0, 0, 40, 0}},
        // Without a date clause: from the working year's start to the working date.
        {"!ZRUSENO", Date(2026, 1, 1), Date(2026, 11, 30), Date(2026, 12, 1), {100, 0, 1070, 30, 0, 0}},
    };
    for (const Case& c : cases) {
        const Record row = built("GENUCMEOBR", c.filter);
        EXPECT_EQ(row.value("MINOBR").as<Date>(), c.minobr) << c.filter.toStdString();
        EXPECT_EQ(row.value("MAXOBR").as<Date>(), c.maxobr) << c.filter.toStdString();
        EXPECT_EQ(row.value("MINMES").as<Date>(), c.minmes) << c.filter.toStdString();
        std::vector<int> found;
        // The order has to be that of the expected amounts, which are compared as one list.
        for (const QString field : {"IMD", "IDAL", "MMD", "MDAL", "MD", "DAL"})
            found.push_back(amount(row, field).toInt());
        EXPECT_EQ(found, c.imd_idal_mmd_mdal_md_dal) << c.filter.toStdString();
    }
}

// The filter names only March, yet all months of 2026 are filled. Turnovers keep the sides apart,
// so March shows 40 and 30. The balances net them and run on: 10, 30, 30 + 40 − 30 = 40, then 1
// 040 from April.
TEST_F(MonthResults, TheYearResultsTakeTheWorkingYearWhateverDatesTheFilterNames) {
    const Record turnover = built("GENUCROOBR", "BETWEEN(DATUM,{1.3.2026},{31.3.2026})");
    EXPECT_EQ(amount(turnover, "IMD"), 100);
    EXPECT_EQ(amount(turnover, "MD1"), 10);
    EXPECT_EQ(amount(turnover, "MD3"), 40);
    EXPECT_EQ(amount(turnover, "DAL3"), 30);
    EXPECT_EQ(amount(turnover, "MD4"), 1000);

    const Record balance = built("GENUCROSTAV", "BETWEEN(DATUM,{1.3.2026},{31.3.2026})");
    std::vector<int> months;
    for (int month = 1; month <= 5; ++month)
        months.push_back(amount(balance, "MD" + QString::number(month)).toInt());
    EXPECT_EQ(amount(balance, "IMD"), 100);
    EXPECT_EQ(months, (std::vector<int>{10, 30, 40, 1040, 1040}))
        << "cumulative within the year, without IMD";

    // The month result, while it is open, is what the year's generator selects.
    workAreas::add("zapisy", journal().open(uckohb::table)).setFilter(Formula("!ZRUSENO"));
    workAreas::select("zapisy");
    registry().call("GENUCMEOBR", {Value()});
    registry().call("GENUCROOBR", {Value()});
    EXPECT_TRUE(workAreas::get("DocUcObr").record().has("MMD"));
    registry().call("RMUCOBR");
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

// The block has fixed positions, which the test cuts out by offset: the date at 13, the account at
// 24, the centre at 48 and the amounts from 64. On a debit line the place of the credit is filled
// with spaces, so the columns stay aligned.
TEST_F(Statements, ThePostingTextBlockListsADocumentsLinesWithTheirTotals) {
    const DocumentNumber document = openHeaders(journal()).insert(
        {{sypohb::mena, "Kč"}, {sypohb::phdat, Date(2026, 3, 5)}}, WriteContext(journal()))[sypohb::doklad];
    Cursor lines = journal().open(uckohb::table);
    const auto line = [&](const QString& account, bool debit, Decimal amount, const QString& cause) {
        lines.insert({{uckohb::doklad, document},
                      {uckohb::pricina, cause},
                      {uckohb::ucetno, account},
                      {uckohb::ucstr, debit},
                      {uckohb::datum, Date(2026, 3, 5)},
                      {uckohb::castka, amount},
                      {uckohb::stredisko, "S1"}},
                     WriteContext(journal()));
    };
    // Two balanced pairs of 1 234,50 and 80 make totals of 1 314,50, and the last line has a zero
    // amount.
    line("311", true, 1234.5_d, "A");
    line("604", false, 1234.5_d, "B");
    line("504", true, 80, "C");
    line("132", false, 80, "C");
    line("395", true, 0, "B");

    const QString all = registry().call("GENKONTTXTBLOK", {document.text()}).text();
    const QStringList rows = all.split("\r\n");
    ASSERT_EQ(rows.size(), 10) << all.toStdString(); // heading, rule, five lines, rule, totals, the last end
    EXPECT_EQ(
        rows[0],
        "Doklad       Datum      Č.účtu     Pár.symbol   Stř. Projekt                MD            DAL");
    EXPECT_EQ(rows[1], QString(100, u'-'));
    EXPECT_EQ(rows[2].mid(13, 10).trimmed(), "05.03.2026");
    EXPECT_EQ(rows[2].mid(24, 10).trimmed(), "311");
    EXPECT_EQ(rows[2].mid(48, 4), "S1  ");
    EXPECT_EQ(rows[2].mid(64), "      1 234,50               ");
    EXPECT_EQ(rows[8], QString(64, u' ') + "      1 314,50       1 314,50")
        << "the totals stand under the amounts";

    // With the three switches on, the headings are worded differently, and the pair of 80 and the
    // zero line are left out. What remains is the heading, a rule, two lines, a rule, the totals
    // of 1 234,50 and the last line end.
    const QString lean = registry().call("GENKONTTXTBLOK", {document.text(), true, true, true}).text();
    const QStringList leanRows = lean.split("\r\n");
    ASSERT_EQ(leanRows.size(), 7) << lean.toStdString();
    EXPECT_TRUE(leanRows[0].startsWith("Doklad       Dátum      Č.účtu     Pár.symbol   Str. Projekt    "));
    EXPECT_TRUE(leanRows[0].endsWith("        Má dať            Dal"));
    EXPECT_EQ(leanRows[5], QString(64, u' ') + "      1 234,50       1 234,50");

    EXPECT_EQ(registry().call("SUMKOD", {"01", "A1", document.text()}).as<Decimal>(), 0);
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

TEST_F(Statements, TheVatConditionStampsTheVatDateOfUnstampedVatLinesFromApril2011) {
    // The condition must name every account kept as "PH", quoted and padded to the full width of
    // its field, in the order of the table. The first of them serves for the test's own lines.
    QString vatAccount;
    QStringList quoted;
    for (const Record& account : openTable(uctype::table).all())
        if (account[uctype::evid] == u"PH") {
            vatAccount = vatAccount.isEmpty() ? account[uctype::ucetno] : vatAccount;
            quoted << '"' + account.padded(uctype::ucetno) + '"';
        }
    ASSERT_FALSE(vatAccount.isEmpty());
    const DocumentNumber document = openHeaders(journal()).insert(
        {{sypohb::mena, "Kč"}, {sypohb::phdat, Date(2011, 3, 5)}}, WriteContext(journal()))[sypohb::doklad];
    Cursor lines = journal().open(uckohb::table);
    const auto line = [&](const QString& account, Decimal amount, Decimal base,
                          const DocumentNumber& openItem) {
        lines.insert({{uckohb::doklad, document},
                      {uckohb::pricina, "A"},
                      {uckohb::ucetno, account},
                      {uckohb::ucstr, true},
                      {uckohb::datum, Date(2011, 3, 5)},
                      {uckohb::castka, amount},
                      {uckohb::odkazn, base},
                      {uckohb::saldo, openItem}},
                     WriteContext(journal()));
    };
    line(vatAccount, 21, 100, {});       // stamped with its posting date
    line(vatAccount, 0, 100, {});        // a base without tax: stamped
    line(vatAccount, 0, 0, {});          // neither amount nor base: not a VAT line
    line(vatAccount, 21, 100, document); // an open item's line: its document dates it
    line("311", 121, 0, {});             // not a VAT account
    const auto stamped = [] {
        std::vector<bool> dated;
        for (const Record& row : journal().open(uckohb::table).all())
            dated.push_back(!row[uckohb::odkazd].isEmpty());
        return dated;
    };

    // The last day before stamping begins: the condition is returned, but no line receives a VAT
    // date.
    session().gdatum = Date(2011, 3, 31);
    const QString condition = registry().call("KLICDPH").text();
    EXPECT_EQ(condition, "!ZRUSENO.AND.!(CASTKA=0.AND.ODKAZN=0).AND.INLIST(UCETNO," + quoted.join(',') + ")");
    EXPECT_EQ(stamped(), std::vector<bool>(5, false));

    session().gdatum = Date(2011, 4, 1);
    // With no area selected beforehand, the check below shows that the stamping leaves the
    // selection as it found it.
    workAreas::select("");
    registry().call("KLICDPH");
    EXPECT_EQ(stamped(), (std::vector<bool>{true, true, false, false, false}));
    // The date stamped is the posting date of the line, not the working date of 1 April.
    EXPECT_EQ(journal().open(uckohb::table).all().records().front()[uckohb::odkazd], Date(2011, 3, 5));
    EXPECT_EQ(workAreas::selected(), "");

    EXPECT_EQ(registry().call("SETDPHTOT").text(), "");
    EXPECT_EQ(workAreas::selected(), "") << "without the VAT result nothing is selected";
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

// Of the 605 paid on an invoice of 1 210, the whole VAT of 210 is covered first and the remaining
// 395 counts as revenue. Both lines take the date of the payment, 10 March, not that of the
// invoice.
TEST_F(StatementRules, TheCashBasisCountsAnInvoiceAsItIsPaidTheVatFirst) {
    Bookkeeper books(session().firm());
    books.addItem("A1");
    books.on(Date(2026, 2, 1));
    const DocumentNumber invoice = books.write("FV", {{"A1", 1, 1000}});
    const Record header = books.header(invoice);
    ASSERT_EQ(header[sypohb::castka], 1210);
    books.on(Date(2026, 3, 10));
    const DocumentNumber payment = books.pay(invoice, {.amount = 605, .module = "PO"});

    run("ZKOUSKA", "!ZRUSENO");
    // The totals built by run() would otherwise be reused, and the second call, whose argument 1
    // asks for the cash basis, would not compute its own. The journal is selected again for the
    // same reason as in run().
    workAreas::close("DocUcVykaz");
    workAreas::select("zapisy");
    registry().call("GENUCVYKAZ", {"ZKOUSKA", 1});
    std::map<QString, std::vector<QString>> byAccount;
    for (const Record& line : workAreas::get("DetJuDenik").clone().all())
        if (line[uckohb::doklad] == invoice)
            byAccount[line[uckohb::ucetno].left(3)].push_back(line[uckohb::castka].toString(2) + " " +
                                                              czech::date(line[uckohb::datum]));
    EXPECT_EQ(byAccount["604"], std::vector<QString>{"395.00 10.03.2026"})
        << "1000 × (605 − 210) / (1210 − 210)";
    EXPECT_EQ(byAccount["343"], std::vector<QString>{"210.00 10.03.2026"});
    int paymentLines = 0;
    // A line of any other amount would add 100, so 2 means exactly two lines of 605, the debit and
    // the credit.
    for (const Record& line : workAreas::get("DetJuDenik").clone().all())
        if (line[uckohb::doklad] == payment)
            paymentLines += line[uckohb::castka] == 605 ? 1 : 100;
    EXPECT_EQ(paymentLines, 2) << "the payment's lines pass as they are";
    remove();
    EXPECT_EQ(workAreas::find("DetJuDenik"), nullptr);
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

TEST_F(Statements, TheDescriptionOfTheStatementsShowsWhatFeedsEachRow) {
    user.choose("Účetnictví", "Sestavy", "Popis účetních výkazů");
    user.clickCell("vyber", 0, "Dle").clickCell("vyber", 0, "Hodnota").type("VZZ\t");
    user.click("Zobrazit");
    const QStringList rows = user.column("zobraz", "Řádek");
    const QStringList totals = user.column("zobraz", "Součty řádků");
    const QStringList accounts = user.column("zobraz", "Sloupec 1");
    // Finds the position of a row number in the grid, or −1 when it is not listed. The assertion
    // below stops the test before a missing row 49 could be used as an index.
    const auto row = [&](const QString& number) { return int(rows.indexOf(number)); };
    ASSERT_GE(row("49"), 0) << rows.join(' ').toStdString();
    EXPECT_EQ(accounts[row("2")], "-604") << "revenue, a credit, is subtracted from debit less credit";
    EXPECT_EQ(totals[row("49")], "+ř.30+ř.48");
    EXPECT_EQ(accounts[row("49")], "") << "a row that only adds others has no accounts";
    user.picture(inRunFolder("stat_popis.png"));
    user.click("Zavřít").click("Skončit");
}

} // namespace
} // namespace tavelorn
