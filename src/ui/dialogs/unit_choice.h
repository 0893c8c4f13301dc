#pragma once

#include "platform/tables/cursor.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// Lists the units of a module; the one chosen becomes the current accounting unit.
class seljedn : public mainform {
public:
    seljedn(const QString& name, const QString& module);

private:
    Layout layout() override;
    void choose();

    Cursor units_;
    Grid* grid_ = nullptr;
};

} // namespace tavelorn
