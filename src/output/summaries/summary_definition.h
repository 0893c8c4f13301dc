#pragma once

#include "output/summaries/summary_columns.h"
#include "output/summaries/summary_templates.h"

namespace tavelorn {

/// The dialog "Souhrnné zobrazení" (registered as `sestsouhrn`): what a summary of a report's result groups
/// by, what it sums and how many leading characters of the grouping key make one group, with the report's
/// saved templates of it. A hidden member of the report generator for its whole life, so that its choices
/// stay between showings; "Proveď" hands the definition to the generator and opens the summary window.
///
/// Made with the view code, the aliases of the base and the two related tables, and the names of the
/// generator's members that receive the key expression, the summed list, the level and the column list.
class SummaryDefinition final : public sestsouhrn {
public:
    SummaryDefinition(QString view, QString base, QString related1, QString related2, QString keyName,
                      QString sumName, QString levelName, QString listName);

    void tridplus();
    void tridminus();
    void tridnic();
    void sumplus();
    void sumvse();
    void summinus();
    void sumnic();
    void vzpridej();
    void vzuloz();
    void proved();

private:
    Layout layout() override;
    bool init() override;

    Layout groupingLists();
    Layout sumLists();
    Layout templateRow();

    void fillGrouping();
    void fillSums();
    void showLists();
    void takeMovedOrder();
    void setBound(int bound);
    void loadTemplate();
    std::vector<TemplateRow> templateRows() const;
    QString reportCode();
    void handBack(const QString& member, const Value& value);

    // The candidates are the frame's `sortable` and `summable`, by caption.
    std::vector<SummaryColumn> triddle_; ///< the grouping columns, in the user's order
    std::vector<SummaryColumn> sumdle_;  ///< the summed columns
    std::vector<QString> sumOrder_;      ///< the sum candidates' formulas, as the view lists them
    bool onlyShownGrouping_ = false;
    bool onlyShownSums_ = false;
    int bound_ = 0;
    QString vzjmeno_;
    QString vzor_; ///< the chosen template, whose rows "Uložit předlohu" rewrites
    QStringList vzory_;
    bool mayResave_ = false;
};

} // namespace tavelorn
