#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "reports/ledger_lines.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class VatTotalsByAccountEdges : public testing::Test, protected LedgerLines {
protected:
    static QStringList structure() {
        QStringList fields;
        for (const FieldDefinition& field :
             workAreas::get(workAreas::selected()).shape()->definition().fields)
            fields << field.name + " " + field.typeText();
        return fields;
    }

    static QString typeOf(const QString& name) {
        for (const FieldDefinition& field : workAreas::get("journal").shape()->definition().fields)
            if (field.name == name)
                return name + " " + field.typeText();
        return name + " missing";
    }

    TestFirm firm{{registerRules, registerReports}};
};

/// The VAT totals have the ten fields of their layout with the journal's types; each run of an account and
/// code takes its date and side from its first line by the journal's order, here the credit of 2 March.
TEST_F(VatTotalsByAccountEdges, TheTotalsHaveTheirTenFieldsAndTheDateAndSideOfTheFirstLine) {
    post(Date(2026, 3, 2), {{"343", false, 42, "T21", 200}, {"311", true, 42}});
    post(Date(2026, 3, 9), {{"343", true, 210, "T21", 1000}, {"321", false, 210}});
    Cursor& source = selectJournal("!ZRUSENO .AND. UCETNO = \"343\"");
    source.orderBy("DATUM");
    registry().call("GENUCDPH", {true});
    QStringList expected;
    for (const QString name :
         {"UCETNO", "DATUM", "UCSTR", "CASTKA", "DCASTKA", "SCASTKA", "ODKAZC", "ODKAZN", "DOKLAD", "SALDO"})
        expected << typeOf(name);
    EXPECT_EQ(structure(), expected);
    EXPECT_THAT(resultRows({"UCETNO", "ODKAZC", "DATUM", "UCSTR", "CASTKA", "ODKAZN", "DCASTKA", "SCASTKA"}),
                ElementsAre("343 T21 02.03.2026 false 210.00 1000.00 42.00 200.00"));

    // The source keeps the filter and the order it had.
    EXPECT_EQ(source.filter().text(), "!ZRUSENO .AND. UCETNO = \"343\"");
    EXPECT_EQ(source.order().tag, "DATUM");
    registry().call("RMUCDPH");
}

/// The amount and the base of a run's first line are written as text of twelve characters with the
/// decimals that fit: 123 456 789,25 whole, 1 234 567 890,24 with one decimal, 12 345 678 901,40 with none,
/// and so without a decimal point. The sums keep the whole base.
class TwelveCharacters : public VatTotalsByAccountEdges {
protected:
    static QString textOf(const QString& account, Decimal base) {
        const DocumentNumber document =
            openHeaders(journal()).insert({{sypohb::mena, "Kč"}, {sypohb::phdat, Date(2026, 3, 2)}},
                                          WriteContext(journal()))[sypohb::doklad];
        journal()
            .open(uckohb::table)
            .insert({{uckohb::doklad, document},
                     {uckohb::pricina, "Z"},
                     {uckohb::ucetno, account},
                     {uckohb::ucstr, true},
                     {uckohb::datum, Date(2026, 3, 2)},
                     {uckohb::castka, 21},
                     {uckohb::odkazc, "T21"},
                     {uckohb::odkazn, base}},
                    WriteContext(journal()));
        selectJournal("!ZRUSENO .AND. UCETNO = \"" + account + "\"");
        registry().call("GENUCDPH", {true});
        const QStringList rows = resultRows({"ODKAZN", "SALDO", "DOKLAD"});
        registry().call("RMUCDPH");
        return rows.value(0);
    }
};

TEST_F(TwelveCharacters, ABaseKeepsTheDecimalsThatFitTwelveCharacters) {
    EXPECT_EQ(textOf("343", 123456789.25_d), "123456789.25 123456789.25 21.00");
    EXPECT_EQ(textOf("344", 1234567890.24_d), "1234567890.24 1234567890.2 21.00");
}

TEST_F(TwelveCharacters, ABaseOfElevenDigitsIsWrittenWithoutADecimalPoint) {
    EXPECT_EQ(textOf("345", 12345678901.4_d), "12345678901.40 12345678901 21.00");
}

/// The results of the two account types leave the source in the order they found it in.
TEST_F(VatTotalsByAccountEdges, TheResultsOfTheTwoTypesLeaveTheSourcesOrder) {
    post(Date(2026, 3, 2), {{"501", true, 200}, {"221", false, 200}});
    Cursor& source = selectJournal("!ZRUSENO");
    source.orderBy("DATUM");
    registry().call("GENUCVYSL", {"N", "V"});
    EXPECT_THAT(resultRows({"UCETNO", "CASTKA"}), ElementsAre("501 200.00"));
    EXPECT_EQ(source.order().tag, "DATUM");
    EXPECT_EQ(source.filter().text(), "!ZRUSENO");
    registry().call("RMUCVYSL");
}

} // namespace
} // namespace tavelorn
