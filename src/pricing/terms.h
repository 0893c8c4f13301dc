#pragma once

#include "platform/values/record.h"

namespace tavelorn {

/// The currency of a document, with its rate. The empty code is the home currency too.
struct Currency {
    QString code;
    Decimal rate;
};

/// Where a sale price comes from, as the two characters of a header's CENA say.
struct PriceType {
    /// The column of the price list, "1" to "9" or "A" to "K". Empty leaves it open.
    QString column;
    /// None for the list price, "X" for the partner's own price first. Any other turns the discount into a
    /// mark-up: "2" on the purchase price, "4" on the stock price, "5" on the newest one, else on the list's.
    QString modifier;

    static PriceType of(const QString& code) { return {code.left(1).trimmed(), code.mid(1, 1).trimmed()}; }
    QString code() const { return column.leftJustified(1) + modifier.leftJustified(1); }

    bool partnerFirst() const { return modifier == u"X"; }
    bool marksUp() const { return !modifier.isEmpty() && !partnerFirst(); }

    /// The modifier that a customer's card (OBPRTN) gives the documents made out to him: "X" for his own
    /// prices, else the digit of his mark-up base ONAKPRIR from 2 to 9, else none.
    static QString modifierOf(const Record& partner);
};

/// As SLEVSK stores it.
enum class DiscountKind { None, Percent, ItemList, Volume, Commodity };

struct DiscountTerms {
    Decimal percent;
    DiscountKind kind = DiscountKind::None;
    /// The level of the item's discount list, then "X" when the partner's own discounts come first.
    QString type;
};

/// What a document says about the prices of all its lines.
struct Terms {
    PriceType priceType;
    Date date;
    Currency currency;
    QString partner;
    DiscountTerms discount;
};

Currency currencyOf(const Record& header);
/// At the date of issue.
Terms termsOf(const Record& header);

} // namespace tavelorn
