// Every window that the menus lead to, as the user opens it: no letter is underlined twice in it, nor one
// that the menu bar underlines while the bar is at hand.

#include "handles/sypopu.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_shell.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

/// The way through the menus to an entry: the pad, the pop-ups on the way and the entry, as they read.
using MenuPath = QStringList;

QString plain(const QString& prompt) {
    return QString(prompt).remove("\\<").trimmed();
}

class AccessKeys : public testing::Test {
protected:
    AccessKeys() {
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
        QMap<QChar, QString> given;
        // Beside a modal window, such as the task editor, the bar cannot be used.
        const std::shared_ptr<Window> front = Window::active();
        if (barAtHand && !(front && front->isModal())) {
            for (const auto& [letter, caption] : user.menuBarKeys())
                given[letter] = "the menu bar's " + caption;
        }
        const AccessKeyList shown = user.accessKeys();
        EXPECT_FALSE(shown.empty()) << title.toStdString() << " underlines nothing";
        for (const auto& [letter, caption] : shown) {
            EXPECT_FALSE(given.contains(letter))
                << title.toStdString() << ": Alt+" << QString(letter).toStdString() << " in "
                << caption.toStdString() << " and in " << given.value(letter).toStdString();
            given[letter] = caption;
        }
        ++windowsSeen;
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
};

TEST_F(AccessKeys, NoMenuGivesALetterTwice) {
    user.start([] {
        std::map<QString, std::map<QChar, QString>> given; // by menu, the entry of each letter
        for (const Record& row : openTable(sypopu::table).all()) {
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
    });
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
        ++registers;
        if (path.last() == u"Faktury vydané") {
            user.pressAccessKey("Tisk");
            expectUniqueKeys(false);
            user.click("lupa");
            expectUniqueKeys(false);
            user.closeWindow().closeWindow().switchTo(registerTitle);
        }
        if (user.isVisible("Nový doklad") && user.isEnabled("Nový doklad")) {
            user.click("Nový doklad");
            expectUniqueKeys();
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
                    user.closeWindow();
                }
            }
            closeUnsaved();
            user.switchTo(registerTitle);
        }
        user.closeWindow();
    }
    EXPECT_GE(registers, 10);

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

} // namespace
} // namespace tavelorn
