/*
 * Writes document headers and journal lines straight into the store and checks what the VAT
 * reports make of them. Some tests print through the user interface into a PDF and match whole
 * lines of its text; others call GENVYKHLDPH directly and read the cells it leaves in the variable
 * dphrekap. In both, a header comes first, because the lines need its document number, and a line
 * may also name a second document, such as the return that settled it. The store, the session's
 * working date and the formula variables are shared by all steps of a test, so later steps see
 * what earlier ones wrote.
 */
#include "support/pdf_text.h"

#include "codelists/launchers/printing.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "handles/ucfapl.h"
#include "handles/uckohb.h"
#include "handles/ucvdph.h"
#include "handles/ucvdpp.h"
#include "handles/ucvdps.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/array.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

#include <QRegularExpression>

// The recapitulations of a VAT return by code, the summary of supplies into other member states and the
// payment calendar, on journal lines written as the postings and the VAT settlement write them, each printed
// from where the user prints it.

namespace tavelorn {
namespace {

class VatReports : public testing::Test {
protected:
    // The login comes before any test body, whose helpers open tables of the session's firm.
    VatReports() { shell.logIn(); }

    static Unit journal() { return {session().firm(), "UD", "01"}; }

    // Adds the caller's fields to the currency, so header({}) is still a usable document. The
    // number is taken from the inserted row; callers keep it to post lines or to refer to the
    // document from others.
    static DocumentNumber header(const Changes& fields) {
        Changes all{{sypohb::mena, "Kč"}};
        all.insert(all.end(), fields.begin(), fields.end());
        return openHeaders(journal()).insert(all, WriteContext(journal()))[sypohb::doklad];
    }
    /// A VAT return of the period that ends on the day.
    static DocumentNumber vatReturn(Date day) {
        return header({{sypohb::prkod, "HLDPH"}, {sypohb::phdat, day}});
    }

    // The item goes into saldo and links the line to another document: an invoice's line on 311
    // names the invoice itself, a payment names the invoice it pays, and a VAT line names the
    // return that settled it. Left empty, the line belongs to no such item.
    struct Line {
        QString account;
        bool debit;
        Decimal amount;
        Date day;
        DocumentNumber item = {};
        QString code = {};
        Decimal base = {};
    };
    // The same amount goes into castka and dcastka. Nothing is balanced here: a test posts just
    // the side that its report reads.
    static void post(const DocumentNumber& document, const Line& line) {
        journal()
            .open(uckohb::table)
            .insert({{uckohb::doklad, document},
                     {uckohb::pricina, "Z"},
                     {uckohb::ucetno, line.account},
                     {uckohb::ucstr, line.debit},
                     {uckohb::datum, line.day},
                     {uckohb::castka, line.amount},
                     {uckohb::dcastka, line.amount},
                     {uckohb::saldo, line.item},
                     {uckohb::odkazc, line.code},
                     {uckohb::odkazn, line.base}},
                    WriteContext(journal()));
    }

    /// Chooses the variant of the print manager by its caption and prints it into a PDF file.
    QString printVariant(const QString& caption, const QString& name) {
        // The row is looked up by caption, so the tests do not depend on the order in which the
        // variants are listed.
        const QStringList variants = user.column("format", "Formulář");
        EXPECT_THAT(variants, testing::Contains(caption));
        user.doubleClickRow("format", int(variants.indexOf(caption)));
        return printedTo(name);
    }
    /// A print into a file ends the print manager of a document; that of a report stays for another print.
    QString printedTo(const QString& name) {
        // The text is read back at once, which lets a test reuse a file name for its next print.
        // hasLine() relies on a table row arriving as one line of this text.
        const QString file = shell.path() + "/" + name;
        user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
        return pdfText(file, true);
    }
    /// Opens a report from its menu row under Účetnictví → Sestavy, for the period, and prints it.
    QString printedReport(const QString& menuRow, const QString& period, const QString& name) {
        // The first criterion of the report is its period, typed as "from,to"; the tab ends the
        // entry. Since a report's print manager stays open after printing, it is closed at the
        // end, and the next call can start from the menu again.
        user.choose("Účetnictví", "Sestavy", menuRow);
        user.clickCell("vyber", 0, "Dle").clickCell("vyber", 0, "Hodnota").type(period + "\t");
        user.click("Tisk");
        const QString text = printedTo(name);
        user.click("Skončit");
        return text;
    }

    /// Where a statement of its own puts a VAT code and side: the row, and the column of the tax.
    struct Place {
        // The side is part of the key, so one code can lead to different rows: a credit of a
        // supply to one, a debit of a deduction to another.
        QString code;
        bool debit;
        int row;
        int column = 2;
    };
    /// A statement rounding its cells to whole crowns, with a rule that settles the reduced deduction of one
    /// row into another at the statement's coefficient.
    struct Statement {
        // In reducedInto the first number is the row that is read and the second the row that is
        // filled; without it no rule is written.
        QString code;
        int rows;
        Decimal coefficient = 1;
        std::vector<Place> places;
        std::optional<std::pair<int, int>> reducedInto = {};
    };
    // Stores the definition, then its places, then the optional rule, all tied together by the
    // statement's code. It has to run before the figures are printed, as they are computed from
    // these rows.
    static void define(const Statement& statement) {
        const WriteContext writes(Unit::current());
        openTable(ucvdph::table)
            .insert({{ucvdph::vykazdph, statement.code},
                     {ucvdph::maxr, statement.rows},
                     {ucvdph::zaokr, 0},
                     {ucvdph::zaokrtyp, "R"},
                     {ucvdph::koef, statement.coefficient}},
                    writes);
        Cursor places = openTable(ucvdpp::table);
        for (const Place& place : statement.places)
            places.insert({{ucvdpp::vykazdph, statement.code},
                           {ucvdpp::dphkod, place.code},
                           {ucvdpp::ucstr, place.debit},
                           {ucvdpp::radek, place.row},
                           {ucvdpp::sloupec, place.column}},
                          writes);
        // With {27, 31} and a coefficient of 0.9, a reduced tax of 400 in row 27 becomes 360 in
        // row 31.
        if (const auto& rule = statement.reducedInto)
            openTable(ucvdps::table)
                .insert({{ucvdps::vykazdph, statement.code},
                         {ucvdps::radek, rule->first},
                         {ucvdps::sumrad, rule->second},
                         {ucvdps::typzprac, 1},
                         {ucvdps::bezkor, true}},
                        writes);
    }
    /// What the return's print computes by the statement, December's settlement included.
    static Array printedFigures(const QString& statement, const DocumentNumber& document) {
        // The return is handed over through this variable, not as an argument. The Scope needs a
        // name: a temporary would end with its statement, before the call could read the document.
        const Scope lent{{"_akt_doklad", document.text()}};
        registry().call("GENVYKHLDPH", {statement});
        return variables::find("dphrekap")->array();
    }
    static Decimal at(const Array& cells, int row, int column) { return cells.at(row, column).as<Decimal>(); }
    // A missing statement gives "-" and one without a code gives an empty text, so a test that
    // expects "" also proves that the row exists.
    static QString yearlyCode(const QString& statement) {
        Cursor statements = openTable(ucvdph::table, "vykazdph");
        return statements.seek(statement) ? statements[ucvdph::rockod] : QString("-");
    }

    // The pattern must fill a whole line, so a surplus figure in a row fails the check. Patterns
    // write " +" for the gap between columns and a single blank for the one between thousands.
    static bool hasLine(const QString& text, const QString& pattern) {
        return text.contains(QRegularExpression("(^|\\n)\\s*" + pattern + "\\s*(\\n|$)"));
    }

    // The shell is declared before the reference to its user, as members are initialised in the
    // order of declaration.
    TestShell shell;
    User& user = shell.user;
};

TEST_F(VatReports, TheRecapitulationsByCodeAddTheReturnsLinesOfACodeAndSide) {
    const DocumentNumber settled = vatReturn(Date(2026, 3, 31));
    // The code went onto the return's account twice, as two runs into two accounts leave it; the line
    // that clears the VAT account names the return and never counts.
    post(settled, {"343900", false, 2100, Date(2026, 3, 31), {}, "T21", 10000});
    // The half crown makes the rounding visible: 2,100 + 400.50 = 2,500.50 is printed as 2,501.
    post(settled, {"343901", false, Decimal::parse("400.5").value(), Date(2026, 3, 31), {}, "T21", 2000});
    // This debit names the return as its item. Were it counted, the debit base of T21 would be
    // 4,000 + 12,000 and not the 4,000 expected below.
    post(settled, {"343", true, Decimal::parse("2500.5").value(), Date(2026, 3, 31), settled, "T21", 12000});
    post(settled, {"343900", true, 840, Date(2026, 3, 31), {}, "T21", 4000});
    post(settled, {"343900", false, 0, Date(2026, 3, 31), {}, "SE0", 8000});

    user.start([&] { TISK_DOKLADU(journal(), settled, "UDDOKL01", "KOHB", false); });
    const QString byCode = printVariant("Rekapitulace hlášení podle kódů DPH", "kody.pdf");
    // The columns are the debit base and tax, then the credit base and tax. The credit base is
    // 10,000 + 2,000 from the two accounts.
    EXPECT_TRUE(hasLine(byCode, "T21 +4 000,00 +840,00 +12 000,00 +2 501,00")) << byCode.toStdString();
    EXPECT_TRUE(hasLine(byCode, "SE0 +0,00 +0,00 +8 000,00 +0,00"));
    EXPECT_FALSE(byCode.contains("N0")) << "a code without a VAT account has no row";

    // The first print has ended the print manager, so it is started again for the other variant.
    user.start([&] { TISK_DOKLADU(journal(), settled, "UDDOKL01", "KOHB", false); });
    const QString boxes = printVariant("Přiznání k DPH podle kódů DPH", "ramecky.pdf");
    // The side decides the row: the credits of T21 stand in row 1, its debits in row 40, where a
    // further column holds the reduced deduction, here 0.
    EXPECT_TRUE(hasLine(boxes, "1 +Tuzemská plnění, základní sazba +12 000 +2 501")) << boxes.toStdString();
    EXPECT_TRUE(hasLine(boxes, "20 +Dodání zboží do jiného členského státu +8 000"));
    EXPECT_TRUE(hasLine(boxes, "40 +Odpočet z tuzemských plnění, základní sazba +4 000 +840 +0"));
}

TEST_F(VatReports, TheSummaryOfSuppliesIntoMemberStatesPrintsTwentyLinesAPageWithTheirSums) {
    const DocumentNumber march = vatReturn(Date(2026, 3, 31));
    const DocumentNumber february = vatReturn(Date(2026, 2, 28));
    // Two digits with a leading zero make the order of the texts the order of the numbers, which
    // the row numbers expected below count on.
    const auto partnerId = [](int partner) { return QString("DE1000000%1").arg(partner, 2, 10, QChar('0')); };
    // The partner is known from the invoice's header, the period from the return that the VAT line
    // names as its item. The invoice is returned so that another line can be added to it.
    const auto supply = [&](int partner, const QString& code, Decimal base, const DocumentNumber& settled) {
        const DocumentNumber invoice = header({{sypohb::dic, partnerId(partner)}});
        post(invoice, {"343", false, 0, Date(2026, 3, 10), settled, code, base});
        return invoice;
    };
    // Partner 3 is left out here because that invoice is needed again for a second line. The 24
    // partners and the extra SE9 row of partner 1 make 25 rows: 20 on the first page, 5 on the
    // second.
    for (int partner = 1; partner <= 24; ++partner)
        if (partner != 3)
            supply(partner, "SE0", partner == 5 ? Decimal::parse("-300.4").value() : Decimal(1000), march);
    supply(1, "SE9", 500, march);
    supply(2, "SE0", 1000, march); // a second document of the partner
    // Both lines are on one document, so the count stays 1. The sum 1,000.40 becomes 1,001, where
    // rounding to the nearest crown would give 1,000.
    post(supply(3, "SE0", 1000, march),
         {"343", false, 0, Date(2026, 3, 11), march, "SE0", Decimal::parse("0.4").value()});
    // If February's return were not told apart, partner 6 would show 8,777 and two documents.
    supply(6, "SE0", 7777, february);                                      // settled in the month before
    post(march, {"343", true, 0, Date(2026, 3, 31), march, "SE0", 25000}); // the return's own line

    const QString text = printedReport("Souhrnné hlášení", "1.3.2026,31.3.2026", "souhrnne.pdf");
    EXPECT_TRUE(text.contains("za období do 31.03.2026")) << text.toStdString();
    EXPECT_TRUE(hasLine(text, "1 +DE100000001 +0 +1 +1 000 +0"));
    EXPECT_TRUE(hasLine(text, "2 +DE100000001 +3 +1 +500 +0")) << "services";
    EXPECT_TRUE(hasLine(text, "3 +DE100000002 +0 +2 +2 000 +0")) << "two documents";
    EXPECT_TRUE(hasLine(text, "4 +DE100000003 +0 +1 +1 001 +0")) << "one document of two lines, rounded up";
    // -300.40 goes to -301, so the rounding is by size and not towards the higher number.
    EXPECT_TRUE(hasLine(text, "6 +DE100000005 +0 +1 +-301 +0")) << "a credit rounds away from zero";
    EXPECT_TRUE(hasLine(text, "7 +DE100000006 +0 +1 +1 000 +0"))
        << "the line of February's return counts not";
    // 1 000 + 500 + 2 000 + 1 001 + 1 000 - 301 + 14 × 1 000, then the five partners of page 2.
    EXPECT_TRUE(hasLine(text, "Součet strany +19 200 +0"));
    EXPECT_TRUE(hasLine(text, "25 +DE100000024 +0 +1 +1 000 +0"));
    // The sum starts anew on the second page: partners 20 to 24 at 1,000 each.
    EXPECT_TRUE(hasLine(text, "Součet strany +5 000 +0"));
    EXPECT_TRUE(text.contains("Strana 2 z 2"));
    EXPECT_FALSE(text.contains("25 000")) << "the return's own lines are no supply";
}

TEST_F(VatReports, ThePaymentCalendarPutsEachMovementOnItsDayMonthByMonth) {
    // The working date divides the calendar: what was due or booked earlier is gathered in the
    // opening line, and the planned items are taken from this day on.
    session().gdatum = Date(2026, 3, 1);
    const DocumentNumber bank = header({});
    post(bank, {"221", true, 10000, Date(2026, 2, 15)});
    post(bank, {"221", false, 1500, Date(2026, 3, 5)});
    post(bank, {"221", true, 2000, Date(2026, 3, 20)});
    // In these headers ucstr tells the direction: true for an invoice that brings money in, false
    // for a bill to be paid. The day of the movement comes from spldat, not from the posting.
    const DocumentNumber invoice = header({{sypohb::spldat, Date(2026, 4, 15)}, {sypohb::ucstr, true}});
    post(invoice, {"311", true, 5000, Date(2026, 3, 1), invoice});
    // The payment names the invoice as its item and leaves 5,000 - 2,000 = 3,000 for 15 April. The
    // money itself is the bank line of the same day above.
    post(bank, {"311", false, 2000, Date(2026, 3, 20), invoice}); // paid in part
    const DocumentNumber overdue = header({{sypohb::spldat, Date(2026, 2, 20)}, {sypohb::ucstr, true}});
    post(overdue, {"311", true, 700, Date(2026, 2, 1), overdue});
    const DocumentNumber bill = header({{sypohb::spldat, Date(2026, 4, 10)}, {sypohb::ucstr, false}});
    post(bill, {"3211", false, 4000, Date(2026, 3, 2), bill});              // a sub-account of the item's
    post(invoice, {"343", false, 1050, Date(2026, 3, 5), {}, "T21", 5000}); // due on 25 April
    // The rent has month 0 and day 31 and recurs each month, falling on the last day of a shorter
    // one. The insurance has month 2 and day 31 - 21 = 10, which is 10 February.
    Cursor items = Unit::current().open(ucfapl::table);
    for (const auto& [code, month] : {std::pair{"NAJEM", 0}, std::pair{"POJISTKA", 2}})
        items.insert({{ucfapl::analyza, "PLATBY"},
                      {ucfapl::kod, code},
                      {ucfapl::castka, 1000},
                      {ucfapl::den, 31 - 21 * (month != 0)},
                      {ucfapl::mesic, month},
                      {ucfapl::stavstr, 2}},
                     WriteContext(Unit::current()));

    const QString text = printedReport("Platební kalendář", "1.3.2026,30.4.2026", "kalendar.pdf");
    // Before the period: the bank's 10 000 and the overdue 700.
    EXPECT_TRUE(hasLine(text, "28.02.2026 +10 700,00 +0,00 +10 700,00 +0,00 +0,00")) << text.toStdString();
    // The third figure is the running balance: 10,700 - 1,500 = 9,200. The 2,000 of 20 March then
    // makes 11,200, and the rent leaves 10,200.
    EXPECT_TRUE(hasLine(text, "05.03.2026 +0,00 +1 500,00 +9 200,00 +0,00 +0,00"));
    EXPECT_TRUE(hasLine(text, "31.03.2026 +0,00 +1 000,00 +10 200,00 +0,00 +0,00"))
        << "the rent at the month's end";
    // A month's totals hold its own movements without the opening 10,700: 2,000 in, and 1,500 +
    // 1,000 out.
    EXPECT_TRUE(hasLine(text, "Celkem za měsíc +2 000,00 +2 500,00 +10 200,00"));
    EXPECT_TRUE(hasLine(text, "10.04.2026 +0,00 +4 000,00 +6 200,00 +0,00 +0,00"));
    EXPECT_TRUE(hasLine(text, "15.04.2026 +3 000,00 +0,00 +9 200,00 +0,00 +0,00"))
        << "what is left of the invoice";
    // The VAT of 1,050 posted on 5 March is still on no return, and it is put on the 25th of the
    // following month.
    EXPECT_TRUE(hasLine(text, "25.04.2026 +0,00 +1 050,00 +8 150,00 +0,00 +0,00"));
    // The 6,050 paid out are 4,000 + 1,050 and a second rent of 1,000, so April ends at 10,200 +
    // 3,000 - 6,050 = 7,150.
    EXPECT_TRUE(hasLine(text, "Celkem za měsíc +3 000,00 +6 050,00 +7 150,00"));
    EXPECT_TRUE(text.contains("Měsíc 3/2026") && text.contains("Měsíc 4/2026"));
    EXPECT_FALSE(text.contains("10.02.2026")) << "a one-time item before the working date is left out";

    Cursor copy = session().firm().open("UCDET");
    EXPECT_TRUE(copy.locate([&](const Record& row) {
        return row[uckohb::doklad] == invoice && row[uckohb::datum] == Date(2026, 4, 15) &&
               row[uckohb::castka] == 3000;
    })) << "the firm keeps the movements of the latest run";
}

TEST_F(VatReports, TheYearsCoefficientIsRoundedUpAndFromNinetyFivePercentOnIsWhole) {
    // Taxed and exempt supplies of the year, and a reduced deduction, in a December return.
    struct Case {
        int taxed, exempt;
        Decimal coefficient;
    };
    // Worked through: 951 of 1,000 is 0.951 and rounds up to 0.96, 943 of 1,000 to 0.95, and 9,401
    // of 10,000 also to 0.95; all three become 1. Only 9,399 of 10,000 stops below the limit, at
    // 0.94.
    for (const Case& each : {Case{951, 49, 1}, Case{943, 57, 1}, Case{9401, 599, 1},
                             Case{9399, 601, Decimal::fromScaled(94, 2)}}) {
        const DocumentNumber december = vatReturn(Date(2026, 12, 31));
        post(december, {"343900", false, 0, Date(2026, 12, 31), {}, "T21", each.taxed});
        post(december, {"343900", false, 0, Date(2026, 12, 31), {}, "T0", each.exempt});
        // A year without a reduced deduction is not settled, so this line is needed for the
        // coefficient to appear at all.
        post(december, {"343900", true, 100, Date(2026, 12, 31), {}, "R21", 476});
        const Scope lent{{"_akt_doklad", december.text()}};
        registry().call("GENVYKHLDPH", {QString("DPH2011")});
        EXPECT_EQ(variables::find("dphrekap")->array().at(53, 2).as<Decimal>(), each.coefficient)
            << each.taxed << " of " << each.taxed + each.exempt;
        // The next case is a year of its own.
        Cursor headers = openHeaders(journal());
        // With another prkod the header is no longer a VAT return. Otherwise the supplies of this
        // case would be added to those of the next, which falls in the same year.
        headers.seek(december);
        headers.update({{sypohb::prkod, "ZRUSENO"}}, WriteContext(journal()));
    }
}

TEST_F(VatReports, TheYearlyCodeFollowsTheRevenueOfTheYearAndHowOftenTheFirmFiles) {
    const DocumentNumber december = vatReturn(Date(2026, 12, 31));
    post(december, {"343900", true, 100, Date(2026, 12, 31), {}, "T21", 476});
    const DocumentNumber sales = header({});
    // Sets the payer's kind, prints the December return and reads the code that the print stored.
    // The ledger lines stay between calls, so the revenue grows as the test goes on.
    const auto codeFor = [&](int payer) {
        openTable(symain::table).update({{symain::typplatce, payer}});
        const Scope lent{{"_akt_doklad", december.text()}};
        registry().call("GENVYKHLDPH", {QString("DPH2011")});
        Cursor statements = openTable(ucvdph::table, "vykazdph");
        statements.seek("DPH2011");
        return statements[ucvdph::rockod];
    };
    post(sales, {"604", false, 2'000'000, Date(2026, 6, 30)});
    EXPECT_EQ(codeFor(1), "M");
    EXPECT_EQ(codeFor(2), "Q");
    post(sales, {"602", false, 8'000'001, Date(2026, 7, 31)});
    // 2,000,000 + 8,000,001 - 1 is exactly 10,000,000, where the two kinds part: one still gets M,
    // the other already M10.
    post(sales, {"604", true, 1, Date(2026, 8, 31)}); // a debit lessens the revenue: 10,000,000 in all
    EXPECT_EQ(codeFor(1), "M");
    EXPECT_EQ(codeFor(2), "M10");
    // Counted as revenue, this would make 15,000,000 and turn the M expected next into M10.
    post(sales, {"501", false, 5'000'000, Date(2026, 8, 31)}); // no revenue account
    EXPECT_EQ(codeFor(1), "M");
}

TEST_F(VatReports, TheDecemberReturnBefore2009SettlesTheYearsCoefficientByTheOldestForm) {
    // The number in a code is the row it fills. R28 is the one code on the debit side and goes to
    // the column of the reduced deduction.
    define({"DPH2004",
            40,
            1,
            {{"A35", false, 35},
             {"A36", false, 36},
             {"A37", false, 37},
             {"A38", false, 38},
             {"R28", true, 28, 3}}});
    // The year is spread over two returns because the coefficient and the deduction, 300 + 210 =
    // 510, are taken from the whole year, while the 1,000 of row 38 is December's alone.
    const DocumentNumber november = vatReturn(Date(2008, 11, 30));
    for (const auto& [code, base] : {std::pair{"A35", 8000}, {"A36", 500}, {"A37", 3000}})
        post(november, {"343900", false, 0, Date(2008, 11, 30), {}, code, base});
    post(november, {"343900", true, 300, Date(2008, 11, 30), {}, "R28", 1500});
    const DocumentNumber december = vatReturn(Date(2008, 12, 31));
    post(december, {"343900", false, 0, Date(2008, 12, 31), {}, "A35", 2000});
    post(december, {"343900", false, 0, Date(2008, 12, 31), {}, "A38", 1000});
    post(december, {"343900", true, 210, Date(2008, 12, 31), {}, "R28", 1000});

    const Array cells = printedFigures("DPH2004", december);
    // (10 000 - 500) / (10 000 - 500 + 3 000 - 1 000) = 0.826, rounded up.
    EXPECT_EQ(at(cells, 39, 3), Decimal::fromScaled(83, 2));
    // 510 × 0.83 = 423.30, and 423.30 - 1,000 = -576.70. The hallers remain although the statement
    // rounds its cells to whole crowns.
    EXPECT_EQ(at(cells, 39, 1), Decimal::fromScaled(42330, 2)) << "the year's 510 × 0.83, not rounded";
    EXPECT_EQ(at(cells, 39, 2), Decimal::fromScaled(-57670, 2)) << "less December's own 1 000 of row 38";
    EXPECT_EQ(yearlyCode("DPH2004"), "") << "the oldest form has no yearly code";
    EXPECT_EQ(at(printedFigures("DPH2004", november), 39, 3), 0_d) << "only December settles the year";
}

TEST_F(VatReports, TheDecemberReturnOf2010SettlesTheYearsCoefficientByTheFormOf2009) {
    // Again the number in a code is its row. The coefficient of 0.9 is the one used during the
    // year, which the rule applies to row 27; the settlement replaces it by the year's own.
    define({"DPH2009",
            40,
            Decimal::fromScaled(9, 1),
            {{"T21", false, 1},
             {"X09", false, 9},
             {"E13", false, 13},
             {"P19", false, 19},
             {"N29", false, 29},
             {"R27", true, 27, 3}},
            std::pair{27, 31}});
    openTable(symain::table).update({{symain::typplatce, 2}});
    const DocumentNumber november = vatReturn(Date(2010, 11, 30));
    for (const auto& [code, base] : {std::pair{"T21", 60000}, {"E13", 10000}, {"N29", 30000}})
        post(november, {"343900", false, 0, Date(2010, 11, 30), {}, code, base});
    post(november, {"343900", false, 1000, Date(2010, 11, 30), {}, "P19", 0});
    post(november, {"343900", true, 600, Date(2010, 11, 30), {}, "R27", 2857});
    const DocumentNumber december = vatReturn(Date(2010, 12, 31));
    post(december, {"343900", false, 0, Date(2010, 12, 31), {}, "T21", 20000});
    // X09 is kept out of the coefficient: with its 5,000 the quotient would be 96,000 / 126,000
    // and round up to 0.77. It does count in the 95,000 that decide the yearly code.
    post(december, {"343900", false, 0, Date(2010, 12, 31), {}, "X09", 5000});
    post(december, {"343900", true, 400, Date(2010, 12, 31), {}, "R27", 1905});
    // Revenue that the form of 2011 would count, and this one leaves to its returns.
    post(header({}), {"604", false, 3'000'000, Date(2010, 6, 30)});

    const Array cells = printedFigures("DPH2009", december);
    // 80 000 + 10 000 + 1 000 of the supplies against the exempt 30 000: 91 000 / 121 000 = 0.752, rounded
    // up. The year deducted 540 + 360 at 0.9, and its 1 000 of reduced tax settle at 760.
    EXPECT_EQ(at(cells, 31, 1), 360_d);
    EXPECT_EQ(at(cells, 32, 2), Decimal::fromScaled(76, 2));
    EXPECT_EQ(at(cells, 32, 3), 760_d);
    // The change is 760 - 900 = -140: too much was deducted during the year. Rows 37 to 39 carry
    // the same amount on, with the sign turned in row 38.
    EXPECT_EQ(at(cells, 32, 1), -140_d);
    EXPECT_EQ(at(cells, 37, 1), -140_d);
    EXPECT_EQ(at(cells, 38, 1), 140_d);
    EXPECT_EQ(at(cells, 39, 1), -140_d);
    // Had the 3,000,000 on 604 been counted, this payer would have passed 2,000,000 and got Q.
    EXPECT_EQ(yearlyCode("DPH2009"), "Q2") << "95 000 of the returns' supplies for a quarterly payer";
    EXPECT_EQ(yearlyCode("DPH2011"), "") << "the form of 2011 is not settled";
}

TEST_F(VatReports, AStatementsSupplementaryActionTakesThePlaceOfTheDecembersSettlement) {
    int runs = 0;
    QString current;
    // The routine is registered under the name that postakce calls below. It captures the two
    // locals by reference, so the test can see how often it ran and which record was current.
    registry().routine("ZDVOJRADEK", [&] {
        ++runs;
        current = workAreas::get(workAreas::selected()).record().padded(ucvdph::vykazdph).trimmed();
        // The figures are changed in a local Array and assigned back to _dphpole, from which the
        // rest of the print takes them.
        Array cells = variables::find("_dphpole")->array();
        cells.at(5, 1) = Value(cells.at(1, 1).as<Decimal>() * 2);
        variables::assign("_dphpole", Value(cells));
        return true;
    });
    Cursor statements = openTable(ucvdph::table, "vykazdph");
    ASSERT_TRUE(statements.seek("DPH2011"));
    statements.update({{ucvdph::postakce, "ZDVOJRADEK()"}}, WriteContext(Unit::current()));
    const DocumentNumber december = vatReturn(Date(2026, 12, 31));
    post(december, {"343900", false, 2100, Date(2026, 12, 31), {}, "T21", 10000});
    post(december, {"343900", false, 0, Date(2026, 12, 31), {}, "T0", 5000});
    // With taxed and exempt supplies and a reduced deduction in December, this return would
    // normally be settled; the zero in row 53 below is therefore due to the action.
    post(december, {"343900", true, 100, Date(2026, 12, 31), {}, "R21", 476});

    const Array cells = printedFigures("DPH2011", december);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(current, "DPH2011") << "the action sees its statement's definition";
    // Row 1 holds the tax of 2,100 in its first column, and the action writes twice that into row
    // 5.
    EXPECT_EQ(at(cells, 5, 1), 4200_d) << "what the action changed is printed";
    EXPECT_EQ(at(cells, 53, 2), 0_d) << "and the year's coefficient is not settled";
    EXPECT_EQ(yearlyCode("DPH2011"), "");

    // An array as second argument receives the figures itself, hence the call by reference. It
    // starts as Array(1, 0), yet row 5 can be read afterwards, so the function gives it its size.
    std::vector<Value> arguments{QString("DPH2011"), Value(Array(1, 0))};
    const Scope lent{{"_akt_doklad", december.text()}};
    registry().callByReference("GENVYKHLDPH", arguments);
    EXPECT_EQ(runs, 1) << "the figures for an array run no action";
    EXPECT_EQ(at(arguments[1].array(), 5, 1), 0_d);
}

TEST_F(VatReports, TheSummaryOfSuppliesTakesSe9ForServicesFromThePeriodsAfterTheFirstOfJanuary2010) {
    const DocumentNumber january = vatReturn(Date(2010, 1, 31));
    for (const auto& [partner, code] : {std::pair{"DE100000001", "SE0"}, {"DE100000002", "SE9"}}) {
        const DocumentNumber invoice = header({{sypohb::dic, partner}});
        post(invoice, {"343", false, 0, Date(2010, 1, 10), january, code, 1000});
    }
    struct Case {
        QString period, services;
    };
    // Both periods end on the same day and find the same two invoices; the first day alone
    // decides. From 1 January SE0 is the code printed with 3, from 2 January it is SE9.
    for (const Case& each : {Case{"1.1.2010,31.1.2010", "SE0"}, Case{"2.1.2010,31.1.2010", "SE9"}}) {
        const QString text = printedReport("Souhrnné hlášení", each.period, "souhrnne.pdf");
        const QString first = each.services == "SE0" ? "3" : "0";
        const QString second = each.services == "SE9" ? "3" : "0";
        EXPECT_TRUE(hasLine(text, "1 +DE100000001 +" + first + " +1 +1 000 +0"))
            << each.period.toStdString() << text.toStdString();
        EXPECT_TRUE(hasLine(text, "2 +DE100000002 +" + second + " +1 +1 000 +0"))
            << each.period.toStdString();
    }
}

TEST_F(VatReports, AnItemsConditionNamesTheLedgerByAmpersandAndTheOpenItemsHeaderByAt) {
    session().gdatum = Date(2026, 3, 1);
    Cursor items = openTable(ucfapl::table, "analyza");
    // The two items are there already and get just a condition, hence the seek that must succeed
    // before each update.
    for (const auto& [code, condition] :
         {std::pair{"BANKA", "&.castka >= 1000"}, std::pair{"ODBERATELE", "@.prkod = 'ALFA'"}}) {
        ASSERT_TRUE(items.seek("PLATBY", code));
        items.update({{ucfapl::fapodm, condition}}, WriteContext(Unit::current()));
    }
    const DocumentNumber bank = header({});
    post(bank, {"221", true, 1500, Date(2026, 3, 5)});
    post(bank, {"221", true, 800, Date(2026, 3, 6)});
    // The invoices differ in prkod, which the condition on the header tests: ALFA meets it and
    // BETA does not.
    for (const auto& [partner, day, amount] : {std::tuple{"ALFA", 20, 5000}, std::tuple{"BETA", 25, 3000}}) {
        const DocumentNumber invoice =
            header({{sypohb::spldat, Date(2026, 3, day)}, {sypohb::ucstr, true}, {sypohb::prkod, partner}});
        post(invoice, {"311", true, amount, Date(2026, 3, 2), invoice});
    }

    const QString text = printedReport("Platební kalendář", "1.3.2026,31.3.2026", "podminky.pdf");
    EXPECT_TRUE(hasLine(text, "05.03.2026 +1 500,00 +0,00 +1 500,00 +0,00 +0,00")) << text.toStdString();
    // A movement that fails its item's condition is not dropped: the 800 stands in the fourth
    // column, and the balance stays at 1,500.
    EXPECT_TRUE(hasLine(text, "06.03.2026 +0,00 +0,00 +1 500,00 +800,00 +0,00"))
        << "a line of the bank under 1 000";
    EXPECT_TRUE(hasLine(text, "20.03.2026 +5 000,00 +0,00 +6 500,00 +0,00 +0,00"));
    // The same holds for open items: the 3,000 of BETA is shown apart, and the balance remains
    // 1,500 + 5,000 = 6,500.
    EXPECT_TRUE(hasLine(text, "25.03.2026 +0,00 +0,00 +6 500,00 +3 000,00 +0,00"))
        << "another partner's invoice";
}

} // namespace
} // namespace tavelorn
