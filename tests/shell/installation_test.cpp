// The installation as a whole: the program and its data name only what exists, and every menu entry works.
// When a new kind of row holds formulas or names, add its fields to the tables in installation/mentions.cpp.

#include "codelists/editors/baseedit.h"
#include "handles/sylusk.h"
#include "handles/symenu.h"
#include "handles/sypopu.h"
#include "installation/mentions.h"
#include "platform/forms/forms.h"
#include "platform/forms/menu.h"
#include "platform/forms/prompter.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "shell/all_modules.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

#include <set>

namespace tavelorn {
namespace {

// The failure does not end the test, so one run reports everything it finds. It is always placed
// at this line, therefore the text itself has to say where the trouble lies.
void complain(const QString& text) {
    ADD_FAILURE() << text.toStdString();
}

struct ShippedData : testing::Test {
    // The firm, being a member, is set up before this body runs. Clearing first drops what an
    // earlier test registered, and then all modules are entered, so a name missing from the
    // registry is missing from the program.
    ShippedData() {
        registry().clear();
        registerAllModules(registry());
    }

    TestFirm firm;
};

TEST_F(ShippedData, EveryFormulaAndCommandCompiles) {
    const std::vector<Passage> formulas = shippedFormulas();
    // Without any formulas the loop would pass and prove nothing.
    ASSERT_FALSE(formulas.empty());
    for (const auto& [kind, text, place] : formulas) {
        try {
            // The formula is only built, not evaluated: building it is what compiles it.
            kind == Passage::Command ? checkCommand(text) : void(Formula(text));
        } catch (const FormulaError& fault) {
            complain(place + ": " + fault.what());
        }
    }
}

TEST_F(ShippedData, AllThatIsNamedExistsOrIsListedAsNotYetBuilt) {
    const QStringList listed = notYetBuilt();
    std::set<Mention::Kind> kindsSeen;
    std::set<QString> reported;
    for (const Mention& mention : allMentions()) {
        kindsSeen.insert(mention.kind);
        // The insertion comes last, so only names that are both missing and unlisted are
        // remembered, and each is reported once however many places name it.
        if (!mention.exists() && !listed.contains(mention.name, Qt::CaseInsensitive) &&
            reported.insert(upper(mention.name)).second)
            complain(mention.remedy() + ". It is named in " + mention.place);
    }
    // Right is the last kind, so its value plus one is their number, 8. A new kind has to go
    // before it.
    EXPECT_EQ(kindsSeen.size(), Mention::Right + 1) << "The search no longer finds some kind of name.";
}

TEST_F(ShippedData, TheListOfWhatIsNotYetBuiltIsTrue) {
    std::set<QString> mentioned, missing, seen;
    for (const Mention& mention : allMentions()) {
        mentioned.insert(upper(mention.name));
        if (!mention.exists())
            missing.insert(upper(mention.name));
    }
    // Code may also keep a name in a variable before it calls it.
    const auto isQuotedInCode = [files = sourceFiles()](const QString& name) {
        // The quotes belong to the search, so "ABC" is not found inside "ABCD".
        return std::ranges::any_of(files, [&](const Passage& file) {
            return file.text.contains(u'"' + name + u'"', Qt::CaseInsensitive);
        });
    };

    for (const QString& name : notYetBuilt()) {
        const auto existsAs = [&](Mention::Kind kind) { return Mention{kind, name}.exists(); };
        const QString remove = "Remove " + name + " from docs/not-yet-built.txt: ";
        // The order of the questions matters. A repeated name is reported first; a name still
        // missing is rightly listed; one that is mentioned but not missing, or exists under one of
        // the four kinds, is built. What remains is kept only if the code quotes it.
        if (!seen.insert(upper(name)).second)
            complain(remove + "it stands there twice.");
        else if (missing.contains(upper(name)))
            continue;
        else if (mentioned.contains(upper(name)) ||
                 std::ranges::any_of(
                     std::array{Mention::Routine, Mention::Class, Mention::View, Mention::Popup}, existsAs))
            complain(remove + "it is built.");
        else if (!isQuotedInCode(name))
            complain(remove + "nothing in src/ or data/ names it.");
    }
}

TEST_F(ShippedData, NoEditorSavesUncheckedForWantOfItsHookRow) {
    EXPECT_THAT(missingSaveHooks(), testing::IsEmpty());
}

TEST_F(ShippedData, MenusCanBeToldApartAndTheirKeysRead) {
    for (const TableStem table : {sypopu::table, symenu::table}) {
        std::set<QString> types;
        for (const Record& row : openTable(table).all()) {
            types.insert(row[sypopu::typ]);
            if (const QString key = row[sypopu::hotkey].remove(u'#'); !key.isEmpty() && !parseKey(key))
                complain(QString("The menu %1 has the unknown hot key %2.").arg(row[sypopu::typ], key));
        }
        // The set is sorted, so whatever begins with a type follows right after it, and comparing
        // neighbours is enough: of SK, SKA and SKB, the pair SK and SKA is reported.
        for (QString previous; const QString& type : types) {
            if (!previous.isEmpty() && type.startsWith(previous))
                complain(
                    QString("Rename the menu type %1 or %2: menus are found by the beginning of their type.")
                        .arg(previous, type));
            previous = type;
        }
    }
    EXPECT_EQ(openTable(sypopu::table, "popup").startingWith("OKNO").count(), 1)
        << "The open windows are listed after the only row of OKNO.";
}

/// Declines whatever is asked, and takes an error message for a failure.
class Decliner : public Prompter {
    // A Stop or Warning message with a single button leaves no choice and counts as an error.
    // Anything else is answered as if the user had dismissed it.
    Answer showMessage(const Message& message) override {
        if (message.buttons.size() == 1 &&
            (message.icon == MessageIcon::Stop || message.icon == MessageIcon::Warning))
            complain("The error message \"" + message.text + "\" was shown.");
        return message.dismissal();
    }
    std::optional<QString> showLineDialog(const LineRequest&) override { return {}; }
    std::optional<QString> showFileDialog(const FileRequest&) override { return {}; }
    std::optional<Color> showColorDialog(Color) override { return {}; }
    std::optional<QString> showTextEditor(const TextRequest&) override { return {}; }
    QString showNotice(const QString&, std::chrono::milliseconds, bool) override { return {}; }
    void clearNotice() override {}
};

/// The prompts that lead to each enabled command of a menu.
void collectCommands(const QString& menu, const QStringList& above, std::vector<QStringList>& paths) {
    for (const auto& [number, entry] : findMenu(menu)->entries()) {
        const QStringList path = above + QStringList(withoutAccessKey(entry.prompt));
        // A disabled entry is left out together with its submenu, as the user could not reach it.
        if (entry.enabled.holds() && !entry.popup.isEmpty())
            collectCommands(entry.popup, path, paths);
        else if (entry.enabled.holds() && entry.action)
            paths.push_back(path);
    }
}

void closeEveryWindow(User& user) {
    // The limit turns a window that refuses to close into a failure instead of an endless loop.
    constexpr int mostWindows = 5;
    for (int closed = 0; closed < mostWindows && Window::active(); ++closed)
        Window::active()->isClosable() ? user.closeWindow() : user.press("ESC");
    ASSERT_FALSE(Window::active()) << "The window cannot be closed: " << user.title().toStdString();
}

TEST(NewFirm, EveryMenuEntryOpensAndClosesWithoutAnError) {
    // Declared before the shell and the scope, so it is destroyed after them and can answer until
    // the end.
    Decliner decliner;
    TestShell shell;
    User& user = shell.logIn();
    closeEveryWindow(user);
    // Some of the administrator's commands are refused unless they hold the firm exclusively.
    for (Cursor users = openTable(sylusk::table); const Record& row : users.all()) {
        if (row[sylusk::jmeno] == session().gaktjmeno)
            users.update({{sylusk::status, "V"}});
    }

    std::vector<QStringList> paths;
    collectCommands(mainMenu(), {}, paths);
    const QStringList end{"Systém", "Konec"};
    // Ending the program in the middle would cut off the remaining entries, so its command is
    // taken out here, which also proves that it was found exactly once, and is chosen last.
    ASSERT_EQ(std::erase(paths, end), 1);
    const PrompterScope declining(decliner);
    for (const QStringList& path : paths) {
        SCOPED_TRACE("Menu entry " + path.join(" → ").toStdString());
        ASSERT_NO_THROW(user.choosePath(path));
        // A fatal failure leaves only the function it occurs in, so it is checked here to stop the
        // test before the next entry.
        ASSERT_NO_FATAL_FAILURE(closeEveryWindow(user));
    }
    user.choosePath(end);
    EXPECT_FALSE(shell.isRunning());
}

} // namespace
} // namespace tavelorn
