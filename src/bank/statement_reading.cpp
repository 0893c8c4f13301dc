#include "bank/statement_reading.h"

#include "bank/import/readers.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/fields/header/header_context.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"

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

} // namespace

int readStatement(const QString& reader, const QString& path, DocumentImport& import) {
    const StatementReader read = statementReader(reader);
    if (!read)
        return NotThisFormat;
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
        return result;
    const Record start = import.startRow();
    for (const StatementLine& line : statement.lines)
        import.append(workRow(import, start, line));
    import.figures = totalsOf(statement.figures);
    if (statement.newLastStatement)
        moveLastStatement(import.unit(), *statement.newLastStatement);
    return FileRead;
}

} // namespace tavelorn::bank
