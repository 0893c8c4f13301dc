/*
 * Reads prices from the dated lists, the general one and the partner's. VRAT_PR_CENU and
 * VRAT_ZPR_CENU share nearestRow, which loosens currency, measure and date step by step until a
 * row turns up. A price may thus come back in a currency that was not asked for, and the row's own
 * currency goes with it for the caller to convert. VRATPRCENU and CSCIRELA search more strictly.
 */
#include "pricing/prices/price_lists.h"

#include "core/access/rights.h"
#include "handles/skcsci.h"
#include "handles/skzcen.h"
#include "handles/vkcsci.h"
#include "handles/vkzcen.h"
#include "platform/values/text.h"
#include "pricing/prices/applicable_rows.h"

namespace tavelorn {
namespace {

Cursor openPriceList(const Unit& unit, const QString& type) {
    return openDated(unit, type == u"VK" ? vkcsci::table : skcsci::table, "kod");
}

/// Those that are given, and then the empty one.
QStringList thenBlank(QStringList choices) {
    // With document and reference currency both EUR this gives EUR and then blank, so no key is
    // tried twice.
    choices.removeAll(QString());
    choices.removeDuplicates();
    return choices << QString();
}

KeyPieces followedBy(KeyPieces key, const KeyPieces& more) {
    key.insert(key.end(), more.begin(), more.end());
    return key;
}

/// `owner` is what the keys have before the currency.
std::optional<Record> nearestRow(Cursor rows, const KeyPieces& owner, const ListQuery& query) {
    if (!rows.seekKey(owner))
        return std::nullopt;
    // Saved now, because the searches below move the cursor.
    const Record anyRow = rows.record();
    // For currency EUR and measure KG the order is EUR with KG, EUR with blank, then EUR with
    // whatever measure and date; the next currency follows in the same way.
    for (const QString& currency : thenBlank({query.currency, query.referenceCurrency})) {
        for (const QString& measure : thenBlank({query.measure})) {
            if (std::optional<Record> row =
                    rowInForce(rows, followedBy(owner, {currency, measure}), query.date))
                return row;
        }
        if (rows.seekKey(followedBy(owner, {currency})))
            return rows.record();
    }
    return anyRow;
}

Decimal priceInColumn(const Unit& unit, const Record& row, const QString& column) {
    const auto firstFilled = [&](const QString& wanted, const QString& standIn) {
        const Decimal price = valueAtLevel(row, "CENA", wanted);
        return price.isZero() ? valueAtLevel(row, "CENA", standIn) : price;
    };
    const QString preset = defaultPriceColumn(unit);
    // Without a usable preset, column 3 falls back on CENA1. With preset 2 it falls back on CENA2,
    // and no column at all reads CENA2 and then CENA1.
    if (preset.isEmpty() || !row.has("CENA" + preset))
        return firstFilled(column, "1");
    // Here the preset overrides the column that was asked for, and a 0 in it stands.
    if (Ispris("PRESNACENA", placeOf(unit, "SK")))
        return valueAtLevel(row, "CENA", preset);
    return column.isEmpty() ? firstFilled(preset, "1") : firstFilled(column, preset);
}

} // namespace

Money VRAT_PR_CENU(const Unit& unit, const ListQuery& query, const QString& column) {
    const std::optional<Record> row = nearestRow(openPriceList(unit, query.type), {query.code}, query);
    return row ? Money{priceInColumn(unit, *row, column), (*row)[skcsci::mena]} : Money{};
}

std::optional<PartnerPrice> VRAT_ZPR_CENU(const Unit& unit, const ListQuery& query, const QString& partner) {
    if (partner.isEmpty())
        return std::nullopt;
    const TableStem table = query.type == u"VK" ? vkzcen::table : skzcen::table;
    const std::optional<Record> row = nearestRow(openDated(unit, table, "kod"), {query.code, partner}, query);
    if (!row)
        return std::nullopt;
    return PartnerPrice{.price = {(*row)[skzcen::cena], (*row)[skzcen::mena]},
                        .maxInvoiced = row->has(vkzcen::maxmnoz) ? (*row)[vkzcen::maxmnoz] : 0};
}

Decimal VRATPRCENU(const Unit& unit, const QString& type, const QString& code, const QString& column,
                   Date date) {
    Cursor rows = openPriceList(unit, type);
    const std::optional<Record> row = rowInForce(rows, {code, QString(), QString()}, date);
    return row ? valueAtLevel(*row, "CENA", column) : 0;
}

QString CSCIRELA(Cursor& priceList, const QString& code, Date date, const QString& currency,
                 const QString& measure) {
    for (const QString& eachCurrency : thenBlank({currency})) {
        for (const QString& eachMeasure : thenBlank({measure})) {
            const std::optional<Record> row = rowInForce(priceList, {code, eachCurrency, eachMeasure}, date);
            if (!row)
                continue;
            const QString group =
                row->padded(skcsci::kod) + row->padded(skcsci::mena) + row->padded(skcsci::mjedn);
            const Date from = (*row)[skcsci::platiod];
            // rowInForce may return a row that has yet to begin; its date is left off, and the key
            // then ends at the measure.
            return from <= date ? group + from.toKey() : group;
        }
    }
    // The key gets shorter as less is found: code with blank currency, and at last the padded code
    // alone.
    if (priceList.seek(code, QString()))
        return priceList.record().padded(skcsci::kod) + priceList.record().padded(skcsci::mena);
    return padded(code, priceList.record().definition(skcsci::kod).width);
}

// Cut to one character, which is then appended to CENA.
QString defaultPriceColumn(const Unit& unit) {
    return IsprisText("DEFPRCENA", placeOf(unit, "SK")).left(1);
}

} // namespace tavelorn
