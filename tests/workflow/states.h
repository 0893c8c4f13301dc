#pragma once

#include "core/writes/write_context.h"
#include "documents/framework/document_state.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "platform/formula/registry.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"

namespace tavelorn {

/// A received order of the firm's sample states, whose history reads as "PRIJATA+ POTVRZENA-": a state and
/// whether its row is finished (+) or still open (-), oldest first.
struct StatesFixture {
    explicit StatesFixture(const TestFirm& firm) : books(firm.database()) { books.addItem("A1"); }

    /// Saved as its window saves it, and so in its first state.
    DocumentNumber newOrder() {
        const DocumentNumber order = books.write("OP", {{"A1", 1, 100}});
        enterFirstState(order);
        return order;
    }

    /// A bare header, quicker than an order with items, for runs over many documents.
    DocumentNumber newHeader(const Changes& fields = {}) {
        const Unit unit = books.unit("OP");
        Record header = openHeaders(unit).newRecord();
        header.set({{sypohb::prkod, "ALFA"}, {sypohb::vystdat, session().gdatum}}).set(fields);
        const DocumentNumber number = openHeaders(unit).insert(header, WriteContext(unit))[sypohb::doklad];
        enterFirstState(number);
        return number;
    }

    QString history(const DocumentNumber& document) const {
        QStringList rows;
        for (const Record& row : books.unit("OP").open(systhb::table, "DOKLAD").startingWith(document))
            rows << row[systhb::stav] + (row[systhb::ukonceno] ? "+" : "-");
        return rows.join(' ');
    }
    Record header(const DocumentNumber& document) const { return books.header(document); }

    Bookkeeper books;
};

} // namespace tavelorn
