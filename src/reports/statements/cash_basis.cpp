/*
 * Restates the accounting journal so that invoice lines count by what was paid, dated on the day
 * of payment. `cashBasisJournal` feeds the journal line by line to `CashBasis::take`, which passes
 * other documents through whole and looks up the invoice for documents starting with F. The first
 * line of an invoice loads its header, VAT, deducted advances and payments, and later lines reuse
 * them. `recognised` then says how much of a line counts, and `take` spreads it over the payments,
 * one copy for each. Taking VAT lines uses up the VAT held in those shared payments, so one
 * `CashBasis` serves a single pass.
 */
#include "reports/statements/cash_basis.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "documents/saving/item_kind.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"

#include <algorithm>
#include <map>
#include <optional>

namespace tavelorn {
namespace {

const QString journalAlias = "DetJuDenik";

Decimal round2(Decimal amount) {
    return amount.rounded(2);
}

/// One payment of an invoice, or its deducted advances (then `paying` is the invoice itself).
struct Payment {
    DocumentNumber paying;
    Decimal amount; ///< the part that is not VAT; for the advances row the advances
    Decimal paid;   ///< the invoice's paid amount without VAT
    Date day;
    Decimal vat; ///< reduced as the VAT lines take it
    bool advances = false;
};

/// What the header and the lines of an invoice tell once for all its lines.
struct Invoice {
    QString account;
    bool side = false;
    Decimal total, paid, vat, advances, beforeAdvances;
    std::vector<Payment> payments;
};

/// The criterion `_JUZAL`: account prefixes of advances; an empty entry, or none at all, takes every account.
class AdvanceAccounts {
public:
    AdvanceAccounts() {
        const std::optional<Value> listed = variables::find("_JUZAL");
        // Splitting an empty text yields one empty entry, and every account starts with that.
        // Without the criterion, `addParts` therefore takes any negative line outside the VAT
        // accounts as an advance.
        prefixes_ = (listed ? listed->text() : QString()).split(u',');
    }
    bool match(const QString& account) const {
        return std::ranges::any_of(prefixes_,
                                   [&](const QString& prefix) { return account.startsWith(prefix); });
    }

private:
    QStringList prefixes_;
};

class CashBasis {
public:
    explicit CashBasis(const Unit& books) : books_(books) {
        for (const Record& account : books.open(uctype::table).all())
            if (account[uctype::evid] == u"PH" || account[uctype::evid] == u"EH")
                vatAccounts_.insert(account[uctype::ucetno]);
    }

    /// What a journal line becomes: none, one or several copies.
    void take(const Record& line, Cursor& out);

private:
    std::optional<Invoice>& invoiceOf(const DocumentNumber& document);
    void addParts(Invoice& invoice, const DocumentNumber& document);
    void addPayments(Invoice& invoice, const DocumentNumber& document, const Record& header);
    Decimal recognised(const Invoice& invoice, const Record& line) const;

    Unit books_;
    std::set<QString> vatAccounts_;
    AdvanceAccounts advanceAccounts_;
    // An empty optional remembers that a document is no invoice, so it is looked up once. Entries
    // are handed out by reference because `take` lowers the VAT in their payments from line to
    // line.
    std::map<QString, std::optional<Invoice>> invoices_;
};

// Both amount fields get the same figure; a day or open item that is not passed leaves the line's
// own in place.
void write(Cursor& out, Record copy, Decimal amount, std::optional<Date> day = {},
           std::optional<DocumentNumber> paying = {}) {
    copy.set(uckohb::castka, amount).set(uckohb::dcastka, amount);
    if (day)
        copy.set(uckohb::datum, *day);
    if (paying)
        copy.set(uckohb::saldo, *paying);
    out.insert(copy);
}

/// The VAT, the deducted advances and the amount before advances, from the invoice's own lines; all 0
/// for an invoice without items.
void CashBasis::addParts(Invoice& invoice, const DocumentNumber& document) {
    const std::optional<Unit> unit = Unit::of(books_.firm(), document);
    if (!unit || unit->open(skuchb::table, "cislouc").startingWith(document).count() == 0)
        return;
    for (const Record& line : books_.open(uckohb::table, "dokldph").startingWith(document)) {
        if (line[uckohb::zruseno])
            continue;
        const Decimal amount = line[uckohb::castka];
        // Lines opposite the invoice's side count as positive: for an invoice on the debit side, a
        // credit of 100 adds 100.
        const Decimal signedAmount = line[uckohb::ucstr] == invoice.side ? -amount : amount;
        if (vatAccounts_.contains(line[uckohb::ucetno])) {
            invoice.vat += signedAmount;
            // Negative VAT lines lower the VAT but not the amount before advances: 42 and -21
            // leave a VAT of 21, while 42 goes into `beforeAdvances`.
            if (amount > 0)
                invoice.beforeAdvances += signedAmount;
        } else if (amount < 0 && advanceAccounts_.match(line[uckohb::ucetno])) {
            invoice.advances -= amount;
        } else if (line[uckohb::ucetno] != invoice.account) {
            invoice.beforeAdvances += signedAmount;
        }
    }
}

/// The payments are the lines of the invoice's account that name it as their open item, on its other side;
/// the VAT counts as paid first.
void CashBasis::addPayments(Invoice& invoice, const DocumentNumber& document, const Record& header) {
    std::vector<Record> lines;
    for (const Record& line : books_.open(uckohb::table).all())
        if (!line[uckohb::zruseno] && line[uckohb::ucetno] == invoice.account &&
            line[uckohb::saldo] == document)
            lines.push_back(line);
    if (lines.empty())
        return;
    // The earliest payments use up the VAT, so the order decides the split; lines of the same day
    // keep their journal order.
    std::ranges::stable_sort(
        lines, [](const Record& a, const Record& b) { return a[uckohb::datum] < b[uckohb::datum]; });
    const Decimal p = invoice.paid, v = invoice.vat, z = invoice.advances;
    // `r` is the VAT still uncovered. With a VAT of 21 and payments of 10 and 111, the first is
    // all VAT (amount 0, vat 10, `r` 11) and the second covers the rest (amount 100, vat 11, `r`
    // 0).
    Decimal r = v;
    for (const Record& line : lines) {
        const Decimal c = line[uckohb::castka];
        if (line[uckohb::ucstr] == invoice.side || c.isZero())
            continue;
        Payment payment{.paying = line[uckohb::doklad],
                        .amount = 0,
                        .paid = p + z - v,
                        .day = line[uckohb::datum],
                        .vat = 0};
        if ((r * p >= 0 && c.abs() >= r.abs()) || (r * p < 0 && c >= r)) {
            payment.amount = c - r;
            payment.vat = r;
            r = 0;
        } else if (r * p >= 0) {
            r -= c;
            payment.amount = r.isZero() || r.sign() == c.sign() ? Decimal(0) : -r;
            payment.vat = c;
        } else {
            payment.amount = c - r;
            payment.vat = r;
            r = 0;
        }
        invoice.payments.push_back(payment);
    }
    if (z.isZero())
        return;
    Payment advances{
        .paying = document, .amount = z, .paid = 0, .day = header[sypohb::phdat], .vat = 0, .advances = true};
    if (invoice.payments.empty()) {
        const Decimal t = invoice.total, g = invoice.beforeAdvances;
        advances.paid = t.isZero() ? g : std::min(z, g);
        advances.vat = t.isZero() ? r : v > t ? v - t : Decimal(0);
    } else {
        // Adding `r` back leaves out only the VAT that payments have covered: with 10 paid on a
        // VAT of 21, `r` is 11 and the sum is exactly the advances.
        advances.paid = p + z - v + r;
        advances.vat = r;
    }
    invoice.payments.push_back(advances);
}

/// An invoice without a header is no invoice here: its lines pass as they are.
std::optional<Invoice>& CashBasis::invoiceOf(const DocumentNumber& document) {
    // The empty entry goes in first, so each early return below leaves the document marked as no
    // invoice.
    const auto [found, added] = invoices_.try_emplace(document.text());
    if (!added)
        return found->second;
    const std::optional<Unit> unit = Unit::of(books_.firm(), document);
    if (!unit)
        return found->second;
    Cursor headers = openHeaders(*unit);
    if (!headers.seek(document))
        return found->second;
    const Record header = headers.record();
    Invoice invoice{.account = header[sypohb::ucetno],
                    .side = header[sypohb::ucstr],
                    .total = header[sypohb::castka],
                    .paid = header[sypohb::uhraz]};
    // This must precede `addPayments`, which splits the payments by the VAT and advances found
    // here.
    addParts(invoice, document);
    addPayments(invoice, document, header);
    found->second = std::move(invoice);
    return found->second;
}

/// How much of a line counts as paid. A divisor of 0 leaves the line whole.
Decimal CashBasis::recognised(const Invoice& invoice, const Record& line) const {
    const Decimal a = line[uckohb::castka];
    const Decimal t = invoice.total, p = invoice.paid, v = invoice.vat, z = invoice.advances;
    // Deducted advances return 0 here so that `take` handles them in its own branch.
    if ((a < 0 && advanceAccounts_.match(line[uckohb::ucetno])) || a.isZero())
        return 0;
    if (p == t)
        return a;
    const auto share = [&](Decimal paid, Decimal whole) {
        return whole.isZero() ? a : round2(a * paid / whole);
    };
    if (p.isZero())
        return t <= 0 ? a : !z.isZero() ? std::min(z, a) : Decimal(0);
    // The VAT is covered first, so the share is taken without it: of a total of 121 with a VAT of
    // 21, a payment of 71 makes 50 / 100, and a line of 100 counts as 50.
    if (z.isZero())
        return p > v ? share(p - v, t - v) : t <= 0 ? a : Decimal(0);
    return p > v ? share(p + z - v, t + z - v) : t <= 0 ? a : std::min(z, a);
}

void CashBasis::take(const Record& line, Cursor& out) {
    const DocumentNumber document = line[uckohb::doklad];
    const Decimal a = line[uckohb::castka];
    std::optional<Invoice>* invoice = document.text().startsWith(u'F') ? &invoiceOf(document) : nullptr;
    if (!invoice || !*invoice) {
        if (!a.isZero())
            write(out, line, a);
        return;
    }
    Invoice& paid = **invoice;
    const Decimal r = recognised(paid, line);
    const QString account = line[uckohb::ucetno];
    if (!r.isZero()) {
        Decimal previous = a;
        for (Payment& payment : paid.payments) {
            Decimal x;
            if (account.startsWith("343") || account.startsWith("37900")) {
                // A VAT line takes what VAT the payment still holds, up to its own amount; `r`
                // only decided whether it is written at all.
                x = a < 0 ? std::max(a, payment.vat) : std::min(a, payment.vat);
                payment.vat -= x;
            } else {
                const Decimal c = payment.amount, p = payment.paid;
                if (c * p >= 0 && c.abs() > p.abs())
                    x = r;
                else if (c * p >= 0)
                    x = paid.total.isZero() ? previous : p.isZero() ? r : round2(r * c / p);
                else
                    x = c > p ? r : Decimal(0);
            }
            previous = x;
            write(out, line, x, payment.day, payment.paying);
        }
    } else if (!paid.advances.isZero() && advanceAccounts_.match(account)) {
        for (const Payment& payment : paid.payments) {
            if (payment.advances)
                write(out, line, -std::min(payment.amount, payment.paid), payment.day, document);
            else
                write(out, line, payment.amount < 0 ? payment.amount : Decimal(0), payment.day,
                      payment.paying);
        }
    }
}

} // namespace

Cursor& cashBasisJournal(const Cursor& source) {
    // The earlier result is dropped and built anew on each call. `source` lends only its field
    // definitions: its filter is not applied, and callers filter the result, whose dates may
    // differ from the journal's.
    workAreas::close(journalAlias);
    const Unit books(session().firm(), {.accounting = session().gucakt});
    Cursor out = makeScratchTable(source.shape()->definition().fields);
    CashBasis cash(books);
    for (const Record& line : books.open(uckohb::table).all())
        if (!line[uckohb::zruseno])
            cash.take(line, out);
    return workAreas::add(journalAlias, std::move(out));
}

} // namespace tavelorn
