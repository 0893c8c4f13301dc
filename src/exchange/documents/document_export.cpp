/*
 * Writes a firm's documents into an exchange file, line by line in each unit's layouts, and logs
 * what was sent. EXPORT is the entry for one document or for all pending ones; it has
 * exportDocuments choose the file and walk the exporting units, then reports the file and offers
 * to mail it. The lines of a document are collected in full before they are appended, and a unit's
 * documents are logged together once they are in the file. The export log in turn decides what is
 * pending next time. Code lists follow the documents, and the frame comes last because it is made
 * from the finished body.
 */
#include "exchange/documents/document_export.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "documents/saving/item_kind.h"
#include "exchange/documents/codelist_rows.h"
#include "exchange/documents/device_table.h"
#include "exchange/documents/export_log.h"
#include "exchange/files/frame.h"
#include "exchange/files/layouts.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/syuexp.h"
#include "handles/uckohb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/transaction.h"
#include "platform/tables/work_areas.h"
#include "platform/values/text.h"
#include "ui/windows/progress.h"

namespace tavelorn {
namespace {

/// The lines of one document, each written by the layout that the unit has for its record type.
class DocumentWriter {
public:
    DocumentWriter(const Unit& unit, const Layouts& layouts) : unit_(unit), layouts_(layouts) {}

    QStringList write(const DocumentNumber& document) {
        Cursor headers = openHeaders(unit_);
        // The header goes first, and a unit without a header layout sends nothing of the document.
        if (!headers.seek(document) || !EXPHLAVU(headers.record()))
            return {};
        EXPDESC(document);
        // Units with item tables send items, and an invoice's ledger lines come from there as
        // well. Other units send ledger lines directly, if their module is marked ISUC.
        const QString kind = unit_.moduleRow()[symods::skltyp];
        if (kind == "PZHB" || kind == "UCHB" || kind == "ZBHB")
            EXPPOL(document, itemKindOf(unit_));
        else if (unit_.moduleRow()[symods::isuc])
            EXPKOHB(document);
        EXPMODULCISL(headers[sypohb::vcislo]);
        return lines_;
    }

private:
    /// The header line, followed by the document's version; false when the unit has no header layout.
    bool EXPHLAVU(const Record& header) {
        if (!put("0000", header))
            return false;
        // The version fills ten places after the layout's own fields: version 7 is added as nine
        // spaces and a 7. It must follow a successful put, which has just made the header the last
        // line.
        lines_.last() += QString::number(header[sypohb::pocopra]).rightJustified(10, u' ');
        return true;
    }

    /// The lines of the document's long texts.
    void EXPDESC(const DocumentNumber& document) {
        for (const Record& text : unit_.open(sydesc::table, "doklad").startingWith(document))
            put("0010", text);
    }

    // An empty code means that the unit does not send this record type, so the row is skipped
    // without an error. The layout is then looked up by that code, so codeForWriting must answer
    // only codes that have a layout for the type.
    bool put(const QString& type, const Record& row) {
        const QString code =
            layouts_.codeForWriting(unit_.row()[syjedn::impkod], unit_.module(), unit_.number(), type);
        if (code.isEmpty())
            return false;
        lines_ << encodeRecord(code, type, *layouts_.find(code, type), row);
        return true;
    }

    /// The item lines, each followed by its serial numbers and components; an invoice's ledger lines after
    /// them.
    void EXPPOL(const DocumentNumber& document, ItemKind kind) {
        // Without an item layout the method ends here, so serial numbers, components and an
        // invoice's ledger lines are not sent either.
        if (layouts_.codeForWriting(unit_.row()[syjedn::impkod], unit_.module(), unit_.number(), "0100")
                .isEmpty())
            return;
        const Field<QString> key = keyOf(kind);
        Cursor serials = openSerials(kind, key);
        // A delivery's lines have no components, and the components' table has no key of delivery lines.
        std::optional<Cursor> components;
        if (kind != ItemKind::Delivery)
            components = unit_.open(skkomp::table, key.name());
        for (const Record& item : openItems(unit_, kind).startingWith(Prefix{document.padded()})) {
            // The serial numbers and components of an item left out are skipped with it.
            if (isLeftOut(item))
                continue;
            put("0100", item);
            const QString itemKey = item.padded(key);
            for (const Record& serial : serials.startingWith(itemKey)) {
                // The rows may be FIFO layers, which need not carry a serial number, so blank ones
                // are passed over. The field is read by name because the cursor can belong to
                // either of two tables.
                if (!serial.value("SCISLO").text().trimmed().isEmpty())
                    put("0110", serial);
            }
            if (!components)
                continue;
            for (const Record& component : components->startingWith(itemKey)) {
                // A request leaves out components that already have a CISLOUC; an invoice sends
                // all component rows of the item.
                if (kind != ItemKind::Request || component[skkomp::cislouc].isEmpty())
                    put("0120", component);
            }
        }
        if (kind == ItemKind::Invoice)
            EXPKOHB(document);
    }

    /// A firm whose FIFO layers carry the serial numbers (its comment has "SCROHB") keeps those of invoices
    /// and deliveries there; those of requests are always in their own rows.
    Cursor openSerials(ItemKind kind, const Field<QString>& key) const {
        if (kind != ItemKind::Request && unit_.firm().comment().contains("SCROHB"))
            return unit_.open(skrohb::table, key.name());
        return unit_.open(skschb::table, key.name());
    }

    /// The issuing half of a transfer pair is written only once something of it was delivered.
    static bool isLeftOut(const Record& item) {
        // Only an item with a CISLOPR and SKSTR set can be left out; a table lacking either field
        // sends all its items. Such an item with DODANO 0 is left out, and with DODANO 3 it is
        // written.
        if (!item.has("CISLOPR") || item.value("CISLOPR").text().trimmed().isEmpty() || !item.has("SKSTR") ||
            !item.value("SKSTR").logical())
            return false;
        return !item.has(skpzhb::dodano) || item[skpzhb::dodano].isZero();
    }

    /// The document's ledger lines of the causes that the receiver posts again.
    void EXPKOHB(const DocumentNumber& document) {
        for (const Record& line : unit_.open(uckohb::table, "doklad").startingWith(document)) {
            // The test for an empty cause is needed because every string contains the empty one,
            // so a line without a cause would pass as Z, D, E or H.
            if (QStringLiteral("ZDEH").contains(line[uckohb::pricina]) && !line[uckohb::pricina].isEmpty())
                put("0200", line);
        }
    }

    /// The row of the module's device code list that the header names, under the right EXPCISL.
    void EXPMODULCISL(const QString& serial) {
        const RightPlace place{.module = unit_.module(), .unit = unit_.number(), .firm = &unit_.firm()};
        if (serial.isEmpty() || !Ispris("EXPCISL", place))
            return;
        // Passing false rules out the common table SZCISL01: only the table named by the unit or
        // its rights is used, and without it no line is written.
        if (std::optional<Cursor> devices = deviceTable(unit_, false); devices && devices->seek(serial))
            put("0400", devices->record());
    }

    const Unit& unit_;
    const Layouts& layouts_;
    // Lines are only added, never cleared, so a writer serves one document; documentLines makes a
    // new one for each call.
    QStringList lines_;
};

// A document is pending if it was never logged or its POCOPRA has grown since: with version 3 in
// the log, 3 is not sent again and 4 is.
bool isPending(const Unit& unit, const Record& header) {
    const std::optional<Record> sent = latestExport(unit, header[sypohb::doklad].text());
    return !sent || header[sypohb::pocopra] > (*sent)[syeist::verze].toInt();
}

/// Units in the order of their place in the exports; for one document only its own.
std::vector<Unit> exportingUnits(Database& firm, const DocumentNumber& document) {
    std::vector<Unit> units;
    Cursor modules = firm.open(symods::table.inSet("00"), "kod");
    for (const Record& row : firm.open(syjedn::table.inSet("00"), "export").all()) {
        if (row[syjedn::export_].trimmed().isEmpty() || !modules.seek(row[syjedn::modul]))
            continue;
        // A document number begins with its module and unit number, so its first four characters
        // pick out the one unit that can hold it.
        if (!document.isEmpty() && row[syjedn::modul] + row[syjedn::jednno] != document.text().left(4))
            continue;
        units.emplace_back(firm, row[syjedn::modul], row[syjedn::jednno]);
    }
    return units;
}

/// A document written into the file, for its row of the export log.
struct SentDocument {
    DocumentNumber number;
    QString partner;
    int version = 0;
};

/// The log rows of a unit's documents, once all of them are in the file: in one transaction, since one for
/// each document would wait for the disk as often as there are documents. Until it is committed, none of them
/// counts as sent, so a run that stops half-way sends them all again.
void logSent(const Unit& unit, const std::vector<SentDocument>& sent, const QString& file) {
    if (sent.empty())
        return;
    Transaction logged(unit.firm());
    for (const SentDocument& document : sent)
        logExchange(unit, document.number.text(), document.partner, file, document.version, true);
    logged.commit();
}

} // namespace

void tellTooWide(const DocumentNumber& document, const FieldTooWide& fault) {
    // The message takes its details from these variables, so the scope has to last until Chyba has
    // been called.
    const Scope lent{
        {"doklad", document.text()}, {"pole", fault.field}, {"hodnota", fault.value}, {"sirka", fault.width}};
    Chyba("VYMENA", 1);
}

void tellExported(const QString& file) {
    if (!workAreas::find("eagent"))
        prompter().ask({.text = "Export byl dokončen.\n\nByl vytvořen exportní soubor \n" + file,
                        .title = "Informace",
                        .icon = MessageIcon::Information});
}

// The unit price of a request item, taken from its first layer with a DL receipt and a positive
// quantity: SKCENA 500 for MNOZ 20 gives 25. The quantity test also prevents a division by zero.
// With no such layer the item's own DJCENA is answered, and with no item a default Decimal. It
// works on the current unit, so the caller must have set that beforehand.
Decimal EXPSKCENA(const QString& itemKey) {
    const Unit unit = Unit::current();
    Cursor layers = unit.open(skrohb::table, "cislopz");
    for (const Record& layer : layers.startingWith(itemKey)) {
        if (layer[skrohb::cislozb].startsWith(u"DL") && layer[skrohb::mnoz] > 0)
            return layer[skrohb::skcena] / layer[skrohb::mnoz];
    }
    Cursor items = openItems(unit, ItemKind::Request);
    return items.seek(itemKey) ? items[skpzhb::djcena] : Decimal();
}

QStringList documentLines(const Unit& unit, const Layouts& layouts, const DocumentNumber& document) {
    return DocumentWriter(unit, layouts).write(document);
}

int advanceExportCounter() {
    Cursor& firms = workAreas::get("main");
    int counter = 0;
    firms.modify([&](Record& row) {
        // The counter runs from 0 to 999 and then starts again: 998 becomes 999, and 999 becomes
        // 0.
        counter = row[symain::lastexp] >= 999 ? 0 : row[symain::lastexp] + 1;
        row.set(symain::lastexp, counter);
    });
    return counter;
}

// With ACKOD AB and counter 7 the name is EAB-007.EXP. Each call uses up a number, even if the
// export then fails.
QString nextExportFile(const QString& folder) {
    const int counter = advanceExportCounter();
    return folder + "E" + workAreas::get("main")[symain::ackod].trimmed() + "-" + zeroPadded(counter, 3) +
           ".EXP";
}

ExportResult exportDocuments(Database& firm, const ExportRequest& request) {
    ExportResult result;
    const std::optional<Layouts> layouts = Layouts::load();
    if (!layouts)
        return result;
    if (request.file.isEmpty()) {
        const std::optional<QString> folder = exportFolder(firm);
        // The result still has no file name here, which EXPORT takes as nothing to report.
        if (!folder)
            return result;
        result.file = nextExportFile(*folder);
        // The file starts empty, since numbers come round again and an older export may have the
        // same name.
        writeBytes(result.file, {});
    } else {
        result.file = request.file;
        // A file named by the caller keeps its contents, and this export is appended to them.
        if (!fileExists(result.file))
            writeBytes(result.file, {});
    }
    const std::vector<Unit> units = exportingUnits(firm, request.document);
    const std::optional<Formula> meets =
        request.condition.trimmed().isEmpty() ? std::nullopt : std::optional(Formula(request.condition));
    sybott progress("Export dokladů", int(units.size()) + 1);
    for (const Unit& unit : units) {
        progress.advance();
        const UnitScope exported(unit); // for the formulas of the layouts
        std::vector<SentDocument> sent;
        // One document asked for is sought, not walked to.
        const QString range =
            request.document.isEmpty() ? unit.module() + unit.number() : request.document.text();
        for (const Record& header : openHeaders(unit).startingWith(Prefix{range})) {
            const DocumentNumber number = header[sypohb::doklad];
            // A document asked for by number is sent even if its version was sent before. The
            // exact comparison is needed because the range is only a prefix.
            if (request.document.isEmpty() ? !isPending(unit, header) : number != request.document)
                continue;
            // The condition holds for a single requested document too, which then counts as not
            // exported.
            if (meets && !meets->evaluate(header).logical())
                continue;
            progress.setText("Exportuji doklad " + number.text());
            QStringList lines;
            try {
                lines = documentLines(unit, *layouts, number);
            } catch (const FieldTooWide& fault) {
                tellTooWide(number, fault);
                // A refused document gets neither lines in the file nor a row in the log, so it is
                // still pending at the next export.
                result.refused << number;
                continue;
            }
            int version = header[sypohb::pocopra];
            try {
                if (!lines.isEmpty())
                    appendBytes(result.file, encode(lines.join("\r\n") + "\r\n"));
            } catch (const Error&) {
                Chyba("IMPORT", 6);
                // Version 0 goes into the log, so a document whose POCOPRA is above 0 is pending
                // again at the next run.
                version = 0;
            }
            sent.push_back({number, header[sypohb::prkod], version});
            result.documents << number;
        }
        // This waits until the unit's last document, and the log keeps the file name without its
        // folder.
        logSent(unit, sent, fileNameOf(result.file));
    }
    if (request.withCodeLists) {
        try {
            exportCodeLists(firm, *layouts, result.file);
        } catch (const FieldTooWide& fault) {
            // No document is at fault here, so an empty number is given; the documents already
            // written stay in the file.
            tellTooWide(DocumentNumber(), fault);
        }
    }
    if (!request.withoutFrame) {
        // The frame is computed from the whole body, including anything the file held before, so
        // nothing may be appended after this step.
        const QByteArray body = readBytes(result.file);
        writeBytes(result.file, frameOf(body, *frameKindFor("EXP")) + body);
    }
    return result;
}

// The folder comes from the MAINEXPORT setting, else from the user's PATHEXP, else from a question
// to the user. Only PATHEXP is tested for existence, so a stale one leads to the question. Nothing
// is answered when the user cancels.
std::optional<QString> exportFolder(Database& firm) {
    Cursor settings = Unit(firm, Sets{}).open(syuexp::table, "expkod");
    if (settings.seek(QString("MAINEXPORT")) && !settings[syuexp::expadr].trimmed().isEmpty())
        return asFolder(settings[syuexp::expadr].trimmed());
    const QString own = userRow()[sylusk::pathexp].trimmed();
    if (!own.isEmpty() && folderExists(own))
        return asFolder(own);
    std::optional<QString> chosen =
        prompter().askPath({.kind = FileRequest::Folder, .title = "Adresář pro export"});
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return asFolder(*chosen);
}

void offerMail(Database& firm, const QString& file, const QString& subjectBegins) {
    if (!registry().hasRoutine("TVOREMAIL"))
        return;
    Cursor settings = Unit(firm, Sets{}).open(syuexp::table, "expkod");
    const bool hasSetting = settings.seek(QString("MAINEXPORT"));
    // With the eagent work area open no question is asked and the mail routine is called at once.
    const bool asks = !workAreas::find("eagent");
    if (asks && prompter().ask({.text = "Chcete soubor odeslat e-mailem?",
                                .title = "Dotaz",
                                .icon = MessageIcon::Question,
                                .buttons = {Answer::Ok, Answer::Cancel}}) != Answer::Ok)
        return;
    const QString subject = subjectBegins + fileNameOf(file);
    // The recipient stays empty without a MAINEXPORT setting. The settings row is read only after
    // hasSetting, because a failed seek leaves no row of that setting to read.
    registry().call("TVOREMAIL",
                    {subject, subject, hasSetting ? settings[syuexp::expemail].trimmed() : QString(), file, 1,
                     0, hasSetting && settings[syuexp::expzip]});
}

// Answers false only when a document was asked for and not exported. No layouts or no chosen
// folder still gives true, without a message. The file is framed if withoutFrame is empty or a
// logical false; a logical true or a non-empty text leaves the frame off.
bool EXPORT(const QString& document, const QString& file, const Value& withoutFrame, bool withCodeLists) {
    Database& firm = session().firm();
    const ExportResult done = exportDocuments(
        firm, {.document = DocumentNumber(document.trimmed()),
               .file = file.trimmed(),
               .withoutFrame = !withoutFrame.isEmpty() &&
                               !(withoutFrame.is(ValueType::Logical) && !withoutFrame.logical()),
               .withCodeLists = withCodeLists});
    if (done.file.isEmpty())
        return true;
    const DocumentNumber asked(document.trimmed());
    if (!asked.isEmpty() && !done.documents.contains(asked)) {
        // Its unit exports nothing, or there is no such document: the file has nothing of it.
        if (!done.refused.contains(asked))
            prompter().ask(
                {.text = "Doklad " + asked.text() +
                         " nebyl exportován: jeho jednotka nemá zapnutý export, nebo doklad neexistuje.",
                 .title = "Upozornění",
                 .icon = MessageIcon::Warning});
        return false;
    }
    tellExported(done.file);
    offerMail(firm, done.file, "Export dat ");
    return true;
}

} // namespace tavelorn
