#include "bank/statement_reading.h"

#include "bank/import/readers.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/fields/header/header_context.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"

#include <QFileInfo>

namespace tavelorn::bank {
namespace {

BankUnit bankUnitOf(const Unit& unit) {
    const Record row = freshUnitRow(unit);
    const QString fob = row[syjedn::fob].trimmed();
    return {.prefix = row[syjedn::ucet1].toInt64(),
            .number = row[syjedn::ucet2].toInt64(),
            .bankCode = row[syjedn::ucet3].toInt64(),
            .accountKey = fob.size() > 10 ? row[syjedn::doprava].trimmed() : fob,
            .currency = row[syjedn::mena],
            .lastStatement = row[syjedn::ldat],
            .balance = row[syjedn::devstav],
            .homeBalance = row[syjedn::stav],
            .paidOut = row[syjedn::devvyd],
            .received = row[syjedn::devprij],
            .workingDate = session().gdatum};
}

Record workRow(DocumentImport& import, const Record& start, const StatementLine& line) {
    Record row = start;
    row.set(sypohb::doklno, line.doklno).set(sypohb::vypno, Decimal(line.vypno));
    row.set(sypohb::vystdat, line.vystdat).set(sypohb::phdat, line.phdat);
    row.set(sypohb::devcastka, line.devcastka).set(sypohb::ucstr, line.ucstr);
    row.set(sypohb::cucet1, Decimal(line.cucet1)).set(sypohb::cucet2, Decimal(line.cucet2));
    row.set(sypohb::cucet3, Decimal(line.cucet3));
    row.set(sypohb::vsymbol, line.vsymbol).set(sypohb::ksymbol, line.ksymbol);
    row.set(sypohb::ssymbol, line.ssymbol).set(sypohb::nazev, line.nazev).set(sypohb::popis, line.popis);
    row.set(sypohb::kurzmn, import.rateOn(line.rateDate));
    return row;
}

StatementTotals totalsOf(const StatementFigures& figures) {
    return {.p_ldat = figures.previousDate,
            .p_pstav = figures.opening,
            .p_stav = figures.closing,
            .p_debet = figures.debit,
            .p_kredit = figures.credit,
            .p_ndat = figures.statementDate};
}

/// A format that moves the unit's last statement date itself does so at once, as the bank's program would.
void moveLastStatement(const Unit& unit, Date date) {
    Cursor units = openTable(syjedn::table, "jednno");
    if (!units.seek(unit.module(), unit.number()))
        return;
    GuardedTransaction transaction(unit.firm());
    MainEdit(units, Record(units.record()).set(syjedn::ldat, date));
    transaction.commit();
}

/// The frame's messages of a statement refused before its rows are checked.
enum Refusal { CannotOpenStatement = 8, ClosingDiffers = 14, TotalsDiffer = 15 };

/// Why a file that the user chose cannot be read: gone, a folder, or there but not to be read.
QString unopenable(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists())
        return "soubor neexistuje";
    if (file.isDir())
        return "je to složka, ne soubor";
    return "soubor existuje, ale nedá se číst (chybí oprávnění, nebo jej drží jiný program)";
}

/// A reader's result as the frame tells it, with what is wrong.
int refused(int result, const QString& path, const StatementImport& statement, DocumentImport& import) {
    if (result == CannotOpen) {
        import.refusal = unopenable(path);
        return CannotOpenStatement;
    }
    import.refusal =
        statement.refusal.isEmpty() ? QString("jeho obsah neodpovídá tomuto formátu") : statement.refusal;
    return result;
}

/// The bank's closing balance against the lines read: a line misread or left out would else be saved, since
/// the frame's totals are added up from the same lines. Nothing when they agree or the format gives none,
/// else the message, with both figures lent to it.
std::optional<int> closingRefusal(const StatementImport& statement, DocumentImport& import) {
    const StatementFigures& figures = statement.figures;
    Decimal credit, debit;
    for (const StatementLine& line : statement.lines)
        (line.ucstr ? credit : debit) += line.devcastka;
    const Decimal computed = figures.opening + credit - debit;
    if (!figures.closingGiven || computed == figures.closing) {
        // A statement without a line whose header promises turnovers is a damaged one, which the frame's
        // check of the totals would never see.
        if (statement.lines.empty() && (!figures.credit.isZero() || !figures.debit.isZero()))
            return TotalsDiffer;
        return std::nullopt;
    }
    const QString sum =
        shownAmount(figures.opening) + " + " + shownAmount(credit) + " - " + shownAmount(debit);
    import.told = {{"vypocet", sum + " = " + shownAmount(computed)},
                   { "konec",
                     shownAmount(figures.closing) }};
    return ClosingDiffers;
}

/// A statement without a line that follows on the unit and gives its own date moves the unit's date of the
/// last statement, so that the next day's statement follows on it.
void takeEmptyStatement(StatementImport& statement) {
    const StatementFigures& figures = statement.figures;
    const BankUnit& unit = statement.unit;
    if (!statement.lines.empty() || statement.newLastStatement || figures.statementDate.isEmpty() ||
        !figures.closingGiven || figures.previousDate != unit.lastStatement ||
        figures.opening != unit.balance || figures.closing != unit.balance)
        return;
    statement.newLastStatement = figures.statementDate;
}

} // namespace

int readStatement(const QString& reader, const QString& path, DocumentImport& import) {
    const StatementReader read = statementReader(reader);
    if (!read) {
        import.refusal = "jednotka uvádí formát " + reader.trimmed() + ", který program nezná";
        return NotThisFormat;
    }
    StatementImport statement;
    statement.unit = bankUnitOf(import.unit());
    statement.tell = [](int message) { Chyba("IMPORT", message); };
    statement.progress = [&import](qint64 position, qint64 size) {
        sybott& progress = import.progress();
        if (progress.steps() != Decimal(size))
            progress.start("Načítám importovaný soubor", Decimal(size));
        progress.setDone(Decimal(position));
    };
    statement.recorded = [&import](const QString& doklno) { return import.recorded(doklno); };
    const int result = read(path, statement);
    if (result != FileRead)
        return refused(result, path, statement, import);
    if (const std::optional<int> refusal = closingRefusal(statement, import))
        return *refusal;
    takeEmptyStatement(statement);
    const Record start = import.startRow();
    for (const StatementLine& line : statement.lines)
        import.append(workRow(import, start, line));
    import.figures = totalsOf(statement.figures);
    if (statement.newLastStatement)
        moveLastStatement(import.unit(), *statement.newLastStatement);
    return FileRead;
}

} // namespace tavelorn::bank
