// The year's result carried into the next firm's closing document by its routine's registered name: the
// fields of each row, what a run again writes over and what it keeps, and a next firm that lacks the unit.

#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "maintenance/closing_cases.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

const DocumentNumber closingDocument("UD0100000000");

class ResultCarryOver : public ClosingCases {
protected:
    Database& next() const { return Database::at(nextFolder); }
    void makeNextFirm() const { GENFIRMU(session().gfino, {closing, nextFolder, 20270001}); }

    /// A line of the closed year's journal of unit 01.
    void post(const QString& account, bool debit, Decimal amount) const {
        Unit(open(), "UC", "01")
            .open(uckohb::table)
            .insert({{uckohb::doklad, DocumentNumber("ID0100000001")},
                     {uckohb::pricina, "B"},
                     {uckohb::ucetno, account},
                     {uckohb::ucstr, debit},
                     {uckohb::datum, Date(2026, 6, 1)},
                     {uckohb::castka, amount}});
    }
    void carry(const QString& resultAccount, const QString& closingAccount) const {
        workAreas::add("uzali", open().open("SYUZAV00"));
        registry().call("PRENESHV",
                        {Value("uzali"), Value("01"), Value(resultAccount), Value(closingAccount)});
        workAreas::close("uzali");
    }
    static void setUnit(Database& firm, const QString& module, const Changes& values) {
        Cursor units = firm.open(syjedn::table.inSet("00"), "jednno");
        ASSERT_TRUE(units.seek(module, "01"));
        units.update(values);
    }
    std::vector<Record> closingRows() const {
        std::vector<Record> rows;
        for (const Record& line :
             Unit(next(), "UC", "01").open(uckohb::table, "doklad").startingWith(closingDocument))
            if (!line[uckohb::zruseno])
                rows.push_back(line);
        return rows;
    }
    /// Cause, account, side and amount of the closing document's rows.
    QStringList closingLines() const {
        QStringList lines;
        for (const Record& line : closingRows())
            lines << QString("%1 %2 %3 %4")
                         .arg(line[uckohb::pricina], line[uckohb::ucetno].trimmed(),
                              line[uckohb::ucstr] ? "Dr" : "Cr", line[uckohb::castka].toString(2));
        lines.sort();
        return lines;
    }
    /// Sets a field of the closing document's row of the cause and account, as another hand left it.
    void markRow(const QString& cause, const QString& account, const QString& centre) const {
        Cursor lines = Unit(next(), "UC", "01").open(uckohb::table, "doklad");
        ASSERT_TRUE(lines.locate([&](const Record& line) {
            return line[uckohb::doklad] == closingDocument && line[uckohb::pricina] == cause &&
                   line[uckohb::ucetno].trimmed() == account;
        }));
        lines.update({{uckohb::stredisko, centre}});
    }
    QString centreOf(const QString& cause, const QString& account) const {
        for (const Record& line : closingRows())
            if (line[uckohb::pricina] == cause && line[uckohb::ucetno].trimmed() == account)
                return line[uckohb::stredisko].trimmed();
        return "(none)";
    }
};

// Every row is dated by the next firm's accounting unit and is in the closed unit's currency, its amount in
// that currency equal to its amount; the document is made once, dated by the closing unit, marked UZAV.
TEST_F(ResultCarryOver, EveryRowTakesTheNextFirmsDayAndTheUnitsCurrency) {
    makeNextFirm();
    checklist().reconcile(true);
    setUnit(open(), "UC", {{syjedn::mena, "EUR"}});
    setUnit(next(), "UC", {{syjedn::uzdat, Date(2027, 1, 15)}});
    setUnit(next(), "UD", {{syjedn::uzdat, Date(2027, 1, 20)}});
    Cursor headers = Unit(next(), "UD", "01").open(sypohb::table, "doklad");
    ASSERT_FALSE(headers.seek(closingDocument)) << "the closing document is there before the carry-over";
    post("501", true, 1000);
    post("602", false, 1500);

    carry("431", "702");
    EXPECT_THAT(closingLines(),
                ElementsAre("V 431 Cr 500.00", "V 702 Cr -500.00", "X 501 Dr 1000.00", "X 602 Cr 1500.00"));
    for (const Record& line : closingRows()) {
        SCOPED_TRACE(line[uckohb::ucetno].toStdString());
        EXPECT_EQ(line[uckohb::datum], Date(2027, 1, 15));
        EXPECT_EQ(line[uckohb::dmena].trimmed(), "EUR");
        EXPECT_EQ(line[uckohb::dcastka], line[uckohb::castka]);
        EXPECT_EQ(line[uckohb::stredisko].trimmed(), "");
        EXPECT_EQ(line[uckohb::projekt].trimmed(), "");
    }
    headers = Unit(next(), "UD", "01").open(sypohb::table, "doklad");
    ASSERT_TRUE(headers.seek(closingDocument));
    EXPECT_EQ(headers[sypohb::vystdat], Date(2027, 1, 20));
    EXPECT_EQ(headers[sypohb::phdat], Date(2027, 1, 20));
    EXPECT_EQ(headers[sypohb::prkod].trimmed(), "UZAV");
    carry("431", "702");
    int documents = 0;
    for (const Record& header : Unit(next(), "UD", "01").open(sypohb::table, "doklad").all())
        documents += header[sypohb::doklad] == closingDocument;
    EXPECT_EQ(documents, 1);
}

// A run again writes each account's total over the whole row, keeps a total whose account has no lines left,
// moves the result onto the account now chosen and brings the counter entry to it, keeping the counter
// entry's other fields.
TEST_F(ResultCarryOver, ARunAgainOverwritesTotalsWholeAndMovesTheResult) {
    makeNextFirm();
    checklist().reconcile(true);
    post("501", true, 1000);
    post("518", true, 50);
    post("602", false, 1500);
    carry("431", "702");
    // R = 1000 + 50 − 1500 = −450, a profit.
    ASSERT_THAT(closingLines(), ElementsAre("V 431 Cr 450.00", "V 702 Cr -450.00", "X 501 Dr 1000.00",
                                            "X 518 Dr 50.00", "X 602 Cr 1500.00"));
    markRow("X", "501", "S1");
    markRow("V", "702", "S2");
    Cursor journal = Unit(open(), "UC", "01").open(uckohb::table);
    for (const Record& line : journal.all())
        if (line[uckohb::ucetno].trimmed() == "518")
            journal.remove();

    carry("432", "702");
    // R = 1000 − 1500 = −500; the total of 518 stays as the first run wrote it.
    EXPECT_THAT(closingLines(), ElementsAre("V 432 Cr 500.00", "V 702 Cr -500.00", "X 501 Dr 1000.00",
                                            "X 518 Dr 50.00", "X 602 Cr 1500.00"));
    EXPECT_EQ(centreOf("X", "501"), "");
    EXPECT_EQ(centreOf("V", "702"), "S2");
}

// Without the closing unit in the next firm only the two accounts are stored, without a word; without a
// next firm the caller is told so and nothing is written.
TEST_F(ResultCarryOver, WithoutTheClosingUnitOnlyTheAccountsAreStored) {
    post("501", true, 1000);
    checklist().reconcile(false);
    script.expect("Nebyla nalezena nová firma");
    carry("431", "702");
    script.verify();

    makeNextFirm();
    checklist().reconcile(true);
    Cursor units = next().open(syjedn::table.inSet("00"), "jednno");
    ASSERT_TRUE(units.seek("UD", "01"));
    units.remove();
    const std::size_t told = script.messages().size();
    carry("431", "702");
    EXPECT_EQ(script.messages().size(), told);
    EXPECT_THAT(closingLines(), ElementsAre());
    const Record unit = Unit(next(), "UC", "01").row();
    EXPECT_EQ(unit[syjedn::platba].trimmed(), "702");
    EXPECT_EQ(unit[syjedn::fob].trimmed(), "431");
}

} // namespace
} // namespace tavelorn
