// A login into a user row whose last session has ended, leaving its file behind or nothing at all.

#include "shell_test.h"

#include <QFile>

namespace tavelorn {
namespace {

using StaleSessionFile = ShellTest;

// By hand: the row carries the id of a login that ended without a trace (no file, no sign on the server).
// The login goes on without asking whether to take the row over, and the row gets the new login's id.
TEST_F(StaleSessionFile, ALoginThatLeftNoSignIsNotAskedAbout) {
    rowOf().update({{sylusk::userident, "_ZMIZEL1"}});
    shell.logIn();
    EXPECT_FALSE(user.isAsked("přihlášen jinde"));
    ASSERT_TRUE(isLoggedIn());
    EXPECT_EQ(rowOf()[sylusk::userident], session().gaktzamek);
    EXPECT_NE(session().gaktzamek, "_ZMIZEL1");
}

// By hand: with the stores in files the sign of a login is its file MAIN\<id>.UID, held open while it runs.
// One that nobody holds open is left from a login that ended: the next login into the row deletes it and
// goes on without a question, holding a file of its own.
TEST_F(StaleSessionFile, AFileLeftBehindIsDeletedWithoutAQuestion) {
    if (std::getenv("TAVELORN_TEST_SERVER"))
        GTEST_SKIP() << "on the server the sign is a lock of the connection, not a file";
    {
        QFile file(resolvePath("MAIN\\_ZBYLY01.UID"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(fileExists("MAIN\\_ZBYLY01.UID"));
    rowOf().update({{sylusk::userident, "_ZBYLY01"}});
    shell.logIn();
    EXPECT_FALSE(user.isAsked("přihlášen jinde"));
    ASSERT_TRUE(isLoggedIn());
    EXPECT_FALSE(fileExists("MAIN\\_ZBYLY01.UID"));
    EXPECT_EQ(rowOf()[sylusk::userident], session().gaktzamek);
    EXPECT_TRUE(fileExists("MAIN\\" + session().gaktzamek + ".UID"));
}

} // namespace
} // namespace tavelorn
