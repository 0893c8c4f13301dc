/*
 * Exercises single controls in small windows: boxes whose entry and validation are decided by
 * routines named in a table, browser boxes whose keys click buttons, lists that store codes, a
 * linked grid, a table member and a serial agent. Window tests act through user and read back the
 * focus, the shown text or the stored value. The grid and the table member are used without a
 * window, and the agent is fed through a pseudo-terminal.
 */
#include "handles/skjelo.h"
#include "handles/syedit.h"
#include "ui/controls/link_grids.h"
#include "ui/controls/serial_agent.h"
#include "ui/controls/table_member.h"
#include "ui/controls/text_boxes.h"
#include "ui/controls/value_lists.h"
#include "ui_test.h"

#include <QDeadlineTimer>
#include <QScopeGuard>

#include <fcntl.h>
#include <unistd.h>

namespace tavelorn {
namespace {

struct Controls : UiTest {
    // Writes the row that ties a control to its routines by name. SY and TEST together make the
    // SYTEST that a box gives to soubor, and the routines must be in the registry under the names
    // written here.
    static void hook(const QString& control, const QString& when, const QString& valid) {
        openTable(syedit::table)
            .insert({{syedit::modul, "SY"},
                     {syedit::soubor, "TEST"},
                     {syedit::polozka, control},
                     {syedit::typ, "S"},
                     {syedit::whenfc, when},
                     {syedit::validfc, valid}});
    }
};

TEST_F(Controls, HooksDecideEntryAndValidation) {
    registry().routine("NIKDY", [] { return false; });
    // The routine changes the value even when it refuses it. A becomes A0, two characters, and is
    // refused; the next Enter makes it A00, which passes.
    registry().routine("DOPLN", [](QString& code) { return (code += "0").size() > 2; });
    // The comma expression first raises the upper bound to at least the lower one and then returns
    // true, so this routine never refuses.
    registry().routine("MEZE", [](QString& from, QString& to) { return to = std::max(from, to), true; });
    hook("KOD", "", "DOPLN");
    hook("ZAMCENO", "NIKDY", "");
    // This hook is found by the name of the range, not by that of a box; boundOfRange connects it
    // with od and po.
    hook("ROZSAH", "", "MEZE");
    const auto box = [](const QString& name) -> auto& {
        return field<maintextb>(name).soubor("SYTEST");
    };
    open("Filtr", {},
         Column{box("kod"), box("zamceno"), box("od").boundOfRange("ROZSAH", "od", "po"), box("po")});

    user.type("kod", "A").press("ENTER");
    EXPECT_EQ(user.focus(), "kod");
    user.press("ENTER");
    EXPECT_EQ(user.text("kod"), "A00");
    // The entry routine of zamceno returns false, so the focus passes over it from kod to od.
    EXPECT_EQ(user.focus(), "od");
    user.type("M\n");
    // M typed into od with po still empty makes max("M", "") the upper bound.
    EXPECT_EQ(user.text("po"), "M");
}

TEST_F(Controls, ATableMemberHasItsOwnAliasAndPlaceAndLastsAsLongAsItsOwner) {
    openTable(skjelo::table).insert({{skjelo::lokace, "02"}});
    // Nothing is selected beforehand, so the check below shows that opening the two members does
    // not change the selection.
    workAreas::select("");
    // Declared outside the block so that the alias can still be looked up after its owner is gone.
    QString alias;
    {
        const soubor descending("SKJELO01", "lokace", true);
        const soubor natural("SKJELO01");
        alias = descending.soubali();
        EXPECT_NE(alias, natural.soubali());
        EXPECT_TRUE(alias.size() == 10 && alias.startsWith(u'_')) << alias.toStdString();
        EXPECT_EQ(workAreas::selected(), "") << "nothing is selected";
        // Both members have the same table open but stand on different rows: the descending one
        // begins at 02, the natural one at 01. With a shared position the two halves would be
        // equal.
        EXPECT_EQ(Formula(alias + ".lokace + " + natural.soubali() + ".lokace").evaluate(), "0201");
        EXPECT_EQ(natural->order().tag, "");
    }
    EXPECT_FALSE(workAreas::find(alias));
}

TEST_F(Controls, TheSpaceBarAlsoClicksItsButton) {
    open("Seznam", {}, Column{field<brtext>("kod"), button("Command3", "Uprav", [this] { result = true; })});
    // The space must do two things: click Command3 and still be written between a and b.
    user.press("INS").type("a b");
    EXPECT_EQ(result, Value(true));
    EXPECT_EQ(user.text("kod"), "a b");
}

TEST_F(Controls, InsertAndDeleteInABrowserBoxClickTheirButtonsAndStillDoTheirOwnWork) {
    QStringList clicked;
    open("Seznam", {},
         Column{field<brtext>("kod"), button("Command2", "Přidej", [&] { clicked << "Command2"; }),
                button("Command4", "Smaž", [&] { clicked << "Command4"; })});
    // Home puts the caret before a, so that Delete has a letter to take.
    user.type("kod", "ab").press("HOME", "INS", "DEL");
    EXPECT_EQ(clicked, (QStringList{"Command2", "Command4"}));
    EXPECT_EQ(user.text("kod"), "b") << "Delete took the first letter as well";
}

TEST_F(Controls, ListsShowATextAndStoreACode) {
    const auto window =
        open("Ceny", {},
             Column{field<arraycombo>("zpusob").initially("R"), field<zaokrcombo>("mista"),
                    field<arraycombo>("skupina").source({.sqlpodm = "IMDAOS", .sqlorder = "KOD DESC"})});
    EXPECT_EQ(user.text("zpusob"), "Matematicky");
    // The pick in skupina comes last and leaves the focus there, which is why the later Delete
    // empties that list.
    user.pick("zpusob", "Nahoru").pick("mista", "0.5").pickRow("skupina", 0);
    EXPECT_EQ(window->control("zpusob").value(), Value("N"));
    EXPECT_EQ(zaokrcombo::placesOf(window->control("mista").value().text()), 1.5_d);
    EXPECT_EQ(window->control("skupina").value(), Value("6"));
    user.press("DEL");
    EXPECT_EQ(window->control("skupina").value(), Value(""));
}

TEST_F(Controls, ThePaymentsGridFollowsAccountAndDocument) {
    Cursor lines =
        makeScratchTable({FieldDefinition::parse("UCETNO", "C 6"), FieldDefinition::parse("SALDO", "C 12")},
                         {{"SALDONO", "UCETNO+SALDO"}});
    // The second and third rows extend the document and the account by one character. A link that
    // compared just the beginning of either part would let them in; the full widths of 6 and 12
    // leave one row.
    for (const auto& [account, document] : {std::pair{"311", "FV01"}, {"311", "FV011"}, {"3111", "FV01"}})
        lines.insert(Changes{Change::named("UCETNO", account), Change::named("SALDO", document)});
    Record header(
        Structure::of({FieldDefinition::parse("UCETNO", "C 6"), FieldDefinition::parse("DOKLAD", "C 12")}));

    doklplatgrid payments;
    payments.over(lines.orderBy("saldono"));
    payments.linkTo(header.setValue("UCETNO", "311").setValue("DOKLAD", "FV01"));
    // The grid was given this very cursor, so the limit set by the link shows in what lines itself
    // reads.
    EXPECT_EQ(lines.all().count(), 1);
}

TEST_F(Controls, TheSerialAgentHandsOnWhatComesIn) {
    const int line = posix_openpt(O_RDWR | O_NOCTTY);
    // The other end of a pseudo-terminal can be opened only after grantpt and unlockpt have
    // succeeded.
    ASSERT_TRUE(line >= 0 && grantpt(line) == 0 && unlockpt(line) == 0);
    // Declared before the agent, so the agent is destroyed first and the line is closed after it.
    const auto hangUp = qScopeGuard([line] { close(line); });
    QString received;
    commagent agent([&](const QString& text) { received += text; });
    // A failed open throws and leaves the agent usable: the same commport is opened on the real
    // line next.
    EXPECT_THROW(agent.commport.open("/dev/nikde"), Error);

    agent.commport.open(ptsname(line));
    ASSERT_EQ(write(line, "8594\r", 5), 5);
    // The text arrives through the event loop, possibly in pieces. Each empty action gives the
    // loop a turn until all five characters are in or five seconds have passed.
    for (const QDeadlineTimer deadline(5000); received.size() < 5 && !deadline.hasExpired();)
        user.start([] {});
    EXPECT_EQ(received, "8594\r");
}

} // namespace
} // namespace tavelorn
