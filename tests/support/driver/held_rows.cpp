/*
 * Reads a control's rows as text, cell by cell; readToEnd() comes before count(), so that the loop
 * covers the rows which that reading brings in.
 */
#include "support/held_rows.h"

#include "support/driver/widget_search.h"

#include <QAbstractItemView>

namespace tavelorn {

std::vector<QStringList> heldRows(const QString& control) {
    const ShownRows shown(findControl(control));
    shown.readToEnd();
    std::vector<QStringList> rows;
    for (int row = 0; row < shown.count(); ++row) {
        QStringList cells;
        for (int column = 0; column < shown.texts(row).size(); ++column)
            cells << shown.cell(row, column).data().toString();
        rows.push_back(cells);
    }
    return rows;
}

} // namespace tavelorn
