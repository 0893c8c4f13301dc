// The definitions of production states as the code list edits them: a state put into, moved within or taken
// out of the sequence renumbers the others so that the sequence keeps without gaps or doubles.

#include "core/context/unit.h"
#include "handles/sypole.h"
#include "handles/vystav.h"
#include "platform/formula/formula.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

#include <map>

namespace tavelorn {
namespace {

/// The unit's states renumbered to 1..n in their stored order, and a state OUT kept outside the sequence.
class ProductionStateSequence : public testing::Test {
protected:
    ProductionStateSequence() {
        shell.logIn();
        books.emplace(session().firm());
        Cursor states = books->unit("VY").open(vystav::table, "poradi");
        QStringList inSequence;
        for (const Record& state : states.all())
            if (state[vystav::poradi] != 0)
                inSequence << QString(state[vystav::stav]).trimmed();
        int place = 0;
        for (const QString& code : inSequence) {
            Cursor row = books->unit("VY").open(vystav::table);
            row.locate([&](const Record& state) { return QString(state[vystav::stav]).trimmed() == code; });
            row.update({{vystav::poradi, ++place}});
        }
        books->unit("VY")
            .open(vystav::table)
            .insert({{vystav::stav, QString("OUT")},
                     {vystav::popis, QString("Mimo pořadí")},
                     {vystav::poradi, 0}});
        before = sequence();
    }

    /// Code → place of every state.
    std::map<QString, int> sequence() {
        std::map<QString, int> places;
        for (const Record& state : books->unit("VY").open(vystav::table).all())
            places[QString(state[vystav::stav]).trimmed()] = state[vystav::poradi];
        return places;
    }
    int highest() {
        int top = 0;
        for (const auto& [code, place] : before)
            top = std::max(top, place);
        return top;
    }

    void openList() {
        user.start([] {
            Formula("GENCISL(\"VYSTAV\", \"Stavy výrobních příkazů\", gvyakt, \"stav\", \"vysted\")")
                .evaluate();
        });
    }
    /// The editor of a stored state, its place typed anew and saved.
    void movePlace(const QString& code, int place) {
        openList();
        user.pick("polozky", code).click("Opravit");
        ASSERT_EQ(user.title(), "Definice výrobního stavu");
        user.type("poradi", QString::number(place)).press("TAB").click("Uložit");
        user.closeWindow();
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
    std::map<QString, int> before;
};

/// What the others' places become when `moved` goes from `from` to `to` (0 is outside the sequence).
std::map<QString, int> renumbered(std::map<QString, int> places, const QString& moved, int from, int to) {
    for (auto& [code, place] : places) {
        if (code == moved || place == 0)
            continue;
        if (from == 0 && place >= to)
            ++place;
        else if (to == 0 && place > from)
            --place;
        else if (from != 0 && to != 0 && to < from && place >= to && place < from)
            ++place;
        else if (from != 0 && to != 0 && to > from && place > from && place <= to)
            --place;
    }
    places[moved] = to;
    return places;
}

// Worked by hand: the states stand at 1..n. A new state NOVY at 2 puts the old 2..n at 3..n+1; OUT stays 0.
TEST_F(ProductionStateSequence, ANewStateTakesItsPlaceAndMovesTheRestOn) {
    ASSERT_GE(highest(), 3);
    openList();
    user.click("Nový");
    ASSERT_EQ(user.title(), "Definice výrobního stavu");
    EXPECT_EQ(user.text("poradi"), QString::number(highest() + 1)) << "a new state comes last by default";
    user.type("stav", "novy").press("TAB");
    EXPECT_EQ(user.text("stav"), "NOVY");
    user.type("popis", "Nový stav").type("poradi", "2").press("TAB").click("Uložit");
    user.closeWindow();
    EXPECT_EQ(sequence(), renumbered(before, "NOVY", 0, 2));
}

// Worked by hand, over 1..n: the state at n moved to 2 puts the old 2..n-1 one later; the state at 2 moved
// to n puts the old 3..n one earlier; the state at 3 taken out (0) puts the old 4..n one earlier; OUT put
// into place 3 puts the old 3..n one later. OUT, at 0, is never moved by the others.
TEST_F(ProductionStateSequence, AStateMovedWithinIntoOrOutOfTheSequenceRenumbersTheOthers) {
    const int n = highest();
    ASSERT_GE(n, 3);
    struct Move {
        QString code;
        int from;
        int to;
    };
    std::map<QString, int> expected = before;
    const auto codeAt = [&](int place) {
        for (const auto& [code, where] : expected)
            if (where == place)
                return code;
        return QString();
    };
    for (const auto& [from, to] : {std::pair{n, 2}, std::pair{2, n}, std::pair{3, 0}}) {
        const QString code = codeAt(from);
        SCOPED_TRACE(code.toStdString() + " " + std::to_string(from) + " to " + std::to_string(to));
        movePlace(code, to);
        expected = renumbered(expected, code, from, to);
        EXPECT_EQ(sequence(), expected);
    }
    movePlace("OUT", 3);
    expected = renumbered(expected, "OUT", 0, 3);
    EXPECT_EQ(sequence(), expected);
}

// Worked by hand: the defined following state is offered only for "Definovaný stav".
TEST_F(ProductionStateSequence, TheFollowingStateIsChosenOnlyForADefinedChange) {
    openList();
    user.click("Nový");
    EXPECT_FALSE(user.isEnabled("dalsistav")) << "a new state follows with the next one";
    user.click("Definovaný stav");
    EXPECT_TRUE(user.isEnabled("dalsistav"));
    user.click("Následující stav");
    EXPECT_FALSE(user.isEnabled("dalsistav"));
    user.closeWindow();
    while (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
    user.closeWindow();
    EXPECT_EQ(sequence(), before);
}

// The place of a new state goes up to one after the last, that of a stored state up to the last.
TEST_F(ProductionStateSequence, ThePlaceStopsAtTheEndOfTheSequence) {
    const int n = highest();
    openList();
    user.click("Nový");
    user.type("poradi", QString::number(n + 2))
        .press("TAB")
        .sees(QString("Zadejte číslo od 0 do %1.").arg(n + 1));
    EXPECT_EQ(user.focus(), "poradi");
    user.type("poradi", QString::number(n + 1)).press("TAB");
    EXPECT_EQ(user.text("poradi"), QString::number(n + 1));
    user.closeWindow();
    if (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
    user.pick("polozky", "OUT").click("Opravit");
    user.type("poradi", QString::number(n + 1))
        .press("TAB")
        .sees(QString("Zadejte číslo od 0 do %1.").arg(n));
    EXPECT_EQ(user.focus(), "poradi");
    user.closeWindow();
    if (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
}

// The actions offered are the installation's list VYSTAKCE by their descriptions; a stored action missing
// from it is offered under its own code, and one typed that the list lacks is taken in capitals and stored.
TEST_F(ProductionStateSequence, TheActionsAreTheListsAndAnyOtherStoredOrTyped) {
    openTable(sypole::table)
        .insert({{sypole::typpole, "VYSTAKCE"}, {sypole::kod, "VYDEJ"}, {sypole::popis, "Výdej komponent"}});
    Cursor states = books->unit("VY").open(vystav::table);
    ASSERT_TRUE(
        states.locate([](const Record& state) { return QString(state[vystav::stav]).trimmed() == "OUT"; }));
    states.update({{vystav::vykonej, QString("STARA")}});
    openList();
    user.pick("polozky", "OUT").click("Opravit");
    QStringList offered;
    for (const QStringList& row : user.rows("vykonej"))
        offered << row.value(0);
    EXPECT_THAT(offered, testing::Contains("Výdej komponent"));
    EXPECT_THAT(offered, testing::Contains("STARA")) << "the stored action that the list lacks";
    EXPECT_EQ(user.text("vykonej"), "STARA");
    user.type("vykonej", "nova").press("TAB");
    EXPECT_EQ(user.text("vykonej"), "NOVA");
    user.click("Uložit");
    user.closeWindow();
    ASSERT_TRUE(
        states.locate([](const Record& state) { return QString(state[vystav::stav]).trimmed() == "OUT"; }));
    EXPECT_EQ(QString(states[vystav::vykonej]).trimmed(), "NOVA");
}

} // namespace
} // namespace tavelorn
