#pragma once

#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "ui/windows/mainform.h"
#include "wire/stocktaking/count_list.h"

namespace tavelorn {

/// "Inventura" (`qvt04`): the stock-taking of one location for one kind at one day. Leaving the location,
/// the kind or a changed day fills the list of what the books expect, the user types the counted weight or
/// pieces, filters and prints the list, and "Provést" books the differences. The counts typed reach the
/// saved counts when a filter is set, before a refill and when the stock-taking is carried out.
class qvt04 : public mainform {
public:
    explicit qvt04(const QString& name);

    /// The alias under which the list is shared with the forms that add a code to it (`ccur`).
    const QString& ccur() const { return ccur_; }

private:
    Layout layout() override;
    bool init() override;

    std::optional<CountRequest> request() const;
    /// `naplndoc`: the list anew for the day, location and kind, when all three are filled.
    void fill();
    /// `nastav_filtr`: the counts shown kept, then only the rows that meet the filter fields.
    void setFilter();
    /// `akt_zadani`: the counts of the rows shown kept.
    void storeShown();
    void dateLeft();
    void piecesTyped();
    void carryOut();
    void loadLast();
    void print();
    void addCode();

    std::vector<CountRow> rows(bool shownOnly) const;
    void show(const std::vector<CountRow>& rows);

    QString lokace_;
    QString druh_;
    Date dodata_;
    QString typ_;
    QString pru_;
    QString nav_;
    QString pro_;
    bool nenula_ = false;
    /// The day that the list was filled for; empty before the first fill.
    Date filledFor_;
    /// A count was typed since the fill.
    bool countsTyped_ = false;
    bool unitsOfMeasure_ = false;
    /// The rows that the filter fields let through; null for all.
    RowTest filter_;
    QString ccur_;
    QString vyber_;
    std::optional<Scope> printed_;
    Cursor list_;
    std::optional<Alias> shared_;
};

} // namespace tavelorn
