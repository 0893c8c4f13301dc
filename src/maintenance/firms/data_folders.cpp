#include "maintenance/firms/data_folders.h"

#include "core/context/shared_tables.h"
#include "core/failures.h"
#include "core/messages.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "maintenance/firms/units.h"
#include "maintenance/structure/whole_tables.h"
#include "platform/files/files.h"
#include "platform/files/group_files.h"
#include "platform/files/paths.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "platform/storage/store.h"
#include "platform/tables/transaction.h"
#include "ui/dialogs/value_pick.h"
#include "ui/windows/progress.h"

#include <QDir>

namespace tavelorn {
namespace {

const QString backupFolder = "TEMPDATA\\";
const QString workFolder = "DOC_DATA\\";

void emptyFolder(const QString& folder, const QString& caption) {
    Database::close(folder);
    makeGroupFolder(folder);
    // A store on a server is more than the file that points to it, which alone would leave its tables there.
    if (storeNameIn(folder))
        removeStore(folder);
    const QStringList files = listFiles(folder);
    sybott progress(caption, files.size());
    for (const QString& file : files) {
        removeFile(folder + file);
        progress.advance();
    }
}

/// Closes the database of a folder whose files are to be moved. Throws Error when others have it open.
void release(const QString& folder) {
    if (Database::existsAt(folder))
        std::ignore = useExclusively(Database::at(folder));
    Database::close(folder);
}

/// Moves files between folders, and moves them all back unless it is told to keep them.
class Moves {
public:
    ~Moves() {
        try {
            for (auto move = done_.rbegin(); move != done_.rend(); ++move)
                renamePath(move->second, move->first);
        } catch (const std::exception& failure) {
            logFailure(failure);
        }
    }

    void moveAll(const QString& from, const QString& to, const QString& caption) {
        const QStringList files = listFiles(from);
        sybott progress(caption, files.size());
        for (const QString& file : files) {
            renamePath(from + file, to + file);
            done_.emplace_back(from + file, to + file);
            progress.advance();
        }
    }

    void keep() { done_.clear(); }

private:
    std::vector<std::pair<QString, QString>> done_;
};

void swapFiles(const QString& oldFolder, const QString& newFolder, bool exchange) {
    const sybott progress;
    release(newFolder);
    release(oldFolder);
    emptyFolder(backupFolder, "Provádím vyprazdňování záloh");

    Moves moves;
    moves.moveAll(oldFolder, backupFolder, "Provádím zálohování původních dat");
    moves.moveAll(newFolder, oldFolder, "Provádím aktualizaci opravených dat");
    if (exchange)
        moves.moveAll(backupFolder, newFolder, "Dokončuji výměnu dat");
    moves.keep();
}

/// The shared aliases of the open firm end with its database.
void reopenIfOpenFirm(const QString& folder) {
    if (!session().gpathf.isEmpty() && isSameFolder(session().gpathf, folder))
        openFirmTables();
}

void copyToWorkFolder(const QString& folder) {
    emptyFolder(workFolder, "Vyprazdňuji dočasná data");
    const QString name = *storeNameIn(folder);
    const QStringList files = listFiles(folder);
    sybott progress("Kopíruji vzorová data", files.size());
    Database::at(folder).copyTo(workFolder, name);
    for (const QString& file : files) {
        if (!matchesMask(file, name + ".*"))
            copyFile(folder + file, workFolder + file);
        progress.advance();
    }
}

void rebuild(const Record& firm) {
    const QString folder = asFolder(firm[symain::pathf]);
    {
        // What anyone wrote during the copying would be lost in the swap.
        const Lock alone = useExclusively(Database::at(folder));
        const sybott progress;
        copyToWorkFolder(folder);
        aktjedn(Database::at(workFolder), FirmPeriod::of(firm));
        pripojdata(folder, workFolder); // also brings back the counters that aktjedn() has started again
    }
    rendata(folder, workFolder);
    const bool repair = true;
    registry().call("TDCASTKU", {folder, repair});
}

/// The windows of the firm that is open here hold its tables, which a rebuild replaces. From the front one
/// back, as the user would close them; false when one stays open.
bool closeWindowsOf(const QString& folder) {
    if (session().gpathf.isEmpty() || !isSameFolder(session().gpathf, folder))
        return true;
    const auto windows = Window::all();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if ((*window)->kind() == WindowKind::Ordinary && (*window)->isShown() && !(*window)->requestClose())
            return false;
    }
    return true;
}

bool isHeldExclusively(int fino) {
    return openTable(sylusk::table).locate([fino](const Record& user) {
        return user[sylusk::fino] == fino && user[sylusk::status] == "V";
    });
}

} // namespace

bool isSameFolder(const QString& one, const QString& other) {
    const auto place = [](const QString& folder) { return QDir::cleanPath(resolvePath(folder.trimmed())); };
    return place(one).compare(place(other), Qt::CaseInsensitive) == 0;
}

bool isProgramFolder(const QString& folder) {
    const QStringList own{"", "MAIN\\", templateFolder, backupFolder, workFolder};
    return std::ranges::any_of(own, [&](const QString& each) { return isSameFolder(each, folder); });
}

void tvotokna(const QString& folder) {
    const QString target = asFolder(folder.trimmed().isEmpty() ? "OKNA" : folder.trimmed());
    const QString source = templateFolder + "OKNA\\";
    makeGroupFolder(target);
    if (!folderExists(source))
        return;

    const QStringList layouts = listFiles(source, "*.FR*");
    sybott progress("Aktualizuji vzorové reporty", layouts.size());
    for (const QString& layout : layouts) {
        if (!fileExists(target + layout))
            copyFile(source + layout, target + layout);
        progress.advance();
    }
}

void pripojdata(const QString& oldFolder, const QString& newFolder) {
    if (oldFolder.isEmpty() || newFolder.isEmpty() || isSameFolder(oldFolder, newFolder)) {
        Chyba("SYSTEM", 111);
        return;
    }
    if (!Database::existsAt(oldFolder) || !Database::existsAt(newFolder))
        return;

    Database& from = Database::at(oldFolder);
    Database& to = Database::at(newFolder);
    const QStringList tables = to.tables("*.DBF");
    sybott progress("Provádím obnovu dat", tables.size());
    Transaction transaction(to);
    for (const QString& table : tables) {
        if (from.has(table)) {
            to.empty(table);
            appendAllRows(from, table, to);
        }
        progress.advance();
    }
    transaction.commit();
}

bool rendata(const QString& oldFolder, const QString& newFolder, bool exchange) {
    const auto isUsable = [](const QString& folder) {
        return !folder.isEmpty() && folderExists(folder) && !isSameFolder(folder, backupFolder);
    };
    if (!isUsable(oldFolder) || !isUsable(newFolder) || isSameFolder(oldFolder, newFolder)) {
        Chyba("SYSTEM", 111);
        return false;
    }
    try {
        swapFiles(asFolder(oldFolder), asFolder(newFolder), exchange);
    } catch (const Error&) {
        reopenIfOpenFirm(oldFolder);
        throw;
    }
    reopenIfOpenFirm(oldFolder);
    if (!exchange)
        Chyba("SYSTEM", 112);
    return true;
}

void obnovdata(int fino) {
    if (fino == 0 && (fino = vyberfirmu::vratfirmu()) == 0)
        return;
    if (!isHeldExclusively(fino)) {
        Chyba("SYSTEM", 105);
        return;
    }
    if (!Chyba("SYSTEM", 119)) {
        Chyba("SYSTEM", 120);
        return;
    }
    Cursor firm = openTable(symain::table, "fino");
    if (!firm.seek(fino))
        return;
    if (!Database::existsAt(templateFolder) ||
        !tableExists(asFolder(firm[symain::pathf]) + syjedn::table.inSet("00"))) {
        Chyba("SYSTEM", 1);
        return;
    }
    if (!closeWindowsOf(firm[symain::pathf])) {
        Chyba("SYSTEM", 120);
        return;
    }
    rebuild(firm.record());
    Chyba("SYSTEM", 118);
}

} // namespace tavelorn
