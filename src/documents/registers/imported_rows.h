#pragma once

#include "platform/tables/cursor.h"
#include "ui/grids/maingrid.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// The rows of an import that the check refused or found imported already, shown before the import ends, so
/// that the user sees what the file held. Nothing in it can be changed.
class importrows : public mainform {
public:
    /// Shows them and returns when the user closes the window.
    static void showRows(const QString& caption, const Cursor& rows, const ViewCode& view);

    importrows(const QString& name, const QString& caption, const Cursor& rows, const ViewCode& view);

private:
    Layout layout() override;

    Cursor rows_;
    ViewCode view_;
};

} // namespace tavelorn
