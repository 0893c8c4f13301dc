/*
 * Exercises work areas, the cursors that formulas and commands find by alias: how they are
 * selected, hidden and closed, how a parent's moves position its related children, and how row
 * functions and commands act on the selected area. Tests fill tables through shared(), which also
 * adds the area, then compare a cursor's fields or a formula's value. The areas are shared state,
 * so the steps of a test build on each other and their order matters.
 */
#include "stock_fixture.h"

#include "platform/files/files.h"

namespace tavelorn {
namespace {

// No cursor is given, so a bare field name is looked up in the selected area, and throws when none
// is selected.
Value valueOf(const char* text) {
    return Formula(text).evaluate();
}

class WorkAreas : public StockFixture {
protected:
    /// A table in the order of KOD, whose rows are written "code:name".
    Cursor& shared(const QString& alias, const Texts& rows) {
        data.create(stockDefinition(alias));
        Cursor cursor = data.open(alias);
        for (const QString& row : rows)
            cursor.insert({{kod, row.section(u':', 0, 0)}, {nazev, row.section(u':', 1)}, {stav, 2}});
        return workAreas::add(alias, data.open(alias, "kod"));
    }

    static Texts combinations(const QString& parent, const Formula& line) {
        Texts lines;
        // simplified() squeezes out the padding of the fields, so a missing child leaves no trace:
        // a parent B without children gives just "B".
        for (bool more = workAreas::get(parent).top(); more; more = workAreas::skipRelated(parent))
            lines.push_back(line.evaluate().text().simplified());
        return lines;
    }
};

TEST_F(WorkAreas, GiveFormulasTheirFields) {
    shared("prvni", {"A"});
    shared("druha", {"B"});
    EXPECT_THROW(workAreas::add("PRVNI", stockWith({})), Error);
    EXPECT_THROW(valueOf("kod"), FormulaError);
    {
        const Selection selection("Druha");
        EXPECT_EQ(valueOf("prvni.kod + kod + ALIAS()").text(), "A   B   DRUHA");
        EXPECT_EQ(workAreas::get("prvni").evaluate("kod + ALIAS()").text(), "A   PRVNI");
        workAreas::close("druha");
        EXPECT_EQ(workAreas::selected(), "");
    }
    EXPECT_EQ(workAreas::aliases(), QStringList{"PRVNI"});
}

TEST_F(WorkAreas, CountACursorAsSelectedOnlyWhileItEvaluates) {
    shared("prvni", {"A"});
    shared("druha", {"B"});
    workAreas::select("prvni");
    std::unique_ptr<Selection> kept;
    registry().routine("keep", [&] { kept = std::make_unique<Selection>(); });
    registry().routine("other", [] {
        const Selection selection("druha");
        return valueOf("kod");
    });

    Cursor own = stockWith({"D", "C"});
    // In the order of KOD the cursor stands on C, record 2. druha has a single row, so RECNO() = 2
    // holds only if other() has given the selection back to this cursor.
    EXPECT_EQ(own.evaluate("keep() .AND. other() = 'B' .AND. RECNO() = 2"), true);
    // This Selection was made during the evaluation and ends after it; prvni has to be selected
    // then, not the cursor that was only evaluating.
    kept.reset();
    EXPECT_EQ(valueOf("kod"), "A");
}

TEST_F(WorkAreas, HideAndRestoreAliasesInAnyOrder) {
    shared("x", {"A"});
    Cursor second = stockWith({"B", "C"});
    Cursor third = second.clone();
    third.bottom();
    auto outer = std::make_unique<Alias>("x", second);
    auto inner = std::make_unique<Alias>("X", third);
    const std::shared_ptr<Cursor> kept = workAreas::share("x");
    // The earlier alias goes first, while the later one still hides it: x stays on C, and returns
    // to A only when both are gone.
    outer.reset();
    EXPECT_EQ(valueOf("x.kod"), "C");
    inner.reset();
    EXPECT_EQ(valueOf("x.kod"), "A");
    kept->top();
    EXPECT_EQ(third[kod], "B");

    const Alias closedEarly("y", second);
    workAreas::closeAll();
}

TEST_F(WorkAreas, PositionChildrenAsIfAtEveryMoveOfTheParent) {
    Cursor& head = shared("hlava", {"1:A", "2:X", "3:B"});
    Cursor& item = shared("pol", {"B:K", "A1:L", "A2:K"});
    Cursor& list = shared("cisl", {"K:ká", "L:el"});
    workAreas::relate("hlava", {"pol", "TRIM(nazev)"});
    workAreas::relate("pol", {"cisl", "nazev"});
    // It would close a circle, from cisl to hlava to pol and back to cisl.
    EXPECT_THROW(workAreas::relate("cisl", {"hlava", "kod"}), Error);

    EXPECT_EQ(list[nazev], "el");
    item.next();
    head.update({{stav, 7}});
    EXPECT_EQ(item[kod] + list[nazev], "A2ká");
    {
        const KeepPlace place(head);
        head.next();
        EXPECT_TRUE(list.atEnd() && !item.found());
    }
    // Returning to the parent's place brings the child back to A2, where next() had put it, not to
    // A1, which seeking 'A' finds first.
    EXPECT_EQ(item[kod], "A2");
    head.update({{nazev, "B"}});
    EXPECT_EQ(item[kod], "B");
    head.goToEnd();
    EXPECT_TRUE(item.atEnd());

    head.bottom();
    workAreas::unrelate("hlava", "pol");
    head.previous();
    EXPECT_EQ(item[kod], "B");
    workAreas::close("cisl");
    EXPECT_TRUE(workAreas::relations("pol").empty());
}

TEST_F(WorkAreas, RelateByRecordNumberAndReadAChildOnlyWhenAsked) {
    Cursor& head = shared("hlava", {"1", "2", "3"});
    const auto table = std::make_shared<CountingTable>(stockWith({"A", "B"}));
    const Cursor& item = workAreas::add("pol", Cursor(table));
    workAreas::relate("hlava", {"pol", "stav"});
    head.top();
    head.skip(2);
    // The parent has moved and no row of the child has been read; STAV, 2 in each parent row, then
    // leads to record 2, which is B.
    EXPECT_EQ(table->rows, 0);
    EXPECT_EQ(item[kod], "B");
}

TEST_F(WorkAreas, LetFiltersAndIndexesUseRelatedRows) {
    Cursor& item = shared("pol", {"1:K", "2:L", "3:K"});
    Cursor& list = shared("cisl", {"K:z", "L:a"});
    workAreas::relate("pol", {"cisl", "nazev"});
    item.seek("2");
    item.setFilter("cisl.nazev = 'z'");
    EXPECT_EQ(codesOf(item.clone().all()), (Texts{"1", "3"}));
    // The clone's walk needed other rows of cisl, yet the shared list still stands where item, on
    // 2:L, put it.
    EXPECT_EQ(list[nazev], "a");
    EXPECT_EQ(codesOf(item.setFilter({}).addIndex("own", "cisl.nazev").all()), (Texts{"2", "1", "3"}));
}

TEST_F(WorkAreas, RepeatTheParentForOneToManyChildren) {
    shared("hlava", {"A", "B", "C"});
    shared("pol", {"A1", "A2", "C1"});
    shared("cisla", {"A1:x", "A1:y", "C1:z"});
    shared("texty", {"C:p", "C:q"});
    workAreas::relate("hlava", {"pol", "TRIM(kod)", true});
    workAreas::relate("pol", {"cisla", "kod", true});
    workAreas::relate("hlava", {"texty", "kod", true});
    const Formula line = "hlava.kod + pol.kod + cisla.nazev + texty.nazev";
    // The innermost child moves first: cisla runs through x and y for A1 before pol goes on to A2,
    // which has no cisla. B has no children and still gives one line.
    EXPECT_EQ(combinations("hlava", line), (Texts{"A A1 x", "A A1 y", "A A2", "B", "C C1 z p", "C C1 z q"}));

    workAreas::relate("hlava", {"pol", "TRIM(kod)", false});
    workAreas::get("texty").setFilter("nazev <> 'p'");
    EXPECT_EQ(combinations("hlava", line), (Texts{"A A1 x", "A A1 y", "B", "C C1 z q"}));
}

TEST_F(WorkAreas, AnswerTheRowFunctions) {
    shared("jina", {});
    shared("cisl", {"B:první", "A:druhý"}).setFilter("stav > 0");
    writeText("DATA\\zprava.txt", "");
    EXPECT_EQ(valueOf("EOF() .OR. USED() .OR. RECNO() > 0"), false);
    workAreas::select("cisl");

    // The formulas share one area, so one that moves it sets the place for the next: the INDEXSEEK
    // that fails with .T. leaves it on A, while the SEEK that fails goes to the end.
    for (const char* truth : {
             "RECNO() = 2 .AND. RECCOUNT() = 2 .AND. !BOF() .AND. !DELETED()",
             "EOF('jina') .AND. BOF(1) .AND. RECNO('jina') = 1",
             "SELECT() = 2 .AND. SELECT('jina') = 1 .AND. SELECT('neni') = 0 .AND. ALIAS(1) == 'JINA'",
             "USED('Jina') .AND. !USED('neni') .AND. !USED('')",
             "FILTER() == 'stav > 0' .AND. ORDER() == 'KOD' .AND. KEY() == 'KOD' .AND. TAG() == 'KOD'",
             "TAG(2) == 'MISTO' .AND. KEY(2) == 'LOKACE+KOD' .AND. EMPTY(TAG(9))",
             "FCOUNT() = 5 .AND. FIELD(3) == 'NAZEV' .AND. FSIZE('nazev') = 10 .AND. FSIZE('neni') = 0",
             "DBF() == 'DATA\\CISL.DBF' .AND. FILE(DBF()) .AND. FILE('data\\ZPRAVA.TXT') .AND. "
             "!FILE('X\\Y.DBF')",
             "INDEXSEEK('B') .AND. kod = 'A' .AND. !INDEXSEEK('C', .T.) .AND. kod = 'A'",
             "SEEK('PRV', 'cisl', 'nazev') .AND. FOUND() .AND. kod = 'B' .AND. ORDER() == 'KOD'",
             "!SEEK('C') .AND. EOF() .AND. !FOUND()",
             "LOOKUP('nazev', 'A', 'cisl.kod') = 'druhý' .AND. LOOKUP('kod', 'PRV', 'nazev', 'nazev') = 'B'",
         })
        EXPECT_EQ(valueOf(truth), true) << truth;
    EXPECT_THROW(valueOf("EOF('neni')"), Error);
}

TEST_F(WorkAreas, ObeyTheRowCommands) {
    shared("jina", {"X", "Y"});
    shared("cisl", {"B:a", "A:c", "C:b"});
    // Each step starts where the last one left off. STR(stav, 1) gives '4', not '2', as the first
    // assignment is already made; for jina, stav + cisl.stav is 2 + 4 = 6, the bare name meaning
    // the table being written.
    const std::pair<const char*, const char*> steps[] = {
        {"SELECT cisl", "ALIAS() == 'CISL'"},
        {"go bottom", "kod = 'C'"},
        {"SKIP -1", "kod = 'B'"},
        {"SKIP IN jina", "jina.kod = 'Y'"},
        {"SET ORDER TO TAG nazev DESCENDING", "kod = 'B'"},
        {"GO TOP", "kod = 'A'"},
        {"SEEK 'B'", "kod = 'C' .AND. FOUND()"},
        {"LOCATE FOR RECNO() = 1", "kod = 'B' .AND. FOUND()"},
        {"REPLACE stav WITH stav * 2, cisl.nazev WITH STR(stav, 1)", "stav = 4 .AND. nazev = '4'"},
        {"REPLACE jina.stav WITH stav + cisl.stav", "jina.stav = 6"},
        {"SET ORDER TO", "EMPTY(ORDER())"},
        {"GOTO RECCOUNT() + 1", "EOF()"},
        {"SELECT (1)", "ALIAS() == 'JINA'"},
    };
    for (const auto& [command, truth] : steps) {
        runCommand(command);
        EXPECT_EQ(valueOf(truth), true) << command;
    }
    // The last one names two tables in a single REPLACE, as jina is selected here and stav is its
    // field.
    for (const char* wrong : {"SELECT neni", "GO 9", "SKIP 1 2", "REPLACE stav WITH 1, cisl.stav WITH 1"})
        EXPECT_THROW(runCommand(wrong), Error) << wrong;
}

} // namespace
} // namespace tavelorn
