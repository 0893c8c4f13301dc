#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// Which of the other open layers take the draws first.
enum class Takers { Oldest, Latest };

/// Moves every draw on these receipts (the CISLOZB of their layers) onto other open receipt layers of the
/// same location and code, so that the receipts' layers are whole again and their deliveries can go. Where
/// the stock is kept per serial number, a draw goes to a layer of its own number, or else to one received
/// without a number. A draw row is split where a layer runs out; each piece takes its share of the value
/// left of the layer that it now draws on, as an issue would have, and what an invoice posts of its goods
/// follows. Layers of the given receipts take nothing.
///
/// False, with nothing written, when the other layers cannot take all of it, or when a correction rather
/// than an issue names one of the receipts.
bool moveDrawsElsewhere(const Unit& stock, const QStringList& receipts, Takers takers = Takers::Oldest);

/// How much of what is drawn on these receipts the other open layers have no room for, as moveDrawsElsewhere
/// would place it; nothing when it may not move at all. Writes nothing.
std::optional<Decimal> drawsWithoutRoom(const Unit& stock, const QStringList& receipts,
                                        Takers takers = Takers::Oldest);

} // namespace tavelorn
