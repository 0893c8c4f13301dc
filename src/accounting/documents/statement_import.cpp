#include "accounting/documents/statement_import.h"

#include "accounting/documents/statement_pairing.h"

#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/fields/header/header_context.h"
#include "documents/registers/imported_rows.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/values/czech.h"

namespace tavelorn {
namespace {

constexpr auto recordedMark = "Importováno";

enum Message { NoRows = 3, TotalsDiffer = 15, DoesNotFollow = 16, ShowRows = 17, AllRecorded = 18 };

/// What the rows add up to, on each side: all of them, and those recorded already.
struct LineTotals {
    Decimal credit, debit, recordedCredit, recordedDebit;

    void add(const Record& line, bool recorded) {
        const Decimal amount = line[sypohb::devcastka];
        (line[sypohb::ucstr] ? credit : debit) += amount;
        if (recorded)
            (line[sypohb::ucstr] ? recordedCredit : recordedDebit) += amount;
    }
};

bool sameLine(const Record& saved, const Record& line) {
    for (const Field<QString> text : {sypohb::vsymbol, sypohb::ksymbol, sypohb::ssymbol, sypohb::nazev})
        if (saved[text] != line[text])
            return false;
    for (const Field<Decimal> number :
         {sypohb::vypno, sypohb::devcastka, sypohb::cucet1, sypohb::cucet2, sypohb::cucet3})
        if (saved[number] != line[number])
            return false;
    return saved[sypohb::vystdat] == line[sypohb::vystdat] && saved[sypohb::ucstr] == line[sypohb::ucstr];
}

/// Marks every row that the unit has already and counts it; drops those of no amount once they are counted.
void markRecorded(DocumentImport& import, const std::function<void(const Record&, bool recorded)>& count) {
    Cursor& rows = import.rows();
    import.progress().start("Kontroluji importovaný soubor", std::max(rows.rowCount(), 1));
    for (bool more = rows.top(); more; more = rows.next()) {
        const bool recorded = isRecordedLine(import.unit(), rows.record());
        if (recorded)
            rows.update({{sypohb::ajmeno, recordedMark}});
        count(rows.record(), recorded);
        if (rows[sypohb::devcastka].isZero())
            rows.remove();
        import.progress().advance();
    }
    import.endProgress();
}

/// Either the next statement, or one of which some lines were imported already.
bool follows(const Record& unitRow, const StatementTotals& figures, const LineTotals& totals, Cursor& rows) {
    const Date last = unitRow[syjedn::ldat];
    const Decimal balance = unitRow[syjedn::devstav];
    if (last == figures.p_ldat && balance == figures.p_pstav)
        return true;
    return rows.top() && last == rows[sypohb::vystdat] &&
           balance - totals.recordedCredit + totals.recordedDebit == figures.p_pstav;
}

int newRows(Cursor& rows) {
    int count = 0;
    for (const Record& row : rows.all())
        count += row[sypohb::ajmeno].isEmpty() ? 1 : 0;
    return count;
}

/// The caption names the first row's statement or order, by number and date, after `what`.
void offerRows(DocumentImport& import, const QString& what) {
    if (!Chyba("IMPORT", ShowRows))
        return;
    Cursor& rows = import.rows();
    if (!rows.top())
        return;
    const QString caption =
        what + rows[sypohb::vypno].toString(0).trimmed() + " ze dne " + czech::date(rows[sypohb::vystdat]);
    importrows::showRows(caption, rows, {import.unit().module(), "POHB", "05"});
}

void followStatementDate(const Unit& unit, const StatementTotals& figures) {
    if (figures.p_ndat.isEmpty())
        return;
    Cursor units = openTable(syjedn::table, "jednno");
    if (!units.seek(unit.module(), unit.number()) || units[syjedn::ldat] == figures.p_ndat)
        return;
    GuardedTransaction transaction(unit.firm());
    MainEdit(units, Record(units.record()).set(syjedn::ldat, figures.p_ndat));
    transaction.commit();
}

void dropRecorded(Cursor& rows) {
    for (bool more = rows.top(); more; more = rows.next())
        if (!rows[sypohb::ajmeno].isEmpty())
            rows.remove();
}

} // namespace

bool isRecordedLine(const Unit& unit, const Record& line) {
    const Cursor headers = openHeaders(unit);
    const QString series = padded(unit.module() + unit.number(), 4);
    const QString transaction = padded(line[sypohb::doklno], 20);
    // A firm not yet brought to this version's structure lacks the key of the unit and the transaction.
    const bool keyed = headers.hasTag("VYPISRADEK");
    Cursor saved = headers.openAgain(keyed ? "VYPISRADEK" : "DOKLNO");
    for (const Record& header : saved.startingWith(Prefix{keyed ? series + transaction : transaction}))
        if (header[sypohb::doklad].text().startsWith(series) && sameLine(header, line))
            return true;
    return false;
}

bool checkStatement(DocumentImport& import) {
    Cursor& rows = import.rows();
    if (rows.rowCount() == 0)
        return Chyba("IMPORT", NoRows), false;
    LineTotals totals;
    markRecorded(import, [&totals](const Record& line, bool recorded) { totals.add(line, recorded); });
    const StatementTotals& figures = import.figures;
    bool passed = totals.credit == figures.p_kredit && totals.debit == figures.p_debet;
    if (!passed)
        Chyba("IMPORT", TotalsDiffer);
    else if (!(passed = follows(freshUnitRow(import.unit()), figures, totals, rows)))
        Chyba("IMPORT", DoesNotFollow);
    const bool nothingNew = newRows(rows) == 0;
    if (passed && nothingNew)
        Chyba("IMPORT", AllRecorded);
    if (!passed || nothingNew)
        offerRows(import, "Bankovní výpis č. ");
    dropRecorded(rows);
    return passed;
}

bool checkPaymentOrders(DocumentImport& import) {
    Cursor& rows = import.rows();
    if (!import.hasRows())
        return Chyba("IMPORT", NoRows), false;
    markRecorded(import, [](const Record&, bool) {});
    if (newRows(rows) == 0) {
        Chyba("IMPORT", AllRecorded);
        offerRows(import, "Bankovní příkaz č. ");
    }
    dropRecorded(rows);
    return true;
}

DocumentSaving statementSaving() {
    DocumentSaving saving = importedRowSaving();
    saving.addInTransactionAfter("kontace", {"platba", [](EditedDocument& document, SaveOutcome&) {
                                                 postStatementPayment(document.unit(), document.number());
                                             }});
    return saving;
}

void saveStatement(DocumentImport& import) {
    saveImportedRows(import, statementSaving());
    followStatementDate(import.unit(), import.figures);
}

} // namespace tavelorn
