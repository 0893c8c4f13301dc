#include "documents/saving/before_items.h"

#include "core/access/rights.h"
#include "core/writes/row_writes.h"
#include "documents/saving/accounts.h"
#include "documents/saving/deliveries.h"
#include "documents/saving/delivery_notes.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/skzbhb.h"
#include "pricing/card.h"
#include "rules/cancelling.h"
#include "rules/stock/requests.h"

namespace tavelorn {
namespace {

struct Need {
    QString location;
    QString code;
    Decimal quantity;
};

/// How much more a row permits to leave than its stored request does.
Decimal newlyPermitted(const Save& save, const Record& row) {
    Cursor request = openItems(save.unit, ItemKind::Request);
    request.seek(row[skpzhb::cislopz]);
    const Decimal permitted = row[save.kind == ItemKind::Request ? skpzhb::mnpovo : skpzhb::mnoz];
    // A stored invoice item needs nothing more for what it has delivered itself.
    const bool isOwnRequest = save.kind == ItemKind::Invoice && save.doklad.owns(row[skpzhb::cislopz]);
    return std::max(permitted - request[skpzhb::mnpovo] - (isOwnRequest ? request[skpzhb::dodano] : 0),
                    Decimal());
}

/// In the order in which they are first met.
std::vector<Need> commissionNeeds(const Save& save, const std::vector<Record>& rows) {
    std::vector<Need> needs;
    std::map<std::pair<QString, QString>, std::size_t> places;
    for (const Record& row : rows) {
        if (!isStock(row) || row[skpzhb::skstr] || isCancelled(row) ||
            !cardOf(save.unit, row).row[skcisl::komise])
            continue;
        const auto [place, isNew] = places.try_emplace({row[skpzhb::lokace], row[skpzhb::kod]}, needs.size());
        if (isNew)
            needs.push_back({row[skpzhb::lokace], row[skpzhb::kod], 0});
        needs[place->second].quantity += newlyPermitted(save, row);
    }
    return needs;
}

Decimal shortageOf(const Save& save, const Need& need) {
    Cursor state = save.unit.open(skstlo::table, "kod");
    state.seek(need.location, need.code);
    return need.quantity - (state[skstlo::stav] - state[skstlo::povvyd]);
}

/// One note serves each location and source document.
void cover(Save& save, const Need& need, std::vector<DirectNote>& notes) {
    Decimal rest = need.quantity;
    Cursor headers = openHeaders(save.unit);
    for (const Record& receipt :
         save.unit.open(skpzhb::table, "povprij").startingWith(need.location, need.code, "T")) {
        const Decimal part = std::min(shortageOf(save, need), receipt[skpzhb::mnpovo]);
        if (rest <= 0 || part <= 0)
            return;
        const DocumentNumber source(receipt[skpzhb::cislopz]);
        if (!headers.seek(source))
            continue;
        rest -= part;

        const Record header = headers.record();
        const DocumentNumber note =
            noteFor(save, notes, need.location + source.text(), header, need.location, true);
        Record delivery = deliveryOf(save, receipt, part);
        delivery.set({{skzbhb::datum, session().gdatum}, {skzbhb::datusk, session().gdatum}});
        if (!note.isEmpty())
            storeDelivery(save, "přijmout komisi", header, note, delivery);
    }
}

} // namespace

void cancelDeliveryOf(Save& save, const Record& item) {
    if (!isStock(item) || !(save.options.DEL_DODACI_LIST || Ispris("DELDODL", placeOf(save.unit))))
        return;
    QStringList requests{item[skpzhb::cislopz]};
    if (item.has(skpzhb::cislopr) && !item[skpzhb::cislopr].isEmpty())
        requests.insert(item[skpzhb::skstr] ? 1 : 0, item[skpzhb::cislopr]); // the receipt goes first

    Cursor deliveries = save.unit.open(skzbhb::table, "cislopz");
    // Every note that delivered a part goes: with one left, the item could not be cancelled, and the goods of
    // the others would be back in stock under an item that still counts them as issued.
    std::vector<RecordNumber> rows;
    for (const QString& request : requests) {
        if (request.isEmpty())
            continue;
        for (const Record& row : deliveries.startingWith(request)) {
            if (row[skzbhb::cislopz] == request)
                rows.push_back(deliveries.recordNumber());
        }
    }
    if (rows.empty())
        return;
    // Both halves of a transfer go or stay together, or its goods would be in two places.
    save.write(deliveries, "zrušit", item, [&] {
        for (const RecordNumber row : rows) {
            deliveries.goTo(row);
            deliveries.modify(
                [](Record& row) {
                    markCancelled(row, {skzbhb::cislozb, skzbhb::cislopz});
                },
                save.contextFor(save.doklad));
        }
    });
}

void receiveCommissionGoods(Save& save, const std::vector<Record>& rows) {
    if (!IsprisText("PLNZLOKACE", placeOf(save.unit)).isEmpty())
        return;
    std::vector<DirectNote> notes;
    for (const Need& need : commissionNeeds(save, rows))
        cover(save, need, notes);
}

} // namespace tavelorn
