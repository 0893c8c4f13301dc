#pragma once

#include "codelists/lists/sycisl.h"

namespace tavelorn {

/// The list `syukol`: the list of tasks, one row per task and responsible user, newest deadline first, with a
/// panel that filters by user, deadline, open tasks, document and partner. The caller's filter presets the
/// panel.
class TaskList : public sycisl {
public:
    explicit TaskList(const ListCall& call);

    // The panel "Zobrazit dle:"
    bool izodp = false;
    QString zodpoved;
    bool iterm = false;
    Date oddata, dodata;
    bool ivyr = false;
    bool idokl = false;
    QString dokl;
    bool iprkod = false;
    QString prkod;

    void nastavsql() override;

private:
    Layout layout() override;
    Layout searchBar() override;
    Formula condition() const override;
    void opensoub(maingrid& grid) override;
    void vloz() override;
    void dokledit() override;

    void presetFrom(const QString& filter);
    /// "Vyhledat": the pop-up UKOLSEST, whose rows call the searches below through `ukolobj`.
    void search();
    /// The tasks of the logged-in user (`mojeukoly`).
    void showOwn();
    /// The open tasks whose deadline passed before the working date (`poterminu`).
    void showOverdue();
    /// Every task that the caller's filter lets through, the panel cleared (`vsechnyukoly`).
    void showAll();
    void rerun();

    QString baseFilter_; // what the caller's filter says that no control of the panel does
};

} // namespace tavelorn
