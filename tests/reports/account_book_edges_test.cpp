#include "handles/syjedn.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "reports/ledger_lines.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// Two sub-accounts of 311 against the bank 221: 311100 a debit of 100 on 15 February and a credit of 4
/// on 10 March; 311200 a credit of 30 on 20 February, a debit of 10 on 5 March and a debit of 1 000 on
/// 2 April; and on 12 March two lines of 311100 without an amount, one of them with 5 in the document's
/// currency. The accounting unit closed 2025; the working date is 15 May 2026.
class AccountBookEdges : public testing::Test, protected LedgerLines {
protected:
    AccountBookEdges() {
        session().gdatum = Date(2026, 5, 15);
        Cursor units = openTable(syjedn::table, "jednno");
        EXPECT_TRUE(units.seek("UC", session().gucakt));
        units.update({{syjedn::uzdat, Date(2025, 12, 31)}});
        post(Date(2026, 2, 15), {{"311100", true, 100}, {"221", false, 100}});
        post(Date(2026, 2, 20), {{"311200", false, 30}, {"221", true, 30}});
        post(Date(2026, 3, 5), {{"311200", true, 10}, {"221", false, 10}});
        post(Date(2026, 3, 10), {{"311100", false, 4}, {"221", true, 4}});
        post(Date(2026, 4, 2), {{"311200", true, 1000}, {"221", false, 1000}});
        const DocumentNumber empty = post(Date(2026, 3, 12), {{"311100", true, 0}});
        journal()
            .open(uckohb::table)
            .insert({{uckohb::doklad, empty},
                     {uckohb::pricina, "Z"},
                     {uckohb::ucetno, "311100"},
                     {uckohb::ucstr, true},
                     {uckohb::datum, Date(2026, 3, 12)},
                     {uckohb::castka, 0},
                     {uckohb::dcastka, 5}},
                    WriteContext(journal()));
    }

    static QStringList book(const QString& filter, int level) {
        session()._urovendetailu = level;
        selectJournal(filter);
        registry().call("GENUCKNIH");
        EXPECT_EQ(workAreas::selected(), "DOCUCKNIH");
        const QStringList rows = resultRows({"UCETNO", "DATUM", "CASTKA", "DCASTKA", "SCASTKA"});
        registry().call("RMUCKNIH");
        return rows;
    }

    TestFirm firm{{registerRules, registerReports}};
};

/// At level 3 both sub-accounts are one group "311": it opens with debit 100 and credit 30, lists the lines
/// of March of both by date (the line of no amount at all left out, the one with 5 in the currency kept)
/// and closes with debit 110 and credit 34. At level 10 each sub-account is a group of its own.
TEST_F(AccountBookEdges, TheDetailLevelGroupsTheAccountsByTheirLeadingCharacters) {
    const QString march = "!ZRUSENO .AND. BETWEEN(DATUM,{1.3.2026},{31.3.2026}) .AND. UCETNO = \"311\"";
    EXPECT_THAT(book(march, 3),
                ElementsAre("311 01.03.2026 0.00 100.00 30.00", "311200 05.03.2026 10.00 0.00 0.00",
                            "311100 10.03.2026 4.00 0.00 0.00", "311100 12.03.2026 0.00 5.00 0.00",
                            "311 31.03.2026 0.00 110.00 34.00"));
    EXPECT_THAT(book(march, 10),
                ElementsAre("311100 01.03.2026 0.00 100.00 0.00", "311100 10.03.2026 4.00 0.00 0.00",
                            "311100 12.03.2026 0.00 5.00 0.00", "311100 31.03.2026 0.00 100.00 4.00",
                            "311200 01.03.2026 0.00 0.00 30.00", "311200 05.03.2026 10.00 0.00 0.00",
                            "311200 31.03.2026 0.00 10.00 30.00"));
}

/// Without a date clause the book runs from the closing date of the unit with no end: every later line,
/// also the one after the working date, is in it, and the closing row has no date.
TEST_F(AccountBookEdges, WithoutADateClauseTheBookRunsOnFromTheClosingDate) {
    post(Date(2025, 12, 10), {{"311200", true, 7}, {"221", false, 7}});
    EXPECT_THAT(book("!ZRUSENO .AND. UCETNO = \"3112\"", 4),
                ElementsAre("3112 31.12.2025 0.00 7.00 0.00", "311200 20.02.2026 30.00 0.00 0.00",
                            "311200 05.03.2026 10.00 0.00 0.00", "311200 02.04.2026 1000.00 0.00 0.00",
                            "3112  0.00 1017.00 30.00"));
}

/// The journal of documents takes only its date clause from the filter: the documents of the prefix before
/// the start make the opening (500), every one from the start on is copied whatever else the filter says
/// with its own amount (200 of the credit, 50 and the 999 of April), and the closing row carries
/// 500 - 200 + 50 + 999 = 1 349 with the last one's issue date.
TEST_F(AccountBookEdges, TheJournalOfDocumentsReadsOnlyTheDateClauseOfTheFilter) {
    const auto document = [](Date issued, bool debit, int amount) {
        return openHeaders(journal()).insert({{sypohb::mena, "Kč"},
                                              {sypohb::vystdat, issued},
                                              {sypohb::phdat, issued},
                                              {sypohb::ucstr, debit},
                                              {sypohb::castka, amount},
                                              {sypohb::devcastka, amount}},
                                             WriteContext(journal()))[sypohb::doklad];
    };
    // The headers of the lines above have no issue date and no amount: they open the journal with 0.
    const DocumentNumber first = document(Date(2026, 2, 20), true, 500);
    document(Date(2026, 3, 5), false, 200);
    document(Date(2026, 3, 25), true, 50);
    document(Date(2026, 4, 3), true, 999);
    Cursor& source = workAreas::add("hlavicky", openHeaders(journal()));
    source.setFilter(Formula("VYSTDAT >= {1.3.2026} .AND. CASTKA > 100"));
    workAreas::select("hlavicky");
    Formula(QString("GENDENIK(\"%1\")").arg(first.text().left(4))).evaluate();
    EXPECT_EQ(workAreas::selected(), "DOCDENIK");
    EXPECT_THAT(resultRows({"PHDAT", "CASTKA", "DEVCASTKA"}),
                ElementsAre("01.03.2026 500.00 500.00", "05.03.2026 200.00 200.00", "25.03.2026 50.00 50.00",
                            "03.04.2026 999.00 999.00", "03.04.2026 1349.00 1349.00"));
    EXPECT_TRUE(source.filter().isEmpty());
    registry().call("RMDENIK");
}

/// Documents of another numbering in the same headers (UD 02: 70 on 15 February and 40 on 10 March) are
/// neither summed into the opening nor listed: March of UD 01 opens with the 500 of 20 February, lists the
/// credit of 200 of 5 March and closes with 500 - 200 = 300 dated with its issue date; April is left out.
TEST_F(AccountBookEdges, TheJournalOfDocumentsTakesOnlyTheDocumentsOfItsPrefix) {
    Cursor headers = openHeaders(journal());
    const auto document = [&](const DocumentNumber& number, Date issued, bool debit, int amount) {
        const Record& written = headers.insert({{sypohb::doklad, number},
                                                {sypohb::mena, "Kč"},
                                                {sypohb::vystdat, issued},
                                                {sypohb::phdat, issued},
                                                {sypohb::ucstr, debit},
                                                {sypohb::castka, amount},
                                                {sypohb::devcastka, amount}},
                                               WriteContext(journal()));
        // The header is numbered in the unit; another numbering is then given to it as an import leaves it.
        const Record& renumbered = written[sypohb::doklad] == number
                                       ? written
                                       : headers.update({{sypohb::doklad, number}}, WriteContext(journal()));
        EXPECT_EQ(renumbered[sypohb::doklad], number);
    };
    document(DocumentNumber("UD", "01", 901), Date(2026, 2, 20), true, 500);
    document(DocumentNumber("UD", "02", 1), Date(2026, 2, 15), true, 70);
    document(DocumentNumber("UD", "01", 902), Date(2026, 3, 5), false, 200);
    document(DocumentNumber("UD", "02", 2), Date(2026, 3, 10), true, 40);
    document(DocumentNumber("UD", "01", 903), Date(2026, 4, 3), true, 999);
    Cursor& source = workAreas::add("hlavicky", openHeaders(journal()));
    source.setFilter(Formula("BETWEEN(VYSTDAT, {1.3.2026}, {31.3.2026})"));
    workAreas::select("hlavicky");
    Formula(QString("GENDENIK(\"%1\")").arg(DocumentNumber("UD", "01", 901).text().left(4))).evaluate();
    EXPECT_EQ(workAreas::selected(), "DOCDENIK");
    EXPECT_THAT(
        resultRows({"PHDAT", "CASTKA", "DEVCASTKA"}),
        ElementsAre("01.03.2026 500.00 500.00", "05.03.2026 200.00 200.00", "05.03.2026 300.00 300.00"));
    registry().call("RMDENIK");
}

} // namespace
} // namespace tavelorn
