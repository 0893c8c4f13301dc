#include "code_lists_test.h"
#include "handles/syedit.h"
#include "handles/symenu.h"
#include "handles/sypopu.h"

namespace tavelorn {
namespace {

using InstalledHooks = CodeListsTest;

// The hook table as it is installed binds each editor's save button, the message preview, the hook list's own
// buttons and the register filters' ranges to the procedures that carry their checks.
TEST_F(InstalledHooks, BindTheEditorsButtonsAndTheRangesToTheirProcedures) {
    struct Binding {
        const char *module, *word, *control, *kind, *function;
    };
    const Binding bindings[]{
        {"SY", "POPU", "COMMAND2", "P", "SavePop"},    {"SY", "ERHL", "COMMAND2", "P", "Saveerhl"},
        {"SY", "PRAV", "COMMAND2", "P", "Saveprav"},   {"SY", "REPO", "COMMAND2", "P", "Saverepo"},
        {"UC", "MENY", "COMMAND2", "P", "Savemeny"},   {"UC", "KURZ", "COMMAND2", "P", "Savekurz"},
        {"UC", "DPHK", "COMMAND2", "P", "Savedphk"},   {"UC", "STRE", "COMMAND2", "P", "Savestre"},
        {"UC", "TYPE", "COMMAND2", "P", "Savetype"},   {"UC", "KODZ", "COMMAND2", "P", "Savekodz"},
        {"UC", "KODP", "COMMAND2", "P", "Savekodp"},   {"UC", "PROJ", "COMMAND2", "P", "Saveproj"},
        {"UC", "PLAT", "COMMAND2", "P", "Saveplat"},   {"SK", "DOPR", "COMMAND2", "P", "Savedopr"},
        {"SK", "KUSY", "COMMAND2", "P", "Savekusy"},   {"SK", "KOMO", "COMMAND2", "P", "Savekomo"},
        {"SK", "JELO", "COMMAND2", "P", "Savejelo"},   {"SY", "SEST", "COMMAND2", "P", "Savesest"},
        {"SZ", "TYPY", "COMMAND2", "P", "Savesztypy"}, {"SZ", "TYPZ", "COMMAND2", "P", "Savesztypz"},
        {"UC", "VYKA", "COMMAND2", "P", "Saveucvyka"}, {"UC", "VYPO", "COMMAND2", "P", "Saveucvypo"},
        {"SY", "LUSK", "COMMAND2", "P", "Savelusk"},   {"SY", "MAIN", "COMMAND2", "P", "Savemain"},
        {"SY", "PRFI", "COMMAND2", "P", "Saveprfi"},   {"SY", "ERHL", "COMMAND4", "P", "ErPreView"},
        {"SY", "EDIT", "COMMAND2", "S", "InsPol"},     {"SY", "EDIT", "COMMAND3", "S", "EdiPol"},
        {"SY", "MODS", "ODCISLA", "S", "V_CISLA"},     {"SY", "MODS", "DOCISLA", "S", "V_CISLA"},
        {"SY", "MODS", "DATUM", "S", "V_DATA"},
    };
    Cursor hooks = openTable(syedit::table, "kod");
    for (const auto& [module, word, control, kind, function] : bindings) {
        SCOPED_TRACE(QString("%1%2 %3 %4").arg(module, word, control, kind).toStdString());
        // A row of the module's own, else the row of every module, as the hook services look.
        const bool found = hooks.seek(module, word, control, kind) || hooks.seek("XX", word, control, kind);
        ASSERT_TRUE(found);
        EXPECT_EQ(upper(hooks[syedit::validfc].trimmed()), upper(function));
    }
}

// The installed menus call the launchers that name their windows themselves, so that a user can reach them:
// the removal of the printers from the layouts and the import into a table named by the menu row.
TEST_F(InstalledHooks, TheMenusReachTheLaunchersThatNoWindowCalls) {
    QStringList commands;
    for (const Record& row : openTable(sypopu::table).all())
        commands << upper(row[sypopu::vykonej]);
    for (const Record& row : openTable(symenu::table).all())
        commands << upper(row[symenu::vykonej]);
    for (const char* launcher : {"DELREPOVL", "SYSIMPCISL"})
        EXPECT_TRUE(commands.filter(launcher).size() > 0) << launcher << " has no menu row";
}

} // namespace
} // namespace tavelorn
