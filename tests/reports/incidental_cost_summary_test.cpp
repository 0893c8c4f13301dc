// The summary of incidental acquisition costs, called as a report definition's formulas call it, over
// accounting groups of its own and journal lines written straight into the store, each figure worked by hand.

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckodz.h"
#include "handles/uckohb.h"
#include "handles/ucprkd.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/czech.h"
#include "platform/values/structure.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

#include <QRegularExpression>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

const QStringList criteria{"_donakodz", "_donakodpn", "_donakodpp", "_doprnak", "_skldona"};

class IncidentalCostSummary : public testing::Test {
protected:
    IncidentalCostSummary() {
        session().gdatum = Date(2026, 3, 16);
        for (const QString& name : criteria)
            variables::release(name);
        // Groups of the test's own: two goods groups that share a stock account, one of material, one that
        // is no goods, and a goods group without a stock account.
        const Unit books = firm.unit("UC");
        Cursor groups = books.open(uckodz::table);
        for (bool more = groups.top(); more; more = groups.next())
            groups.remove();
        Cursor accounts = books.open(ucprkd::table);
        for (bool more = accounts.top(); more; more = accounts.next())
            accounts.remove();
        group("ZB", true, "132");
        group("ZB2", true, "132");
        group("MA", true, "112");
        group("SL", false, "999");
        group("BEZ", true, "");
        accountRow("ZB", "TUZ", "131", "504");
        accountRow("ZB", "DOV", "1311", "5041");
        accountRow("ZB2", "TUZ", "131", "");
        accountRow("MA", "TUZ", "111", "501");
        accountRow("SL", "TUZ", "777", "778");
        accountRow("BEZ", "TUZ", "666", "667");
    }

    ~IncidentalCostSummary() override {
        registry().call("RMUCDOPNA");
        for (const QString& name : criteria)
            variables::release(name);
    }

    void group(const QString& code, bool goods, const QString& stock) const {
        firm.unit("UC")
            .open(uckodz::table)
            .insert({{uckodz::kodz, code}, {uckodz::zbozi, goods}, {uckodz::ucetskl, stock}});
    }

    void accountRow(const QString& group, const QString& kind, const QString& bought,
                    const QString& sold) const {
        firm.unit("UC")
            .open(ucprkd::table)
            .insert({{ucprkd::kodz, group},
                     {ucprkd::kodp, kind},
                     {ucprkd::ucetcpo, bought},
                     {ucprkd::ucetdpr, sold}});
    }

    void line(const QString& account, bool debit, int amount, Date day, const QString& cause = "B",
              bool cancelled = false) const {
        const Unit journal = firm.unit("UD");
        const DocumentNumber document = openHeaders(journal).insert(
            {{sypohb::mena, "Kč"}, {sypohb::phdat, day}}, WriteContext(journal))[sypohb::doklad];
        journal.open(uckohb::table)
            .insert({{uckohb::doklad, document},
                     {uckohb::pricina, cause},
                     {uckohb::ucetno, account},
                     {uckohb::ucstr, debit},
                     {uckohb::datum, day},
                     {uckohb::castka, amount},
                     {uckohb::zruseno, cancelled}},
                    WriteContext(journal));
    }

    void closedUpTo(Date day) const {
        Cursor units = openTable(syjedn::table, "jednno");
        ASSERT_TRUE(units.seek("UC", "01"));
        units.update({{syjedn::uzdat, day}});
    }

    /// The journal written in the test: closed up to 31 January, so that the first open day F is 1 February.
    void journal() const {
        closedUpTo(Date(2026, 1, 31));
        line("132", true, 1000, Date(2026, 1, 31)); // the day before F: opening stock
        line("132", false, 300, Date(2026, 1, 20));
        line("1321", true, 9999, Date(2026, 1, 31));   // not the stock account 132
        line("112", true, 200, Date(2026, 2, 1));      // F: no longer opening stock
        line("131", true, 400, Date(2026, 2, 1));      // F: an open-period acquisition
        line("131", true, 50, Date(2026, 3, 10), "C"); // a stock line, net turnover only
        line("1311", true, 30, Date(2026, 3, 10), "K");
        line("111", false, 60, Date(2026, 2, 15));
        line("131", true, 20, Date(2026, 1, 31));           // before F
        line("131", true, 7, Date(2026, 3, 1), "B", true);  // cancelled
        line("504", true, 11, Date(2026, 3, 2), "B", true); // cancelled
        line("1329", true, 90, Date(2026, 1, 31));
        line("1329", false, 15, Date(2026, 1, 20));
        line("1329", false, 25, Date(2026, 2, 1));
        line("1329", false, 35, Date(2026, 2, 28)); // the day before S
        line("1329", false, 45, Date(2026, 3, 1));
        line("1319", true, 60, Date(2026, 2, 1));
        line("1319", false, 10, Date(2026, 3, 5));
        line("1319", true, 40, Date(2026, 3, 5));
        line("504", true, 500, Date(2026, 2, 1)); // between F and S
        line("504", true, 250, Date(2026, 3, 1)); // S
        line("501", false, 20, Date(2026, 3, 2));
        line("504", true, 3, Date(2026, 3, 17)); // after the working date, within the range
        line("504", true, 9, Date(2026, 4, 1));  // after the range
        line("778", true, 70, Date(2026, 3, 3)); // the sold stock of a group that is no goods
        line("667", true, 80, Date(2026, 3, 3)); // and of a group without a stock account
        line("666", true, 90, Date(2026, 3, 3));
    }

    /// Selects the journal with the report generator's filter and runs the formula on it.
    Value run(const QString& filter, const QString& formula) const {
        registry().call("RMUCDOPNA");
        workAreas::close("zdroj");
        workAreas::add("zdroj", firm.unit("UD").open(uckohb::table))
            .setFilter(filter.isEmpty() ? Formula() : Formula(filter));
        workAreas::select("zdroj");
        return Formula(formula).evaluate();
    }

    static QString shown(const Value& value) {
        if (value.is(ValueType::Date))
            return czech::date(value.as<Date>());
        if (value.is(ValueType::Number))
            return value.as<Decimal>().toString(0);
        return value.as<QString>().trimmed();
    }

    static QStringList result(const QStringList& fields) {
        QStringList all;
        Cursor rows = workAreas::get("DocUcDopNa").clone();
        for (const Record& row : rows.all()) {
            QStringList values;
            for (const QString& field : fields)
                values << shown(row.value(field));
            all << values.join(u' ');
        }
        return all;
    }

    static QStringList listed(const QString& field) {
        const QStringList texts = result({field});
        return texts.size() == 1 ? texts.front().split(u',')
                                 : QStringList{"rows: " + QString::number(texts.size())};
    }

    const TestFirm firm{{registerRules, registerReports}};
};

const QString range = "!ZRUSENO .AND. BETWEEN(DATUM, {1.3.2026}, {31.3.2026})";
const QStringList amounts{"POCPORSTAV", "OBRMDPOR", "OBRDNPOR", "POCNAKSTAV",
                          "OBRMDNAK",   "OBRMDPRO", "OBRDALNAK"};

TEST_F(IncidentalCostSummary, EachSwitchTakesTheColumnsOfItsDateWindows) {
    journal();
    struct Case {
        const char* formula;
        QString figures;
    };
    // F 1.2., S 1.3., E 31.3.; amounts in the order of the result's fields.
    // Default: stock < F 1000 − 300; acquisition F..E debit 400 (cause C and K left out), net 400 + 50 + 30 −
    // 60; incidental in stock < F 90 − 15; incidental debit F..E 60 + 40; sold S..E 250 + 3; credit of
    // incidental in stock F..S−1 25 + 35. invypocet: stock < S adds 200 of 112; acquisition S..E debit none,
    // net 50 + 30; incidental in stock < S 75 − 25 − 35; incidental debit S..E 40; credit on 28.2. alone 35.
    // inuplatnene, also beside invypocet: as the default with sold stock over F..E, 500 + 250 + 3.
    const std::vector<Case> cases{
        {"GENUCDOPNA()", "700 400 420 75 100 253 60"},
        {"GENUCDOPNA(.T.)", "900 0 80 15 40 253 35"},
        {"GENUCDOPNA(.F., .T.)", "700 400 420 75 100 753 60"},
        {"GENUCDOPNA(.T., .T.)", "700 400 420 75 100 753 60"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(run(range, each.formula), Value(true)) << each.formula;
        EXPECT_EQ(workAreas::selected(), "DOCUCDOPNA") << each.formula;
        EXPECT_THAT(result(amounts), ElementsAre(each.figures)) << each.formula;
        EXPECT_THAT(result({"UZDAT", "MINDAT", "MAXDAT"}), ElementsAre("01.02.2026 01.03.2026 31.03.2026"))
            << each.formula;
    }
}

TEST_F(IncidentalCostSummary, TheListsComeFromGoodsGroupsWithAStockAccountEachAccountOnce) {
    journal();
    run(range, "GENUCDOPNA()");
    EXPECT_THAT(listed("SKLAD"), UnorderedElementsAre("132", "112"));
    EXPECT_THAT(listed("PORIZENI"), UnorderedElementsAre("131", "1311", "111"));
    EXPECT_THAT(listed("PRODANO"), UnorderedElementsAre("504", "5041", "501"));
    EXPECT_THAT(listed("DN"), ElementsAre("1319"));
    EXPECT_THAT(listed("SKLADDN"), ElementsAre("1329"));

    // Items of the criteria are beginnings: Z takes ZB and ZB2, T the document group TUZ, D the group DOV;
    // the incidental accounts are taken as typed, each a beginning too.
    variables::publish({"_donakodz", QString("Z")});
    variables::publish({"_donakodpn", QString("T")});
    variables::publish({"_donakodpp", QString("D")});
    variables::publish({"_doprnak", QString("1319,66")});
    variables::publish({"_skldona", QString("1329,77")});
    run(range, "GENUCDOPNA()");
    EXPECT_THAT(listed("SKLAD"), ElementsAre("132"));
    EXPECT_THAT(listed("PORIZENI"), ElementsAre("131"));
    EXPECT_THAT(listed("PRODANO"), ElementsAre("5041"));
    EXPECT_THAT(listed("DN"), ElementsAre("1319", "66"));
    EXPECT_THAT(listed("SKLADDN"), ElementsAre("1329", "77"));
    // The stock of 112 is left out; acquisition net 400 + 50, 1311 and 111 no longer taken; 666 and 667
    // begin with 66 and count as incidental, on 3.3. within F..E: 100 + 90 + 80; 504 is no longer sold
    // stock; 778 begins with 77, but its debit is neither a balance before F nor a credit.
    EXPECT_THAT(result(amounts), ElementsAre("700 400 450 75 270 0 60"));

    // Two groups named.
    variables::publish({"_donakodz", QString("MA,ZB2")});
    variables::publish({"_donakodpn", QString()});
    variables::publish({"_donakodpp", QString()});
    run(range, "GENUCDOPNA()");
    EXPECT_THAT(listed("SKLAD"), UnorderedElementsAre("132", "112"));
    EXPECT_THAT(listed("PORIZENI"), UnorderedElementsAre("131", "111"));
    EXPECT_THAT(listed("PRODANO"), ElementsAre("501"));
}

TEST_F(IncidentalCostSummary, OnlyTheDateClauseOfTheFilterCounts) {
    journal();
    struct Case {
        QString filter;
        QString dates;
    };
    // The end defaults to the working date, 16.3.; without a date clause the range is 1.1. to 16.3.
    const std::vector<Case> cases{
        {"", "01.01.2026 16.03.2026"},
        {"UCETNO = '999'", "01.01.2026 16.03.2026"},
        {"UCETNO = '999' .AND. BETWEEN(DATUM, {1.3.2026}, {31.3.2026}) .AND. CASTKA > 1000000",
         "01.03.2026 31.03.2026"},
        {"DATUM <= {15.3.2026}", "01.01.2026 15.03.2026"},
        {"DATUM < {15.3.2026}", "01.01.2026 14.03.2026"},
        {"DATUM >= {2.3.2026}", "02.03.2026 16.03.2026"},
        {"datum > {2.3.2026}", "03.03.2026 16.03.2026"},
    };
    for (const Case& each : cases) {
        run(each.filter, "GENUCDOPNA()");
        EXPECT_THAT(result({"MINDAT", "MAXDAT"}), ElementsAre(each.dates)) << each.filter;
    }
    // Without a date clause: sold stock over 1.1..16.3. is 500 + 250; the credit of incidental costs held
    // in stock over F..S−1, 1.2. to 31.12.2025, is none. The other clauses take no line away.
    run("UCETNO = '999'", "GENUCDOPNA()");
    EXPECT_THAT(result(amounts), ElementsAre("700 400 420 75 100 750 0"));
}

TEST_F(IncidentalCostSummary, TheResultHasItsFieldsInOrder) {
    journal();
    run(range, "GENUCDOPNA()");
    QStringList fields;
    for (const FieldDefinition& field : workAreas::get("DocUcDopNa").shape()->structure()->fields())
        fields << (field.name.toUpper() + u' ' + field.typeText());
    const QStringList numbers{"POCPORSTAV", "OBRMDPOR", "OBRDNPOR", "POCNAKSTAV",
                              "OBRMDNAK",   "OBRMDPRO", "OBRDALNAK"};
    ASSERT_EQ(fields.size(), 15) << fields.join("; ").toStdString();
    for (int i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(fields[i], numbers[i] + " N 15,2");
    // The lists as long as their texts: "132,112" and the rest.
    EXPECT_EQ(fields[7], "SKLAD C 7");
    EXPECT_EQ(fields[8], "PORIZENI C 12");
    EXPECT_EQ(fields[9], "SKLADDN C 4");
    EXPECT_EQ(fields[10], "DN C 4");
    EXPECT_EQ(fields[11], "PRODANO C 12");
    EXPECT_EQ(fields[12], "UZDAT D");
    EXPECT_EQ(fields[13], "MINDAT D");
    EXPECT_EQ(fields[14], "MAXDAT D");
}

TEST_F(IncidentalCostSummary, TheShareOfTheCostsFallingOnTheGoodsSoldIsTold) {
    journal();
    {
        ScriptedPrompter script;
        script.expect("");
        EXPECT_EQ(Formula("STAUCDOPNA()").evaluate(), Value(true));
        script.verify();
        ASSERT_EQ(script.messages().size(), 1u);
        const QString notBuilt = script.messages().front().text;

        // The costs falling on the goods sold, in crowns: (75 + 100) ÷ (700 + 400) × 253 = 40,25. A hundred
        // times that, the share read as a percentage, would be more than the incidental costs themselves.
        run(range, "GENUCDOPNA()");
        script.expect("");
        EXPECT_EQ(Formula("STAUCDOPNA()").evaluate(), Value(true));
        script.verify();
        ASSERT_EQ(script.messages().size(), 2u);
        const QString told = script.messages().back().text;
        EXPECT_NE(told, notBuilt);
        EXPECT_TRUE(told.contains(QRegularExpression("40[.,]25 Kč"))) << told.toStdString();
    }
    EXPECT_EQ(Formula("RMUCDOPNA()").evaluate(), Value(true));
    EXPECT_FALSE(workAreas::find("DocUcDopNa"));
    EXPECT_EQ(Formula("RMUCDOPNA()").evaluate(), Value(true)) << "nothing left to remove";
}

TEST_F(IncidentalCostSummary, AJournalWithoutTheirAccountsGivesAnEmptyResultAndNoShare) {
    line("1321", true, 500, Date(2026, 3, 2));
    line("999", false, 500, Date(2026, 3, 2));
    EXPECT_EQ(run(range, "GENUCDOPNA()"), Value(true));
    EXPECT_EQ(workAreas::selected(), "DOCUCDOPNA");
    EXPECT_THAT(result({"POCPORSTAV"}), IsEmpty());
    ScriptedPrompter script;
    script.expect("");
    EXPECT_EQ(Formula("STAUCDOPNA()").evaluate(), Value(true));
    script.verify();
    EXPECT_EQ(script.messages().size(), 1u);
}

} // namespace
} // namespace tavelorn
