#pragma once

#include "core/context/unit.h"
#include "platform/formula/formula.h"
#include "ui/grids/maingrid.h"

// What links a document to others: the request, invoice and delivery rows it came from or went to, its
// postings, the ledger lines that pay it and its states. Each kind is read from one firm table by the
// document's number.

namespace tavelorn {

/// Which pages the links window shows.
struct LinkKinds {
    bool pozadavky = false;
    bool faktury = false;
    bool dodavky = false;
    bool kontace = false;
    bool platby = false;
    bool stavy = false;

    bool any() const { return pozadavky || faktury || dodavky || kontace || platby || stavy; }
};

/// One page: the rows of a table whose key begins with the document's, with a related table for the columns.
struct LinkPage {
    QString caption;
    TableStem table;
    QString tag;
    KeyPieces key;
    std::function<bool(const Record&)> condition; ///< null for none
    QString order;
    /// The related table and the field that leads to it, by the tag of that name.
    std::optional<TableStem> related;
    QString relatedTag;
    ViewCode view;
    /// Its first twelve characters name the document that a row points to.
    QString detailKey;
};

/// The pages of the document's links, in their fixed order: requests, invoices, deliveries, postings,
/// payments, states. `typpol` is the kind of its items.
std::vector<LinkPage> linkPages(const Unit& unit, const QString& typpol, const Record& header,
                                const LinkKinds& kinds);

/// The page's rows as they are now, in its order.
Cursor linkedRows(const Unit& unit, const LinkPage& page);

} // namespace tavelorn
