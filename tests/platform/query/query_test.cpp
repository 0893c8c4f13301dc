/*
 * Runs SELECT statements on the small tables zbozi and pohyby that come with the fixture, and on
 * one table of 3000 rows made here. Expected rows are written as text, with "|" between columns
 * and "; " between rows, so the order of rows and the form of numbers count too. Later tests look
 * at column types, bound values, the command form of SELECT and the number of rows read. Some of
 * them lean on the record order of zbozi, which is B1, A10, A1, C1.
 */
#include "platform/tables/transaction.h"
#include "query_fixture.h"

namespace tavelorn {
namespace {

using Queries = QueryFixture;
using testing::HasSubstr;

// Gives the columns in order as name and type, such as "KOD C 4; KOD_2 C 4".
QString fieldsOf(const Cursor& result) {
    QStringList fields;
    for (const FieldDefinition& field : result.shape()->structure()->fields())
        fields << field.name + u' ' + field.typeText();
    return fields.join("; ");
}

// A single = on texts accepts a prefix, so kod = 'A1' also finds A10, while == finds A1 alone.
// ORDER BY 1 puts Čaj after Zelí, which is not the Czech alphabet. DISTINCT works before TOP: the
// three latest movements begin with X, A and A, yet TOP 3 still reaches B.
TEST_F(Queries, GiveTheRowsThatTheyAskFor) {
    // In the counting LEFT JOIN, B1 has only a movement of 1.5, so its padded row gives
    // COUNT(p.kod) 0 but COUNT(*) 1. With no input rows, totals without GROUP BY still give one
    // row, and with it none. The last case needs mnoz <> 1 tested ahead of the division: a
    // movement of 1 makes the divisor 0, while 5 gives 80 / 4 = 20, the price of A1.
    const std::pair<const char*, const char*> cases[] = {
        {"select * from zbozi where cena < 15", "A10|Zelí|12,5; C1|Sůl|8"},
        {"SELECT kod FROM \"zbozi\" WHERE kod = 'A1'", "A10; A1"},
        {"SELECT z.kod FROM data\\Zbozi.dbf AS z WHERE z.kod == 'A1'", "A1"},
        {"SELECT zbozi.kod FROM DATA\\ZBOZI ORDER BY kod DESC", "C1; B1; A10; A1"},
        {"SELECT nazev FROM zbozi ORDER BY 1", "Cukr; Sůl; Zelí; Čaj"},
        {"SELECT kod, -cena AS cena FROM zbozi ORDER BY cena ASC", "B1|-40; A1|-20; A10|-12,5; C1|-8"},
        {"SELECT mnoz FROM pohyby ORDER BY MONTH(datum) DESC", "5; 1; -2; 4; 1,5"},
        {"SELECT TOP 1 mnoz FROM pohyby ORDER BY kod", "5"},
        {"SELECT TOP 0 mnoz FROM pohyby", ""},
        {"SELECT DISTINCT TOP 3 LEFT(kod,1) FROM pohyby ORDER BY datum DESC", "X; A; B"},
        {"SELECT nazev, mnoz*cena FROM pohyby p, zbozi z WHERE p.kod=z.kod.AND.mnoz>2", "Cukr|100; Zelí|50"},
        {"SELECT z.*, mnoz FROM zbozi z INNER JOIN pohyby p ON p.kod = z.kod WHERE cena = 20",
         "A1|Cukr|20|5; A1|Cukr|20|-2"},
        {"SELECT z.kod FROM zbozi z LEFT OUTER JOIN pohyby p ON p.kod = z.kod WHERE EMPTY(p.kod)", "C1"},
        {"SELECT z.kod, COUNT(p.kod), COUNT(*) FROM zbozi z LEFT JOIN pohyby p ON p.kod = z.kod AND mnoz > 2 "
         "GROUP BY z.kod",
         "A1|1|1; A10|1|1; B1|0|1; C1|0|1"},
        {"SELECT kod, SUM(mnoz) AS mnoz FROM pohyby GROUP BY 1 HAVING mnoz > 2 ORDER BY mnoz DESC",
         "A10|4; A1|3"},
        {"SELECT LEFT(kod,1) AS kod FROM pohyby GROUP BY kod HAVING NOT(SUM(mnoz))<2AND(COUNT(*))>1", "A"},
        {"SELECT kod FROM pohyby GROUP BY kod ORDER BY MAX(datum)", "B1; A10; A1; X"},
        {"SELECT MIN(datum), MAX(kod), AVG(mnoz), MAX(SUM(mnoz)/COUNT(*), 1) + 1 FROM pohyby",
         "09.01.2026|X|1,9|2,9"},
        {"SELECT COUNT(*), SUM(mnoz), AVG(mnoz), MIN(datum) FROM pohyby WHERE .F.", "0|0|0|"},
        {"SELECT kod, SUM(mnoz) FROM pohyby WHERE .F. GROUP BY kod", ""},
        {"SELECT EVALUATE('nazev') FROM zbozi WHERE EVALUATE('cena') = 8", "Sůl"},
        {"SELECT z.kod FROM zbozi z JOIN pohyby p ON mnoz <> 1 AND cena = 80 / (mnoz - 1)", "A1"},
    };
    for (const auto& [statement, rows] : cases)
        EXPECT_EQ(rowsOf(statement), rows) << statement;
}

// The unknown name neni is refused even under WHERE .F., so names are checked without a row to
// evaluate.
TEST_F(Queries, RefuseWhatTheyCannotAnswer) {
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT FROM zbozi", "Chybí hodnota"},
        {"SELECT kod", "Chybí „FROM“"},
        {"SELECT kod FROM WHERE", "Chybí název tabulky"},
        {"SELECT kod FROM nikde", "tabulku nikde"},
        {"SELECT kod FROM zbozi, zbozi", "dvakrát"},
        {"SELECT kod FROM zbozi RIGHT JOIN pohyby ON .T.", "Nečekané"},
        {"SELECT x.* FROM zbozi", "Alias X"},
        {"SELECT neni FROM zbozi WHERE .F.", "NENI"},
        {"SELECT kod FROM zbozi ORDER BY 2", "pořadím"},
        {"SELECT kod FROM zbozi WHERE SUM(cena) > 0", "SUM"},
        {"SELECT SUM(MAX(cena)) FROM zbozi", "MAX"},
        {"SELECT SUM(cena) FROM zbozi GROUP BY 1", "SUM"},
        {"SELECT * FROM zbozi LEFT JOIN pohyby p ON p.kod = q.kod, pohyby q", "pozdější"},
        {"SELECT * FROM pohyby, zbozi WHERE cena = datum", "typ"},
        {"SELECT * FROM zbozi WHERE kod = 1", "typ"},
        {"SELECT * FROM zbozi WHERE kod = neni", "NENI"},
    };
    // The query is both built and run inside the lambda, so an error from either step reaches the
    // matcher, which looks for the reason as part of the message.
    for (const auto& [statement, reason] : cases) {
        EXPECT_THAT([text = statement] { Query(text).run(); },
                    testing::ThrowsMessage<Error>(HasSubstr(reason)))
            << statement;
    }
}

// A repeated name gets a suffix, and an expression without a name becomes EXP_ with the position
// of its column.
TEST_F(Queries, NameAndTypeTheirColumns) {
    const QString columns = "SELECT z.kod, p.kod, TRIM(nazev)+'!', cena*mnoz AS celkem, datum+1, cena>9, "
                            "cena/(mnoz-cena) AS podil FROM zbozi z, pohyby p WHERE ";
    // One row matches. TRIM('Cukr')+'!' makes EXP_3 five wide, and 20 / (5 - 20) widens PODIL to
    // 50,33, so that the value is kept as computed. Under .F. there is no value to measure, and
    // the widths fall back to 1 and 20,3.
    const Cursor result = Query(columns + "z.kod = p.kod AND mnoz = 5").run();
    EXPECT_EQ(fieldsOf(result),
              "KOD C 4; KOD_2 C 4; EXP_3 C 5; CELKEM N 20,3; EXP_5 D; EXP_6 L; PODIL N 50,33");
    EXPECT_EQ(result.record().value("podil"), Value(20_d / -15));
    EXPECT_EQ(fieldsOf(Query(columns + ".F.").run()),
              "KOD C 4; KOD_2 C 4; EXP_3 C 1; CELKEM N 20,3; EXP_5 D; EXP_6 L; PODIL N 20,3");
    EXPECT_EQ(fieldsOf(Query("SELECT COUNT(*), SUM(cena), MAX(REPLICATE(kod, 99)), 10^30 FROM zbozi").run()),
              "COUNT N 17; SUM_CENA N 19,2; EXP_3 M; EXP_4 N 33");
}

// A field hides a variable of the same name, so the variable kod is reached only as m.kod; mez is
// no field and needs no prefix. B1 costs 40, which DVOJI makes 80.
TEST_F(Queries, SeeBoundValuesVariablesAndRoutines) {
    registry().routine("DVOJI", [](Decimal number) { return number * 2; });
    const Scope lent{{"kod", "B"}, {"mez", 10}};
    EXPECT_EQ(rowsOf("SELECT DVOJI(cena) FROM zbozi WHERE kod = m.kod AND cena > mez"), "80");

    // A value bound by with() goes before the field: the bare kod becomes "C" while z.kod still
    // reads the row. Unbound, kod is the field again, although the variable kod is still in scope,
    // and all four rows equal themselves.
    const Query query =
        Query("SELECT kod, z.kod FROM z WHERE z.kod = kod").from("z", workAreas::get("zbozi"));
    EXPECT_THAT(shownRows(Query(query).with("kod", "C").run()), testing::ElementsAre("C|C1"));
    EXPECT_EQ(query.run().rowCount(), 4) << "binding a copy must leave the query as it was";
}

TEST_F(Queries, LeaveTheirSourcesAloneAndSkipDeletedRows) {
    // Record 1 is B1. The filter leaves the cursor on record 4, yet the query must ignore both
    // filter and position and skip only the deleted row.
    Cursor& goods = workAreas::get("zbozi");
    goods.goTo(1);
    goods.remove();
    goods.setFilter("cena = 8").top();

    Cursor result = Query("SELECT kod FROM zbozi").run();
    EXPECT_EQ(goods.recordNumber(), 4);
    result.update({Change::named("kod", "Z")});
    EXPECT_EQ(shownRows(std::move(result)).join(u' '), "Z A1 C1");
}

// SELECT without FROM picks a work area, by name or by an expression in parentheses. With FROM it
// needs INTO CURSOR, or the command is refused.
TEST_F(Queries, AreCommandsThatReplaceAndSelectTheirCursor) {
    runCommand("SELECT kod, cena FROM zbozi INTO CURSOR vyber WHERE cena > 10");
    runCommand("SELECT pohyby");
    EXPECT_EQ(workAreas::selected(), "POHYBY");
    // The statement reads vyber and replaces it under the same alias. The bare celkem then
    // resolves in the selected area: 40 + 12.5 + 20 = 72.5.
    runCommand("select sum(cena) as celkem from vyber into cursor vyber");
    EXPECT_EQ(Formula("celkem").evaluate(), Value(72.5_d));
    runCommand("SELECT ('zbo' + 'zi')");
    EXPECT_EQ(workAreas::selected(), "ZBOZI");
    EXPECT_THROW(runCommand("SELECT * FROM zbozi"), FormulaError);
}

// All rows share DRUH 'F', and KOD is CISLO padded to four digits. CISLO has no tag, so joins on
// it cannot use one.
TEST_F(Queries, ReadOnlyWhatTheyNeed) {
    Cursor& big = makeTable("VELKA", {"DRUH C 1", "KOD C 4", "CISLO I 5", "POPIS C 9"},
                            {{"DRUH", "DRUH"}, {"KOD", "KOD"}});
    Transaction filling(big.database());
    for (int i = 0; i < 3000; ++i)
        add(big, {{"F", zeroPadded(i, 4), i, "x"}});
    filling.commit();

    // '012' covers 0120 to 0129, ten rows. The join looks for '0040', '0013' and '0020'; the price
    // 8 gives '00 8', which matches nothing. The bounds of the last two cases allow two and four
    // reads per row, where trying every pair would take 9 million.
    const struct {
        const char* statement;
        int rows;
        int mostRead;
    } cases[] = {
        {"SELECT cislo FROM v WHERE kod = '012'", 10, 10},
        {"SELECT cislo FROM v WHERE kod = '012' AND druh = 'F'", 10, 2100},
        {"SELECT TOP 5 cislo FROM v ORDER BY kod DESC", 5, 40},
        {"SELECT cislo FROM zbozi z JOIN v ON v.kod = '00' + STR(z.cena, 2)", 3, 3},
        {"SELECT a.cislo FROM v a JOIN v b ON a.cislo = b.cislo + 1", 2999, 6000},
        {"SELECT a.cislo FROM v a JOIN v b ON a.druh = b.druh AND a.cislo = b.cislo", 3000, 12000},
    };
    for (const auto& each : cases) {
        // A new wrapper for each case keeps the reads of one statement out of the next one's
        // count.
        const auto watched = std::make_shared<WatchedTable>(big);
        EXPECT_EQ(Query(each.statement).from("v", Cursor(watched)).run().rowCount(), each.rows)
            << each.statement;
        EXPECT_LE(watched->rowsRead, each.mostRead) << each.statement;
        // The query must name the fields it wants and leave popis out; a request without a field
        // list fails here too.
        EXPECT_THAT(watched->lastRequest.fields,
                    testing::Optional(testing::Not(testing::Contains(nameId("popis")))));
    }

    const auto watched = std::make_shared<WatchedTable>(big);
    Cursor view =
        Query(
            "SELECT cislo, nazev FROM v LEFT JOIN zbozi ON cena = cislo WHERE druh = 'F' ORDER BY v.kod DESC")
            .from("v", Cursor(watched))
            .view();
    // Only the moves that follow count against the limit, not the opening of the view.
    watched->rowsRead = 0;
    EXPECT_EQ(shown(view.record()), "2999|");
    view.bottom();
    // The order is descending, so the bottom is cislo 0 and eight rows back is 8, the price of
    // Sůl.
    view.skip(-8);
    EXPECT_EQ(shown(view.record()), "8|Sůl");
    EXPECT_LE(watched->rowsRead, 200);
}

} // namespace
} // namespace tavelorn
