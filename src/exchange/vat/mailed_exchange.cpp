/*
 * Sends the firm's selective exports by mail and reads exchange files back from the mailbox. On
 * the way out, one cursor over the export settings is handed from step to step: a number is taken,
 * the file written and mailed, and a failure undoes the log entries, the number and the file in
 * that order. On the way in, a message must look like one that the sending half writes and come
 * from a known peer before its attachments are unpacked and imported. Deleting waits until the
 * whole message list has been walked.
 */
#include "exchange/vat/mailed_exchange.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "exchange/documents/document_export.h"
#include "exchange/documents/document_import.h"
#include "exchange/files/frame.h"
#include "exchange/settings/selective_export.h"
#include "handles/syeist.h"
#include "handles/syuexp.h"
#include "output/mail/mail_client_window.h"
#include "output/mail/mail_settings.h"
#include "output/mail/outgoing_mail.h"
#include "output/mail/zipped_attachment.h"
#include "platform/files/files.h"
#include "platform/files/firm_archive.h"
#include "platform/files/paths.h"
#include "platform/files/zip_archive.h"
#include "platform/tables/database.h"
#include "platform/tables/transaction.h"
#include "platform/tables/work_areas.h"
#include "platform/values/error.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

const QString mainExport = "MAINEXPORT";

/// A zipped exchange file is seldom more than a hundredth of what it holds.
constexpr qsizetype longestUnpacked = 200'000'000;

/// A condition that selects every header when a setting has none.
QString conditionOf(const QString& text) {
    // The parentheses matter because AUTOPOSLIEXP puts "!" before the result and joins several
    // with .AND.: A=1 .OR. B=2 becomes !(A=1 .OR. B=2), where a bare text would have only its
    // first term negated.
    return text.trimmed().isEmpty() ? QString(".T.") : "(" + text.trimmed() + ")";
}

// Checks and lowers the counter within one transaction, and only while it still holds the number
// this run took. With 8 taken and the counter still at 8 it goes back to 7; if another run has
// moved it to 9 it stays, as lowering it would let 9 be given out twice.
void giveNumberBack(Cursor& setting, const QString& code, Decimal taken) {
    Transaction back(setting.database());
    if (setting.seek(code) && setting[syuexp::expident] == taken)
        setting.modify([](Record& row) { row.add(syuexp::expident, -1); });
    back.commit();
}

/// The documents of a file that did not go are sent again with the next one.
void forgetSent(Database& firm, const ExportResult& done) {
    const QString name = fileNameOf(done.file);
    for (const DocumentNumber& document : done.documents) {
        const std::optional<Unit> unit = Unit::of(firm, document);
        if (!unit)
            continue;
        // Locate and remove repeat until no export row of this document names the file, so several
        // such rows go too; rows that name another file stay.
        Cursor log = unit->open(syeist::table, "cislopz");
        while (log.locate([&](const Record& row) {
            return row[syeist::cislopz].trimmed() == document.text() && row[syeist::export_] &&
                   row[syeist::soubor].trimmed() == name;
        }))
            log.remove(WriteContext(*unit));
    }
}

// Without a mail setup the export counts as done: the file stays where it was written and keeps
// its number. Otherwise sendMail decides, and false makes exportAndMail undo the run.
bool mailed(const ExportRun& run) {
    if (!mailConfigured())
        return true;
    const QString name = fileNameOf(run.path);
    const QString attachment = run.zip ? zippedAttachments({run.path}) : run.path;
    const bool sent = sendMail({.to = listOf(run.recipient),
                                .subject = "Export dat " + name,
                                .body = "Export dat " + name,
                                .attachments = {attachment}});
    // The zipped copy serves only the mail and goes whether or not that was sent; the file at
    // run.path is left to the caller.
    if (run.zip && fileExists(attachment))
        removeFile(attachment);
    return sent;
}

void exportAndMail(Database& firm, Cursor& settings, const QString& code, const QString& condition) {
    if (!settings.seek(code))
        return;
    const ExportRun run = startExport(settings);
    // Read after startExport, so it is the counter as this run left it, the value that
    // giveNumberBack compares with.
    const Decimal taken = settings[syuexp::expident];
    const ExportResult done =
        exportDocuments(firm, {.file = run.path, .withCodeLists = run.withCodeLists, .condition = condition});
    // The frame alone is a file that holds nothing: neither a document nor a code-list row.
    const bool wroteSomething = fileExists(run.path) && fileSize(run.path) > frameLength;
    if (wroteSomething && mailed(run))
        return;
    // Reached both when nothing was written and when the mail did not go.
    forgetSent(firm, done);
    giveNumberBack(settings, code, taken);
    if (fileExists(run.path))
        removeFile(run.path);
}

struct Mail {
    QString from, to, received, subject;
};

/// The files of an attachment that an import takes: a zipped one gives those it holds.
std::vector<ZipEntry> filesOf(const QString& name, const QString& copy) {
    const QByteArray content = readBytes(copy);
    // Only the extension decides: a file without .zip is passed on whole under its own name. A zip
    // for which zipEntries gives nothing yields an empty list, which importAttachments counts as a
    // failure, so the mail stays.
    if (!name.endsWith(".zip", Qt::CaseInsensitive))
        return {{name, content}};
    std::optional<std::vector<ZipEntry>> packed = zipEntries(content, longestUnpacked);
    return packed ? *packed : std::vector<ZipEntry>{};
}

void keepRecord(const QString& backup, const Mail& mail, const QString& file) {
    appendText(backup + "ZPRAC.TXT", "\r\nOdesílatel: " + mail.from + "\r\n  Příjemce: " + mail.to +
                                         "\r\n   Přijato: " + mail.received +
                                         "\r\n   Předmět: " + mail.subject + "\r\n   Příloha: " + file +
                                         "\r\n" + QString(79, u'-'));
}

/// Imports the files of the message's attachments; true when every one was imported.
bool importAttachments(Database& firm, Cursor& attachments, int message, const Mail& mail) {
    const QString folder = asFolder(firm.folder()) + "AUTOIMP/", backup = folder + "ZALOHA/";
    makeFolder(folder);
    // One failed file makes `all` false for good, while `any` shows that there was a file to
    // import at all. A message with no attachment rows ends with all = true and any = false, and
    // is kept as well.
    bool all = true, any = false;
    for (const Record& attachment : attachments.all()) {
        if (attachment.value("VETA").as<int>() != message)
            continue;
        const QString name = archive::restoredName(fileNameOf(attachment.value("PRILOHA").text().trimmed()));
        const std::vector<ZipEntry> files =
            name.isEmpty() ? std::vector<ZipEntry>{} : filesOf(name, attachment.value("SYSJMENO").text());
        all = all && !files.empty();
        for (const ZipEntry& file : files) {
            const QString bare = archive::restoredName(file.name);
            if (bare.isEmpty()) {
                all = false;
                continue;
            }
            any = true;
            writeBytes(folder + bare, file.content);
            // A file of code-list rows alone stores them and still answers false; left in the mailbox, it
            // would be read again at every call and write its old rows over what was changed here since.
            const bool imported = importExchangeFile(firm, {.file = folder + bare,
                                                            .log = asFolder(firm.folder()) + "AUTOIMP.TXT",
                                                            .verifyFrame = true})
                                      .storedWhole();
            if (!imported) {
                all = false;
                continue;
            }
            // Only an imported file gets here, so the backup and its record hold nothing that
            // failed. If another file of the same mail fails, the mail stays and this one is
            // imported again with it.
            makeFolder(backup);
            keepRecord(backup, mail, bare);
            writeBytes(backup + bare, file.content);
        }
    }
    return all && any;
}

// Matches what mailed() writes, where subject and body both read "Export dat " and the file name.
// The comparison is made in capitals.
bool isExchangeMail(const Record& message) {
    const QString subject = message.value("PREDMET").text().toUpper();
    const QString body = message.value("ZPRAVA").text().toUpper();
    return subject.contains("EXPORT DAT") && subject.contains(".EXP") && body.contains("EXPORT DAT") &&
           body.contains(".EXP") && message.value("POCPRILOH").as<int>() > 0;
}

} // namespace

QString bareAddress(const QString& sender) {
    static const QRegularExpression angled("<([^<>]*)>");
    const QRegularExpressionMatch match = angled.match(sender);
    return (match.hasMatch() ? match.captured(1) : sender).trimmed().toLower();
}

QStringList exchangePeers(Database& firm) {
    QStringList peers;
    for (const Record& setting : Unit(firm, Sets{}).open(syuexp::table).all()) {
        for (const QString& address : listOf(setting[syuexp::expemail]))
            peers << bareAddress(address);
    }
    peers.removeDuplicates();
    return peers;
}

// With settings A (X=1) and B (Y=2) and a main one without a condition, the main export gets .T.
// .AND. !(X=1) .AND. !(Y=2). A setting without a condition adds !.T., which leaves the main one
// nothing. The answer is true whatever became of the single exports.
bool AUTOPOSLIEXP() {
    Database& firm = session().firm();
    Cursor settings = Unit(firm, Sets{}).open(syuexp::table, "expkod");
    // The codes are gathered before the first export, because exportAndMail moves and changes the
    // same cursor.
    QStringList codes, others;
    for (const Record& setting : settings.all()) {
        if (setting[syuexp::expkod].trimmed() != mainExport)
            codes << setting[syuexp::expkod];
    }
    for (const QString& code : codes) {
        settings.seek(code);
        const QString condition = conditionOf(settings[syuexp::exppodm]);
        others << "!" + condition;
        exportAndMail(firm, settings, code, condition);
    }
    if (settings.seek(mainExport))
        exportAndMail(firm, settings, mainExport,
                      (QStringList{conditionOf(settings[syuexp::exppodm])} + others).join(" .AND. "));
    return true;
}

void AUTOCTIEXP() {
    Database& firm = session().firm();
    const std::shared_ptr<emailklient> client = Window::create<emailklient>(false, true);
    if (!client)
        return;
    const QStringList peers = exchangePeers(firm);
    Cursor& messages = workAreas::get(client->emailcur());
    Cursor& attachments = workAreas::get(client->emailprilohy());
    std::vector<int> processed;
    for (const Record& message : messages.all()) {
        if (!isExchangeMail(message) || !peers.contains(bareAddress(message.value("OD").text())))
            continue;
        const Mail mail{message.value("OD").text(), message.value("KOMU").text(),
                        message.value("PRIJATO").text(), message.value("PREDMET").text()};
        if (importAttachments(firm, attachments, message.value("VETA").as<int>(), mail))
            processed.push_back(message.value("VETA").as<int>());
    }
    for (const int message : processed)
        client->smazzpravu(message);
    client->close();
}

} // namespace tavelorn
