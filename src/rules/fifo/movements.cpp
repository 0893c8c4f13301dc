#include "rules/fifo/movements.h"

#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/symods.h"
#include "rules/fifo/carry_on.h"
#include "rules/fifo/invoicing.h"
#include "rules/fifo/layers.h"
#include "rules/fifo/valuation.h"
#include "rules/keys/row_keys.h"
#include "rules/module_kinds.h"

#include <set>

namespace tavelorn {
namespace {

using ItemKeys = std::set<QString>;

/// Goods that credit notes took back before the goods of the item they correct left came back at an
/// estimate. Once the goods leave, those that nothing has drawn on yet take the value at which they left.
void revalueCreditNotesOf(Books& books, const ItemKeys& items) {
    Cursor creditNotes = books.open(skuchb::table, "oprcislo");
    for (const QString& item : items) {
        std::vector<Record> correcting;
        for (const Record& creditNote : creditNotes.startingWith(item))
            correcting.push_back(creditNote);
        for (const Record& creditNote : correcting)
            revalueItem(books, creditNote);
    }
}

void revalueItems(Books& books, const Record& delivery, const ItemKeys& items) {
    const bool receives = delivery[skzbhb::skstr] == delivery[skzbhb::cislodo].isEmpty();
    if (!receives)
        return;
    for (const QString& item : items)
        revalueItem(books, item);
}

/// Where, when and on which accounts the delivery moves a row. An account that it lacks stays as it is.
Changes movedBy(const Record& delivery, const StockAccounts& accounts, const QString& serialNumber) {
    Changes changes{{skrohb::cislozb, delivery[skzbhb::cislozb]},
                    {skrohb::lokace, delivery[skzbhb::lokace]},
                    {skrohb::kod, delivery[skzbhb::kod]},
                    {skrohb::scislo, serialNumber},
                    {skrohb::datum, movementDate(delivery)}};
    if (!accounts.stock.isEmpty())
        changes.push_back({skrohb::ucetskl, accounts.stock});
    if (!accounts.counter.isEmpty())
        changes.push_back({skrohb::protiucet, accounts.counter});
    return changes;
}

Record asLayer(Record row, Decimal value) {
    return row.set({{skrohb::skcena, value}, {skrohb::zbyva, row[skrohb::mnoz]}, {skrohb::zbcena, value}});
}

/// One consumption row for each layer that the issue draws on.
std::vector<Record> asConsumption(Books& books, const Record& issue) {
    std::vector<Record> rows;
    for (const Draw& draw : drawOnLayers(books, issue)) {
        rows.push_back(Record(issue).set({{skrohb::odkazzb, draw.receipt},
                                          {skrohb::mnoz, draw.quantity},
                                          {skrohb::skcena, draw.value},
                                          {skrohb::uccena, isInvoiced(issue) ? draw.value : 0}}));
    }
    return rows;
}

void serveWaitingRow(Books& books, FifoRow& waiting, const Changes& movement) {
    const Record moved = Record(waiting).set(movement);
    std::vector<Record> rows = moved[skrohb::skstr] ? std::vector{asLayer(moved, moved[skrohb::uccena])}
                                                    : asConsumption(books, moved);
    changeFifoRow(books, waiting, rows.front().changesSince(waiting));
    for (Record& further : std::span(rows).subspan(1))
        insertFifoRow(books, further.set(skrohb::cisloro, {}));
}

FifoRows waitingRowsFor(Books& books, const Record& delivery) {
    FifoRows waiting = fifoRows(books, "pzzb", {delivery[skzbhb::cislopz], ""});
    if (const QString& only = books.context().DL_JECISLOUC; !isBlank(only))
        std::erase_if(waiting,
                      [&](const FifoRow& row) { return row[skrohb::cislouc] != trimmedRight(only); });
    return waiting;
}

/// The delivery's rows in the order in which they are given up: uninvoiced ones first, and the newest first.
FifoRows rowsToTakeBack(Books& books, const QString& delivery) {
    FifoRows rows = fifoRows(books, "cislozb", {delivery});
    std::erase_if(rows, isCorrection);
    std::ranges::sort(rows, {}, [](const FifoRow& row) { return std::pair(isInvoiced(row), -row.number); });
    return rows;
}

void refuseIfBuiltOn(Books& books, const Record& delivery) {
    if (books.open(skrohb::table, "odkazzb").seek(delivery[skzbhb::cislozb]))
        books.refuse(Refused::DeliveryIsUsed, delivery);
}

/// A correction is made against the corrected goods as they were, and would correct what is no longer there.
void refuseIfCorrected(Books& books, const Record& delivery) {
    Cursor rows = books.open(skrohb::table, "odkazzb");
    for (const Record& row : rows.startingWith(delivery[skzbhb::cislozb])) {
        if (row[skrohb::odkazzb] == delivery[skzbhb::cislozb] && isCorrection(row))
            books.refuse(Refused::DeliveryIsUsed, delivery);
    }
}

/// Material issued for a production order has gone into its product once the product is received: taken back
/// by its note, the goods would stand both in stock and in the product's value, and the material's voucher
/// would be left at an estimate that the product does not hold. A return on the order takes it back, or the
/// product is taken back first.
void refuseIfMadeInto(Books& books, const Record& issue) {
    const QString request = issue[skzbhb::cislopz];
    if (request.size() < 12 || !isProduction(books.moduleOf(request)))
        return;
    Cursor items = books.open(skpzhb::table, "cislopz");
    if (!items.seek(request) || items[skpzhb::hlav] || items[skpzhb::skstr])
        return;
    for (const Record& item : items.startingWith(DocumentNumber(request.left(12)))) {
        if (item[skpzhb::hlav] && item[skpzhb::skstr] && item[skpzhb::dodano] > 0)
            books.refuse(Refused::MaterialIsInProduct, issue);
    }
}

/// The piece and its correcting row share a mark, a value and their accounts, so that they cancel out.
void correctPiece(Books& books, const Record& corrective, FifoRow& piece) {
    if (isInvoiced(piece))
        insertFifoRow(books, Record(piece).set(waitingAgain(piece)).set(skrohb::cisloro, {}));

    const QString key = nextFifoKey(books);
    changeFifoRow(books, piece,
                  {{skrohb::cislouc, correctionMark(key)},
                   {skrohb::uccena, 0},
                   {skrohb::zbyva, 0},
                   {skrohb::zbcena, 0}});

    const Record correcting = Record(piece).set({{skrohb::cisloro, key},
                                                 {skrohb::cislozb, corrective[skzbhb::cislozb]},
                                                 {skrohb::odkazzb, corrective[skzbhb::cislodo]},
                                                 {skrohb::skstr, corrective[skzbhb::skstr]},
                                                 {skrohb::datum, movementDate(corrective)}});
    insertFifoRow(books, correcting[skrohb::skstr] ? asLayer(correcting, piece[skrohb::skcena]) : correcting);
}

/// The item whose issue a receiving item of a transfer or an assembly takes its value from; empty for any
/// other receipt.
QString senderOfReceipt(Books& books, const QString& request) {
    const Record& module = books.moduleOf(request);
    if (module[symods::ismont] && !module[symods::ispres])
        return request;
    if (!module[symods::ispres])
        return {};
    Cursor requests = books.open(skpzhb::table, "cislopz");
    return requests.seek(request) ? QString(requests[skpzhb::cislopr]) : QString();
}

/// What a transfer or an assembly received for goods that `request` moved no longer got them at that value
/// once the move is taken back or given back; and where less of what they sent was received, what is left of
/// the receipt takes its own share of it, and what drew on the receipt is priced again from it.
void carryOnFromMoved(Books& books, const QString& request, bool received) {
    if (!received)
        revalueCreditsLater(books, carryOnFrom(books, {request}));
    else if (const QString sender = senderOfReceipt(books, request); !sender.isEmpty())
        revalueCreditsLater(books, carryOnFrom(books, {sender}));
}

} // namespace

Date movementDate(const Record& delivery) {
    for (const Date date : {delivery[skzbhb::datusk], delivery[skzbhb::datum]}) {
        if (!date.isEmpty())
            return date;
    }
    return session().gdatum;
}

void moveGoods(Books& books, const Record& delivery, const Record& request, Portions portions,
               const StockAccounts& accounts) {
    ItemKeys served;
    for (auto& [waiting, number] :
         takePieces(books, waitingRowsFor(books, delivery), portions, Taking::DrawnFirst)) {
        served.insert(waiting[skrohb::cislouc]);
        serveWaitingRow(books, waiting, movedBy(delivery, accounts, number));
    }
    revalueItems(books, delivery, served);
    if (!delivery[skzbhb::skstr] && delivery[skzbhb::cislodo].isEmpty())
        revalueCreditNotesOf(books, served);

    const auto uninvoiced = [&](const Portion& portion) {
        return newFifoRow(books, delivery)
            .set(movedBy(delivery, accounts, portion.serialNumber))
            .set(skrohb::mnoz, portion.quantity);
    };
    if (delivery[skzbhb::skstr]) {
        const std::vector<Decimal> values = valuesOfReceipt(books, request, portions);
        for (std::size_t index = 0; index < portions.size(); ++index)
            insertFifoRow(books, asLayer(uninvoiced(portions[index]), values[index]));
        return;
    }
    for (const Portion& portion : portions) {
        for (const Record& consumption : asConsumption(books, uninvoiced(portion)))
            insertFifoRow(books, consumption);
    }
}

void unmoveGoods(Books& books, const Record& delivery, Portions portions) {
    refuseIfCorrected(books, delivery);
    if (!delivery[skzbhb::skstr])
        refuseIfMadeInto(books, delivery);
    ItemKeys waiting;
    const FifoRows rows = rowsToTakeBack(books, delivery[skzbhb::cislozb]);
    // A receipt gives back only what its layers still hold: what was issued from it keeps the value that it
    // drew, and what goes leaves at the layer's own price.
    const Taking taking = delivery[skzbhb::skstr] ? Taking::OpenOnly : Taking::OpenFirst;
    for (auto& [row, number] : takePieces(books, rows, portions, taking)) {
        if (!row[skrohb::skstr])
            returnToLayers(books, row);
        if (isInvoiced(row)) {
            waiting.insert(row[skrohb::cislouc]);
            changeFifoRow(books, row, waitingAgain(row));
        } else {
            removeFifoRow(books, row);
        }
    }
    if (delivery[skzbhb::skstr] && !portions.empty())
        books.refuse(Refused::DeliveryIsUsed, delivery);
    revalueItems(books, delivery, waiting);
    if (delivery[skzbhb::cislodo].isEmpty())
        carryOnFromMoved(books, delivery[skzbhb::cislopz], delivery[skzbhb::skstr]);
}

void correctGoods(Books& books, const Record& corrective, Portions portions) {
    // Of a receipt only what is still in stock can be sent back.
    const Taking taking = corrective[skzbhb::skstr] ? Taking::DrawnFirst : Taking::OpenOnly;
    if (corrective[skzbhb::skstr])
        refuseIfMadeInto(books, corrective);
    ItemKeys waiting;
    for (auto& [piece, number] :
         takePieces(books, rowsToTakeBack(books, corrective[skzbhb::cislodo]), portions, taking)) {
        if (!piece[skrohb::scislo].isEmpty() && piece[skrohb::scislo] != number)
            books.refuse(Refused::MoreThanCorrectable, corrective);
        if (isInvoiced(piece))
            waiting.insert(piece[skrohb::cislouc]);
        correctPiece(books, corrective, piece);
    }
    if (!portions.empty())
        books.refuse(Refused::MoreThanCorrectable, corrective);
    revalueItems(books, corrective, waiting);
    // A correction takes the corrected move back as a cancellation does, in the other direction.
    carryOnFromMoved(books, corrective[skzbhb::cislopz], !corrective[skzbhb::skstr]);
}

void uncorrectGoods(Books& books, const Record& corrective) {
    refuseIfBuiltOn(books, corrective);
    for (const FifoRow& correcting : fifoRows(books, "cislozb", {corrective[skzbhb::cislozb]})) {
        for (FifoRow& piece :
             fifoRows(books, "cislozb", {corrective[skzbhb::cislodo], correcting[skrohb::cislouc]})) {
            Record restored = Record(piece).set(skrohb::cislouc, {});
            if (piece[skrohb::skstr])
                restored = asLayer(restored, piece[skrohb::skcena]);
            changeFifoRow(books, piece, restored.changesSince(piece));
        }
        removeFifoRow(books, correcting);
    }
    matchWaitingRows(books, corrective[skzbhb::cislopz]);
    carryOnFromMoved(books, corrective[skzbhb::cislopz], !corrective[skzbhb::skstr]);
}

} // namespace tavelorn
