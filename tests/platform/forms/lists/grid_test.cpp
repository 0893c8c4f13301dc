#include "platform/forms/lists/row_window.h"
#include "platform/forms/lists/sample.h"
#include "platform/forms/prompter.h"
#include "platform/tables/work_areas.h"

namespace tavelorn::lists_sample {
namespace {

using testing::ElementsAre;

struct GridTest : testing::Test {
    Grid& goodsGrid() {
        return grid("zbozi").over(rows).columns(
            {column("Kód", kod), column("Název", nazev), column("Cena", cena)});
    }
    /// Of the current row alone, the code being the first column: the whole column of a long list is read to
    /// its end.
    QString currentCode() { return user.text("zbozi"); }

    Cursor rows = goods(5);
    User user;
};

TEST_F(GridTest, ShowsFieldsFormulasAndLambdasAndSurvivesAFailingCell) {
    show(user,
         grid("zbozi").over(rows).columns(
             {column("Cena", cena), column("Datum", datum), column("Hotovo", hotovo),
              column("Dvakrát", "CENA * 2", "999 999.9"), column("Podíl", "2001 / (CENA - 1000.5)", "9999"),
              column("Malými", [](const Record& row) { return row[kod].toLower(); })}));

    EXPECT_THAT(user.rows("zbozi")[0],
                ElementsAre("1 000,50", "16.03.2026", "", "2 001,0", "#chyba", "k00001"));
    EXPECT_THAT(user.rows("zbozi")[1], ElementsAre("2 001,00", "16.03.2026", "✓", "4 002,0", "2", "k00002"));
}

TEST_F(GridTest, AHeadingIsNeverCutOffByTheWidthOfItsValues) {
    show(user, grid("zbozi").over(rows).columns({column("Faktura dodavatele", kod).width(6),
                                                 column("Měna", cena).width(2), column("Název", nazev)}));
    EXPECT_THAT(user.clippedHeaders("zbozi"), testing::IsEmpty());
}

TEST_F(GridTest, AliasesStandOnThePaintedRowAndStayWhereTheyWere) {
    Cursor names = goods(4);
    const Alias parent("POL", rows), child("CIS", names);
    workAreas::relate("POL", {"CIS", "KOD"});
    Grid& shown = grid("zbozi").over("POL").rowColor("IIF(POL.HOTOVO, 255, 0)");
    const auto window = show(user, shown.columns({column("Kód", "POL.KOD"), column("Název", "CIS.NAZEV")}));

    user.pickRow("zbozi", 2);
    EXPECT_THAT(user.column("zbozi", "Název"), ElementsAre("Zboží 1", "Zboží 2", "Zboží 3", "Zboží 4", ""));
    EXPECT_EQ(names[kod], code(3));
    EXPECT_EQ(shown.shown(shown.rowWindow().rows()[1]).textColor, Color{255});
    EXPECT_EQ(shown.shown(shown.rowWindow().rows()[0]).textColor, std::nullopt);

    rows.setFilter("CIS.CENA > 2500");
    user.start([&] { window->refresh(); });
    EXPECT_THAT(user.column("zbozi", "Kód"), ElementsAre(code(3), code(4)));
}

TEST_F(GridTest, TheUserMovesTheCursor) {
    QStringList told;
    show(user, goodsGrid().rowChanged([&] { told << rows[kod]; }).activated([&] { told << "open"; }));

    user.press("UP", "DOWN", "END", "DOWN", "ENTER").pick("zbozi", "Zboží 3").doubleClickRow("zbozi", 0);
    EXPECT_THAT(told, ElementsAre(code(1), code(2), code(5), "open", code(3), code(1), "open"));
    EXPECT_EQ(user.press("TAB").focus(), "dalsi");
}

TEST_F(GridTest, FollowsWhatCodeDoesToTheCursor) {
    const auto window = show(user, goodsGrid());
    const auto after = [&](const Work& work) {
        user.start([&] { window->run(work); });
        return user.column("zbozi", "Kód").join(" ").remove("K0000") + " at " + currentCode().right(1);
    };

    EXPECT_EQ(after([&] { rows.seek(code(3)); }), "1 2 3 4 5 at 3");
    EXPECT_EQ(after([&] { rows.all().count(); }), "1 2 3 4 5 at 3");
    EXPECT_EQ(after([&] { rows.orderBy("kod", Direction::Descending); }), "5 4 3 2 1 at 3");
    EXPECT_EQ(after([&] { rows.remove(); }), "5 4 2 1 at 2");
    EXPECT_EQ(after([&] { rows.update(Changes{{kod, code(7)}}); }), "7 5 4 1 at 7");
    EXPECT_EQ(after([&] { rows.openAgain().insert(Changes{{kod, code(8)}}); }), "8 7 5 4 1 at 7");
    EXPECT_EQ(after([&] { rows.setFilter("!HOTOVO"); }), "8 5 1 at 5");
    EXPECT_EQ(after([&] { rows.setRange({"nic"}); }), " at ");
    EXPECT_EQ(after([&] { rows = goods(2); }), "1 2 at 1");
}

// Another login deletes K00003 while the list shows it, and the user clicks it there: the click is for
// K00003 as the user saw it, which an action then finds gone, and never for K00004, which the list reads
// into its place on the way.
TEST_F(GridTest, AClickIsForTheRowShownThereThoughAnotherLoginHasTakenItMeanwhile) {
    Grid& shown = goodsGrid();
    show(user, shown);
    user.click("dalsi");
    Cursor elsewhere = rows.openAgain("kod");
    ASSERT_TRUE(elsewhere.seek(code(3)));
    elsewhere.remove();

    user.pick("zbozi", "Zboží 3");
    ASSERT_NE(shown.vanishedRow(), nullptr) << "the list stands on " << currentCode().toStdString();
    EXPECT_EQ(shown.vanishedRow()->record[kod], code(3));
    EXPECT_THAT(user.column("zbozi", "Kód"), ElementsAre(code(1), code(2), code(4), code(5)));
    user.pick("zbozi", code(4));
    EXPECT_EQ(shown.vanishedRow(), nullptr) << "a row that is listed is the user's";
    EXPECT_EQ(currentCode(), code(4));
}

// The window fills its own list anew as the click takes the focus from the field before it, so that new rows
// stand where the pressed one stood: the click is for the row that the list then shows there, K00003 again.
TEST_F(GridTest, AClickIsForTheRowShownThereOnceItsOwnWindowHasFilledTheListAnew) {
    const auto fillAnew = [&] {
        while (rows.top())
            rows.remove();
        for (int row = 1; row <= 5; ++row)
            rows.insert(Changes{{kod, code(row)}, {nazev, QString("Zboží %1").arg(row)}});
        rows.top();
    };
    Grid& shown = goodsGrid();
    show(user, Column{field("filtr").left(fillAnew), shown});
    user.click("filtr");

    user.pick("zbozi", "Zboží 3");
    EXPECT_EQ(shown.vanishedRow(), nullptr) << "no other login has written the list";
    EXPECT_EQ(currentCode(), code(3));
}

TEST_F(GridTest, ReadsLittleOfALargeTableAndPagesThroughItWithoutGaps) {
    rows = goods(20'000);
    int tested = 0;
    rows.setTest([&](const Record&) { return ++tested; });
    Grid& shown = goodsGrid();
    show(user, shown);

    user.press("END");
    EXPECT_EQ(currentCode(), code(20'000));
    EXPECT_LT(tested, 4 * RowWindow::farthest);

    for (int page = 0; page < 70; ++page)
        user.press("PGUP");
    const RowWindow& read = shown.rowWindow();
    EXPECT_EQ(currentCode(), code(20'000 - 70 * (read.lines() - 1)));
    EXPECT_EQ(read.rows()[read.top()].number, rows.recordNumber());
    EXPECT_EQ(read.rows().back().number - read.rows().front().number, read.size() - 1);
}

TEST_F(GridTest, AListOfAFewLinesReadsAFewScreensOfALargeTable) {
    rows = goods(20'000);
    int tested = 0;
    rows.setTest([&](const Record& row) { return ++tested, !row[hotovo]; });
    show(user, goodsGrid().lines(5));

    // Ten screens of five lines are 50 rows listed; every other row is passed over, so about 100 are tested.
    // Read as far as a full-sized list, the five lines would test some 500.
    EXPECT_LT(tested, 150);
    EXPECT_EQ(currentCode(), code(1));
    user.press("END");
    EXPECT_EQ(currentCode(), code(19'999));
}

TEST_F(GridTest, ASearchAtEachLetterPassesOverEachRowThatDoesNotMatchOnce) {
    // As a search box lists anew at each letter typed: a new cursor with the test, put on its first row, and
    // the list reloaded over it. Finding that first row passes over the rows before it once; the list must
    // not walk them again to make sure that nothing comes before, nor walk the whole table again for a
    // search that found nothing.
    rows = goods(3'000);
    std::optional<Cursor> found;
    Grid& shown = grid("zbozi").over(found).columns({column("Kód", kod)});
    const auto window = show(user, shown);
    struct Case {
        int first, last; // the rows that match; none where first > last
    };
    for (const auto [first, last] :
         {Case{1'000, 1'600}, Case{1'000, 1'010}, Case{2'990, 3'000}, Case{1, 50}, Case{1, 0}}) {
        const auto matches = [first, last](const QString& code) {
            const int number = code.mid(1).toInt();
            return number >= first && number <= last;
        };
        QHash<QString, int> tested;
        user.start([&] {
            window->run([&] {
                found = rows.openAgain("kod");
                found->setTest([&](const Record& row) { return ++tested[row[kod]], matches(row[kod]); });
                found->top();
                shown.reload();
            });
        });
        QStringList again;
        for (const auto [code, times] : tested.asKeyValueRange()) {
            if (times > 1 && !matches(code))
                again << code;
        }
        const QString matching = QString("%1..%2").arg(first).arg(last);
        EXPECT_EQ(again.size(), 0) << matching << ": " << again.mid(0, 5).join(' ').toStdString();
        EXPECT_EQ(currentCode(), first <= last ? code(first) : "") << matching;
        EXPECT_EQ(shown.rowWindow().top(), 0) << matching;
    }
    // What was found is listed whole, and the user goes through it and back to its first row.
    found = rows.openAgain("kod");
    found->setTest([](const Record& row) { return row[kod] >= code(2'990); });
    found->top();
    user.start([&] { window->run([&] { shown.reload(); }); });
    user.press("END");
    EXPECT_EQ(currentCode(), code(3'000));
    user.press("HOME");
    EXPECT_EQ(currentCode(), code(2'990));
    EXPECT_EQ(user.column("zbozi", "Kód").size(), 11);
}

TEST_F(GridTest, AReloadListsTheRowsThatAFilterOnSomethingOutsideTheRowNowPassesBeforeTheFirst) {
    int from = 4;
    rows.setTest([&](const Record& row) { return row[kod] >= code(from); });
    rows.top();
    const auto window = show(user, goodsGrid());
    EXPECT_THAT(user.column("zbozi", "Kód"), ElementsAre(code(4), code(5)));

    from = 2;
    user.start([&] { window->run([&] { window->control<Grid>("zbozi").reload(); }); });
    EXPECT_THAT(user.column("zbozi", "Kód"), ElementsAre(code(2), code(3), code(4), code(5)));
    EXPECT_EQ(currentCode(), code(4));
}

TEST_F(GridTest, TheUserReadsALongListToItsEndAndFindsTheViewAsItWas) {
    rows = goods(1'000);
    Grid& shown = goodsGrid().lines(5);
    show(user, shown);
    user.press("DOWN", "DOWN");

    // Read as far as a list reads at once, at most 250 rows each way of the view, it would end far short.
    QStringList all;
    for (int row = 1; row <= 1'000; ++row)
        all << code(row);
    EXPECT_EQ(user.column("zbozi", "Kód"), all);
    EXPECT_EQ(shown.rowWindow().top(), 0);
    EXPECT_EQ(currentCode(), code(3));
    user.press("DOWN");
    EXPECT_EQ(currentCode(), code(4));
}

TEST_F(GridTest, HeadersSortAndColumnsKeepTheirArrangement) {
    Grid& shown = goodsGrid();
    show(user, shown.headerClicked([&](GridColumn& column) {
        rows.addIndex("poradi", column.formula()).orderBy("poradi", Direction::Descending);
    }));

    user.clickHeader("zbozi", "Cena").start([&] { shown.dragColumn(2, 0); });
    EXPECT_THAT(user.headers("zbozi"), ElementsAre("Cena", "Kód", "Název"));
    EXPECT_THAT(user.rows("zbozi")[0], ElementsAre("5 002,50", code(5), "Zboží 5"));
    EXPECT_EQ(shown.currentColumn()->name(), "cena");
}

struct EditableGridTest : GridTest {
    EditableGridTest() {
        auto& quantity = make<TextBox>().when([&] { return rows[kod] != code(2); }).valid([&] {
            if (rows[mnoz] > 10)
                prompter().notify("Není k dispozici");
            return rows[mnoz] <= 10;
        });
        show(user, grid("zbozi").over(rows).columns(
                       {column("Kód", kod), column("Množství", mnoz).editable(quantity),
                        column("Název", nazev).editable(make<ComboBox>().items({"Šroub", "Matice"})),
                        column("Cena", cena).editable(), column("Hotovo", hotovo).editable()}));
    }
};

TEST_F(EditableGridTest, EnterGoesThroughTheCellsThatLetTheUserIn) {
    user.type("2,5\nm\n19,9\n \n").press("ALT+DOWN", "ENTER", "ENTER").type("7").press("DOWN");

    const std::vector<QStringList> shown = user.rows("zbozi");
    EXPECT_THAT(shown[0], ElementsAre(code(1), "2,500", "Matice", "19,90", "✓"));
    EXPECT_THAT(shown[1], ElementsAre(code(2), "0,000", "Šroub", "7,00", "✓"));
    EXPECT_EQ(user.press("TAB", "TAB").focus(), "dalsi");
    EXPECT_EQ(user.clickCell("zbozi", 3, "Hotovo").column("zbozi", "Hotovo")[3], "");
}

TEST_F(EditableGridTest, ARefusedValueHoldsTheCellUntilItIsUndone) {
    user.type("11").press("DOWN", "TAB").pickRow("zbozi", 3).click("dalsi");
    EXPECT_EQ(user.notices().size(), 4);
    EXPECT_EQ(user.focus(), "mnoz");
    EXPECT_EQ(rows[kod], code(1));

    EXPECT_EQ(user.press("ESC").click("dalsi").focus(), "dalsi");
    EXPECT_EQ(rows[mnoz], 0);
}

TEST_F(EditableGridTest, HandlersMayReplaceTheColumnsAndCloseTheWindow) {
    Grid& shown = Window::active()->control<Grid>("zbozi");
    shown.headerClicked([&](GridColumn&) {
        shown.columns({column("Kód", kod), column("Jen cena", cena).editable()});
    });
    shown.activated([&] { shown.window().close(); });

    user.type("3").clickHeader("zbozi", "Cena").clickCell("zbozi", 0, "Jen cena").type("8\n");
    EXPECT_THAT(user.rows("zbozi")[0], ElementsAre(code(1), "8,00"));
    EXPECT_EQ(rows.openAgain()[mnoz], 3);
    EXPECT_EQ(user.doubleClickRow("zbozi", 3).title(), "");
}

} // namespace
} // namespace tavelorn::lists_sample
