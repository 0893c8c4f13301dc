/*
 * Revalues foreign-currency documents to a day's middle rate and posts the change in home currency
 * as pairs of ledger lines. runExchangeDifferences finds or creates the accounting document,
 * revalue walks the chosen headers, and for each one balancesOf and revalued give the difference
 * that post writes. Line A of a pair stands on the document's open item and line B on the gain or
 * loss account; each holds the other's ident in odkazc. A new document must exist before the first
 * pair is posted and is unlocked only after the last.
 */
#include "accounting/revaluation/exchange_differences.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/look_ups/code_lists.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/posting/ledger_lines.h"
#include "documents/posting/run_document.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucmeny.h"
#include "pricing/amounts/rounding.h"

namespace tavelorn {
namespace {

// Written as the partner code by newDocument and looked for by isExchangeDifferencesDocument.
// Changing it would leave documents already made unrecognised.
const QString runPartner = QStringLiteral("DOKURO");

/// A new document of the run, locked for this session until the run ends (`plndoklad`).
DocumentNumber newDocument(const ExchangeDifferencesRun& run) {
    Record header = runDocumentHeader(run.target, run.date);
    QString text = "Výpočet kurzových rozdílů pro " + run.module;
    if (!run.unit.isEmpty())
        text += " " + run.unit;
    // The session's mark in ajmeno is the lock; release clears it by writing an empty string.
    header.set(sypohb::prkod, runPartner).set(sypohb::popis, text).set(sypohb::ajmeno, session().gaktzamek);
    stampCreated(header);
    Cursor headers = openHeaders(run.target);
    GuardedTransaction transaction(run.target.firm());
    // The number is taken from the row that MainIns returns, since the header passed in does not
    // carry the final one.
    const DocumentNumber number = MainIns(headers, header, WriteContext(run.target))[sypohb::doklad];
    transaction.commit();
    return number;
}

// Clears the lock in a transaction of its own. A document that can no longer be found is passed
// over silently.
void release(const Unit& target, const DocumentNumber& document) {
    Cursor headers = openHeaders(target);
    if (!headers.seek(document))
        return;
    GuardedTransaction transaction(target.firm());
    MainEdit(headers, Record(headers.record()).set(sypohb::ajmeno, QString()), WriteContext(target));
    transaction.commit();
}

/// The open balances of a document on its own account and open item, each line signed by its side.
struct Balances {
    Decimal currency; ///< SCASTKA, in the document's currency
    Decimal home;     ///< CASTKA
    bool any = false;
};

Balances balancesOf(const Unit& books, const Record& header, Date date) {
    Balances sums;
    Cursor lines = books.open(uckohb::table, "saldono");
    for (const Record& line : lines.startingWith(header[sypohb::ucetno], header[sypohb::doklad])) {
        if (line[uckohb::zruseno])
            continue;
        // Set before the date test, so a document with only later lines still counts as having
        // lines; both its sums stay zero and nothing is posted for it.
        sums.any = true;
        if (Date(line[uckohb::datum]) > date)
            continue;
        // Amounts on the header's side add and those on the other side subtract: an invoice of 100
        // with a payment of 40 leaves 60.
        const int sign = line[uckohb::ucstr] == header[sypohb::ucstr] ? 1 : -1;
        sums.currency += sign * line[uckohb::scastka];
        sums.home += sign * line[uckohb::castka];
    }
    return sums;
}

/// What the document's home balance should be at the day's middle rate.
Decimal revalued(const Unit& books, const Record& currency, Decimal balance, Date date) {
    // A settled currency balance is worth nothing at any rate, so no rate is looked up. A home
    // balance of 12.50 left over then gives a difference of -12.50, which clears it.
    if (balance.isZero())
        return 0;
    const Decimal rate = VratStred(books, currency[ucmeny::mena], date);
    // The setting tells which way the rate is quoted: 100 at a rate of 25 gives 2500 by
    // multiplying, and 100 at 0.04 gives the same 2500 by dividing.
    const bool reversed = Ispris("REVERZKURZ", {.module = "UC"});
    return ZAOKR(reversed ? balance / rate : balance * rate, currency[ucmeny::zaokr], "R");
}

/// The line of the pair on the open item (line A), or the cursor at the end.
Cursor pairLine(const Unit& books, const DocumentNumber& document, const Record& header) {
    Cursor lines = books.open(uckohb::table, "doklad");
    for (const Record& line : lines.startingWith(document, "Z", header[sypohb::ucetno])) {
        if (line[uckohb::saldo] == header[sypohb::doklad] && !line[uckohb::zruseno])
            return lines;
    }
    // Going one past the last row makes atEnd() true, which is how post learns that there is no
    // pair yet.
    lines.bottom();
    lines.next();
    return lines;
}

// A blank ident is not sought, because a line A without a partner has an empty odkazc. The answer
// is then the end position, and post creates line B.
Cursor lineByIdent(const Unit& books, const QString& ident) {
    Cursor lines = books.open(uckohb::table, "ident");
    if (ident.trimmed().isEmpty() || !lines.seek(ident)) {
        lines.bottom();
        lines.next();
    }
    return lines;
}

// Only builds the record; storeLine saves it. The cause "Z" is part of the key by which pairLine
// finds the line again.
Record newLine(const Unit& books, const DocumentNumber& document, Date date) {
    Record line = books.open(uckohb::table).newRecord();
    line.set(uckohb::doklad, document).set(uckohb::datum, date).set(uckohb::pricina, "Z");
    return line;
}

/// Adds `difference` to the document's pair in the run's document, in one transaction.
void post(const Unit& books, const ExchangeDifferencesRun& run, const DocumentNumber& document,
          const Record& header, const Record& currency, Decimal difference) {
    const bool side = header[sypohb::ucstr];
    GuardedTransaction transaction(books.firm());
    Cursor a = pairLine(books, document, header);
    if (a.atEnd()) {
        Record line = newLine(books, document, run.date);
        line.set(uckohb::ucetno, header[sypohb::ucetno])
            .set(uckohb::saldo, header[sypohb::doklad])
            .set(uckohb::ucstr, side);
        storeLine(books, a, line);
        // Line A is read back after storing because line B needs its ident for the link.
        a = pairLine(books, document, header);
    }
    Cursor b = lineByIdent(books, a[uckohb::odkazc]);
    if (b.atEnd()) {
        Record line = newLine(books, document, a[uckohb::datum]);
        // This account only lets the new line be stored; the final write below picks gain or loss
        // by the side.
        line.set(uckohb::ucetno, currency[ucmeny::ucetkzt])
            .set(uckohb::ucstr, !a[uckohb::ucstr])
            .set(uckohb::odkazc, a[uckohb::ident]);
        const QString ident = storeLine(books, b, line)[uckohb::ident];
        // Completes the link in the other direction, so that the next run gets from A to B by
        // ident.
        storeLine(books, a, Record(a.record()).set(uckohb::odkazc, ident));
        a = pairLine(books, document, header);
        b = lineByIdent(books, ident);
    }
    // Amounts are stored without a sign, so the side supplies it. With 30 on the document's side
    // and a difference of -50 the total is -20: line A moves to the opposite side with 20 and line
    // B takes the side it left.
    const Decimal before = a[uckohb::ucstr] == side ? a[uckohb::castka] : -a[uckohb::castka];
    const Decimal total = before + difference;
    const bool aDebit = total >= 0 ? side : !side;
    const Decimal amount = total.abs();
    // Sets castka and dcastka but not scastka, as a rate difference changes only the home value
    // and not what is owed in the currency.
    storeLine(books, a,
              Record(a.record())
                  .set(uckohb::ucstr, aDebit)
                  .set(uckohb::castka, amount)
                  .set(uckohb::dcastka, amount));
    // The counter line is a gain when it is a credit, a loss when it is a debit.
    storeLine(books, b,
              Record(b.record())
                  .set(uckohb::ucstr, !aDebit)
                  .set(uckohb::ucetno, aDebit ? currency[ucmeny::ucetkzi] : currency[ucmeny::ucetkzt])
                  .set(uckohb::castka, amount)
                  .set(uckohb::dcastka, amount));
    transaction.commit();
}

void revalue(const Unit& books, const ExchangeDifferencesRun& run, const DocumentNumber& document) {
    const QString home = books.homeCurrency();
    const QString selection = run.module + run.unit;
    Cursor currencies = books.open(ucmeny::table, "mena");
    // The accounting set stands in for the document set too, so the headers come from the same set
    // as the ledger lines.
    Cursor headers =
        Unit(books.firm(), {.documents = books.sets().accounting, .accounting = books.sets().accounting})
            .open(sypohb::table, "doklad");
    // With an empty unit the prefix is the module alone and covers all its units.
    for (const Record& header : headers.startingWith(Prefix{selection})) {
        const QString currency = header[sypohb::mena];
        if (currency == home || !currencies.seek(currency))
            continue;
        // Without both accounts the counter line would stand on no account.
        if (currencies[ucmeny::ucetkzi].isEmpty() || currencies[ucmeny::ucetkzt].isEmpty())
            continue;
        const Balances sums = balancesOf(books, header, run.date);
        if (!sums.any)
            continue;
        // A balance of 100 booked at 2500 and now worth 2550 gives 50. Once posted, that 50 is
        // part of the home sum, so a later rate of 26 adds only another 50 to the pair.
        const Decimal difference = revalued(books, currencies.record(), sums.currency, run.date) - sums.home;
        if (!difference.isZero())
            post(books, run, document, header, currencies.record(), difference);
    }
}

} // namespace

// The test is on the beginning of the code, so a longer partner code that starts the same way also
// passes.
bool isExchangeDifferencesDocument(const Record& header) {
    return header.padded(sypohb::prkod).startsWith(runPartner);
}

DocumentNumber runExchangeDifferences(const ExchangeDifferencesRun& run) {
    const Unit books(run.target.firm(), {.accounting = run.target.sets().accounting});
    DocumentNumber document = run.document;
    bool created = false;
    // An empty number is not sought at all. The document is made before any difference is known,
    // so a run that finds nothing to post still leaves its header behind.
    if (Cursor headers = openHeaders(run.target); document.isEmpty() || !headers.seek(document)) {
        document = newDocument(run);
        created = true;
    }
    revalue(books, run, document);
    // Only a lock set by this run is lifted; an existing document's ajmeno is left as it was.
    if (created)
        release(run.target, document);
    return document;
}

} // namespace tavelorn
