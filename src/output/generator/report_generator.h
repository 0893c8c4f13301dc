#pragma once

#include "core/context/session.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

class zobrsest;

/// The report generator: the criteria of a report definition (SYSEST, SYSPOL) in a grid, the condition built
/// from them, and the selected rows shown in a result window or printed with the definition's report. A
/// definition may name report data generators that build what is shown and printed from the selected rows.
///
/// Made with its public name, the definition's code, the unit of its tables and a display code that is kept
/// and has no further use.
class gensest : public mainform {
public:
    gensest(QString name, QString code, QString unit, QString display);
    ~gensest() override;

    /// "Zobrazit": the selected rows in the result window, or SYSEST 9 when there are none.
    void zobrazit();
    /// "Tisk": the selected rows through the print manager with the definition's report.
    void tisk();
    /// "Vybrat": the value that the criterion's picker gives, added to or put into its value.
    void vybrat();

    /// The condition last built.
    const QString& aktpodm() const { return aktpodm_; }
    /// The readable lines of the ticked criteria, each ended by "|"; also kept as `vyberovakriteria`.
    QString genvyberpodm();
    /// The definition row, its base condition's brackets substituted.
    const Record& definition() const { return sysest_; }
    const QString& unit() const { return jednno_; }
    const QString& baseAlias() const { return aktsoubor_; }
    const QString& related1() const { return rela1soub_; }
    const QString& related2() const { return rela2soub_; }
    const QString& criteriaAlias() const { return polsoub_; }

private:
    Layout layout() override;
    bool init() override;
    void whenActivated(bool firstTime) override;
    void whenClosed() override;

    Layout criteriaGrid();
    bool openTables();
    bool copyCriteria();
    QString tableName(const QString& stem) const;
    QString openRelated(const QString& stem, const QString& tag, bool descending);
    void relateBase(const QString& related, const QString& expression, bool oneToMany);

    std::vector<Record> criteria() const;
    std::optional<Record> currentCriterion() const;
    bool isTicked() const;
    bool mayTick();
    bool mayPick();
    bool valueAccepted(const QString& value);
    /// A stored default that the user never edited has not been checked: it is, before it is used.
    bool criteriaAccepted();

    /// Builds the condition anew when the criteria changed since it was last built, and says so.
    bool refreshCondition();
    /// Sets the filter, runs the definition's generator and orders the rows; gives the alias then selected.
    QString prepareRows(bool printing, bool changed);
    void zobrsql();
    void dropIndex(const QString& alias);
    QString sqlCondition() const;
    /// The summary dialog over the table whose rows the result shows; made again only when that table
    /// changes.
    void summariseOver(const QString& shown);

    QString code_;
    QString jednno_;
    QString picked_; ///< what the picker last put into a value
    QString display_;
    CurrentUnits units_;
    Record sysest_;
    QStringList typzprac_; ///< the kinds of criteria, as the drop-down list offers them

    QString polsoub_;
    QString aktsoubor_;
    QString rela1soub_;
    QString rela2soub_;
    QString sqlcur_;
    QString indexed_;    ///< the alias that has the ZAKLIDX index, empty when none has
    QString summarised_; ///< the alias whose columns the summary dialog offers

    QString puvklic_ = "\x01 not built yet";
    QString aktpodm_;
    QString vyberovakriteria_;
    bool zobrsouhrn_ = false;
    // What the summary dialog chooses, for the summary result to read.
    QString souhrnidx_;
    QString souhrnpole_;
    int souhrnrozliseni_ = 0;
    Value souhrnzobr_; ///< an array of six columns
};

} // namespace tavelorn
