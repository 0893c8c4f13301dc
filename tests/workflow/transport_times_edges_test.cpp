// The loading and unloading parameters at a state, at their edges: the delay shown to the minute on either
// side of the planned time, each kind of step with its own list of reasons, the note kept in pieces of 200
// and removed when emptied, an actual time left empty, an item that does not count or that another user
// removed while the window was open, and the window's own boxes and keys.

#include "actions_test_set.h"
#include "documents/details/descriptions.h"
#include "handles/skpzhb.h"
#include "handles/sydesc.h"
#include "handles/sypohb.h"
#include "handles/sypval.h"
#include "platform/tables/work_areas.h"
#include "support/user.h"
#include "workflow/actions/windows/transport_times.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

const QString planned = "10.05.2024 08:00:00";

struct TransportTimesEdges : ActionsTest {
    TransportTimesEdges() {
        books.addWork("NAKL");
        books.addWork("VYKL");
        books.addWork("VYKL2");
        for (const auto& [property, code, text] : {std::tuple{"ZPNAKL", "ZACPA", "Zácpa v areálu"},
                                                   {"ZPVYKL", "KOLONA", "Kolona na silnici"},
                                                   {"STAVPREPR", "B", "Bez výhrad"},
                                                   {"STAVPREPR", "C", "S výhradami"}})
            openTable(sypval::table)
                .insert({{sypval::cisel, "SZCISL"},
                         {sypval::vlastn, property},
                         {sypval::vkod, code},
                         {sypval::popis, text}});
    }

    DocumentNumber orderWith(const QString& work, const Changes& fields = {{skpzhb::zeme, planned}}) {
        return books.write("OP", {{.kod = work, .mnoz = 1, .price = 500, .fields = fields}});
    }

    /// The note's rows of the type, as "TYP:length", in key order.
    QStringList noteRows(const DocumentNumber& order, const QString& type) const {
        QStringList rows;
        for (const Record& row : books.unit("OP").open(sydesc::table).all())
            if (row[sydesc::doklad] == order && row[sydesc::typ].startsWith(type))
                rows << QString("%1:%2").arg(row[sydesc::typ]).arg(row[sydesc::popis].size());
        rows.sort();
        return rows;
    }

    Record item(const DocumentNumber& order, int index = 0) const { return books.lines(order).at(index); }

    std::optional<bool> saved;
    User user;
};

// Planned 08:00:00. The difference shows the whole hours and minutes of the seconds between, without leading
// zeros; a delay of one second already asks for a reason, an actual time on the planned one does not.
TEST_F(TransportTimesEdges, TheDelayIsShownToTheMinuteAndOnlyALateStepShowsItsReason) {
    struct Case {
        const char* actual;
        const char* label;
        const char* difference;
        bool late;
    };
    const DocumentNumber order = orderWith("NAKL");
    user.start([&] { saved = stitcas::vratvyst(order, "N", false); });
    for (const Case& c : {
             Case{"10.05.2024 08:00:00", "Předstih", "0:0", false},
             Case{"10.05.2024 08:00:59", "Zpoždění", "0:0", true},    // 59 s late
             Case{"11.05.2024 10:05:30", "Zpoždění", "26:5", true},   // 26 h 5 min 30 s late
             Case{"10.05.2024 07:59:01", "Předstih", "0:0", false},   // 59 s early
             Case{"09.05.2024 05:50:00", "Předstih", "26:10", false}, // 26 h 10 min early
         }) {
        SCOPED_TRACE(c.actual);
        user.type("cas", c.actual).press("TAB");
        EXPECT_EQ(user.text("rozdilnadpis"), c.label);
        EXPECT_EQ(user.text("rozdil"), c.difference);
        EXPECT_EQ(user.isVisible("pricina"), c.late);
        EXPECT_EQ(user.isBold("rozdil"), c.late) << "a delay stands out in bold, a lead does not";
        EXPECT_EQ(user.isBold("rozdilnadpis"), c.late);
    }

    // A loading's reasons are those of loading, shown with their descriptions.
    user.type("cas", "10.05.2024 08:00:59").press("TAB");
    EXPECT_THAT(user.rows("pricina"), Contains(QStringList({"ZACPA", "Zácpa v areálu"})));
    for (const QStringList& row : user.rows("pricina"))
        EXPECT_NE(row.value(0), "KOLONA") << "an unloading's reason offered at a loading";
    user.click("Uložit").sees("Chyba | Je nutno zadat důvod zpoždění.").click("OK");
    EXPECT_EQ(user.title(), "Parametry nakládky " + order.text()) << "the window stays open";
    EXPECT_EQ(item(order)[skpzhb::aradek], "") << "nothing is stored";
    user.click("Skončit");
    EXPECT_EQ(saved, false);
}

// A loading writes its time and reason and its note, never a rating: the header's rating stays as it was.
// The note of 450 characters is the rows N0, N1, N2 of 200, 200 and 50; saved again as 150 one row is left,
// and an emptied note removes all the loading's rows, the unloading's staying.
TEST_F(TransportTimesEdges, ALoadingKeepsItsNoteInPiecesAndWritesNoRating) {
    const DocumentNumber order = orderWith("NAKL");
    Cursor header = books.unit("OP").open(sypohb::table, "doklad");
    ASSERT_TRUE(header.seek(order));
    header.update({{sypohb::rodnec, "C"}});
    writeDescriptionLines(books.unit("OP"), order, "V", {"Vyloženo"});

    Value result;
    Step step{order};
    user.start([&] { result = step.run("STITNAKL"); });
    EXPECT_FALSE(user.isVisible("znamka"));
    user.type("cas", "10.05.2024 09:30:00").press("TAB").pick("pricina", "ZACPA");
    user.type("popis", QString(449, u'a') + u'z').click("Uložit");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
    EXPECT_EQ(item(order)[skpzhb::aradek], "10.05.2024 09:30:00");
    EXPECT_EQ(item(order)[skpzhb::akod], "ZACPA");
    EXPECT_EQ(books.header(order)[sypohb::rodnec], "C") << "a loading is not rated";
    EXPECT_EQ(noteRows(order, "N"), QStringList({"N0:200", "N1:200", "N2:50"}));

    user.start([&] { result = step.run("STITNAKL"); });
    EXPECT_EQ(user.text("popis"), QString(449, u'a') + u'z');
    user.type("popis", QString(150, u'b')).click("Uložit");
    EXPECT_EQ(noteRows(order, "N"), QStringList({"N0:150"}));

    user.start([&] { result = step.run("STITNAKL"); });
    user.type("popis", "").click("Uložit");
    EXPECT_THAT(noteRows(order, "N"), IsEmpty());
    EXPECT_EQ(noteRows(order, "V"), QStringList({"V0:8"})) << "the unloading's note stays";
    EXPECT_EQ(longDescription(books.unit("OP"), order, "V"), "Vyloženo");
}

// An actual time emptied writes nothing into the item: its earlier time and reason stay, while the note and
// the rating are stored.
TEST_F(TransportTimesEdges, AnActualTimeLeftEmptyLeavesTheItemAsItWas) {
    const DocumentNumber order = orderWith(
        "VYKL", {{skpzhb::zeme, planned}, {skpzhb::aradek, "10.05.2024 09:30:00"}, {skpzhb::akod, "KOLONA"}});
    Cursor header = books.unit("OP").open(sypohb::table, "doklad");
    ASSERT_TRUE(header.seek(order));
    header.update({{sypohb::rodnec, "B"}});
    Value result;
    user.start([&] { result = Step{order}.run("STITVYKL"); });
    EXPECT_EQ(user.text("cas"), "10.05.2024 09:30:00");
    EXPECT_EQ(user.text("pricina"), "KOLONA") << "the reason held is shown";
    EXPECT_EQ(user.text("znamka"), "B") << "the rating comes from the header";
    for (const QStringList& row : user.rows("pricina"))
        EXPECT_NE(row.value(0), "ZACPA") << "a loading's reason offered at an unloading";
    QStringList ratings;
    for (const QStringList& row : user.rows("znamka"))
        ratings << row.value(0);
    ratings.removeAll("");
    EXPECT_EQ(ratings, QStringList({"B", "C"})) << "the ratings of the transport, and nothing else";
    user.type("cas", "").press("TAB");
    user.type("popis", "Bez času").pick("znamka", "C").click("Uložit");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
    EXPECT_EQ(item(order)[skpzhb::aradek], "10.05.2024 09:30:00");
    EXPECT_EQ(item(order)[skpzhb::akod], "KOLONA");
    EXPECT_EQ(books.header(order)[sypohb::rodnec], "C");
    EXPECT_EQ(longDescription(books.unit("OP"), order, "V"), "Bez času");
}

// A work item of the other side is not the time item: the next one is. When another user removes that item
// while the window is open, the save finds none, writes no time into the remaining item and still keeps the
// note and the rating.
TEST_F(TransportTimesEdges, AnItemOfTheOtherSideDoesNotCountAndOneRemovedMeanwhileIsNotWritten) {
    const DocumentNumber order = books.write(
        "OP", {{.kod = "VYKL",
                .mnoz = 1,
                .price = 500,
                .fields = {{skpzhb::zeme, "09.05.2024 07:00:00"}, {skpzhb::skstr, true}}},
               {.kod = "VYKL2", .mnoz = 1, .price = 500, .fields = {{skpzhb::zeme, "11.05.2024 12:00:00"}}}});
    ASSERT_EQ(books.lines(order).size(), 2u);
    Value result;
    user.start([&] { result = Step{order}.run("STITVYKL"); });
    EXPECT_EQ(user.text("cas1"), "11.05.2024 12:00:00");
    EXPECT_EQ(user.text("cas"), "11.05.2024 12:00:00");

    Cursor items = books.unit("OP").open(skpzhb::table);
    ASSERT_TRUE(items.locate([&](const Record& row) { return row[skpzhb::kod] == "VYKL2"; }));
    items.remove();
    user.type("cas", "11.05.2024 11:00:00").press("TAB").type("popis", "Vyloženo dříve");
    user.pick("znamka", "B").click("Uložit");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
    ASSERT_EQ(books.lines(order).size(), 1u);
    EXPECT_EQ(item(order)[skpzhb::kod], "VYKL");
    EXPECT_EQ(item(order)[skpzhb::aradek], "") << "the item of the other side is not written";
    EXPECT_EQ(books.header(order)[sypohb::rodnec], "B");
    EXPECT_EQ(longDescription(books.unit("OP"), order, "V"), "Vyloženo dříve");
}

// The window's boxes as its table lists them: the captions, the planned time and the difference read-only,
// the actual time typed as digits into its mask, Esc as Skončit.
TEST_F(TransportTimesEdges, TheBoxesCaptionsMaskAndKeysAreTheWindowsOwn) {
    const DocumentNumber order = orderWith("VYKL");
    user.start([&] { saved = stitcas::vratvyst(order, "V", false); });
    for (const char* caption : {"Poznámka", "Skutečný čas", "Předpokládaný čas", "Hodnocení přepravy"})
        user.sees(caption);
    EXPECT_EQ(user.text("cas1"), planned);
    for (const char* box : {"cas1", "rozdil"})
        EXPECT_TRUE(user.isReadOnly(box) || !user.isEnabled(box)) << box;

    user.type("cas", "ab11052024103000").press("TAB");
    EXPECT_EQ(user.text("cas"), "11.05.2024 10:30:00") << "the letters are refused, the digits fill the mask";
    EXPECT_EQ(user.text("rozdil"), "26:30");
    user.sees("Důvod zpoždění");
    user.press("ESCAPE");
    EXPECT_EQ(saved, false);
    EXPECT_EQ(item(order)[skpzhb::aradek], "") << "Esc stores nothing";
}

// The note is a box that takes tabs: Tab typed in it is a tab of the note, which is stored with it.
TEST_F(TransportTimesEdges, TheNoteTakesTabs) {
    const DocumentNumber order = orderWith("VYKL");
    user.start([&] { saved = stitcas::vratvyst(order, "V", false); });
    user.type("popis", "Rampa\t3");
    EXPECT_EQ(user.focus(), "popis");
    EXPECT_EQ(user.text("popis"), "Rampa\t3");
    user.click("Uložit");
    EXPECT_EQ(longDescription(books.unit("OP"), order, "V"), "Rampa\t3");
}

// Saved or closed, the window selects again the table that was selected before and leaves none of its own
// open.
TEST_F(TransportTimesEdges, TheTableSelectedBeforeIsSelectedAgainAndNothingIsLeftOpen) {
    const DocumentNumber order = orderWith("VYKL");
    workAreas::add("mojedata", books.unit("OP").open(sypohb::table, "doklad"));
    for (const char* end : {"Uložit", "Skončit"}) {
        SCOPED_TRACE(end);
        workAreas::select("mojedata");
        const QStringList aliases = workAreas::aliases();
        user.start([&] { saved = stitcas::vratvyst(order, "V", false); });
        user.type("popis", "Vyloženo").click(end);
        EXPECT_EQ(saved, QString(end) == "Uložit");
        EXPECT_EQ(workAreas::selected().toLower(), "mojedata");
        EXPECT_EQ(workAreas::aliases(), aliases);
    }
    workAreas::close("mojedata");
}

// Of no type the note is kept under the blank type, its first row " 0", apart from the loading's and the
// unloading's.
TEST_F(TransportTimesEdges, OfNoTypeTheNoteIsKeptUnderTheBlankType) {
    const DocumentNumber order = orderWith("VYKL");
    writeDescriptionLines(books.unit("OP"), order, "V", {"Vyloženo"});
    user.start([&] { saved = stitcas::vratvyst(order, "", false); });
    user.type("popis", "Popis").click("Uložit");
    EXPECT_EQ(saved, true);
    EXPECT_EQ(noteRows(order, " "), QStringList({" 0:5"}));
    EXPECT_EQ(longDescription(books.unit("OP"), order, "V"), "Vyloženo");
    EXPECT_EQ(item(order)[skpzhb::aradek], "") << "no item is of the blank type";
}

// Uložit answers to U, and Skončit to its letter.
TEST_F(TransportTimesEdges, TheButtonsAnswerToTheirLetters) {
    const DocumentNumber order = orderWith("VYKL");
    user.start([&] { saved = stitcas::vratvyst(order, "V", false); });
    EXPECT_THAT(user.accessKeys(), Contains(Pair(QChar('u'), QString("Uložit"))));
    user.pressAccessKey("Skončit");
    EXPECT_EQ(saved, false);
}

// The item and the header are changed in place: what another user changed in them while the window was open
// stays, beside the time, the reason and the rating written. A header that another user removed meanwhile is
// not written back.
TEST_F(TransportTimesEdges, WhatAnotherUserChangedMeanwhileStaysAndARemovedHeaderIsNotWrittenBack) {
    const DocumentNumber order = orderWith("VYKL");
    Value result;
    user.start([&] { result = Step{order}.run("STITVYKL"); });
    Cursor items = books.unit("OP").open(skpzhb::table);
    ASSERT_TRUE(items.locate([&](const Record& row) { return row[skpzhb::kod] == "VYKL"; }));
    items.update({{skpzhb::popis, "Vykládka u rampy 3"}});
    Cursor headers = books.unit("OP").open(sypohb::table, "doklad");
    ASSERT_TRUE(headers.seek(order));
    headers.update({{sypohb::popis, "Změněno jinde"}});
    user.type("cas", "10.05.2024 09:00:00").press("TAB").pick("pricina", "KOLONA").pick("znamka", "B");
    user.click("Uložit");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
    EXPECT_EQ(item(order)[skpzhb::aradek], "10.05.2024 09:00:00");
    EXPECT_EQ(item(order)[skpzhb::popis], "Vykládka u rampy 3");
    EXPECT_EQ(books.header(order)[sypohb::rodnec], "B");
    EXPECT_EQ(books.header(order)[sypohb::popis], "Změněno jinde");

    user.start([&] { result = Step{order}.run("STITVYKL"); });
    ASSERT_TRUE(headers.seek(order));
    headers.remove();
    user.pick("znamka", "C").click("Uložit");
    if (user.isAsked(""))
        user.click("OK");
    if (!user.title().isEmpty() && user.title().contains(order.text()))
        user.click("Skončit");
    EXPECT_FALSE(books.unit("OP").open(sypohb::table, "doklad").seek(order)) << "the header came back";
}

} // namespace
} // namespace tavelorn
