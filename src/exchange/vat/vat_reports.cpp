/*
 * Carries the ledger lines that a VAT report covers from one installation to another. The sending
 * half collects the lines into a DBF table, packs it and puts a frame before it; the receiving
 * half checks and unpacks in the reverse order, and opens its transaction only once the table has
 * been read. Each row then looks for its local counterpart, first the document and then the line
 * on it, and that line is revived, marked or split. The two menu routines add the questions, file
 * dialogs and messages around this work.
 */
#include "exchange/vat/vat_reports.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "core/writes/write_context.h"
#include "exchange/documents/document_export.h"
#include "exchange/documents/document_import.h"
#include "exchange/documents/import_run.h"
#include "exchange/files/dbf_rows.h"
#include "exchange/files/frame.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/files/files.h"
#include "platform/files/firm_archive.h"
#include "platform/files/paths.h"
#include "platform/files/work_folders.h"
#include "platform/forms/prompter.h"
#include "platform/tables/database.h"
#include "platform/tables/transaction.h"
#include "platform/tables/work_areas.h"
#include "platform/values/error.h"
#include "platform/values/text.h"

#include <algorithm>

namespace tavelorn {
namespace {

/// The column beside the ledger's own fields: the number of the line's document at its sender.
const QString sendersDocument = "EXDOKLAD";

Unit setUnit(Database& firm, const QString& set) {
    return Unit(firm, Sets{.documents = set, .stock = set, .items = set, .accounting = set});
}

// The set is part of the name on both sides, so a file made from set 01 is not found in the
// archive when it is applied to set 02, and applyVatReport answers false.
QString tableFileName(const QString& set) {
    return "UCKOHB" + set + ".DBF";
}

void tellError(const QString& text) {
    prompter().ask({.text = text, .title = "Chyba", .icon = MessageIcon::Stop});
}

/// A ledger key as the rules give it: the set's two digits and ten more.
bool isLedgerKey(const QString& text) {
    return text.size() == 12 && std::ranges::all_of(text, [](QChar c) { return c.isDigit(); });
}

QByteArray linesTable(const Unit& books, const QString& report) {
    Cursor lines = books.open(uckohb::table, "saldo");
    Cursor received = books.open(sypohb::table, "doklad");
    std::vector<FieldDefinition> fields = lines.newRecord().structure().fields();
    // The same reduced list gives the table's columns and the values of each row, so they stay in
    // step; the sender's number is added last in both.
    std::erase_if(fields, [](const FieldDefinition& field) { return field.type == FieldType::Memo; });
    DbfTable table;
    for (const FieldDefinition& field : fields)
        table.fields.push_back(dbfField(field));
    table.fields.push_back({sendersDocument, 'C', 12, 0});
    for (const Record& line : lines.startingWith(DocumentNumber(report))) {
        // startingWith goes by the beginning of the number, hence the exact comparison. Lines
        // posted by the report's own document are left out.
        if (line[uckohb::saldo].text() != report || line[uckohb::doklad].text() == report)
            continue;
        std::vector<Value>& values = table.rows.emplace_back(dbfValues(line, fields));
        values.push_back(received.seek(line[uckohb::doklad]) ? received[sypohb::exdoklad].text() : QString());
    }
    return writeDbf(table, {.codePageMark = 0xC8}, 1250);
}

/// What the receiving side does with the lines of a report.
class ReportLines {
public:
    ReportLines(Database& firm, const QString& set)
        : books_(setUnit(firm, set)), lines_(books_.open(uckohb::table, "ident")),
          received_(books_.open(sypohb::table, "exdoklad")) {}

    // Does nothing when no local line matches. Otherwise lines_ stands on the match and one of
    // three things happens: a cancelled line is revived with the sender's amounts, a line with
    // equal amounts only takes the report and its date, and a line with other amounts is split.
    void apply(const Record& sent, const QString& sendersNumber) {
        const QString saldo = localNumber(sent[uckohb::saldo].text());
        if (!findCopy(sent, sendersNumber, saldo))
            return;
        const Record before = lines_.record();
        if (before[uckohb::zruseno]) {
            lines_.modify(
                [&](Record& line) {
                    // A cancelled line may carry its document number in small letters, which is
                    // why findCopy looks for both spellings; reviving it puts the number back in
                    // capitals.
                    line.set(uckohb::zruseno, false)
                        .set(uckohb::doklad, DocumentNumber(before[uckohb::doklad].text().toUpper()));
                    takeAmounts(line, sent, saldo);
                },
                WriteContext(books_));
        } else if (before[uckohb::castka] == sent[uckohb::castka] &&
                   before[uckohb::odkazc] == sent[uckohb::odkazc] &&
                   before[uckohb::odkazn] == sent[uckohb::odkazn]) {
            lines_.modify(
                [&](Record& line) {
                    line.set(uckohb::saldo, DocumentNumber(saldo)).set(uckohb::datum, sent[uckohb::datum]);
                },
                WriteContext(books_));
        } else {
            lines_.modify([&](Record& line) { takeAmounts(line, sent, saldo); }, WriteContext(books_));
            Record rest = before;
            // The remainder keeps the old open item and date but no key, since the old key stays
            // with the changed line. With 1000 here and 400 sent, the line becomes 400 under the
            // report and a new one holds 600, so the sum is unchanged.
            rest.set({{uckohb::ident, QString()},
                      {uckohb::castka, before[uckohb::castka] - sent[uckohb::castka]},
                      {uckohb::odkazn, before[uckohb::odkazn] - sent[uckohb::odkazn]},
                      {uckohb::dcastka, before[uckohb::dcastka] - sent[uckohb::dcastka]}});
            lines_.insert(rest, WriteContext(books_));
        }
    }

private:
    /// The local document that the sender's document is: the copy received from the sender, or one of ours
    /// that the sender received from here and holds under its own number.
    std::optional<QString> localDocument(const Record& sent, const QString& sendersNumber) {
        // The document received from the sender under this number is tried first, and answers with
        // its local number. Only then is the number tried that the sender recorded, and it counts
        // when isOwnDocumentReturning agrees. With neither, findCopy fails and the sent line is
        // passed over.
        if (received_.seek(DocumentNumber(sent[uckohb::doklad].text().toUpper())))
            return received_[sypohb::doklad].text();
        const DocumentNumber ours(sendersNumber.toUpper());
        const std::optional<Unit> unit = Unit::of(books_.firm(), ours);
        if (unit && isOwnDocumentReturning(*unit, ours))
            return ours.text();
        return std::nullopt;
    }

    /// Positions on the local line that is the sender's line, among the lines of the local document with the
    /// same account: one carried from the sender, which keeps the sender's key in `zadaval`, one carried from
    /// here, whose key the sender keeps so, or else one posted on both sides alike (the same cause, side, VAT
    /// code, cost centre and project). Of several, the one that already names the report goes first, then
    /// one of the same amounts, so that a report applied again changes nothing.
    bool findCopy(const Record& sent, const QString& sendersNumber, const QString& saldo) {
        const std::optional<QString> document = localDocument(sent, sendersNumber);
        if (!document)
            return false;
        const QString sentKey = sent[uckohb::ident].trimmed(), carriedKey = sent[uckohb::zadaval].trimmed();
        const auto carried = [&](const Record& line) {
            return line[uckohb::zadaval].trimmed() == sentKey ||
                   (isLedgerKey(carriedKey) && line[uckohb::ident].trimmed() == carriedKey);
        };
        // A ledger key in zadaval on either side ties the line to one certain counterpart, so such
        // a line may match by key alone and never by likeness.
        const auto postedAlike = [&](const Record& line) {
            if (isLedgerKey(line[uckohb::zadaval].trimmed()) || isLedgerKey(carriedKey))
                return false;
            for (Field<QString> field : {uckohb::pricina, uckohb::odkazc, uckohb::stredisko, uckohb::projekt})
                if (line[field] != sent[field])
                    return false;
            return line[uckohb::ucstr] == sent[uckohb::ucstr];
        };
        std::vector<Record> candidates;
        // A cursor of its own walks the document, so lines_ moves only at the end, to the chosen
        // line.
        Cursor lines = books_.open(uckohb::table, "doklad");
        for (const QString& number : {*document, document->toLower()}) {
            for (const Record& line : lines.startingWith(DocumentNumber(number))) {
                if (line[uckohb::doklad].text() == number && line[uckohb::ucetno] == sent[uckohb::ucetno] &&
                    (carried(line) || postedAlike(line)))
                    candidates.push_back(line);
            }
        }
        if (candidates.empty())
            return false;
        // Carried lines rank 0 to 2 and those posted alike 3 to 5. A carried line with another
        // amount (2) therefore beats an alike one that already names the report (3); within a
        // group the report counts before the amount. Equal ranks go to the line found first.
        const auto rank = [&](const Record& line) {
            const int named = line[uckohb::saldo].text().toUpper() == saldo.toUpper() ? 0
                              : line[uckohb::castka] == sent[uckohb::castka]          ? 1
                                                                                      : 2;
            return (carried(line) ? 0 : 3) + named;
        };
        const Record& best = *std::ranges::min_element(candidates, {}, rank);
        return lines_.seek(best[uckohb::ident]);
    }

    /// The report under the number it has here when it came from the sender, else under the sender's.
    QString localNumber(const QString& number) {
        // Looks up through a second cursor so that received_ keeps its place.
        Cursor reports = received_.openAgain("exdoklad");
        return !number.isEmpty() && reports.seek(DocumentNumber(number)) ? reports[sypohb::doklad].text()
                                                                         : number;
    }

    static void takeAmounts(Record& line, const Record& sent, const QString& saldo) {
        line.set(uckohb::saldo, DocumentNumber(saldo)).set(uckohb::datum, sent[uckohb::datum]);
        for (Field<Decimal> amount : {uckohb::castka, uckohb::dcastka, uckohb::odkazn})
            line.set(amount, sent[amount]);
        line.set(uckohb::odkazc, sent[uckohb::odkazc]);
    }

    Unit books_;
    Cursor lines_;
    Cursor received_;
};

} // namespace

// March 2024 gives HDPH0324.EPH. Neither the day nor the set is in the name, so two reports of one
// month written to the same folder share a path.
QString vatReportFileName(const Date& reportDate) {
    return "HDPH" + zeroPadded(reportDate.month(), 2) + zeroPadded(reportDate.year() % 100, 2) + ".EPH";
}

std::optional<QByteArray> vatReportFile(Database& firm, const QString& report, const QString& set) {
    const Unit books = setUnit(firm, set);
    if (report.trimmed().isEmpty() ||
        !books.open(sypohb::table, "doklad").seek(DocumentNumber(report.trimmed())))
        return std::nullopt;
    const WorkFolder work;
    try {
        writeBytes(work.path() + tableFileName(set), linesTable(books, report.trimmed()));
    } catch (const Error&) {
        throw Error("Exportní soubor se nepodařilo vytvořit.");
    }
    QByteArray body;
    try {
        FileStream archive(work.path() + "HDPH.000", FileStream::Mode::Write);
        archive::appendEntry(archive, tableFileName(set), work.path() + tableFileName(set), 6);
        // Closed before it is read back, so that the frame is computed over the finished archive.
        archive.close();
        body = readBytes(work.path() + "HDPH.000");
    } catch (const Error&) {
        throw Error("Nebylo možné spustit kompresi.");
    }
    return frameOf(body, *frameKindFor("EPH")) + body;
}

bool applyVatReport(Database& firm, const QByteArray& file, const QString& set) {
    // Whatever can refuse the file comes before the transaction: the frame check, the unpacking,
    // the table's name and the DBF reading. The false answers therefore leave the ledger
    // untouched.
    if (!OVERIMPSB(file, "EPH"))
        return false;
    const WorkFolder work;
    writeBytes(work.path() + "IMPORT.TMP", QByteArrayView(file).sliced(frameLength));
    makeFolder(work.path() + "DPHIMP");
    if (!archive::readEntries(work.path() + "IMPORT.TMP", work.path() + "DPHIMP/").isComplete())
        return false;
    const QString restored = work.path() + "DPHIMP/" + tableFileName(set);
    if (!fileExists(restored))
        return false;
    DbfTable table;
    try {
        table = readDbf(readBytes(restored));
    } catch (const Error&) {
        return false;
    }
    // A table without EXDOKLAD is accepted too: column is then the end, numberAt is not used, and
    // the lines are matched by the sender's own document number alone.
    const auto column = std::ranges::find(table.fields, sendersDocument, &DbfField::name);
    const std::size_t numberAt = std::size_t(column - table.fields.begin());
    // One transaction holds the changes of the whole file, and an exception on the way leaves
    // before the commit. Rows with no local counterpart are passed over and the answer is still
    // true.
    Transaction marked(firm);
    ReportLines lines(firm, set);
    Cursor ledger = setUnit(firm, set).open(uckohb::table);
    for (std::size_t index = 0; index < table.rows.size(); ++index) {
        Record sent = ledger.newRecord();
        takeDbfRow(sent, table, index);
        lines.apply(sent,
                    column == table.fields.end() ? QString() : table.rows[index][numberAt].text().trimmed());
    }
    marked.commit();
    return true;
}

void EXPHLDPH(const QString& report, const QString& set) {
    Database& firm = session().firm();
    const QString books = set.trimmed().isEmpty() ? session().gucakt : set.trimmed();
    QString number = report.trimmed();
    if (number.isEmpty()) {
        const std::optional<QString> asked =
            prompter().askLine({.prompt = "Číslo dokladu hlášení DPH:", .title = "Export hlášení DPH"});
        if (!asked)
            return;
        // A typed number is put in capitals, while one handed in is only trimmed.
        number = asked->trimmed().toUpper();
    }
    Cursor headers = setUnit(firm, books).open(sypohb::table, "doklad");
    if (number.isEmpty() || !headers.seek(DocumentNumber(number))) {
        tellError("Doklad hlášení DPH nebyl nalezen.");
        return;
    }
    const std::optional<QString> folder = exportFolder(firm);
    if (!folder)
        return;
    const QString path = *folder + vatReportFileName(headers[sypohb::phdat]);
    std::optional<QByteArray> content;
    try {
        // vatReportFile looks for the same number in the same set where headers has just found it,
        // which is why content is used below without a test.
        content = vatReportFile(firm, number, books);
    } catch (const Error& failure) {
        tellError(failure.message());
        return;
    }
    try {
        writeBytes(path, *content);
    } catch (const Error&) {
        tellError("Nelze aktualizovat potvrzení.");
        return;
    }
    // The message is left out while a work area named eagent is open; the offer to mail the file
    // comes either way.
    if (!workAreas::find("eagent"))
        prompter().ask({.text = "Export byl dokončen.\n\nByl vytvořen exportní soubor \n" + path,
                        .title = "Informace",
                        .icon = MessageIcon::Information});
    offerMail(firm, path, "Potvrzení ");
}

void IMPHLDPH(const QString& file, const QString& set) {
    const std::optional<QString> chosen = chooseImportFile(file.trimmed(), "Import hlášení DPH", "EPH");
    if (!chosen)
        return;
    QByteArray content;
    try {
        content = readBytes(*chosen);
    } catch (const Error&) {
        Chyba("IMPORT", 6);
        return;
    }
    // A file that is not whole changes nothing, and the user learns that it did not.
    if (!applyVatReport(session().firm(), content, set.trimmed().isEmpty() ? session().gucakt : set.trimmed()))
        tellError("Soubor " + fileNameOf(*chosen) + " není úplný soubor hlášení DPH; nic nebylo změněno.");
}

} // namespace tavelorn
