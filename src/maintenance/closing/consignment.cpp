/*
 * Carries goods received but not yet invoiced in the closed year into the next firm as consignment
 * lines, receives them there and issues the same quantity again. PRENESKOMISI picks the ticked
 * units and gives each one an OrderConsignments, whose carry() takes one order at a time. There
 * collect() sums the open receipt layers per order line, receive() writes the line and delivers
 * what it still lacks, and issue() books the way out. That order matters, because issue() goes by
 * the received quantity that receive() reads back. Errors caught on single lines gather in
 * failures_ and are thrown as one at the very end.
 */
#include "maintenance/closing/consignment.h"

#include "core/context/session.h"
#include "core/failures.h"
#include "core/writes/row_writes.h"
#include "documents/saving/accounts.h"
#include "documents/saving/delivery_notes.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckodp.h"
#include "handles/uckodz.h"
#include "handles/ucprkd.h"
#include "maintenance/closing/closing_document.h"
#include "pricing/card.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/terms.h"
#include "rules/cancelling.h"

#include <map>

namespace tavelorn {
namespace {

/// The session's working date is the next firm's first day while the run makes its documents.
class WorkingDate {
public:
    // The initialiser saves the old date before the body overwrites it. The destructor then puts
    // it back on each way out of the scope, including the exception that PRENESKOMISI throws at
    // its end.
    explicit WorkingDate(Date date) : previous_(session().gdatum) { session().gdatum = date; }
    // A copy would set the date back when it died, while the run still needs the changed one.
    WorkingDate(const WorkingDate&) = delete;
    WorkingDate& operator=(const WorkingDate&) = delete;
    ~WorkingDate() { session().gdatum = previous_; }

private:
    Date previous_;
};

/// The consignment line of an old order line: its key with "KZ" in place of the 13th and 14th characters.
QString consignmentKey(const QString& oldKey) {
    // Padding to 20 characters first keeps the cut positions valid for a shorter key. For example,
    // "ABCDEFGHIJKL12345678" becomes "ABCDEFGHIJKLKZ345678": twelve characters of the document,
    // the mark, and the last six as they were.
    const QString padded = oldKey.leftJustified(20, ' ');
    return padded.left(12) + "KZ" + padded.mid(14, 6);
}

/// The consignment issue document of an internal-document unit, "ID01" + "0000000_".
DocumentNumber issueDocument(const QString& unit) {
    // With unit "01" this gives "ID010000000_", the twelve characters that a document number takes
    // at the front of a line key.
    return DocumentNumber("ID" + unit + "0000000_");
}

// Hands back a copy of the row, so it stays usable after the cursor is gone, and nothing when the
// key is not found. Callers must test for that before they use it.
std::optional<Record> rowOf(const Unit& unit, TableStem table, const QString& tag, const QString& key) {
    Cursor rows = unit.open(table, tag);
    return rows.seek(key) ? std::optional(rows.record()) : std::nullopt;
}

/// What one order of the closed year received and has not been invoiced for, line by line.
struct Consignment {
    std::map<QString, Record> lines; ///< by the old line's key
    QString contraAccount;           ///< of the receipts, the last one read
};

/// The old order's receipts that wait for their invoice: received through a delivery, with their order line.
bool isConsignmentReceipt(const Record& layer) {
    // Three tests have to hold together: the layer is on the receiving side, its invoice line key
    // is blank, and its delivery key is filled. The keys are trimmed first, so one that holds
    // nothing but spaces counts as blank.
    return layer[skrohb::skstr] && layer[skrohb::cislouc].trimmed().isEmpty() &&
           !layer[skrohb::cislozb].trimmed().isEmpty();
}

// One object serves one unit of the closed firm and its counterpart in the next. It lives across
// the orders of that unit, so that the delivery notes already made and the failures carry over
// from one order to the next.
class OrderConsignments {
public:
    // The frame and the closing data are kept by reference and must outlive the object, while the
    // two units are its own.
    OrderConsignments(const CarryOver& frame, const ConsignmentClosing& closing, Unit source, Unit next)
        : frame_(frame), closing_(closing), source_(std::move(source)), next_(std::move(next)) {}

    void carry(const Record& oldHeader) {
        // The order keeps its number in the next firm, so this one value finds the header on both
        // sides.
        const DocumentNumber order = oldHeader[sypohb::doklad];
        const Consignment consignment = collect(oldHeader);
        // The header is copied only when there is something to receive, so this step does not
        // bring over an order without open receipts. If copyHeader answers false, no line of the
        // order is received or issued.
        if (!consignment.lines.empty() && copyHeader(frame_, order)) {
            // Read from the next firm and not taken from oldHeader, because the delivery notes are
            // made from the header as it stands there.
            const std::optional<Record> header = rowOf(next_, sypohb::table, "doklad", order.padded());
            if (header) {
                std::vector<Record> lines;
                for (const auto& [oldKey, line] : consignment.lines)
                    lines.push_back(receive(*header, line));
                // Comes after the loop, since the issue needs the lines as they are once received.
                issue(lines, consignment.contraAccount);
            }
        }
        // Texts of an order that the next firm does not have would belong to nothing there.
        if (rowOf(next_, sypohb::table, "doklad", order.padded()))
            copyTexts(order);
    }

    const QStringList& failures() const { return failures_; }

private:
    Consignment collect(const Record& oldHeader) {
        Consignment consignment;
        const DocumentNumber order = oldHeader[sypohb::doklad];
        // Several layers can belong to one order line, for instance after part deliveries, so the
        // walk goes over layers and gathers them by line.
        for (const Record& layer : source_.open(skrohb::table, "cislopz").startingWith(order)) {
            if (!isConsignmentReceipt(layer))
                continue;
            // A layer whose order line no longer exists has nothing to copy the consignment line
            // from and is passed over.
            const std::optional<Record> oldLine =
                rowOf(source_, skpzhb::table, "cislopz", layer[skrohb::cislopz]);
            if (!oldLine)
                continue;
            consignment.contraAccount = layer[skrohb::protiucet];
            // The item has to be in the next firm before the card and the price are worked out
            // there a few lines below.
            copyItem((*oldLine)[skpzhb::kod]);
            // The first layer of a line puts a copy of the old line into the map; later ones find
            // it and only add to it. The map is keyed by the old key, while startLine gives the
            // record itself the new one.
            const auto [at, isNew] = consignment.lines.try_emplace((*oldLine)[skpzhb::cislopz], *oldLine);
            Record& line = at->second;
            if (isNew)
                startLine(line);
            // Layers of 4 and 6 pieces on one line make a quantity of 10. What is left to deliver
            // is set to the same 10, which is right for a line that the next firm does not have
            // yet; receive() corrects it for one that it has.
            line.add(skpzhb::mnoz, layer[skrohb::mnoz]);
            line.set(skpzhb::mnpovo, line[skpzhb::mnoz]);
            const Card card = cardOf(next_, line);
            // Priced again after each layer, because the quantity has just changed. The call after
            // the last layer therefore sees the full quantity.
            PLNCENU(next_, line, currencyOf(oldHeader), {.gross = isPricedGross(card, line)});
        }
        return consignment;
    }

    static void startLine(Record& line) {
        // Taken as a copy before the key is overwritten, since the line keeps it in aradek as its
        // link back to the closed year's line.
        const QString oldKey = line[skpzhb::cislopz];
        line.set({{skpzhb::cislopz, consignmentKey(oldKey)}, {skpzhb::aradek, oldKey}});
        // The copied line still has the closed year's quantities and amounts. They must start at
        // zero, or the layers would be added on top of what was ordered there.
        for (Field<Decimal> zeroed :
             {skpzhb::mnoz, skpzhb::mnobje, skpzhb::mnreze, skpzhb::mnblok, skpzhb::mnpovo, skpzhb::mnozuc,
              skpzhb::dodano, skpzhb::ucena, skpzhb::ucenadph})
            line.set(zeroed, Decimal());
    }

    // An item that the next firm has already is left untouched, so changes made there survive. One
    // that is missing on both sides is silently passed over.
    void copyItem(const QString& kod) {
        Cursor items = next_.open(skcisl::table, "kod");
        Cursor old = source_.open(skcisl::table, "kod");
        if (!items.seek(kod) && old.seek(kod))
            frame_.write([&] { items.insert(old.record(), asCarriedOver()); });
    }

    /// Writes the consignment line and receives what the next firm has not received of it yet. Answers the
    /// line as written.
    Record receive(const Record& header, Record line) {
        Cursor lines = next_.open(skpzhb::table, "cislopz");
        WriteContext keepingKeys(next_);
        // A later run finds the line by the key that consignmentKey built, so the write must leave
        // that key as it is. If it changed, the next run would add a second line.
        keepingKeys.Nemenit_cislopz = true;
        const bool present = lines.seek(line[skpzhb::cislopz]);
        if (present) {
            // On a repeated run the received quantity comes from the next firm's line, because the
            // record from collect() has zero there. With 10 to receive and 4 received, 6 are left;
            // with 12 received the result would be -2, and std::max makes it zero.
            line.set(skpzhb::dodano, lines[skpzhb::dodano]);
            line.set(skpzhb::mnpovo, std::max(line[skpzhb::mnoz] - line[skpzhb::dodano], Decimal()));
        }
        frame_.write([&] {
            if (present)
                lines.update(line, keepingKeys);
            else
                lines.insert(line, keepingKeys);
        });
        // Zero on a repeated run with nothing new, and then no delivery is made. The line has to
        // be written before this point, since the delivery refers to it by its key.
        const Decimal missing = line[skpzhb::mnpovo];
        if (missing > 0)
            deliver(header, line, missing);
        // The row is looked up again after the delivery, so that the caller gets the received
        // quantity as it is stored now and not the one in the local record.
        lines.seek(line[skpzhb::cislopz]);
        return lines.record();
    }

    void deliver(const Record& header, const Record& line, Decimal quantity) {
        const std::optional<Unit> notes = deliveryNoteUnit(next_);
        // Without a delivery note unit nothing is received and no failure is noted. The line stays
        // short of its quantity, and issue() leaves it out for that reason.
        if (!notes)
            return;
        const QString lokace = line[skpzhb::lokace];
        const QString failure =
            "Nepodařilo se přijmout komisi " + lokace.trimmed() + " " + line[skpzhb::kod].trimmed();
        try {
            // Made inside the try block, so a note that cannot be created is reported for this
            // line like a failed delivery, and the remaining lines still get their turn.
            const DocumentNumber note = noteFor(receipts_, header, *notes, lokace, true);
            // Each handle in the list below reads the order line and writes the delivery. A field
            // may be added there only if both tables have it.
            Record delivery = notes->open(skzbhb::table).newRecord();
            for (Field<QString> field :
                 {skzbhb::cislopz, skzbhb::cislopr, skzbhb::lokace, skzbhb::kod, skzbhb::mjedn, skzbhb::prno,
                  skzbhb::prkod, skzbhb::stredisko, skzbhb::projekt, skzbhb::povolil})
                delivery.set(field, line[field]);
            // The goods move into the next year's stock on its first day.
            delivery.set({{skzbhb::skstr, line[skpzhb::skstr]},
                          {skzbhb::datum, frame_.startDate()},
                          {skzbhb::datusk, frame_.startDate()},
                          {skzbhb::mnoz, quantity}});
            stampCreated(delivery);
            stampChanged(delivery);
            // The accounts are worked out with the note's own header, so the note has to exist by
            // now. They go to MainIns through the context, not in the delivery row.
            const StockAccounts accounts =
                NaplnNove(*notes, ItemKind::Delivery, noteHeader(*notes, note), delivery);
            WriteContext context(*notes, note);
            context.docklic = line[skpzhb::cislopz];
            context.primododat = true;
            context.roucetskl = accounts.stock;
            context.roucetznc = accounts.counter;
            Cursor deliveries = notes->open(skzbhb::table);
            frame_.write([&] { MainIns(deliveries, delivery, context); });
        } catch (const Error& error) {
            failures_ << failure + ": " + error.message();
        }
    }

    /// The delivery note of the location for the document, made on first use.
    DocumentNumber noteFor(std::map<QString, DocumentNumber>& made, const Record& source, const Unit& notes,
                           const QString& lokace, bool receipt) {
        // Location and document together make the key, so two lines of one order at the same
        // location share a note, while another order or another location gets its own.
        const QString key = lokace + source[sypohb::doklad].text();
        if (const auto found = made.find(key); found != made.end())
            return found->second;
        // The note enters the map only after its write has gone through. If GenerDodak throws, no
        // entry is left behind and the next line of the same location tries again.
        DocumentNumber note;
        frame_.write([&] { note = GenerDodak(source, lokace, receipt, WriteContext(notes)); });
        return made.emplace(key, note).first->second;
    }

    static Record noteHeader(const Unit& notes, const DocumentNumber& note) {
        // The note must have been written before, as value() throws when the row is not found.
        return rowOf(notes, sypohb::table, "doklad", note.padded()).value();
    }

    /// Issues again what the lines received, by the consignment issue document of the stock unit.
    void issue(const std::vector<Record>& lines, const QString& contraAccount) {
        // The issue unit carries the number of the stock set that the order unit works with. Where
        // the next firm has no such unit, the goods stay received and nothing is issued.
        const std::optional<Unit> unit = frame_.nextUnit("ID", next_.sets().stock);
        if (!unit)
            return;
        const Record header = issueHeader(*unit);
        const std::optional<Unit> notes = deliveryNoteUnit(*unit);
        for (const Record& line : lines) {
            // What the next firm has not received of it would be issued of the opening stock.
            if (line[skpzhb::dodano] < line[skpzhb::mnoz])
                continue;
            try {
                writeIssue(*unit, header, notes, issueLine(*unit, header, line), contraAccount);
            } catch (const Error& error) {
                failures_ << "Nepodařilo se vydat komisi " + line[skpzhb::lokace].trimmed() + " " +
                                 line[skpzhb::kod].trimmed() + ": " + error.message();
            }
        }
    }

    Record issueHeader(const Unit& unit) {
        const DocumentNumber number = issueDocument(unit.number());
        Cursor headers = unit.open(sypohb::table, "doklad");
        // The document is shared by the orders of the stock unit, so the header is made once. One
        // that exists is used as it stands, even if the closing data have changed since.
        if (!headers.seek(number)) {
            WriteContext context = asCarriedOver();
            context.unit = unit;
            frame_.write([&] {
                headers.insert({{sypohb::doklad, number},
                                {sypohb::vystdat, frame_.startDate()},
                                {sypohb::phdat, frame_.startDate()},
                                {sypohb::ucstr, false},
                                {sypohb::skstr, false},
                                {sypohb::prkod, "UZAV"},
                                {sypohb::kodp, closing_.kodp},
                                {sypohb::ucetno, closing_.closingAccount.left(10)},
                                {sypohb::dphkod, unit.row()[syjedn::dphkod]}},
                               context);
            });
        }
        return headers.record();
    }

    Record issueLine(const Unit& unit, const Record& header, const Record& line) const {
        // Starts from the consignment line, so that item, location and the other common fields
        // match the receipt, and then overrides what differs on an issue.
        Record issued = unit.open(skuchb::table).newRecord().copyFrom(line);
        const QString key =
            DocumentNumber(header[sypohb::doklad]).padded() + line[skpzhb::cislopz].mid(12, 8);
        // The side flags are the reverse of the receipt's, which makes the line take out what the
        // receipt put in. The prices go in without their tax part: a cena of 121 with a cenadph of
        // 21 becomes 100, and the tax fields are emptied to agree with it. The full key of the
        // consignment line stays in oprcislo.
        issued.set({{skuchb::cislouc, key},
                    {skuchb::cislopz, key},
                    {skuchb::oprcislo, line[skpzhb::cislopz]},
                    {skuchb::mnoz, line[skpzhb::mnoz]},
                    {skuchb::skstr, !line[skpzhb::skstr]},
                    {skuchb::ucstr, !line[skpzhb::ucstr]},
                    {skuchb::cena, line[skpzhb::cena] - line[skpzhb::cenadph]},
                    {skuchb::dcena, line[skpzhb::dcena] - line[skpzhb::dcenadph]},
                    {skuchb::cenadph, Decimal()},
                    {skuchb::dcenadph, Decimal()},
                    {skuchb::dphkod, QString()},
                    {skuchb::datusk, frame_.startDate()},
                    {skuchb::zmena, false}});
        stampChanged(issued);
        return issued;
    }

    /// The accounts of the issue: those that the item's group and the document's give, with the stock account
    /// and its counter account of the closing's posting group where it pairs with the item's group. The issue
    /// is charged to the receipts' contra account, so that the receipt and the issue cancel out there, and to
    /// the closing account where the receipts name none.
    void putAccounts(const Unit& unit, const Record& header, Record& issued, WriteContext& context,
                     const QString& contraAccount) const {
        // These accounts are the starting point; the steps below replace them one by one where
        // they find something more specific.
        const StockAccounts derived = NaplnNove(unit, ItemKind::Invoice, header, issued);
        context.roucetskl = derived.stock;
        context.roucetznc = derived.counter;
        const QString charged =
            contraAccount.trimmed().isEmpty() ? closing_.closingAccount.left(10) : contraAccount;
        // Set after NaplnNove has had the line, so that this choice is the one that stands.
        issued.set({{skuchb::ucetuct, charged}, {skuchb::ucettrz, QString()}});
        const Unit accounting(unit.firm(), Sets{.accounting = unit.sets().accounting});
        // If the accounting unit does not know the closing's posting group, the derived accounts
        // stay and the lookups below are left out.
        if (!rowOf(accounting, uckodp::table, "kodp", closing_.kodp))
            return;
        const std::optional<Record> card = rowOf(unit, skcisl::table, "kod", issued[skuchb::kod]);
        // An item without a card is looked up with six blanks as its group, so a row kept for the
        // blank group can still apply.
        const QString kodz = card ? (*card)[skcisl::kodz] : QString(6, ' ');
        // A blank account never replaces a filled one. If the derived account is 132100, the item
        // group gives 132200 and the pair leaves it blank, 132200 is used.
        const auto take = [](QString& account, const QString& given) {
            if (!given.trimmed().isEmpty())
                account = given;
        };
        if (const std::optional<Record> group = rowOf(accounting, uckodz::table, "kodz", kodz))
            take(context.roucetskl, (*group)[uckodz::ucetskl]);
        Cursor pairs = accounting.open(ucprkd::table, "kodzp");
        if (!pairs.seek(kodz, closing_.kodp))
            return;
        // The pair comes last and so wins over the item group's stock account, being the more
        // specific of the two.
        take(context.roucetskl, pairs[ucprkd::ucetskl]);
        // The counter account depends on the side of the issue line, which issueLine has already
        // turned round against the receipt.
        take(context.roucetznc, issued[skuchb::skstr] ? pairs[ucprkd::ucetspo] : pairs[ucprkd::ucetspr]);
    }

    void writeIssue(const Unit& unit, const Record& header, const std::optional<Unit>& notes, Record issued,
                    const QString& contraAccount) {
        WriteContext context(unit, header[sypohb::doklad]);
        context.docklic = issued[skuchb::cislouc];
        context.fakturovanoprimo = true;
        if (notes)
            context.primedodaky.push_back({issued[skuchb::lokace], noteFor(issueNotes_, header, *notes,
                                                                           issued[skuchb::lokace], false)});
        // Runs before the existing line is looked up, as it completes both the record and the
        // context that MainIns gets.
        putAccounts(unit, header, issued, context, contraAccount);
        Cursor items = unit.open(skuchb::table, "cislouc");
        if (items.seek(issued[skuchb::cislouc])) {
            // Same quantity, item and location mean that an earlier run has done the work, and the
            // line is left alone. Other differences, such as a changed price, do not replace it.
            if (items[skuchb::mnoz] == issued[skuchb::mnoz] && items[skuchb::kod] == issued[skuchb::kod] &&
                items[skuchb::lokace] == issued[skuchb::lokace])
                return;
            cancelIssue(unit, items);
        }
        frame_.write([&] { MainIns(items, issued, context); });
    }

    /// An issue line whose quantity the run changes goes with its delivery, and a new one takes its place.
    void cancelIssue(const Unit& unit, Cursor& items) {
        // Copied before the edits, because the cursor's row changes once the line is cancelled.
        const Record item = items.record();
        const WriteContext context(unit, DocumentNumber(item[skuchb::cislouc].left(12)));
        // The deliveries and the issue line are cancelled within one write, so that neither is
        // handled without the other.
        frame_.write([&] {
            Cursor deliveries = unit.open(skzbhb::table, "cislopz");
            for (const Record& delivery : deliveries.startingWith(item[skuchb::cislopz])) {
                // Deliveries cancelled earlier are passed over, so they are not cancelled a second
                // time.
                if (isCancelled(delivery))
                    continue;
                Record cancelled = delivery;
                markCancelled(cancelled, {skzbhb::cislozb, skzbhb::cislopz});
                MainEdit(deliveries, cancelled, context);
            }
            Record cancelled = item;
            markCancelled(cancelled, {skuchb::cislouc, skuchb::cislopz});
            MainEdit(items, cancelled, context);
        });
    }

    void copyTexts(const DocumentNumber& order) {
        // The table of texts may be absent in either firm, and then there is nothing to copy or
        // nowhere to put it.
        if (!source_.has(sydesc::table) || !next_.has(sydesc::table))
            return;
        Cursor texts = next_.open(sydesc::table, "doklad");
        for (const Record& text : source_.open(sydesc::table, "doklad").startingWith(order)) {
            frame_.write([&] {
                // A text that an earlier run brought over is overwritten and not added twice.
                // Changes made to it in the next firm are lost that way.
                if (seekRowLike(texts, text))
                    texts.update(text, asCarriedOver());
                else
                    texts.insert(text, asCarriedOver());
            });
        }
    }

    const CarryOver& frame_;
    const ConsignmentClosing& closing_;
    Unit source_;
    Unit next_;
    // Notes of the receipts, one for each pair of location and order.
    std::map<QString, DocumentNumber> receipts_;
    // Notes of the issues. Their source is the shared issue document, so orders of this unit at
    // the same location use one note. They are kept apart from receipts_ because the direction is
    // not part of the key.
    std::map<QString, DocumentNumber> issueNotes_;
    QStringList failures_;
};

} // namespace

void PRENESKOMISI(const CarryOver& frame, const ConsignmentClosing& closing) {
    // Has to be a named variable: it holds the date until the function ends, whereas a temporary
    // would give it back at once.
    const WorkingDate firstDay(frame.startDate());
    // Gathered before the work starts, since the progress display needs the number of units. With
    // accounting unit 01, module XX and unit 02, the checklist key is "KOM01XX02".
    std::vector<Record> units;
    for (const Record& unit : frame.open().open(syjedn::table.inSet("00"), "jednno").all())
        if (unit[syjedn::ucno] == closing.accountingUnit &&
            closing.carries("KOM" + closing.accountingUnit + unit[syjedn::modul] + unit[syjedn::jednno]))
            units.push_back(unit);
    StepProgress progress(frame, int(units.size()));
    QStringList failures;
    for (const Record& row : units) {
        // A unit missing in either firm is skipped without a failure.
        const std::optional<Unit> source = frame.openUnit(row[syjedn::modul], row[syjedn::jednno]);
        const std::optional<Unit> next = frame.nextUnit(row[syjedn::modul], row[syjedn::jednno]);
        // Only orders: a service document's goods are the service carry-over's.
        if (source && next && source->moduleRow()[symods::typm] == "O") {
            progress.show(row[syjedn::modul] + " " + row[syjedn::jednno] + " " + row[syjedn::nazev]);
            OrderConsignments orders(frame, closing, *source, *next);
            // The table of headers is shared by every unit of the set.
            Cursor headers = source->open(sypohb::table, "doklad");
            // With module XX and unit 02 the prefix is "XX02", which keeps the walk to this unit's
            // own orders.
            for (const Record& header : headers.startingWith(Prefix{source->module() + source->number()}))
                orders.carry(header);
            failures << orders.failures();
        }
        // Counted for skipped units too, because the total was taken from the whole list.
        progress.advance();
    }
    // Reached after the last unit, so a failed line holds up neither the other lines nor the other
    // units. The log gets the full list, the exception just the first entry.
    if (failures.isEmpty())
        return;
    logToFirm(frame.next(), "V průběhu ukládání došlo k následujícím chybám:", failures);
    // The closing window names a step that breaks, with its reason.
    throw Error("Komisi se nepodařilo přenést celou, co chybí, je v SYCHYB.TXT v datech nové firmy: " +
                failures.first());
}

} // namespace tavelorn
