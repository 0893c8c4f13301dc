/*
 * Adds consumed material to an existing order: orderUnit finds the unit whose headers hold the
 * order, and writeOffOnto then fills one OperationSave whose callback adds the lines.
 */
#include "cards/tools/order_write_off.h"

#include "cards/records/operation_save.h"
#include "core/context/session.h"
#include "documents/saving/item_kind.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"

namespace tavelorn {

std::optional<Unit> orderUnit(const DocumentNumber& order) {
    if (order.isEmpty())
        return std::nullopt;
    std::optional<Unit> unit = Unit::of(session().firm(), order);
    if (!unit || !openHeaders(*unit).seek(order))
        return std::nullopt;
    return unit;
}

bool writeOffOnto(const DocumentNumber& order, const QString& location, const std::vector<OrderShare>& shares) {
    const std::optional<Unit> unit = orderUnit(order);
    if (!unit)
        return false;
    OperationSave save{.order = order, .location = location};
    save.lines = [&](OrderLines& lines) {
        // The order named in a share is not looked at here, so the caller must pass only shares
        // that belong to this order.
        for (const OrderShare& share : shares) {
            if (share.quantity <= 0 || !lines.addIssueAtUnitPrice(share.code, share.quantity))
                continue;
            Cursor& items = lines.items();
            // The line just added is found again by its key to be given the share's day, as shares
            // of one save may differ in their days.
            if (items.locate([&](const Record& line) { return line[skpzhb::cislopz] == lines.lastKey(); }))
                items.update({{skpzhb::datum, share.day}, {skpzhb::datusk, share.day}});
        }
    };
    return saveOperation(*unit, save).saved();
}

} // namespace tavelorn
