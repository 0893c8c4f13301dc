#include "journal_entries.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/open_tables.h"
#include "handles/syrepo.h"
#include "handles/sysest.h"
#include "handles/syspol.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/values/array.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

/// The journal's report definition and copies of it that lack what a definition needs.
class ReportGeneratorWindow : public testing::Test {
protected:
    ReportGeneratorWindow() {
        shell.logIn();
        postByHand(Unit(session().firm(), "UD", "01"), Date(2026, 3, 2),
                   {{"221", true, 100}, {"311", false, 100}});
    }

    /// A copy of the journal's definition under another code, changed; with or without its criteria.
    static void copyJournal(const QString& code, const Changes& changes, bool withCriteria) {
        Cursor definitions = openTable(sysest::table, "sestkod");
        ASSERT_TRUE(definitions.seek("UCDENIK"));
        Record copy = definitions.record();
        copy.set(sysest::sestkod, code);
        copy.set(changes);
        definitions.insert(copy);
        if (!withCriteria)
            return;
        Cursor criteria = openTable(syspol::table, "sestkod");
        std::vector<Record> rows;
        for (const Record& row : criteria.startingWith("UCDENIK"))
            rows.push_back(row);
        for (Record& row : rows) {
            row.set(syspol::sestkod, code);
            criteria.insert(row);
        }
    }

    User& open(const QString& code, const QString& unit = "01") {
        return user.start([code, unit] { registry().call("GENSEST", {code, unit, "UCKOHB10"}); });
    }

    TestShell shell;
    User& user = shell.user;
};

TEST_F(ReportGeneratorWindow, ItsCaptionIsTheDefinitionsNameAndItsGridHasTheFiveColumns) {
    open("UCDENIK");
    EXPECT_EQ(user.title(), "Deník účetních zápisů");
    EXPECT_THAT(user.headers("vyber"),
                ElementsAre("Dle", "Položka pro výběr", "Typ výběru", "Hodnota", "Opak"));
    // Only a ticked criterion takes a kind, a value and a negation; its name is never typed over.
    EXPECT_FALSE(user.isVisible("Vybrat")) << "the first criterion is not ticked";
    for (const QString button : {"Zobrazit", "Tisk"})
        EXPECT_TRUE(user.isEnabled(button)) << button.toStdString();
    user.press("ESCAPE");
    EXPECT_THAT(user.windows(), Not(Contains("Deník účetních zápisů")));
}

// A definition that cannot be run opens no window: an empty code says nothing, the others say why.
TEST_F(ReportGeneratorWindow, ADefinitionThatCannotBeRunOpensNoWindow) {
    copyJournal("ZKBEZPOL", {}, false);
    copyJournal("ZKBEZSB", {{sysest::zaklsoub, ""}}, true);
    open("");
    EXPECT_THAT(user.windows(), Not(Contains("Deník účetních zápisů")));
    for (const auto& [code, unit] : {std::pair{QString("ZKNENI"), QString("01")},
                                     {QString("ZKBEZPOL"), QString("01")},
                                     {QString("ZKBEZSB"), QString("01")},
                                     {QString("UCDENIK"), QString("99")}}) {
        SCOPED_TRACE((code + " " + unit).toStdString());
        open(code, unit);
        ASSERT_TRUE(user.isAsked("")) << "a message that tells why";
        user.click("OK");
        EXPECT_THAT(user.windows(), Not(Contains("Deník účetních zápisů")));
    }
}

// Criteria that no line meets show a message and no result window; nothing is printed either.
TEST_F(ReportGeneratorWindow, CriteriaThatNothingMeetsShowNoResult) {
    open("UCDENIK").clickCell("vyber", 0, "Dle").clickCell("vyber", 0, "Hodnota").type("1.1.2020,2.1.2020\t");
    for (const QString button : {"Zobrazit", "Tisk"}) {
        SCOPED_TRACE(button.toStdString());
        user.click(button);
        ASSERT_TRUE(user.isAsked("")) << "a message that nothing was found";
        user.click("OK");
        EXPECT_EQ(user.title(), "Deník účetních zápisů");
        EXPECT_FALSE(user.isVisible("zobraz"));
        EXPECT_THAT(user.windows(), Not(Contains("Správce tisku")));
    }
    user.click("Skončit");
}

// The result of the journal: its caption, its buttons as the settings allow them, and Esc closing it.
TEST_F(ReportGeneratorWindow, TheResultWindowsButtonsFollowTheSettingsAndEscClosesIt) {
    open("UCDENIK").click("Zobrazit");
    EXPECT_EQ(user.title(), "Deník účetních zápisů");
    EXPECT_EQ(user.column("zobraz", "Doklad").size(), 2) << "the posting's two sides";
    for (const QString button : {"Zavřít", "Uložit", "Statistika", "Souhrn"})
        EXPECT_TRUE(user.isVisible(button)) << button.toStdString();
    EXPECT_TRUE(user.isEnabled("Souhrn")) << "the journal's view has an amount to sum";
    EXPECT_FALSE(user.isVisible("expdata"));
    user.press("ESCAPE");
    EXPECT_FALSE(user.isVisible("zobraz"));
    EXPECT_EQ(user.title(), "Deník účetních zápisů");
    user.click("Skončit");

    shell.set("BLOKSOUH", true, {"SY"});
    open("UCDENIK").click("Zobrazit");
    EXPECT_FALSE(user.isVisible("souhrn"));
    EXPECT_TRUE(user.isVisible("Statistika"));
    user.click("Zavřít").click("Skončit");
}

// The detail of a line lists the journal lines of its document; a detail condition that yields nothing lists
// every line of the detail table. Hand working: two postings of two sides each, so 2 lines and 4 lines.
TEST_F(ReportGeneratorWindow, TheDetailListsTheLinesOfTheDocumentOrEveryLineWithoutACondition) {
    postByHand(Unit(session().firm(), "UD", "01"), Date(2026, 3, 5), {{"221", true, 70}, {"311", false, 70}});
    open("UCDENIK").click("Zobrazit").click("detail");
    EXPECT_EQ(user.title(), "Detail");
    EXPECT_EQ(user.column("detail", "Doklad").size(), 2);
    EXPECT_TRUE(user.isVisible("Zavřít"));
    EXPECT_TRUE(user.isVisible("Ulož"));
    user.press("ESCAPE");
    EXPECT_EQ(user.title(), "Deník účetních zápisů");
    user.click("Zavřít").click("Skončit");

    Cursor definitions = openTable(sysest::table, "sestkod");
    ASSERT_TRUE(definitions.seek("UCDENIK"));
    definitions.update({{sysest::detwhere, "''"}});
    open("UCDENIK").click("Zobrazit").click("detail");
    EXPECT_EQ(user.title(), "Detail");
    EXPECT_EQ(user.column("detail", "Doklad").size(), 4);
    user.click("Zavřít");
    user.click("Zavřít").click("Skončit");
}

// The conditions of a detail, built from the result row that the user stands on, by the generator's name.
// Hand working: the journal's lines in date order, the two sides of 2.3.2026 first, then the two of 5.3.2026:
// the first row covers every date up to its own, a later row its own date; the account's condition names
// the account of the row (221 on the third) and, the journal's base condition !ZRUSENO being the base table's
// filter, adds it; the document's condition names the row's document.
TEST_F(ReportGeneratorWindow, TheDetailConditionsAreBuiltFromTheRowStoodOn) {
    postByHand(Unit(session().firm(), "UD", "01"), Date(2026, 3, 5), {{"221", true, 70}, {"311", false, 70}});
    open("UCDENIK").click("Zobrazit");
    ASSERT_EQ(user.title(), "Deník účetních zápisů");
    const QString generator = Window::active()->publicName();
    const auto condition = [&](const char* routine) { return registry().call(routine, {generator}).text(); };
    const QStringList documents = user.column("zobraz", "Doklad");
    ASSERT_EQ(documents.size(), 4);

    user.pickRow("zobraz", 0);
    EXPECT_EQ(condition("VratUcFAnlWhere"), "DATUM<={02.03.2026}");
    EXPECT_EQ(condition("VratSaldoWhere"), "SALDO=\"" + documents[0] + "\"");
    user.pickRow("zobraz", 2);
    EXPECT_EQ(condition("VratUcFAnlWhere"), "DATUM={05.03.2026}");
    EXPECT_EQ(condition("VratSaldoWhere"), "SALDO=\"" + documents[2] + "\"");
    // The account as its field of ten characters holds it; the base condition is the filter, in brackets so
    // that a filter joined by .OR. keeps its meaning after the .AND.
    EXPECT_EQ(condition("VratStavWhere"), "UCETNO=\"221       \".AND.(!ZRUSENO)");
    user.click("Zavřít").click("Skončit");
}

/// Criteria rows of a copy of the journal: each ticked, on the account, of the kind and value given.
void addCriteria(const QString& code, int count, const QString& kind, const QString& value,
                 const QString& picker = "") {
    Cursor criteria = openTable(syspol::table);
    for (int n = 1; n <= count; ++n)
        criteria.insert({{syspol::sestkod, code},
                         {syspol::poradi, n},
                         {syspol::sestpol, "UCETNO"},
                         {syspol::typvyber, "C"},
                         {syspol::nazev, QString("K%1").arg(n, 2, 10, QChar('0'))},
                         {syspol::zpracovat, true},
                         {syspol::typzprac, kind},
                         {syspol::vyber, value},
                         {syspol::dilci, 0},
                         {syspol::overeni, picker}});
}

// A print hands its layouts the first ten criteria lines; with twelve ticked the last two are dropped. Hand
// working: criteria K01 to K12, each "OD,DO" 0,9 on the account (both accounts of the posting lie between),
// give the lines "K01 OD,DO 0,9" … "K12 OD,DO 0,9", so _vyber holds K01 to K10.
TEST_F(ReportGeneratorWindow, APrintHandsItsLayoutsTheFirstTenCriteriaLines) {
    copyJournal("ZKDVANACT", {}, false);
    addCriteria("ZKDVANACT", 12, "OD,DO", "0,9");
    QStringList seen;
    registry().routine("zkvyber", [&seen] {
        const std::optional<Value> lines = variables::find("_vyber");
        if (!lines || lines->type() != ValueType::Array)
            return seen << "(není)", true;
        for (const Value& line : lines->array())
            seen << line.text();
        return true;
    });
    Cursor reports = openTable(syrepo::table, "report");
    ASSERT_TRUE(reports.seek("UCDENI01", "UCDENI01"));
    const QString before = QString(reports[syrepo::predtiskem]).trimmed();
    reports.update({{syrepo::predtiskem, "zkvyber()" + (before.isEmpty() ? "" : " .AND. " + before)}});

    open("ZKDVANACT").click("Tisk");
    ASSERT_EQ(user.title(), "Správce tisku");
    QStringList expected;
    for (int n = 1; n <= 10; ++n)
        expected << QString("K%1 OD,DO 0,9").arg(n, 2, 10, QChar('0'));
    EXPECT_EQ(seen, expected);
    user.click("Skončit").click("Skončit");
}

// The picker of a row learns where to open its list: Radek is the grid's relative row times 1.25 plus 1, and
// Sloupec 66.1. Hand working: the third row gives 3 × 1.25 + 1 = 4.75; the picker's answer becomes the value.
TEST_F(ReportGeneratorWindow, APickerLearnsTheRowAndColumnOfItsList) {
    copyJournal("ZKVYBER", {}, false);
    addCriteria("ZKVYBER", 3, "=", "", "zkvybirac()");
    QStringList seen;
    registry().routine("zkvybirac", [&seen] {
        const std::optional<Value> row = variables::find("Radek");
        const std::optional<Value> column = variables::find("Sloupec");
        seen << (row ? row->number().toString() : "(není)")
             << (column ? column->number().toString() : "(není)");
        return QString("221");
    });
    open("ZKVYBER").clickCell("vyber", 2, "Položka pro výběr");
    ASSERT_TRUE(user.isVisible("Vybrat"));
    user.click("Vybrat");
    EXPECT_EQ(seen, QStringList({"4.75", "66.1"}));
    EXPECT_EQ(user.rows("vyber")[2][3], "221");
    user.click("Skončit");
}

// Brought forward while it has a result, the generator gives the front to its statistics first, and once they
// are closed to its result.
TEST_F(ReportGeneratorWindow, BroughtForwardItShowsItsStatisticsThenItsResult) {
    open("UCDENIK").click("Zobrazit").click("Statistika");
    user.switchTo("Deník účetních zápisů");
    EXPECT_EQ(user.title(), "Statistika");
    EXPECT_TRUE(Window::active()->path().endsWith(".statobj")) << Window::active()->path().toStdString();
    user.press("ESCAPE");
    user.switchTo("Deník účetních zápisů");
    EXPECT_TRUE(Window::active()->path().endsWith(".zobrobj")) << Window::active()->path().toStdString();
    user.click("Zavřít").click("Skončit");
}

// The journal's lines have a document number, so the data toolbar's document button is offered on the row
// stood on and opens that row's document: the third line, of the second posting.
TEST_F(ReportGeneratorWindow, TheToolbarsDocumentButtonOpensTheDocumentOfTheRow) {
    postByHand(Unit(session().firm(), "UD", "01"), Date(2026, 3, 5), {{"221", true, 70}, {"311", false, 70}});
    open("UCDENIK").click("Zobrazit").pickRow("zobraz", 2);
    Control* document = nullptr;
    for (const std::shared_ptr<Window>& window : Window::all())
        if (window->caption() == u"Datové operace")
            document = window->find<Control>("Detail");
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->isEnabled());
    user.start([document] { document->click(); });
    EXPECT_TRUE(user.title().contains("UD0120260002")) << user.title().toStdString();
    user.press("ESCAPE");
    EXPECT_EQ(user.title(), "Deník účetních zápisů");
    user.click("Zavřít").click("Skončit");
}

// A detail whose query finds no line is not made: nothing is shown, and the result stays in front.
TEST_F(ReportGeneratorWindow, ADetailThatFindsNoLineIsNotShown) {
    Cursor definitions = openTable(sysest::table, "sestkod");
    ASSERT_TRUE(definitions.seek("UCDENIK"));
    definitions.update({{sysest::detwhere, "'.F.'"}});
    open("UCDENIK").click("Zobrazit").click("detail");
    EXPECT_EQ(user.title(), "Deník účetních zápisů");
    EXPECT_THAT(user.windows(), Not(Contains("Detail")));
    user.click("Zavřít").click("Skončit");
}

// The VAT statistics are a result window of their own, which has no statistics of its own to offer.
TEST_F(ReportGeneratorWindow, TheVatStatisticsResultOffersNoStatistics) {
    Cursor lines = Unit(session().firm(), "UD", "01").open(uckohb::table);
    for (bool more = lines.top(); more; more = lines.next())
        lines.update({{uckohb::odkazc, "21"}, {uckohb::odkazd, Date(2026, 3, 2)}});
    open("UCDPHUC").click("Zobrazit");
    ASSERT_EQ(user.title(), "DPH podle účtů a kódů");
    ASSERT_TRUE(user.isVisible("Statistika"));
    user.click("Statistika");
    EXPECT_TRUE(Window::active()->path().endsWith(".statobj")) << Window::active()->path().toStdString();
    EXPECT_FALSE(user.isVisible("Statistika"));
    user.press("ESCAPE");
    user.click("Zavřít").click("Skončit");
}

// In SQL mode the related table is joined: its fields come after the base ones with "A_" before their names,
// and a line whose account has no row in the chart is left out, where the filter shows it with the chart's
// fields empty. Hand working: the posting on 221 and 311, the chart's row of 311 deleted: two lines filtered,
// one queried, that of 221, with A_UCETNO 221.
TEST_F(ReportGeneratorWindow, InSqlModeTheRelatedTableIsJoined) {
    copyJournal("ZKSPOJ",
                {{sysest::rela1soub, "UCTYPE"}, {sysest::rela1tag, "UCETNO"}, {sysest::rela1expr, "UCETNO"}},
                true);
    Cursor chart = Unit(session().firm(), "UC", "01").open(uctype::table, "ucetno");
    ASSERT_TRUE(chart.seek(QString("311")));
    chart.remove();

    const auto shown = [&] {
        const Cursor& rows = workAreas::get(workAreas::selected());
        return rows.record();
    };
    open("ZKSPOJ").click("Zobrazit");
    EXPECT_EQ(user.rows("zobraz").size(), 2u);
    user.click("Zavřít").click("Skončit");

    shell.set("SQLSEST", true, {"SY"});
    open("ZKSPOJ").click("Zobrazit");
    ASSERT_EQ(user.rows("zobraz").size(), 1u);
    EXPECT_EQ(user.rows("zobraz")[0][2], "221");
    const Record row = shown();
    EXPECT_TRUE(row.has("UCETNO"));
    EXPECT_TRUE(row.has("A_UCETNO"));
    EXPECT_TRUE(row.has("A_POPIS"));
    EXPECT_FALSE(row.has("A_DOKLAD")) << "the base fields keep their own names";
    if (row.has("A_UCETNO")) {
        EXPECT_EQ(row.value("A_UCETNO").text().trimmed(), "221");
    }
    user.click("Zavřít").click("Skončit");
}

// Without statistics, the summary comes first: the summary dialog while it is shown and has no result, then
// its result.
TEST_F(ReportGeneratorWindow, BroughtForwardItShowsItsSummaryDialogThenTheSummary) {
    open("UCDENIK").click("Zobrazit").click("Souhrn");
    ASSERT_EQ(user.title(), "Souhrnné zobrazení");
    user.switchTo("Deník účetních zápisů");
    EXPECT_EQ(user.title(), "Souhrnné zobrazení");
    user.pick("tridvyber", "Účet").click("tridplus").click("sumvse");
    user.type("rozlisuj", "3").press("TAB").click("Proveď");
    ASSERT_EQ(user.title(), "Souhrn : Deník účetních zápisů");
    user.switchTo("Deník účetních zápisů");
    EXPECT_EQ(user.title(), "Souhrn : Deník účetních zápisů");
    user.click("Zavřít").click("Zavřít").click("Skončit");
}

} // namespace
} // namespace tavelorn
