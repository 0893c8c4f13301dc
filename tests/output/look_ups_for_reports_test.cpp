#include "core/context/session.h"
#include "core/open_tables.h"
#include "handles/obprtn.h"
#include "handles/skdopr.h"
#include "handles/sypohb.h"
#include "handles/sypres.h"
#include "handles/sypval.h"
#include "handles/ucmeny.h"
#include "handles/ucplat.h"
#include "handles/uctype.h"
#include "platform/formula/formula.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/structure.h"
#include "pricing/module.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <QRegularExpression>
#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// The look-ups that layouts call, by their names, from a printed table of the caller's that stays selected.
class LookUpsForReports : public testing::Test {
protected:
    LookUpsForReports() {
        Cursor printed = makeScratchTable({FieldDefinition::parse("DEVCASTKA", "N 12,2")});
        for (const int amount : {10, 20, 30, 40})
            printed.insert(printed.newRecord().setValue("devcastka", amount));
        workAreas::add("tistena", std::move(printed));
        workAreas::select("tistena");
    }

    ~LookUpsForReports() override { workAreas::close("tistena"); }

    static Value evaluate(const QString& formula) { return Formula(formula).evaluate(); }

    TestFirm firm{{registerPricing}};
    ScriptedPrompter user;
};

// Each look-up gives its value, or the empty value named for a missing row, and leaves the printed table
// selected with no table of its own left open.
TEST_F(LookUpsForReports, EachGivesItsValueOrItsEmptyOneAndLeavesThePrintedTableSelected) {
    openTable(ucmeny::table).insert({{ucmeny::mena, "AAA"}});
    openTable(ucmeny::table).insert({{ucmeny::mena, "ZZZ"}});
    openTable(uctype::table).insert({{uctype::ucetno, "999"}, {uctype::ucettyp, "*"}});
    openTable(uctype::table).insert({{uctype::ucetno, "999100"}, {uctype::ucettyp, "A"}});
    openTable(uctype::table).insert({{uctype::ucetno, "998"}, {uctype::ucettyp, "*"}});
    openTable(uctype::table).insert({{uctype::ucetno, "998100"}, {uctype::ucettyp, "*"}});
    openTable(ucplat::table).insert({{ucplat::platba, "ZK"}, {ucplat::popis, "Zkušební platba"}});
    openTable(skdopr::table).insert({{skdopr::doprava, "ZK"}, {skdopr::popis, "Zkušební doprava"}});
    openTable(sypres::table)
        .insert({{sypres::cisel, "SKCISL"},
                 {sypres::klic, "A1"},
                 {sypres::vlastn, "VELIKOST"},
                 {sypres::vkod, "XL"}});
    openTable(sypval::table)
        .insert({{sypval::cisel, "SKCISL"},
                 {sypval::vlastn, "VELIKOST"},
                 {sypval::vkod, "XL"},
                 {sypval::popis, ""}});

    const QStringList aliases = workAreas::aliases();
    const std::pair<const char*, Value> cases[]{
        {"VRATSBPOLE('UCMENY01', 'MENA', 'AA', 'MENA')", "AAA"},
        {"VRATSBPOLE('UCMENY01', 'MENA', '', 'MENA', .T.)", "ZZZ"},
        {"VRATSBPOLE('UCMENY01', 'MENA', 'XXX', 'DATE()')", Date()},
        {"VRATSBPOLE('UCMENY01', 'MENA', 'XXX', 'MENA')", ""},
        {"VRATSBPOLE('UCMENY01', 'MENA', 'XXX', 'MENA = \"EUR\"')", false},
        {"LOKSBPOLE('UCMENY01', 'MENA', '.F.', 'DATE()')", ""},
        // The account's own row is "*", its first analytic account is of type A; 998 has only "*".
        {"VRATUCTYP('999')", "A"},
        {"VRATUCTYP('998')", ""},
        {"VRATUCPLAT('ZK')", "Zkušební platba"},
        {"VRATUCPLAT('NI')", ""},
        {"VRATSKDOPR('ZK')", "Zkušební doprava"},
        {"VRATSKDOPR('NI')", ""},
        // A value without a description gives its code; a row without the property gives nothing.
        {"VRATCISLPROP('SKCISL', 'A1', 'VELIKOST', .T.)", "XL"},
        {"VRATCISLPROP('SKCISL', 'A2', 'VELIKOST')", ""},
        {"VRATDPH(100, '', .F.)", 0},
    };
    for (const auto& [formula, expected] : cases) {
        SCOPED_TRACE(formula);
        const Value value = evaluate(formula);
        EXPECT_EQ(value.is(ValueType::Text) ? Value(value.text().trimmed()) : value, expected);
        EXPECT_EQ(workAreas::selected().toLower(), "tistena");
        EXPECT_EQ(workAreas::aliases(), aliases);
    }
}

// The sum goes over the rows that the printed table's filter lets through, and its row stays.
TEST_F(LookUpsForReports, TheSumOfAmountsTakesTheFilteredRowsAndKeepsTheRow) {
    Cursor& printed = workAreas::get("tistena");
    printed.setFilter("DEVCASTKA <> 20");
    ASSERT_TRUE(printed.top());
    ASSERT_TRUE(printed.next());
    EXPECT_EQ(evaluate("SumDevCastku()"), Value(80));
    EXPECT_EQ(evaluate("tistena.devcastka"), Value(30));
}

// Debts settled in their currency count for nothing, whatever their home balance, and a cancelled document,
// whose number is in lower case, is not of the module. Hand working: credit 500; an overdue 600 settled in
// its currency, and an overdue cancelled 600: nothing overdue, false; an overdue 500 more: true.
TEST_F(LookUpsForReports, OnlyUnsettledDocumentsOfTheModuleUseUpTheCredit) {
    openTable(obprtn::table).insert({{obprtn::jednno, "01"}, {obprtn::kod, "ALFA"}, {obprtn::kredit1, 500}});
    const auto invoice = [](const DocumentNumber& number, Decimal settled) {
        openTable(sypohb::table)
            .insert({{sypohb::doklad, number},
                     {sypohb::prkod, "ALFA"},
                     {sypohb::castka, 600},
                     {sypohb::devcastka, 600},
                     {sypohb::devuhraz, settled},
                     {sypohb::spldat, session().gdatum - 1}});
    };
    invoice(DocumentNumber("FV0100000001"), 600);
    invoice(DocumentNumber("fv0100000002"), 0);
    EXPECT_EQ(evaluate("KONTRKREDIT('FV', 'ALFA')"), Value(false));
    invoice(DocumentNumber("FV0100000003"), 0);
    EXPECT_EQ(evaluate("KONTRKREDIT('FV', 'ALFA')"), Value(true));
}

// The count of open work areas is asked about before it is given; answered Zrušit, no list is opened. Hand
// working: the printed table and two more open here, beside those the session keeps, so three more than
// before the first was added.
TEST_F(LookUpsForReports, TheCountOfOpenWorkAreasIsAskedAboutAndGiven) {
    workAreas::close("tistena");
    const int before = int(workAreas::aliases().size());
    for (const QString alias : {"tistena", "druha", "treti"})
        workAreas::add(alias, makeScratchTable({FieldDefinition::parse("KOD", "C 2")}));
    const int open = before + 3;
    user.expect("Počet otevřených oblastí je " + QString::number(open), Answer::Cancel);
    EXPECT_EQ(evaluate("VRATPOCTAB()").number(), open);
    user.verify();
    ASSERT_EQ(user.messages().size(), 1u);
    const Message& asked = user.messages()[0];
    EXPECT_TRUE(asked.text.contains("Chcete otevřít seznam otevrřených oblastí ?"))
        << asked.text.toStdString();
    EXPECT_LT(asked.text.indexOf(QString::number(open)), asked.text.indexOf("Chcete"));
    EXPECT_TRUE(asked.text.contains(QRegularExpression("[\\r\\n]Chcete"))) << "on a line of its own";
    EXPECT_EQ(asked.buttons, std::vector<Answer>({Answer::Ok, Answer::Cancel}));
    workAreas::close("druha");
    workAreas::close("treti");
}

} // namespace
} // namespace tavelorn
