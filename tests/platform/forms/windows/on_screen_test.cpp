/*
 * Drives windows through a simulated user who types, presses keys and clicks, then checks the
 * focus, the records and the results the windows are left with. Windows come from open(), or from
 * Window::create where a kind, a zoom or a modal show has to be set up first. Calls that the
 * program rather than the user makes, such as showing or closing a window, mostly go through
 * user.start(), and the user's steps go on after it even while a modal window is up. Chained steps
 * act on whatever the earlier ones left focused, so their order matters. Controls are addressed by
 * name or by caption.
 */
#include "declared_window.h"
#include "platform/forms/desktop.h"
#include "platform/forms/lists/combo_box.h"
#include "platform/forms/menu.h"
#include "platform/forms/widgets/main_window.h"
#include "platform/forms/widgets/window_view.h"
#include "sample_order.h"
#include "support/user.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QToolBar>

namespace tavelorn {
namespace {

using namespace sample;

// GoogleTest constructs the fixture anew for each test, so no test inherits another's user.
class OnScreenTest : public testing::Test {
protected:
    // Creates a window, a Declared one unless another class is named, and shows it without waiting
    // for it to close. The result may be dropped: a shown window lives on without it, as the tests
    // that keep no pointer, or just a weak one, rely on.
    template <class Class = Declared, class... Arguments>
    std::shared_ptr<Class> open(Arguments... arguments) {
        const auto window = Window::create<Class>(std::move(arguments)...);
        // The lambda holds a shared pointer of its own, so the window exists for as long as the
        // call to show it does.
        user.start([window] { window->show(); });
        return window;
    }

    User user;
};

// Goes through both pages of the order without the mouse. Each newline in the typed text is an
// Enter that leaves one field for the next, so the text has to follow the order of the fields in
// payer() and payment().
TEST_F(OnScreenTest, AnOrderIsFilledWhollyByKeyboard) {
    const auto order = open<sample::Order>();
    // The three entries go to vystdat, vsymbol and prkod. No partner has the last code, so
    // takePartner() refuses it and the focus stays on prkod.
    user.type("17.3\n2026001\nnikdo\n").sees("Takový partner neexistuje.").press("ENTER");
    // F4 works although prkod holds a refused value, because its button skips validation. The list
    // starts on ALFA, so one DOWN reaches BETA.
    user.press("F4").sees("Výběr partnera").press("DOWN", "ENTER");
    EXPECT_EQ(user.text("mesto"), "České Budějovice");
    // ALT+N goes to nazev and ENTER on to ulice. The two bare newlines pass mesto and psc, which
    // the look-up filled, and the last one passes over the read-only zadaval to the grid.
    user.press("ALT+N", "ENTER").type("Lannova 1\n\n\n1234\ncz1234\n20.3 14:30\n");
    EXPECT_EQ(user.focus(), "polozky");

    // The due date of 1 March lies before the 17 March entered as vystdat, so checkDueDate()
    // refuses it and the next text is typed into the same field.
    user.press("ALT+B").type("1.3\n");
    EXPECT_EQ(user.notice(), "Splatnost nesmí předcházet vystavení.");
    // The currency is still CZK, which keeps the rate hidden. Once "eur" is entered below, kurz
    // appears and takes the 24.315.
    EXPECT_FALSE(user.isVisible("kurz"));
    // The items add up to 22080.50, so an advance of 30000 raises the question; ENTER takes its
    // first button, Yes, and the value stays.
    user.type("31.3\neur\n24.315\n30000\n").sees("Záloha převyšuje cenu.").press("ENTER");
    // After the discount, two UPs set priorita to 2, the space bar ticks zaokr and RIGHT moves
    // platba from 1 to 2. The newline in the last text stays in the note, as popis has several
    // lines.
    user.type("10\n").press("UP", "UP", "TAB", "SPACEBAR", "TAB", "RIGHT", "TAB").type("Volat\npředem");
    // 22080.50 less the discount of 10 % is 19872.45, shown with a space between the thousands and
    // a decimal comma.
    EXPECT_EQ(user.text("celkem"), "19 872,45");
    user.press("CTRL+S");

    Record expected = order->record();
    // These are the values as stored, not as typed: 1234 is padded to eight digits, cz1234 and eur
    // are in capitals, dates have their year and the line break in the note is a CR LF pair.
    expected.set({{vystdat, Date(2026, 3, 17)},
                  {vsymbol, "2026001"},
                  {prkod, "BETA"},
                  {nazev, "Beta a.s."},
                  {ulice, "Lannova 1"},
                  {psc, "370 01"},
                  {ico, "00001234"},
                  {dic, "CZ1234"},
                  {dodani, DateTime(Date(2026, 3, 20), 14, 30)},
                  {spldat, Date(2026, 3, 31)},
                  {mena, "EUR"},
                  {kurz, 24.315_d},
                  {zaloha, 30000},
                  {sleva, 10},
                  {priorita, 2},
                  {zaokr, true},
                  {platba, 2},
                  {popis, "Volat\r\npředem"}});
    EXPECT_EQ(order->record(), expected);
    EXPECT_EQ(order->result(), Value(true));
}

// A refused value must stop whatever would leave the field, be it another field, a page, the grid,
// a button or a hot key, yet the user must still be able to give the window up.
TEST_F(OnScreenTest, ARefusedValueHoldsAgainstTheMouseAndMenusButNotAgainstClosing) {
    const auto order = open<sample::Order>();
    // The key's action fails the test if it ever runs, so the check is made by pressing F9 below
    // while spldat is refused.
    user.start([] { setHotKey("F9", [] { ADD_FAILURE(); }); });
    // The date precedes the 16 March 2026 that init() presets as vystdat, so each click that
    // follows meets a field that will not let go.
    user.page("Platba").type("spldat", "1.1.2026");
    user.click("mena").click("zaokr").click("Hotově").page("Plátce").click("polozky").click("Ulož").press(
        "F9");
    EXPECT_EQ(user.focus(), "spldat");
    EXPECT_FALSE(user.isChecked("zaokr"));
    // Still the 1 preset by init(): the click on the second option did not reach the record.
    EXPECT_EQ(order->record()[platba], 1);

    user.click("Zavřít");
    EXPECT_TRUE(order->isClosed());
    EXPECT_EQ(order->result(), Value(false));

    // The same for a text that is no date at all, and for closing by the window's frame instead of
    // the button.
    open<sample::Order>();
    user.type("vystdat", "99").closeWindow();
    EXPECT_TRUE(user.windows().isEmpty());
}

// The click on Ulož first makes zaloha validate, which asks a question. The click must be dropped
// after No and carried out after Yes, without the user repeating it.
TEST_F(OnScreenTest, AClickGoesOnAfterTheValidationsQuestion) {
    const auto order = open<sample::Order>();
    user.page("Platba").type("zaloha", "99999").click("Ulož").sees("Ponechat?").click("Ne");
    EXPECT_EQ(user.focus(), "zaloha");
    // The advance is asked about again because the first refusal left it unaccepted. After Yes the
    // same click reaches the button, whose close(true) gives the result.
    user.click("Ulož").sees("Ponechat?").click("Ano");
    EXPECT_EQ(order->result(), Value(true));
}

// The window closes while takePartner() is still waiting for its message to be answered, so the
// validation returns into a window that is already closed.
TEST_F(OnScreenTest, AWindowMayCloseUnderItsOwnValidationsDialog) {
    // A weak pointer, since a shared one here would keep the window alive and expired() below
    // could not turn true.
    const std::weak_ptr<Window> order = open<sample::Order>();
    user.type("prkod", "NIKDO").click("nazev").sees("neexistuje");
    // Closes the order from the program with the message still open; ENTER then dismisses the
    // message and lets the waiting validation finish.
    user.start([&] { order.lock()->close(); }).press("ENTER");
    EXPECT_TRUE(user.windows().isEmpty());
    EXPECT_TRUE(order.expired());
}

TEST_F(OnScreenTest, ADetailKeepsTheUserFromItsMainWindow) {
    const auto document = open(Layout(field("a")), "Doklad");
    open(Layout(field("b")), "Seznam");
    user.start([&] {
        document->createDetail<Declared>("polobj", Row{field("c"), closeButton()}, "Položka")->show();
    });
    // The 1 goes into the unrelated list, which stays usable. The 2 is typed after a switch to the
    // main window but lands in the detail's field c.
    user.switchTo("Seznam").type("1").switchTo("Doklad").type("2");
    EXPECT_EQ(user.title(), "Položka");
    EXPECT_EQ(user.text("c"), "2");
    user.press("ESC");
    EXPECT_EQ(user.title(), "Doklad");
    EXPECT_EQ(user.focus(), "a");
}

// Esc acts as it goes down, on the window in front, which may close at once; it comes up in the window that
// is in front then, as the window system sends it there, and must do nothing there. Nor may the window below
// take it for its own on the way: a question, a modal window and a detail each go alone.
TEST_F(OnScreenTest, EscClosesOnlyTheWindowInFront) {
    open(Layout(Column{field("a"), closeButton()}), "Seznam");
    std::optional<Answer> answer;
    // Waits for the answer inside the button's action, so the question is open while Esc is
    // pressed and answer is set when it returns.
    const auto ask = [&] {
        answer = prompter().ask({.text = "Chcete jej vytisknout?",
                                 .title = "Dotaz",
                                 .icon = MessageIcon::Question,
                                 .buttons = {Answer::Ok, Answer::Cancel}});
    };
    const auto document = open(Layout(Column{field("b"), button("Ulož", ask), closeButton()}), "Doklad");
    // Each entry pairs a title with the way to open that window. They are run one after another
    // over the same two windows, so one that Esc closed wrongly would be missed in the next round
    // too.
    const std::vector<std::pair<QString, std::function<void()>>> openings{
        {"Dotaz", [&] { user.click("Ulož").sees("vytisknout"); }},
        {"Náhled",
         [&] {
             user.start([] {
                 Window::create<Declared>(Row{field("c"), closeButton()}, "Náhled")->showModal();
             });
         }},
        {"Položka",
         [&] {
             user.start([&] {
                 document->createDetail<Declared>("polobj", Row{field("d"), closeButton()}, "Položka")
                     ->show();
             });
         }},
    };
    for (const auto& [title, opening] : openings) {
        SCOPED_TRACE(title.toStdString());
        opening();
        // The question is recognised by its text, in the opening itself, so its title is not
        // compared.
        if (title != u"Dotaz") {
            EXPECT_EQ(user.title(), title);
        }
        user.press("ESC");
        EXPECT_EQ(user.windows(), (QStringList{"Seznam", "Doklad"}));
        EXPECT_EQ(user.title(), "Doklad");
    }
    // Esc answered the question with Cancel; had it been left unanswered, the optional would be
    // empty.
    EXPECT_EQ(answer, Answer::Cancel);
}

// Brought forward, the main window would cover its detail, which alone takes input, were the detail not
// brought forward after it.
TEST_F(OnScreenTest, AMainWindowBroughtForwardBringsItsDetailAfterIt) {
    const auto document = open(Layout(field("a")), "Doklad");
    open(Layout(field("b")), "Seznam");
    user.start([&] {
        document->createDetail<Declared>("polobj", Row{field("c"), closeButton()}, "Položka")->show();
    });
    user.switchTo("Seznam").switchTo("Doklad").click("c").type("2").click("Zavřít");
    EXPECT_EQ(user.title(), "Doklad");
}

// The second window is opened by a button of the modal one, so it has to take input while that one
// is up and stay when it goes.
TEST_F(OnScreenTest, AWindowOpenedFromAModalOneIsUsableAndOutlastsIt) {
    const auto other = Window::create<Declared>(field("a"), "Další");
    const auto modal = Window::create<Declared>(button("Otevři", [&] { other->show(); }), "Nabídka");
    user.start([&] { modal->showModal(); }).click("Otevři").type("x");
    // Opened from a modal window, it holds the user as well, until the modal one closes.
    EXPECT_TRUE(other->holdsUser());
    // END puts the caret behind the x, so the y is added to it and the field reads xy.
    user.start([&] { modal->close(); }).press("END").type("y");
    EXPECT_FALSE(other->holdsUser());
    EXPECT_EQ(user.windows(), QStringList{"Další"});
    EXPECT_EQ(user.text("a"), "xy");
}

// The window manager draws the grips of a window that can be resized as a strip along its bottom edge.
TEST_F(OnScreenTest, ADialogIsResizableOnlyWhenItsContentCanUseMoreLines) {
    // Shows the content as a modal dialog and tells whether its frame can change size: equal
    // minimum and maximum sizes mean that it is fixed. The sizes are read before the dialog is
    // closed.
    const auto resizable = [&](Layout content) {
        const auto dialog = Window::create<Declared>(std::move(content), "Dotaz");
        user.start([&] { dialog->showModal(); });
        const QWidget& frame = *dialog->view()->frame();
        const bool result = frame.minimumSize() != frame.maximumSize();
        user.closeWindow();
        return result;
    };
    const auto grow = [](Button& self) { self.addAfter(field("poznamka").lines(4)); };
    // Neither a long field of one line nor a button that could add a higher one later makes the
    // dialog resizable; what counts is what it contains now.
    EXPECT_FALSE(resizable(Column{Form{{"Název", field("nazev").length(60)}}, button("Více", grow)}));
    EXPECT_TRUE(resizable(Column{field("text").lines(4)}));

    // A small window above the others, as one of progress
    const auto progress = Window::create<Declared>(Column{label("Ukládám doklady"), field("stav")}, "Průběh");
    progress->setKind(WindowKind::Tool);
    progress->show();
    EXPECT_EQ(progress->view()->frame()->minimumSize(), progress->view()->frame()->maximumSize());
    progress->close();

    const auto dialog = Window::create<Declared>(Column{field("a"), button("Více", grow)}, "Dotaz");
    user.start([&] { dialog->showModal(); }).click("Více");
    EXPECT_NE(dialog->view()->frame()->minimumSize(), dialog->view()->frame()->maximumSize())
        << "a text of several lines added";
    user.closeWindow();

    // A list that is hidden until the dialog asks for it, as the login's list of firms
    bool listed = false;
    // The flag is set before the refresh, since the refresh is what makes the window ask visible()
    // again.
    const auto reveal = [&](Button& self) { listed = true, self.window().refresh(); };
    const auto asking = Window::create<Declared>(
        Column{field("a"), Layout(field("b").lines(4)).visible([&] { return listed; }),
               button("Více", reveal)},
        "Dotaz");
    user.start([&] { asking->showModal(); });
    // The field of four lines does not count while it is hidden.
    EXPECT_EQ(asking->view()->frame()->minimumSize(), asking->view()->frame()->maximumSize());
    user.click("Více");
    EXPECT_NE(asking->view()->frame()->minimumSize(), asking->view()->frame()->maximumSize());
    user.closeWindow();
}

// A note whose tabs are its own keeps Tab as a character and is left by Ctrl+Tab, even among pages, which
// Ctrl+PgDn still turns; a text of several lines that takes no tabs is left by Tab.
TEST_F(OnScreenTest, ABoxThatTakesTabsKeepsThemAndIsLeftByCtrlTab) {
    const auto window = open(Layout(Pages{Page{"První", field("a"), field("poznamka").lines(4).takesTabs(),
                                               field("b"), field("text").lines(4), field("c")},
                                          Page{"Druhá", field("d")}}));
    // The first tab leaves a, a plain field; the second is typed into poznamka and stays in its
    // text.
    user.type("x\tBod 1\tBod 2");
    EXPECT_EQ(user.focus(), "poznamka");
    EXPECT_EQ(user.text("poznamka"), "Bod 1\tBod 2");
    user.press("CTRL+TAB");
    EXPECT_EQ(user.focus(), "b");
    user.press("SHIFT+TAB");
    EXPECT_EQ(user.focus(), "poznamka");
    // Ctrl+Tab goes to b and Tab to text. There the typed tab moves on, so only "Řádek" stays and
    // the rest goes to c.
    user.press("CTRL+TAB", "TAB").type("Řádek\tdál");
    EXPECT_EQ(user.text("text"), "Řádek");
    EXPECT_EQ(user.focus(), "c");
    user.click("poznamka").press("CTRL+PGDN");
    EXPECT_EQ(user.focus(), "d");
    EXPECT_EQ(window->control("poznamka").value(), Value("Bod 1\tBod 2")) << "the stored note";
}

// A box is clicked by each press of the mouse into it, once the focus has come: also into the box that has
// the focus already, and not while the field left holds it. A Tab into it is no click, nor is a double
// click a second one.
TEST_F(OnScreenTest, ABoxIsClickedByEachPressIntoItOnceTheFocusHasCome) {
    int clicks = 0;
    // The field a refuses just the text x, which lets the test decide whether a click on b can
    // take the focus.
    const auto window = open(Layout(Column{field("a").valid([](TextBox& a) { return a.text() != u"x"; }),
                                           field("b").clicked([&] { ++clicks; })}));
    user.press("TAB");
    ASSERT_EQ(user.focus(), "b");
    EXPECT_EQ(clicks, 0);
    user.click("b");
    EXPECT_EQ(clicks, 1);
    user.click("b");
    EXPECT_EQ(clicks, 2);
    // The press on b is not counted, because a refuses x and keeps the focus.
    user.retype("a", "x").click("b");
    EXPECT_EQ(user.focus(), "a");
    EXPECT_EQ(clicks, 2);
    user.retype("a", "y").click("b");
    EXPECT_EQ(clicks, 3);
    user.doubleClick("b");
    EXPECT_EQ(clicks, 4);
}

// A button adds a group to a window already on the screen, which must grow to hold it; later it
// must fill the screen when maximised and return to its designed size.
TEST_F(OnScreenTest, AShownWindowFollowsItsLayoutAndItsSize) {
    const auto grow = [](Button& self) { self.addAfter(Group{"Další", field("b").lines(9)}); };
    const auto window = open(Layout(Column{field("a"), button("Přidej", grow)}));
    const QSize designed = window->designedSize();
    EXPECT_EQ(window->size(), designed);
    user.type("x").click("Přidej").press("TAB").type("y");
    EXPECT_EQ(user.text("a") + user.text("b"), "xy");
    EXPECT_GT(window->size().height(), designed.height());

    user.start([&] { window->setFontScaling(true), window->setState(WindowState::Maximized); });
    EXPECT_GT(window->size().width(), 2 * designed.width());
    user.start([&] { window->setState(WindowState::Normal); });
    // The designed size is asked for again, as it now includes the added group; the value taken at
    // the start does not.
    EXPECT_EQ(window->size(), window->designedSize());
}

// A zoomed window is as many times wider and higher as its factors say, its letters by the vertical one,
// and never narrower than its least width times the horizontal factor.
TEST_F(OnScreenTest, AZoomedWindowGrowsByItsFactors) {
    // Builds a new layout for each window, so the plain and the zoomed ones have the same content
    // and differ by their zoom and least width alone.
    const auto layout = [] { return Layout(Column{Form{{"Název", field("a")}}, closeButton()}); };
    const auto plain = open(layout());
    const QSize designed = plain->designedSize();
    user.closeWindow();
    const auto zoomedBy = [&](QSizeF factors, int leastWidth) {
        const auto window = Window::create<Declared>(layout());
        window->setZoom(factors);
        window->setLeastWidth(leastWidth);
        user.start([window] { window->show(); });
        return window;
    };
    const auto zoomed = zoomedBy({2, 1.5}, 0);
    // One pixel of difference is allowed, as sizes are whole numbers.
    EXPECT_NEAR(zoomed->designedSize().width(), designed.width() * 2, 1);
    EXPECT_NEAR(zoomed->designedSize().height(), designed.height() * 1.5, 1);
    const QWidget* box = zoomed->view()->frame()->findChild<QWidget*>("a");
    ASSERT_TRUE(box);
    // The size of the letters is rounded down to half a point: 8.25 points times 1.5 is 12.375,
    // which gives 12.
    EXPECT_EQ(box->font().pointSizeF(), std::floor(QApplication::font().pointSizeF() * 1.5 * 2) / 2);
    user.closeWindow();

    const auto wide = zoomedBy({1.5, 1.5}, designed.width() + 100);
    // The least width is given unzoomed. Were the plain window 300 wide, the least would be 400
    // and the zoomed window 600.
    EXPECT_EQ(wide->designedSize().width(), qRound((designed.width() + 100) * 1.5));
    user.closeWindow();
}

// Groups one below another begin their fields on one line, whatever their captions' widths.
TEST_F(OnScreenTest, FormsOfGroupsOneBelowAnotherLineUp) {
    const auto window = open(Layout(Column{Group{"Odchozí", Form{{"Server", field("a")}}},
                                           Group{"Příchozí", Form{{"Přihlašovací jméno", field("b")}}}}));
    const QWidget& frame = *window->view()->frame();
    // Gives the field's left edge in the frame's coordinates, as the two fields lie in different
    // groups, or -1 when there is no such field.
    const auto left = [&](const QString& name) {
        const auto* box = frame.findChild<QWidget*>(name);
        return box ? box->mapTo(&frame, QPoint()).x() : -1;
    };
    // Without this check two missing fields, both -1, would pass for aligned.
    EXPECT_GT(left("a"), 0);
    EXPECT_EQ(left("a"), left("b"));
    user.closeWindow();
}

// The window is pictured with the focus on one of two choices and then on the other: nothing else differs.
TEST_F(OnScreenTest, ChoicesShowTheFocus) {
    bool a = false;
    bool b = false;
    QString first = "1";
    QString second = "1";
    // Tab moves the focus and changes no value, so a difference between the two pictures can come
    // only from the way the focus is drawn.
    const auto focusShows = [&](const Layout& choices) {
        const QString before = QDir::temp().filePath("tavelorn-focus-before.png");
        const QString after = QDir::temp().filePath("tavelorn-focus-after.png");
        open(choices);
        user.pictureOfWindow(before).press("TAB").pictureOfWindow(after);
        const bool differ = QImage(before) != QImage(after);
        user.closeWindow();
        return differ;
    };
    EXPECT_TRUE(focusShows(Column{field("a", a).caption("První"), field("b", b).caption("Druhá")}));
    EXPECT_TRUE(focusShows(Column{field<OptionGroup>("prvni", first).options({"Jedna", "Dvě"}),
                                  field<OptionGroup>("druha", second).options({"Jedna", "Dvě"})}));
}

// A toolbar's button must respect the active window's validation as a button in the window does,
// but without taking the focus from its field.
TEST_F(OnScreenTest, AToolbarActsOnTheActiveWindowAndLeavesItsFocus) {
    int clicks = 0;
    const auto bar =
        Window::create<Declared>(Row{iconButton("b", "go-top", "Nahoru", [&] { ++clicks; }).toggle()});
    bar->setKind(WindowKind::Toolbar);
    const auto order = open<sample::Order>();
    // 99 is no date, so vystdat holds the click back: the action does not run and the toggle stays
    // up.
    user.start([&] { bar->show(); }).type("99").click("Nahoru");
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(user.isChecked("b"));
    user.type("1.4").click("Nahoru");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(user.isChecked("b"));
    // The action ran, yet the focus is still in the field where the user was typing.
    EXPECT_EQ(user.focus(), "vystdat");

    for (DockPosition position : {DockPosition::Left, DockPosition::Floating, DockPosition::Bottom}) {
        user.start([&] { bar->setDockPosition(position); });
        EXPECT_EQ(bar->dockPosition(), position);
    }
}

// Beside a modal window the main window is out of reach, but a toolbar that the modal window keeps at hand
// is not: it floats over it where it was docked, and docks again, before the second bar, when it goes.
TEST_F(OnScreenTest, AModalWindowKeepsAToolbarAtHandThatDocksAgainAfterIt) {
    int clicks = 0;
    std::vector<std::shared_ptr<Window>> bars;
    for (const QString name : {"b", "c"}) {
        bars.push_back(
            Window::create<Declared>(Row{iconButton(name, "go-top", "Nahoru", [&] { ++clicks; })}));
        bars.back()->setKind(WindowKind::Toolbar);
        user.start([bar = bars.back()] { bar->show(); });
    }
    const auto modal = Window::create<Declared>(field("a"), "Výběr");
    // Takes a plain pointer; the vector keeps the toolbar alive throughout.
    modal->keepAtHand(bars[0].get());
    user.start([&] { modal->showModal(); }).click("b");
    EXPECT_EQ(clicks, 1);
    // The second bar was not kept at hand, so the user cannot reach it and the attempt throws.
    EXPECT_THROW(user.click("c"), UserFailure) << "the other bar stays behind the modal window";
    EXPECT_EQ(user.title(), "Výběr");
    user.start([&] { modal->close(); });
    auto* first = qobject_cast<QToolBar*>(bars[0]->view()->frame());
    auto* second = qobject_cast<QToolBar*>(bars[1]->view()->frame());
    // Stops here if either frame is no toolbar, as the lines below dereference both.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->parentWidget(), &mainWindow());
    EXPECT_FALSE(first->isFloating());
    EXPECT_EQ(bars[0]->dockPosition(), DockPosition::Top);
    EXPECT_LT(first->x(), second->x()) << "in its place before the second bar";
    user.click("c");
    EXPECT_EQ(clicks, 2);
}

// The bars, of 27 and 17 buttons, fit side by side on a desktop 2400 wide but not on one 1366
// wide.
TEST_F(OnScreenTest, AToolbarThatDoesNotFitBesideAnotherGetsARowOfItsOwn) {
    Desktop::resize({1366, 768});
    for (const int tools : {27, 17}) {
        Row row{};
        for (int tool = 0; tool < tools; ++tool)
            row.add(iconButton(QString("b%1").arg(tool), "go-top", "Nahoru", [] {}));
        const auto bar = Window::create<Declared>(row);
        bar->setKind(WindowKind::Toolbar);
        user.start([bar] { bar->show(); });
    }
    const QList<QToolBar*> bars = mainWindow().findChildren<QToolBar*>();
    ASSERT_EQ(bars.size(), 2);
    // Goes wide and back again, so that both joining the rows and parting them are tried.
    for (const int width : {1366, 2400, 1366}) {
        user.start([width] { Desktop::resize({width, 768}); });
        EXPECT_EQ(bars[0]->y() == bars[1]->y(), width == 2400);
        // In either arrangement no bar may be squeezed below the width its buttons ask for.
        for (const QToolBar* bar : bars)
            EXPECT_GE(bar->width(), bar->sizeHint().width());
    }
}

// Picking from the list writes the code into partner while the order stays the active window,
// ready for typing.
TEST_F(OnScreenTest, AComboInAToolbarIsUsedWithoutDisturbingTheActiveWindow) {
    QString partner;
    Cursor rows = partners();
    const auto bar = Window::create<Declared>(
        Row{"Partner", field<ComboBox>("vyber", partner).items(Items::of(rows, {prkod}))});
    bar->setKind(WindowKind::Toolbar);
    const auto order = open<sample::Order>();
    user.start([&] { bar->show(); }).pick("vyber", "BETA");
    EXPECT_EQ(partner, "BETA");
    EXPECT_TRUE(order->isActive());
    user.type("vystdat", "1.4\n");
    EXPECT_EQ(user.focus(), "vsymbol");
}

// Typing goes to the first window while the second is minimised. Calling show() on the second
// restores it and brings the input back, so each field gets one of the digits.
TEST_F(OnScreenTest, AMinimisedWindowGivesWayUntilItIsShownAgain) {
    const auto first = open(Layout(field("a")), "První"), second = open(Layout(field("b")), "Druhé");
    user.start([&] { second->setState(WindowState::Minimized); }).type("1");
    user.start([&] { second->show(); }).type("2");
    EXPECT_EQ(second->state(), WindowState::Normal);
    EXPECT_EQ(first->control("a").value().text() + second->control("b").value().text(), "12");
}

} // namespace
} // namespace tavelorn
