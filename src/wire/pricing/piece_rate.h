#pragma once

#include "platform/values/decimal.h"
#include "platform/values/value.h"

#include <array>
#include <optional>
#include <vector>

namespace tavelorn {

class Unit;

// The piece-rate price of one unit of a plant's output is the plant's own: the function `urci_qvt_cenu` of
// the administrator's source file that the setting QVTCENY of the plant's production unit names. A bare name
// is a file of the firm's folder, else of the start folder; ".PRG" may be left out. The pages call it with
// six arguments, which differ by page (the extruder's and the mesh's saves give plant, shift and worker).

/// A price, or why there is none: no file is set, the file is not there, it has no such function, or the
/// function gave no number. A missing price is never 0.
struct PieceRate {
    std::optional<Decimal> price;
    QString missing; ///< for the user, when there is no price
};

using PieceRateArguments = std::array<Value, 6>;

PieceRate urci_qvt_cenu(const Unit& plantUnit, PieceRateArguments arguments);

/// What one row earns: the quantity times the price, rounded to whole crowns. Nothing without a price.
std::optional<Decimal> pieceRateWage(Decimal quantity, const PieceRate& rate);

/// The sum of the rows' rounded wages; nothing when a row has no price.
std::optional<Decimal> wageSum(const std::vector<std::optional<Decimal>>& wages);

/// Before the save of the drawing, galvanising and blasting pages: the wage and whether to go on saving, OK
/// or Cancel. `why` tells the user why a wage that is missing is.
bool confirmWage(const std::optional<Decimal>& wage, const QString& why);
/// Before the save of the grid pages: their wages' sum, OK or Cancel.
bool confirmWageSum(const std::optional<Decimal>& sum, const QString& why);
/// The whole question of the drawing, galvanising and blasting saves: the price for the arguments, the wage
/// of the quantity and whether the user goes on. True to save.
bool confirmPieceRate(const Unit& plantUnit, const PieceRateArguments& arguments, Decimal quantity);
/// On leaving a grid row: its wage.
void tellRowWage(const std::optional<Decimal>& wage, const QString& why);

} // namespace tavelorn
