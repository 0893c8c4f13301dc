/*
 * Checks where the focus goes and which handlers run on the way, for keys, access letters,
 * shortcuts and moves made by code. Windows come from shown(), which puts the focus on the first
 * control that can be entered; a test then presses keys and compares focused(). Leaving a control
 * asks its validation first, and the verdict decides whether the step is made, so several tests
 * count checks as well as positions. The fixture's diary records events in one sequence.
 */
#include "declared_window.h"
#include "platform/forms/access_keys.h"
#include "platform/forms/menu.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

using FocusTest = WindowsTest;

TEST_F(FocusTest, StepsFollowTheDeclaredOrderPastWhatCannotBeUsed) {
    const auto window = shown(Column{
        Form{{"A", field("a"), "B", field("b").readOnly()},
             {field("c").enabled(false), field("d").visible(false)}},
        field("e").when([] { return false; }),
        Pages{Page{"1", field("f")}, Page{"2", field("g")}},
        field("h"),
    });
    // From a, ENTER passes over b, c, d and e, which are read-only, disabled, hidden and refused
    // by their condition, and reaches f. TAB goes on to h, since g is on the page behind, and
    // wraps to a. After CTRL+PGDN has brought g forward, SHIFT+TAB goes back to a, as f is now the
    // one behind.
    QStringList visited{window->focused()};
    for (const char* key : {"ENTER", "TAB", "TAB", "SHIFT+TAB", "SHIFT+TAB", "CTRL+PGDN", "SHIFT+TAB"}) {
        window->press(key);
        visited << window->focused();
    }
    EXPECT_EQ(visited.join(u' '), "a f h a h f g a");
}

TEST_F(FocusTest, TheVerdictSaysHowFarTheFocusGoes) {
    int verdict = 0;
    const auto window =
        shown(Row{field("a"), field("b").valid([&] { return verdict; }), field("c"), field("d")});
    // Zero holds the focus in either direction, 1 lets it go one step, and 2 takes it past c to d.
    // With -1 even ENTER goes back. A 2 given to SHIFT+TAB ends on a.
    for (const auto& [answer, key, expected] : {std::tuple{0, "TAB", "b"},
                                                {0, "SHIFT+TAB", "b"},
                                                {1, "TAB", "c"},
                                                {2, "ENTER", "d"},
                                                {-1, "ENTER", "a"},
                                                {2, "SHIFT+TAB", "a"}}) {
        verdict = answer;
        // Puts the focus back on b, as the case before may have left it elsewhere.
        window->control("b").setFocus();
        window->press(key);
        EXPECT_EQ(window->focused(), expected) << answer << ' ' << key;
    }
}

// Writes its steps into the diary that the window uses too, so their order relative to the
// window's own events can be read.
class Noting : public TextBox {
public:
    explicit Noting(QStringList& diary) : diary_(diary) {}

private:
    bool mayEnter() override { return note("when"); }
    void onEnter() override { note("enter"); }
    Verdict check() override { return note("valid(" + valueAtEntry().text() + u'>' + value().text() + u')'); }
    void onLeave() override { note("leave"); }
    // The comma makes the result true whatever append returns; mayEnter() and check() pass it on
    // as their consent.
    bool note(const QString& event) { return diary_.append(name() + u'.' + event), true; }

    QStringList& diary_;
};

TEST_F(FocusTest, AClassOfControlsGetsItsStepsInOrder) {
    const auto window =
        shown(Row{make<Noting>(diary).named("a").initially("x"), make<Noting>(diary).named("b")});
    // The first control is entered before the window reports that it is active.
    EXPECT_EQ(events(), "a.when a.enter +Okno");
    window->control<TextBox>("a").type("y");
    window->press("TAB");
    // The control to be entered is asked while a still has the focus; a is left after b has
    // agreed.
    EXPECT_EQ(events(), "a.valid(x>y) b.when a.leave b.enter");
}

TEST_F(FocusTest, AHandlersOwnMoveOverrulesAKeyButNotAClick) {
    const auto toC = [](Control& control) { control.window().control("c").setFocus(); };
    // The field x stands between b and c so that the step of the key itself would end somewhere
    // other than c.
    const auto window =
        shown(Row{field("a").left(toC), field("b").valid(toC), field("x"), field("c"), field("d")});
    for (const char* start : {"a", "b"}) {
        window->focus().moveTo(window->control(start));
        window->press("ENTER");
        EXPECT_EQ(window->focused(), "c");
        window->focus().moveTo(window->control(start));
        // A direct move stands for the click: the handler sends the focus to c on the way, but d,
        // the control asked for, gets it in the end.
        window->focus().moveTo(window->control("d"));
        EXPECT_EQ(window->focused(), "d");
    }
}

TEST_F(FocusTest, ARefusalHoldsEveryWayOutButClosing) {
    int saved = 0, checks = 0;
    const auto window = shown(Column{
        Pages{Page{"\\<Jedna", field("a").valid([&] { return ++checks, false; }), "\\<Bé", field("b")},
              Page{"\\<Dvě", field("c")}},
        Buttons{button("\\<Ulož", [&] { ++saved; }).shortcut("F2").asDefault(), closeButton()},
    });
    window->addShortcut("F3", [&] { ++saved; });
    // The ways out are stepping on, access letters of a field, a page and a button, turning the
    // page, and shortcuts of a button and of the window. Eight keys give eight checks, and neither
    // action runs.
    for (const char* key : {"TAB", "ENTER", "ALT+B", "ALT+D", "CTRL+PGDN", "ALT+U", "F2", "F3"}) {
        window->press(key);
        EXPECT_EQ(window->focused(), "a") << key;
    }
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(checks, 8);

    // Closing asks canClose() and not the validation of the field, so the count of checks stays at
    // eight.
    window->agreesToClose = false;
    window->press("ESC");
    EXPECT_FALSE(window->isClosing());
    window->agreesToClose = true;
    window->press("ALT+Z");
    EXPECT_TRUE(window->isClosed());
    EXPECT_EQ(checks, 8);
}

TEST_F(FocusTest, NoAccessKeyServesTwoCaptionsNorTheMenuBar) {
    defineMenu("LISTA").add({.prompt = "\\<Soubor", .popup = "X"}).add({.prompt = "\\<Okno", .popup = "Y"});
    setMainMenu("LISTA");
    // The menu is not owned by the window, so it has to be taken down here however the test ends.
    const auto noBar = qScopeGuard([] { setMainMenu(""), releaseMenu("LISTA"); });
    QStringList clicked;
    const auto click = [&](const QString& name) -> Button& {
        // The name is captured by copy, because the handler outlives the argument it came from.
        return button(name, "\\<" + name, [&, name] { clicked << name; });
    };
    QString smer = "P";
    const auto window = shown(Column{
        Form{{"\\<Název", field("a")}},
        field<OptionGroup>("smer", smer).options({{"\\<Příjem", "P"}, {"\\<Výdej", "V"}}),
        Buttons{click("Uložit"), click("Obnovit"), click("Uložit jinam"), click("Smazat"),
                click("Zrušit").visible(false), click("Zpět")},
    });
    QStringList keyed{window->control("smer").keyedCaption(1)};
    for (const char* name : {"Uložit", "Obnovit", "Uložit jinam", "Smazat", "Zpět"})
        keyed << window->control(name).keyedCaption();
    // The bar holds S and O. Obnovit therefore takes B, Smazat takes M, and the second Uložit,
    // finding U taken, uses the J that starts its next word. Zpět gets Z because Zrušit is hidden.
    EXPECT_EQ(keyed.join(u' '), "\\<Výdej \\<Uložit O\\<bnovit Uložit \\<jinam S\\<mazat \\<Zpět")
        << "what is hidden holds no letter";

    for (const char* key : {"ALT+B", "ALT+J", "ALT+M", "ALT+Z"})
        window->press(key);
    EXPECT_EQ(clicked, QStringList({"Obnovit", "Uložit jinam", "Smazat", "Zpět"}));
    for (const char* key : {"ALT+O", "ALT+S"})
        EXPECT_FALSE(window->claimsKey(*parseKey(key))) << key << " is the bar's";
}

// A label's fields may stand in a row of their own, as a path with the button that picks it: the label still
// takes the user into them, and a label over a row that cannot be entered has no letter.
TEST_F(FocusTest, ALabelOverARowOfItsOwnTakesTheFocusIntoIt) {
    const auto window = shown(Form{
        {"\\<Název", field("a")},
        {"\\<Program", Row{field("b"), button("vyber", "...", [] {})}},
        {"\\<Text", Row{field("c").readOnly(), "znaků"}},
    });
    EXPECT_TRUE(window->accessKeys().letters().contains(u'p'));
    // The third row has a read-only field and a plain text, neither of which can take the focus.
    EXPECT_FALSE(window->accessKeys().letters().contains(u't'));
    window->press("ALT+P");
    EXPECT_EQ(window->focused(), "b");
}

TEST_F(FocusTest, AFailingValidationKeepsTheFocusAndRunsAgain) {
    bool fails = true;
    // A throw may stand as one branch of a conditional; void() gives the other branch the matching
    // type.
    const auto check = [&] { fails ? throw Error("porucha") : void(); };
    const auto window = shown(Row{field("a").valid(check), field("b")});
    EXPECT_THROW(window->press("TAB"), Error);
    // The second throw shows that a check which failed with an error does not count as done.
    EXPECT_THROW(window->press("TAB"), Error);
    fails = false;
    window->press("TAB");
    EXPECT_EQ(window->focused(), "b");
}

TEST_F(FocusTest, TheFocusLeavesWhatIsDisabledOrRemovedUnderIt) {
    bool allowed = true;
    // The control is replaced while its own validation is running; the step then ends on the
    // replacement and not on c.
    const auto replace = [](Control& self) { self.replaceWith(field("new")); };
    const auto window =
        shown(Row{field("a").enabled([&] { return allowed; }), field("b").valid(replace), field("c")});
    allowed = false;
    // The condition for a is asked again on refresh, and the focus moves on to b.
    window->refresh();
    EXPECT_EQ(window->focused(), "b");
    window->press("TAB");
    EXPECT_EQ(window->focused(), "new");
    EXPECT_FALSE(window->find("b"));
}

TEST_F(FocusTest, TheSameCodeTypedForTheNextRowCountsAsAChange) {
    QString code;
    int checks = 0;
    const auto window = shown(field("kod", code).validIfModified([&] { ++checks; }));
    // The shortcut first validates the field, then clears the code and sets the focus anew on the
    // same control, which makes the empty text the value to compare with. The second A1 is thus a
    // change again. The last TAB leaves an unchanged empty field and adds no check, so the count
    // is two.
    window->addShortcut("F2", [&] { code.clear(), window->control("kod").setFocus(); });
    for (int row = 0; row < 2; ++row) {
        window->control<TextBox>("kod").type("A1");
        window->press("F2");
    }
    window->press("TAB");
    EXPECT_EQ(checks, 2);
}

} // namespace
} // namespace tavelorn
