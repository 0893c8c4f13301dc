/*
 * Fills a delivery note with rows for what a source document still has to move. GENERDLXX turns
 * the source kind into one of three walks, over corrected deliveries, expedition lines, or invoice
 * and request lines, and the chosen walk inserts rows with fresh item keys into the note's emptied
 * copies. Serial numbers come after the rows, because they are looked up row by row; outside
 * corrections they also need the source key that the walk remembered for each row. Two balance
 * functions over the stock layers cap the quantities, and the first reads of a request source can
 * be queued ahead of the walk.
 */
#include "documents/filling/deliveries_left.h"

#include "core/access/rights.h"
#include "documents/filling/item_target.h"
#include "documents/filling/source_rows.h"
#include "handles/skcisl.h"
#include "handles/skdjed.h"
#include "handles/skexhb.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/tables/held_reads.h"

#include <algorithm>

namespace tavelorn {
namespace {

enum class Source { Correction, Invoice, Expedition, Request };

/// The lines of a source of requests, their earlier deliveries and their serial numbers, read in one round
/// trip to a server: each is the first read that the filling makes of its table.
std::vector<std::function<void()>> requestReads(const EditedDocument& note, const DocumentNumber& source) {
    // The closures hold the unit by reference, so they must run while the unit that the note
    // returned still exists; the source number and the flag are copied into them.
    const Unit& stock = note.unit();
    const bool serialNumbers = note.hasSerialNumberCopy();
    return {
        [&stock, source] { stock.open(skpzhb::table, "cislopz").startingWith(source).begin(); },
        [&stock, source] { SourceRows(stock, skzbhb::table, "cislopz", skzbhb::cislopz).of(source.text()); },
        [&stock, source, serialNumbers] {
            // The closure stays in the list and does nothing for a note without a serial-number
            // copy, for which addSerialNumbers likewise returns early.
            if (serialNumbers)
                SourceRows(stock, skschb::table, "cislopz", skschb::cislopz).of(source.text());
        }};
}

// Only the leading four characters decide, so a longer kind that begins with them matches as well.
// An unknown or empty kind counts as a request.
Source sourceOf(const QString& kind) {
    if (kind.startsWith(u"ZBHB"))
        return Source::Correction;
    if (kind.startsWith(u"UCHB"))
        return Source::Invoice;
    if (kind.startsWith(u"EXHB"))
        return Source::Expedition;
    return Source::Request;
}

// A column that the row's table lacks is skipped silently, so callers can name fields that only
// some notes keep. The type_identity_t keeps the value out of type deduction: T comes from the
// field alone and the value converts to it.
template <class T>
void setIfHas(Record& row, Field<T> field, std::type_identity_t<T> value) {
    if (row.has(field))
        row.set(field, value);
}

// Applied to invoice lines as well as to request lines, so both tables must keep this column under
// the same name.
bool isStockItem(const Record& row) {
    return row[skpzhb::typ] == u"SK";
}

/// The live request that a row fulfils, or none.
std::optional<Record> requestOf(const Unit& stock, const QString& key) {
    // An empty key means that the line names no request, and it is turned away before any seek.
    Cursor requests = stock.open(skpzhb::table, "cislopz");
    if (key.isEmpty() || !requests.seek(key))
        return std::nullopt;
    return requests.record();
}

/// How many distribution units a quantity makes: whole ones only.
Decimal distributionQuantity(const Unit& stock, const Record& row) {
    // Three cases end early: no distribution unit gives zero, the row's own unit of measure gives
    // its quantity unrounded, and a unit without a live measure gives zero.
    const QString unit = row[skzbhb::distjedn];
    if (unit.isEmpty())
        return 0;
    if (unit == row[skzbhb::mjedn])
        return row[skzbhb::mnoz];
    Cursor measures = stock.open(skdjed::table, "kod");
    measures.setTest([](const Record& measure) { return !measure[skdjed::zruseno]; });
    // The size of the measure is checked here for zero because the next step divides by it.
    if (!measures.seek(row[skzbhb::kod], unit) || measures[skdjed::dmnoz].isZero())
        return 0;
    // A quantity of 29 with 12 to a unit is 2.41..., which makes 2 units; the remaining 5 are not
    // shown as a unit.
    return (row[skzbhb::mnoz] / measures[skdjed::dmnoz]).rounded(0, Rounding::Down);
}

/// The first live delivery of the same request lends the new row what is passed on along a request. Its own
/// correction link is not among it: a new delivery corrects nothing.
void takeFromEarlierDelivery(SourceRows& deliveries, Record& row) {
    const std::vector<Record>& ofRequest = deliveries.of(row[skzbhb::cislopz]);
    // Cancelled deliveries are passed over, so a request whose deliveries were all cancelled
    // counts as having none, and the row keeps the values it came with.
    const auto live =
        std::ranges::find_if(ofRequest, [](const Record& delivery) { return !delivery[skzbhb::zruseno]; });
    if (live == ofRequest.end())
        return;
    const Record& earlier = *live;
    for (const Field<QString> field :
         {skzbhb::exident, skzbhb::zamek, skzbhb::zadaval, skzbhb::opravil, skzbhb::cbaliku})
        row.set(field, earlier[field]);
    row.set(skzbhb::datzada, earlier[skzbhb::datzada]);
    row.set(skzbhb::datopra, earlier[skzbhb::datopra]);
    row.set(skzbhb::pocopra, earlier[skzbhb::pocopra]);
}

// Serves a single filling of one note. The unit, location, side and source are fixed at
// construction and shared by the walks, which leave the inserted rows in the note and the source
// keys in sourceKeys_ for the serial numbers. The note and the filling options are held by
// reference and must outlive the object.
class DeliveryFiller {
public:
    // Members are initialised in the order of their declaration, and deliveries_ is built from
    // stock_, so stock_ must stay declared before it. The side is read from the header here, so
    // the header must have it by now.
    DeliveryFiller(EditedDocument& note, const DocumentNumber& source, const DeliveryFilling& how)
        : note_(note), stock_(note.unit()), source_(source),
          location_(how.location.isEmpty() ? session().gsklokace : how.location), how_(how),
          receipt_(note.header()[sypohb::skstr]),
          deliveries_(stock_, skzbhb::table, "cislopz", skzbhb::cislopz) {}

    // Empties the copies, runs one walk, adds the serial numbers and leaves the item cursor at the
    // top. A correction has no call to addSerialNumbers because GENZBDL copies its numbers itself,
    // by delivery key.
    void fill(Source kind) {
        note_.newCopies();
        if (kind == Source::Correction) {
            GENZBDL();
        } else if (kind == Source::Expedition) {
            GENEXDL();
            addSerialNumbers(kind);
        } else {
            // What the note's opening read ahead, when it did
            HeldReads own;
            // Reads queued by the opening of the note are used when it left some; otherwise a
            // local set serves this call alone.
            HeldReads& held = note_.sourceReads ? *note_.sourceReads : own;
            // The queued reads look everything up by request number, which an invoice source does
            // not have as its own, so an invoice queues none.
            if (kind != Source::Invoice)
                held.readAhead(requestReads(note_, source_));
            // The hold lasts to the end of this branch, so it covers both the walk and the serial
            // numbers that follow it.
            const HoldReads holding(held);
            GENPZDL(kind);
            addSerialNumbers(kind);
        }
        note_.items().top();
    }

private:
    Cursor& items() { return note_.items(); }

    // A corrective note (`GENZBDL`)

    void GENZBDL() {
        // Walks the deliveries of the corrected document and keeps the live ones at this location
        // that lie on the other side than the note, since a receipt corrects an issue and an issue
        // corrects a receipt. A delivery that is itself a correction is not corrected again.
        Cursor source = stock_.open(skzbhb::table, "cislozb");
        std::vector<Record> rows;
        for (const Record& corrected : source.startingWith(source_)) {
            if (corrected[skzbhb::zruseno] || corrected[skzbhb::lokace] != location_ ||
                corrected[skzbhb::skstr] == receipt_ || !corrected[skzbhb::cislodo].isEmpty())
                continue;
            Record row = items().newRecord().copyFrom(corrected);
            const Date today = session().gdatum;
            row.set(skzbhb::datum, today).set(skzbhb::datusk, today).set(skzbhb::skstr, receipt_);
            // This link to the corrected delivery is also what copyCorrectedSerialNumbers searches
            // by, so it must be set before the row is inserted.
            row.set(skzbhb::cislodo, corrected[skzbhb::cislozb]);
            setIfHas(row, skpzhb::dodano, Decimal(0));
            // A receipt takes back the issued quantity less what mnopr holds: 10 with 3 there
            // gives 7. An issue can return only what the layers of the receipt still hold: a
            // receipt of 10 with 4 remaining gives 4.
            row.set(skzbhb::mnoz, receipt_ ? corrected[skzbhb::mnoz] - corrected[skzbhb::mnopr]
                                           : ZBYVAVYDAT(stock_, corrected[skzbhb::cislozb]));
            if (!row[skzbhb::mnoz].isZero())
                rows.push_back(row);
        }
        // Item keys are drawn only now, so a delivery with nothing left to correct uses none up.
        for (Record& row : rows) {
            row.set(skzbhb::cislozb, note_.nextItemKey()).set(skzbhb::zmena, true);
            items().insert(row);
        }
        // With no rows the user is not asked to choose from an empty list, and there are no serial
        // numbers to copy.
        if (rows.empty())
            return;
        // The choice runs before the serial numbers are copied, so the numbers are gathered for
        // the rows as the choice has left them.
        Cursor all = items().clone();
        if (how_.choose)
            how_.choose(all, {.name = "OprDlVyber", .module = "XX", .kind = "ZBHB", .layout = "02"});
        copyCorrectedSerialNumbers();
    }

    void copyCorrectedSerialNumbers() {
        Cursor* numbers = note_.serialNumbers();
        if (!numbers)
            return;
        // The numbers are found under the key of the corrected delivery and copied under the key
        // of the new row, together with the row's request, item and location.
        Cursor stored = stock_.open(skschb::table, "cislozb");
        Cursor rows = items().clone();
        for (const Record& row : rows.all()) {
            for (const Record& number : stored.startingWith(row[skzbhb::cislodo])) {
                // The walk goes by prefix, so the delivery key is compared as a whole too; a
                // longer key that merely begins alike would otherwise lend its numbers.
                if (number[skschb::zruseno] || number[skschb::cislopz].isEmpty() ||
                    number[skschb::cislozb] != row[skzbhb::cislodo])
                    continue;
                numbers->insert(numbers->newRecord().copyFrom(number).set({
                    {skschb::cislozb, row[skzbhb::cislozb]},
                    {skschb::cislopz, row[skzbhb::cislopz]},
                    {skschb::kod, row[skzbhb::kod]},
                    {skschb::skstr, receipt_},
                    {skschb::lokace, row[skzbhb::lokace]},
                    {skschb::zmena, true},
                }));
            }
        }
    }

    // An expedition (`GENEXDL`)

    /// What an expedition has ready and not yet delivered, one row for each request and invoice item that it
    /// serves, and no more than the request permits.
    void GENEXDL() {
        std::map<QString, Record> totals; // by request key and invoice key, in that order
        for (const Record& line : stock_.open(skexhb::table, "cisloex").startingWith(source_)) {
            // What is ready is the line's quantity less what was already delivered of it; a line
            // with nothing left is not counted into any total.
            const Decimal left = line[skexhb::mnoz] - line[skexhb::dodano];
            if (line[skexhb::zruseno] || line[skexhb::lokace] != location_ ||
                line[skexhb::skstr] != receipt_ || left.isZero())
                continue;
            // Both keys are padded to their full width before they are joined. Without that, "A1"
            // with "23" and "A12" with "3" would make the same text and two pairs would be added
            // together.
            const QString pair = line.padded(skexhb::cislopz) + line.padded(skexhb::cislouc);
            // Lines of one pair are added up: 10 with 4 delivered and 5 with none delivered make 6
            // + 5 = 11. The other fields of the total are those of the first line met.
            if (auto total = totals.find(pair); total != totals.end())
                total->second.set(skexhb::mnoz, total->second[skexhb::mnoz] + left);
            else
                totals.emplace(pair, Record(line).set(skexhb::mnoz, left));
        }
        for (const auto& [pair, line] : totals) {
            const std::optional<Record> request = requestOf(stock_, line[skexhb::cislopz]);
            Record row = newRow(line, request, false);
            const Decimal permitted = request ? (*request)[skpzhb::mnpovo] : Decimal(0);
            // With 11 ready and 8 permitted the row gets 8. A line without a request has nothing
            // permitted, gets zero and is dropped below.
            row.set(skzbhb::mnoz, std::min(line[skexhb::mnoz], permitted));
            if (row[skzbhb::mnoz].isZero())
                continue;
            setIfHas(row, skuchb::cislouc, line[skexhb::cislouc]);
            setIfHas(row, skexhb::cisloex, line[skexhb::cisloex]);
            // The invoice key is kept, not the expedition's, because addSerialNumbers compares it
            // with the invoice item that a serial number names.
            sourceKeys_[row[skzbhb::cislozb]] = line[skexhb::cislouc];
            items().insert(row);
        }
    }

    // An invoice or a request (`GENPZDL`)

    void GENPZDL(Source kind) {
        // Invoice lines and request lines share this walk and are read through the request table's
        // fields. The kinds differ in the key, in where the request comes from and in how the
        // quantity is capped.
        const bool fromInvoice = kind == Source::Invoice;
        Cursor source =
            fromInvoice ? stock_.open(skuchb::table, "cislouc") : stock_.open(skpzhb::table, "cislopz");
        const Field<QString> key = fromInvoice ? skuchb::cislouc : skpzhb::cislopz;
        for (const Record& line : source.startingWith(source_)) {
            if (line[skpzhb::zruseno] || !isStockItem(line) || line[skpzhb::lokace] != location_ ||
                line[skpzhb::skstr] != receipt_)
                continue;
            // A request's line is its own request, as the walk has just read it.
            const std::optional<Record> request =
                fromInvoice ? requestOf(stock_, line[skpzhb::cislopz]) : std::optional<Record>(line);
            Record row = newRow(line, request, fromInvoice);
            const Decimal permitted = request ? (*request)[skpzhb::mnpovo] : Decimal(0);
            // An invoice line is capped by its layers that still wait for a delivery: 6 waiting
            // with 4 permitted gives 4. A request line takes what is permitted, and a line without
            // a request gets zero.
            row.set(skzbhb::mnoz,
                    fromInvoice ? std::min(ZBYVADODAT(stock_, line[key]), permitted) : permitted);
            // Derived from the quantity, so it has to follow the line that sets it; it replaces
            // the value that newRow copied from the source.
            row.set(skzbhb::distmnoz, distributionQuantity(stock_, row));
            // This test must precede receiptWaitsFor, which for a transfer writes a new quantity
            // and would bring back a row that has nothing permitted.
            if (row[skzbhb::mnoz].isZero())
                continue;
            if (receipt_ && request && !receiptWaitsFor(row, *request))
                continue;
            if (row[skzbhb::mnoz].isZero())
                continue;
            // Each inserted row needs its entry, since addSerialNumbers reads it with at(), which
            // throws for a key that is not there.
            sourceKeys_[row[skzbhb::cislozb]] = line[key];
            items().insert(row);
        }
    }

    // Builds a row with everything but its final quantity, which the caller sets. What was asked
    // for comes from the request when there is one, otherwise from the line itself. Cost centre,
    // project and distribution unit come from the invoice line when an invoice is the source.
    Record newRow(const Record& line, const std::optional<Record>& request, bool fromInvoice) {
        const Record& asked = request ? *request : line;
        const Record& costs = fromInvoice ? line : asked;
        const Date today = session().gdatum;
        Record row = items().newRecord();
        row.set({{skzbhb::cislozb, note_.nextItemKey()},
                 {skzbhb::cislopz, line[skpzhb::cislopz]},
                 {skzbhb::kod, line[skpzhb::kod]},
                 {skzbhb::datum, today},
                 {skzbhb::lokace, line[skpzhb::lokace]},
                 {skzbhb::skstr, request ? (*request)[skpzhb::skstr] : line[skpzhb::skstr]},
                 {skzbhb::datusk, today},
                 {skzbhb::prkod, asked[skpzhb::prkod]},
                 {skzbhb::mjedn, asked[skpzhb::mjedn]},
                 {skzbhb::prno, asked[skpzhb::prno]},
                 {skzbhb::povolil, request ? (*request)[skpzhb::povolil] : QString()},
                 {skzbhb::stredisko, costs[skpzhb::stredisko]},
                 {skzbhb::projekt, costs[skpzhb::projekt]},
                 {skzbhb::zmena, true},
                 {skzbhb::cislopr, request ? (*request)[skpzhb::cislopr] : QString()},
                 {skzbhb::mnopr, 0},
                 {skzbhb::distjedn, costs[skpzhb::distjedn]},
                 {skzbhb::distmnoz, costs[skpzhb::distmnoz]}});
        setIfHas(row, skpzhb::dodano, Decimal(0));
        if (fromInvoice)
            setIfHas(row, skuchb::cislouc, line[skuchb::cislouc]);
        // Needs the request number that was set above, because the earlier deliveries are looked
        // up by it.
        takeFromEarlierDelivery(deliveries_, row);
        return row;
    }

    /// A receipt that a transfer, an assembly or a production has not yet made possible waits: its quantity
    /// becomes what is on its way, or it is dropped (false).
    bool receiptWaitsFor(Record& row, const Record& request) {
        // A filled cislopr names the request on the issuing side of a transfer. Then only what
        // that side has sent counts, and the rules for assembly and production below are not
        // reached.
        if (const QString twinKey = request[skpzhb::cislopr]; !twinKey.isEmpty()) {
            const std::optional<Record> twin = requestOf(stock_, twinKey);
            if (!twin)
                return false;
            const Decimal sent = (*twin)[skpzhb::dodano];
            // Nothing sent yet, or as much received as was sent: in both cases nothing is on its
            // way.
            if (sent.isZero() || sent == request[skpzhb::dodano])
                return false;
            // With 10 sent and 4 already received, the row becomes 6.
            row.set(skzbhb::mnoz, sent - request[skpzhb::dodano]);
            return true;
        }
        // The first two characters of the request number name the module whose flags decide
        // whether components matter.
        const Record module = moduleRowOf(stock_, row[skzbhb::cislopz].left(2));
        // An assembly module waits on every line. A production module waits only on lines marked
        // hlav, and not at all when the setting PRIMODODAT is on.
        const bool waitsForComponents =
            module[symods::ismont] ||
            (module[symods::isvyr] && request[skpzhb::hlav] && !Ispris("PRIMODODAT", {.module = "VY"}));
        return !waitsForComponents || allComponentsIssued(DocumentNumber(row[skzbhb::cislopz]));
    }

    // One live stock line on the issue side with a difference between asked and delivered is
    // enough to hold the receipt back: 10 asked and 9 issued gives false. A document without such
    // lines counts as issued.
    bool allComponentsIssued(const DocumentNumber& document) {
        Cursor requests = stock_.open(skpzhb::table, "cislopz");
        for (const Record& line : requests.startingWith(document)) {
            if (!line[skpzhb::zruseno] && isStockItem(line) && !line[skpzhb::skstr] &&
                !(line[skpzhb::mnoz] - line[skpzhb::dodano]).isZero())
                return false;
        }
        return true;
    }

    /// The permitted serial numbers of each row's request that are not delivered yet.
    void addSerialNumbers(Source kind) {
        Cursor* numbers = note_.serialNumbers();
        if (!numbers)
            return;
        // An expedition serves invoice items too, and finds its numbers as an invoice does.
        const bool fromInvoice = kind == Source::Invoice || kind == Source::Expedition;
        // The firm's comment text works as a switch here: when it contains this word, numbers that
        // already have a stock layer are left out below.
        const bool inLayers = stock_.firm().comment().contains("SCROHB");
        SourceRows stored(stock_, skschb::table, fromInvoice ? "pzuc" : "cislopz", skschb::cislopz);
        SourceRows layers(stock_, skrohb::table, "pzzb", skrohb::cislopz);
        const bool transferReceipt = receipt_ && moduleRowOf(stock_, source_.module())[symods::ispres];
        Cursor rows = items().clone();
        for (const Record& row : rows.all()) {
            // For an invoice or an expedition this is the invoice item that the row came from.
            const QString sourceKey = sourceKeys_.at(row[skzbhb::cislozb]);
            for (const Record& number : stored.of(row[skzbhb::cislopz])) {
                // A number qualifies when it is live, has urrez filled and is not yet tied to a
                // delivery.
                if (number[skschb::zruseno] || number[skschb::urrez].isEmpty() ||
                    !number[skschb::cislozb].isEmpty())
                    continue;
                // Several invoice items can share one request, so the numbers found by request are
                // narrowed to those of this row's own invoice item.
                if (fromInvoice && number[skschb::cislouc] != sourceKey)
                    continue;
                if (inLayers && hasLayer(layers, number))
                    continue;
                // This test comes last because sentNumbers walks the twin's numbers anew on each
                // call.
                if (transferReceipt && !sentNumbers(row).contains(number[skschb::scislo]))
                    continue;
                numbers->insert(numbers->newRecord().copyFrom(number).set({
                    {skschb::cislozb, row[skzbhb::cislozb]},
                    {skschb::kod, row[skzbhb::kod]},
                    {skschb::skstr, row[skzbhb::skstr]},
                    {skschb::zbyva, 0},
                    {skschb::lokace, row[skzbhb::lokace]},
                    {skschb::zmena, true},
                }));
            }
        }
        // Runs after the loop, so that hasNumber sees the numbers copied above and none is added
        // twice.
        if (transferReceipt)
            addSentSerialNumbers(*numbers);
    }

    /// A transfer is received with the serial numbers that its issuing side has delivered.
    void addSentSerialNumbers(Cursor& numbers) {
        Cursor deliveries = stock_.open(skzbhb::table, "cislopz");
        // With this test set, the seek below finds a twin only if it has a delivery that was not
        // cancelled.
        deliveries.setTest([](const Record& delivery) { return !delivery[skzbhb::zruseno]; });
        Cursor sent = stock_.open(skschb::table, "cislopz");
        Cursor rows = items().clone();
        for (const Record& row : rows.all()) {
            const QString twin = row[skzbhb::cislopr];
            if (twin.isEmpty() || !deliveries.seek(twin))
                continue;
            for (const Record& number : sent.startingWith(twin).records()) {
                // A number that the issuing side has not delivered is not on its way.
                if (number[skschb::zruseno] || number[skschb::cislozb].isEmpty() ||
                    hasNumber(numbers, row, number[skschb::scislo]))
                    continue;
                // Where stock is kept per number, the whole quantity of the number starts as its
                // remainder; elsewhere the remainder is zero.
                const bool perNumber = tracksStockPerNumber(row[skzbhb::kod]);
                // Built from named fields and not copied from the issuing side's number, whose
                // request, delivery and location belong to the other end of the transfer.
                numbers.insert(numbers.newRecord().set({
                    {skschb::cislopz, row[skzbhb::cislopz]},
                    {skschb::cislozb, row[skzbhb::cislozb]},
                    {skschb::lokace, location_},
                    {skschb::kod, number[skschb::kod]},
                    {skschb::scislo, number[skschb::scislo]},
                    {skschb::mnoz, number[skschb::mnoz]},
                    {skschb::skstr, true},
                    {skschb::zbyva, perNumber ? number[skschb::mnoz] : Decimal(0)},
                    {skschb::zmena, true},
                }));
            }
        }
    }

    /// The serial numbers that the issuing side of a transfer line has delivered. A receipt takes no other,
    /// since the rest are still where they were.
    QStringList sentNumbers(const Record& row) const {
        // A row without a twin yields an empty list, so no permitted number passes for it on a
        // transfer receipt.
        QStringList sent;
        const QString twin = row[skzbhb::cislopr];
        for (const Record& number : stock_.open(skschb::table, "cislopz").startingWith(twin)) {
            if (!twin.isEmpty() && !number[skschb::zruseno] && !number[skschb::cislozb].isEmpty())
                sent << number[skschb::scislo];
        }
        return sent;
    }

    // Compares the request, the item and the number but not the delivery key, so two rows of the
    // same request cannot both receive one number.
    static bool hasNumber(Cursor& numbers, const Record& row, const QString& number) {
        Cursor all = numbers.openAgain();
        return all.locate([&](const Record& copied) {
            return copied[skschb::cislopz] == row[skzbhb::cislopz] &&
                   copied[skschb::kod] == row[skzbhb::kod] && copied[skschb::scislo] == number;
        });
    }

    /// Whether the receiving location keeps stock per serial number of the item. A transfer counts the item's
    /// numbers at both receipt and issue only where it tracks them at every movement.
    bool tracksStockPerNumber(const QString& code) const {
        // The item's own card is enough by itself. Failing that, the location must have both flags
        // set; one of them alone, or an unknown location, gives false.
        Cursor cards = stock_.open(skcisl::table, "kod");
        if (cards.seek(code) && cards[skcisl::serno])
            return true;
        Cursor locations = stock_.open(skjelo::table, "lokace");
        return locations.seek(location_) && locations[skjelo::scprij] && locations[skjelo::scvyd];
    }

    // The layers are found by the number's request, and location, item and number must then all
    // agree in the same layer.
    static bool hasLayer(SourceRows& layers, const Record& number) {
        for (const Record& layer : layers.of(number[skschb::cislopz])) {
            if (layer[skrohb::lokace] == number[skschb::lokace] &&
                layer[skrohb::kod] == number[skschb::kod] && layer[skrohb::scislo] == number[skschb::scislo])
                return true;
        }
        return false;
    }

    EditedDocument& note_;
    // Held by value, and deliveries_ is built on it.
    const Unit stock_;
    const DocumentNumber source_;
    // Already resolved: the session's location has taken the place of an empty one, so the walks
    // compare with it directly.
    const QString location_;
    const DeliveryFilling& how_;
    // Read from the header once; a later change of the header's side does not reach a filling that
    // is under way.
    const bool receipt_;
    /// The key of the source line of each row.
    std::map<QString, QString> sourceKeys_;
    /// The earlier deliveries of the source's requests.
    SourceRows deliveries_;
};

} // namespace

// The filler lives only for this call, so its reference to the options holds even when the caller
// relies on the default argument.
void GENERDLXX(EditedDocument& note, const QString& sourceKind, const DocumentNumber& source,
               const DeliveryFilling& how) {
    DeliveryFiller(note, source, how).fill(sourceOf(sourceKind));
}

// Uses the same kind test and the same list of reads as the filling itself, so what is read ahead
// is what the filling then asks for. A change to one of these reads belongs in requestReads, where
// both get it.
std::vector<std::function<void()>> fillingReads(const EditedDocument& note, const QString& sourceKind,
                                                const DocumentNumber& source) {
    if (sourceOf(sourceKind) != Source::Request)
        return {};
    return requestReads(note, source);
}

bool waitsForPermit(const Unit& stock, const QString& sourceKind, const DocumentNumber& source,
                    const QString& location) {
    // The kind is compared as a whole here, not by its beginning as in sourceOf: kinds that the
    // filling treats as requests by default never wait for a permit.
    if (sourceKind != u"PZHB")
        return false;
    const QString here = location.isEmpty() ? session().gsklokace : location;
    for (const Record& line : stock.open(skpzhb::table, "cislopz").startingWith(source)) {
        // With 10 ordered, 3 delivered and 5 permitted, 2 still lack a permit and the answer is
        // true. One such line decides for the whole document.
        if (!line[skpzhb::zruseno] && line[skpzhb::typ] == u"SK" && line[skpzhb::lokace] == here &&
            line[skpzhb::mnoz] - line[skpzhb::dodano] - line[skpzhb::mnpovo] > 0)
            return true;
    }
    return false;
}

Decimal ZBYVADODAT(const Unit& stock, const QString& invoiceItem) {
    Cursor layers = stock.open(skrohb::table, "cislouc");
    Decimal waiting;
    for (const Record& layer : layers.startingWith(invoiceItem)) {
        // Stopping here relies on the index putting an item's layers without a delivery first; in
        // another order, waiting layers behind a delivered one would be missed. Layers of 3 and 4
        // that wait, followed by a delivered one of 5, give 7.
        if (!layer[skrohb::cislozb].isEmpty())
            break;
        waiting += layer[skrohb::mnoz];
    }
    return waiting;
}

// Adds up zbyva, what each layer still has, and not mnoz, so goods that have since left the
// receipt are not offered for return.
Decimal ZBYVAVYDAT(const Unit& stock, const QString& delivery) {
    Cursor layers = stock.open(skrohb::table, "cislozb");
    return layers.startingWith(delivery).sum(skrohb::zbyva);
}

} // namespace tavelorn
