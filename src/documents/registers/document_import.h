#pragma once

#include "core/context/unit.h"
#include "documents/framework/document_save.h"
#include "platform/formula/script_object.h"
#include "platform/formula/variables.h"
#include "ui/windows/progress.h"

#include <map>

namespace tavelorn {

/// The figures of a bank statement that an import routine reports and the statement check compares with the
/// unit.
struct StatementTotals {
    Date p_ldat;      ///< the date of the statement that this one follows
    Decimal p_pstav;  ///< opening balance
    Decimal p_stav;   ///< closing balance, which the check does not read
    Decimal p_debet;  ///< total of the debit lines, money paid out
    Decimal p_kredit; ///< total of the credit lines, money received
    Date p_ndat;      ///< the statement's own date; when set, it becomes the unit's LDAT after the save
};

/// One import of a file into the documents of a unit: the working copy `ImpPohb` of the unit's header table,
/// the progress window `_sypata` and the figures that the import routine reports. It lives for one import and
/// takes the copy with it (`zrusimport`). An import routine is given it after the file's path; formulas see
/// the figures as its members.
class DocumentImport : public ScriptObject {
public:
    /// The empty working copy (`pripravimport`).
    explicit DocumentImport(const Unit& unit);

    const Unit& unit() const { return unit_; }
    /// `ImpPohb`, in the order in which its rows were appended.
    Cursor& rows() { return rows_; }
    /// Whether any row is left in `ImpPohb`; the routine or its choice may have removed what it appended.
    bool hasRows() const;
    /// Shown from its first use, once the file is chosen, until the import ends.
    sybott& progress();
    /// Takes the progress window away, so that a message or a question after a stage is not covered by it.
    void endProgress() { progress_.reset(); }
    StatementTotals figures;
    /// What in the file made the routine refuse it, for the message of its result (`m.duvod`, beside the
    /// file as `m.soubor`); empty where the message needs none.
    QString refusal;
    /// Further values that the message of a refusing result shows, lent to it while it is shown.
    std::vector<Variable> told;

    /// What every row of the import starts with: the unit's defaults, its bank code as the counter-account's,
    /// the user, and the cost centre and rate that the header's hooks give on the working date.
    Record startRow();
    /// The unit's currency, the accounting currency where it names none.
    QString currency() const;
    /// The rate of the unit's currency on a day, as the header's rate hook gives it.
    Decimal rateOn(Date day);
    /// Appends a row under the next placeholder number, which no document can have.
    void append(Record row);
    /// Whether the unit's header table has a document with the bank's transaction number.
    bool recorded(const QString& doklno) const;

private:
    Unit unit_;
    Cursor rows_;
    std::optional<sybott> progress_;
    std::map<Date, Decimal> rates_;
    std::optional<QString> costCentre_;
};

/// How an imported row is written: unchecked, as the file has it, with its header posted.
DocumentSaving importedRowSaving();
/// Writes a row as a new document of the unit, or as the document whose number it carries, and leaves it
/// unlocked.
SaveOutcome saveImportedRow(const Unit& unit, const Record& row, const DocumentSaving& saving);
/// Saves the rows in their order (`ulozimport`), each in a transaction of its own, so that what was saved
/// before a failure stays saved; answers how many were saved.
int saveImportedRows(DocumentImport& import, const DocumentSaving& saving);

} // namespace tavelorn
