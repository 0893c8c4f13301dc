// The lock of the issued invoices' register at the keys: the phrase typed key by key opens it, and marking
// is offered only while it is open.

#include "core/context/session.h"
#include "documents/fields/header/document_buttons.h"
#include "platform/files/files.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class RegisterLockWindow : public testing::Test {
protected:
    RegisterLockWindow() {
        shell.logIn();
        shell.set("LOCKDOKL", true, {.module = "SY"});
        books.emplace(session().firm());
        books->addItem("A1");
        books->write("FP", {{"A1", 10, 100}});
        books->write("FV", {{"A1", 1, 100}});
        installation = readText("tavelorn.ini");
        writeText("tavelorn.ini",
                  "<ZAMEKHESLO>" + registerLockSetting("zamknout") + "</ZAMEKHESLO>\n" + installation);
        user.choose("Prodej", "Faktury vydané");
    }
    ~RegisterLockWindow() override { writeText("tavelorn.ini", installation); }

    /// Clicks the lock and types the keys, one for each prompt, then Enter.
    void typeAtTheLock(const QString& keys) {
        user.click("!");
        for (const QChar key : keys)
            user.press(QString(key));
        user.press("ENTER");
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
    QString installation;
};

// Worked by hand: a part of the phrase leaves the lock closed and marking off; the phrase in small letters
// with more after it opens it; a second click closes it without a prompt.
TEST_F(RegisterLockWindow, ThePhraseTypedKeyByKeyOpensTheLock) {
    ASSERT_TRUE(user.isVisible("!"));
    EXPECT_FALSE(user.isEnabled("b_sel"));
    typeAtTheLock("zamkno");
    EXPECT_FALSE(user.isEnabled("b_sel"));
    typeAtTheLock("zamknoutx");
    EXPECT_TRUE(user.isEnabled("b_sel"));
    user.click("!");
    EXPECT_FALSE(user.isEnabled("b_sel"));
}

// A document marked in the open register opens read-only: its text boxes can be read but not changed, its
// other controls are disabled.
TEST_F(RegisterLockWindow, AMarkedDocumentOpensReadOnly) {
    typeAtTheLock("zamknout");
    user.pickRow("doklady", 0).click("b_sel");
    user.click("Detail");
    ASSERT_FALSE(user.isVisible("Opravit")) << "the document opened read-only";
    for (const char* box : {"vystdat", "phdat", "popis"}) {
        SCOPED_TRACE(box);
        EXPECT_TRUE(user.isReadOnly(box));
        EXPECT_TRUE(user.isEnabled(box));
    }
    EXPECT_FALSE(user.isEnabled("mena"));
}

} // namespace
} // namespace tavelorn
