/*
 * Prices one line of a document. URCI_CENU builds a short-lived Pricing, whose price() chooses
 * among purchase price, stock price, a configured function and the sale price, in that order. The
 * sale price comes from the partner, the tiers or the price list, and the partner's and list
 * prices are then held against an action. The result carries a discount of its own when an action
 * wins, so the same Price must be passed to URCISLEV to get the matching percentage.
 */
#include "pricing/prices/price_engine.h"

#include "core/access/rights.h"
#include "core/look_ups/code_lists.h"
#include "core/open_tables.h"
#include "handles/skcisl.h"
#include "handles/skkosl.h"
#include "handles/skpkod.h"
#include "handles/skpzhb.h"
#include "handles/symods.h"
#include "handles/vkcisl.h"
#include "platform/formula/registry.h"
#include "platform/values/text.h"
#include "pricing/amounts/currency.h"
#include "pricing/amounts/rounding.h"
#include "pricing/prices/actions.h"
#include "pricing/prices/applicable_rows.h"
#include "pricing/prices/price_lists.h"
#include "pricing/prices/stock_prices.h"
#include "pricing/prices/tiers.h"

namespace tavelorn {
namespace {

bool isPurchase(const Unit& unit, const PriceRequest& request) {
    return request.receipt && !Ispris("NAPROCENA", placeOf(unit, "SK"));
}

/// The pricing of one line. Prices keep the currency of their source until they are compared or handed out.
class Pricing {
public:
    // Keeps references to its arguments, so it must not outlive them; URCI_CENU uses it up within
    // one expression.
    Pricing(const Unit& unit, const Card& card, const Terms& terms, const PriceRequest& request)
        : unit_(unit), card_(card), terms_(terms), request_(request),
          currency_(priceCurrency(unit, terms.currency.code)) {}

    Price price() const {
        if (isPurchase(unit_, request_))
            return {converted(purchasePrice())};
        // A stock price of 0 is returned as it is, with no step down to the sale price.
        if (card_.isStock() && !request_.location.isEmpty())
            return {stockPrice(Layer::Oldest).amount};
        if (const QString function = IsprisText("JINAPRCENA", placeOf(unit_, card_.type));
            !function.isEmpty())
            return {priceByFunction(function)};
        return salePrice();
    }

private:
    Money cardPrice() const { return {card_.row[skcisl::acena], card_.row[skcisl::mena]}; }
    Money stockPrice(Layer layer) const { return {URCISKLC(unit_, request_.location, card_.code(), layer)}; }

    Money purchasePrice() const {
        // A card without a price skips the supplier rows altogether and takes the cost of the
        // newest stock layer.
        if (cardPrice().amount.isZero())
            return {withoutIncidentalCosts(card_, stockPrice(Layer::Newest).amount)};
        Cursor suppliers = unit_.open(skpkod::table, "kod");
        for (const Record& row : suppliers.startingWith(card_.code(), terms_.partner)) {
            if (!row[skpkod::zruseno])
                return {row[skpkod::acena], row[skpkod::mena]};
        }
        return cardPrice();
    }

    Decimal priceByFunction(const QString& function) const {
        const QString alias = card_.type + "CISL";
        OpenF cards{alias, unit_.open(card_.isWork() ? vkcisl::table : skcisl::table, "kod")};
        // The function receives the alias, not the row, so the card must be open and in place
        // before the call.
        cards->seek(card_.code());
        const Value price =
            registry().call(function, {alias, terms_.priceType.code(), terms_.date, padded(currency_, 3),
                                       terms_.currency.rate, request_.quantity, padded(terms_.partner, 10)});
        return price.as<Decimal>();
    }

    Price salePrice() const {
        const PriceType type = {priceColumn(), terms_.priceType.modifier};
        const ListQuery query = listQuery();
        const std::optional<PartnerPrice> own =
            type.modifier.isEmpty() ? std::nullopt : VRAT_ZPR_CENU(unit_, query, terms_.partner);
        // With partnerFirst even a partner price of 0 stands. Otherwise the price waits behind the
        // tiers, and a 0 gives way to the list.
        if (own && type.partnerFirst())
            return bestOffer(own->price, query, own->maxInvoiced);
        // A tier price is returned without bestOffer, so no action is weighed against it here.
        if (const Decimal tier = tierPrice(type); !tier.isZero())
            return {tier};
        if (own && !own->price.amount.isZero())
            return bestOffer(own->price, query, own->maxInvoiced);

        const Money listed = VRAT_PR_CENU(unit_, query, type.column);
        return bestOffer(type.marksUp() ? markedUp(listed) : listed, query);
    }

    /// A column that the document leaves open may be agreed with the partner for the item's commodity.
    QString priceColumn() const {
        const QString commodity = card_.row[skcisl::komodita];
        if (!terms_.priceType.column.isEmpty() || commodity.isEmpty())
            return terms_.priceType.column;
        const std::optional<Record> agreed = commodityTerms(unit_, terms_.partner, {commodity}, terms_.date);
        return agreed && agreed->has(skkosl::cena) ? (*agreed)[skkosl::cena] : QString();
    }

    ListQuery listQuery() const {
        // When this holds, the card's currency becomes the second choice of the row search, after
        // the document's and before a blank one.
        const bool byPurchaseCurrency =
            !currency_.isEmpty() && !cardPrice().amount.isZero() && Ispris("NAKUPMENA", placeOf(unit_, "SK"));
        return {.type = card_.type,
                .code = card_.code(),
                .date = terms_.date,
                .currency = currency_,
                .referenceCurrency = byPurchaseCurrency ? cardPrice().currency : QString(),
                .measure = request_.measure};
    }

    Decimal tierPrice(const PriceType& type) const {
        const QString category = card_.row[skcisl::ckat];
        if (request_.quantity.isZero() || category.isEmpty())
            return 0;
        Terms terms = terms_;
        terms.priceType = type;
        return URCI_MN_CENU(
            unit_, card_, terms,
            {.category = category, .quantity = request_.quantity, .actionLocation = request_.actionLocation});
    }

    /// What would be the discount is the mark-up.
    Money markedUp(const Money& listed) const {
        Terms plain = terms_;
        // URCISLEV answers 0 for a price type that marks up, so the type is cleared first.
        plain.priceType = {};
        Decimal markUp = URCISLEV(unit_, card_, plain);
        if (markUp.isZero()) {
            // An agreed commodity figure of 0 hides the document's percentage; asking again as
            // plain Percent brings it out. A partner's own 0 still holds both times.
            plain.discount.kind = DiscountKind::Percent;
            markUp = URCISLEV(unit_, card_, plain);
        }
        if (markUp.isZero())
            return listed;
        const Money base = markUpBase(listed);
        // The sign is turned: a mark-up of 20 goes in as a discount of -20.
        return {CENA(base.amount, 1, -markUp), base.currency};
    }

    Money markUpBase(const Money& listed) const {
        const QString& modifier = terms_.priceType.modifier;
        if (modifier == u"2" && !cardPrice().amount.isZero())
            return cardPrice();
        if (modifier == u"4" || modifier == u"5")
            return stockPrice(modifier == u"4" ? Layer::Oldest : Layer::Newest);
        return listed;
    }

    /// The usual price, or an action when that is cheaper than it with its discount.
    Price bestOffer(const Money& usualPrice, const ListQuery& query, Decimal maxInvoiced = 0) const {
        const Price usual{.amount = converted(usualPrice), .maxInvoiced = maxInvoiced};
        const Action action = actionFor(unit_, {card_.code(), currency_, request_.measure, terms_.date,
                                                terms_.partner, request_.actionLocation});
        if (action.price.isZero() && action.discount.isZero())
            return usual;

        // A usual 100 with a discount of 10 percent sets 90 to beat; an action at 90 loses, since
        // a tie keeps the usual price.
        const Decimal toBeat = CENA(usual.amount, 1, URCISLEV(unit_, card_, terms_));
        // An action's price shuts out its discount. The row was looked up by the document's
        // currency, so the price is compared unconverted; the Decimal() says that no further
        // discount comes off.
        if (!action.price.isZero())
            return action.price < toBeat ? Price{action.price, Decimal(), maxInvoiced} : usual;
        // The action's discount is taken from the preset column, or the first, rather than from
        // the usual price: 30 percent off 120 gives 84 and beats 90. The 120 and the 30 are then
        // handed out separately.
        const QString preset = defaultPriceColumn(unit_);
        const Decimal base = converted(VRAT_PR_CENU(unit_, query, preset.isEmpty() ? "1" : preset));
        // Without a list price there is nothing to take the discount from; the item would go for free.
        const bool wins = !base.isZero() && CENA(base, 1, action.discount) < toBeat;
        return wins ? Price{base, action.discount, maxInvoiced} : usual;
    }

    /// In the document's currency. Another foreign currency goes through the home one at its middle rate.
    Decimal converted(const Money& price) const {
        const QString from = priceCurrency(unit_, price.currency);
        if (from == currency_)
            return price.amount;
        // From one foreign currency to another takes two steps: the middle rate brings the price
        // home, and the document's own rate takes it out again.
        const Decimal home = from.isEmpty()
                                 ? price.amount
                                 : VRATCENU(unit_, price.amount, from, VratStred(unit_, from, terms_.date),
                                            std::nullopt, RateFor::One);
        return currency_.isEmpty() ? home : VRATDCENU(unit_, home, currency_, terms_.currency.rate);
    }

    const Unit& unit_;
    const Card& card_;
    const Terms& terms_;
    const PriceRequest& request_;
    QString currency_; ///< the document's; empty for the home currency
};

} // namespace

// Measure and action location keep their defaults; a caller that wants them must fill them in.
PriceRequest requestOf(const Unit& unit, const Record& line) {
    return {.receipt = line[skpzhb::skstr],
            .location = unit.moduleRow()[symods::skcena] ? line[skpzhb::lokace] : QString(),
            .quantity = line[skpzhb::mnoz]};
}

Price URCI_CENU(const Unit& unit, const Card& card, const Terms& terms, const PriceRequest& request) {
    return card.isFree() ? Price{} : Pricing(unit, card, terms, request).price();
}

// The test is for presence, not value: an action price comes with a discount of 0, and that 0 must
// keep the usual discount off.
Decimal URCISLEV(const Unit& unit, const Card& card, const Terms& terms, const Price& price) {
    return price.actionDiscount ? *price.actionDiscount : URCISLEV(unit, card, terms);
}

Decimal URCICENU(const Unit& unit, const Card& card, const Terms& terms, const PriceRequest& request) {
    if (card.isFree())
        return 0;
    // The card's price goes out in the card's own currency, without the supplier rows or the
    // conversion of URCI_CENU.
    if (isPurchase(unit, request))
        return card.row[skcisl::acena];
    if (card.isStock() && !request.location.isEmpty())
        return URCISKLC(unit, request.location, card.code());
    return VRATPRCENU(unit, card.type, card.code(), terms.priceType.column, terms.date);
}

} // namespace tavelorn
