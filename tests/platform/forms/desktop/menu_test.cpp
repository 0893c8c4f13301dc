/*
 * Defines a small set of menus and works them as a user would, through the bar, pop-ups,
 * shortcuts, letters and hot keys. The entries append words to one list, so its order shows what
 * ran and what was refused. Menus are found by name whenever they are needed, so a change to the
 * model shows the next time a menu is read. A key goes to the first taker among the hot keys, the
 * window's own keys and the menus.
 */
#include "platform/forms/menu.h"

#include "platform/forms/desktop.h"
#include "platform/forms/forms.h"
#include "platform/forms/keys.h"
#include "platform/forms/prompter.h"
#include "platform/values/error.h"
#include "platform/values/text.h"
#include "support/user.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// A window that competes with the menus: its F8 is also the shortcut of Ceník, and its first field
// can hold a value that fails validation.
class Card : public Window {
public:
    QString code, name;
    int saved = 0;

protected:
    Layout layout() override {
        setCaption("Karta");
        addShortcut("F8", [this] { ++saved; });
        return Form{
            {"Kód", field("kod", code).valid([this] { return code != "špatný"; })},
            {"Název", field("nazev", name)},
        };
    }
};

// The bar leads to g_prodej, which leads on to g_ceny, and to g_sklad, whose pad starts disabled.
class Menus : public testing::Test {
protected:
    Menus() {
        defineMenu("bar")
            .add({.prompt = " \\<Prodej ", .popup = "g_prodej"})
            .add({.prompt = "Sklad", .popup = "g_sklad", .enabled = false})
            .add({.prompt = "Konec", .action = notes("konec")});
        // The name differs in case from the one the bar gives, and both mean the same menu.
        // Positions 1 and 4 are left free; gaps are not shown, and a later set() can fill them.
        defineMenu("G_PRODEJ")
            .set(2, {.prompt = "\\<Faktury", .action = notes("faktury"), .shortcut = "CTRL+F5"})
            .set(3, MenuEntry::separator())
            .set(5, {.prompt = "Tisk",
                     .action = notes("tisk"),
                     .shortcut = "F7",
                     .enabled = [this] { return canPrint; }})
            .set(6, {.prompt = "Ceny & slevy", .popup = "g_ceny"});
        defineMenu("g_ceny").add({.prompt = "Ceník", .action = notes("ceník"), .shortcut = "F8"});
        defineMenu("g_sklad").add({.prompt = "Stavy", .action = notes("stavy"), .shortcut = "F9"});
        setMainMenu("bar");
    }

    // The text is copied into the work, but the list is reached through the fixture, which must
    // outlive the menus' use of it.
    Work notes(const QString& what) {
        return [this, what] { done << what; };
    }

    QStringList done;
    // Read through the entry's callback, so changing it enables or disables Tisk without defining
    // the menu again.
    bool canPrint = false;
    // Declared last and so destroyed first, while the list and the flag that the entries use still
    // exist.
    User user;
};

TEST_F(Menus, ShowTheModelAsItIsNow) {
    // The driver writes disabled entries in brackets and a separator as a dash. The access mark
    // and the spaces around a prompt are not part of its text.
    EXPECT_THAT(user.menu(), ElementsAre("Prodej", "(Sklad)", "Konec"));
    EXPECT_THAT(user.menu("Prodej"), ElementsAre("Faktury", "-", "(Tisk)", "Ceny & slevy"));
    EXPECT_THROW(user.choose("Sklad", "Stavy"), UserFailure);

    canPrint = true;
    // Position 4 falls between the separator at 3 and Tisk at 5. Removing 2 does not move the rest
    // up: the next line still finds the separator at 3, not the entry just added.
    findMenu("g_prodej")->set(4, {.prompt = "Dodací listy", .checked = true}).remove(2);
    findMenu("g_prodej")->remove(3);
    findMenu("bar")->setEnabled(2, true);
    EXPECT_THAT(user.menu("Prodej"), ElementsAre("✓ Dodací listy", "Tisk", "Ceny & slevy"));
    user.choose("Sklad", "Stavy").choose("Prodej", "Ceny & slevy", "Ceník").choose("Konec");
    EXPECT_THAT(done, ElementsAre("stavy", "ceník", "konec"));
}

TEST_F(Menus, KeysReachOnlyEnabledEntries) {
    // F7 does nothing while canPrint is false, nor does F9, since Stavy is reached only through
    // the disabled Sklad. This line therefore adds just "faktury" and "ceník".
    user.press("CTRL+F5", "F7", "F8", "F9");
    canPrint = true;
    user.press("F7", "ALT+P", "F");
    user.start([] {
        injectKey("ALT+P");
        injectText("f");
        injectKey("F8");
    });
    EXPECT_THAT(done, ElementsAre("faktury", "ceník", "tisk", "faktury", "faktury", "ceník"));
}

TEST_F(Menus, HotKeysComeFirstAndRestDuringAMessage) {
    // Set as "f8" and taken away below as "F8": the spelling of a key does not matter. While set,
    // it hides the shortcut of Ceník; while a message is open, neither hot keys nor shortcuts act.
    setHotKey("f8", notes("hot"));
    user.press("F8").start([] { prompter().ask({"Pozor"}); });
    user.sees("Pozor").press("F8", "CTRL+F5").click("OK");
    setHotKey("F8", {});
    user.press("F8");
    EXPECT_THAT(done, ElementsAre("hot", "ceník"));
}

TEST_F(Menus, AnEntryMayReplaceItsOwnMenuAndWait) {
    findMenu("g_ceny")->add({.prompt = "Odhlásit", .action = [this] {
                                 // Releases the menu whose entry is running. The lines below still
                                 // use this action's captures, so the action must stay alive until
                                 // it returns, even across the wait for an answer.
                                 releaseAllMenus();
                                 defineMenu("login").add(
                                     {.prompt = "Přihlásit", .action = notes("přihlásit")});
                                 setMainMenu("login");
                                 prompter().ask({"Odhlášeno"});
                                 done << "odhlášeno";
                             }});
    user.choose("Prodej", "Ceny & slevy", "Odhlásit").sees("Odhlášeno").click("OK").choose("Přihlásit");
    EXPECT_THAT(done, ElementsAre("odhlášeno", "přihlásit"));
}

TEST_F(Menus, APopupRunsItsEntryBeforeItReturns) {
    findMenu("g_prodej")->title = "Akce";
    // The word is added after showMenu() returns, so "ceník" before "chosen" proves that the entry
    // ran first. Esc makes it return false.
    const auto open = [this] { done << (showMenu("g_prodej") ? "chosen" : "left"); };
    EXPECT_THAT(user.start(open).menu(), ElementsAre("Faktury", "-", "(Tisk)", "Ceny & slevy"));
    user.choose("Ceny & slevy", "Ceník").start(open).press("ESC").start(open).press("ENTER");
    EXPECT_THAT(done, ElementsAre("ceník", "chosen", "left", "faktury", "chosen"));
    // The pop-up starts on its first entry, so a Down goes on to the next one that may be chosen.
    user.start(open).press("DOWN", "ENTER");
    // Down passed over the separator and the disabled Tisk to Ceny & slevy, and Enter opened its
    // submenu.
    EXPECT_THAT(user.menu(), ElementsAre("Ceník"));
    // One Esc closes the submenu, the other the pop-up.
    user.press("ESC", "ESC");
    EXPECT_THROW(showMenu("g_nic"), Error);
}

TEST_F(Menus, TheWindowsOwnKeysAndValidationComeFirst) {
    const auto card = Window::create<Card>();
    // An entry validates the current field before it runs unless it says otherwise. With "špatný"
    // in the field, Faktury is held back from both the menu and its shortcut, while this entry
    // still runs.
    findMenu("bar")->add({.prompt = "Nápověda", .action = notes("nápověda"), .validates = false});
    user.start([=] { card->show(); }).press("F8");
    EXPECT_EQ(card->saved, 1);
    user.type("kod", "špatný").choose("Prodej", "Faktury").press("CTRL+F5").choose("Nápověda");
    EXPECT_THAT(done, ElementsAre("nápověda"));
    user.type("kod", "dobrý").choose("Prodej", "Faktury");
    EXPECT_THAT(done, ElementsAre("nápověda", "faktury"));
}

TEST_F(Menus, EditCommandsActOnTheFieldBeingTypedIn) {
    findMenu("g_ceny")
        ->add({.prompt = "Vyjmout", .shortcut = "CTRL+X", .edit = EditCommand::Cut})
        .add({.prompt = "Vložit", .shortcut = "F4", .edit = EditCommand::Paste});
    // The cut empties the first field. The clipboard is then pasted twice into the second, once
    // from the menu and once by F4, which gives "A1A1".
    user.start([] { Window::create<Card>()->show(); }).type("kod", "A1").press("CTRL+A", "CTRL+X");
    EXPECT_EQ(clipboardText(), "A1");
    user.click("nazev").choose("Prodej", "Ceny & slevy", "Vložit").press("F4");
    EXPECT_EQ(user.text("kod") + "|" + user.text("nazev"), "|A1A1");
}

TEST_F(Menus, AModalWindowHasItsOwnBarAndHotKeysButNotTheMainBar) {
    defineMenu("own").add({.prompt = "Zásoby", .popup = "g_sklad"});
    setHotKey("F11", notes("hot"));
    user.start([] {
        const auto card = Window::create<Card>();
        card->setMenuBar("own");
        card->showModal();
    });
    // F9 works although the main bar's Sklad is disabled, because this window's own bar reaches
    // the same pop-up through an enabled pad. CTRL+F5 does nothing, as g_prodej does not hang from
    // that bar.
    user.choose("Zásoby", "Stavy").press("F9", "CTRL+F5", "F11");
    EXPECT_THAT(done, ElementsAre("stavy", "stavy", "hot"));
}

/// Esc that closes a pad opened by its letter leaves the bar as well, so that the window's letters work
/// again.
TEST_F(Menus, EscThatClosesAPadGivesTheKeysBackToTheWindow) {
    class Named : public Window {
        QString code, name;
        Layout layout() override {
            return Form{{"Kód", field("kod", code)}, {"\\<Název", field("nazev", name)}};
        }
    };
    user.start([] { Window::create<Named>()->show(); }).type("kod", "A1");
    user.press("ALT+P");
    EXPECT_TRUE(user.isMenuOpen());
    user.press("ESC");
    EXPECT_FALSE(user.isMenuOpen());
    user.pressAccessKey("Název");
    EXPECT_EQ(user.focus(), "nazev");
    // No field is named, so the text goes wherever the focus is. Had the bar kept the keys, the
    // letters would have been taken as menu choices.
    user.press("ALT+P", "ESC").type("Hnědé");
    EXPECT_EQ(user.text("nazev"), "Hnědé") << "what is typed after Esc goes to the field";
}

// A caption whose every letter the bar or the window has keeps its own over the bar's, as the window's keys
// come first; the bar then opens from F10.
TEST_F(Menus, ACaptionWithNoOtherLetterKeepsItsOwnOverTheBars) {
    // PSČ has no free letter: P belongs to Prodej on the bar, S to Smazat and Č to Číslo.
    class Address : public Window {
        QString number, postcode;
        Layout layout() override {
            return Column{Form{{"\\<Číslo", field("cislo", number)}, {"\\<PSČ", field("psc", postcode)}},
                          button("smaz", "\\<Smazat", [this] { postcode.clear(); })};
        }
    };
    user.start([] { Window::create<Address>()->show(); });
    EXPECT_THAT(user.accessKeys(), testing::Contains(std::pair{QChar('p'), QString("PSČ")}));
    user.press("ALT+P");
    EXPECT_FALSE(user.isMenuOpen());
    EXPECT_EQ(user.focus(), "psc");
    user.press("F10");
    EXPECT_TRUE(user.isMenuOpen());
    user.press("ESC");
    EXPECT_FALSE(user.isMenuOpen());
    // Moves the focus away first, so that finding it in psc again proves the key still works after
    // the bar was opened and left.
    user.pressAccessKey("Číslo").press("ALT+P");
    EXPECT_EQ(user.focus(), "psc");
}

TEST(Keys, HaveOneSpelling) {
    // Names are read in any case and with modifiers in any order, and written in one form. The
    // last plus in "CTRL++" is the key itself, and BACKTAB already implies SHIFT.
    for (const auto& [name, spelling] :
         std::initializer_list<std::pair<QString, QString>>{{"ctrl+f5", "CTRL+F5"},
                                                            {"SHIFT+CTRL+DnArrow", "CTRL+SHIFT+DOWN"},
                                                            {"BACKTAB", "SHIFT+TAB"},
                                                            {"Alt+č", "ALT+Č"},
                                                            {"CTRL++", "CTRL++"},
                                                            {"F", "F"},
                                                            {"SPACEBAR ", "SPACE"}})
        EXPECT_EQ(keyName(parseKey(name).value()), spelling);
    for (const char* name : {"", "CTRL+", "F99", "HYPER+A"})
        EXPECT_FALSE(parseKey(name)) << name;
    // The keypad flag is ignored, but CTRL is not: a key without it does not match a name that has
    // it.
    EXPECT_TRUE(isKey(QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter), "ENTER"));
    EXPECT_FALSE(isKey(Qt::Key_F5, "CTRL+F5"));
}

} // namespace
} // namespace tavelorn
