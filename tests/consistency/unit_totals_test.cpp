// The receipts, issues and balance that a unit carries against the headers of its documents.
#include "consistency/planted_rows.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"

namespace tavelorn {
namespace {

using enum ConsistencyTest;
using testing::ElementsAre;
using testing::IsEmpty;

// The tests plant headers and unit totals that disagree, run TESTJEDN over them and compare both
// the report's lines and the six totals left in the unit's row.
class UnitTotals : public PlantedRows {
protected:
    UnitTotals() { endsBalanced = false; } // the headers planted here have no ledger lines

    // Adds a bare header to the set of its module's unit, past the usual saving of a document, so
    // the unit's totals do not yet include it. The receipt flag chooses the side; castka goes into
    // PRIJ or VYD and devcastka into DEVPRIJ or DEVVYD.
    void addHeader(const DocumentNumber& doklad, bool receipt, Decimal castka, Decimal devcastka) const {
        openHeaders(books.unit(doklad.module()))
            .insert({{sypohb::doklad, doklad},
                     {sypohb::ucstr, receipt},
                     {sypohb::mena, "EUR"},
                     {sypohb::castka, castka},
                     {sypohb::devcastka, devcastka}},
                    damage);
    }
    Cursor unitRow(const QString& module, const QString& number = "01") const {
        return row(syjedn::table, "jednno", {module, number});
    }
    // The order is receipts, issues, balance, then the same three in the currency: "500 200 300 20
    // 9 12" has 9 as DEVVYD.
    static QString totals(const Record& unit) {
        QStringList all;
        for (const Field<Decimal>& total :
             {syjedn::prij, syjedn::vyd, syjedn::stav, syjedn::devprij, syjedn::devvyd, syjedn::devstav})
            all << unit[total].toString();
        return all.join(' ');
    }
    /// The two lines of a unit, each figure as stored and as it should be.
    static QStringList difference(const QString& unit, const QStringList& d) {
        // d needs twelve figures, in pairs of stored and expected: 0 to 5 for PRIJ, VYD and STAV,
        // 6 to 11 for the currency totals. The report prints the currency totals first, so the
        // first line takes the second half of d.
        return {unit + " DEVPRIJ je " + n12(d[6]) + " ma byt " + n12(d[7]) + " DEVVYD je " + n12(d[8]) +
                    " ma byt " + n12(d[9]) + " DEVSTAV je " + n12(d[10]) + " ma byt " + n12(d[11]),
                "     PRIJ je " + n12(d[0]) + " ma byt " + n12(d[1]) + " VYD je " + n12(d[2]) + " ma byt " +
                    n12(d[3]) + " STAV je " + n12(d[4]) + " ma byt " + n12(d[5])};
    }
    // Keeps what follows the rule of 47 dashes. If a report has no such rule, indexOf gives -1 and
    // the whole report is returned, so a comparison fails with its full text.
    static QStringList body(const TestResult& result) {
        QStringList all = result.report.split("\r\n");
        return all.mid(all.indexOf(QString(47, '-')) + 1);
    }
};

TEST_F(UnitTotals, AUnitWhoseTotalsDifferIsReportedInTwoLinesAndRepairedFromItsHeaders) {
    // Cash in 500 (20 EUR) and out 200 (8 EUR): 500 in, 200 out, 300 left; 20, 8 and 12 in euros.
    addHeader(DocumentNumber("PO", "01", 1), true, 500, 20);
    addHeader(DocumentNumber("PO", "01", 2), false, 200, 8);
    // A header with zero amounts must change neither side.
    addHeader(DocumentNumber("PO", "01", 3), true, 0, 0);
    // Only DEVVYD is wrong, 9 against 8, yet the report prints all six pairs.
    plant(unitRow("PO"), {{syjedn::prij, 500},
                          {syjedn::vyd, 200},
                          {syjedn::stav, 300},
                          {syjedn::devprij, 20},
                          {syjedn::devvyd, 9},
                          {syjedn::devstav, 12}});

    const QStringList lines = difference("PO01", {"500,00", "500,00", "200,00", "200,00", "300,00", "300,00",
                                                  "20,00", "20,00", "9,00", "8,00", "12,00", "12,00"});
    EXPECT_EQ(body(run(TESTJEDN)), lines);
    // A run without repair leaves the wrong 9 in the row.
    EXPECT_EQ(totals(unitRow("PO").record()), "500 200 300 20 9 12");

    // The repair mark is a single @ on the second line; the first line of the pair stays as it
    // was.
    EXPECT_EQ(body(run(TESTJEDN, {.repair = true})), QStringList({lines[0], lines[1] + "@"}));
    EXPECT_EQ(totals(unitRow("PO").record()), "500 200 300 20 8 12");
    EXPECT_THAT(run(TESTJEDN).findings, IsEmpty());
}

// No header means an expected 0 for each total, so a stray 5 and a stray -1 are both told and set
// to 0, rather than the unit being passed over.
TEST_F(UnitTotals, AUnitWithoutDocumentsIsExpectedToCarryNothing) {
    plant(unitRow("BA"), {{syjedn::stav, 5}, {syjedn::devprij, -1}});
    const QStringList lines = difference("BA01", {"0,00", "0,00", "0,00", "0,00", "5,00", "0,00", "-1,00",
                                                  "0,00", "0,00", "0,00", "0,00", "0,00"});
    EXPECT_EQ(body(run(TESTJEDN, {.repair = true})), QStringList({lines[0], lines[1] + "@"}));
    EXPECT_EQ(totals(unitRow("BA").record()), "0 0 0 0 0 0");
}

TEST_F(UnitTotals, UnderBaimpgecTheUnnumberedStatementOnTheIssueSideCountsAsAnIssue) {
    plant(unitRow("BA"), {{syjedn::import, "BAIMPGEC"}});
    // The balance is 100 - 70 = 30, so the statement numbered 0 is taken off it too.
    addHeader(DocumentNumber("BA", "01", 0), false, 70, 70);
    addHeader(DocumentNumber("BA", "01", 1), true, 100, 100);
    run(TESTJEDN, {.repair = true});
    // Left out of receipts only: as an issue it is an issue like any other.
    EXPECT_EQ(totals(unitRow("BA").record()), "100 70 30 100 70 30");
}

TEST_F(UnitTotals, UnitsSharingADocumentSetAreEachSummedOverTheirOwnHeaders) {
    // The test means something only while both units read the same set; otherwise their headers
    // would be apart anyway.
    ASSERT_EQ(unitRow("PO").record()[syjedn::dono], unitRow("BA").record()[syjedn::dono]);
    addHeader(DocumentNumber("PO", "01", 1), true, 40, 40);
    addHeader(DocumentNumber("BA", "01", 1), false, 15, 15);
    // A header of another unit of the same module: if the sum went by module alone, PO 01 would
    // show 1040 and not 40.
    addHeader(DocumentNumber("PO", "02", 1), true, 1000, 1000);
    run(TESTJEDN, {.repair = true});
    EXPECT_EQ(totals(unitRow("PO").record()), "40 0 40 40 0 40");
    EXPECT_EQ(totals(unitRow("BA").record()), "0 15 -15 0 15 -15");
}

// Three units carry a wrong total without any header, and each scope must name exactly those it
// covers. P works as a prefix, FV adds nothing to BA01, and an empty scope takes them all.
TEST_F(UnitTotals, TheScopeTakesAModuleOrOneOfItsUnits) {
    books.addUnit("PO", "02", "Druhá pokladna");
    plant(unitRow("PO", "01"), {{syjedn::prij, 1}});
    plant(unitRow("PO", "02"), {{syjedn::prij, 2}});
    plant(unitRow("BA", "01"), {{syjedn::prij, 3}});
    struct Case {
        QStringList scope;
        QStringList units;
    };
    // The runs do not repair, so the planted totals are still wrong for each later scope.
    for (const Case& scope :
         {Case{{"PO"}, {"PO01", "PO02"}}, Case{{"PO02"}, {"PO02"}}, Case{{"FV", "BA01"}, {"BA01"}},
          Case{{"P"}, {"PO01", "PO02"}}, Case{{}, {"BA01", "PO01", "PO02"}}}) {
        QStringList units;
        // Only the first of a unit's two lines holds DEVPRIJ, so each unit is counted once, by the
        // four characters it starts with.
        for (const QString& line : body(run(TESTJEDN, {.scope = scope.scope})).filter("DEVPRIJ"))
            units << line.left(4);
        EXPECT_EQ(units, scope.units) << scope.scope.join(',').toStdString();
    }
}

// The call passes set 07, but the 40 lies in the unit's own set and is still found and written to
// the totals.
TEST_F(UnitTotals, ByItsNameTheTestTakesEachUnitsOwnSetWhateverSetItIsGiven) {
    // The routine has to be registered before the registry can call it by name.
    registerConsistency(registry());
    addHeader(DocumentNumber("PO", "01", 1), true, 40, 40);
    EXPECT_EQ(registry().call("TESTJEDN", {"", "07", 1, R"("PO")"}), Value(true));
    EXPECT_EQ(totals(unitRow("PO").record()), "40 0 40 40 0 40");
    const QString log = readText("DATA\\testjedn.txt");
    EXPECT_TRUE(log.startsWith("\r\nTest stavu v jednotce ze dne 16.03.2026 09:30:00\r\nDATA\\\r\n" +
                               QString(47, '-') + "\r\nPO01 DEVPRIJ je "))
        << log.toStdString();
    // The log ends right at the repair mark, with no line break after it.
    EXPECT_TRUE(log.endsWith(" STAV je " + n12("0,00") + " ma byt " + n12("40,00") + "@"))
        << log.toStdString();
}

// BAIMPGEC counts wherever it stands in the import's name, while BAIMPGE, one letter short, does
// not. When it counts, the balance is 70 although receipts and issues are both 0, so the balance
// cannot be checked as their difference.
TEST_F(UnitTotals, AnImportThatHoldsBaimpgecInItsNameLeavesTheUnnumberedStatementOutOfReceipts) {
    addHeader(DocumentNumber("BA", "01", 0), true, 70, 70);
    struct Case {
        QString import;
        QString totals;
    };
    for (const Case& unit : {Case{"BAIMPGEC2", "0 0 70 0 0 70"}, Case{"XBAIMPGEC", "0 0 70 0 0 70"},
                             Case{"BAIMPGE", "70 0 70 70 0 70"}}) {
        // The cases share one unit: the last repair has to bring the receipts back from 0 to 70.
        plant(unitRow("BA"), {{syjedn::import, unit.import}});
        run(TESTJEDN, {.repair = true, .scope = {"BA01"}});
        EXPECT_EQ(totals(unitRow("BA").record()), unit.totals) << unit.import.toStdString();
    }
}

} // namespace
} // namespace tavelorn
