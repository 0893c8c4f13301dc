/*
 * Decides whether items may be added to a document or cancelled, cancels them in its working copy,
 * and keeps the totals and the rounding line in step. delpol() tests the current row with
 * mayCancel(), marks it in cancel() and, for requests and invoices, has kontrnezaokrcenu() work
 * out the rounding again. These steps share the copy's position: cancel() acts on whatever row the
 * copy stands on. A cancelled row is marked and stays in the copy. delkont() stands apart and
 * works on a ledger cursor.
 */
#include "documents/framework/item_operations.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "core/writes/row_writes.h"
#include "handles/card_fields.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/formula/variables.h"
#include "pricing/amounts/currency.h"
#include "pricing/amounts/rounding.h"
#include "pricing/card.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/lines/line_defaults.h"

namespace tavelorn {
namespace {

// Takes the place of the document's number in the keys made here; isProvisional() looks for it
// there.
const QString provisional = "ZZZZZZZZ";

/// The copy's row stays where it was, whatever the work in between does with it.
class KeepRow {
public:
    explicit KeepRow(Cursor& copy) : copy_(copy), row_(copy.recordNumber()) {}
    ~KeepRow() {
        // Runs on every way out of the scope. When the copy stood on no row to begin with, it goes
        // to the top.
        if (row_)
            copy_.goTo(row_);
        else
            copy_.top();
    }

private:
    Cursor& copy_;
    RecordNumber row_;
};

// Relies on the module and unit number taking exactly four characters together at the start of the
// key.
bool isProvisional(const QString& key) {
    return key.mid(4, 8) == provisional;
}

/// Seven characters that no other rounding line of this run has.
QString uniqueTail() {
    // The counter runs on across documents and is never reset: the first call gives 0000001, the
    // next 0000002.
    static int counter = 0;
    return zeroPadded(++counter, 7);
}

/// The first rounding line not cancelled, or at the end.
bool findRoundingLine(EditedDocument& document, Cursor& copy) {
    // Moves the copy: after true it stands on the line, and callers read and update it as the
    // current row.
    return copy.locate([&](const Record& row) { return isRoundingLine(document.unit(), row); });
}

Record newRoundingLine(EditedDocument& document) {
    const Unit& unit = document.unit();
    const Record& header = document.header();
    Record line = document.items().newRecord();
    const QString workItem = unit.row()[syjedn::zaokrkod];
    // A unit that names no work item is not looked up; its empty card leads to the plain line
    // below.
    const Card card = workItem.isEmpty() ? Card{} : cardOf(unit, "VK", workItem);
    const bool sale = !header[sypohb::skstr];
    QString vat = unit.row()[syjedn::zaokrdph];
    // A card that was not found has no code, and the line then becomes a plain one of type NE,
    // with only the unit's VAT code.
    if (card.row.has(card_fields::kod) && !card.row[card_fields::kod].isEmpty()) {
        line.set(skpzhb::typ, "VK").set(skpzhb::kod, card.row[card_fields::kod]);
        line.set(skpzhb::popis, card.row[card_fields::popis]).set(skpzhb::lokace, unit.sets().stock);
        // The unit's VAT code for rounding goes first; the card's, chosen by sale or purchase,
        // only fills an empty one.
        if (vat.isEmpty())
            vat = card.row[sale ? card_fields::dphprod : card_fields::dphnak];
    } else {
        line.set(skpzhb::typ, "NE").set(skpzhb::kod, "ZAOKROUHLENI").set(skpzhb::popis, "Zaokrouhlení");
    }
    line.set(skpzhb::dphkod, vat);
    line.set(skpzhb::stredisko, header[sypohb::stredisko]).set(skpzhb::projekt, header[sypohb::projekt]);
    line.set(skpzhb::datusk, header[sypohb::phdat]);
    // With a module and unit of four characters the key has 4 + 8 + 1 + 7 = 20, and the counter at
    // its end keeps it apart from other rounding lines.
    const QString key = unit.module() + unit.number() + provisional + "Z" + uniqueTail();
    line.set(skpzhb::cislopz, key);
    // An invoice row has a key of its own besides the request's. Both get the same value here, and
    // being provisional it passes mayCancelInvoiceItem().
    if (document.itemKind() == ItemKind::Invoice)
        line.set(skuchb::cislouc, key);
    return line;
}

/// A total in crowns is rounded as the unit says; one in another currency as that currency is, since whole
/// crowns mean nothing to a customer paying in euros.
Decimal totalPlaces(const Unit& unit, const Record& header) {
    // A header without the currency field is treated as one with an empty currency.
    const QString currency = header.has(sypohb::mena) ? QString(header[sypohb::mena]) : QString();
    return priceCurrency(unit, currency).isEmpty() ? unit.row()[syjedn::zaokr]
                                                   : currencyPlaces(unit, currency);
}

/// Gives a rounding line the signed difference as its amount with VAT.
void priceRoundingLine(EditedDocument& document, Record& line, Decimal difference) {
    const Unit& unit = document.unit();
    const bool receipt = document.header()[sypohb::skstr];
    line.set(skpzhb::ucstr, PLNUCSTR(unit, receipt));
    // A negative difference turns the stock side round. On a sale, where `receipt` is false, -0.40
    // gives a line with skstr true, djcena 0.40 and, while it is priced, mnoz -1.
    line.set(skpzhb::skstr, difference < 0 ? !receipt : receipt);
    line.set(skpzhb::djcena, difference.abs())
        .set(skpzhb::sleva, 0)
        .set(skpzhb::mnoz, difference < 0 ? -1 : 1);
    PLNCENU(unit, line, currencyOf(document.header()), {.gross = true});
    // The quantity is -1 only while PLNCENU() works out the amounts, so that they take the sign;
    // the stored line has 1.
    line.set(skpzhb::mnoz, 1).set(skpzhb::zmena, true);
}

bool isPartlyFulfilled(const Record& item) {
    return !item[skpzhb::dodano].isZero() || !item[skpzhb::mnozuc].isZero();
}

CancelVerdict refused(const QString& group, int number) {
    return {.group = group, .number = number};
}

/// The documents whose FIFO layers refer to a delivery row, or to its transfer pair.
QStringList layerUsers(EditedDocument& document, const Record& item) {
    // A row's key begins with the twelve characters of its document's number, so left(12) turns
    // each layer found into the document that owns it.
    QStringList users;
    Cursor layers = document.unit().open(skrohb::table);
    const QString key = item.padded(skzbhb::cislozb);
    for (const Record& layer : layers.all()) {
        if (layer.padded(skrohb::odkazzb) == key)
            users << layer.padded(skrohb::cislozb).left(12);
    }
    const QString pair = item[skzbhb::cislopr];
    // The pair is tried only when no layer refers to the row itself, and only for a row with skstr
    // false that has a request key.
    if (users.isEmpty() && !item[skzbhb::skstr] && !pair.isEmpty()) {
        for (const Record& layer : layers.all()) {
            if (layer[skrohb::cislopz] == pair && !layer[skrohb::cislozb].isEmpty())
                users << layer.padded(skrohb::cislozb).left(12);
        }
    }
    // A document with several layers on the row is named once.
    users.removeDuplicates();
    return users;
}

// An item with nothing delivered or invoiced passes at once. One that is partly fulfilled passes
// only if nothing was invoiced, the unit has DELDODL and the call is not quiet, so cancelling all
// the others never takes it.
CancelVerdict mayCancelRequest(EditedDocument& document, const Record& item, bool quiet) {
    if (!isPartlyFulfilled(item))
        return {};
    const Unit& unit = document.unit();
    const bool deliveredOnly = item[skpzhb::mnozuc].isZero();
    if (quiet || !deliveredOnly || !Ispris("DELDODL", placeOf(unit)))
        return refused("POLOZKY", 54);
    // For stock goods with skstr true, the location must still hold what was delivered: with
    // dodano 5 and stav 3 the item is refused. A missing stock row counts as 0.
    if (item[skpzhb::typ] == u"SK" && item[skpzhb::skstr]) {
        Cursor state = unit.open(skstlo::table, "kod");
        const Decimal stock = state.seek(item[skpzhb::lokace], item[skpzhb::kod]) ? state[skstlo::stav] : 0_d;
        if (stock < item[skpzhb::dodano])
            return refused("POLOZKY", 54);
    }
    return {};
}

CancelVerdict mayCancelInvoiceItem(EditedDocument& document, const Record& item) {
    const QString own = item.padded(skuchb::cislouc).left(12),
                  request = item.padded(skuchb::cislopz).left(12);
    // Only an item whose request key lies in the invoice's own document goes on to the test below.
    // One made from another document's request passes, and so does one whose key is still
    // provisional.
    if (own != request || isProvisional(own))
        return {};
    Cursor requests = document.unit().open(skpzhb::table, "cislopz");
    if (requests.seek(item.padded(skuchb::cislopz)) && requests[skpzhb::typ] == u"SK" &&
        !requests[skpzhb::dodano].isZero())
        return refused("POLOZKY", 54);
    return {};
}

CancelVerdict mayCancelDelivery(EditedDocument& document, const Record& item, bool quiet) {
    // Comes before the other tests, so that layers in use stop the cancelling whatever the row's
    // side or source.
    if (const QStringList users = layerUsers(document, item); !users.isEmpty())
        return {.group = "POLOZKY", .number = 74, .asksToList = true, .users = users};
    if (item[skzbhb::skstr])
        return {};
    const DocumentNumber request(item[skzbhb::cislopz].left(12));
    // A request number that leads to no unit leaves nothing more to test, and the row may go.
    const std::optional<Unit> source = Unit::of(document.unit().firm(), request);
    if (!source)
        return {};
    const Record& module = source->moduleRow();
    const bool makes = module[symods::ismont] || module[symods::typm] == u"V";
    // PRIMODEL lifts the test of the product below, but not in a quiet call, so such a row is kept
    // when all the others are cancelled.
    if (!makes || (!quiet && Ispris("PRIMODEL", {.module = source->module()})))
        return {};
    Cursor requests = document.unit().open(skpzhb::table, "cislopz");
    // The test concerns only a component: a request row that exists, is not the head row and has
    // skstr false.
    if (!requests.seek(item.padded(skzbhb::cislopz)) || requests[skpzhb::hlav] || requests[skpzhb::skstr])
        return {};
    // The prefix holds the search to rows of the same source document. Once its head row has a
    // delivered quantity, the component's delivery is refused.
    for (const Record& row : requests.startingWith(Prefix{request.padded()})) {
        if (row[skpzhb::hlav] && !row[skpzhb::dodano].isZero())
            return refused("STAVY", 5);
    }
    return {};
}

/// Takes the item out of the copy and the totals; its serial numbers and components go with it.
void cancel(EditedDocument& document) {
    Cursor& copy = document.items();
    // A copy of the row, because its amounts are still needed for the totals and the marks are
    // then set on it.
    Record item = copy.record();
    const ItemKind kind = *document.itemKind();
    RUSPOLS(kind, item.padded(document.itemKey()), document.serialNumbers(), document.components());
    const bool priced = kind == ItemKind::Request || kind == ItemKind::Invoice;
    // A travel order's total is the sum of its compensations, so a cancelled one leaves it too.
    if ((priced || kind == ItemKind::Travel) && document.keepsTotals) {
        document.totals.doklcena -= item[skpzhb::dcena];
        document.totals.dokldph -= item[skpzhb::dcenadph];
        // The unrounded total never contained a rounding line, so cancelling one must not lower
        // it.
        if (!isRoundingLine(document.unit(), item))
            document.totals.nezaokrdoklcena -= item[skpzhb::dcena];
    }
    copy.update(item.set(skpzhb::zruseno, true).set(skpzhb::zmena, true));
}

// A verdict with asksToList puts its message as a question; only after a yes is the list of
// documents shown.
void tellRefusal(const CancelVerdict& verdict) {
    if (!verdict.asksToList) {
        Chyba(verdict.group, verdict.number);
        return;
    }
    if (Chyba(verdict.group, verdict.number)) {
        // Lends the list to the message as the variable `doklady`, and must live until that
        // message has been shown.
        const Scope lent{{"doklady", verdict.users.join(", ")}};
        Chyba("POLOZKY", 174);
    }
}

/// Cancels every other item that passes the quiet tests; true when any was kept.
bool cancelTheOthers(EditedDocument& document) {
    Cursor& copy = document.items();
    bool kept = false;
    // Goes through the copy itself and not a clone, because cancel() takes the row on which the
    // copy stands.
    for (const Record& row : copy.all()) {
        // Rounding lines are neither cancelled nor reported as kept; the caller has
        // kontrnezaokrcenu() settle them afterwards.
        if (isRoundingLine(document.unit(), row))
            continue;
        if (mayCancel(document, row, true))
            cancel(document);
        else
            kept = true;
    }
    return kept;
}

} // namespace

// The first test that fails tells its message and ends the check, so the user hears of one missing
// field at a time.
bool mayAddItem(const EditedDocument& document) {
    // A production's items are the components of its product, and the product is made for a partner. An order
    // kept as a service case asks the same, but POVOLKOD lets its items come before the product.
    if (document.unit().moduleRow()[symods::isvyr] || document.asServiceCase) {
        // POVOLKOD excuses the missing product only for a service case; a plain production needs
        // it whatever the right says.
        if (document.header()[sypohb::kodsest].isEmpty() &&
            (!document.asServiceCase || !Ispris("POVOLKOD", placeOf(document.unit()))))
            return Chyba("POLOZKY", 67), false;
        if (document.header()[sypohb::prkod].isEmpty())
            return Chyba("POLOZKY", 68), false;
    }
    // A service job is on a device of a model, done for a customer.
    if (document.unit().moduleRow()[symods::typm] == u"S") {
        if (document.header()[sypohb::kodsest].isEmpty() && !Ispris("POVOLKOD", placeOf(document.unit())))
            return Chyba("POLOZKY", 167), false;
        if (document.header()[sypohb::prkod].isEmpty())
            return Chyba("POLOZKY", 168), false;
    }
    if (document.header()[sypohb::prkod].isEmpty() && document.needsPartnerForItems())
        return Chyba("DOKLAD", 4), false;
    // A transfer's rows take their destination from the header, so it comes first.
    if (document.unit().moduleRow()[symods::ispres] && document.header()[sypohb::dolokace].isEmpty())
        return Chyba("ULOZENI", 22), false;
    // An assembly's components come into its one location.
    if (document.unit().moduleRow()[symods::ismont] && document.header()[sypohb::zlokace].isEmpty())
        return Chyba("POLOZKY", 52), false;
    return true;
}

// Can be called after any change of items, as it works from the rows and not from the earlier
// difference. It brings the line and the totals to the same result when nothing has changed, and
// puts the copy back on its row.
void kontrnezaokrcenu(EditedDocument& document) {
    if (!document.roundsTotal() || !document.keepsTotals || !document.hasCopies())
        return;
    const Unit& unit = document.unit();
    Cursor& copy = document.items();
    const KeepRow back(copy);

    Decimal unrounded;
    // Summed without the rounding line, or the earlier rounding would enter the new one.
    for (const Record& row : copy.clone().all()) {
        if (!isRoundingLine(unit, row))
            unrounded += row[skpzhb::dcena];
    }
    document.totals.nezaokrdoklcena = unrounded;
    const Decimal places = totalPlaces(unit, document.header());
    // The amount the line has to add: when ZAOKR() turns 123.40 into 123, the difference is -0.40.
    const Decimal difference = ZAOKR(unrounded, places, unit.row()[syjedn::zaokrzp]) - unrounded;

    const bool hasLine = findRoundingLine(document, copy);
    // The old line's amounts leave the totals before it is priced again; otherwise each call would
    // add the rounding once more.
    if (hasLine) {
        document.totals.doklcena -= copy[skpzhb::dcena];
        document.totals.dokldph -= copy[skpzhb::dcenadph];
    }
    // An exact total needs no line, so one left from before is marked as cancelled, and its
    // amounts are already out of the totals.
    if (difference.isZero()) {
        if (hasLine)
            copy.update(Record(copy.record()).set(skpzhb::zruseno, true).set(skpzhb::zmena, true));
        return;
    }
    // An existing line is priced again in place and keeps its key; a new one is made only when
    // there is none.
    Record line = hasLine ? copy.record() : newRoundingLine(document);
    priceRoundingLine(document, line, difference);
    if (hasLine)
        copy.update(line);
    else
        copy.insert(line);
    document.totals.doklcena += line[skpzhb::dcena];
    document.totals.dokldph += line[skpzhb::dcenadph];
}

// A default CancelVerdict allows the cancelling, so a kind without a test of its own, such as
// Travel, passes. The document must have an item kind, since it is read without a check.
CancelVerdict mayCancel(EditedDocument& document, const Record& item, bool quiet) {
    const Record& module = document.unit().moduleRow();
    CancelVerdict verdict;
    switch (*document.itemKind()) {
    case ItemKind::Request: verdict = mayCancelRequest(document, item, quiet); break;
    case ItemKind::Invoice: verdict = mayCancelInvoiceItem(document, item); break;
    case ItemKind::Delivery: verdict = mayCancelDelivery(document, item, quiet); break;
    case ItemKind::Travel: break;
    }
    // A further condition for production modules: an item that passed its kind's test is still
    // refused when mnozopr is not 0.
    if (verdict && module[symods::isvyr] && item.has(skpzhb::mnozopr) && !item[skpzhb::mnozopr].isZero())
        return refused("POLOZKY", 55);
    return verdict;
}

bool delpol(EditedDocument& document, const CancelOptions& options) {
    if (!document.hasCopies() || document.items().atEnd())
        return Chyba("POLOZKY", 44), false;
    // With testsCurrent off the default verdict lets the row through, and the caller answers for
    // the test.
    if (const CancelVerdict verdict =
            options.testsCurrent ? mayCancel(document, document.items().record(), false) : CancelVerdict{};
        !verdict) {
        tellRefusal(verdict);
        return false;
    }
    if (options.confirm && !Chyba("POLOZKY", 1))
        return false;
    const ItemKind kind = *document.itemKind();
    const bool priced = kind == ItemKind::Request || kind == ItemKind::Invoice;
    cancel(document);
    // Must follow cancel(), so that the sum no longer contains the cancelled row.
    if (priced)
        kontrnezaokrcenu(document);

    // For priced kinds a rounding line left alone does not count as another item, so the user is
    // not asked about it. The clone leaves the copy's position as it is.
    Cursor remaining = document.items().clone();
    const bool othersLeft =
        remaining.locate([&](const Record& row) { return !priced || !isRoundingLine(document.unit(), row); });
    // The question comes last in the condition, so it is put only when there are other items and
    // the user has the right.
    if (options.offerAll && othersLeft && Ispris("SKUPDEL", {.module = "SK"}) && Chyba("POLOZKY", 100)) {
        const bool kept = cancelTheOthers(document);
        if (priced)
            kontrnezaokrcenu(document);
        // Tells the user that some items did not pass their tests and stay in the document.
        if (kept)
            Chyba("POLOZKY", 101);
    }
    // Leaves the copy on a row for the window whenever it still has one.
    if (document.items().atEnd())
        document.items().top();
    return true;
}

void delkont(Cursor& ledger, bool withDifference) {
    const auto cancelLine = [](Cursor& lines) {
        Record row = lines.record();
        row.set(uckohb::doklad, row[uckohb::doklad].lowered())
            .set(uckohb::saldo, row[uckohb::saldo].lowered());
        row.set(uckohb::zruseno, true);
        stampChanged(row);
        MainEdit(lines, row);
    };
    // Both values are read before the line is cancelled, since cancelLine() rewrites saldo.
    const DocumentNumber openItem = ledger[uckohb::saldo];
    const QString link = ledger[uckohb::odkazc].trimmed();
    cancelLine(ledger);
    // The linked line is looked for only when the caller asks for it and the cancelled line had
    // both an open item and a link.
    if (openItem.isEmpty() || link.isEmpty() || !withDifference)
        return;
    // The search uses a clone, so the caller's ledger stays out of it. The link must lead to a
    // line whose pricina is D; any other line is left alone.
    Cursor linked = ledger.clone();
    if (linked.orderBy("ident").seek(link) && linked[uckohb::pricina] == u"D")
        cancelLine(linked);
}

} // namespace tavelorn
