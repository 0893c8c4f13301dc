#pragma once

#include "platform/tables/cursor.h"
#include "ui/grids/maingrid.h"

namespace tavelorn {

class querygrid;

/// A page under a register with the rows of other tables that belong to the selected document.
struct LinkedPage {
    QString caption;
    QString name; ///< of its grid
    Cursor source;
    /// A second table and how its row follows the source's; `&` is the source, `@` the joined one.
    std::optional<Cursor> joined;
    QString join;
    /// Which rows of the source belong to the document, which it sees as `reg_doklad`; `{klic}` stands for
    /// the key of the ledger's tag DOKLAD.
    QString condition;
    QString order;
    ViewCode view;
    QString fixed;
    /// The column that begins with the number of the document that the row belongs to.
    QString key;
};

/// The pages in order; they can only be moved.
template <class... Pages>
std::vector<LinkedPage> pageList(Pages&&... pages) {
    std::vector<LinkedPage> list;
    (list.push_back(std::forward<Pages>(pages)), ...);
    return list;
}

/// Builds the pages in a frame, each restricted by `restriction`. They are named "strana1" and on.
Layout linkedPages(std::vector<LinkedPage>& pages, const QString& frameName,
                   std::function<Formula(const LinkedPage&)> restriction);

} // namespace tavelorn
