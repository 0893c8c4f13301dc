#pragma once

#include "core/context/unit.h"
#include "platform/values/document_number.h"

#include <vector>

namespace tavelorn {

/// Where the annealing charges are booked: settings JMLOKACE, JMDOKLAD and JMKODSEST of JM.
struct ChargeSettings {
    QString location;
    QString unit; ///< module and unit, such as "JM01"
    QString code; ///< the charge's own stock code
};
ChargeSettings chargeSettings();
/// Tells what the settings lack or name wrongly (the unit, the charge's card); true when they serve.
bool settingsServe(const ChargeSettings& settings);

/// A row of the charge grid: one wire put into the charge, or taken out of it annealed.
struct ChargeRow {
    QString kind;
    Decimal diameter;
    QString grade;
    QString winding;
    QString spec; ///< the material's batch text, which names the batch
    Decimal quantity;
    Decimal available;

    bool operator==(const ChargeRow&) const = default;
};

/// Kind, diameter field and the grade of rod or the winding of any other kind.
QString chargeRowCode(const ChargeRow& row);

/// An open charge at the location: the document that prepared it, its batch and what is left of it.
struct OpenCharge {
    DocumentNumber document;
    QString batch;
    Decimal left;
};
std::vector<OpenCharge> openCharges(const ChargeSettings& settings);

/// The wires of a prepared charge as the rows of its unpacking: their codes without "TR", their texts with
/// the annealed mark.
std::vector<ChargeRow> chargeContents(const Unit& stock, const DocumentNumber& charge);

/// How a save of a charge ended.
struct ChargeSave {
    bool saved = false;
    DocumentNumber number;
};

/// Prepares a charge: the rows with a quantity issued into one receipt of the charge's code under a batch of
/// its own. A row whose code has no card is named and nothing is written, as when the charge would be empty
/// or the assembly's checks refuse.
ChargeSave prepareCharge(const ChargeSettings& settings, const std::vector<ChargeRow>& rows);

/// Unpacks the charge: its own layer issued, the rows with a quantity received, a card made for a code that
/// has none. Nothing is written for an empty charge or when the checks refuse; cards made stay.
ChargeSave unpackCharge(const ChargeSettings& settings, const DocumentNumber& charge,
                        const std::vector<ChargeRow>& rows);

} // namespace tavelorn
