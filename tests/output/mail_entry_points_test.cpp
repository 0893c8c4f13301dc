#include "output/mail/folder_mail_window.h"
#include "support/test_shell.h"
#include "support/user.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// Unattended, a folder mail has nothing to send without a folder, and answers false without a window or a
// word; attended, the same call opens the window for the user to choose the folder.
TEST(MailEntryPoints, AnUnattendedFolderMailWithoutAFolderAnswersFalse) {
    TestShell shell;
    User& user = shell.logIn();
    const QStringList before = user.windows();
    bool answered = true;
    user.start([&] { answered = EMAILADR("", false, "centrala@firma.cz", "Export dat", true); });
    EXPECT_FALSE(answered);
    EXPECT_EQ(user.windows(), before);
}

} // namespace
} // namespace tavelorn
