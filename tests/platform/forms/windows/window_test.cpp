/*
 * Runs real windows through the formula layer and through C++, and checks the rules for how they
 * live. A small two-page window is reached by its public name, by paths to its controls and by
 * class name, and is then reshaped by a subclass. The later tests follow which window is active as
 * details open and close, and what a window does when it is closed from its own handler or shown
 * modally. Their order of calls matters, since closing, showing and posting take effect on state
 * that the windows share.
 */
#include "declared_window.h"
#include "platform/forms/event_loop.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/tables/transaction.h"
#include "sample_order.h"
#include "support/temporary_folder.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

using WindowTest = WindowsTest;

// The name "kod" is used twice on purpose: as a property of the window, holding "member", and as a
// field on the first page. A path therefore has to tell them apart.
class Card : public Window {
public:
    Card(const QString& name, bool refuses) : refuses_(refuses) {
        setPublicName(name);
        property("kod", code_);
    }

protected:
    // The field x stands on both pages, so "x" alone is ambiguous while "druha.x" and "prvni.x"
    // are not.
    Layout layout() override {
        return Pages{Page{"1", field("kod"), field("x")}.named("prvni"), Page{"2", field("x")}.named("druha")}
            .named("strany");
    }
    // A window that refuses here makes create() return nothing, and its public name goes with it
    // although the constructor had already set it.
    bool init() override { return !refuses_; }

private:
    QString code_ = "member";
    bool refuses_;
};

TEST_F(WindowTest, APublicNameLivesFromCreationToClosing) {
    EXPECT_FALSE(Window::create<Card>("karta", true));
    EXPECT_FALSE(variables::exists("karta"));

    // Held weakly, so that the test can see the window die. Something other than the test has to
    // keep it alive in between.
    const std::weak_ptr<Window> first = Window::create<Card>("karta", false);
    const auto second = Window::create<Card>("KARTA", false);
    // The newer window has taken the name, whatever its case, so this value stands for the second
    // one. It turns empty on closing, and the name falls back to the first.
    const Value reference = *variables::find("karta");
    EXPECT_EQ(Window::from(reference), second);
    second->close();
    EXPECT_TRUE(reference.isEmpty());
    EXPECT_EQ(Window::named("karta"), first.lock());

    runCommand("karta.release()");
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(variables::exists("karta"));
}

TEST_F(WindowTest, FormulasReachControlsAndDetailsByPath) {
    const auto forget = qScopeGuard([] { registry().clear(); });
    registry().window<Card, QString, bool>("card");
    // The second argument makes the card refuse, which a formula sees as .F. instead of an object.
    // Left out below, it counts as false.
    EXPECT_EQ(registry().create("card", {"karta", true}), Value(false));
    const auto card = Window::from(registry().create("card", {"karta"}));
    card->record() = sample::blank("kod C 4");
    const auto item = card->createDetailByName("polobj", "card");

    // The paths show what may be skipped: the first spells out the page frame, the second goes
    // straight from the window to a page.
    runCommand("karta.form1.strany.prvni.kod.value = 'A1'");
    runCommand("karta.polobj.druha.x.enabled = .F.");
    runCommand("karta.form1.druha.x.setfocus()");
    EXPECT_EQ(card->record()[sample::kod], "A1");
    // karta.kod is the property and form1.kod the control. The control's value is padded to the
    // field's four characters, hence "A1" with two blanks after "member".
    EXPECT_EQ(Formula("karta.kod + karta.polobj.parent.form1.kod.value").evaluate().text(), "memberA1  ");
    EXPECT_FALSE(item->control("druha.x").isEnabled());
    // Without a page, x means the one on the first page, which the command on druha.x left alone.
    EXPECT_TRUE(item->control("x").isEnabled());
    // Setting the focus to a control of the hidden second page has turned the frame to that page.
    EXPECT_EQ(Formula("karta.form1.strany.activepage").evaluate(), Value(2));
    EXPECT_EQ(card->focus().current()->path(), "karta.form1.strany.druha.x");
    EXPECT_EQ(item->control("kod").path(), "karta.polobj.strany.prvni.kod");
}

TEST_F(WindowTest, ASubclassReshapesTheLayoutOfItsBase) {
    struct Variant : Card {
        Variant() : Card("", false) {}
        Layout layout() override {
            // The handles taken by name change the layout itself, although base is const, so the
            // order of these steps counts.
            const Layout base = Card::layout();
            base["kod"].replaceWith(field<Spinner>("kod"));
            // This moves druha in front of prvni and leaves no second copy behind, as the names
            // listed below prove.
            base["prvni"].addBefore(base["druha"]);
            base["strany"].add(Page{"3", field("y")}.named("treti"));
            // The page is needed in the path, because druha keeps its own x.
            base["prvni.x"].remove();
            return base;
        }
    };
    const auto window = Window::create<Variant>();
    QStringList names;
    for (const Control* control : window->control("strany").all())
        names << control->name();
    EXPECT_EQ(names.join(u' '), "strany druha x prvni kod treti y");
    EXPECT_TRUE(window->find<Spinner>("kod"));
    EXPECT_THROW(window->control<Button>("kod"), Error);
}

// Each call of events() gives what happened since the previous one, so the expected texts don't
// repeat earlier entries.
TEST_F(WindowTest, OnlyTheLastDetailOfASetIsActive) {
    const auto list = shown({}, "list"), document = shown({}, "doc");
    const auto item = document->createDetail<Declared>("polobj", Layout(), "item", &diary);
    // Creating a detail does not disable its owner; showing it does.
    EXPECT_TRUE(document->isEnabled());
    item->show();
    EXPECT_EQ(events(), "+list -list +doc -doc +item");
    EXPECT_FALSE(document->isEnabled());

    list->show();
    // Showing the document activates its open detail instead, so the log ends with +item and has
    // no +doc.
    document->show();
    EXPECT_EQ(events(), "-item +list -list +item");
    item->close();
    EXPECT_EQ(events(), "-item xitem +doc");
    EXPECT_FALSE(document->detail("polobj"));

    document->createDetail<Declared>("polobj", Layout(), "item", &diary)->show();
    // The detail is closed before its owner, and the list, still open behind them, becomes active
    // last.
    document->close();
    EXPECT_EQ(events(), "-doc +item -item xitem xdoc +list");
}

TEST_F(WindowTest, AWindowOutlivesTheHandlerThatClosesIt) {
    std::weak_ptr<Declared> window;
    const auto closeIt = [&](Control& control) {
        control.window().close();
        EXPECT_FALSE(window.expired());
    };
    window = shown(Row{field("a").valid(closeIt), field("b").entered([] { ADD_FAILURE(); })});
    // The locked pointer lasts for this statement only. Keeping it would hold the window alive and
    // make the check for expiry below meaningless.
    Declared* unheld = window.lock().get();
    // Leaving a runs its valid handler, which closes the window. The focus must then not go on to
    // b, and the window must last until the handler has returned.
    unheld->press("TAB");
    EXPECT_TRUE(window.expired());
}

TEST_F(WindowTest, AModalWindowGivesItsResultButNeverWaitsInATransaction) {
    const auto asking = Window::create<Declared>(Layout());
    // Posted beforehand, because showModal() does not return until the window is closed.
    post([&] { asking->close(42); });
    EXPECT_EQ(asking->showModal(), Value(42));

    // Destruction runs backwards: the transaction ends first, then the databases close, and the
    // folder they lie in goes last.
    const TemporaryFolder folder;
    const auto closeDatabase = qScopeGuard(Database::closeAll);
    const Transaction transaction(Database::createAt(folder.path()));
    const auto refused = Window::create<Declared>(Layout());
    EXPECT_THROW(refused->showModal(), Error);
    EXPECT_FALSE(refused->isShown());
}

} // namespace
} // namespace tavelorn
