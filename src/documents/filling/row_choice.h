#pragma once

#include "platform/tables/cursor.h"

namespace tavelorn {

/// Which grid view a choice of rows shows, and under which name its window lives.
struct RowChoiceView {
    QString name;   ///< "UcPolVyber", "PzPolVyber", "OprDlVyber"
    QString module; ///< empty for the grid's default
    QString kind;   ///< table kind of the view: "UCHB", "ZBHB", "POHB"
    QString layout; ///< "02"
};

/// Lets the user mark the rows that go on (ZMENA). Afterwards every row has ZRUSENO = not ZMENA. A filler
/// that is given none asks nobody and keeps the rows as it marked them.
using ChooseRows = std::function<void(Cursor& rows, const RowChoiceView& view)>;

/// What a choice leaves in the rows when nobody is asked: each row left out exactly when it is not marked.
void keepMarked(Cursor& rows);

} // namespace tavelorn
