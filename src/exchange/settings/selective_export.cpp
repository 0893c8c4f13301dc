/*
 * Carries one export from its setting row to the optional mail. The row is read once into an
 * ExportRun, after which the steps use only that struct. The selected documents are opened for
 * SYEXPORT and the post-export command together, and the files the command names join the export
 * file in the mail.
 */
#include "exchange/settings/selective_export.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/identifiers.h"
#include "core/messages.h"
#include "core/open_tables.h"
#include "exchange/documents/selection_export.h"
#include "handles/sypohb.h"
#include "handles/syuexp.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/transaction.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

// Called by name: the mail lies in a layer that is built beside this one.
const QString mail = "TVOREMAIL";

/// The attachments that a post-export command has appended, each after a separator; without empty ones.
QStringList appendedAttachments(const QString& list) {
    // Comma, semicolon and bar all separate: ";a.pdf| b.pdf" gives a.pdf and b.pdf.
    QStringList files;
    for (const QString& each : QString(list).replace(u',', u';').replace(u'|', u';').split(u';')) {
        if (!each.trimmed().isEmpty())
            files << each.trimmed();
    }
    return files;
}

// The question is put only when the mail routine is registered, because the first test ends the
// condition.
void offerMail(const ExportRun& run, const QStringList& attachments) {
    if (!registry().hasRoutine(mail) || !Chyba("VYBEXP", 1))
        return;
    // Cutting at both kinds of slash leaves the bare name: from C:\OUT/FA0007.EXP first
    // OUT/FA0007.EXP, then FA0007.EXP.
    const QString subject = "Export dat " + run.path.section(u'\\', -1).section(u'/', -1);
    const QString files = (QStringList{run.path} + attachments).join(u';');
    registry().call(mail, {subject, subject, run.recipient, files, true, false, run.zip, QString()});
}

} // namespace

QString exportFileName(const QString& prefix, qint64 number, const QString& extension) {
    return prefix.trimmed() + zeroPadded(number, 4) + "." + extension.trimmed();
}

ExportRun startExport(Cursor& setting) {
    Transaction counted(setting.database());
    const Record& row = setting.modify([](Record& stored) { stored.add(syuexp::expident, 1); });
    // Committed before any file is written, so a long export does not keep the transaction open.
    counted.commit();
    // Folder and file name are joined without a separator, so the stored folder has to end in one.
    const QString folder = row[syuexp::expadr].trimmed();
    return {
        .code = row[syuexp::expkod],
        .path = folder +
                exportFileName(row[syuexp::exppred], row[syuexp::expident].toInt64(), row[syuexp::expprip]),
        .condition = row[syuexp::exppodm].trimmed(),
        .recipient = row[syuexp::expemail].trimmed(),
        .zip = row[syuexp::expzip],
        .withCodeLists = row[syuexp::expcisl],
        .postCommand = row[syuexp::exppostfce].trimmed(),
    };
}

Cursor selectedDocuments(const Unit& documents, const QString& condition) {
    Cursor headers = documents.open(sypohb::table, "doklad");
    headers.setFilter(Formula(condition));
    return headers;
}

void runSelectiveExport(Cursor& setting) {
    const ExportRun run = startExport(setting);
    QStringList attachments;
    {
        // The inner block closes the selection and its unit before the user is asked about the
        // mail.
        const Unit documents(session().firm(), Sets{.documents = session().gdoakt});
        const OpenF selected("V" + JEDINE(), selectedDocuments(documents, run.condition));
        SYEXPORT(run.path, true, run.withCodeLists, run.code);
        // The command hands the same documents on elsewhere (the shop system's tables), so it runs while
        // the setting's selection is still selected.
        if (!run.postCommand.isEmpty()) {
            // The variable is lent to the command, starts empty and has to be read before this
            // scope ends.
            const Scope lent{{"expprilohy", QString()}};
            runCommand(run.postCommand);
            attachments = appendedAttachments(lent["expprilohy"].text());
        }
    }
    offerMail(run, attachments);
}

} // namespace tavelorn
