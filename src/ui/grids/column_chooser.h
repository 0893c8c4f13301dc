#pragma once

#include "ui/grids/column_file.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

class maingrid;

/// Lets the user choose the columns of the current grid and their order. It refuses to open without one.
class winfiltr : public mainform {
public:
    winfiltr();

private:
    Layout layout() override;
    bool init() override;

    void fillList();
    /// Stores the choice and builds the grid anew.
    void nastavsloupce();

    std::shared_ptr<maingrid> grid_;
    std::vector<ViewColumn> columns_;
};

} // namespace tavelorn
