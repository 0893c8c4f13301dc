#pragma once

#include "ui/windows/mainform.h"

#include <map>

namespace tavelorn {

class gensest;

/// The rows that a report generator selected, in a grid of the definition's view, with what can be done
/// with them: saved to a file, counted or summed up, and the detail rows behind a line. A member of the
/// generator's set, made with the view code (module, table word, series: "UCKOHB05"), the alias shown, the
/// aliases of the two related tables and whether the statistics are left out.
class zobrsest : public detform {
public:
    zobrsest(QString display, QString alias, QString related1, QString related2, bool hideStatistics);

    void ulozit();
    void statistika();
    void souhrn();
    void detail();
    void exportovat();

private:
    Layout layout() override;
    bool init() override;

    gensest* generator();
    QString definitionField(const char* name);
    /// The row under the grid with the totals of the columns that the view totals, as a print of the
    /// report ends; the empty layout when it totals none.
    Layout totalsRow();

    /// The columns that the view totals, by field code with their captions, in the view's order.
    std::vector<std::pair<QString, QString>> totalled_;
    /// Their totals by field code, once the grid shows the rows.
    const std::map<QString, Decimal>& totals();
    std::optional<std::map<QString, Decimal>> totals_;
    QString display_;
    QString alias_;
    QString related1_;
    QString related2_;
    bool hideStatistics_;
};

/// The rows of a table that belong to the current line of a result window, queried into a result of their
/// own: made with the table (an alias that is open, or a table of the firm), the condition, the ordering
/// and the view code.
class zobrsestdet : public detform {
public:
    zobrsestdet(QString table, QString condition, QString ordering, QString display);

    const QString& detailali() const { return detailali_; }

private:
    Layout layout() override;
    bool init() override;
    void whenClosed() override;

    QString table_;
    QString condition_;
    QString ordering_;
    QString display_;
    QString detailali_;
};

/// Shows the window that saves a table's rows to a file, where it is built.
void saveRowsOf(const QString& alias, const QString& outputKinds, const QString& generatorName);

} // namespace tavelorn
