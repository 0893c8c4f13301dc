#include "core/context/shared_tables.h"
#include "handles/sylusk.h"
#include "maintenance/installation/install.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/desktop.h"
#include "platform/formula/registry.h"
#include "platform/storage/store.h"
#include "platform/tables/database.h"
#include "platform/values/clock.h"
#include "support/source_folder.h"
#include "support/test_shell.h"

#include <sys/stat.h>

namespace tavelorn {
namespace {

using namespace testing;

class FirstStart : public Test {
protected:
    FirstStart() {
        setStartFolder(fresh.path());
        install(sourceFolder() + "/data", registry().classNames());
    }

    // The new installation's start folder. It outlives the shell: the program ends with the shell, and
    // the windows still open then ask their firm, in this folder, for the user's rights.
    TemporaryFolder fresh;
    TestShell shell;
    User& user = shell.user;
};

TEST_F(FirstStart, LeadsThroughTheNewFirmAndTheLoginToTheMainWindow) {
    shell.start().sees("Název firmy").type("Žlutý kůň s.r.o.").click("Vytvořit").click("Zavřít");
    user.sees("Firma je založena").click("OK");
    shell.logIn();

    EXPECT_EQ(Desktop::title(), "Žlutý kůň s.r.o. (_SPRAVCE, 16.03.2026) - Tavelorn");
    EXPECT_EQ(userRow()[sylusk::status], "A");
    EXPECT_THAT(listFiles("MAIN", "*.UID"), ElementsAre(session().gaktzamek + ".UID"));
    EXPECT_EQ(Formula("gfvakt + gskakt + gskciakt + gsklokace + gsyakt").evaluate(), "0101010100");

    user.start([] { runCommand("Konec"); });
    EXPECT_FALSE(shell.isRunning());
    EXPECT_THAT(listFiles("MAIN", "*.UID"), IsEmpty());
    EXPECT_FALSE(fileExists("Chyby.txt"));
}

TEST_F(FirstStart, AFirmMadeOnTheYearsLastDaysTakesDocumentsFromItsFirstDay) {
    Clock::set(DateTime{Date{2026, 12, 30}, 10, 0, 0});
    shell.start().sees("Název firmy").type("Žlutý kůň s.r.o.").click("Čtvrtletní").click("Vytvořit");
    user.click("Zavřít").sees("Firma je založena").click("OK");
    shell.logIn().choose("Prodej", "Faktury vydané").click("Nový doklad").type("vystdat", "1.1.2026");
    user.press("TAB");
    EXPECT_EQ(user.text("vystdat"), "01.01.2026");
    EXPECT_NE(user.focus(), "vystdat");
}

/// The mask under which most accounts run, which lets every account of the machine read what it makes.
struct UsualMask {
    UsualMask() : before(::umask(022)) {}
    ~UsualMask() { ::umask(before); }
    mode_t before;
};

class FirstStartUnderTheUsualMask : private UsualMask, public FirstStart {};

/// MAIN holds the users' password hashes and rights, a firm's folder its books: both are for the owner and
/// the group alone, and SQLite's log files, made anew whenever a store is opened, stay so.
TEST_F(FirstStartUnderTheUsualMask, MakesTheBooksForTheirOwnerAndGroupAlone) {
    shell.start().sees("Název firmy").type("Žlutý kůň s.r.o.").click("Vytvořit").click("Zavřít");
    user.sees("Firma je založena").click("OK");
    shell.logIn();
    const QStringList folders{"MAIN\\", asFolder(session().gpathf)};
    const auto modeOf = [](const QString& path) {
        struct stat status {};
        EXPECT_EQ(::stat(QFile::encodeName(resolvePath(path)).constData(), &status), 0) << path.toStdString();
        return status.st_mode & 07777;
    };
    const auto expectOwnerAndGroupAlone = [&](const QString& folder) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_EQ(modeOf(folder), 0750u);
        const QString store = *storeNameIn(folder);
        QStringList storeFiles;
        for (const QString& file : listFiles(folder)) {
            EXPECT_EQ(modeOf(folder + file) & 07, 0u) << file.toStdString();
            if (file.startsWith(store + "."))
                storeFiles << file.mid(store.size());
        }
        EXPECT_THAT(storeFiles, IsSupersetOf({".DBC", ".DBC-wal", ".DBC-shm", ".LCK"}));
        for (const QString& file : storeFiles)
            EXPECT_EQ(modeOf(folder + store + file), 0640u) << file.toStdString();
    };
    for (const QString& folder : folders)
        expectOwnerAndGroupAlone(folder);

    user.start([] { runCommand("Konec"); });
    Database::closeAll();
    for (const QString& folder : folders) {
        Database& again = Database::at(folder);
        again.copyTable(again.tables().front(), again, "KOPIE");
        expectOwnerAndGroupAlone(folder);
    }
}

TEST_F(FirstStart, EndsWhenNoFirmIsCreated) {
    shell.start().sees("Název firmy").press("ESC").sees("Program není správně nainstalován.").click("OK");
    EXPECT_FALSE(shell.isRunning());
}

} // namespace
} // namespace tavelorn
