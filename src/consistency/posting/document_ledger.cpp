/*
 * Reads the ledger lines of one document and writes their repairs. A check asks for the lines with
 * certain causes, then adds, rewrites, cancels or removes them with the run's service flags. Each
 * of these writes ends in settleSums, which queues the sums of the document and of the line's open
 * item, to be recomputed once the test has gone through its subjects. awaitsPosting and
 * settlePosting look for live lines to tell whether a document takes part at all.
 */
#include "consistency/posting/document_ledger.h"

#include "consistency/posting/posting.h"
#include "consistency/totals/totals.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/values/clock.h"

namespace tavelorn::consistency {

DocumentLedger::DocumentLedger(Inspection& run, const Unit& unit, Record header, QString author)
    : run_(run), unit_(unit), header_(std::move(header)), document_(header_[sypohb::doklad]),
      author_(std::move(author)) {}

std::vector<Record> DocumentLedger::lines(const QString& causes) const {
    std::vector<Record> found = liveRows(unit_, uckohb::table, "doklad").startingWith(document_).records();
    // The causes are single letters in one string, so "BJ" lets lines of cause B or J through. The
    // cause is padded because an empty string would be found in any text.
    std::erase_if(found, [&](const Record& line) { return !causes.contains(line.padded(uckohb::pricina)); });
    return found;
}

std::optional<Record> DocumentLedger::differenceLineOf(const Record& line) const {
    constexpr int vatCodeWidth = 3;
    // Up to three characters odkazc holds a VAT code and links to nothing; a longer value is the
    // ident of another line.
    if (line[uckohb::odkazc].size() <= vatCodeWidth)
        return std::nullopt;
    Cursor linked = unit_.open(uckohb::table, "ident");
    if (!linked.seek(line[uckohb::odkazc]) || linked[uckohb::pricina] != "D")
        return std::nullopt;
    return linked.record();
}

Record DocumentLedger::newLine(const QString& cause, const QString& account, bool debit) const {
    // Nothing is stored until the record is passed to add().
    return unit_.open(uckohb::table)
        .newRecord()
        .set(uckohb::doklad, document_)
        .set(uckohb::pricina, cause)
        .set(uckohb::ucetno, account)
        .set(uckohb::ucstr, debit)
        .set(uckohb::datum, header_[sypohb::phdat])
        .set(uckohb::dmena, header_[sypohb::mena])
        .set(uckohb::stredisko, header_[sypohb::stredisko])
        .set(uckohb::projekt, header_[sypohb::projekt])
        .set(uckohb::prno, header_[sypohb::prno])
        .set(uckohb::prkod, header_[sypohb::prkod]);
}

Record DocumentLedger::add(Record line) {
    // The parameter is a copy, so the caller's record stays without author and date.
    line.set(uckohb::zadaval, author_).set(uckohb::datzada, Clock::now());
    Record stored = unit_.open(uckohb::table).insert(line, run_.service());
    settleSums(line);
    return stored;
}

void DocumentLedger::rewrite(const Record& line, Changes changes) {
    changes.emplace_back(uckohb::opravil, author_);
    changes.emplace_back(uckohb::datopra, Clock::now());
    cursorOn(line).update(changes, run_.service());
    // The open item settled is the one in the line as passed, so changes that move a line to
    // another item must have that item settled separately.
    settleSums(line);
}

void DocumentLedger::cancel(const Record& line) {
    // The row stays in the table. Setting zruseno is what makes liveRows() pass over it, and the
    // row is signed TESTKOHB whatever author_ holds.
    cursorOn(line).update({{uckohb::doklad, line[uckohb::doklad].lowered()},
                           {uckohb::saldo, line[uckohb::saldo].lowered()},
                           {uckohb::opravil, "TESTKOHB"},
                           {uckohb::datopra, Clock::now()},
                           {uckohb::zruseno, true}},
                          run_.service());
    // The record still has the numbers from before the update, so the right open item is settled.
    settleSums(line);
}

void DocumentLedger::remove(const Record& line) {
    // A live difference line would lose the payment it belongs to, so it is cancelled first; one
    // already cancelled is left as it is.
    if (const std::optional<Record> difference = differenceLineOf(line);
        difference && !(*difference)[uckohb::zruseno])
        cancel(*difference);
    cursorOn(line).remove(run_.service());
    settleSums(line);
}

Cursor DocumentLedger::cursorOn(const Record& line) const {
    Cursor ledger = unit_.open(uckohb::table, "ident");
    // The line must have been read from the table, because it is found again by its ident.
    ledger.seek(line[uckohb::ident]);
    return ledger;
}

void DocumentLedger::settleSums(const Record& line) {
    // Several writes to one document queue its sums once, as they share a key. A line without an
    // open item queues no paid sums, since settleDocument() passes over an empty number.
    settleDocument(run_, postedSums, document_);
    settleDocument(run_, paidSums, line[uckohb::saldo]);
}

bool awaitsPosting(const Unit& unit, const Record& header) {
    // A document without a posting date that already has a live line does not wait; it is checked
    // like a posted one.
    return header[sypohb::phdat].isEmpty() && !isProduction(unit) &&
           !liveRows(unit, uckohb::table, "doklad").seek(header[sypohb::doklad]);
}

void settlePosting(Inspection& run, const DocumentCheck& check, const DocumentNumber& document) {
    const std::optional<Unit> unit = Unit::of(run.firm(), document);
    // A document with no live line is left out, so that settling does not post it for the first
    // time.
    if (unit && liveRows(*unit, uckohb::table, "doklad").seek(document))
        settleDocument(run, check, document);
}

} // namespace tavelorn::consistency
