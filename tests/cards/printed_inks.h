#pragma once

// The sample card plant's offset inks for their month-end spreading: the inks received into a location, the
// sheets the orders VY0100000001 (a) and VY0100000002 (b) were printed with, and the write-off audit.

#include "cards/tools/write_off.h"
#include "handles/skcisl.h"
#include "handles/vypreb.h"
#include "platform/files/files.h"
#include "sample_plant.h"

#include <utility>
#include <vector>

namespace tavelorn {

class PrintedInks : public SamplePlant {
protected:
    /// Receives the inks into the location today, 20 January 2026.
    void stockUp(const QString& location, const std::vector<std::pair<QString, Decimal>>& items) {
        std::vector<Line> received;
        for (const auto& [code, quantity] : items) {
            books->addItem(code, {{skcisl::popis, "Barva " + code}, {skcisl::mjedn, "kg"}});
            received.push_back({code, quantity, 100, location});
        }
        books->write("FP", received, {.partner = "PLASTIKON"});
    }

    void printed(const DocumentNumber& order, Date day, const QString& measure, const Decimal& sheets) const {
        books->unitOf(order)
            .open(vypreb::table)
            .insert({{vypreb::doklad, order},
                     {vypreb::stav, measure},
                     {vypreb::mnoz, sheets},
                     {vypreb::datzada, day}});
    }

    QString audit() const {
        return fileExists(writeOffAuditFile()) ? readText(writeOffAuditFile()) : QString();
    }

    const DocumentNumber a{"VY0100000001"};
    const DocumentNumber b{"VY0100000002"};
};

} // namespace tavelorn
