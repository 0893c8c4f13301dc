#pragma once

#include "wire/statements/plants.h"

namespace tavelorn {

// What goes with a consignment of outside blasting: its shipment number and the vehicle that takes it.

/// The next shipment number of the plant's production unit, eight digits: its counter EVIDENT raised under
/// the unit row's lock. Empty, the user told, when another user keeps the row locked.
QString takeShipmentNumber(const Plant& plant);

/// The vehicle's plate as a device of the service unit 01, with its driver: a plate not yet there gets a new
/// row, a known one its new driver. Nothing without a plate or without that unit.
void recordVehicle(const QString& plate, const QString& driver);

} // namespace tavelorn
