/*
 * Records what a re-posting run changes, as table rows and as lines of text. A changed FIFO value
 * is inserted into the table at once and its line queued in `waiting_`; item prices and failures
 * are only queued. The queue reaches the file through `write`, which the caller triggers by
 * reporting the commit or rollback after it has happened.
 */
#include "ledger/stock/price_log.h"

#include "core/context/unit_tables.h"
#include "core/writes/write_context.h"
#include "handles/douct.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"

namespace tavelorn {
namespace {

QString amount(Decimal value) {
    return czech::fixedNumber(value, 12, 2);
}

/// The three keys of a FIFO row at their full width, each followed by a blank.
QString keysOf(const Record& fifoRow) {
    return fifoRow.padded(skrohb::cislopz) + ' ' + fifoRow.padded(skrohb::cislouc) + ' ' +
           fifoRow.padded(skrohb::cislozb) + ' ';
}

// An existing table is left as it is, so rows of earlier runs survive; a new one takes its
// definition from the template folder.
void createTable(Database& firm) {
    const QString name = douct::table.inSet("00");
    if (!firm.has(name))
        firm.create(Database::at(templateFolder).definition(name));
}

} // namespace

PriceLog::PriceLog(Database& firm, bool append) : firm_(firm), textPath_(textPath(firm)) {
    createTable(firm);
    const DateTime start = Clock::now();
    const QString heading = "\r\nDoúčtování skladu ze dne " + czech::date(start.date()) + ' ' +
                            czech::time(start) + "\r\n" + QString(45, u'-');
    if (append)
        appendText(textPath_, heading);
    else
        writeText(textPath_, heading);
}

QString PriceLog::textPath(const Database& firm) {
    return asFolder(firm.folder()) + "DOUCT.TXT";
}

void PriceLog::stockValue(const Record& fifoRow, Decimal old, Decimal value) {
    addRow(fifoRow, old, value);
    addLine(keysOf(fifoRow) + "skcena je " + amount(old) + " má být " + amount(value));
}

// The row goes into the same two columns as a stock value; only the text line tells that UCCENA
// was meant.
void PriceLog::postedValue(const Record& fifoRow, Decimal old, Decimal value) {
    addRow(fifoRow, old, value);
    addLine(keysOf(fifoRow) + "uccena je " + amount(old) + " má být " + amount(value));
}

void PriceLog::itemPrice(const Record& item, Decimal price) {
    addLine(item.padded(skuchb::cislouc) + " dcena je " + amount(item[skuchb::dcena]) + " má být " +
            amount(price) + " | cena je " + amount(item[skuchb::cena]) + " má být " + amount(price));
}

// With nothing queued before it, a failure is written immediately. Behind other lines it waits,
// since writing it now would put it ahead of them.
void PriceLog::failure(const QString& what, const QString& reason) {
    waiting_.push_back({"\r\n" + what + " chyba: " + reason, true});
    if (waiting_.size() == 1)
        write(true);
}

void PriceLog::committed() {
    write(false);
}

void PriceLog::rolledBack() {
    write(true);
}

// The queue may have been written out since the mark was taken. With mark 5 and two lines waiting,
// the minimum keeps both, where a plain resize would add three blank entries.
void PriceLog::rollBackTo(qsizetype mark) {
    waiting_.resize(std::min(waiting_.size(), std::size_t(mark)));
}

// Empties the queue in either case, so ordinary lines skipped after a rollback are dropped for
// good.
void PriceLog::write(bool onlyFailures) {
    QString text;
    for (const Line& line : std::exchange(waiting_, {})) {
        if (line.isFailure || !onlyFailures)
            text += line.text;
    }
    if (!text.isEmpty())
        appendText(textPath_, text);
}

void PriceLog::addRow(const Record& fifoRow, Decimal old, Decimal value) {
    firm_.open(douct::table.inSet("00"))
        .insert({{douct::cisloro, fifoRow[skrohb::cisloro]},
                 {douct::oskcena, old},
                 {douct::nskcena, value},
                 {douct::cas, Clock::now()}},
                asSupplied());
}

void PriceLog::addLine(const QString& line) {
    waiting_.push_back({"\r\n" + line});
}

} // namespace tavelorn
