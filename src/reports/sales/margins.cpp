#include "reports/sales/sales.h"

#include "core/context/unit.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "output/generator/report_data.h"
#include "platform/formula/registry.h"
#include "platform/values/record.h"
#include "reports/books/ledger_source.h"

namespace tavelorn {
namespace {

const QString marginsAlias = "DocMarze";

struct Margin {
    Decimal sales;
    Decimal purchase;
    Decimal cost;
    bool hasItems = false;
    bool hasMovements = false;
};

/// Both generators price one document; `issuesOnly` is the narrower reading of GENPRMARZI, which counts
/// issued lines and the movements of the document's own side only.
Margin marginOf(const Record& header, const Unit& unit, bool issuesOnly) {
    Margin margin;
    const DocumentNumber document = header[sypohb::doklad];
    Cursor goods = unit.open(skcisl::table, "kod");
    for (const Record& item : unit.open(skuchb::table, "cislouc").startingWith(document)) {
        margin.hasItems = true;
        if (item[skuchb::typ] != "SK" || (issuesOnly && item[skuchb::skstr]))
            continue;
        margin.sales += item[skuchb::cena] - item[skuchb::cenadph];
        if (!issuesOnly && goods.seek(item[skuchb::kod]))
            margin.purchase += goods[skcisl::acena] * item[skuchb::mnoz];
    }
    for (const Record& movement : unit.open(skrohb::table, "cislouc").startingWith(document)) {
        margin.hasMovements = true;
        if (movement[skrohb::skstr] == header[sypohb::skstr])
            margin.cost += movement[skrohb::uccena];
        else if (!issuesOnly)
            margin.cost -= movement[skrohb::uccena];
    }
    return margin;
}

bool buildMargins(bool keepAll, bool issuesOnly) {
    if (selectBuiltResult(marginsAlias))
        return true;
    Cursor& source = reportSource();
    const Unit unit = Unit::current();
    Cursor result = emptyResultOf(source);
    KeepPlace place(source);
    for (const Record& header : source.all()) {
        const Margin margin = marginOf(header, unit, issuesOnly);
        if (!margin.hasItems || !margin.hasMovements || (!keepAll && margin.cost <= 0))
            continue;
        Record row = header;
        row.set(sypohb::mdcastka, margin.sales).set(sypohb::dalcastka, margin.cost);
        if (!issuesOnly)
            row.set(sypohb::nevyrov, margin.purchase);
        result.insert(row);
    }
    publishResult(marginsAlias, std::move(result));
    return true;
}

/// The sales value, the purchase value and the stock cost of each document with stock lines.
bool GENMARZI(bool keepAll) {
    return buildMargins(keepAll, false);
}

/// The same of the issued lines only, without the purchase value.
bool GENPRMARZI() {
    return buildMargins(false, true);
}

bool RMMARZI() {
    removeResult(marginsAlias);
    return true;
}

} // namespace

void registerMargins(Registry& names) {
    names.routine("GENMARZI", &GENMARZI);
    names.routine("GENPRMARZI", &GENPRMARZI);
    names.routine("RMMARZI", &RMMARZI);
}

} // namespace tavelorn
