#include "maintenance/archive/commands.h"

#include "codelists/users/exclusive_mode.h"
#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/syarch.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "maintenance/archive/archive_firm.h"
#include "maintenance/archive/archiver.h"
#include "maintenance/archive/packing.h"
#include "maintenance/archive/restorer.h"
#include "maintenance/archive/unpacking.h"
#include "maintenance/firms/data_folders.h"
#include "platform/files/files.h"
#include "platform/files/group_files.h"
#include "platform/files/paths.h"
#include "platform/files/programs.h"
#include "platform/forms/prompter.h"
#include "platform/storage/store.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"
#include "platform/values/code_page.h"
#include "ui/dialogs/access_confirmation.h"
#include "ui/dialogs/value_pick.h"

namespace tavelorn {
namespace {

const QString restoreFolder = "DOCDATA\\";
/// Lies beside DOCDATA\ while what a restore left there is not whole, so that data that an earlier run left
/// are never put in place of a firm either. Beside it, not in it: the folder holds the restored files alone.
const QString incompleteNote = "DOCDATA_NEUPLNE.TXT";

/// The outside archiver in use: the first row marked "A".
std::optional<Record> outsideArchiver() {
    Cursor settings = openTable(syarch::table);
    if (!settings.locate([](const Record& row) { return row[syarch::prefer] == "A"; }))
        return std::nullopt;
    return settings.record();
}

QString firmFolder(int fino) {
    Cursor firms = openTable(symain::table, "fino");
    return firms.seek(fino) ? QString(firms[symain::pathf]).trimmed() : QString();
}

/// Puts the shared firm row back where it stood, whatever was chosen meanwhile.
class KeepFirmRow {
public:
    KeepFirmRow() : firms_(workAreas::find("main")), row_(firms_ ? firms_->recordNumber() : 0) {}
    ~KeepFirmRow() {
        if (firms_ && row_)
            firms_->goTo(row_);
    }

private:
    Cursor* firms_;
    RecordNumber row_;
};

void runOutsideArchiver(const Record& setting, const QString& target, const QString& data) {
    QString into = asFolder(target);
    if (target.isEmpty() || !folderExists(target)) {
        const auto chosen = prompter().askPath({FileRequest::Folder, "Kam se má archiv vytvořit"});
        if (!chosen)
            return;
        into = *chosen;
    }
    const QString name = "ad" + archive::defaultName(Clock::today()).mid(2);
    startProgram(setting[syarch::pakprg].trimmed(), splitArguments(setting[syarch::pakopt].trimmed())
                                                        << resolvePath(into + name) << resolvePath(data));
}

void runOwnArchiver(const QString& data, const QString& target) {
    const auto window = Window::create<komprese>(data);
    if (!target.isEmpty() && folderExists(target)) {
        window->setTarget(asFolder(target));
        window->arch();
    } else {
        window->show();
    }
}

/// Whether the logged-in user holds that firm in exclusive mode themselves; another's hold is no leave.
bool holdsFirmMyself(int fino) {
    return openTable(sylusk::table).locate([fino](const Record& user) {
        return user[sylusk::fino] == fino && user[sylusk::status] == "V" &&
               user[sylusk::jmeno].trimmed() == session().gaktjmeno.trimmed();
    });
}

void noteWhetherWhole(bool whole) {
    if (whole) {
        if (fileExists(incompleteNote))
            removeFile(incompleteNote);
    } else {
        writeBytes(incompleteNote,
                   encode(u"Data v adresáři DOCDATA se z archivu neobnovila celá, a proto jimi "
                          u"nelze nahradit data firmy.\r\n"));
    }
}

/// Whether the data that an earlier restore left in DOCDATA\ were handed to the user at work, with the firm
/// ARCHIV, by that restore. Offered to another user, they would pass to them with it, or into a firm of
/// theirs, without their ever having had the archive.
bool leftForMe() {
    const QString me = userRow()[sylusk::jmeno];
    Cursor users = openTable(sylusk::table);
    for (const Record& firm : openTable(symain::table).all()) {
        if (!isSameFolder(firm[symain::pathf], restoreFolder))
            continue;
        const int fino = firm[symain::fino];
        for (const Record& user : users.all()) {
            if (user[sylusk::fino] == fino && user[sylusk::jmeno] == me)
                return true;
        }
    }
    return false;
}

/// Restores with the program's own restorer: whether what DOCDATA\ holds afterwards is whole, or nothing when
/// there is nothing to offer. Closed without a restore, or refusing the archive, it leaves what an earlier
/// restore put there, which is offered again to the user who made that one.
std::optional<bool> restoreOwn() {
    const auto window = Window::create<dekomprese>(QString(), restoreFolder);
    window->show();
    if (window->restored()) {
        noteWhetherWhole(window->restored()->isComplete());
        return window->restored()->isComplete();
    }
    if (!leftForMe())
        return std::nullopt;
    return !fileExists(incompleteNote);
}

bool restoreOutside(const Record& setting, const QString& program) {
    const auto chosen = prompter().askPath({FileRequest::Open, "Obnovit zálohu"});
    if (!chosen)
        return false;
    Database::close(restoreFolder);
    makeGroupFolder(restoreFolder);
    if (storeNameIn(restoreFolder))
        removeStore(restoreFolder);
    for (const QString& file : listFiles(restoreFolder))
        removeFile(restoreFolder + file);
    noteWhetherWhole(true);
    runProgram(program,
               splitArguments(setting[syarch::unpakopt].trimmed())
                   << resolvePath(*chosen) << resolvePath(restoreFolder),
               std::chrono::hours(24));
    try {
        archive::refusePointers(listFiles(restoreFolder));
    } catch (const archive::RefusedArchive& refusal) {
        // Files alone: removing the store would connect to the server that the pointer names.
        for (const QString& file : listFiles(restoreFolder))
            removeFile(restoreFolder + file);
        prompter().ask({.text = "Zálohu " + *chosen + " nelze obnovit. " + refusal.message(),
                        .title = "Obnova archívu",
                        .icon = MessageIcon::Stop});
        return false;
    }
    return true;
}

void offerSwap(bool complete) {
    const KeepFirmRow keep;
    if (!Chyba("SYSTEM", 114))
        return registerArchiveFirm(restoreFolder);
    const int fino = vyberfirmu::vratfirmu();
    const QString folder = fino ? firmFolder(fino) : QString();
    if (folder.isEmpty())
        return registerArchiveFirm(restoreFolder);
    if (!holdsFirmMyself(fino)) {
        Chyba("SYSTEM", 105);
        return;
    }
    if (!complete) {
        prompter().ask({.text = "Archiv se neobnovil celý, a proto jím nelze nahradit data firmy.",
                        .title = "Obnova archívu",
                        .icon = MessageIcon::Stop});
        return;
    }
    if (!konfirmwin::vratlogin(fino))
        return;
    if (rendata(folder, restoreFolder, true))
        Chyba("SYSTEM", 116);
}

} // namespace

void ARCHIVUJ(bool chooseFirm, const QString& target) {
    const KeepFirmRow keep;
    int fino = session().gfino;
    QString data = session().gpathf;
    if (chooseFirm) {
        if ((fino = vyberfirmu::vratfirmu()) == 0 || !konfirmwin::vratlogin(fino))
            return;
        data = firmFolder(fino);
    } else if (fino == 0) {
        // At the end of a run the user has logged out already; the firm is the one just left, whose row
        // the shared firm table still stands on.
        const Cursor* firms = workAreas::find("main");
        if (!firms || firms->atEnd())
            return;
        fino = (*firms)[symain::fino];
        data = firmFolder(fino);
    }
    if (fino == 0 || data.isEmpty())
        return;
    const std::optional<Record> setting = outsideArchiver();
    if (setting && fileExists((*setting)[syarch::pakprg].trimmed()))
        runOutsideArchiver(*setting, target, data);
    else
        runOwnArchiver(asFolder(firmFolder(fino)), target);
}

void ROZBALARCH() {
    if (!konfirmwin::vratlogin())
        return;
    const std::optional<Record> setting = outsideArchiver();
    QString unpacker;
    if (setting) {
        unpacker = (*setting)[syarch::unpakprg].trimmed();
        if (unpacker.isEmpty())
            unpacker = (*setting)[syarch::pakprg].trimmed();
    }
    bool complete = true;
    if (!unpacker.isEmpty() && fileExists(unpacker)) {
        if (!restoreOutside(*setting, unpacker))
            return;
    } else {
        const std::optional<bool> whole = restoreOwn();
        if (!whole)
            return;
        complete = *whole;
    }
    if (storeNameIn(restoreFolder))
        offerSwap(complete);
}

} // namespace tavelorn
