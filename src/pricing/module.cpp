/*
 * Makes the pricing routines callable by name from formulas. registerPricing enters them in the
 * registry group by group, mostly through adapters that turn positional arguments into the Card,
 * Terms and request structures and give back a single value. Further results travel by three ways:
 * arguments that the adapter overwrites, private variables that the caller has declared, and the
 * LastAction object shared by URCI_CENU and URCISLEV. The adapters written out here ask for the
 * current unit when they are called, not when they are registered.
 */
#include "pricing/module.h"

#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "platform/values/array.h"
#include "platform/values/text.h"
#include "pricing/amounts/currency.h"
#include "pricing/amounts/rounding.h"
#include "pricing/amounts/vat.h"
#include "pricing/lines/components.h"
#include "pricing/lines/line_defaults.h"
#include "pricing/prices/actions.h"
#include "pricing/prices/price_engine.h"
#include "pricing/prices/price_lists.h"
#include "pricing/prices/tiers.h"

namespace tavelorn {
namespace {

// Formulas pass everything by position, name a card by the alias that stands on it, and put 0 for "no text".

using Text = const QString&;
using TextOrZero = const Value&;

// Routines called by name tell their caller more than their value through private variables that the
// caller declared; no one else gets a variable made.

/// The caller's logical that VRATKSLEVU sets when it found a row, even one of 0.
const QString foundZeroDiscount = "_nalezena_nulova_sleva";
/// The caller's logical that VRAT_ZPR_CENU sets when it found a partner's row, even one of 0.
const QString foundZeroPrice = "_nalezena_nulova_cena";
/// The caller's number that gets the most of a work item that may be invoiced at the partner's price.
const QString maxInvoicedName = "_max_uc_mnoz";
/// The caller's text: the location whose actions come first.
const QString actionLocationName = "_lokace_akce";

/// Assigns to the caller's variable when it declared one, and, when a type is asked for, one of that type.
void tellCaller(const QString& name, const Value& value, std::optional<ValueType> only = std::nullopt) {
    // An undeclared variable, or one of another type when a type is asked for, is passed over
    // silently; the routine's own result does not depend on it.
    if (const std::shared_ptr<const Variable> declared = variables::lookUp(nameId(name));
        declared && (!only || declared->get().is(*only)))
        declared->assign(value);
}

/// A limit of 0 is none and leaves the caller's figure as it was.
void tellMaxInvoiced(Text type, Decimal maxInvoiced) {
    if (type == u"VK" && !maxInvoiced.isZero())
        tellCaller(maxInvoicedName, maxInvoiced, ValueType::Number);
}

/// Empty when the caller named no location, or a blank one.
QString callersActionLocation() {
    const std::optional<Value> location = variables::find(actionLocationName);
    // The text is tested trimmed but returned untrimmed, so any padding in a location code
    // survives.
    if (!location || !location->is(ValueType::Text) || location->as<QString>().trimmed().isEmpty())
        return {};
    return location->as<QString>();
}

// Anything that is not text, such as the 0 that formulas use, becomes an empty string.
QString textOf(TextOrZero argument) {
    return argument.is(ValueType::Text) ? argument.as<QString>() : QString();
}

// A text line or a missing alias gets a card of the type with an empty code. Otherwise the card is
// the record on which the alias stands at that moment, and the type is taken on the caller's word.
Card cardAt(TextOrZero alias, Text type) {
    if (type == u"NE" || textOf(alias).isEmpty())
        return cardOf(Unit::current(), type, {});
    return {type, workAreas::get(textOf(alias)).record()};
}

// ZNDPH and ZJDPH have the same signature, so one adapter serves both. The formula receives
// success as the return value and the VAT through its third argument, which is overwritten on
// failure too.
auto vatRoutine(Vat (*routine)(const Unit&, Decimal, Text, const VatRounding&)) {
    return [routine](Decimal amount, Text code, Value& vat, std::optional<Decimal> places, TextOrZero mode) {
        const Vat result = routine(Unit::current(), amount, code, {places, textOf(mode)});
        vat = result.amount;
        return result.ok;
    };
}

/// The table comes with the item's VAT in its first two cells, and leaves with a row for each part.
void splitVat(Decimal homeNet, Decimal documentNet, Text code, Value& table, bool& ok, bool showMessages) {
    Array& cells = table.array();
    // Cells count from 1: the first holds the VAT in the home currency, the second that in the
    // document's. A missing or non-numeric cell counts as 0.
    const auto given = [&](int cell) {
        return cell <= cells.size() && cells.at(cell).is(ValueType::Number) ? cells.at(cell).as<Decimal>()
                                                                            : 0;
    };
    const VatSplit split =
        ZSDPH(Unit::current(), {homeNet, given(1)}, {documentNet, given(2)}, code, showMessages);
    std::vector<Value> rows;
    for (const VatPart& part : split.parts) {
        // The order of these eight values is the column order that formulas rely on, and their
        // number must match the width given to Array below. Three parts make 24 values and so
        // three rows.
        rows.insert(rows.end(), {padded(part.code, 3), part.home.net, part.home.vat, part.account, part.rate,
                                 part.description, part.document.net, part.document.vat});
    }
    // This replaces the cells that given() reads, so it has to come after ZSDPH has had its input.
    // The table is replaced even when the split reports failure.
    cells = Array(std::move(rows), 8);
    ok = split.ok;
}

void registerAmounts(Registry& names) {
    names.routine("ZAOKR", &ZAOKR);
    names.routine("CENA", &CENA);
    names.routine("CCENA", &CCENA);
    names.routine("SLEVACENY", &SLEVACENY);
    names.routine("KOMPCENA", &KOMPCENA);
    names.routine("ZNDPH", vatRoutine(&ZNDPH));
    names.routine("ZJDPH", vatRoutine(&ZJDPH));
    names.routine("ZSDPH", &splitVat);
    names.routine("VRATDPH", inCurrentUnit(&VRATDPH));
    names.routine("OVEREUDPH", inCurrentUnit(&OVEREUDPH));
    names.routine("URCIDPH", [](Text documentCode, bool receipt, Text type, TextOrZero alias, Value& saldo) {
        const Unit unit = Unit::current();
        const QString code = URCIDPH(unit, documentCode, receipt, cardAt(alias, type).row);
        // The same rule as in fillVatCode: saldo changes only for a code that isVatCode accepts. A
        // formula that passes 0 instead of text has no saldo to change.
        if (saldo.is(ValueType::Text) && isVatCode(unit, code))
            saldo = OVEREUDPH(unit, code, textOf(saldo));
        return code;
    });
    names.routine("VRATDCENU", inCurrentUnit(&VRATDCENU));
    names.routine("VRATCENU", [](Decimal amount, Text currency, Decimal rate, std::optional<Decimal> places,
                                 bool perOne) {
        // Formulas choose with a logical whether the rate is for one unit of the currency or for
        // the quoted amount.
        return VRATCENU(Unit::current(), amount, currency, rate, places,
                        perOne ? RateFor::One : RateFor::QuotedAmount);
    });
}

/// A formula gets one number from URCI_CENU and asks URCISLEV next. The action discount waits here between
/// the two, for the item that it was found for and no other.
class LastAction {
public:
    // A new price overwrites the previous one, so only the latest URCI_CENU call is remembered.
    void note(const Card& card, const Price& price) {
        item_ = card.type + card.code();
        price_ = price;
    }
    Price takeFor(const Card& card) {
        // The key is emptied by the question itself, whether it matches or not. After a price for
        // item A, asking for B yields a blank Price, and asking for A afterwards does too.
        return std::exchange(item_, {}) == card.type + card.code() ? price_ : Price{};
    }

private:
    QString item_;
    Price price_;
};

void registerEngine(Registry& names) {
    // Both routines hold this pointer, so the object lives as long as either of them and is common
    // to all formulas that call them.
    const auto last = std::make_shared<LastAction>();
    names.routine("URCI_CENU",
                  [last](TextOrZero alias, Text type, TextOrZero priceType, bool receipt, TextOrZero location,
                         Date date, TextOrZero currency, Decimal rate, Decimal quantity, TextOrZero partner,
                         TextOrZero measure, Decimal percent, int kind, TextOrZero discountType) {
                      const Card card = cardAt(alias, type);
                      // The percentage, the kind and the discount type together form the discount
                      // terms, just as termsOf would supply them from a header for a line.
                      const Terms terms{PriceType::of(textOf(priceType)),
                                        date,
                                        {textOf(currency), rate},
                                        textOf(partner),
                                        {percent, DiscountKind(kind), textOf(discountType)}};
                      const PriceRequest request{receipt, textOf(location), quantity, textOf(measure),
                                                 callersActionLocation()};
                      const Price price = URCI_CENU(Unit::current(), card, terms, request);
                      // Noted even when no action was found, which also displaces what an earlier
                      // item left behind.
                      last->note(card, price);
                      tellMaxInvoiced(card.type, price.maxInvoiced);
                      return price.amount;
                  });
    names.routine("URCISLEV", [last](TextOrZero alias, Decimal percent, int kind, TextOrZero discountType,
                                     Text type, Date date, TextOrZero partner, TextOrZero priceType) {
        const Card card = cardAt(alias, type);
        // No currency is passed by the formula, so that part of the terms stays blank.
        const Terms terms{PriceType::of(textOf(priceType)),
                          date,
                          {},
                          textOf(partner),
                          {percent, DiscountKind(kind), textOf(discountType)}};
        return URCISLEV(Unit::current(), card, terms, last->takeFor(card));
    });
    // Unlike URCI_CENU this neither notes an action for URCISLEV nor reads the caller's action
    // location.
    names.routine("URCICENU", [](TextOrZero alias, Text type, TextOrZero priceType, bool receipt,
                                 TextOrZero location, Date date) {
        return URCICENU(Unit::current(), cardAt(alias, type), {PriceType::of(textOf(priceType)), date},
                        {receipt, textOf(location)});
    });
    names.routine("URCI_MN_CENU", [](Text category, Decimal quantity, TextOrZero alias, Text type, Date date,
                                     TextOrZero currency, Decimal rate, TextOrZero variant,
                                     TextOrZero partner, TextOrZero priceType) {
        // The terms end with the partner; the discount part keeps its defaults, since the formula
        // passes none.
        const Terms terms{PriceType::of(textOf(priceType)), date, {textOf(currency), rate}, textOf(partner)};
        return URCI_MN_CENU(Unit::current(), cardAt(alias, type), terms,
                            {category, quantity, textOf(variant), callersActionLocation()});
    });
}

// The member pointer picks the figure, so price and discount come from the same lookup with the
// same query. The location argument keeps its position for callers but is not read; the location
// comes from the private variable.
auto actionRoutine(Decimal Action::*figure) {
    return [figure](Text code, TextOrZero currency, TextOrZero measure, Date date, TextOrZero partner,
                    TextOrZero /*location*/) {
        ActionQuery query{code, textOf(currency), textOf(measure), date, textOf(partner)};
        query.location = callersActionLocation();
        return actionFor(Unit::current(), query).*figure;
    };
}

void registerPriceLists(Registry& names) {
    names.routine("VRAT_PR_CENU", [](Text type, Text code, TextOrZero priceType, Date date,
                                     TextOrZero currency, Value& reference, TextOrZero measure) {
        // reference works both ways: its text goes into the query, and afterwards it holds the
        // currency of the price found, padded to 3 characters. A formula that needs the old value
        // must save it first.
        const ListQuery query{type, code, date, textOf(currency), textOf(reference), textOf(measure)};
        const Money price = VRAT_PR_CENU(Unit::current(), query, PriceType::of(textOf(priceType)).column);
        reference = padded(price.currency, 3);
        return price.amount;
    });
    names.routine("VRAT_ZPR_CENU", [](Text type, Text code, TextOrZero /*priceType*/, Date date,
                                      TextOrZero currency, Value& reference, TextOrZero partner,
                                      TextOrZero measure) {
        const ListQuery query{type, code, date, textOf(currency), textOf(reference), textOf(measure)};
        const std::optional<PartnerPrice> own = VRAT_ZPR_CENU(Unit::current(), query, textOf(partner));
        // Without a row of the partner's, the reference and the private variables stay as they
        // were. The result 0 is then the same as for a row priced 0, and only the caller's logical
        // tells the two apart.
        if (!own)
            return Decimal();
        reference = padded(own->price.currency, 3);
        tellMaxInvoiced(type, own->maxInvoiced);
        // Set for any row found, whatever its price, and never set to false here, so the caller
        // must clear it before the call.
        tellCaller(foundZeroPrice, true);
        return own->price.amount;
    });
    names.routine("VRATPRCENU", [](Text type, Text code, TextOrZero priceType, Date date) {
        return VRATPRCENU(Unit::current(), type, code, PriceType::of(textOf(priceType)).column, date);
    });
    names.routine("CSCIRELA", [](Text code, TextOrZero /*priceType*/, Date date, TextOrZero currency,
                                 Text alias, TextOrZero measure) {
        // The alias must name an open work area, because the cursor itself is handed over. The
        // price type is accepted but not used.
        return CSCIRELA(workAreas::get(alias), code, date, textOf(currency), textOf(measure));
    });
    names.routine("VRATAKCNICENU", actionRoutine(&Action::price));
    names.routine("VRATAKCNISLEVU", actionRoutine(&Action::discount));
    names.routine("VRATPSLEVU", inCurrentUnit(&VRATPSLEVU));
    names.routine("VRATKSLEVU", [](Text type, Text partner, Text commodity, Date date) {
        const std::optional<Decimal> agreed = VRATKSLEVU(Unit::current(), type, partner, commodity, date);
        // An agreed discount of 0 and no agreement both return 0; the logical is what separates
        // them, and it too is only ever set to true.
        if (agreed)
            tellCaller(foundZeroDiscount, true);
        return agreed.value_or(0);
    });
}

void registerStockPrices(Registry& names) {
    names.routine("URCISKLC", [](TextOrZero location, Text code, TextOrZero cislouc, TextOrZero cislopz,
                                 bool newest) {
        // With neither key the layer is chosen by age at the location. As soon as one key is
        // given, the layers of that line are asked for and newest has no effect.
        if (textOf(cislouc).isEmpty() && textOf(cislopz).isEmpty())
            return URCISKLC(Unit::current(), textOf(location), code, newest ? Layer::Newest : Layer::Oldest);
        // LineKeys takes the request's key first, the reverse of the order in which formulas pass
        // the two.
        return URCISKLC(Unit::current(), textOf(location), code, LineKeys{textOf(cislopz), textOf(cislouc)});
    });
    names.routine("URCI_POR_CENU", [](Text type, bool receipt, bool debit, Text code, TextOrZero /*alias*/,
                                      Decimal net, Decimal quantity) {
        const Card card = cardOf(Unit::current(), type, code);
        // Incidental costs are added only to stock that is both received and debited; any other
        // combination gives 0. The card is looked up by its code, and the alias is ignored.
        return card.isStock() && receipt && debit ? withIncidentalCosts(card, net, quantity) : 0;
    });
}

void registerLineDefaults(Registry& names) {
    names.routine("DOBRTEST", [](bool receipt, bool checkOnly) {
        // With checkOnly the question is about the module alone, and receipt is not looked at.
        return checkOnly ? takesReturns(Unit::current()) : DOBRTEST(Unit::current(), receipt);
    });
    // The stock set is looked up in the session's firm, so this routine does not depend on the
    // current unit.
    names.routine("NUTNESTR", [](Text stockSet) { return NUTNESTR(session().firm(), stockSet); });
}

} // namespace

// A further group of routines has to be called from here, or formulas will not find its names.
void registerPricing(Registry& names) {
    registerAmounts(names);
    registerEngine(names);
    registerPriceLists(names);
    registerStockPrices(names);
    registerLineDefaults(names);
}

} // namespace tavelorn
