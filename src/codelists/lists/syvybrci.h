#pragma once

#include "platform/tables/cursor.h"
#include "ui/grids/maingrid.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// The base of the windows in which any number of rows are marked and then confirmed. The rows are the
/// caller's, and a marked one has ZMENA. The data toolbar's marking buttons work on it.
class syvybrci : public mainform {
public:
    /// Flips the mark of the current row.
    void selpol();
    /// Marks all rows.
    void selall() { markAll(true); }
    /// Unmarks all rows.
    void selno() { markAll(false); }

protected:
    /// The window refuses to open when nothing is open under the alias.
    syvybrci(const QString& name, const QString& alias, Live<QString> caption = "Výběr položek");

    /// One of them is usually markColumn().
    virtual std::vector<GridColumn> columns() = 0;
    /// The work of the button `pridej`, which closes the window when it is done.
    virtual void confirm() = 0;
    /// The caption of that button.
    virtual QString confirmCaption() const { return "\\<Přidej"; }

    /// A check box for the mark.
    static GridColumn markColumn(const QString& caption);
    Cursor& rows() const;
    std::vector<Record> markedRows() const;

    Layout layout() override;
    bool init() override;

private:
    void markAll(bool marked);

    QString aktali_;
};

} // namespace tavelorn
