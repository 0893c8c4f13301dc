#pragma once

#include "core/context/unit.h"

#include <vector>

namespace tavelorn {

/// What the wire stock card is asked for: a code (or its beginning), a location and a month of the year of
/// the working date.
struct StockCardRequest {
    QString code;
    QString location;
    int month = 0;
    int year = 0;
};

/// One column of the rod card: pickled or unpickled material, in kilograms.
struct RodColumn {
    Decimal opening;         ///< "Inventura": the state before the month
    Decimal purchase;        ///< "Nákup": issued orders' receipts less their issues
    Decimal dispatch;        ///< "Expedice": received orders' issues less their receipts
    Decimal consumption;     ///< "Spotřeba výroba": production's quantities without sign
    Decimal correction;      ///< "Korekce": internal documents' receipts less their issues
    Decimal closing;         ///< "Stav": the state at the end of the month
    Decimal outsideIssued;   ///< "Ext.mořírna výdej"
    Decimal outsideReceived; ///< "Ext.mořírna příjem"

    bool operator==(const RodColumn&) const = default;
};

/// The rod card: the material and its weights split into pickled and unpickled.
struct RodCard {
    QString code;
    QString description;
    RodColumn pickled;
    RodColumn unpickled;
    /// "Ext.mořírna stav": what went out to outside blasting in the month less what came back.
    Decimal outsideState;
};

/// A line of the coil card: one document series, or the opening state.
struct SeriesLine {
    QString series; ///< module and unit; four blanks for the opening line
    QString name;   ///< "Počáteční stav", the unit's name, or the series itself for an unknown unit
    Decimal receipts;
    Decimal issues;

    bool operator==(const SeriesLine&) const = default;
};

/// The card of any other material: the opening line first, then a line a series in series order.
struct CoilCard {
    QString code;
    QString description;
    std::vector<SeriesLine> lines;
};

/// Whether the card of the code is the rod card: its code begins with "V".
bool isRodCard(const QString& code);

/// The card of the first material whose code begins with the requested one, from the FIFO rows of that code
/// at the location that belong to a delivery. A row is dated by its document's header; a row whose header is
/// missing counts before the month, rows after the month do not count. A code that no card has gives an
/// empty card with zero sums.
RodCard rodCard(const Unit& stock, const StockCardRequest& request);
CoilCard coilCard(const Unit& stock, const StockCardRequest& request);

} // namespace tavelorn
