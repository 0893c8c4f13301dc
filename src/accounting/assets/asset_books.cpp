/*
 * Finds an asset card in the session's current accounting set and gathers what its depreciation is
 * computed from: the firm's period, the tax years in its history, the constants of its tax group
 * and the monthly plan. The three functions at the end take a bare card number, open the unit,
 * find the card and hand its record and these books to the calculation or to the plan text. A
 * number that finds no card gives zero or an empty text, not an error.
 */
#include "accounting/assets/depreciation.h"

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "handles/symain.h"
#include "handles/ucmdhi.h"
#include "handles/ucmevi.h"
#include "handles/ucmkon.h"
#include "handles/ucmpla.h"

namespace tavelorn {
namespace {

Unit currentAccounting() {
    return Unit(session().firm(), Sets{.accounting = session().gucakt});
}

} // namespace

std::optional<Record> findAssetCard(const Unit& unit, const DocumentNumber& card) {
    if (card.isEmpty() || !unit.has(ucmevi::table))
        return std::nullopt;
    Cursor cards = unit.open(ucmevi::table, "doklad");
    if (!cards.seek(card))
        return std::nullopt;
    return cards.record();
}

// A missing table or an unknown group leaves its part of the result empty, so callers must expect
// no history, no constants or no plan.
AssetBooks readAssetBooks(const Unit& unit, const Record& card) {
    const Record firm = firmRow();
    AssetBooks books{.period = {firm[symain::startdat], firm[symain::enddat]}};
    const DocumentNumber number = card[ucmevi::doklad];
    if (unit.has(ucmdhi::table))
        for (const Record& year : unit.open(ucmdhi::table, "doklad").startingWith(number))
            books.history.push_back(year);
    const QString group = card[ucmevi::dansk];
    if (!group.isEmpty() && unit.has(ucmkon::table)) {
        Cursor constants = unit.open(ucmkon::table, "skupina");
        if (constants.seek(group))
            books.constants = constants.record();
    }
    // Bands are read for the monthly method alone, so under another method an empty plan does not
    // mean that the group has none.
    if (!group.isEmpty() && card[ucmevi::danzp] == "MOD" && unit.has(ucmpla::table))
        for (const Record& band : unit.open(ucmpla::table, "skupina").startingWith(group))
            books.plan.push_back({band[ucmpla::mesod], band[ucmpla::mesdo], band[ucmpla::proc]});
    return books;
}

// A record of 2020 with dvstup 100000, dodppoc 20000 and dodp 15000 gives 2020, 80000.00 and
// 15000.00, the amounts padded to 12 characters.
QString depreciationPlanText(const Record& card, const std::vector<Record>& history) {
    const QString method = card[ucmevi::danzp];
    if (method != "LIN" && method != "ROV" && method != "ZRY")
        return {};
    const auto amount = [](Decimal value) { return value.toString(2).rightJustified(12); };
    QString text;
    for (const Record& year : history)
        text += QString::number(year[ucmdhi::rok]).rightJustified(4) + " | " +
                amount(year[ucmdhi::dvstup] - year[ucmdhi::dodppoc]) + " | " + amount(year[ucmdhi::dodp]) +
                "\r\n";
    return text;
}

Decimal VRATODPIS(const DocumentNumber& card, Date date, const QString& mode, int places,
                  const QString& rounding) {
    const Unit unit = currentAccounting();
    const std::optional<Record> found = findAssetCard(unit, card);
    if (!found)
        return 0;
    return accountingDepreciation(*found, date, mode, readAssetBooks(unit, *found), {places, rounding});
}

Decimal VRATDANOVYODPIS(const DocumentNumber& card, Date date, int places, const QString& rounding) {
    const Unit unit = currentAccounting();
    const std::optional<Record> found = findAssetCard(unit, card);
    if (!found)
        return 0;
    return taxDepreciation(*found, date, readAssetBooks(unit, *found), {places, rounding});
}

QString GENTXTODPISPLAN(const DocumentNumber& card) {
    const Unit unit = currentAccounting();
    const std::optional<Record> found = findAssetCard(unit, card);
    return found ? depreciationPlanText(*found, readAssetBooks(unit, *found).history) : QString();
}

} // namespace tavelorn
