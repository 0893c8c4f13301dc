/*
 * Holds maintenance commands that formulas call by name: repairing serial number data, rebuilding
 * the menu and the tags, and passing on to access rights and VAT conversion. The two long ones
 * show their progress and work in small steps, item by item or table by table, so what was
 * finished before a failure stays done.
 */
#include "maintenance/utilities.h"

#include "codelists/users/spreading_rights.h"
#include "core/context/shared_tables.h"
#include "core/messages.h"
#include "core/writes/write_context.h"
#include "handles/skcisl.h"
#include "handles/sylusk.h"
#include "maintenance/vatcodes/vat_migrations.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/tables/lock.h"
#include "platform/tables/transaction.h"
#include "ui/menus/menus.h"
#include "ui/windows/mainform.h"
#include "ui/windows/progress.h"

namespace tavelorn {
namespace {

void switchSerialNumbersOffAndOn(const Unit& unit) {
    Cursor items = unit.open(skcisl::table);
    const WriteContext context(unit);
    sybott progress("Kontrola sériových čísel", items.rowCount());
    for (const Record& item : items.all()) {
        if (item[skcisl::serno]) {
            // Both updates share a transaction, so that a failure of the second cannot leave the
            // item switched off. Items without serial numbers are only counted.
            Transaction both(unit.firm());
            items.update({{skcisl::serno, false}}, context);
            items.update({{skcisl::serno, true}}, context);
            both.commit();
        }
        progress.advance();
    }
}

/// Answers the tables that it had to leave out, since someone else is using them.
QStringList rebuildTags(Database& database) {
    const QStringList tables = database.tables("*.DBF");
    QStringList inUse;
    sybott progress("", tables.size());
    for (const QString& table : tables) {
        progress.setText("Indexuji soubor " + database.folder() + table + ".DBF");
        // Tables are locked one at a time, so the others stay usable meanwhile, and one in use
        // does not stop the rest. Altering a table to its own definition changes no field but
        // builds its tags anew.
        if (const Lock alone = Lock::table(database, table))
            database.alter(database.definition(table));
        else
            inUse << table;
        progress.advance();
    }
    return inUse;
}

} // namespace

void TESTSKZBSC(const Unit& unit) {
    switchSerialNumbersOffAndOn(unit);
    Chyba("SYSTEM", 106);
}

void OBNOVMENU() {
    GENMENU("MAIN", {.bar = true, .name = "_MSYSMENU"});
    mainform::relistWindows();
}

void OBNOVCDX() {
    // Users of any other status get a message and are not asked for a folder.
    if (userRow()[sylusk::status] != "V") {
        Chyba("SYSTEM", 105);
        return;
    }
    const std::optional<QString> folder = prompter().askPath(
        {.kind = FileRequest::Folder, .title = "Adresář pro obnovu indexů", .path = session().gpathf});
    // A cancelled choice and a folder without a database both end the command without a message.
    if (!folder || !Database::existsAt(*folder))
        return;
    if (const QStringList inUse = rebuildTags(Database::at(*folder)); !inUse.isEmpty()) {
        prompter().ask(
            {.text = "Tyto tabulky někdo používá, a proto jejich indexy nebyly obnoveny: " + inUse.join(", "),
             .icon = MessageIcon::Warning});
    }
}

void UZPRISTUPY() {
    // The window is made by its registered name; if what comes back is not a Window, nothing is
    // shown.
    if (const std::shared_ptr<Window> settings = Window::from(registry().create("uznastav")))
        settings->show();
}

void AKTPRISTUPY() {
    aktpris(session().firm());
}

// Runs the same conversion as PREVODDPH21, under a second name for formulas.
void initdph(const Unit& unit) {
    PREVODDPH21(unit);
}

} // namespace tavelorn
