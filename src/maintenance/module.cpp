/*
 * Makes the maintenance routines and windows callable by name from formulas. registerMaintenance()
 * passes one Registry through a function for each group. Functions whose parameters suit a formula
 * are registered as they are; lambdas adapt the others, filling in defaults, turning folders into
 * databases and results into plain values. Some firm routines also depend on the row where the
 * shared "main" cursor stands, so a formula has to be on the right firm before it calls them.
 */
#include "maintenance/module.h"

#include "codelists/users/spreading_rights.h"
#include "core/context/unit.h"
#include "handles/symain.h"
#include "maintenance/archive/archiver.h"
#include "maintenance/archive/commands.h"
#include "maintenance/archive/parameters_editor.h"
#include "maintenance/archive/restorer.h"
#include "maintenance/closing/registration.h"
#include "maintenance/firms/data_folders.h"
#include "maintenance/firms/new_firm.h"
#include "maintenance/firms/units.h"
#include "maintenance/structure/upgrade.h"
#include "maintenance/utilities.h"
#include "maintenance/vatcodes/vat_migrations.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/formula/script_object.h"
#include "platform/tables/work_areas.h"
#include "ui/menus/built_commands.h"

namespace tavelorn {
namespace {

/// Formulas name a firm by standing on its row.
Cursor& sharedFirms() {
    return workAreas::get("main");
}

void registerFirms(Registry& names) {
    names.routine("vytvornovou", &vytvornovou);
    names.routine("objectionToFolder",
                  [](const QString& folder) { return objectionToFolder(folder).value_or(""); });
    names.routine("createFirmFromRow", [](const Value& row) {
        // The cast is to a reference, so an object that is not a RecordObject throws
        // std::bad_cast.
        return createFirmFromRow(dynamic_cast<RecordObject&>(*row.object()).record());
    });
    names.routine("tvorpristup", [](const QString& name, const QString& folder, int fino) {
        // tvorpristup() may answer another number than it was asked for. The shared cursor then
        // moves to that firm: asked for 0 and given 7, it goes to the row with 7. When the numbers
        // agree, it is left where it stands.
        if (const int given = tvorpristup(name, folder, fino); given != fino)
            sharedFirms().locate([given](const Record& firm) { return firm[symain::fino] == given; });
    });
    names.routine("tvordata", [](int fino, const QString& source) {
        // The number 0 stands for the firm on whose row the shared cursor is; any other number is
        // used as given.
        tvordata(fino != 0 ? fino : sharedFirms()[symain::fino], source);
    });
    names.routine("aktjedn", [](const QString& folder) {
        // The period is read from the shared row at the time of the call, while the database comes
        // from the folder. Both have to belong to the same firm.
        aktjedn(Database::at(folder), FirmPeriod::of(sharedFirms().record()));
    });
    names.routine("aktpris", [](const QString& folder) { aktpris(Database::at(folder)); });
    names.routine("tvotokna", &tvotokna);
    names.routine("pripojdata", &pripojdata);
    names.routine("rendata", &rendata);
    names.routine("obnovdata", &obnovdata);
}

void registerUpgrade(Registry& names) {
    names.routine("oversoub", &oversoub);
    // Folders and names are trimmed, but the mask and suffix are taken exactly: a space in the
    // mask would have to match a space in the table's name. The log is local, so its lines reach
    // the file when the call ends, also by an exception.
    names.routine("aktdb", [](const QString& templateFolder, const QString& templateName,
                              const QString& folder, const QString& name, const QString& mask,
                              const QString& suffix, bool withoutQuestions, bool copyRemaining) {
        UpgradeLog log;
        const UpgradeResult result =
            aktdb({asFolder(templateFolder.trimmed()), templateName.trimmed(), asFolder(folder.trimmed()),
                   name.trimmed(), mask, suffix, withoutQuestions, copyRemaining},
                  log);
        // Done is 0 as a number, so it is turned into true. A formula gets -1 for a missing
        // template and -2 for a missing target.
        return result == UpgradeResult::Done ? Value(true) : Value(int(result));
    });
}

void registerUtilities(Registry& names) {
    // Routines that take a Unit go through inCurrentUnit(); the others here have no parameters.
    names.routine("TESTSKZBSC", inCurrentUnit(&TESTSKZBSC));
    names.routine("OBNOVMENU", &OBNOVMENU);
    names.routine("OBNOVCDX", &OBNOVCDX);
    names.routine("UZPRISTUPY", &UZPRISTUPY);
    // The same window name is used in UZPRISTUPY(), so the two have to change together.
    declareLauncher("UZPRISTUPY", "uznastav");
    names.routine("AKTPRISTUPY", &AKTPRISTUPY);
    names.routine("initdph", inCurrentUnit(&initdph));
}

void registerVatCodes(Registry& names) {
    names.routine("PREVODDPH21", inCurrentUnit(&PREVODDPH21));
    names.routine("initdph2009", inCurrentUnit(&initdph2009));
}

void registerArchive(Registry& names) {
    names.window<komprese, QString, QString, QString, int>("komprese");
    names.window<dekomprese, QString, QString>("dekomprese");
    names.routine("ARCHIVUJ", [](std::span<Value> arguments) {
        // What counts is whether the first argument is filled in, not what it holds. Both
        // arguments may be left out.
        const bool chooseFirm = !arguments.empty() && !arguments[0].isEmpty();
        ARCHIVUJ(chooseFirm, arguments.size() > 1 ? arguments[1].text().trimmed() : QString());
        return Value(true);
    });
    names.routine("ROZBALARCH", &ROZBALARCH);
    registerArchiveParameters(names);
}

} // namespace

void registerMaintenance(Registry& names) {
    registerFirms(names);
    registerUpgrade(names);
    registerUtilities(names);
    registerClosing(names);
    registerVatCodes(names);
    registerArchive(names);
}

} // namespace tavelorn
