#pragma once

#include "ui/windows/mainform.h"

namespace tavelorn {

/// What a summary is made of, and where its definition goes.
struct SummaryCall {
    QString view;
    QString source; ///< the alias of the report's rows
    QString firstRelated;
    QString secondRelated;

    // The paths of the owner's properties that get the results
    QString sortKeyTarget;
    QString summedFieldsTarget;
    QString detailLevelTarget;
    QString columnsTarget;
};

/// A column by which a summary can be sorted, or that it can sum.
struct SummaryColumn {
    QString caption;
    int width = 1; ///< of its part of the sort key
    ValueType type = ValueType::Text;
    QString formula;
    QString code;
    bool chosen = false;
};

/// The frame of the dialog in which a report's summary is defined. It is a detail of the report generator,
/// which gives it its lists and buttons and registers it.
class sestsouhrn : public detform {
protected:
    explicit sestsouhrn(SummaryCall call);

    /// Finds the columns, and tells the owner in its `zobrsouhrn` whether there is anything to sum.
    bool init() override;
    /// Gives way to a summary that is shown already.
    void whenActivated(bool firstTime) override;
    /// The columns of the view whose formulas resolve against the rows, in the view's order; with
    /// `onlyShown`, only those that the grid shows.
    std::vector<SummaryColumn> viewColumns(bool onlyShown) const;
    /// By caption.
    static void sortByCaption(std::vector<SummaryColumn>& columns);
    /// For the layout: the control of the level of detail.
    Spinner& detailLevel() { return field<Spinner>("rozlisuj", rozliseni); }

    const SummaryCall call;
    std::vector<SummaryColumn> sortable; ///< by caption
    std::vector<SummaryColumn> summable; ///< likewise
    QString idxvyraz;                    ///< the sort key
    QString sumpole;                     ///< the summed fields
    int rozliseni = 0;                   ///< how many leading characters of the key make a group
};

} // namespace tavelorn
