/*
 * Tests the cursors that Query::view() gives, which may read their sources on demand instead of
 * holding a finished result. The first test settles which statements get such a view; the others
 * change variables, rows, fields and tags under an open view and check what it then shows.
 */
#include "query_fixture.h"

namespace tavelorn {
namespace {

using Views = QueryFixture;

// A view that reads on demand stands on a table without a database.
bool isLazy(const Cursor& result) {
    return result.table()->database() == nullptr;
}

// Walks a clone, so the view itself keeps its position.
QString rowsIn(const Cursor& view) {
    return shownRows(view.clone()).join("; ");
}

TEST_F(Views, AreLazyOnlyWhereThatIsSound) {
    registry().routine("DVOJI", [](Decimal number) { return number * 2; });
    // One direction must run through the whole order: kod DESC, datum DESC passes, kod, datum DESC
    // does not. With == a single kod is left and its dates follow in order, but = 'A1' also takes
    // A10, where the dates would start again.
    const std::pair<const char*, bool> cases[] = {
        {"SELECT DVOJI(mnoz) FROM pohyby WHERE mnoz > DVOJI(1)", true},
        {"SELECT * FROM pohyby ORDER BY kod DESC, datum DESC", true},
        {"SELECT * FROM pohyby p ORDER BY p.kod + DTOS(p.datum)", true},
        {"SELECT * FROM pohyby WHERE kod == 'A1' ORDER BY datum", true},
        {"SELECT * FROM pohyby WHERE kod = 'A1' ORDER BY datum", false},
        {"SELECT * FROM pohyby ORDER BY kod, datum DESC", false},
        {"SELECT * FROM pohyby, zbozi ORDER BY zbozi.kod", false},
        {"SELECT * FROM pohyby WHERE DVOJI(mnoz) > 1", false},
        {"SELECT EVALUATE('kod') FROM pohyby", false},
        {"SELECT DISTINCT kod FROM pohyby", false},
        {"SELECT COUNT(*) FROM pohyby", false},
    };
    for (const auto& [statement, lazy] : cases)
        EXPECT_EQ(isLazy(Query(statement).view()), lazy) << statement;
}

TEST_F(Views, KeepTheValuesThatVariablesHadAndNeverCutAValue) {
    // The variable kod is gone once the lambda returns, so the view must have kept its value "A".
    const Cursor view = [] {
        const Scope lent{{"kod", "A"}};
        return Query("SELECT TRIM(nazev) + m.kod, kod + STR(cena, 3), cena / 64 FROM zbozi WHERE kod = m.kod "
                     "ORDER BY kod")
            .view();
    }();
    ASSERT_TRUE(isLazy(view));
    EXPECT_EQ(rowsIn(view), "CukrA|A1   20|0,3125; ZelíA|A10  13|0,1953125");
    // Four characters of kod and three of STR make 7.
    EXPECT_EQ(view.record().find("exp_2")->width, 7);
}

TEST_F(Views, FollowWritesAndKeepTheirRecordNumbers) {
    Cursor& goods = workAreas::get("zbozi");
    Cursor& movements = workAreas::get("pohyby");
    Cursor view =
        Query("SELECT z.kod, mnoz FROM zbozi z JOIN pohyby p ON p.kod = z.kod ORDER BY z.kod").view();
    EXPECT_EQ(rowsIn(view), "A1|5; A1|-2; A10|4; B1|1,5");
    EXPECT_EQ(view.rowCount(), 4);
    const RecordNumber first = view.recordNumber();
    view.next();
    const RecordNumber second = view.recordNumber();

    // Movement 1 is A1|5, the first row of the view.
    movements.goTo(1);
    movements.remove();
    add(movements, {{"A1", Date(), 7}, {"C1", Date(), 9}});
    EXPECT_EQ(rowsIn(view), "A1|-2; A1|7; A10|4; B1|1,5; C1|9");
    EXPECT_EQ(view.rowCount(), 5);
    // The number of a deleted row still leads to it, and next() goes on from there to the row that
    // followed.
    EXPECT_TRUE(view.goTo(first) && view.isDeleted());
    EXPECT_TRUE(view.next());
    EXPECT_EQ(view.recordNumber(), second);

    // From A1|-2 this passes A1|7 and stops on A10|4. Goods record 2 is A10; renamed to X, it
    // joins the movement of 1 instead.
    view.skip(2);
    goods.goTo(2);
    goods.update({Change::named("kod", "X")});
    EXPECT_EQ(shown(view.record()), "X|1");
    view.next();
    EXPECT_EQ(shown(view.record()), "B1|1,5") << "it goes on from the place that the row had";
    EXPECT_THROW(view.remove(), Error);
}

TEST_F(Views, SurviveANewFieldButNotAChangedKey) {
    const Cursor view = Query("SELECT mnoz FROM pohyby WHERE kod == 'A1' ORDER BY datum").view();
    Database& database = Database::at("DATA\\");
    TableDefinition table = database.definition("pohyby");
    // A field put in front shifts all the others, so the open view must not read by their old
    // positions.
    table.fields.insert(table.fields.begin(), FieldDefinition::parse("NOVE", "L"));
    database.alter(table);
    EXPECT_EQ(rowsIn(view), "-2; 5");

    // The view depends on the order of this tag; with another key it must fail rather than give
    // rows in the wrong order.
    table.tags.front().key = "DTOS(DATUM)+KOD";
    database.alter(table);
    EXPECT_THROW(rowsIn(view), Error);
}

TEST_F(Views, TakeFiltersAndPrivateIndexes) {
    Cursor view =
        Query("SELECT z.kod, mnoz FROM zbozi z JOIN pohyby p ON p.kod = z.kod ORDER BY z.kod").view();
    // The index orders by mnoz, and the filter, which accepts a prefix, drops B1.
    view.addIndex("podle", "mnoz").setFilter("kod = 'A'");
    EXPECT_EQ(rowsIn(view), "A1|-2; A10|4; A1|5");
}

} // namespace
} // namespace tavelorn
