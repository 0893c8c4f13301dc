#pragma once

// The card plant's first order as its material plan sees it: the order's unit VY, its header and items, and
// the rows of its plan, at a working time that each test sets.

#include "card_plant.h"
#include "core/writes/row_writes.h"
#include "handles/vyspec.h"
#include "platform/values/clock.h"

namespace tavelorn {

/// A live stock item of the order, the `added`th that a case adds, as the plan would have made it, with any
/// further fields.
inline QString addPlannedItem(const Bookkeeper& books, const DocumentNumber& order, int added,
                              const QString& code, const Decimal& quantity, const QString& target,
                              const Changes& further = {}) {
    const Unit vy = books.unitOf(order);
    Cursor items = vy.open(skpzhb::table, "cislopz");
    const QString key = order.text() + "Z" + QString::number(added).rightJustified(7, u'0');
    Record item = books.lines(order).front();
    item.set({{skpzhb::cislopz, key},
              {skpzhb::kod, code},
              {skpzhb::typ, "SK"},
              {skpzhb::hlav, false},
              {skpzhb::skstr, false},
              {skpzhb::mnoz, quantity},
              {skpzhb::cillok, target}});
    item.set(further);
    return MainIns(items, item, WriteContext(vy, order))[skpzhb::cislopz];
}

class PlannedOrder : public CardPlant {
protected:
    explicit PlannedOrder(const DateTime& now) { Clock::set(now); }
    ~PlannedOrder() override { Clock::set({}); }

    Unit vy() const { return books.unitOf(order); }

    void setHeader(const Changes& changes) const {
        Cursor headers = openHeaders(vy());
        headers.seek(order);
        headers.update(changes);
    }

    /// A live stock item of the order, as the plan would have made it, with any further fields.
    QString addItem(const QString& code, const Decimal& quantity, const QString& target,
                    const Changes& further = {}) {
        return addPlannedItem(books, order, ++added_, code, quantity, target, further);
    }

    /// Every row of the order, live or cancelled, as "type code figures", a cancelled one marked with "x".
    QStringList rowsOf(const DocumentNumber& of) const {
        QStringList rows;
        for (const Record& row : vy().open(vyspec::table).all()) {
            const DocumentNumber number = row[vyspec::doklad];
            if (number != of && number != of.lowered())
                continue;
            rows << QString("%1%2 %3 %4")
                        .arg(row[vyspec::zruseno] ? "x " : "", row[vyspec::typ], row[vyspec::kod],
                             row[vyspec::opravil])
                        .trimmed();
        }
        return rows;
    }

private:
    int added_ = 0;
};

} // namespace tavelorn
