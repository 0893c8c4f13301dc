#pragma once

#include "cards/tools/stock_taking.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// The frame of the plant's stock-takings of a location for a period: the two days, the location, whose
/// leaving lists what the books hold, "Skutečnost" typed for each item, and "Provést", which checks the
/// days and the location, writes the audit line, and books the write-off on its own day, giving the working
/// date back however it ends.
class StockTakingWindow : public mainform {
public:
    /// What a stock-taking differs in.
    struct Kind {
        QString caption;
        QString fromCaption;
        /// The kind of write-off in the audit log; empty writes no line.
        QString auditKind;
        /// An empty first day is refused too, where it would take in every record ever made.
        bool needsFirstDay = false;
        /// The list of the location, at the end of `to` where the stock-taking counts by its movements.
        std::function<CountedList(const Unit& stock, const QString& location, Date to)> listFor;
        /// The write-off, while the working date is the booking day.
        std::function<void(const Unit& stock, const CountedList& list, const Period& period)> writeOff;
    };

protected:
    StockTakingWindow(const QString& name, Kind kind);

    /// Whether the kind's own fields let the run go, after telling the user what they lack; checked after
    /// the days and the location, before anything is written.
    virtual bool accepts() { return true; }
    /// Fields of the kind shown below the location.
    virtual std::vector<Row> moreFields() { return {}; }

private:
    Layout layout() override;
    bool init() override;

    /// The list made anew for the location as the user left it.
    void relist();
    void run();

    Kind kind_;
    Date oddata_;
    Date dodata_;
    QString lokace_;
    Cursor list_;
};

/// "Rozpouštění lepidel pro čipovku" (`korvaciplep`): what the location holds now, the shortage spread
/// over the chip line's orders of the period.
class korvaciplep : public StockTakingWindow {
public:
    explicit korvaciplep(const QString& name);
};

/// "Inventura SITO barev" (`korvasibarvy`): the screen inks held at the end of the period.
class korvasibarvy : public StockTakingWindow {
public:
    explicit korvasibarvy(const QString& name);
};

/// "Inventura materiálu" (`dvinvlatky`): the materials held at the end of the period, those of the
/// location's line of INVENTURY.TXT where it has one.
class dvinvlatky : public StockTakingWindow {
public:
    explicit dvinvlatky(const QString& name);
};

/// "Inventura lepidel" (`korvacilep`): the glues of CIPLEPIDLA.TXT held at the end of the period, each
/// stock item listed once; a run that finds no file takes the glue codes read last.
class korvacilep : public StockTakingWindow {
public:
    explicit korvacilep(const QString& name);
};

} // namespace tavelorn
