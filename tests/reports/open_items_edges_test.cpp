#include "handles/syjedn.h"
#include "handles/uckurz.h"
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

/// Open items and unbalanced documents of March 2026 as the journal's generators list them, working date
/// 15 May 2026.
class OpenItemsEdges : public testing::Test, protected LedgerLines {
protected:
    OpenItemsEdges() { session().gdatum = Date(2026, 5, 15); }

    static DocumentNumber header(Date day, bool debit) {
        return openHeaders(journal()).insert(
            {{sypohb::mena, "Kč"}, {sypohb::vystdat, day}, {sypohb::phdat, day}, {sypohb::ucstr, debit}},
            WriteContext(journal()))[sypohb::doklad];
    }

    struct Line {
        DocumentNumber document;
        QString cause;
        QString account;
        bool debit;
        Decimal amount;
        Date day;
        DocumentNumber item = {};
        QString partner = {};
        QString currency = {};
        Decimal foreign = 0;
    };

    static void line(const Line& each) {
        journal()
            .open(uckohb::table)
            .insert({{uckohb::doklad, each.document},
                     {uckohb::pricina, each.cause},
                     {uckohb::ucetno, each.account},
                     {uckohb::ucstr, each.debit},
                     {uckohb::datum, each.day},
                     {uckohb::castka, each.amount},
                     {uckohb::saldo, each.item},
                     {uckohb::prkod, each.partner},
                     {uckohb::smena, each.currency},
                     {uckohb::scastka, each.foreign}},
                    WriteContext(journal()));
    }

    static void rate(Date day, Decimal middle) {
        journal()
            .open(uckurz::table)
            .insert(
                {{uckurz::mena, "EUR"}, {uckurz::datum, day}, {uckurz::jednotka, 1}, {uckurz::stred, middle}},
                WriteContext(journal()));
    }

    /// The journal's unit, made current with the side of its open items.
    static Unit withOwnSide(int stavstr) {
        Cursor units = openTable(syjedn::table, "jednno");
        EXPECT_TRUE(units.seek("UD", "01"));
        units.update({{syjedn::stavstr, stavstr}});
        return journal();
    }

    TestFirm firm{{registerRules, registerReports}};
};

/// An invoice of 1 000 to ALFA paid 400 (debit header line: a receivable), a bill of 300 from BETA (credit
/// header line), an item with a header line on each side, and one of 80 without a header line whose
/// document is gone. Each row has the account, item and partner of its first line, the side true, and
/// nothing else but the figures and the period.
TEST_F(OpenItemsEdges, AnOpenItemsRowCarriesItsFirstLineAndItsKindAndNothingElse) {
    const DocumentNumber invoice = header(Date(2026, 3, 1), true);
    line({invoice, "A", "311", true, 1000, Date(2026, 3, 1), invoice, "ALFA"});
    line({header(Date(2026, 3, 5), false), "Z", "311", false, 400, Date(2026, 3, 5), invoice, "ALFA"});
    const DocumentNumber bill = header(Date(2026, 3, 2), false);
    line({bill, "A", "321", false, 300, Date(2026, 3, 2), bill, "BETA"});
    const DocumentNumber both = header(Date(2026, 3, 3), true);
    line({both, "A", "311", true, 500, Date(2026, 3, 3), both, "GAMA"});
    line({both, "A", "311", false, 100, Date(2026, 3, 4), both, "GAMA"});
    const DocumentNumber gone("UD0199999998");
    line({header(Date(2026, 3, 6), true), "Z", "311", true, 80, Date(2026, 3, 6), gone, "DELTA"});

    selectJournal("!ZRUSENO .AND. BETWEEN(DATUM,{1.3.2026},{31.3.2026})");
    registry().call("GENUCSALD", {false});
    EXPECT_EQ(workAreas::selected(), "DOCUCSALD");
    const QStringList rows =
        resultRows({"UCETNO", "PRKOD", "UCSTR", "CASTKA", "DCASTKA", "SCASTKA", "ODKAZL", "ODKAZD"});
    QStringList expected;
    // Ordered by the item's number: the three documents of this firm's numbering, then the one gone.
    expected << "311 ALFA true 600.00 1000.00 400.00 true 31.03.2026";
    expected << "321 BETA true -300.00 0.00 300.00 false 31.03.2026";
    expected << "311 GAMA true 400.00 500.00 100.00 false 31.03.2026";
    expected << "311 DELTA true 80.00 80.00 0.00 false 31.03.2026";
    EXPECT_EQ(rows, expected);
    for (const Record& row : workAreas::get("DocUcSald").clone().all()) {
        EXPECT_TRUE(row[uckohb::datum].isEmpty());
        EXPECT_TRUE(row[uckohb::doklad].isEmpty());
        EXPECT_EQ(row[uckohb::pricina], "");
        EXPECT_EQ(row[uckohb::smena], "");
    }
}

/// An unbalanced document is listed with the account, date and partner of its first line by the document's
/// order, and the filter stays: a line that it leaves out makes a balanced document unbalanced.
TEST_F(OpenItemsEdges, AnUnbalancedDocumentIsJudgedByTheLinesThatTheFilterLetsThrough) {
    const DocumentNumber spread = header(Date(2026, 3, 30), true);
    line({spread, "A", "311", true, 100, Date(2026, 3, 30), {}, "ALFA"});
    line({spread, "B", "604", false, 100, Date(2026, 4, 1), {}, "ALFA"});
    Cursor& source = selectJournal("!ZRUSENO .AND. DATUM <= {31.3.2026}");
    registry().call("GENUCDOKL");
    EXPECT_THAT(resultRows({"UCETNO", "DATUM", "PRKOD", "UCSTR", "CASTKA", "DCASTKA", "SCASTKA"}),
                ElementsAre("311 30.03.2026 ALFA true 100.00 100.00 0.00"));
    EXPECT_EQ(source.filter().text(), "!ZRUSENO .AND. DATUM <= {31.3.2026}");
    registry().call("RMUCDOKL");

    selectJournal("!ZRUSENO");
    registry().call("GENUCDOKL");
    EXPECT_TRUE(resultRows({"UCETNO"}).isEmpty());
    registry().call("RMUCDOKL");
}

/// The unbalanced documents are found by walking the source in the order of its documents, and the source
/// stays in that order.
TEST_F(OpenItemsEdges, TheUnbalancedDocumentsLeaveTheSourceInTheOrderOfItsDocuments) {
    line({header(Date(2026, 3, 30), true), "A", "311", true, 100, Date(2026, 3, 30)});
    Cursor& source = selectJournal("!ZRUSENO");
    source.orderBy("DATUM");
    registry().call("GENUCDOKL");
    EXPECT_EQ(resultRows({"CASTKA"}), QStringList{"100.00"});
    EXPECT_EQ(source.order().tag, "DOKLAD");
    registry().call("RMUCDOKL");
}

/// 100 EUR booked at 2 500 on the debit side, rates 25 on 1 March and 24,5 on 31 March. The end of the
/// period picks the rate; the unit's side decides which lines are the item's own. Own side debit: 100 left,
/// 2 450 at 24,5, difference −50; own side credit: the debit is the settlement, −100 and −2 500 left,
/// −2 450, difference +50.
TEST_F(OpenItemsEdges, TheRevaluationTakesTheRateOfThePeriodsEndAndTheSideOfTheUnit) {
    rate(Date(2026, 3, 1), 25);
    rate(Date(2026, 3, 31), 24.5_d);
    const DocumentNumber invoice = header(Date(2026, 3, 2), true);
    line({invoice, "A", "311", true, 2500, Date(2026, 3, 2), invoice, "ALFA", "EUR", 100});
    const struct {
        int stavstr;
        QString filter;
        QString row;
    } cases[] = {
        {1, "DATUM < {1.4.2026}", "true 100.00 2500.00 24.500000 2450.00 -50.00"},
        {1, "DATUM <= {30.3.2026}", "true 100.00 2500.00 25.000000 2500.00 0.00"},
        {1, "BETWEEN(DATUM,{1.3.2026},{31.3.2026})", "true 100.00 2500.00 24.500000 2450.00 -50.00"},
        {1, "DATUM >= {1.3.2026}", "true 100.00 2500.00 24.500000 2450.00 -50.00"},
        {0, "DATUM < {1.4.2026}", "false -100.00 -2500.00 24.500000 -2450.00 50.00"},
    };
    for (const auto& each : cases) {
        const UnitScope unit(withOwnSide(each.stavstr));
        selectJournal(each.filter);
        registry().call("GENDOKURO");
        EXPECT_EQ(workAreas::selected(), "DOCDOKURO");
        EXPECT_THAT(resultRows({"UCSTR", "DCASTKA", "CASTKA", "ODKAZC", "SCASTKA", "ODKAZN"}),
                    ElementsAre(each.row))
            << each.stavstr << " " << each.filter.toStdString();
        registry().call("RMDOKURO");
    }
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

/// The open items take the source's relations with them, so that a layout prints the related rows beside each
/// item as it would beside the journal: of four relations of the journal, the first three are copied.
TEST_F(OpenItemsEdges, TheOpenItemsCarryTheFirstThreeRelationsOfTheSource) {
    const DocumentNumber invoice = header(Date(2026, 3, 1), true);
    line({invoice, "A", "311", true, 1000, Date(2026, 3, 1), invoice, "ALFA"});
    selectJournal("!ZRUSENO");
    const QStringList children{"rel_ucty", "rel_partneri", "rel_hlavicky", "rel_ctvrta"};
    for (const QString& child : children) {
        workAreas::close(child);
        workAreas::add(child, journal().open(uckohb::table, "UCETNO"));
        workAreas::relate("journal", {child, Formula("UCETNO")});
    }
    registry().call("GENUCSALD", {false});
    QStringList related;
    for (const Relation& relation : workAreas::relations("DocUcSald"))
        related << relation.child.toLower();
    related.sort();
    EXPECT_THAT(related, ElementsAre("rel_hlavicky", "rel_partneri", "rel_ucty"));
    registry().call("RMUCSALD");
    for (const QString& child : children)
        workAreas::close(child);
}

} // namespace
} // namespace tavelorn
