/*
 * Puts the same requests to the prompter in its three forms: with no display, with a script of
 * answers, and with real dialogs worked by a simulated user. A request returns only once it is
 * answered, so the tests with dialogs make it inside start() and look at the result after the
 * driver has closed the dialog. A dialog that is left without an answer gives an empty optional.
 */
#include "platform/forms/prompter.h"

#include "platform/files/files.h"
#include "platform/values/error.h"
#include "platform/values/text.h"
#include "support/scripted_prompter.h"
#include "support/temporary_folder.h"
#include "support/user.h"

#include <QApplication>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

namespace tavelorn {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// The default is neither the first button nor the way out, so Enter, Esc and a click each give a
// different answer.
const Message question{.text = "Smazat doklad?\rNelze to vrátit.",
                       .title = "Dotaz",
                       .icon = MessageIcon::Question,
                       .buttons = {Answer::Yes, Answer::No, Answer::Cancel},
                       .defaultButton = Answer::No};

TEST(Prompter, WithNoDisplayAQuestionFails) {
    EXPECT_THROW(prompter().ask(question), Error);
    EXPECT_THROW(prompter().askPath({}), Error);
}

TEST(Prompter, ScriptAnswersInOrderAndMissesNothing) {
    ScriptedPrompter script;
    // A part of the message or prompt is enough to match, and the expectations are used up in the
    // order given.
    script.expect("Smazat", Answer::Yes).expectInput("Heslo", "tajné");
    prompter().notify("Pracuji");
    EXPECT_EQ(prompter().ask(question), Answer::Yes);
    EXPECT_EQ(prompter().askLine({.prompt = "Heslo:"}), "tajné");
    EXPECT_THAT(script.notices(), ElementsAre("Pracuji"));

    // The script is used up by now, so a further question is a failure, as is an expected one that
    // nobody asks.
    EXPECT_NONFATAL_FAILURE(prompter().ask(question), "Unexpected message");
    EXPECT_NONFATAL_FAILURE(script.expect("Uložit").verify(), "never came: Uložit");
}

TEST(Prompter, MessageBoxHasCzechButtonsADefaultAndACautiousWayOut) {
    std::vector<Answer> answers;
    const auto ask = [&] { answers.push_back(prompter().ask(question)); };
    User user;
    // The carriage return in the text reaches the box as a line break.
    user.start(ask).sees("doklad?\nNelze").click("Ano");
    user.start(ask).sees("Smazat").press("ENTER");
    user.start(ask).sees("Smazat").press("ESC");
    user.start(ask).sees("Smazat").closeWindow();
    EXPECT_THAT(answers, ElementsAre(Answer::Yes, Answer::No, Answer::Cancel, Answer::Cancel));
}

TEST(Prompter, NoticeGoesWithAKeyOrItsTime) {
    QString typed;
    User user;
    // A notice given no time stays for as long as no key is pressed, here through a whole hour.
    EXPECT_EQ(user.start([] { prompter().notify("Ukládám"); }).waits(1h).notice(), "Ukládám");
    EXPECT_EQ(user.press("F2").notice(), "");
    // Still there after four of its five seconds, and gone after the fifth.
    EXPECT_EQ(user.start([] { prompter().notify("Hotovo", 5s); }).waits(4s).notice(), "Hotovo");
    EXPECT_EQ(user.waits(1s).notice(), "");
    user.start([&] { typed = prompter().notifyAndWait("Pokračovat?"); }).sees("Pokračovat").type("a");
    EXPECT_EQ(typed, "a");
}

// A line of text can use no more room either way, and a dialog that the window manager may resize gets its
// grips drawn as a strip along its bottom edge, below the buttons.
TEST(Prompter, ALineDialogIsNotOfferedToBeResized) {
    for (const bool hidden : {false, true}) {
        std::optional<QString> typed;
        User user;
        user.start([&] { typed = prompter().askLine({.prompt = "Číslo dokladu:", .hidden = hidden}); });
        const QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        // Equal smallest and largest sizes are what tell the window manager that the dialog has
        // one fixed size.
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
        EXPECT_GE(dialog->width(), 380) << "wide enough for a line of text";
        user.type("FV0120260001").press("ENTER");
        EXPECT_EQ(typed, "FV0120260001");
    }
}

TEST(Prompter, FileDialogsGivePathsAsTheyAreStored) {
    const TemporaryFolder installation;
    makeFolder("EXPORT");
    writeText("EXPORT\\a.xml", "");
    QStringList paths;
    const auto ask = [&](FileRequest::Kind kind) {
        // The kind is copied, since the returned function runs after this call has ended. The list
        // outlives both and is taken by reference.
        return [&paths, kind] {
            paths << prompter().askPath({.kind = kind, .extensions = "xml"}).value_or("-");
        };
    };
    User user;
    // The path comes back in the case of the folder on disk. Saving adds the missing extension, a
    // folder ends in a backslash, and Zrušit gives no path.
    user.start(ask(FileRequest::Open)).picksFile("export\\a.xml");
    user.start(ask(FileRequest::Save)).picksFile("EXPORT\\nový");
    user.start(ask(FileRequest::Folder)).picksFile("EXPORT");
    user.start(ask(FileRequest::Open)).click("Zrušit");
    EXPECT_THAT(paths, ElementsAre("EXPORT\\a.xml", "EXPORT\\nový.xml", "EXPORT\\", "-"));
}

TEST(Prompter, LineAndColourDialogs) {
    std::optional<QString> line;
    std::optional<Color> color;
    User user;
    // Typing replaces the old text rather than adding to it, and the line feed confirms the
    // dialog.
    user.start([&] { line = prompter().askLine({.prompt = "Název:", .text = "starý"}); }).type("nový\n");
    user.start([&] { color = prompter().askColor({}); }).picksColor({1, 2, 3});
    EXPECT_EQ(line, "nový");
    // Red is the lowest byte: red 1, green 2 and blue 3 make 0x030201.
    EXPECT_EQ(color.value().number(), 0x030201);
}

TEST(Prompter, EditorKeepsLineEndsAndAsksBeforeDiscarding) {
    std::optional<QString> text;
    const auto edit = [&] { text = prompter().editText({.title = "Text", .text = "a\u00a0b\r\nc"}); };
    User user;
    // Ne goes back to the editor with the typing kept. The new line feed is stored as CR LF like
    // the one already there, and the no-break space does not turn into a plain one.
    user.start(edit).type("x\n").press("ESC").sees("Zahodit").click("Ne").click("Uložit");
    EXPECT_EQ(text, "x\r\na\u00a0b\r\nc");
    user.start(edit).type("x").closeWindow().sees("Zahodit").click("Ano");
    // Discarding gives no value at all, which the caller can tell from a text that was saved
    // empty.
    EXPECT_EQ(text, std::nullopt);
}

} // namespace
} // namespace tavelorn
