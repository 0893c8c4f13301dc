#pragma once

#include "codelists/editors/baseedit.h"
#include "codelists/lists/sycisl.h"

namespace tavelorn {

/// The list `syuzci` of further user tables: a directory of free tables in the firm's folder of additional
/// tables, and under it the table of the directory's row, whose rows are typed into in place.
class UserTablesList : public sycisl {
public:
    explicit UserTablesList(const ListCall& call);

    /// The alias of the table shown below; empty when the directory's row names none that is there.
    QString aktualnitab;

private:
    Layout layout() override;
    bool init() override;
    void rowEntered() override;
    void whenClosed() override;

    /// Shows the table of the directory's current row, in its tag's order or, at the first, in record order.
    void showTable(bool inItsOrder);
    void addRow();
    void deleteRow();

    Grid* odkazy_ = nullptr;
    std::optional<Cursor> shown_;
    std::unique_ptr<Alias> shownName_;
    RecordNumber radek_ = 0; // the directory's row whose table is shown
    bool opened_ = false;    // the first table is shown in record order
};

/// A row of that directory.
class syuzcied : public baseedit {
public:
    explicit syuzcied(const EditorCall& call);

private:
    Layout fields() override;
};

} // namespace tavelorn
