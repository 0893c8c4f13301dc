// The user in grids, lists, trees and combos.

#include "support/driver/stage.h"
#include "support/driver/widget_search.h"
#include "support/user.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>

namespace tavelorn {
namespace {

void clickAt(Stage& stage, QWidget* control, int row, int column, int times = 1) {
    ShownRows(control).cell(row, column);
    if (auto* combo = partOf<QComboBox>(control); combo && combo->view() == ShownRows(control).view()) {
        stage.click(combo, {combo->width() - 8, combo->height() / 2});
        stage.look();
        if (!combo->view()->isVisible())
            throw UserFailure("The list of " + describe(control) + " does not open.");
    }
    const ShownRows rows(control);
    QAbstractItemView* view = rows.view();
    stage.run([&] { view->scrollTo(rows.cell(row, column)); });
    const QRect cell = view->visualRect(rows.cell(row, column)) & view->viewport()->rect();
    stage.click(view->viewport(), cell.center(), Qt::LeftButton, times);
}

} // namespace

User& User::pick(const QString& control, const QString& cellText) {
    return pickRow(control, ShownRows(reach(control)).rowWith(cellText));
}

User& User::pickRow(const QString& control, int row) {
    clickAt(*stage_, reach(control), row, 0);
    return *this;
}

User& User::doubleClickRow(const QString& control, int row) {
    clickAt(*stage_, reach(control), row, 0, 2);
    return *this;
}

User& User::clickCell(const QString& control, int row, const QString& header) {
    QWidget* widget = reach(control);
    clickAt(*stage_, widget, row, ShownRows(widget).columnWith(header));
    return *this;
}

User& User::clickHeader(const QString& control, const QString& header) {
    const ShownRows rows(reach(control));
    const int column = rows.modelColumn(rows.columnWith(header));
    for (QHeaderView* bar : rows.view()->findChildren<QHeaderView*>()) {
        if (bar->isVisible() && bar->orientation() == Qt::Horizontal) {
            stage_->run([&] {
                rows.view()->scrollTo(rows.view()->model()->index(std::max(rows.current(), 0), column));
            });
            const QRect section(bar->sectionViewportPosition(column), 0, bar->sectionSize(column),
                                bar->height());
            stage_->click(bar->viewport(), (section & bar->viewport()->rect()).center());
            return *this;
        }
    }
    throw UserFailure('"' + control + "\" shows no headers.");
}

QStringList User::headers(const QString& control) {
    return ShownRows(find(control)).headers();
}

std::vector<QStringList> User::rows(const QString& control) {
    const ShownRows shown(find(control));
    std::vector<QStringList> rows;
    for (int row = 0; row < shown.count(); ++row)
        rows.push_back(shown.texts(row));
    return rows;
}

QStringList User::column(const QString& control, const QString& header) {
    const int column = ShownRows(find(control)).columnWith(header);
    QStringList cells;
    for (const QStringList& row : rows(control))
        cells << row[column];
    return cells;
}

int User::currentRow(const QString& control) {
    return ShownRows(find(control)).current();
}

} // namespace tavelorn
