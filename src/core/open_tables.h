#pragma once

#include "platform/tables/work_areas.h"

namespace tavelorn {

class Registry;

/// Shares a table with formulas, grids and layouts for a scope, as the selected work area:
///     OpenF items{"tiskuchb", unit.open(skuchb::table, "cislouc")};
/// Whatever had the alias is only hidden meanwhile, and keeps its position and order.
class OpenF {
public:
    OpenF(const QString& alias, Cursor cursor)
        : cursor_(std::move(cursor)), alias_(alias, cursor_), selection_(alias) {}

    Cursor& operator*() { return cursor_; }
    Cursor* operator->() { return &cursor_; }

private:
    Cursor cursor_;
    Alias alias_;
    Selection selection_;
};

/// A name that no table or file with that extension has yet. With an extension such as ".UID" it is a bare
/// name of eight characters for the start folder; without one it is the path of a temporary table.
QString DocName(const QString& extension = {});
/// The path of a file that does not exist yet, in the user's temporary folder.
QString DocName1(const QString& extension = ".DBF");

/// Formulas have no scopes, so they open and close by alias: OpenF and CloseF, OpenT, MkDoc and RmDoc.
void registerTableOpeners(Registry& names);

} // namespace tavelorn
