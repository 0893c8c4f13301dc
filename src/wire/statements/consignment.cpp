/*
 * Draws shipment numbers from a counter in a unit's row and keeps the register of vehicles and
 * their drivers. Both work on a unit of the session's firm and end without a message when that
 * unit is not found.
 */
#include "wire/statements/consignment.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/syjedn.h"
#include "handles/szcisl.h"
#include "platform/formula/variables.h"
#include "platform/tables/lock.h"
#include "platform/values/clock.h"

#include <chrono>

namespace tavelorn {

QString takeShipmentNumber(const Plant& plant) {
    using namespace std::chrono_literals;
    const std::optional<Unit> unit = Unit::find(session().firm(), plant.module(), plant.unitNumber());
    if (!unit)
        return {};
    Cursor units = unit->open(syjedn::table, "jednno");
    if (!units.seek(plant.module(), plant.unitNumber()))
        return {};
    // The lock is held from here to the function's end, over both the reading and the raising of
    // the counter; without it two users could draw the same number.
    const Lock held = Lock::row(units, 10s);
    if (!held) {
        const Scope lent{{"jednotka", plant.vyjednno}};
        return Chyba("QVT", 305), QString();
    }
    // A counter of 41 is stored as 42 and returned as "00000042".
    const int number = units[syjedn::evident] + 1;
    units.update({{syjedn::evident, number}});
    return QString::number(number).rightJustified(8, u'0');
}

void recordVehicle(const QString& plate, const QString& driver) {
    const std::optional<Unit> service = Unit::find(session().firm(), "SZ", "01");
    if (plate.trimmed().isEmpty() || !service || !service->has(szcisl::table))
        return;
    Cursor vehicles = service->open(szcisl::table, "vcislo");
    // The plate is sought and stored trimmed, so stray blanks do not make a second row. A known
    // row keeps its zadaval and datzada.
    if (vehicles.seek(plate.trimmed())) {
        vehicles.update({{szcisl::prodal, driver}});
        return;
    }
    vehicles.insert({{szcisl::vcislo, plate.trimmed()},
                     {szcisl::prodal, driver},
                     {szcisl::zadaval, session().gaktjmeno},
                     {szcisl::datzada, Clock::now()}});
}

} // namespace tavelorn
