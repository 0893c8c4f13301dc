#pragma once

#include "platform/tables/work_areas.h"
#include "ui/windows/mainform.h"
#include "wire/production/incomplete_production.h"
#include "wire/production/issue_delivery.h"

namespace tavelorn {

class Grid;

/// `qvt05` "Kontrola neúplné výroby": the statements of a plant whose production order is missing, lacks an
/// item or has one not delivered in full. "Upravit" repairs the current one; a repaired statement leaves the
/// list, one whose repair was refused stays in it. What is left of an issue takes two clicks: the first lets
/// the user pick its batches, the second delivers them.
class qvt05 : public mainform {
public:
    explicit qvt05(const QString& name = {});

private:
    Layout layout() override;
    void choosePlant();
    void repair();
    /// What is left of the row's issue: the first click picks its batches, the next delivers them.
    void dodej_vyd(const Record& row);
    void takeOff();
    /// What a repair left of the row: nothing, and the row goes; else its words, told when `saved`.
    void settle(const Record& row, bool saved);
    Grid& overview();

    Cursor list_ = makeIncompleteList();
    /// The list's alias (`vycur`), of this window alone.
    QString vycur_;
    std::optional<Alias> alias_;
    QString provoz_, checked_;
    Plant plant_;
    std::unique_ptr<IssueDelivery> delivery_;
    /// The statement whose issue delivery found nothing to deliver at its first click.
    std::optional<int> missed_;
};

} // namespace tavelorn
