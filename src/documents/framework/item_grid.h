#pragma once

#include "core/context/unit.h"
#include "ui/grids/maingrid.h"

namespace tavelorn {

class EditedDocument;

/// The item grid of a document window (`polozky`). Its columns are the view of module XX, the item table word
/// and the unit's layout series (XXUCHB01 for an invoice of a unit of layout 1), which the administrator
/// arranges under Správa › Definice. The item code list is its first related table, so a view can show what
/// an item's card says ("@.POPIS").
///
/// A view that leaves the mask of a unit price (DJCENA, SNC) empty gets the decimals that the user's rights
/// give unit prices everywhere else.
///
/// A credit note's items hold what comes back as a quantity in the other direction, not a negative one, so
/// its quantity column says that it counts what is returned.
class ItemGrid : public maingrid {
public:
    /// For a unit whose layout series (`wdno`) is `series`.
    ItemGrid(const Unit& unit, const QString& series);

    /// Shows the document's items once the owner has given the grid their rows: with the headers that sort
    /// the working copy when the user holds SORTXALI and the document is edited. An order chosen so holds
    /// for the rows given next, since the owner gives the copy anew after every change of an item.
    void showDocument(const EditedDocument& doc);
    /// The headers never sort, whatever SORTXALI says: a kind of document whose items keep the order they
    /// were entered in.
    ItemGrid& neverSorted() { return sorts_ = false, *this; }

    void IndexSloupec(GridColumn& column) override;

protected:
    std::vector<std::pair<ViewColumn, Formula>> resolveColumns() override;

private:
    Unit unit_;
    QString series_;
    std::optional<std::pair<QString, Formula>> sortedBy_; ///< the index's name and key
    bool returns_ = false; ///< the document is a credit note, whose items are what comes back
    bool sorts_ = true;    ///< SORTXALI may give the headers that sort
};

} // namespace tavelorn
