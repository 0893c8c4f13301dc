// The debit, credit and remainder that a header carries against its lines in the ledger.
#include "consistency/held_elsewhere.h"
#include "consistency/planted_rows.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/files/files.h"

namespace tavelorn {
namespace {

using enum ConsistencyTest;
using testing::ElementsAre;
using testing::IsEmpty;

// Plants headers and ledger lines separately, so that a test decides how far they disagree, then
// runs TESTZAUC and reads the header back. Four stored figures are at stake: debit, credit, debit
// less credit, and that same remainder in the lines' currency.
class PostingTotals : public PlantedRows {
protected:
    PostingTotals() { endsBalanced = false; } // the documents planted here have no items

    // A figure that is not passed is reported as 0,00, so a test names only those it wants to be
    // something else.
    void addHeader(const DocumentNumber& doklad, const Changes& totals = {}) const {
        Changes row{{sypohb::doklad, doklad}};
        row.insert(row.end(), totals.begin(), totals.end());
        openHeaders(books.unit("ID")).insert(row, damage);
    }
    struct Posting {
        QString pricina;
        bool debit;
        // The first amount feeds debit, credit and remainder; the second feeds only the currency
        // remainder.
        Decimal castka, dcastka;
        bool zruseno = false;
    };
    // The counter runs on across calls, giving T1, T2 and so on, so lines of several documents in
    // one test keep different idents. Account and currency are the same for all lines; only cause,
    // side, amounts and cancellation vary.
    void addLines(const DocumentNumber& doklad, const std::vector<Posting>& lines) {
        for (const Posting& line : lines)
            plantNew(uckohb::table, {{uckohb::ident, "T" + QString::number(++lineCount)},
                                     {uckohb::doklad, doklad},
                                     {uckohb::pricina, line.pricina},
                                     {uckohb::ucetno, "395"},
                                     {uckohb::ucstr, line.debit},
                                     {uckohb::dmena, "EUR"},
                                     {uckohb::castka, line.castka},
                                     {uckohb::dcastka, line.dcastka},
                                     {uckohb::zruseno, line.zruseno}});
    }
    // Looks the row up anew on each call, so it shows what a repair has just written; it throws if
    // there is no such header.
    Record header(const DocumentNumber& doklad) const {
        return row(sypohb::table, "doklad", {doklad}).record();
    }
    static QString totals(const Record& header) {
        return header[sypohb::mdcastka].toString() + ' ' + header[sypohb::dalcastka].toString() + ' ' +
               header[sypohb::nevyrov].toString() + ' ' + header[sypohb::devnevyrov].toString();
    }
    /// Each figure as stored and as it should be.
    static QString difference(const DocumentNumber& doklad, const QStringList& d) {
        // Takes eight figures, four pairs of stored and expected; a shorter list would be read
        // past its end. The blanks count, because the log lines are compared unsimplified.
        return doklad.text() + " | MD je " + n12(d[0]) + " má být " + n12(d[1]) + " | DAL je " + n12(d[2]) +
               " má být " + n12(d[3]) + " | ZUST je " + n12(d[4]) + " má být " + n12(d[5]) + " || DZUST je " +
               n12(d[6]) + " má být " + n12(d[7]);
    }
    static QStringList body(const TestResult& result) {
        QStringList all = result.report.split("\r\n");
        // Keeps what follows the rule of 47 dashes. Without a rule indexOf gives -1 and the whole
        // report comes back, so a missing heading shows as a mismatch and not as an empty result.
        return all.mid(all.indexOf(QString(47, '-')) + 1);
    }
    int lineCount = 0;
};

// Only credit and currency remainder are wrong here: 250 against a stored 0, and 16 - 10 = 6
// against 0. The one line still gives all four pairs, including 400 and 400 - 250 = 150, which
// already agree.
TEST_F(PostingTotals, TheLivePostedLinesGiveTheTotalsAndARepairWritesAllFour) {
    const DocumentNumber document("ID", "01", 1);
    addHeader(document, {{sypohb::mdcastka, 400}, {sypohb::nevyrov, 150}, {sypohb::mena, "Kč"}});
    // 300 + 100 debit, 250 credit; 12 + 4 against 10 in the lines' own currency. The rest counts nowhere.
    addLines(document, {{"B", true, 300, 12},
                        {"A", true, 100, 4},
                        {"C", false, 250, 10},
                        {"X", true, 999, 99},
                        {"W", false, 777, 77},
                        {"B", false, 555, 55, true}});
    const QString line =
        difference(document, {"400,00", "400,00", "0,00", "250,00", "150,00", "150,00", "0,00", "6,00"});

    EXPECT_EQ(body(run(TESTZAUC)), QStringList{line});
    // The run without repair has reported the difference but left the header alone.
    EXPECT_EQ(totals(header(document)), "400 0 150 0");
    EXPECT_EQ(body(run(TESTZAUC, {.repair = true})), QStringList{line + "@@"});
    EXPECT_EQ(totals(header(document)), "400 250 150 6");
    EXPECT_THAT(run(TESTZAUC).findings, IsEmpty());
}

TEST_F(PostingTotals, WithoutLiveLinesAHeaderIsExpectedToCarryNothing) {
    // The first has no lines, the second only lines that do not count, by cause or because
    // cancelled. The third has such a line too but carries zeros already, so it must not appear in
    // the log. The first header's 0 - 10 = -10 is consistent in itself and is still a difference.
    const DocumentNumber bare("ID", "01", 2), hidden("ID", "01", 3), quiet("ID", "01", 4);
    addHeader(bare, {{sypohb::dalcastka, 10}, {sypohb::nevyrov, -10}});
    addHeader(hidden, {{sypohb::devnevyrov, 5}});
    addLines(hidden, {{"X", true, 5, 5}, {"W", true, 5, 5}, {"A", true, 5, 5, true}});
    addHeader(quiet);
    addLines(quiet, {{"W", false, 8, 8}});

    EXPECT_THAT(
        body(run(TESTZAUC, {.repair = true})),
        ElementsAre(
            difference(bare, {"0,00", "0,00", "10,00", "0,00", "-10,00", "0,00", "0,00", "0,00"}) + "@@",
            difference(hidden, {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "5,00", "0,00"}) + "@@"));
    EXPECT_EQ(totals(header(bare)), "0 0 0 0");
    EXPECT_EQ(totals(header(hidden)), "0 0 0 0");
}

TEST_F(PostingTotals, HeadersOfUnknownUnitsOrOutsideTheScopeAreNotTested) {
    // A payment transfer's module is tested like any other here.
    const DocumentNumber first("ID", "01", 5), second("ID", "02", 5), unknown("ID", "03", 5),
        transfer("UP", "01", 5);
    // Each would be reported if it were tested, since it carries a debit of 1 and has no lines.
    for (const DocumentNumber& document : {first, second, unknown, transfer})
        addHeader(document, {{sypohb::mdcastka, 1}});

    struct Case {
        QStringList scope;
        QStringList documents;
    };
    // A scope entry may be a module or a module with its unit: ID takes both known units, ID02
    // just one. Naming ID03 does not bring the unknown unit in.
    for (const Case& scope : {Case{{}, {"ID0100000005", "ID0200000005", "UP0100000005"}},
                              Case{{"ID"}, {"ID0100000005", "ID0200000005"}},
                              Case{{"ID02", "UP"}, {"ID0200000005", "UP0100000005"}}, Case{{"ID03"}, {}}}) {
        QStringList documents;
        // The document number fills the first twelve characters of a line, as in ID0100000005.
        for (const QString& line : body(run(TESTZAUC, {.scope = scope.scope})))
            documents << line.left(12);
        EXPECT_EQ(documents, scope.documents) << scope.scope.join(',').toStdString();
    }
    // Without a scope, the repair zeroes the transfer's header and still passes over the unknown
    // unit's.
    run(TESTZAUC, {.repair = true});
    EXPECT_EQ(header(unknown)[sypohb::mdcastka], 1_d);
    EXPECT_EQ(header(transfer)[sypohb::mdcastka], 0_d);
}

TEST_F(PostingTotals, ByItsNameTheTestLogsUnderTheTitleOfTheUnitTests) {
    registerConsistency(registry());
    const DocumentNumber document("ID", "01", 6);
    addHeader(document, {{sypohb::nevyrov, 2}});
    // The 1 asks for the repair, as the @@ in the log and the zeroed header show; the last
    // argument is the scope, written as a quoted text.
    EXPECT_EQ(registry().call("TESTZAUC", {"", "", 1, R"("ID01")"}), Value(true));
    EXPECT_EQ(readText("DATA\\testzauc.txt").toStdString(),
              ("\r\nTest stavu v jednotce ze dne 16.03.2026 09:30:00\r\nDATA\\\r\n" + QString(47, '-') +
               "\r\n" +
               difference(document, {"0,00", "0,00", "0,00", "0,00", "2,00", "0,00", "0,00", "0,00"}) + "@@")
                  .toStdString());
    EXPECT_EQ(header(document)[sypohb::nevyrov], 0_d);
}

// Another user has the document open: the repair locks the header only for its own write, as every write
// does, so it writes the four figures while she has it, and her hold stays. Debit 120, credit 20, so 100
// remains; 5 less 1 in the lines' currency.
TEST_F(PostingTotals, ARepairWritesAHeaderThatAnotherUserHasOpenAndLeavesHerHoldingIt) {
    registerConsistency(registry());
    const DocumentNumber document("ID", "01", 7);
    // The stored figures agree among themselves, 50 - 20 = 30, and the credit is already right;
    // the lines call for 120, 100 and, in their currency, 5 - 1 = 4.
    addHeader(document, {{sypohb::mdcastka, 50}, {sypohb::dalcastka, 20}, {sypohb::nevyrov, 30}});
    addLines(document, {{"B", true, 120, 5}, {"C", false, 20, 1}});
    HeldElsewhere eva(document);
    // Stops here if she does not hold the document, since the rest would then prove nothing about
    // a held header.
    ASSERT_THAT(eva.opened().toStdString(), testing::StartsWith("editing"));

    EXPECT_EQ(registry().call("TESTZAUC", {"", "", 1, R"("ID01")"}), Value(true));
    EXPECT_EQ(
        readText("DATA\\testzauc.txt").toStdString(),
        ("\r\nTest stavu v jednotce ze dne 16.03.2026 09:30:00\r\nDATA\\\r\n" + QString(47, '-') + "\r\n" +
         difference(document, {"50,00", "120,00", "20,00", "20,00", "30,00", "100,00", "0,00", "4,00"}) +
         "@@")
            .toStdString());
    // Read before she lets go, so the figures were written while she held the document.
    EXPECT_EQ(totals(header(document)), "120 20 100 4");
    EXPECT_FALSE(header(document)[sypohb::ajmeno].trimmed().isEmpty()) << "she still has it";
    eva.letGo();
    // The field empties only now, which shows that what filled it above was her hold and not a
    // trace of the repair.
    EXPECT_TRUE(header(document)[sypohb::ajmeno].trimmed().isEmpty()) << "until she lets it go";
}

} // namespace
} // namespace tavelorn
