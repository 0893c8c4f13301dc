// The choice of a firm given up: the archiving and the renewal of data go no further, and a restored archive
// that was to replace a firm is kept as a firm of its own.

#include "codelists/module.h"
#include "handles/skjelo.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "maintenance/module.h"
#include "platform/files/files.h"
#include "platform/files/work_folders.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "rules/module.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::Not;

class ArchiveFirmChoice : public testing::Test {
protected:
    ArchiveFirmChoice() {
        Clock::set(DateTime(Date(2024, 1, 31), 0));
        openTable(symain::table)
            .insert({{symain::fino, 7}, {symain::hlavfi, "Druhá s.r.o."}, {symain::pathf, "DRUHA\\"}});
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }
    ~ArchiveFirmChoice() override { Clock::set({}); }

    User& confirm() { return user.type("jmeno", "Správce").type("heslo", "trimola").click("Ověřit"); }

    static QStringList folders() {
        QStringList paths;
        for (const Record& row : openTable(symain::table).all())
            paths << row[symain::pathf].trimmed();
        return paths;
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerMaintenance}};
    WorkFolder work;
    User user;
};

// Skončit and Esc in the chooser give no firm, and then nothing is asked and no archiving window opens.
TEST_F(ArchiveFirmChoice, NoFirmChosenArchivesNothing) {
    for (const char* end : {"Skončit", "ESCAPE"}) {
        SCOPED_TRACE(end);
        user.choose("Správa", "Údržba", "Archivace dat…");
        ASSERT_EQ(user.title(), "Vyberte firmu");
        user.pick("seznam", "Druhá s.r.o.");
        if (QString(end) == "ESCAPE")
            user.press(end);
        else
            user.click(end);
        EXPECT_THAT(user.windows(), Not(Contains(QString("Vyberte firmu"))));
        EXPECT_THAT(user.windows(), Not(Contains(QString("Archivace dat"))));
        EXPECT_NE(user.focus(), "heslo") << "no confirmation of access is asked";
    }
}

// The renewal of a firm's data asked for no firm lets the user choose one; choosing none renews nothing.
TEST_F(ArchiveFirmChoice, NoFirmChosenRenewsNoData) {
    user.start([] { registry().call("obnovdata"); });
    ASSERT_EQ(user.title(), "Vyberte firmu");
    user.click("Skončit");
    EXPECT_THAT(user.windows(), Not(Contains(QString("Vyberte firmu"))));
    EXPECT_NE(user.focus(), "heslo");
}

// A restore that is to replace a firm, whose firm is then not chosen, is told of and kept as a firm of its
// own: the firm's own data stay as they were.
TEST_F(ArchiveFirmChoice, ARestoreWithNoFirmChosenIsKeptAsAFirmOfItsOwn) {
    Cursor users = openTable(sylusk::table, "jmeno");
    users.seek("_SPRAVCE", 1);
    users.update({{sylusk::status, "V"}});
    user.choose("Správa", "Údržba", "Archivace dat…").pick("seznam", "1").click("Vybrat");
    confirm();
    ASSERT_EQ(user.title(), "Archivace dat");
    user.click("seldir").picksFile(work.path()).click("Archivovat");
    const QString archive = work.path() + "AR240131.001";
    ASSERT_TRUE(fileExists(archive));
    Database::at("DATA\\").open("SKJELO01").insert({{skjelo::lokace, "ZB"}});
    const QStringList before = folders();

    user.choose("Správa", "Údržba", "Obnova archivu…");
    confirm();
    user.click("seldir").picksFile(archive).click("Obnovit");
    ASSERT_TRUE(user.isAsked("")) << "whether the restored data are to replace a firm's";
    user.click("OK");
    ASSERT_EQ(user.title(), "Vyberte firmu");
    user.click("Skončit");
    EXPECT_TRUE(user.isAsked("")) << "the data kept as a firm of their own are told of";
    user.click("OK");
    const QStringList after = folders();
    EXPECT_EQ(after.size(), before.size() + 1);
    bool own = false;
    for (const QString& path : after)
        own |= !before.contains(path) && path != "DATA\\";
    EXPECT_TRUE(own) << "a firm of its own, in a folder of its own";
    bool kept = false;
    for (const Record& row : Database::at("DATA\\").open("SKJELO01").all())
        kept |= row[skjelo::lokace] == "ZB";
    EXPECT_TRUE(kept) << "the firm's own data were replaced";
}

} // namespace
} // namespace tavelorn
