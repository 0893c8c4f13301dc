/*
 * Turns an item code into a filled line. NULUJ builds a LineFilling for one call, and its fill()
 * runs the steps in an order that matters, since later steps read from the line what earlier ones
 * wrote: the location and quantity serve the price and the components, and the unit price must be
 * final before the amounts are computed. Imported lines pass through the same steps, but the
 * keeps() tests spare the values they bring. fillSurcharge and fillVatCode stand outside the
 * class, so that they can also be applied to a line on their own.
 */
#include "pricing/lines/line_filling.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "pricing/amounts/currency.h"
#include "pricing/amounts/vat.h"
#include "pricing/lines/components.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/lines/line_defaults.h"
#include "pricing/lines/line_quantity.h"
#include "pricing/prices/price_engine.h"

namespace tavelorn {
namespace {

using namespace skuchb;

// Holds references to the caller's header, line and options, so it must not outlive the call that
// made it. The card is its own copy.
class LineFilling {
public:
    // The code is written to the line first, because cardOf looks the card up from the line.
    LineFilling(const Unit& unit, const Record& header, Record& line, const QString& code,
                const FillOptions& options)
        : unit_(unit), header_(header), line_(line), options_(options),
          card_(cardOf(unit, line.set(kod, code))), hasCode_(!code.isEmpty()) {}

    void fill() {
        if (!Ispris("BLOKLOKACE", placeOf(unit_, "SK")))
            line_.set(lokace, location());
        fillDescription();
        fillQuantity();
        fillPriceAndDiscount();
        fillSurcharge(unit_, header_, line_, card_);
        fillVatCode(unit_, header_, line_, card_);
        line_.set(stredisko, hasCard() ? PLNSTRED(unit_, header_[sypohb::stredisko], card_)
                                       : header_[sypohb::stredisko]);
        line_.set(projekt, defaultProject(unit_, header_));
        // Components come after the quantity, which PLNKOMP multiplies out, and before the
        // amounts, because their sum may replace the unit price.
        if (options_.components && hasCard() && !options_.imported)
            fillComponents();
        fillAmounts();
    }

private:
    // False for the empty code and also for a free card; the latter still has a code, so hasCode_
    // alone is not enough where card data is needed.
    bool hasCard() const { return hasCode_ && !card_.isFree(); }
    bool keeps(Field<QString> field) const { return options_.imported && !line_[field].isEmpty(); }
    // Zero counts as missing: an imported line with a price of 0 is priced like a new one.
    bool keeps(Field<Decimal> field) const { return options_.imported && !line_[field].isZero(); }

    QString location() const {
        const QString own = line_[lokace];
        // Without a code, a free card clears the location, a location already on the line stays,
        // and otherwise the session's current one for the card type is taken.
        if (!hasCode_)
            return card_.isFree() ? QString() : own.isEmpty() ? session().currentLocation(card_.type) : own;

        const Record& module = unit_.moduleRow();
        if (!card_.isStock() || !module[symods::zakazka] || module[symods::skstr] > 1)
            return own;
        // The module's direction chooses the card's field: prolok when its skstr is 0, naklok when
        // it is 1. A higher value has already returned the line's own location.
        const QString usual = card_.row[module[symods::skstr] == 0 ? skcisl::prolok : skcisl::naklok];
        return usual.isEmpty() ? own : usual;
    }

    void fillDescription() {
        if (!hasCard() || !keeps(popis))
            line_.set(popis, card_.row[skcisl::popis]);
        // The unit of measure is set here because fillQuantity copies it to distjedn.
        line_.set(mjedn, card_.row[skcisl::mjedn]).set(zeme, country());
        if (line_.has(akod))
            line_.set(akod, suppliersCode());
    }

    QString country() const {
        if (!hasCode_)
            return {};
        // This right is tested before the card type, so with it even a line that is not for stock
        // keeps its country.
        if (Ispris("NEMENZEMI", placeOf(unit_, "SK")))
            return line_[zeme];
        return card_.isStock() && !Ispris("NEPLNZEMI", placeOf(unit_, "SK")) ? card_.row[skcisl::zemep]
                                                                             : QString();
    }

    QString suppliersCode() const {
        if (!hasCard() || !header_[sypohb::skstr] || unit_.moduleRow()[symods::typm] == u"S")
            return {};
        if (keeps(akod))
            return line_[akod];
        const QString partner = header_[sypohb::prkod];
        // The card's akod is used only when the document's partner is the supplier named on the
        // card. For any other partner the field stays empty, or on an imported line gets the item
        // code itself.
        const bool fromItsSupplier = !partner.isEmpty() && card_.row[skcisl::prkod] == partner;
        const QString code = fromItsSupplier ? card_.row[skcisl::akod] : QString();
        return code.isEmpty() && options_.imported ? card_.code() : code;
    }

    void fillQuantity() {
        // With NEPLNPOLMN even an imported line loses its quantity; otherwise an imported one
        // keeps it and a new one starts at 1.
        if (Ispris("NEPLNPOLMN", placeOf(unit_)))
            line_.set(mnoz, 0);
        else if (!options_.imported)
            line_.set(mnoz, 1);
        // Levels hold quantities without a sign: a mnoz of -3 puts 3 on the level, while distmnoz
        // below gets -3.
        if (const auto level = defaultLevel(unit_); level && line_.has(*level))
            line_.set(*level, line_[mnoz].abs());
        if (line_.has(distmnoz) && !Ispris("NEPLNDIST", placeOf(unit_)))
            line_.set(distmnoz, line_[mnoz]).set(distjedn, line_[mjedn]);
    }

    void fillPriceAndDiscount() {
        const Terms terms = termsOf(header_);
        const Price price = hasCode_ ? priceOfItem(terms) : Price{};
        // The empty code gives a zero price, so with nutnacena even a reset line gets the price 1.
        line_.set(djcena, price.amount.isZero() && options_.nutnacena ? 1 : price.amount);

        // An imported discount of 0 is not kept, so it is determined anew.
        if (hasCode_ && keeps(sleva))
            return;
        // In a module with skcena lines carry no discount. Elsewhere an item asks URCISLEV, which
        // also gets the price just found, and a line without a code takes the header's mark-up or
        // discount percentage.
        if (unit_.moduleRow()[symods::skcena])
            line_.set(sleva, 0);
        else if (hasCode_)
            line_.set(sleva, URCISLEV(unit_, card_, terms, price));
        else
            line_.set(sleva, header_[terms.priceType.marksUp() ? sypohb::naprik : sypohb::slevproc]);
    }

    Price priceOfItem(const Terms& terms) const {
        // A kept price is returned with its amount alone, so URCISLEV learns of no action from it.
        if (keeps(djcena))
            return {line_[djcena]};
        PriceRequest request = requestOf(unit_, line_);
        if (Ispris("LOKACEAKCE", placeOf(unit_)))
            request.actionLocation = line_[lokace];
        return URCI_CENU(unit_, card_, terms, request);
    }

    void fillComponents() {
        if (card_.isWork() && !Ispris("ROZKLVKNE", placeOf(unit_)))
            return;
        // Details of the previous item are cancelled before the rozklad test, so changing from a
        // set to a plain stock item still reaches this step.
        if (line_.has(skpzhb::mnpovo))
            cancelDetails(cislopz, line_[cislopz], {options_.components, options_.serialNumbers});
        if (card_.isStock() && !card_.row[skcisl::rozklad])
            return;

        const Decimal sum =
            PLNKOMP(unit_, header_, {*options_.components, keysOf(line_)}, card_.code(), line_[mnoz]);
        // Stock sets and work items have separate rights for this. A sum of 0 leaves the price
        // already found.
        const bool pricedByComponents =
            card_.isStock() ? Ispris("ROZKLSKDJC", placeOf(unit_)) : Ispris("ROZKLVKDJC", placeOf(unit_));
        if (pricedByComponents && !sum.isZero())
            line_.set(djcena, sum);
    }

    void fillAmounts() {
        // A failure is reported but does not stop the filling; skcena is still set below.
        if (!PLNCENU(unit_, line_, currencyOf(header_), {.gross = isPricedGross(card_, line_)}))
            Chyba("POLOZKY", 17, {.afterTransaction = true});
        if (line_.has(skcena))
            line_.set(skcena, URCI_POR_CENU(card_, line_));
    }

    const Unit& unit_;
    const Record& header_;
    Record& line_;
    const FillOptions& options_;
    Card card_;
    bool hasCode_;
};

} // namespace

void NULUJ(const Unit& unit, const Record& header, Record& line, const QString& code,
           const FillOptions& options) {
    LineFilling(unit, header, line, code, options).fill();
}

void fillVatCode(const Unit& unit, const Record& header, Record& line, const Card& card) {
    const QString code = URCIDPH(unit, header[sypohb::dphkod], line[skstr], card.row);
    line.set(dphkod, code);
    // The present saldo text goes into OVEREUDPH and is replaced by its result. With a code that
    // isVatCode refuses, saldo stays as it was.
    if (line.has(saldo) && isVatCode(unit, code))
        line.set(saldo, DocumentNumber(OVEREUDPH(unit, code, line[saldo].text())));
}

void fillSurcharge(const Unit& unit, const Record& header, Record& line, const Card& card) {
    // For anything but stock the function name stays empty, and snc is left untouched.
    const QString function = card.isStock() ? IsprisText("PLUSREFCN", placeOf(unit, "SK")) : QString();
    if (function.isEmpty())
        return;
    const Decimal amount =
        registry()
            .call(function, {card.row.padded(skcisl::komodita), header.padded(sypohb::prkod)})
            .as<Decimal>();
    const Currency currency = currencyOf(header);
    // With DSNC the amount is converted at the header's currency and rate to 2 places; without it
    // the function's result is stored as it came.
    line.set(snc, Ispris("DSNC", placeOf(unit)) ? VRATDCENU(unit, amount, currency.code, currency.rate, 2)
                                                : amount);
}

} // namespace tavelorn
