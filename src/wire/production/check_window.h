#pragma once

#include "platform/tables/work_areas.h"
#include "ui/windows/mainform.h"
#include "wire/production/incomplete_production.h"

namespace tavelorn {

class Grid;

/// `qvt05` "Kontrola neúplné výroby": the statements of a plant whose production order is missing, lacks an
/// item or has one not delivered in full. "Upravit" repairs the current one; a repaired statement leaves the
/// list, one whose repair was refused stays in it.
class qvt05 : public mainform {
public:
    explicit qvt05(const QString& name = {});

private:
    Layout layout() override;
    void choosePlant();
    void repair();
    Grid& overview();

    Cursor list_ = makeIncompleteList();
    Alias alias_{"QVTNEUPL", list_};
    QString provoz_, checked_;
    Plant plant_;
};

} // namespace tavelorn
