// The editor of the outside archiver's settings, as the administrator works it from its list.

#include "codelists/module.h"
#include "core/messages.h"
#include "handles/syarch.h"
#include "maintenance/module.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/files/work_folders.h"
#include "rules/module.h"
#include "support/box_widths.h"
#include "support/test_firm.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <QFile>

namespace tavelorn {
namespace {

struct ArchiveParametersEditor : testing::Test {
    ArchiveParametersEditor() {
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }
    User& openList() { return user.choose("Správa", "Údržba", "Parametry archivace"); }
    static int rowsOf(const QString& code) {
        int count = 0;
        for (const Record& row : openTable(syarch::table).all())
            count += row[syarch::kod] == code;
        return count;
    }
    /// A file whose whole path is `length` characters long.
    QString fileOfLength(int length, QChar filler) const {
        const QString path = work.path() + QString(length - work.path().size(), filler);
        writeBytes(path, "");
        return path;
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerMaintenance}};
    WorkFolder work;
    User user;
};

// Each box takes the width of its field; a program path that names a file is taken without the file dialog,
// and an empty one too.
TEST_F(ArchiveParametersEditor, EachBoxTakesItsFieldsWidth) {
    openList().click("Nový");
    const QString program = fileOfLength(100, 'p'), restorer = fileOfLength(100, 'o');
    expectBoxesTakeTheirWidths(user, {
                                         {"kod", 10, "ZIP4567890"},
                                         {"pakprg", 100, program},
                                         {"pakopt", 100, QString(100, 'a')},
                                         {"unpakprg", 100, restorer},
                                         {"unpakopt", 100, QString(100, 'b')},
                                     });
    user.type("unpakprg", "").press("TAB");
    EXPECT_EQ(user.text("unpakprg"), "");
    user.click("Uložit");
    Cursor settings = openTable(syarch::table);
    ASSERT_TRUE(settings.locate([](const Record& row) { return row[syarch::kod] == "ZIP4567890"; }));
    EXPECT_EQ(settings[syarch::pakprg], program);
    EXPECT_EQ(settings[syarch::pakopt], QString(100, 'a'));
    EXPECT_EQ(settings[syarch::unpakprg], "");
    EXPECT_EQ(settings[syarch::unpakopt], QString(100, 'b'));
    EXPECT_EQ(settings[syarch::prefer], "") << "the box starts cleared";
}

// The labels and the check box carry the captions of the window's table, each with an access key: the letter
// it asks for, or another where that one is taken (Skončit holds K).
TEST_F(ArchiveParametersEditor, TheBoxesCarryTheirCaptionsWithAnAccessKey) {
    openList().click("Nový");
    EXPECT_EQ(user.title(), "Definice parametrů archivace");
    QStringList keyed;
    for (const auto& [letter, caption] : user.accessKeys())
        keyed << caption;
    for (const char* caption : {"Kód archivace", "Archivační program", "Archivační parametry",
                                "Obnovovací program", "Obnovovací parametry", "Používat archivaci"})
        EXPECT_TRUE(keyed.contains(caption)) << caption;
    EXPECT_TRUE(user.isEnabled("kod")) << "a new row's code is typed";
    EXPECT_FALSE(user.isChecked("ref"));
}

// A code that another administrator stored while this one was typing it is a duplicate when saved, and
// nothing is written; the row of a stored setting that is ticked reads ticked.
TEST_F(ArchiveParametersEditor, ACodeStoredMeanwhileIsRefusedAtTheSave) {
    openList().click("Nový").type("kod", "RAR").type("pakopt", "-m5").press("TAB");
    openTable(syarch::table).insert({{syarch::kod, "RAR"}, {syarch::pakopt, "jiný"}});
    user.click("Uložit").sees(messageText("XXCISL", 2)).click("OK");
    EXPECT_EQ(rowsOf("RAR"), 1);
    user.type("kod", "").click("Uložit").sees(messageText("XXCISL", 1)).click("OK");
    EXPECT_EQ(rowsOf(""), 0);
}

// A second setting saved in use leaves the first one's mark, so that the first in the table's order still
// serves.
TEST_F(ArchiveParametersEditor, ASecondSettingInUseLeavesTheFirstsMark) {
    openTable(syarch::table).insert({{syarch::kod, "PRVNI"}, {syarch::prefer, "A"}});
    openList().click("Nový").type("kod", "DRUHY").check("ref").click("Uložit");
    QStringList marks;
    for (const Record& row : openTable(syarch::table).all())
        marks << row[syarch::kod] + "=" + row[syarch::prefer];
    EXPECT_THAT(marks, testing::ElementsAre("PRVNI=A", "DRUHY=A"));
}

// A setting that another administrator deleted after the list showed it is not opened.
TEST_F(ArchiveParametersEditor, ASettingDeletedMeanwhileIsNotOpened) {
    openTable(syarch::table).insert({{syarch::kod, "ZIP"}});
    openList().pick("polozky", "ZIP");
    Cursor settings = openTable(syarch::table);
    ASSERT_TRUE(settings.locate([](const Record& row) { return row[syarch::kod] == u"ZIP"; }));
    settings.remove();
    user.click("Opravit").sees(messageText("SYMODS", 9)).click("OK");
    EXPECT_NE(user.title(), "Definice parametrů archivace");
    EXPECT_EQ(rowsOf("ZIP"), 0);
}

// A setting with a restoring program of its own restores with that program and its parameters, not with the
// archiver.
TEST_F(ArchiveParametersEditor, AStoredRestoringProgramRestores) {
    const auto script = [&](const QString& name) {
        const QString program = work.path() + name;
        writeBytes(program, "#!/bin/sh\nfor word in \"$@\"; do echo \"$word\"; done > \"$(dirname \"$0\")/" +
                                name.toUtf8() + ".slova\"\n");
        QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
        return program;
    };
    openTable(syarch::table)
        .insert({{syarch::kod, "VLASTNI"},
                 {syarch::pakprg, script("zabal")},
                 {syarch::pakopt, "-a"},
                 {syarch::unpakprg, script("rozbal")},
                 {syarch::unpakopt, "-x"},
                 {syarch::prefer, "A"}});
    const QString archive = work.path() + "zaloha.zip";
    writeBytes(archive, "");
    user.choose("Správa", "Údržba", "Obnova archivu…");
    user.type("jmeno", "Správce").type("heslo", "trimola").click("Ověřit").picksFile(archive);
    EXPECT_EQ(readText(work.path() + "rozbal.slova").split('\n', Qt::SkipEmptyParts),
              QStringList({"-x", resolvePath(archive), resolvePath("DOCDATA\\")}));
    EXPECT_FALSE(fileExists(work.path() + "zabal.slova"));
}

} // namespace
} // namespace tavelorn
