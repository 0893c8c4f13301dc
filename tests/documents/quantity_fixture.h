#pragma once

#include "core/messages.h"
#include "documents/fields/items/item_quantity.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "items_fixture.h"
#include "platform/formula/variables.h"

#include <memory>
#include <optional>

namespace tavelorn {

/// The books of the first firm, where a typed quantity is checked against the stock it takes.
struct QuantityFixture : BooksTest {
    QString lastNotice() const { return user.notices().isEmpty() ? QString() : user.notices().last(); }
    /// POLOZKY 13 names how much is free; the test compares what stands before that.
    static QString notCovered() {
        Scope lent{{"volno", Value(QString())}};
        const QString text = messageText("POLOZKY", 13);
        return text.left(text.size() - 1);
    }

    /// A new order of ALFA and its one line of A1, issued from location 01 at 100 with T21.
    struct OrderLine {
        explicit OrderLine(const Unit& unit) : order(unit) {}
        /// The quantity typed into the new line, as its item window checks it.
        bool typed(Decimal quantity) {
            entry->puvodni = Decimal(0);
            item.set(skpzhb::mnoz, quantity);
            return acceptQuantity(*entry);
        }
        EditedDocument order;
        Record item;
        std::optional<EditedItem> entry;
    };
    /// The line on an order of OP, whose unit blocks what its orders take (urrez BLOK).
    std::unique_ptr<OrderLine> blockingOrderLine() {
        books.changeUnit("OP", {{syjedn::urrez, "BLOK"}});
        auto line = std::make_unique<OrderLine>(books.unit("OP"));
        EditedDocument& order = line->order;
        order.newCopies();
        order.header().set({{sypohb::prkod, "ALFA"}, {sypohb::vystdat, session().gdatum}});
        line->item = order.items().newRecord();
        line->item.set({{skpzhb::cislopz, order.nextItemKey()},
                        {skpzhb::typ, "SK"},
                        {skpzhb::kod, "A1"},
                        {skpzhb::lokace, "01"},
                        {skpzhb::skstr, false},
                        {skpzhb::dphkod, "T21"},
                        {skpzhb::djcena, 100}});
        line->entry.emplace(order, line->item);
        return line;
    }
};

} // namespace tavelorn
