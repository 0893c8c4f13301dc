/*
 * Carries the undelivered rest of a listed issue to its stored order. start() turns the list row
 * into a delivery or gives null, pickBatches() lets the window fill serials_, picked() tells
 * whether that gave a batch, and deliver() loads the order afresh and moves the picked rows into
 * it. The quantity kept in delivered_ ties the steps together: deliver() goes on only while the
 * stored issue still shows it.
 */
#include "wire/production/issue_delivery.h"

#include "core/access/edit_lock.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "core/writes/working_copy.h"
#include "documents/details/serial_window.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "documents/saving/item_kind.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "stock/production/production_order.h"
#include "wire/production/incomplete_production.h"
#include "wire/statements/operation_order.h"

namespace tavelorn {
namespace {

const QString itemsAlias = "QVTXALI";
const QString serialsAlias = "QVTXSC";

bool isLiveOf(const Record& row, const QString& key) {
    return row[skschb::cislopz] == key && !row[skschb::zruseno];
}

/// The batches named for what is still to be delivered give way to those picked now.
void renameBatches(Cursor& serials, const QString& key, const Cursor& picked) {
    Cursor rows = serials.clone();
    for (bool more = rows.top(); more; more = rows.next()) {
        // Rows with cislozb filled stay as they are. A replaced row is marked cancelled and
        // changed instead of being removed.
        if (isLiveOf(rows.record(), key) && rows.record()[skschb::cislozb].isEmpty())
            rows.update({{skschb::zruseno, true}, {skschb::zmena, true}});
    }
    // The order of the two loops matters: the rows inserted here carry the same key and an empty
    // cislozb, so the loop above would cancel them too if it ran second.
    for (const Record& row : picked.clone().all()) {
        if (row[skschb::zruseno] || row[skschb::mnoz] <= 0)
            continue;
        serials.insert(Record(serials.newRecord())
                           .copyFrom(row)
                           .set({{skschb::cislopz, key},
                                 {skschb::cislouc, QString()},
                                 {skschb::cislozb, QString()},
                                 {skschb::urrez, "P"},
                                 {skschb::zruseno, false},
                                 {skschb::zmena, true}}));
    }
}

} // namespace

// productionUnit() must give a unit here, as value() is taken without a test; start() has made
// sure of it. With mnoz 100 and dodano 60 the copied row gets mnpovo 40.
IssueDelivery::IssueDelivery(const Plant& plant, const DocumentNumber& order, const Record& item,
                             int statement)
    : plant_(plant), order_(order), key_(item[skpzhb::cislopz]), delivered_(item[skpzhb::dodano]),
      statement_(statement), items_(MkDoc(productionUnit(plant).value().open(skpzhb::table))),
      serials_(MkDoc(productionUnit(plant).value().open(skschb::table))) {
    // Only what is left is delivered, and nothing of it is ordered, reserved or blocked any longer.
    items_.insert(Record(item).set({{skpzhb::mnpovo, item[skpzhb::mnoz] - item[skpzhb::dodano]},
                                    {skpzhb::mnobje, Decimal(0)},
                                    {skpzhb::mnreze, Decimal(0)},
                                    {skpzhb::mnblok, Decimal(0)},
                                    {skpzhb::zmena, true}}));
    items_.top();
}

// The tests run from left to right, so the unit is used only once it is known to be there, and a
// row without an order number gives null before the headers are opened.
std::unique_ptr<IssueDelivery> IssueDelivery::start(const Plant& plant, const Record& row) {
    const std::optional<Unit> unit = plant.found ? productionUnit(plant) : std::nullopt;
    const DocumentNumber order(row.value("DOKLAD").text());
    if (!unit || order.isEmpty() || !openHeaders(*unit).seek(order))
        return nullptr;
    Cursor items = openItems(*unit, ItemKind::Request);
    const std::optional<Record> issue =
        stockItemOf(items, order, plant.lokace, row.value("IKOD").text(), false);
    if (!issue || (*issue)[skpzhb::dodano] >= (*issue)[skpzhb::mnoz])
        return nullptr;
    return std::unique_ptr<IssueDelivery>(
        new IssueDelivery(plant, order, *issue, row.value("ID").as<Decimal>().toInt()));
}

void IssueDelivery::pickBatches() {
    const UnitScope current(productionUnit(plant_).value());
    // The window is handed the names of the tables, not the tables, so both aliases have to stand
    // until showModal() returns.
    const Alias items(itemsAlias, items_);
    const Alias serials(serialsAlias, serials_);
    items_.top();
    Window::create<polsc1>("_scobj", key_, "PZHB", itemsAlias, serialsAlias)->showModal();
}

// The test is the one renameBatches() applies, so true means that it would find at least one row
// to insert.
bool IssueDelivery::picked() const {
    for (const Record& row : serials_.clone().all()) {
        if (!row[skschb::zruseno] && row[skschb::mnoz] > 0)
            return true;
    }
    return false;
}

IssueDelivery::Outcome IssueDelivery::deliver() const {
    const Unit unit = productionUnit(plant_).value();
    const UnitScope current(unit);
    const auto gone = [] { return Chyba("SYMODS", 1), Outcome::Gone; };
    if (!openHeaders(unit).seek(order_))
        return gone();
    // The header is sought before the lock is asked for, so an order already removed is told as
    // gone and not as refused.
    const EditHold lock(openHeaders(unit), KeyPieces{order_});
    if (!lock.held())
        return Outcome::Refused;
    EditedDocument order(unit);
    // Loading can also fail because the order vanished after the first search; the second search
    // tells that case from a refusal.
    if (!nactidata(order, order_))
        return openHeaders(unit).seek(order_) ? Outcome::Refused : gone();
    order.loadCopies();
    order.editace = true;
    order.povprkod = false;
    Cursor& items = order.items();
    if (!items.locate([this](const Record& item) { return item[skpzhb::cislopz] == key_; }))
        return gone();
    // Another delivery meanwhile would make the picked batches cover what is no longer left.
    if (items.record()[skpzhb::dodano] != delivered_) {
        const Scope lent{{"doklad", order_.text()}};
        return Chyba("QVT", 91), Outcome::Refused;
    }
    const Record item = items.record();
    // The rest is counted from the record just loaded under the lock, not taken from the copy in
    // items_.
    order.replaceItem(Record(item).set({{skpzhb::mnpovo, item[skpzhb::mnoz] - item[skpzhb::dodano]},
                                        {skpzhb::mnobje, Decimal(0)},
                                        {skpzhb::mnreze, Decimal(0)},
                                        {skpzhb::mnblok, Decimal(0)}}));
    if (Cursor* serials = order.serialNumbers())
        renameBatches(*serials, key_, serials_);
    // Its goods waited permitted for want of stock or of a note; this save delivers them.
    order.itemOptions.deliverWaiting = {key_};
    return vydoklad01::productionSaving().save(order).saved() ? Outcome::Delivered : Outcome::Refused;
}

} // namespace tavelorn
