/*
 * Checks seven accounting reports through the user interface, from stored rows to the screen table
 * and, by searching its text, the printed PDF. Each test writes document headers, and mostly
 * ledger lines too, straight into the journal unit "UD" "01", then opens a report by its menu row,
 * fills in criteria, compares whole columns and prints. Documents go by short names such as "FV1";
 * a map in the fixture turns these into the numbers given on insert, which the later lines and
 * expectations use. Expected rows are exact and in order, so an extra row fails a test just as a
 * wrong figure does.
 */
#include "support/pdf_text.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uckurz.h"
#include "platform/files/paths.h"
#include "platform/tables/work_areas.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// Ledger lines written as the postings write them, and the reports of the books opened from their menu rows
/// under Účetnictví → Sestavy, with the figures worked out by hand.
class Books : public testing::Test {
protected:
    // Logging in comes first because journal() takes the firm from the session.
    Books() { shell.logIn(); }

    struct Line {
        QString account;
        // True puts the amount in the column "Má dáti", false in "Dal"; amounts stay positive on
        // both sides.
        bool debit;
        Decimal amount;
        Date day;
        QString item = {}; ///< the name of the document whose open item the line belongs to
        // In these tests the line that starts an open item passes "A", while the payments against
        // it keep "Z".
        QString cause = "Z";
        QString currency = {};
        Decimal foreign = {};
    };

    /// A document header, whose number then names it.
    DocumentNumber document(const QString& name, Date due = {}, bool debit = true) {
        // The number is read from the record that insert returns, since it is not known before the
        // header is stored. The due date also fills phdat; left empty, both dates stay empty.
        const DocumentNumber number = openHeaders(journal()).insert({{sypohb::mena, "Kč"},
                                                                     {sypohb::phdat, due},
                                                                     {sypohb::spldat, due},
                                                                     {sypohb::ucstr, debit},
                                                                     {sypohb::popis, name}},
                                                                    WriteContext(journal()))[sypohb::doklad];
        documents[name] = number;
        return number;
    }

    // Several calls with one name add lines to one document, as the two lines of "D1" do. An item
    // may name the document itself, because its header is made before the lookup. Any other item
    // must already be in the map: operator[] would add an empty number for it, and a later post
    // under that name would then find an entry and make no header.
    void post(const QString& name, const Line& line) {
        if (!documents.contains(name))
            document(name);
        journal()
            .open(uckohb::table)
            .insert({{uckohb::doklad, documents[name]},
                     {uckohb::pricina, line.cause},
                     {uckohb::ucetno, line.account},
                     {uckohb::ucstr, line.debit},
                     {uckohb::datum, line.day},
                     {uckohb::castka, line.amount},
                     {uckohb::dcastka, line.amount},
                     {uckohb::saldo, line.item.isEmpty() ? DocumentNumber() : documents[line.item]},
                     {uckohb::smena, line.currency},
                     {uckohb::scastka, line.foreign}},
                    WriteContext(journal()));
    }

    static Unit journal() { return {session().firm(), "UD", "01"}; }
    // Trimmed so that it equals the text in the report's cells. Ask only for names already
    // written, as an unknown one is added to the map with an empty number.
    QString number(const QString& name) { return documents[name].text().trimmed(); }
    QString file(const QString& name) const { return shell.path() + "/" + name; }

    /// Opens a report from its menu row and ticks its criteria with these values.
    User& open(const QString& menuRow, const std::vector<std::pair<int, QString>>& criteria) {
        user.choose("Účetnictví", "Sestavy", menuRow);
        // The first value of a pair is the zero-based row in the criteria table. The tab after the
        // value leaves the cell, so the entry is finished before the next click.
        for (const auto& [row, value] : criteria)
            user.clickCell("vyber", row, "Dle").clickCell("vyber", row, "Hodnota").type(value + "\t");
        return user;
    }

    /// Prints the report of the criteria into a PDF file, and gives its text.
    QString printed(const QString& name) {
        // Needs the criteria window that open() left, so a test closes the report's view with
        // "Zavřít" first; the criteria already typed then serve the print too. The first "Tisk"
        // leads to the choice of output, the second starts it, and picksFile answers with the
        // file's path.
        user.click("Tisk").click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file(name));
        const QString text = pdfText(file(name));
        user.click("Skončit");
        return text;
    }

    TestShell shell;
    // Bound to a member of shell, so it must stay declared after it.
    User& user = shell.user;
    std::map<QString, DocumentNumber> documents;
};

// With three leading digits, 311 and 3112 form one group, closed by a row under 311. The February
// 1 000 becomes the opening row dated 1 March; 1 000 + 250 gives 1 250 on the debit at 31 March,
// against 400 on the credit. Account 221 has nothing earlier and still gets an opening row of
// zeros.
TEST_F(Books, TheAccountBookGroupsAccountsByTheirLeadingDigitsAndCarriesTheOpeningState) {
    post("F1", {"311", true, 1000, Date(2026, 2, 15)});
    post("P1", {"3112", false, 400, Date(2026, 3, 10)});
    post("F2", {"311", true, 250, Date(2026, 3, 20)});
    // A line of zero amount makes no row: no 25 March appears among the dates below.
    post("F2", {"311", true, 0, Date(2026, 3, 25)});
    post("F3", {"311", true, 77, Date(2026, 4, 5)});
    post("P2", {"221", false, 50, Date(2026, 3, 1)});

    // A period is typed as two dates with a comma between them; row 2 takes the number of leading
    // digits.
    open("Hlavní kniha", {{0, "1.3.2026,31.3.2026"}, {2, "3"}}).click("Zobrazit");
    EXPECT_EQ(user.title(), "Hlavní kniha");
    user.picture(inRunFolder("books_account_book.png"));
    EXPECT_THAT(user.column("zobraz", "Účet"), ElementsAre("221", "221", "221", "311", "3112", "311", "311"));
    EXPECT_THAT(user.column("zobraz", "Datum"),
                ElementsAre("01.03.2026", "01.03.2026", "31.03.2026", "01.03.2026", "10.03.2026",
                            "20.03.2026", "31.03.2026"));
    EXPECT_THAT(user.column("zobraz", "Má dáti"),
                ElementsAre("0,00", "0,00", "0,00", "1 000,00", "0,00", "250,00", "1 250,00"));
    EXPECT_THAT(user.column("zobraz", "Dal"),
                ElementsAre("0,00", "50,00", "50,00", "0,00", "400,00", "0,00", "400,00"));
    user.click("Zavřít");

    const QString text = printed("kniha.pdf");
    EXPECT_TRUE(text.contains("Hlavní kniha")) << text.toStdString();
    EXPECT_TRUE(text.contains("1 250,00") && text.contains(number("P1"))) << text.toStdString();
    EXPECT_FALSE(text.contains("77,00")) << "a line after the period counts nowhere";
}

// At 31 March FV1 has 1 000 − 400 = 600 left, FV2 has 300 − 300 = 0 and drops out, and the bill
// FP1 stands at −500, the minus marking a debt.
TEST_F(Books, OpenItemsShowWhatIsLeftOfAnInvoiceAndOfABill) {
    document("FV1", Date(2026, 3, 10), true);
    post("FV1", {"311", true, 1000, Date(2026, 3, 1), "FV1", "A"});
    post("BA1", {"311", false, 400, Date(2026, 3, 15), "FV1"});
    post("FV2", {"311", true, 300, Date(2026, 3, 2), "FV2", "A"});
    post("BA1", {"311", false, 300, Date(2026, 3, 16), "FV2"});
    post("FP1", {"321", false, 500, Date(2026, 3, 5), "FP1", "A"});
    // Paid after the chosen day, so it must not lower the 600 to 500.
    post("BA2", {"311", false, 100, Date(2026, 4, 2), "FV1"});

    open("Saldokonto", {{0, "31.3.2026"}}).click("Zobrazit");
    EXPECT_EQ(user.title(), "Saldokonto");
    user.picture(inRunFolder("books_open_items.png"));
    EXPECT_THAT(user.column("zobraz", "Saldo"), ElementsAre(number("FV1"), number("FP1")));
    EXPECT_THAT(user.column("zobraz", "Má dáti"), ElementsAre("1 000,00", "0,00"));
    EXPECT_THAT(user.column("zobraz", "Dal"), ElementsAre("400,00", "500,00"));
    EXPECT_THAT(user.column("zobraz", "Zůstatek"), ElementsAre("600,00", "-500,00"));
    EXPECT_THAT(user.column("zobraz", "Druh"), ElementsAre("pohledávka", "závazek"));
    user.click("Zavřít");

    const QString text = printed("saldo.pdf");
    EXPECT_TRUE(text.contains("Saldokonto") && text.contains("600,00")) << text.toStdString();
    EXPECT_FALSE(text.contains(number("FV2"))) << "a paid invoice is no open item";
}

/// An invoice of 1,000 + 210 VAT, paid 400 through the bank. By hand: the open item FV1 has 1,210 on the
/// debit and 400 on the credit, 810 left; the revenue, the VAT and the bank's own side belong to no item
/// (debit 400, credit 1,210), and make no row, least of all a debt of 810.
TEST_F(Books, LinesOfNoOpenItemAreNoRowOfTheOpenItems) {
    document("FV1", Date(2026, 3, 10), true);
    post("FV1", {"311", true, 1210, Date(2026, 3, 1), "FV1", "A"});
    post("FV1", {"604", false, 1000, Date(2026, 3, 1), {}, "B"});
    post("FV1", {"343", false, 210, Date(2026, 3, 1), {}, "B"});
    post("BA1", {"221", true, 400, Date(2026, 3, 15), {}, "A"});
    post("BA1", {"311", false, 400, Date(2026, 3, 15), "FV1"});

    open("Saldokonto", {{0, "31.3.2026"}}).click("Zobrazit");
    EXPECT_THAT(user.column("zobraz", "Saldo"), ElementsAre(number("FV1")));
    EXPECT_THAT(user.column("zobraz", "Zůstatek"), ElementsAre("810,00"));
    EXPECT_THAT(user.column("zobraz", "Druh"), ElementsAre("pohledávka"));
    user.click("Zavřít");
    const QString text = printed("saldo-bez-polozek.pdf");
    EXPECT_FALSE(text.contains("závazek") || text.contains("-810,00")) << text.toStdString();
}

TEST_F(Books, RevaluationPricesTheOpenForeignAmountAtTheMiddleRateOfThePeriodsEnd) {
    // The pair holds whole numbers, so 0 stands for the rate 24.5, which is parsed from text. The
    // earlier rate of 25 would value 100 EUR at 2 500, just what was posted, and show no
    // difference; only the rate of 31 March gives 2 450 and −50.
    for (const auto& [day, rate] : {std::pair{Date(2026, 3, 1), 25}, std::pair{Date(2026, 3, 31), 0}})
        journal()
            .open(uckurz::table)
            .insert({{uckurz::mena, "EUR"},
                     {uckurz::datum, day},
                     {uckurz::jednotka, 1},
                     {uckurz::stred, rate ? Decimal(rate) : Decimal::parse("24.5").value()}},
                    WriteContext(journal()));
    // The items are those of the side that the unit of the report's window keeps.
    open("Přecenění saldokonta", {{0, "31.3.2026"}});
    // The window has to be open before this line, as Unit::current() is asked for its unit. The
    // ledger lines can follow because the report reads them only on "Zobrazit". Taking the side
    // from the unit lets the same expected figures hold whether it keeps debits or credits.
    const bool ownDebit = Unit::current().row()[syjedn::stavstr] != 0;
    post("F1", {"311", ownDebit, 2500, Date(2026, 3, 2), "F1", "A", "EUR", 100});
    post("F2", {"311", ownDebit, 500, Date(2026, 3, 3), "F2", "A"});
    post("F3", {"311", ownDebit, 1250, Date(2026, 3, 4), "F3", "A", "EUR", 50});
    // Posted on the opposite side, it brings F3 to 50 − 50 = 0 EUR, so no row remains.
    post("B1", {"311", !ownDebit, 1250, Date(2026, 3, 20), "F3", "Z", "EUR", 50});

    user.click("Zobrazit").picture(inRunFolder("books_revaluation.png"));
    EXPECT_THAT(user.column("zobraz", "Saldo"), ElementsAre(number("F1")))
        << "an item in the home currency and a paid one are not revalued";
    EXPECT_THAT(user.column("zobraz", "Otevřeno v měně"), ElementsAre("100,00"));
    EXPECT_THAT(user.column("zobraz", "Zaúčtováno"), ElementsAre("2 500,00"));
    EXPECT_THAT(user.column("zobraz", "Kurz"), ElementsAre("24.500000"));
    EXPECT_THAT(user.column("zobraz", "Přepočteno"), ElementsAre("2 450,00"));
    EXPECT_THAT(user.column("zobraz", "Kurzový rozdíl"), ElementsAre("-50,00"));
    user.click("Zavřít");

    const QString text = printed("kurzy.pdf");
    EXPECT_TRUE(text.contains("2 450,00") && text.contains("-50,00")) << text.toStdString();
}

// Each row carries the interest earned since the row before it, on the balance before its own
// change. The opening row therefore shows 0, and the 200 for 1 to 21 March stands beside the
// already lowered 16 500. The April payment lies outside the period and leaves the closing balance
// alone.
TEST_F(Books, InterestIsChargedOnTheBalanceBetweenTheDaysItChanges) {
    post("F1", {"311", true, 36500, Date(2026, 2, 10), "F1", "A"});
    post("B1", {"311", false, 20000, Date(2026, 3, 21), "F1"});
    post("B2", {"311", false, 16500, Date(2026, 4, 10), "F1"});

    // Row 2 is the yearly rate in per cent.
    open("Úroky ze salda", {{0, "1.3.2026,31.3.2026"}, {2, "10"}}).click("Zobrazit");
    user.picture(inRunFolder("books_interest.png"));
    EXPECT_THAT(user.column("zobraz", "Datum"), ElementsAre("01.03.2026", "21.03.2026", "31.03.2026"));
    EXPECT_THAT(user.column("zobraz", "Zůstatek"), ElementsAre("36 500,00", "16 500,00", "16 500,00"));
    // 36 500 × 10 % × 20 / 365 days, then 16 500 × 10 % × 10 / 365.
    EXPECT_THAT(user.column("zobraz", "Úrok"), ElementsAre("0,00", "200,00", "45,21"));
    user.click("Zavřít");

    const QString text = printed("uroky.pdf");
    EXPECT_TRUE(text.contains("Úroky celkem") && text.contains("245,21")) << text.toStdString();
}

// The due date of 10 March starts the rows, but the days count from 15 March, the later of the
// two. Counting from the due date would give 10 days and 10,00 instead of 5,00.
TEST_F(Books, PenaltyRunsFromTheDueDateButNoEarlierThanTheDayChosen) {
    // Written before the first post, which would otherwise make a header without a due date.
    document("FV1", Date(2026, 3, 10), true);
    post("FV1", {"311", true, 1000, Date(2026, 3, 1), "FV1", "A"});
    post("BA1", {"311", false, 400, Date(2026, 3, 20), "FV1"});

    open("Penále ze salda", {{0, "31.3.2026"}, {2, "0.1"}, {3, "15.3.2026"}}).click("Zobrazit");
    user.picture(inRunFolder("books_penalty.png"));
    EXPECT_THAT(user.column("zobraz", "Datum"), ElementsAre("10.03.2026", "20.03.2026", "31.03.2026"));
    EXPECT_THAT(user.column("zobraz", "Zůstatek"), ElementsAre("1 000,00", "600,00", "600,00"));
    // 1 000 × 0.1 % × 5 days from 15 March, then 600 × 0.1 % × 11 days.
    EXPECT_THAT(user.column("zobraz", "Penále"), ElementsAre("0,00", "5,00", "6,60"));
    // The rate is typed in per cent and shown in per mille: 0.1 % is 1 ‰ a day.
    EXPECT_THAT(user.column("zobraz", "Sazba ‰ denně"), testing::Each(QString("1.0000")));
    user.click("Zavřít");
    const QString text = printed("penale.pdf");
    EXPECT_TRUE(text.contains("Penále celkem") && text.contains("11,60")) << text.toStdString();
}

// D1 differs by 100 − 90 = 10, while D2 balances at 70 on both sides and must be missing from the
// table and the print.
TEST_F(Books, UnbalancedDocumentsShowTheirDifference) {
    post("D1", {"311", true, 100, Date(2026, 3, 2)});
    post("D1", {"604", false, 90, Date(2026, 3, 2)});
    post("D2", {"311", true, 70, Date(2026, 3, 3)});
    post("D2", {"604", false, 70, Date(2026, 3, 3)});

    open("Nevyrovnané doklady", {{0, "1.3.2026,31.3.2026"}}).click("Zobrazit");
    user.picture(inRunFolder("books_unbalanced.png"));
    EXPECT_THAT(user.column("zobraz", "Doklad"), ElementsAre(number("D1")));
    EXPECT_THAT(user.column("zobraz", "Rozdíl"), ElementsAre("10,00"));
    user.click("Zavřít");
    const QString text = printed("nevyrovnane.pdf");
    EXPECT_TRUE(text.contains(number("D1")) && !text.contains(number("D2"))) << text.toStdString();
}

TEST_F(Books, TheBookOfADocumentSeriesStartsFromTheSumOfTheEarlierDocuments) {
    // This report is fed by headers alone, so no ledger lines are posted. The headers need an
    // issue date and amounts, which document() does not write; storing the number in the map keeps
    // number() working for them.
    const auto issue = [this](const QString& name, Date day, bool debit, int amount) {
        documents[name] = openHeaders(journal()).insert({{sypohb::mena, "Kč"},
                                                         {sypohb::vystdat, day},
                                                         {sypohb::phdat, day},
                                                         {sypohb::ucstr, debit},
                                                         {sypohb::castka, amount},
                                                         {sypohb::devcastka, amount},
                                                         {sypohb::popis, name}},
                                                        WriteContext(journal()))[sypohb::doklad];
    };
    issue("P1", Date(2026, 2, 20), true, 500);
    issue("V1", Date(2026, 3, 5), false, 200);
    issue("P2", Date(2026, 3, 25), true, 50);
    issue("P3", Date(2026, 4, 3), true, 999);

    // The first four characters of a document's number select its series.
    open("Kniha dokladů řady", {{0, "1.3.2026,31.3.2026"}, {1, number("P1").left(4)}}).click("Zobrazit");
    user.picture(inRunFolder("books_series.png"));
    // The rows "Stav" are the opening and closing sums. A debit document adds and a credit one
    // subtracts: 500 − 200 + 50 = 350. P3 of April stays out.
    EXPECT_THAT(user.column("zobraz", "Doklad"), ElementsAre("Stav", number("V1"), number("P2"), "Stav"));
    EXPECT_THAT(user.column("zobraz", "Částka"), ElementsAre("500,00", "-200,00", "50,00", "350,00"));
    // The closing row bears the date of the last document, 25 March, not the end of the period.
    EXPECT_THAT(user.column("zobraz", "Datum"),
                ElementsAre("01.03.2026", "05.03.2026", "25.03.2026", "25.03.2026"));
    user.click("Zavřít");
    const QString text = printed("rada.pdf");
    EXPECT_TRUE(text.contains("350,00") && !text.contains(number("P3"))) << text.toStdString();
}

} // namespace
} // namespace tavelorn
