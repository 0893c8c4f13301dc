// Every window that the menus lead to, as the user opens it, and the documents, items, prints and postings
// that the registers open: no letter is underlined twice in it, nor one that the menu bar underlines while
// the bar is at hand, the letter underlined is the one that acts, and the button that closes the window has
// a key and, from a register to its posting, the one word "Skončit".

#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/sypopu.h"
#include "platform/files/files.h"
#include "platform/forms/access_keys.h"
#include "platform/forms/controls/button.h"
#include "platform/forms/controls/containers.h"
#include "platform/forms/controls/displays.h"
#include "platform/forms/keys.h"
#include "platform/forms/menu.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_shell.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

/// The way through the menus to an entry: the pad, the pop-ups on the way and the entry, as they read.
using MenuPath = QStringList;

QString plain(const QString& prompt) {
    return QString(prompt).remove("\\<").trimmed();
}

/// Whether a Czech keyboard types the letter with a key of its own, as Alt needs it.
bool typedDirectly(QChar letter) {
    return letter.isLetterOrNumber() && (letter.unicode() < 128 || QString("ěščřžýáíéúů").contains(letter));
}

/// A caption answers to a letter of the bar only when it has no other: each of its letters that the keyboard
/// types is the bar's or another caption's of the window.
bool hasNoOtherLetter(const QString& caption, QChar letter, const AccessKeyList& shown,
                      const AccessKeyList& bar) {
    QSet<QChar> taken;
    for (const auto& [given, owner] : shown)
        if (given != letter)
            taken.insert(given);
    for (const auto& [given, pad] : bar)
        taken.insert(given);
    return std::ranges::all_of(caption, [&](QChar character) {
        character = character.toLower();
        return !typedDirectly(character) || character == letter || taken.contains(character);
    });
}

/// Each letter is given once in the window, and one of the bar's only to a caption that has no other.
void expectKeysOfTheWindow(const QString& title, const AccessKeyList& shown, const AccessKeyList& bar) {
    QMap<QChar, QString> given, padOf;
    for (const auto& [letter, pad] : bar)
        padOf[letter] = pad;
    for (const auto& [letter, caption] : shown) {
        EXPECT_TRUE(typedDirectly(letter)) << title.toStdString() << ": Alt+" << QString(letter).toStdString()
                                           << " in " << caption.toStdString() << " is not on the keyboard";
        EXPECT_FALSE(given.contains(letter))
            << title.toStdString() << ": Alt+" << QString(letter).toStdString() << " in "
            << caption.toStdString() << " and in " << given.value(letter).toStdString();
        EXPECT_TRUE(!padOf.contains(letter) || hasNoOtherLetter(caption, letter, shown, bar))
            << title.toStdString() << ": Alt+" << QString(letter).toStdString() << " in "
            << caption.toStdString() << " and in the menu bar's " << padOf.value(letter).toStdString();
        given[letter] = caption;
    }
}

/// The button that closes the window has a key of its own, for it is the one that a user presses in every
/// window without looking.
void expectClosingKey(Window& front, const QString& title) {
    for (Control* control : front.content().all()) {
        const auto* button = dynamic_cast<const Button*>(control);
        if (button && button->isCancel() && button->isVisible() && button->answersAccessKey() &&
            !withoutAccessKey(button->caption()).trimmed().isEmpty()) {
            EXPECT_FALSE(front.accessKeys().letterOf(*button, 0).isNull())
                << title.toStdString() << ": " << withoutAccessKey(button->caption()).toStdString()
                << " has no access key";
        }
    }
}

/// The windows whose closing button has a word of its own: the document choice pairs it with "Vyber".
const std::map<QString, QString> ownClosingWords{{"Výběr dokladu", "Skonči"}};

/// A register, a document, its item and the print of it are left by the same word.
void expectClosingWord(User& user) {
    const std::shared_ptr<Window> front = Window::active();
    const QString title = user.title();
    QString expected = "Skončit";
    for (const auto& [window, word] : ownClosingWords) {
        if (title.startsWith(window))
            expected = word;
    }
    int closing = 0;
    for (Control* control : front->content().all()) {
        const auto* button = dynamic_cast<const Button*>(control);
        if (!button || !button->isCancel() || !button->isVisible())
            continue;
        EXPECT_EQ(withoutAccessKey(button->caption()).trimmed(), expected) << title.toStdString();
        ++closing;
    }
    EXPECT_EQ(closing, 1) << title.toStdString() << " has one button that closes it";
}

/// Every letter underlined in view, pressed with Alt, acts on the control that shows it: a button is
/// pressed, a label takes the focus to its field, a tab turns to its page, and none opens the menu bar.
/// The buttons only tell that they were pressed, so the window cannot be used afterwards.
void expectKeysAct(User& user) {
    const std::shared_ptr<Window> front = Window::active();
    ASSERT_TRUE(front);
    const QString title = user.title();
    const Button* pressed = nullptr;
    user.start([&] {
        for (Control* control : front->content().all()) {
            if (auto* button = dynamic_cast<Button*>(control))
                button->clicked([&pressed, button] { pressed = button; });
        }
    });
    for (const auto& [letter, caption] : user.accessKeysInView()) {
        const std::string where =
            title.toStdString() + ": Alt+" + QString(letter).toStdString() + " of " + caption.toStdString();
        std::vector<Control*> showing;
        for (Control* control : front->content().all()) {
            for (const QString& own : control->accessCaptions())
                if (control->isVisible() && withoutAccessKey(own).trimmed() == caption)
                    showing.push_back(control);
        }
        if (showing.empty()) {
            ADD_FAILURE() << where << " stands in no control";
            continue;
        }
        const bool enabled = std::ranges::any_of(showing, &Control::isEnabled);
        // Ticking it opens the choice of the firm's group first, which this walk does not answer yet.
        if (caption == u"Přenos skladů")
            continue;
        std::vector<Value> before;
        for (const Control* control : showing)
            before.push_back(control->value());
        pressed = nullptr;
        // An earlier key may have changed the window, so that the caption shows its letter no more.
        if (!std::ranges::count(user.accessKeysInView(), std::pair{letter, caption}))
            continue;
        user.press("ALT+" + QString(letter).toUpper());
        if (user.isMenuOpen()) {
            ADD_FAILURE() << where << " opens a menu";
            user.press("ESC", "ESC");
            continue;
        }
        if (Window::active() != front) {
            // A button that edits a long text in a window of its own acts by opening it.
            user.closeWindow();
            ASSERT_EQ(Window::active(), front) << where << " leaves the window";
            continue;
        }
        const Control* focused = front->focus().current();
        const auto acted = [&](const Control* control) {
            if (dynamic_cast<const Button*>(control))
                return pressed == control;
            if (const auto* frame = dynamic_cast<const PageFrame*>(control->parent()))
                return frame->currentPage() == control;
            // A check box or an option may be ticked by it and send the focus on.
            const std::size_t place = std::size_t(std::ranges::find(showing, control) - showing.begin());
            if (!(control->value() == before[place]))
                return true;
            const Control* around = dynamic_cast<const Label*>(control) ? control->parent() : control;
            return focused && (focused == around || around->contains(*focused));
        };
        EXPECT_TRUE(!enabled || std::ranges::any_of(showing, acted))
            << where << " does not act on it, a " << typeid(*showing.front()).name();
    }
}

class AccessKeys : public testing::Test {
protected:
    AccessKeys() {
        // The windows of the extensions too, whose menus only a firm with the extension shows.
        shell.addExtension("KARTY");
        shell.addExtension("AUTOMATY");
        shell.logIn();
        user.start([this] {
            giveTheFirmItsParticulars();
            books.emplace(session().firm());
            books->addItem("A1");
            books->write("FV", {{"A1", 1, 100}});
        });
    }

    /// The entries whose command begins with `command`, by the rows of the firm's menus.
    std::vector<MenuPath> entriesCalling(const QString& command) {
        std::vector<MenuPath> paths;
        user.start([&] {
            std::vector<Record> rows;
            for (const Record& row : openTable(sypopu::table).all())
                rows.push_back(row);
            const std::function<std::optional<MenuPath>(const QString&, int)> pathTo =
                [&](const QString& menu, int depth) -> std::optional<MenuPath> {
                for (const Record& row : rows) {
                    if (depth > 4 || row[sypopu::relpop].trimmed() != menu.trimmed())
                        continue;
                    if (row[sypopu::typ].trimmed() == u"MAIN")
                        return MenuPath{plain(row[sypopu::prtext])};
                    if (auto above = pathTo(row[sypopu::typ], depth + 1))
                        return *above << plain(row[sypopu::prtext]);
                }
                return std::nullopt;
            };
            for (const Record& row : rows) {
                if (!row[sypopu::vykonej].trimmed().startsWith(command))
                    continue;
                if (auto path = pathTo(row[sypopu::typ], 0))
                    paths.push_back(*path << plain(row[sypopu::prtext]));
            }
        });
        return paths;
    }

    /// Whether the menus offer the entry now.
    bool offers(const MenuPath& path) {
        return user.menuAt({}).contains(path.first()) &&
               user.menuAt(path.first(path.size() - 1)).contains(path.last());
    }

    /// The front window gives each letter once, and none of the bar's while the bar can be used beside it.
    void expectUniqueKeys(bool barAtHand = true) {
        const QString title = user.title();
        // Beside a modal window, such as the task editor, the bar cannot be used.
        const std::shared_ptr<Window> front = Window::active();
        const AccessKeyList bar =
            barAtHand && !(front && front->isModal()) ? user.menuBarKeys() : AccessKeyList{};
        const AccessKeyList shown = user.accessKeys();
        EXPECT_FALSE(shown.empty()) << title.toStdString() << " underlines nothing";
        expectKeysOfTheWindow(title, shown, bar);
        expectClosingKey(*front, title);
        ++windowsSeen;
    }

    /// The choice of the document that the items are taken over from, where the document offers it at once.
    void expectTakingOverKeys(const QString& registerTitle) {
        const QString documentTitle = user.title();
        if (!user.isVisible("Převzít") || !user.isEnabled("Převzít"))
            return;
        user.click("Převzít");
        if (user.isAsked("Vyplňte cílovou lokaci převodu.") ||
            user.isAsked("Nejdříve vyplňte partnera dokladu, teprve potom jeho položky.")) {
            user.press("ENTER");
            return;
        }
        if (user.isMenuOpen()) {
            user.press("ESC");
            return;
        }
        if (user.title() == documentTitle || user.title() == registerTitle)
            return;
        if (user.title().startsWith("Výběr dokladu")) {
            expectUniqueKeys(false);
            expectClosingWord(user);
            expectKeysAct(user);
            ++takingOver;
        }
        user.closeWindow().switchTo(documentTitle);
    }

    /// Closes the front window, leaving what the window filled in by itself unsaved.
    void closeUnsaved() {
        user.closeWindow();
        if (user.isAsked("Opravdu chcete skončit bez uložení?"))
            user.click("OK");
    }

    std::optional<Bookkeeper> books;
    TestShell shell;
    User& user = shell.user;
    int windowsSeen = 0;
    int takingOver = 0;
};

// The menus of the installation and of each sample firm, whose rows join the template's.
TEST_F(AccessKeys, NoMenuGivesALetterTwice) {
    user.start([] {
        std::vector<Cursor> menus;
        menus.push_back(openTable(sypopu::table));
        for (const QString& sample : listFolders("VZORY"))
            if (const QString menu = "VZORY\\" + sample + "\\" + sypopu::table.inSet("00"); tableExists(menu))
                menus.push_back(openTable(menu));
        EXPECT_GE(menus.size(), 3u) << "the installation's menu and those of the sample plants";
        for (Cursor& menu : menus) {
            std::map<QString, std::map<QChar, QString>> given; // by pop-up, the entry of each letter
            for (const Record& row : menu.all()) {
                const QString prompt = row[sypopu::prtext];
                const qsizetype mark = prompt.indexOf("\\<");
                if (mark < 0 || mark + 2 >= prompt.size())
                    continue;
                const QChar letter = prompt[mark + 2].toLower();
                QString& first = given[row[sypopu::typ].trimmed()][letter];
                EXPECT_TRUE(first.isEmpty()) << plain(prompt).toStdString() << " and " << first.toStdString()
                                             << " both give " << QString(letter).toStdString();
                first = plain(prompt);
            }
        }
    });
}

// Alt+K leaves every window where a user has learnt it, the order registers too, whose invoicing takes
// another letter; and the commands that a new user looked for in vain answer a key of their own.
TEST_F(AccessKeys, SkoncitClosesTheRegistersAndTheMissedCommandsHaveKeys) {
    for (const MenuPath& path :
         {MenuPath{"Prodej", "Objednávky přijaté"}, MenuPath{"Nákup", "Objednávky vydané"}}) {
        user.choosePath(path);
        const QString registerTitle = user.title();
        const auto keys = user.accessKeys();
        EXPECT_TRUE(std::ranges::count(keys, std::pair{QChar(u'k'), QString("Skončit")}))
            << registerTitle.toStdString();
        EXPECT_TRUE(std::ranges::count(keys, std::pair{QChar(u'u'), QString("Fakturace")}))
            << registerTitle.toStdString();
        user.press("ALT+K");
        EXPECT_FALSE(user.windows().contains(registerTitle))
            << "Alt+K closes " << registerTitle.toStdString();
    }

    // The order to the supplier, which permits its goods as they are saved, and its receipt, which takes more
    // from another of the supplier's documents.
    user.start([] {
        for (Cursor units = openTable(syjedn::table); const Record& unit : units.all()) {
            if (unit[syjedn::modul] == u"OV")
                units.update({{syjedn::urrez, "POVO"}});
        }
    });
    user.choose("Nákup", "Objednávky vydané").click("Nový doklad");
    user.pressAccessKey("Platba").pressAccessKey("Dodavatel");
    EXPECT_EQ(user.focus(), "prkod") << "the supplier's page in front, at its partner";
    user.type("prkod", "ALFA").press("TAB").pressAccessKey("Vlož").type("kod", "A1").press("TAB");
    user.page("Cena").type("neuctmn", "5").type("djcena", "80").press("TAB");
    user.pressAccessKey("Ulož").pressAccessKey("Skončit");
    user.pressAccessKey("Uložit").sees("Doklad byl uložen").press("ESC");
    user.pressAccessKey("Detail").click("akce").choose("Příjemka");
    const QString receipt = user.title();
    expectUniqueKeys();
    expectClosingWord(user);
    user.pressAccessKey("Převzít");
    EXPECT_TRUE(user.title().startsWith("Výběr dokladu"))
        << receipt.toStdString() << ", then " << user.title().toStdString();
    user.closeWindow();
    expectKeysAct(user);
    closeUnsaved();
    while (!user.title().isEmpty())
        user.closeWindow();

    user.choose("Prodej", "Faktury vydané").pressAccessKey("Tisk");
    user.pressAccessKey("soubor");
    EXPECT_EQ(user.text("vystup"), "soubor");
    EXPECT_TRUE(user.isEnabled("sbtyp")) << "the file's kind is chosen next";
    user.pressAccessKey("tiskárna");
    EXPECT_EQ(user.text("vystup"), "tiskárna");
    user.closeWindow().closeWindow();

    user.choose("Finance", "Bankovní příkazy").pressAccessKey("Export do banky");
    EXPECT_TRUE(user.isVisible("exptyp")) << "the export's choice of the bank's format";
    user.closeWindow().closeWindow();

    // The posting window of a cash receipt that pays no document, whose other side is posted by hand.
    user.choose("Finance", "Pokladna").pressAccessKey("Příjem peněz");
    user.type("prkod", "ALFA").press("TAB").type("devcastka", "100").press("TAB");
    user.type("popis", "Vklad").press("TAB").pressAccessKey("Uložit");
    if (user.isAsked("Zaúčtování dokladu není vyrovnané"))
        user.press("ENTER");
    if (user.isAsked("Doklad byl uložen. Chcete jej vytisknout?"))
        user.press("ESC");
    if (!user.title().startsWith("Účtování dokladu"))
        user.pickRow("doklady", 0).pressAccessKey("Kontovat").choose("Ruční zaúčtování");
    EXPECT_TRUE(user.title().startsWith("Účtování dokladu")) << user.title().toStdString();
    expectUniqueKeys();
    expectClosingWord(user);
    expectKeysAct(user);
}

// A window whose captions come and go as its boxes are ticked, which the walk of the menus sees only as it
// opens: the closing of the period, whose group of the closing document, once the unit names none, and its
// accounts answer their letters only after the first box and the year's result are ticked. Its letters are
// chosen again then, "Spustit" among them, and each that it shows acts.
TEST_F(AccessKeys, TheClosingWindowsLettersActAsItsBoxesAreTicked) {
    user.start([] {
        for (Cursor users = openTable(sylusk::table); const Record& row : users.all()) {
            if (row[sylusk::jmeno] == session().gaktjmeno)
                users.update({{sylusk::status, "V"}});
        }
        for (Cursor units = openTable(syjedn::table); [[maybe_unused]] const Record& unit : units.all())
            units.update({{syjedn::kodp, ""}});
    });
    user.chooseByKeys({"Správa", "Údržba", "Uzávěrka období…"});
    ASSERT_EQ(user.title(), "Uzávěrka");
    expectUniqueKeys();
    user.type("uzadr", "DATA2027").press("TAB");
    user.pressAccessKey("Uzavřít data a přenést uživatele a číselníky");
    EXPECT_TRUE(user.isChecked("udat"));
    user.pressAccessKey("Přenos hospodářského výsledku");
    EXPECT_TRUE(user.isChecked("uhv"));
    EXPECT_TRUE(std::ranges::count(user.accessKeys(), QString("Účetní skupina uzávěrkového dokladu"),
                                   &AccessKeyList::value_type::second))
        << "the group of the closing document answers its letter once it can be chosen";
    expectUniqueKeys();
    expectClosingWord(user);
    // Spustit asks first for what the run lacks, and the window stays.
    user.pressAccessKey("Spustit").sees("Zadejte účet pro přenos hospodářského výsledku").click("OK");
    EXPECT_FALSE(user.isMenuOpen()) << "the letter of Spustit opens the menu bar";
    ASSERT_EQ(user.title(), "Uzávěrka");
    expectKeysAct(user);
}

// The menu bar built again while a window is open, as the administrator does after the firm's menu gained a
// pad: the window chooses its letters again, so that the new pad's letter, which "Firmu uzavřít k datu" of
// the closing window had, opens the pad, and the caption answers to another of its own.
TEST_F(AccessKeys, AWindowChoosesItsLettersAgainWhenTheMenuBarIsBuiltAgain) {
    user.start([] {
        for (Cursor users = openTable(sylusk::table); const Record& row : users.all()) {
            if (row[sylusk::jmeno] == session().gaktjmeno)
                users.update({{sylusk::status, "V"}});
        }
    });
    user.chooseByKeys({"Správa", "Údržba", "Uzávěrka období…"});
    ASSERT_EQ(user.title(), "Uzávěrka");
    ASSERT_TRUE(
        std::ranges::count(user.accessKeys(), std::pair{QChar(u'm'), QString("Firmu uzavřít k datu")}));
    user.start([] {
        openTable(sypopu::table)
            .insert({{sypopu::typ, "MAIN"},
                     {sypopu::poradi, 60},
                     {sypopu::prtext, "\\<Mzdy"},
                     {sypopu::relpop, "UCMAIN"}});
    });
    user.chooseByKeys({"Správa", "Údržba", "Obnova nabídky"});
    ASSERT_EQ(user.title(), "Uzávěrka");
    ASSERT_TRUE(std::ranges::count(user.menuBarKeys(), std::pair{QChar(u'm'), QString("Mzdy")}));
    expectUniqueKeys();
    user.press("ALT+M");
    EXPECT_TRUE(user.isMenuOpen()) << "Alt+M is the new pad's";
    user.press("ESC");
    ASSERT_EQ(user.title(), "Uzávěrka");
    user.pressAccessKey("Firmu uzavřít k datu");
    EXPECT_EQ(user.focus(), "uzdat");
}

TEST_F(AccessKeys, NoWindowGivesALetterTwiceOrTakesTheMenuBars) {
    ASSERT_FALSE(user.menuBarKeys().empty());
    int registers = 0;
    for (const MenuPath& path : entriesCalling("GENMODUL(")) {
        if (!offers(path))
            continue;
        user.choosePath(path);
        const QString registerTitle = user.title();
        expectUniqueKeys();
        expectClosingWord(user);
        EXPECT_FALSE(std::ranges::count(user.accessKeys(), std::pair{QChar(u'k'), QString("Fakturace")}))
            << registerTitle.toStdString() << ": Alt+K, which closes the document windows, invoices";
        ++registers;
        if (path.last() == u"Faktury vydané") {
            user.pressAccessKey("Tisk");
            expectUniqueKeys(false);
            expectClosingWord(user);
            user.click("lupa");
            expectUniqueKeys(false);
            user.closeWindow();
            expectKeysAct(user);
            user.closeWindow().switchTo(registerTitle);
        }
        // A register makes its documents by one button or by one for each direction.
        for (const QString newDocument : {"Nový doklad", "Nový příkaz", "Příjem", "Výdej"}) {
            if (!user.isVisible(newDocument) || !user.isEnabled(newDocument))
                continue;
            user.click(newDocument);
            if (user.title() == registerTitle)
                continue;
            expectUniqueKeys();
            expectClosingWord(user);
            if (user.isVisible("prkod") && user.isEnabled("prkod"))
                user.type("prkod", "ALFA").press("TAB");
            if (user.isVisible("Vlož") && user.isEnabled("Vlož")) {
                user.click("Vlož");
                // A transfer's item wants the destination first, a production order's its product, a service
                // intervention the model of its device.
                if (user.isAsked("Vyplňte cílovou lokaci převodu.") ||
                    user.isAsked("Nejprve zadejte kód výrobku.") ||
                    user.isAsked("Nejprve zadejte kód modelu zařízení.")) {
                    user.press("ENTER");
                } else {
                    expectUniqueKeys();
                    expectClosingWord(user);
                    expectKeysAct(user);
                    user.closeWindow();
                }
            }
            expectTakingOverKeys(registerTitle);
            expectKeysAct(user);
            closeUnsaved();
            user.switchTo(registerTitle);
        }
        expectKeysAct(user);
        user.closeWindow();
    }
    EXPECT_GE(registers, 10);
    EXPECT_GE(takingOver, 1) << "the delivery note's choice of a document to take its items from";

    int lists = 0;
    for (const char* command : {"GENCISL(", "GENCISLCLAS("}) {
        for (const MenuPath& path : entriesCalling(command)) {
            if (!offers(path))
                continue;
            user.choosePath(path);
            const QString listTitle = user.title();
            expectUniqueKeys();
            ++lists;
            if (user.isVisible("vloz") && user.isEnabled("vloz")) {
                user.click("vloz");
                if (user.title() != listTitle) {
                    expectUniqueKeys();
                    closeUnsaved();
                    user.switchTo(listTitle);
                }
            }
            user.closeWindow();
        }
    }
    EXPECT_GE(lists, 30);
    std::cerr << windowsSeen << " windows\n";
}

/// The prompts that lead to each entry of the firm's menus that the administrator may choose.
void collectEntries(const QString& menu, const QStringList& above, std::vector<MenuPath>& paths) {
    for (const auto& [number, entry] : findMenu(menu)->entries()) {
        const MenuPath path = above + QStringList(withoutAccessKey(entry.prompt).trimmed());
        if (entry.enabled.holds() && !entry.popup.isEmpty())
            collectEntries(entry.popup, path, paths);
        else if (entry.enabled.holds() && entry.action && !entry.edit)
            paths.push_back(path);
    }
}

/// The entries that end the session, and those that act on the window in front, of which there is none.
const std::vector<MenuPath> notWindows{
    {"Systém", "Konec"},
    {"Systém", "Nové přihlášení…"},
    {"Okno", "Zavřít všechna okna"},
};

/// What the user answers to an entry that asks first, before its window opens.
struct Answer {
    MenuPath path;
    std::function<void(User&)> answer;
};

void noFile(User& user) {
    user.cancelsFile();
}

/// An entry that does its work at once and says so.
template <const char* text>
void done(User& user) {
    user.sees(text).press("ENTER");
}
constexpr char finished[] = "Akce je dokončena.";
constexpr char ready[] = "Hotovo.";
constexpr char noFtpFolder[] = "V souboru tavelorn.ini chybí";

const MenuPath orderImport{"Číselníky", "Skladové", "Import z objednávkového systému"};

const std::vector<Answer> answers{
    {{"Zobrazení", "Záloha nastavení sloupců…"}, noFile},
    {{"Zobrazení", "Obnova nastavení sloupců…"}, noFile},
    {orderImport + MenuPath{"Zboží…"}, noFile},
    {orderImport + MenuPath{"Zboží bez sériových čísel…"}, noFile},
    {orderImport + MenuPath{"Zboží, krátký tvar…"}, noFile},
    {orderImport + MenuPath{"Výkony…"}, noFile},
    {orderImport + MenuPath{"Prodejní ceny…"}, noFile},
    {orderImport + MenuPath{"Nákupní ceny…"}, noFile},
    {orderImport + MenuPath{"Rozklady sestav…"}, noFile},
    {orderImport + MenuPath{"Rozklady s rozpuštěním podsestav…"}, noFile},
    {{"Správa", "Údržba", "Kontrola sériových čísel"}, done<finished>},
    {{"Účetnictví", "Přeúčtování úhrad v cizí měně"}, done<ready>},
    {{"Systém", "Přenosy dat", "Export dokladů…"}, noFile},
    {{"Systém", "Přenosy dat", "Export dokladů a číselníků…"}, noFile},
    {{"Účetnictví", "Kurzovní lístky ČNB", "Roční kurzovní lístek…"}, noFile},
    {{"Účetnictví", "Kurzovní lístky ČNB", "Denní kurzovní lístek…"}, noFile},
    {{"Systém", "Přenosy dat", "Import dokladů…"}, noFile},
    {{"Systém", "Přenosy dat", "Export číselníků…"}, noFile},
    {{"Systém", "Přenosy dat", "Import číselníků…"}, noFile},
    {{"Systém", "Přenosy dat", "Export stavů skladů"}, noFile},
    {{"Systém", "Server FTP", "Obrázky zboží"}, done<noFtpFolder>},
    {{"Systém", "Server FTP", "Dokumenty zboží"}, done<noFtpFolder>},
    {{"Systém", "Server FTP", "Vyžadovat šifrované spojení…"},
     [](User& user) { user.sees("Má se šifrované spojení vyžadovat vždy?").click("Zrušit"); }},
    {{"Systém", "Přenosy dat", "Internetový obchod", "Vyžadovat šifrované spojení s databází…"},
     [](User& user) { user.sees("Má se šifrované spojení vyžadovat vždy?").click("Zrušit"); }},
    {{"Správa", "Údržba", "Dodání nedodaných faktur…"}, done<finished>},
    {{"Účetnictví", "Dokumentace automatického účtování"}, [](User& user) { user.closeWindow(); }},
};

/// Each pad's entries, opened by keys as the user opens them, and each window's underlined letters pressed.
class EveryEntry : public testing::TestWithParam<const char*> {
protected:
    EveryEntry() {
        shell.addExtension("KARTY");
        shell.addExtension("AUTOMATY");
        shell.logIn();
        closeEveryWindow();
        // Some of the administrator's work is refused unless they hold the firm exclusively.
        user.start([] {
            for (Cursor users = openTable(sylusk::table); const Record& row : users.all()) {
                if (row[sylusk::jmeno] == session().gaktjmeno)
                    users.update({{sylusk::status, "V"}});
            }
        });
    }

    std::vector<MenuPath> entries() {
        std::vector<MenuPath> paths;
        user.start([&] { collectEntries(mainMenu(), {}, paths); });
        std::erase_if(paths, [](const MenuPath& path) {
            return path.first() != QString(GetParam()) || std::ranges::count(notWindows, path);
        });
        return paths;
    }

    void closeEveryWindow() {
        user.start([] {
            for (int closed = 0; closed < 8 && Window::active(); ++closed)
                Window::active()->close();
        });
        ASSERT_FALSE(Window::active()) << user.title().toStdString() << " stays open";
    }

    TestShell shell;
    User& user = shell.user;
    int windowsSeen = 0;
};

TEST_P(EveryEntry, UnderlinesEachLetterOnceAndItActs) {
    ASSERT_FALSE(user.menuBarKeys().empty());
    MenuPath previous;
    for (const MenuPath& path : entries()) {
        SCOPED_TRACE("Menu entry " + path.join(" → ").toStdString() + ", after " +
                     previous.join(" → ").toStdString());
        previous = path;
        ASSERT_NO_THROW(user.chooseByKeys(path));
        if (const auto found = std::ranges::find(answers, path, &Answer::path); found != answers.end())
            found->answer(user);
        // A dialog that asks for a file or a line before any window: Esc declines it.
        for (int step = 0; step < 3 && !Window::active() && !user.title().isEmpty(); ++step)
            user.press("ESC");
        if (!Window::active())
            continue;
        const QString title = user.title();
        expectKeysOfTheWindow(title, user.accessKeys(),
                              Window::active()->isModal() ? AccessKeyList{} : user.menuBarKeys());
        expectClosingKey(*Window::active(), title);
        // Every register makes a new document, and from the keyboard too.
        if (user.isVisible("Nový doklad")) {
            EXPECT_TRUE(std::ranges::count(user.accessKeys(), QString("Nový doklad"),
                                           &AccessKeyList::value_type::second))
                << title.toStdString() << " gives \"Nový doklad\" no key";
        }
        ASSERT_NO_THROW(expectKeysAct(user));
        ++windowsSeen;
        ASSERT_NO_FATAL_FAILURE(closeEveryWindow());
    }
    std::cerr << GetParam() << ": " << windowsSeen << " windows\n";
}

INSTANTIATE_TEST_SUITE_P(Pads, EveryEntry,
                         testing::Values("Systém", "Data", "Zobrazení", "Prodej", "Nákup", "Sklad", "Servis",
                                         "Finance", "Účetnictví", "Číselníky", "Správa", "Okno", "Nápověda"),
                         [](const auto& pad) {
                             return QString(pad.param)
                                 .normalized(QString::NormalizationForm_D)
                                 .remove(QRegularExpression("[^A-Za-z]"))
                                 .toStdString();
                         });

} // namespace
} // namespace tavelorn
