/*
 * Carries out the commands that export code lists, import them and export stock states, leaving
 * the code-list format itself to eci_files. Both exports follow one path: settle the file, from
 * the caller or the export folder, write it, tell the user and offer to mail it. Without a folder
 * they stop before anything is written.
 */
#include "exchange/codelists/eci_commands.h"

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "exchange/codelists/eci_files.h"
#include "exchange/documents/document_export.h"
#include "handles/skstlo.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/code_page.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

// The counter lives in the firm's row and goes round: 998 gives 999, and 999 gives 0. It is read
// and raised inside modify, so the number returned is the one set in the row.
int advanceCodeListCounter() {
    Cursor& firms = workAreas::get("main");
    int counter = 0;
    firms.modify([&](Record& row) {
        counter = row[symain::lexpci] >= 999 ? 0 : row[symain::lexpci] + 1;
        row.set(symain::lexpci, counter);
    });
    return counter;
}

void tellDone(const QString& file) {
    // The message is skipped while a work area named eagent is open.
    if (!workAreas::find("eagent"))
        prompter().ask({.text = "Export byl dokončen.\n\nByl vytvořen exportní soubor \n" + file,
                        .title = "Informace",
                        .icon = MessageIcon::Information});
}

} // namespace

bool EXPORTCISL(const QString& given, bool withoutFrame) {
    Database& firm = session().firm();
    QString file = given.trimmed();
    if (file.isEmpty()) {
        const std::optional<QString> folder = exportFolder(firm);
        if (!folder)
            return true;
        // The counter moves only once a folder is known, so an export that stops above uses up no
        // number. A counter of 7 gives a name ending in -007.ECI.
        const int counter = advanceCodeListCounter();
        file = *folder + "E" + workAreas::get("main")[symain::ackod].trimmed() + "-" +
               zeroPadded(counter, 3) + ".ECI";
        // Once the counter has gone round, the name may exist already, and writeCodeLists keeps
        // what it finds in a file.
        removeFile(file);
    }
    writeCodeLists(firm, file, withoutFrame);
    tellDone(file);
    offerMail(firm, file, "Export číselníků ");
    return true;
}

bool IMPORTCISL() {
    const QString folder = userRow()[sylusk::pathimp].trimmed();
    const std::optional<QString> chosen =
        prompter().askPath({.title = "Import číselníků",
                            .path = folderExists(folder) ? asFolder(folder) : QString(),
                            .extensions = "ECI"});
    if (!chosen || chosen->isEmpty())
        return true;
    QStringList left;
    if (!readCodeLists(session().firm(), readBytes(*chosen), &left)) {
        prompter().ask({.text = "Soubor " + *chosen + " je poškozený nebo neúplný. Nic z něj nebylo načteno.",
                        .title = "Chyba",
                        .icon = MessageIcon::Stop});
    } else if (!left.isEmpty()) {
        // With 25 rows left out, 20 are named and the last line counts the other 5.
        const qsizetype shown = std::min<qsizetype>(left.size(), 20);
        const QString more =
            left.size() > shown ? "\n… a dalších " + QString::number(left.size() - shown) : QString();
        prompter().ask({.text = "Tyto věty souboru " + *chosen + " nebyly načteny:\n\n" +
                                left.mid(0, shown).join(u'\n') + more,
                        .title = "Upozornění",
                        .icon = MessageIcon::Warning});
    }
    return true;
}

void EXPORTSTAVU(const QString& given, bool append) {
    Database& firm = session().firm();
    QString file = given.trimmed();
    if (file.isEmpty()) {
        const std::optional<QString> folder = exportFolder(firm);
        if (!folder)
            return;
        file = *folder + "STAV.EST";
        // The file of the fixed name is always written anew, whatever the caller asked.
        append = false;
    }
    QString text;
    for (const Record& state : Unit::current().open(skstlo::table, "kod").all()) {
        // Each line is location, code and state in twelve characters with a decimal comma, the
        // order in which stav::nactiexsoubor reads them; 1.5 becomes 1,500 with spaces in front.
        if (state[skstlo::stav] > 0)
            text += state.padded(skstlo::lokace) + state.padded(skstlo::kod) +
                    state[skstlo::stav].toString(3).replace(u'.', u',').rightJustified(12, u' ') + "\r\n";
    }
    if (!append)
        removeFile(file);
    appendBytes(file, encode(text));
    tellDone(file);
    offerMail(firm, file, "Export stavů skladů ");
}

} // namespace tavelorn
