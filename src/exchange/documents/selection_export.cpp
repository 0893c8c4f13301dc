/*
 * Writes the selected documents, and the code lists if asked, into one exchange file.
 * exportSelection empties the file, walks the selection and keeps one UnitRun for as long as the
 * rows stay in the same unit; UnitRun appends and logs each document separately, so one that fails
 * does not stop the rest. The result collects the numbers that were sent and logged.
 */
#include "exchange/documents/selection_export.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "documents/saving/item_kind.h"
#include "exchange/documents/codelist_rows.h"
#include "exchange/documents/document_export.h"
#include "exchange/documents/export_log.h"
#include "exchange/files/layouts.h"
#include "exchange/files/records.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/tables/work_areas.h"
#include "platform/values/text.h"
#include "ui/windows/progress.h"

namespace tavelorn {
namespace {

/// The unit of a run of the selection, when it exports: its module and unit are known and its switch is on.
std::optional<Unit> exportingUnit(Database& firm, const QString& unitPrefix) {
    const QString module = unitPrefix.left(2), number = unitPrefix.mid(2, 2);
    if (!firm.open(symods::table.inSet("00"), "kod").seek(module))
        return std::nullopt;
    std::optional<Unit> unit = Unit::find(firm, module, number);
    // An empty field means the unit does not export; its documents are passed over without a
    // message.
    if (!unit || unit->row()[syjedn::export_].trimmed().isEmpty())
        return std::nullopt;
    return unit;
}

/// The documents of one run of the selection: each is decided, written and logged on its own.
class UnitRun {
public:
    UnitRun(const Unit& unit, const Layouts& layouts, const SelectionRequest& request, SelectionResult& result)
        : unit_(unit), scope_(unit), layouts_(layouts), request_(request), result_(result),
          headers_(openHeaders(unit)) {}

    void send(const DocumentNumber& number, sybott& progress) {
        if (!headers_.seek(number))
            return;
        // The type is padded or cut to ten characters, so exports of the same document under
        // different types are logged apart.
        const QString logKey = number.text() + request_.type.leftJustified(10, u' ', true);
        if (request_.skipSent) {
            const std::optional<Record> sent = latestExportAs(unit_, logKey);
            // A document is skipped while its change count has not passed the logged one: logged 3
            // and now 3 is skipped, now 4 is sent again.
            if (sent && headers_[sypohb::pocopra] <= (*sent)[syeist::verze].toInt())
                return;
        }
        progress.setText("Exportuji doklad " + number.text());
        QStringList lines;
        try {
            lines = documentLines(unit_, layouts_, number);
        } catch (const FieldTooWide& fault) {
            tellTooWide(number, fault);
            return;
        }
        // A document that yields no lines adds nothing to the file, but is still logged and
        // counted as sent.
        if (!lines.isEmpty()) {
            try {
                appendBytes(request_.file, encode(lines.join("\r\n") + "\r\n"));
            } catch (const Error&) {
                // Not logged, so that the next run sends it.
                if (!cannotWrite_)
                    Chyba("IMPORT", 6);
                // The message appears once per UnitRun; later documents of the unit are still
                // tried.
                cannotWrite_ = true;
                return;
            }
        }
        logExchange(unit_, logKey, headers_[sypohb::prkod], fileNameOf(request_.file), headers_[sypohb::pocopra],
                    true);
        result_.documents << number;
    }

private:
    const Unit unit_;
    const UnitScope scope_; // for the formulas of the layouts and the rights of the unit
    const Layouts& layouts_;
    const SelectionRequest& request_;
    SelectionResult& result_;
    Cursor headers_;
    bool cannotWrite_ = false;
};

} // namespace

SelectionResult exportSelection(Database& firm, const Cursor& selection, const SelectionRequest& request) {
    SelectionResult result;
    const std::optional<Layouts> layouts = Layouts::load();
    try {
        // Documents are appended one by one, so the file must start empty. If it cannot be
        // written, the export ends before any document is logged.
        writeBytes(request.file, {});
    } catch (const Error&) {
        Chyba("IMPORT", 6);
        result.written = false;
        return result;
    }
    // A clone is walked, so the caller's selection stays on its row.
    Cursor rows = selection.clone();
    sybott progress("Export dokladů", rows.rowCount() + 1);
    QString unitPrefix;
    std::unique_ptr<UnitRun> run;
    for (const Record& row : rows.all()) {
        progress.advance();
        const DocumentNumber number(row.value("DOKLAD").text().trimmed());
        if (number.text().left(4) != unitPrefix) {
            // The former run must end before the next is made: its UnitScope would otherwise still
            // be in force while the new one is set up. A unit that does not export leaves `run`
            // empty, and its rows are passed over.
            run.reset();
            unitPrefix = number.text().left(4);
            if (std::optional<Unit> unit = layouts ? exportingUnit(firm, unitPrefix) : std::nullopt)
                run = std::make_unique<UnitRun>(*unit, *layouts, request, result);
        }
        if (run)
            run->send(number, progress);
    }
    // Ends the last unit's scope before the code lists, which belong to no unit.
    run.reset();
    if (request.withCodeLists && layouts) {
        // A failure here is reported, but the documents already written stay in the result.
        try {
            exportCodeLists(firm, *layouts, request.file);
        } catch (const FieldTooWide& fault) {
            tellTooWide(DocumentNumber(), fault);
        } catch (const Error&) {
            Chyba("IMPORT", 6);
        }
    }
    return result;
}

void SYEXPORT(const QString& file, bool skipSent, bool withCodeLists, const QString& type) {
    // The selection is whatever work area is current at the call.
    const SelectionResult done = exportSelection(
        session().firm(), workAreas::get(workAreas::selected()),
        {.file = file.trimmed(), .skipSent = skipSent, .withCodeLists = withCodeLists, .type = type});
    if (done.written)
        tellExported(file.trimmed());
}

} // namespace tavelorn
