#pragma once

#include "platform/formula/script_object.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {

/// A table that a window shares with formulas and grids for as long as it has this member, under an alias
/// that nobody else has. It is not selected. A table that only C++ reads needs just a Cursor.
class soubor : public ScriptObject {
public:
    explicit soubor(Cursor cursor);
    /// The folder is the firm's when not given.
    explicit soubor(const QString& soubjmeno, const QString& soubindex = {}, bool soubtridit = false,
                    const QString& soubcesta = {});

    /// The alias.
    const QString& soubali() const { return soubali_; }
    Cursor& operator*() { return cursor_; }
    Cursor* operator->() { return &cursor_; }
    const Cursor& operator*() const { return cursor_; }
    const Cursor* operator->() const { return &cursor_; }

private:
    QString soubali_ = uniqueName();
    Cursor cursor_;
    Alias alias_{soubali_, cursor_};
};

} // namespace tavelorn
