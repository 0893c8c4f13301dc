/*
 * Totals a stock unit's issues by kind, item and calendar month, one ticked location at a time,
 * and writes them over the next firm's history rows. carryIssueHistory gathers the sums in memory
 * from the closed unit's deliveries; writeHistory then stores them in batches. Existing rows are
 * replaced rather than added to, so a repeated run doesn't double them.
 */
#include "core/context/unit_tables.h"
#include "handles/skjelo.h"
#include "handles/sklohi.h"
#include "handles/skzbhb.h"
#include "maintenance/closing/stock_carry_over.h"
#include "platform/values/text.h"

#include <map>
#include <tuple>

namespace tavelorn {
namespace {

/// Issues into a simple assembly are forecast apart from the others.
QString kindOf(const Record& delivery) {
    return delivery[skzbhb::cislopz].startsWith("JM") ? "JM" : "  ";
}

/// Location, kind and item of an issue, and the calendar month: the later year's sum of a month wins.
using Month = std::tuple<QString, QString, QString>;

void writeHistory(const CarryOver& frame, const Unit& next, const QString& lokace,
                  const std::map<Month, std::map<QString, Decimal>>& issued) {
    Cursor history = next.open(sklohi::table, "vydej");
    Batches writes(frame.next());
    for (const auto& [group, years] : issued) {
        const auto& [kind, kod, month] = group;
        // Years sort as text, so the last entry is the latest: with 40 issued in March 2023 and 25
        // in March 2024, 25 is written, not 65.
        const Decimal quantity = years.rbegin()->second;
        writes([&] {
            if (history.seek(lokace, kind, kod, month))
                history.update({{sklohi::vydej, quantity}}, asCarriedOver());
            else
                history.insert({{sklohi::lokace, lokace},
                                {sklohi::typ, kind},
                                {sklohi::kod, kod},
                                {sklohi::mesic, month},
                                {sklohi::vydej, quantity}},
                               asCarriedOver());
        });
    }
    writes.commit();
}

} // namespace

void carryIssueHistory(const CarryOver& frame, const StockClosing& closing, const QString& stockUnit) {
    const std::optional<Unit> source = frame.openUnit("SK", stockUnit);
    const std::optional<Unit> next = frame.nextUnit("SK", stockUnit);
    if (!source || !next)
        return;
    for (const Record& location : source->open(skjelo::table, "lokace").all()) {
        const QString lokace = location[skjelo::lokace];
        // The checklist key takes the trimmed location, while the deliveries below are matched on
        // the untrimmed value.
        if (!closing.carries("SKH" + stockUnit + lokace.trimmed()))
            continue;
        // The table has to exist before writeHistory opens it; it is made only once a ticked
        // location is found.
        if (!next->has(sklohi::table))
            createUnitTables(frame.next(), "SK", stockUnit);
        std::map<Month, std::map<QString, Decimal>> issued;
        for (const Record& delivery : source->open(skzbhb::table).all()) {
            if (delivery[skzbhb::skstr] || delivery[skzbhb::zruseno] || delivery[skzbhb::lokace] != lokace)
                continue;
            const Date day = delivery[skzbhb::datusk];
            const QString key = day.toKey();
            // Key 20240315 adds to month "03" under year "2024", which keeps the same month of two
            // years apart.
            issued[{kindOf(delivery), delivery[skzbhb::kod], key.mid(4, 2)}][key.left(4)] +=
                delivery[skzbhb::mnoz];
        }
        writeHistory(frame, *next, lokace, issued);
    }
}

} // namespace tavelorn
