// A login into a user row whose last session left its file behind, or left none.

#include "shell_test.h"

#include <QFile>

namespace tavelorn {
namespace {

using StaleSessionFile = ShellTest;

// By hand: the row carries the session id of a login that has ended. Its file either stands in the working
// folder, held open by nobody, or is gone. Either way the login goes on without asking whether to take the
// row over; a file left behind is deleted, and the row gets the new login's id.
TEST_F(StaleSessionFile, IsDeletedAndTheLoginGoesOnWithoutAQuestion) {
    for (const bool leftBehind : {true, false}) {
        SCOPED_TRACE(leftBehind);
        const QString id = leftBehind ? "_ZBYLY01" : "_ZMIZEL1";
        if (leftBehind) {
            QFile file(resolvePath(id + ".UID"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ASSERT_EQ(fileExists(id + ".UID"), leftBehind);
        if (isLoggedIn())
            command("yksystem.adduser()");
        rowOf().update({{sylusk::userident, id}});

        shell.logIn();
        EXPECT_FALSE(user.isAsked("přihlášen jinde"));
        ASSERT_TRUE(isLoggedIn());
        EXPECT_FALSE(fileExists(id + ".UID"));
        EXPECT_EQ(rowOf()[sylusk::userident], session().gaktzamek);
        EXPECT_NE(session().gaktzamek, id);
    }
}

} // namespace
} // namespace tavelorn
