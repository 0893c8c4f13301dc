#include "grid_fixture.h"
#include "platform/files/files.h"
#include "support/scripted_prompter.h"
#include "ui/grids/column_backup.h"

namespace tavelorn {
namespace {

using ColumnBackupCancelled = GridFixture;

// A backup whose file dialog is cancelled writes nothing; a restore whose dialog is cancelled leaves the
// user's columns as they were, even with a backup file at hand that would hide them all.
TEST_F(ColumnBackupCancelled, WritesAndChangesNothing) {
    userColumns(view);
    ScriptedPrompter script;
    script.expectInput("Záloha", std::nullopt);
    ZALOHA_UDF();
    EXPECT_FALSE(fileExists("Zaludf.txt"));

    writeText("z.txt", "TTZBOZ01\tDATUM\t1\tT\t17");
    script.expectInput("Obnova", std::nullopt);
    OBNOVA_UDF();
    EXPECT_EQ(arrangement(view), "KOD NAZEV CENA -DATUM -DVOJ");
    EXPECT_NE(userColumns(view)[0].width, 17);
}

} // namespace
} // namespace tavelorn
