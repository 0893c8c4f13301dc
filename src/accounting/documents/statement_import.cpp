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
#include "handles/uckohb.h"
#include "platform/values/czech.h"

namespace tavelorn {
namespace {

constexpr auto recordedMark = "Importováno";
constexpr auto openingName = "Počáteční zůstatek účtu";

enum Message {
    NoRows = 3,
    TotalsDiffer = 15,
    DoesNotFollow = 16,
    ShowRows = 17,
    AllRecorded = 18,
    Saved = 19,
};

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

int newRows(Cursor& rows) {
    int count = 0;
    for (const Record& row : rows.all())
        count += row[sypohb::ajmeno].isEmpty() ? 1 : 0;
    return count;
}

bool anyRecorded(Cursor& rows) {
    for (const Record& row : rows.all())
        if (!row[sypohb::ajmeno].isEmpty())
            return true;
    return false;
}

/// What the unit expects a statement to take up from, beside what the statement says.
struct Continuation {
    QString dateName;
    Date expectedDate, statedDate;
    Decimal expectedBalance, statedBalance;

    bool holds() const { return expectedDate == statedDate && expectedBalance == statedBalance; }

    /// "datum předchozího výpisu má být 15.03.2026, výpis uvádí 31.03.2026"
    QString differences() const {
        const auto shown = [](Date day) { return day.isEmpty() ? QString("prázdné") : czech::date(day); };
        QStringList parts;
        if (expectedDate != statedDate)
            parts << dateName + " má být " + shown(expectedDate) + ", výpis uvádí " + shown(statedDate);
        if (expectedBalance != statedBalance)
            parts << "počáteční zůstatek má být " + czech::number(expectedBalance, 2) + ", výpis uvádí " +
                         czech::number(statedBalance, 2);
        return parts.join("; ");
    }
};

/// Either the next statement, or one of which some lines were imported already; the one that the user is
/// told of when neither holds is the second once any line is known.
std::vector<Continuation> continuations(const Record& unitRow, const StatementTotals& figures,
                                        const LineTotals& totals, Cursor& rows) {
    const Date last = unitRow[syjedn::ldat];
    const Decimal balance = unitRow[syjedn::devstav];
    std::vector<Continuation> ways{
        {"datum předchozího výpisu", last, figures.p_ldat, balance, figures.p_pstav}};
    if (rows.top()) {
        // A statement that names its own date left it as the unit's; else its first line's date did.
        const Date stated = figures.p_ndat.isEmpty() ? Date(rows[sypohb::vystdat]) : figures.p_ndat;
        Continuation repeated{"datum výpisu", last, stated,
                              balance - totals.recordedCredit + totals.recordedDebit, figures.p_pstav};
        ways.insert(anyRecorded(rows) ? ways.begin() : ways.end(), repeated);
    }
    return ways;
}

/// True when the statement follows on the unit; else tells how it does not (IMPORT 16).
bool follows(const Unit& unit, const StatementTotals& figures, const LineTotals& totals, Cursor& rows) {
    if (awaitsFirstStatement(unit))
        return true;
    const std::vector<Continuation> ways = continuations(freshUnitRow(unit), figures, totals, rows);
    if (std::ranges::any_of(ways, &Continuation::holds))
        return true;
    const Scope lent{{"rozdil", ways.front().differences()}};
    Chyba("IMPORT", DoesNotFollow);
    return false;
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

void setLastStatement(const Unit& unit, Date date) {
    Cursor units = openTable(syjedn::table, "jednno");
    if (!units.seek(unit.module(), unit.number()) || units[syjedn::ldat] == date)
        return;
    GuardedTransaction transaction(unit.firm());
    MainEdit(units, Record(units.record()).set(syjedn::ldat, date));
    transaction.commit();
}

void followStatementDate(const Unit& unit, const StatementTotals& figures) {
    if (!figures.p_ndat.isEmpty())
        setLastStatement(unit, figures.p_ndat);
}

/// The balance that the account had before its first statement, as the unit's first line: a receipt, or a
/// payment for an overdrawn account, on the day of the statement's first line (of the statement itself when
/// it brought no line), with no counter-account. It is posted to the bank account alone, as any line that
/// pays nothing, so that the accountant gives it the counter side of the opening balance. False when it could
/// not be written, which the save has told.
bool saveOpeningBalance(DocumentImport& import) {
    const StatementTotals& figures = import.figures;
    Cursor& rows = import.rows();
    const bool hasLines = rows.top();
    Date day = hasLines ? Date(rows[sypohb::vystdat]) : figures.p_ndat;
    if (day.isEmpty())
        day = figures.p_ldat.isEmpty() ? session().gdatum : figures.p_ldat;
    Record line = import.startRow();
    line.set({{sypohb::vypno, hasLines ? Decimal(rows[sypohb::vypno]) : Decimal(0)},
              {sypohb::vystdat, day},
              {sypohb::phdat, day},
              {sypohb::devcastka, figures.p_pstav.abs()},
              {sypohb::ucstr, figures.p_pstav.sign() > 0},
              {sypohb::kurzmn, import.rateOn(day)},
              {sypohb::cucet3, Decimal(0)},
              {sypohb::nazev, openingName}});
    return saveImportedRow(import.unit(), line, importedRowSaving()).state == SaveOutcome::Saved;
}

void dropRecorded(Cursor& rows) {
    for (bool more = rows.top(); more; more = rows.next())
        if (!rows[sypohb::ajmeno].isEmpty())
            rows.remove();
}

} // namespace

bool awaitsFirstStatement(const Unit& unit) {
    const Record row = freshUnitRow(unit);
    if (!row[syjedn::ldat].isEmpty() || !row[syjedn::devstav].isZero())
        return false;
    const QString series = padded(unit.module() + unit.number(), 4);
    Walk lines = openHeaders(unit).startingWith(Prefix{series});
    return lines.begin() == lines.end();
}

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

void tellNoStatementLines() {
    Chyba("IMPORT", NoRows);
}

bool checkStatement(DocumentImport& import) {
    Cursor& rows = import.rows();
    if (rows.rowCount() == 0)
        return tellNoStatementLines(), false;
    LineTotals totals;
    markRecorded(import, [&totals](const Record& line, bool recorded) { totals.add(line, recorded); });
    const StatementTotals& figures = import.figures;
    bool passed = totals.credit == figures.p_kredit && totals.debit == figures.p_debet;
    if (!passed)
        Chyba("IMPORT", TotalsDiffer);
    else
        passed = follows(import.unit(), figures, totals, rows);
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

DocumentSaving statementSaving(std::set<DocumentNumber>* paired) {
    DocumentSaving saving = importedRowSaving();
    saving.addInTransactionAfter("kontace",
                                 {"platba", [paired](EditedDocument& document, SaveOutcome&) {
                                      if (postStatementPayment(document.unit(), document.number()) && paired)
                                          paired->insert(document.number());
                                  }});
    return saving;
}

SavedStatement saveStatement(DocumentImport& import) {
    SavedStatement saved;
    const StatementTotals& figures = import.figures;
    if (awaitsFirstStatement(import.unit())) {
        if (!figures.p_ldat.isEmpty())
            setLastStatement(import.unit(), figures.p_ldat);
        if (!figures.p_pstav.isZero() && saveOpeningBalance(import))
            saved.opening = figures.p_pstav;
    }
    std::set<DocumentNumber> paired;
    saved.saved = saveImportedRows(import, statementSaving(&paired));
    // A line whose transaction failed took its payment line with it.
    Cursor lines = import.unit().open(uckohb::table, "doklad");
    saved.paired = int(std::ranges::count_if(
        paired, [&lines](const DocumentNumber& line) { return lines.seek(line, "Z"); }));
    followStatementDate(import.unit(), figures);
    return saved;
}

namespace {

/// The first line of a new unit is posted to the bank's account alone, as any line that pays nothing: until
/// its counter side is posted to the opening balance account, the ledger's two sides differ by it.
QString openingNote(const Decimal& opening) {
    if (opening.isZero())
        return {};
    return QString(" Počáteční zůstatek účtu %1 je uložen jako první řádek jednotky a zaúčtován jen na účet "
                   "banky, takže se strany Má dáti a Dal účetnictví o něj liší. Zaúčtujte jeho protistranu: "
                   "vyberte v seznamu řádek Počáteční zůstatek účtu a v nabídce Kontovat → Ruční zaúčtování "
                   "zaúčtujte %2 na stranu %3 účtu počátečních stavů 701.")
        .arg(czech::number(opening, 2), czech::number(opening.abs(), 2), opening > 0 ? "Dal" : "Má dáti");
}

} // namespace

void tellSavedStatement(const SavedStatement& saved) {
    // A statement that brought nothing new has been told so.
    if (saved.saved == 0 && saved.opening.isZero())
        return;
    const Scope lent{{"ulozeno", Decimal(saved.saved)},
                     {"sparovano", Decimal(saved.paired)},
                     {"nesparovano", Decimal(saved.saved - saved.paired)},
                     {"pocatek", openingNote(saved.opening)}};
    Chyba("IMPORT", Saved);
}

} // namespace tavelorn
