/*
 * Gathers imported documents in a working table and then saves them one by one as documents of a
 * unit. Each record starts in startRow() with the unit's defaults and enters the table through
 * append(); saveImportedRows() later walks the table and hands each row to saveImportedRow(). The
 * cost centre and the rate of each day are asked of the hooks once and kept for the rest of the
 * import. The wait for the disk comes once, after the last row.
 */
#include "documents/registers/document_import.h"

#include "core/access/edit_lock.h"
#include "core/hooks.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/working_copy.h"
#include "documents/fields/header/header_context.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"

namespace tavelorn {

DocumentImport::DocumentImport(const Unit& unit) : unit_(unit), rows_(MkDoc(openHeaders(unit))) {
    property("p_ldat", figures.p_ldat);
    property("p_pstav", figures.p_pstav);
    property("p_stav", figures.p_stav);
    property("p_debet", figures.p_debet);
    property("p_kredit", figures.p_kredit);
    property("p_ndat", figures.p_ndat);
}

// Works on a clone, so the position in the working table does not move.
bool DocumentImport::hasRows() const {
    Cursor rows = rows_.clone();
    return rows.top();
}

// Created on first use, so an import that never asks for it has no progress display.
sybott& DocumentImport::progress() {
    if (!progress_)
        progress_.emplace("Načítám importovaný soubor");
    return *progress_;
}

QString DocumentImport::currency() const {
    const QString own = unit_.row()[syjedn::mena];
    return own.isEmpty() ? unit_.homeCurrency() : own;
}

Decimal DocumentImport::rateOn(Date day) {
    // The rate is remembered by day, including the 1 used when the hook gives nothing, so the hook
    // is asked once per date.
    if (const auto known = rates_.find(day); known != rates_.end())
        return known->second;
    // The rate starts at 1, which stands if the hook leaves the argument alone.
    std::vector<Value> arguments{currency(), day, Decimal(1)};
    const UnitScope current(unit_);
    WObj({"SYPOHB", "KURZMN"}, arguments);
    const Decimal rate = arguments[2].isEmpty() ? Decimal(1) : arguments[2].as<Decimal>();
    return rates_[day] = rate;
}

Record DocumentImport::startRow() {
    const Record unitRow = freshUnitRow(unit_);
    // Asked once per import; an empty answer is remembered too, since the check is for a stored
    // value and not for its text.
    if (!costCentre_) {
        std::vector<Value> arguments{QString(), DocumentNumber()};
        const UnitScope current(unit_);
        WObj({"SYPOHB", "STREDISKO"}, arguments);
        costCentre_ = arguments[0].as<QString>();
    }
    Record row = rows_.newRecord();
    // These are read from the unit's row by the header field's own name, so both tables must name
    // them alike.
    for (const Field<QString> field :
         {sypohb::ucetno, sypohb::mena, sypohb::prno, sypohb::prkod, sypohb::kodp, sypohb::projekt,
          sypohb::doprava, sypohb::fob, sypohb::dphkod})
        row.set(field, unitRow.value(field.name()).text());
    row.set(sypohb::platba, unitRow[syjedn::platba].left(10));
    row.set(sypohb::priorita, unitRow[syjedn::priorita]);
    row.set(sypohb::cucet3, unitRow[syjedn::ucet3]);
    row.set(sypohb::zadaval, session().gaktjmeno).set(sypohb::zodpoved, session().gaktjmeno);
    row.set(sypohb::stredisko, *costCentre_);
    row.set(sypohb::kurzmn, rateOn(session().gdatum));
    return row;
}

void DocumentImport::append(Record row) {
    // A working number taken from the row count: with 3 rows present the next is 000000000004. It
    // replaces whatever number the record carried.
    row.set(sypohb::doklad, DocumentNumber(QString::number(rows_.rowCount() + 1).rightJustified(12, u'0')));
    rows_.insert(row);
}

bool DocumentImport::recorded(const QString& doklno) const {
    // A blank number never counts as recorded, even if some header has none.
    Cursor headers = openHeaders(unit_).openAgain("DOKLNO");
    return !doklno.trimmed().isEmpty() && headers.seek(doklno);
}

DocumentSaving importedRowSaving() {
    DocumentSaving saving;
    // Only the standard steps inside the transaction are taken over; the unlocking step is added
    // behind them.
    saving.inTransaction = DocumentSaving::standard().inTransaction;
    // A statement of thousands of lines would wait for the disk at every one.
    saving.onDisk = OnDisk::Later;
    // An imported document is nobody's to edit once it is written.
    saving.inTransaction.push_back({"odemknout", [](EditedDocument& document, SaveOutcome&) {
                                        Cursor header = openHeaders(document.unit()).openAgain("doklad");
                                        if (header.seek(document.number()))
                                            OdemkniD(header);
                                    }});
    return saving;
}

SaveOutcome saveImportedRow(const Unit& unit, const Record& row, const DocumentSaving& saving) {
    Cursor byNumber = openHeaders(unit).openAgain("doklad");
    const DocumentNumber number = row[sypohb::doklad];
    const bool exists = byNumber.seek(number);
    EditedDocument document(unit, std::nullopt);
    document.header() = (exists ? Record(byNumber.record()) : byNumber.newRecord()).copyFrom(row);
    // A row whose number is already among the unit's headers updates that document under its
    // number. Otherwise the working number and AJMENO, both just copied from the row, are cleared,
    // which is why this must follow copyFrom().
    if (exists)
        document.setNumber(number);
    else
        document.header().set(sypohb::doklad, DocumentNumber()).set(sypohb::ajmeno, QString());
    return saving.write(document);
}

int saveImportedRows(DocumentImport& import, const DocumentSaving& saving) {
    // An empty table still starts the progress with a total of 1 rather than 0.
    Cursor& rows = import.rows();
    import.progress().start("Ukládám importovaný soubor", std::max(rows.rowCount(), 1));
    int saved = 0;
    for (bool more = rows.top(); more; more = rows.next()) {
        // A row that does not end as Saved is left out of the count and the loop goes on, so a
        // result below the row count tells the caller that some were not saved.
        if (saveImportedRow(import.unit(), rows.record(), saving).state == SaveOutcome::Saved)
            ++saved;
        import.progress().advance();
    }
    // Rows saved with OnDisk::Later may not be on disk yet, so the count is returned only after
    // this wait.
    waitForDisk(import.unit().firm());
    return saved;
}

} // namespace tavelorn
