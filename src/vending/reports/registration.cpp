/*
 * Binds the names under which the route reports and their look-ups can be called to the C++
 * functions that do the work. Most entries hand over the function itself. The rest go through a
 * lambda that fits the registered arguments to the function: it fills in an absent last argument,
 * leaves out one that the function does not take, or turns the result into a Decimal.
 */
#include "platform/formula/registry.h"
#include "vending/reports/route_data.h"
#include "vending/reports/route_reports.h"

namespace tavelorn {

void registerRouteReports(Registry& names) {
    names.routine("GENDOCDOLVINA", &GENDOCDOLVINA);
    names.routine("INITDOCDOLVINA", &INITDOCDOLVINA);
    names.routine("DELDOCDOLVINA", &DELDOCDOLVINA);
    names.routine("OTEVRITISKDOLVINA", &OTEVRITISKDOLVINA);
    names.routine("ZAVRITISKDOLVINA", &ZAVRITISKDOLVINA);
    names.routine("SLOUPECDOLV", &SLOUPECDOLV);
    names.routine("MNOZDOLV", &MNOZDOLV);
    names.routine("ZBYTEKDOLV", &ZBYTEKDOLV);
    names.routine("SOUCETDOLV", &SOUCETDOLV);
    names.routine("ZBYTEKSOUCTUDOLV", &ZBYTEKSOUCTUDOLV);
    // An absent machine arrives as a default Value, so VRATAUTOINF gets an argument either way.
    names.routine("VRATAUTOINF",
                  [](const std::optional<Value>& machine) { return VRATAUTOINF(machine.value_or(Value())); });
    names.routine("DELAUTOINF", &DELAUTOINF);
    names.routine("GENNOVYDENIPRUMER", &GENNOVYDENIPRUMER);
    names.routine("DELNOVYDENIPRUMER", &DELNOVYDENIPRUMER);
    names.routine("GENSPOTREBU", &GENSPOTREBU);
    names.routine("DELSPOTREBU", &DELSPOTREBU);
    names.routine("GENIMPSPOTR", &GENIMPSPOTR);
    names.routine("DELIMPSPOTR", &DELIMPSPOTR);
    names.routine("GENKAVAVYKAZKOMO", &GENKAVAVYKAZKOMO);
    names.routine("GENKAVAVYKAZ", &GENKAVAVYKAZ);
    names.routine("DELKAVAVYKAZ", &DELKAVAVYKAZ);
    names.routine("DOLVINACENA", [](const QString& commodity, const QString& code, const QString& alias,
                                    const QString& machine, const std::optional<Date>& day) {
        // An absent day becomes the empty Date, which DOLVINACENA reads as a call without a day.
        return DOLVINACENA(commodity, code, alias, machine, day.value_or(Date()));
    });
    // The price table is the caller's as for DOLVINACENA; the dated drink prices are found by the machine.
    names.routine("DOLVINACENA1", [](const QString& commodity, const QString& code, const QString&,
                                     const QString& machine, const std::optional<Date>& day) {
        // DOLVINACENA1 turns the empty Date into the last day of 9999, so the latest price is
        // found.
        return DOLVINACENA1(commodity, code, machine, day.value_or(Date()));
    });
    names.routine("VRATPRUMCENU",
                  [](const QString& alias, const QString& machine, const std::optional<Date>& day) {
                      // The registered name and the function's name differ here, so a search for
                      // one does not find the other.
                      return averagePriceFor(alias, machine, day.value_or(Date()));
                  });
    // The count of days is an int and is handed on as a Decimal.
    names.routine("VRATPRACDNY", [](Date first, Date last) { return Decimal(VRATPRACDNY(first, last)); });
    names.routine("VRATCKAT",
                  [](const QString& category, Decimal quantity) { return VRATCKAT(category, quantity); });
    names.routine("VRATKAVAKOMOMN", [](const QString& machine, const QString& commodity) {
        return VRATKAVAKOMOMN(machine, commodity);
    });
    names.routine("VRATKAVAKOMOCN", [](const QString& machine, const QString& commodity, Date day) {
        return VRATKAVAKOMOCN(machine, commodity, day);
    });
}

} // namespace tavelorn
