#pragma once

#include "keyboard.h"

#include "consistency/consistency.h"
#include "core/context/session.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "maintenance/installation/install.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"
#include "support/source_folder.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

#include <optional>

namespace tavelorn {

/// A new installation in a start folder of its own, its clock set to the moment of its first start, before
/// the newcomer starts it and makes a firm; the story walks the windows by the keyboard.
class NewInstallationStory : public testing::Test {
protected:
    explicit NewInstallationStory(const DateTime& start) {
        Clock::set(start);
        setStartFolder(fresh.path());
        install(sourceFolder() + "/data", registry().classNames());
    }

    void menu(const QString& pad, const QString& entry) { keys.menu(pad, entry); }
    void fill(const QString& field, const QString& text) { keys.fill(field, text); }
    void reach(const QString& field) { keys.reach(field); }
    void alt(const QString& caption) { keys.alt(caption); }
    void tabTo(const QString& name) { keys.tabTo(name); }
    void expectSoundBooks(const char* step) {
        EXPECT_THAT(checkBooks(session().firm()), testing::IsEmpty()) << step;
    }

    /// The last document of the series, such as "FV01".
    DocumentNumber last(const QString& series) {
        Cursor headers = openHeaders(books->unit(series.left(2)));
        headers.seekLast(Prefix{series});
        return headers[sypohb::doklad];
    }

    // The new installation's start folder. It outlives the shell: the program ends with the shell, and
    // the windows still open then ask their firm, in this folder, for the user's rights.
    TemporaryFolder fresh;
    TestShell shell;
    User& user = shell.user;
    Keyboard keys{user};
    std::optional<Bookkeeper> books;
};

} // namespace tavelorn
