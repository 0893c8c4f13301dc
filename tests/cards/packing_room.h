#pragma once

// The card plant's packing room BA, and the packing window opened at its order K2026-001.

#include "card_plant.h"
#include "platform/formula/registry.h"

namespace tavelorn {

struct PackingRoom : CardPlant {
    PackingRoom() { books.addLocation("BA"); }

    void open() {
        user.start([] { registry().call("GENOBJEKT", {"wstkorvabaleni", "stkorvabaleni"}); });
        user.type("vcislo", "K2026-001").press("TAB");
    }
    /// The order's records as "code quantity".
    QStringList recorded() const {
        QStringList rows;
        for (const Record& row : books.unitOf(order).open(vypreb::table).all())
            rows << QString(row[vypreb::stav]).trimmed() + " " + row[vypreb::mnoz].toString();
        return rows;
    }
    QStringList added() const { return items(order).mid(planned.size()); }

    const QStringList planned = items(order);
    User user;
};

} // namespace tavelorn
