/*
 * Builds, reprices and cancels the component rows of a line that sells a set. ComponentPrices
 * finds unit prices and discounts, while Sums turns them into amounts and keeps running totals of
 * goods and work. PLNKOMP, which inserts rows from the set's definition, and revise, which edits
 * existing ones, both pass through goods before work, since a proportional row is priced from the
 * goods summed so far. They use a cursor opened again from the given copy.
 */
#include "pricing/lines/components.h"

#include "core/access/rights.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skvkus.h"
#include "handles/syjedn.h"
#include "pricing/amounts/rounding.h"
#include "pricing/prices/price_engine.h"
#include "pricing/prices/tiers.h"

namespace tavelorn {
namespace {

using namespace skkomp;

const QStringList goodsThenWork{"SK", "VK"};

bool isProportional(const Record& row) {
    return row[typ] == u"VK" && row[cenatyp];
}

/// Follows the rows of a line in their order, for the sake of the proportional ones.
class Sums {
public:
    void fillAmount(Record& row) const {
        if (isProportional(row)) {
            // Goods of 200 at 10 % with a 5 % discount give 20 * 95 / 100 = 19. The quantity plays
            // no part, and the unit price is set to the whole amount. Goods added after this row
            // would be missing from it.
            row.set(dcena, SLEVACENY(goods_ * row[cenaproc] / 100, row[slevtyp], row[slevproc]));
            row.set(djcena, row[dcena]);
        } else {
            row.set(dcena, KOMPCENA(row[mnoz], row[djcena], row[slevtyp], row[slevproc]));
        }
        row.set(zmena, true);
    }

    void add(const Record& row) { (row[typ] == u"SK" ? goods_ : work_) += row[dcena]; }
    Decimal total() const { return goods_ + work_; }

private:
    Decimal goods_;
    Decimal work_;
};

/// Prices components under a document's terms.
class ComponentPrices {
public:
    // Keeps a reference to the unit, which must outlive this object, but copies the terms so that
    // the variants can differ in price type.
    ComponentPrices(const Unit& unit, const Terms& terms, Decimal quantity)
        : unit_(unit), terms_(terms), plainTerms_(terms), priceTerms_(terms), quantity_(quantity) {
        plainTerms_.priceType = {};
        const std::optional<Unit> stock = Unit::find(unit.firm(), "SK", unit.sets().stock);
        if (stock && !stock->row()[syjedn::cena].isEmpty())
            priceTerms_.priceType = PriceType::of(stock->row()[syjedn::cena]);
    }

    /// Nothing for a proportional row, whose price follows from its amount.
    Price price(const Record& row, const Card& card) const {
        if (isProportional(row))
            return {};
        // A row without a category goes to the price engine under the stock unit's price type; one
        // with a category is priced by that category and the quantity, with no price type.
        if (row[ckat].isEmpty())
            return URCI_CENU(unit_, card, priceTerms_);
        return {URCI_MN_CENU(unit_, card, plainTerms_, {.category = row[ckat], .quantity = quantity_})};
    }

    /// A mark-up is only in the prices that come from the engine; the others keep their discount.
    Decimal discount(const Record& row, const Card& card, const Price& price) const {
        return URCISLEV(unit_, card, isProportional(row) || !row[ckat].isEmpty() ? plainTerms_ : terms_,
                        price);
    }

private:
    const Unit& unit_;
    Terms terms_;
    Terms plainTerms_; ///< without a price type
    Terms priceTerms_; ///< with the stock unit's price type, if it has one
    Decimal quantity_;
};

/// Lets `change` edit each live row of the line; the amount of a row that it answers true for is filled
/// again.
void revise(const Components& components, const std::function<bool(Record&)>& change) {
    // CISLOUC, when the line has one, takes precedence over CISLOPZ as the key that its rows are
    // matched by.
    const bool invoiced = !components.line.cislouc.isEmpty();
    const Field<QString> keyField = invoiced ? cislouc : cislopz;
    const QString key = invoiced ? components.line.cislouc : components.line.cislopz;

    Cursor rows = components.copy.openAgain();
    Sums sums;
    for (const QString& type : goodsThenWork) {
        for (Record row : rows.all()) {
            if (row[zruseno] || row[keyField] != key || row[typ] != type)
                continue;
            // The amount is refilled before the row is added to the sums, and unchanged rows are
            // added too, because later proportional rows need the full goods total.
            if (change(row)) {
                sums.fillAmount(row);
                rows.update(row);
            }
            sums.add(row);
        }
    }
}

Record componentFrom(const Record& definition, Record row) {
    row.set({{typ, definition[typ]},
             {kod, definition[skvkus::kompkod]},
             {mnoz, definition[mnoz]},
             {slevtyp, definition[slevtyp]},
             {cenatyp, definition[cenatyp]},
             {cenaproc, definition[cenaproc]},
             {ckat, definition[ckat]},
             {koment, definition[koment]}});
    if (row.has(zkod))
        row.set(zkod, row[kod]);
    return row;
}

} // namespace

Decimal KOMPCENA(Decimal quantity, Decimal unitPrice, bool discounted, Decimal discount) {
    return SLEVACENY(quantity * unitPrice, discounted, discount);
}

Decimal PLNKOMP(const Unit& unit, const Record& header, const Components& components, const QString& setCode,
                Decimal quantity) {
    const ComponentPrices prices(unit, termsOf(header), quantity);
    // The setting chooses the index in which the set code is looked up. The type is the next part
    // of the key, so goods and work can be fetched apart.
    Cursor definitions = unit.open(skvkus::table, Ispris("SKDVKUS", placeOf(unit, "SK")) ? "dkod" : "kod");
    Cursor rows = components.copy.openAgain();
    Sums sums;
    // Numbering runs on across both types, and cancelled definitions take no number.
    int position = 0;
    for (const QString& type : goodsThenWork) {
        for (const Record& definition : definitions.startingWith(setCode, type)) {
            if (definition[zruseno])
                continue;
            Record row = componentFrom(definition, rows.newRecord());
            row.set(cislopz, components.line.cislopz)
                .set(cislouc, components.line.cislouc)
                .set(detno, ++position);

            const Card card = cardOf(unit, row);
            const Price price = prices.price(row, card);
            // Price and discount must be in the row before fillAmount reads them; for a
            // proportional row it then replaces the unit price.
            row.set(djcena, price.amount).set(slevproc, prices.discount(row, card, price));
            sums.fillAmount(row);
            sums.add(rows.insert(row));
        }
    }
    return sums.total();
}

void AKTKOMP(const Unit& unit, const Record& header, const Components& components, Date date,
             Decimal quantity) {
    Terms terms = termsOf(header);
    terms.date = date;
    const ComponentPrices prices(unit, terms, quantity);
    // Answering true for each row has the proportional ones refilled from the new goods total,
    // while SLEVPROC is left as it is.
    revise(components, [&](Record& row) {
        row.set(djcena, prices.price(row, cardOf(unit, row)).amount);
        return true;
    });
}

void SLEVKOMP(const Components& components, Decimal discount) {
    // Rows that take no discount answer false, so their stored amounts stand and still count in
    // the sums.
    revise(components, [&](Record& row) {
        if (row[slevtyp])
            row.set(slevproc, discount);
        return row[slevtyp];
    });
}

void NULKOMP(Record& definition, const Card& card) {
    definition.set({{skvkus::kompkod, card.code()},
                    {ckat, card.row[skcisl::ckat]},
                    {mnoz, 1},
                    {cenatyp, false},
                    {slevtyp, false},
                    {cenaproc, 0}});
}

void cancelDetails(Field<QString> keyField, const QString& key, std::initializer_list<const Cursor*> copies) {
    for (const Cursor* copy : copies) {
        if (!copy || !copy->has(keyField))
            continue;
        Cursor rows = copy->openAgain();
        for (const Record& row : rows.all()) {
            // Matching rows are marked as cancelled, not removed; the other functions here pass
            // over rows so marked.
            if (row[keyField] == key)
                rows.update({{zruseno, true}});
        }
    }
}

} // namespace tavelorn
