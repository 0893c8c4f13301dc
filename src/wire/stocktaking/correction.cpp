/*
 * Turns the differences between the booked quantity (stav) and the counted one (skut) into
 * internal documents and saves them. carryOutStockTaking tests the request, has makeDocuments
 * build an issue, a correction receipt and a surplus receipt unsaved, checks them, and then saves
 * the correction before the issue that draws on it, and the surplus last. Layers picks the batches
 * of each shortfall and remembers what earlier rows took, because nothing is saved while the
 * documents are being built. Headers and items take their dates from the session, so the posting
 * date has to be in force before the first document is made. When the issue is not saved,
 * issueOrTakeBack cancels the correction receipt already written.
 */
#include "wire/stocktaking/correction.h"

#include "stock/audit/write_off_audit.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/shared_folder.h"
#include "core/context/shared_tables.h"
#include "core/context/working_date_scope.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "documents/fields/header/partner_fill.h"
#include "documents/framework/document_opening.h"
#include "handles/provozy.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "platform/formula/formula.h"
#include "platform/formula/variables.h"
#include "platform/values/czech.h"
#include "stock/internal/internal_document.h"
#include "wire/codes/specification_text.h"
#include "wire/codes/wire_code.h"
#include "wire/statements/cancellation.h"
#include "wire/stocktaking/saved_counts.h"

#include <QHash>

namespace tavelorn {
namespace {

constexpr int noDateMessage = 450;
constexpr int noLocationMessage = 451;
constexpr int outsidePeriodMessage = 452;
constexpr int noUnitMessage = 453;
// cancelReceipt tells 455 when the receipt was taken back, and 456 with the reason when that was
// refused and the receipt stays.
constexpr int receiptCancelledMessage = 455;
constexpr int receiptKeptMessage = 456;

// Both tested by partnerRefusal and written to the header; if it is refused, no document of the
// run can be made.
const QString partner = "INVENTURA";

/// The plant whose batches a kind's shortfall is issued from: its unit U and batch-text expression Y.
struct BatchPlant {
    QString unit;
    QString spec;
};

// The first row with the kind's plant type and the location wins. Without such a row, or without
// the table, both fields stay empty, which passes and specificationHolds read as no restriction by
// plant.
BatchPlant batchPlant(const CountRequest& request) {
    static const QHash<QString, int> types{{"P", 3}, {"Ž", 2}, {"E", 8}, {"H", 7}};
    // A kind missing from the map, such as T, looks for a plant of type 1.
    const int type = types.value(request.kind.code, 1);
    std::optional<Cursor> plants = openSharedTable(provozy::table);
    if (plants) {
        for (const Record& row : plants->all()) {
            // The ISPEC column is optional; a table without it gives an empty expression, so every
            // batch text is accepted.
            if (row[provozy::prtyp].toInt() == type && row[provozy::lokace] == request.location)
                return {row[provozy::vyjednno], row.has("ISPEC") ? row.value("ISPEC").text().trimmed() : QString()};
        }
    }
    return {};
}

/// The receipt layers of the code at the location, open and dated on or before D, in the order they were
/// recorded, with what earlier rows of the run took from them.
class Layers {
public:
    // The request is kept by reference and must outlive this object. One object has to serve all
    // rows of a run, or two rows could take the same remainder.
    Layers(const Unit& stock, const CountRequest& request)
        : request_(request), plant_(batchPlant(request)), layers_(stock.open(skrohb::table, "lkod")) {}

    /// Takes batches for a shortfall of the row; gives what was taken, the rest uncovered.
    std::vector<TakenBatch> take(const CountRow& row, Decimal& shortfall) {
        // Works in two passes: the walk over the code's layers only collects record numbers, since
        // goTo in the second pass moves the same cursor and would break the walk.
        std::vector<TakenBatch> taken;
        std::vector<RecordNumber> candidates;
        for (bool more = layers_.seek(request_.location, row.kod); more && layers_[skrohb::kod] == row.kod &&
                                                                    layers_[skrohb::lokace] == request_.location;
             more = layers_.next()) {
            const Record& layer = layers_.record();
            if (layer[skrohb::skstr] && Decimal(layer[skrohb::zbyva]) > 0 &&
                !(Date(layer[skrohb::datum]) > request_.date) && passes(row))
                candidates.push_back(layers_.recordNumber());
        }
        // The index order of the walk need not be the order of recording; sorting by record number
        // makes the earliest recorded layer go first.
        std::ranges::sort(candidates);
        for (const RecordNumber number : candidates) {
            if (shortfall <= 0)
                break;
            layers_.goTo(number);
            // The stored remainder does not yet know of this run's takings. With zbyva 100 and 70
            // taken by an earlier row, 30 are left; a shortfall of 50 takes those 30 and carries
            // 20 to the next layer.
            const Decimal left = Decimal(layers_[skrohb::zbyva]) - used_.value(number);
            const Decimal quantity = std::min(shortfall, left);
            // A layer that earlier rows used up still passes the zbyva test above, so it is
            // dropped here and leaves no batch of zero quantity.
            if (quantity <= 0)
                continue;
            used_[number] += quantity;
            shortfall -= quantity;
            taken.push_back({layers_[skrohb::scislo], quantity});
        }
        return taken;
    }

private:
    /// The kind's test of the layer that the cursor stands on.
    bool passes(const CountRow& row) const {
        const Record& layer = layers_.record();
        const QString text = layer.padded(skrohb::scislo);
        const QString key = layer[skrohb::cislopz];
        const QString& kind = request_.kind.code;
        // V looks only at characters 12 and 13 of the batch text, against the first two of the
        // row's text padded with blanks; the plant plays no part.
        if (kind == u"V")
            return wirecode::positions(text, 12, 2) == row.spec.leftJustified(2).left(2);
        const bool ofUnit = !plant_.unit.isEmpty() && key.startsWith(plant_.unit);
        // P accepts any layer of the plant's unit, and others only if their key does not start
        // with VY and character 18 is Z. The row's own text is not compared.
        if (kind == u"P")
            return (!key.startsWith(u"VY") && wirecode::positions(text, 18, 1) == u"Z") || ofUnit;
        // Once the plant's unit is known, only VY layers of another unit are shut out; layers
        // whose key does not start with VY stay eligible.
        const bool fromPlant = plant_.unit.isEmpty() || ofUnit || !key.startsWith(u"VY");
        const bool annealed = kind != u"Ž" || wirecode::positions(text, 15, 1) == u"Z";
        return fromPlant && annealed && specificationHolds(row);
    }

    bool specificationHolds(const CountRow& row) const {
        if (plant_.spec.isEmpty())
            return true;
        // The expression is evaluated on the layer under the cursor, so the cursor must not move
        // before this. The result need only begin the row's text: a row counted under AB12 accepts
        // a layer that gives AB.
        return row.spec.startsWith(layers_.evaluate(Formula(plant_.spec)).text().trimmed());
    }

    const CountRequest& request_;
    BatchPlant plant_;
    Cursor layers_;
    // Quantity taken in this run by record number; a layer not yet touched reads as zero.
    QHash<RecordNumber, Decimal> used_;
};

/// A new internal document of the unit, its header as a stock-taking's: dated, the settings' cost centre,
/// project and account, the partner INVENTURA and the text. Nothing when the partner is refused, which is
/// told.
std::optional<EditedDocument> newDocument(const Unit& unit, bool receipt, const QString& text) {
    EditedDocument document(unit);
    nactinova(document, {.receipt = receipt});
    document.newCopies();
    document.editace = true;
    // The session's date is the posting date here, because carryOutStockTaking sets it before any
    // document is made.
    document.header().set({{sypohb::vystdat, session().gdatum},
                           {sypohb::phdat, session().gdatum},
                           {sypohb::stredisko, IsprisText("PRIDVYSTRE")},
                           {sypohb::projekt, IsprisText("PRIDVYPROJ")},
                           {sypohb::ucetno, IsprisText("PRIDVYUCET")}});
    const QString partnerUnit = unit.partnerUnit();
    // A non-zero result is itself the number of the message to tell. The test comes before the
    // partner is written to the header.
    if (const int refusal = partnerRefusal(document, partnerUnit, partner)) {
        Chyba("POLOZKY", refusal);
        return std::nullopt;
    }
    document.header().set({{sypohb::prno, partnerUnit}, {sypohb::prkod, partner}});
    fillFromPartner(document, {.code = partner, .unit = partnerUnit, .changed = true});
    // Set after the partner's fill, so that this text stands whatever the fill has put into the
    // header.
    document.header().set(sypohb::popis, text);
    return document;
}

void addItem(EditedDocument& document, const CountRequest& request, const CountRow& row, Decimal quantity,
             const std::vector<TakenBatch>& batches) {
    const Record& header = document.header();
    const bool receipt = header[sypohb::skstr];
    // One key ties the item to its batches: it goes into both key fields of the item and all three
    // of each batch line.
    const QString key = document.nextItemKey();
    Record item = document.items().newRecord();
    // The value equals the quantity at a price of 1: a row of 250 gets djcena 1 and 250 in both
    // dcena and cena.
    item.set({{skuchb::cislouc, key},
              {skpzhb::cislopz, key},
              {skpzhb::typ, "SK"},
              {skpzhb::lokace, request.location},
              {skpzhb::skstr, receipt},
              {skpzhb::ucstr, receipt},
              {skpzhb::kod, row.kod},
              {skpzhb::popis, row.popis},
              {skpzhb::mnoz, quantity},
              {skpzhb::distmnoz, quantity},
              {skuchb::dcena, quantity},
              {skuchb::cena, quantity},
              {skuchb::djcena, 1},
              {skpzhb::datum, session().gdatum},
              {skpzhb::datusk, session().gdatum},
              {skpzhb::prkod, header[sypohb::prkod]},
              {skpzhb::prno, header[sypohb::prno]},
              {skpzhb::projekt, header[sypohb::projekt]},
              {skuchb::dphkod, header[sypohb::dphkod]},
              {skpzhb::stredisko, header[sypohb::stredisko]},
              {skpzhb::zmena, true}});
    document.addItem(item);
    Cursor* serials = document.serialNumbers();
    // Without a table of serial numbers the item stays in the document and its batches are not
    // recorded.
    if (!serials)
        return;
    for (const TakenBatch& batch : batches)
        serials->insert({{skschb::cislouc, key},
                         {skschb::cislopz, key},
                         {skschb::cislozb, key},
                         {skschb::lokace, request.location},
                         {skschb::skstr, receipt},
                         {skschb::kod, row.kod},
                         {skschb::scislo, batch.text},
                         {skschb::mnoz, batch.quantity},
                         {skschb::urrez, "P"},
                         {skschb::zmena, true}});
}

bool withinPeriod(Date day) {
    const Record firm = firmRow();
    const Date last = firm[symain::enddat];
    // Both ends belong to the period, and an empty end date leaves it open.
    return !(day < Date(firm[symain::startdat])) && (last.isEmpty() || !(day > last));
}

/// The three documents of a run, made but not saved.
struct Documents {
    std::optional<EditedDocument> issue;
    std::optional<EditedDocument> correction;
    std::optional<EditedDocument> surplus;
};

// False for a document never made as well as for an empty one, so callers may dereference it after
// true. It moves the items' cursor to the first row.
bool hasItems(std::optional<EditedDocument>& document) {
    return document && document->items().top();
}

/// False when a document could not be made, which has been told.
bool makeDocuments(const Unit& unit, const Unit& stock, const CountRequest& request,
                   const std::vector<CountRow>& rows, Documents& made) {
    const QString text = "Inventura lokace " + request.location;
    const bool trablec = request.kind.code == u"R";
    made.issue = newDocument(unit, false, text);
    if (!made.issue)
        return false;
    Layers layers(stock, request);
    for (const CountRow& row : rows) {
        if (!(row.stav > row.skut))
            continue;
        // With stav 500 and skut 420 the shortfall is 80. If the layers give 50, the correction
        // receipt gets an item of 30, and the issue an item of 80 with batches of 50 and 30.
        const Decimal shortfall = row.stav - row.skut;
        Decimal uncovered = shortfall;
        // R works without batches: its issue carries the whole shortfall and never calls for a
        // correction.
        std::vector<TakenBatch> batches = trablec ? std::vector<TakenBatch>{} : layers.take(row, uncovered);
        if (!trablec && uncovered > 0) {
            // Made on the first uncovered row, so a run whose layers cover everything has no
            // correction document at all.
            if (!made.correction)
                made.correction = newDocument(unit, true, "Korekce inventury lokace " + request.location);
            if (!made.correction)
                return false;
            const TakenBatch correction{receiptBatchText(request, row.spec, true), uncovered};
            addItem(*made.correction, request, row, uncovered, {correction});
            // The same batch goes to the receipt and to the issue, so the issue draws on exactly
            // the text and quantity that the receipt brings in.
            batches.push_back(correction);
        }
        addItem(*made.issue, request, row, shortfall, batches);
    }
    made.surplus = newDocument(unit, true, text);
    if (!made.surplus)
        return false;
    for (const CountRow& row : rows) {
        if (!(row.skut > row.stav))
            continue;
        const Decimal surplus = row.skut - row.stav;
        std::vector<TakenBatch> batches;
        if (!trablec)
            batches.push_back({receiptBatchText(request, row.spec, false), surplus});
        addItem(*made.surplus, request, row, surplus, batches);
    }
    return true;
}

/// Takes back a saved receipt whose issue could not be saved: its deliveries and what it asks for.
void cancelReceipt(const Unit& unit, const DocumentNumber& number) {
    const Scope lent{{"doklad", number.text()}};
    try {
        // A refusal leaves the block before the commit; the receipt then stays and the user is
        // told why.
        GuardedTransaction transaction(session().firm());
        takeBackDeliveries(unit, number);
        transaction.commit();
    } catch (const Refusal& refusal) {
        const Scope reason{{"duvod", refusal.message()}};
        Chyba("QVT", receiptKeptMessage);
        return;
    }
    Chyba("QVT", receiptCancelledMessage);
}

/// Saves the issue; a correction receipt saved for it does not outlive an issue that is not saved, however
/// the issue's save ends.
bool issueOrTakeBack(const DocumentSaving& saving, Documents& made, const Unit& unit, bool withCorrection) {
    bool issued = false;
    try {
        // Anything short of complete, an exception included, takes the correction back; the
        // exception is then passed on.
        issued = saving.write(*made.issue).complete();
    } catch (...) {
        if (withCorrection)
            cancelReceipt(unit, made.correction->number());
        throw;
    }
    if (!issued && withCorrection)
        cancelReceipt(unit, made.correction->number());
    return issued;
}

} // namespace

Date postingDate(Date day) {
    // Tested first, because these days would also pass the test for days after the 15th. 28
    // December gives 31 December, while 26 December stays as it is.
    if (day.month() == 12 && day.day() > 26)
        return Date(day.year(), 12, 31);
    if (day.day() > 15)
        return day;
    // The step back crosses months and years: 10 March 2024 gives 29 February 2024, and 5 January
    // 2024 gives 31 December 2023.
    return day.firstOfMonth() - 1;
}

QString receiptBatchText(const CountRequest& request, const QString& spec, bool correction) {
    const QString blanks(10, u' ');
    const QString& kind = request.kind.code;
    const bool second = request.location == u"02";
    // Exactly two characters, padded when shorter, so that the separators after it keep their
    // places.
    const QString shortSpec = spec.trimmed().left(2).leftJustified(2);
    QString text;
    // The places match what Layers::passes reads: ten blanks and a bar put the V text at character
    // 12, ZN of P starts at 18, and the Z of Ž outside location 02 stands at 15. Moving a
    // separator here means moving the positions there.
    if (kind == u"V")
        text = blanks + "|" + spec;
    else if (kind == u"P")
        text = blanks + "|  |  |ZN|";
    else if (kind == u"Ž" && second)
        text = blanks + "|  |" + shortSpec + "|  |";
    else if (kind == u"Ž")
        text = spec.left(10).leftJustified(10) + "|  |Z |  |";
    else if (second)
        text = blanks + "|  |  |" + shortSpec + "|";
    else if (request.location == u"05" && correction)
        text = blanks + spec;
    else
        text = spec;
    return text.left(wirecode::specificationWidth);
}

bool carryOutStockTaking(const Unit& stock, const CountRequest& request, std::vector<CountRow> rows) {
    if (request.date.isEmpty())
        return Chyba("QVT", noDateMessage), false;
    if (request.location.isEmpty())
        return Chyba("QVT", noLocationMessage), false;
    const Date posting = postingDate(request.date);
    // The period is tested for the day of booking, not of counting: a count early in the month is
    // booked in the month before, which may lie outside the period.
    if (!withinPeriod(posting)) {
        const Scope lent{{"datum", czech::date(request.date)}, {"zauctovani", czech::date(posting)}};
        return Chyba("QVT", outsidePeriodMessage), false;
    }
    const std::optional<Unit> unit = Unit::first(session().firm(), "ID");
    if (!unit)
        return Chyba("QVT", noUnitMessage), false;
    // The documents need a card for every code, which a code added to the list may still lack.
    addMissingCards(stock, rows);
    // Both scopes must stand before makeDocuments and last until the return, as saving and a
    // possible cancellation run under them too.
    const WorkingDateScope booking(posting);
    const UnitScope current(*unit);
    const DocumentSaving saving = iddoklad01::internalSaving();
    Documents made;
    if (!makeDocuments(*unit, stock, request, rows, made))
        return false;
    // All documents are checked before the first is saved, so a fault in the surplus also stops
    // the issue. Empty ones are passed over here and below.
    for (std::optional<EditedDocument>* document : {&made.correction, &made.issue, &made.surplus}) {
        if (hasItems(*document) && saving.check(**document) != 0)
            return false;
    }
    appendDayAudit("ODPIS SKLAD", request.date, request.location);
    storeCounts(stock, request, rows);
    writeHistory(stock, request, rows);
    bool complete = true;
    if (hasItems(made.issue)) {
        // Each correction item comes with an issue item, so a correction with items never occurs
        // without an issue to save.
        const bool withCorrection = hasItems(made.correction);
        if (withCorrection && !saving.write(*made.correction).saved())
            return false;
        complete = issueOrTakeBack(saving, made, *unit, withCorrection);
    }
    if (hasItems(made.surplus))
        complete = saving.write(*made.surplus).complete() && complete;
    return complete;
}

} // namespace tavelorn
