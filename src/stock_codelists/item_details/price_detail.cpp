/*
 * Edits a row of prices and keeps the price and the markup of a level in step, whichever of them
 * is typed. Both directions rest on vcena_, the base price without VAT, which findBasePrice sets
 * when the user picks its source. Only the prices belong to the row; the markups, the base and its
 * source live as long as the dialog. Picking another source changes the base alone, and a level
 * follows when it is next entered.
 */
#include "stock_codelists/item_details/price_detail.h"

#include "handles/skcsci.h"
#include "handles/skdjed.h"
#include "handles/ucmeny.h"
#include "pricing/amounts/vat.h"
#include "pricing/prices/stock_prices.h"
#include "stock_codelists/item_details/price_levels.h"
#include "ui/combos/novecombo.h"

namespace tavelorn {
namespace {

QString priceField(QChar level) {
    return fieldOfLevel("CENA", level);
}

} // namespace

Layout cenydet::fields() {
    const QStringView shown = levelsOf(record(), "CENA");
    const qsizetype half = shown.size() / 2;
    return Column{
        Form{
            {"Kód položky", field(skcsci::kod).enabled(false), "Začátek platnosti", field(skcsci::platiod)},
            {"Měna", currency(), "Měrná jednotka", measure()},
        },
        basePrice(),
        Group{"Ceny a přirážky", Row{levels(shown.left(half)), separator(), levels(shown.mid(half))}},
    };
}

/// The home currency is written as none.
Layout cenydet::currency() {
    return field<novecombo>(skcsci::mena)
        .from(ucmeny::table, "mena", {ucmeny::mena, ucmeny::popis})
        .only(
            [home = Unit::current().homeCurrency()](const Record& row) { return row[ucmeny::mena] != home; })
        .isupper()
        .iprazdne();
}

/// So is the base unit.
Layout cenydet::measure() {
    const auto unitsOfItem = [this] {
        return std::move(openTable(skdjed::table, "kod").setRange({itemCode()}));
    };
    return field<maincombo>(skcsci::mjedn)
        .from(unitsOfItem, {skdjed::mjedn, skdjed::dmnoz})
        .only([this](const Record& row) { return !row[skdjed::zruseno] && row[skdjed::mjedn] != baseUnit(); })
        .visible(record().has(skcsci::mjedn));
}

// The VAT flag is a field of the card, so changing it here changes the item and not this one row.
Layout cenydet::basePrice() {
    return Group{"Výchozí cena",
                 Row{field<OptionGroup>("typc", typc_)
                         .options({"Žádná", "Číselník", "Akt.skladová", "Posl.nákup"})
                         .horizontal()
                         .valid([this] { findBasePrice(); }),
                     field("vcena", vcena_).mask("999 999 999.99").readOnly()},
                 field(card(), card_fields::sdph).caption("Cena vč DPH")}
        .readOnly([this] { return isReadOnly(); });
}

Layout cenydet::levels(QStringView names) {
    Layout form = Form({});
    for (const QChar level : names) {
        // The markup field refers to an element of markups_. A std::map leaves its elements in
        // place while later levels are added, which a growing vector would not.
        form.add(Row{
            QString("Cena ") + level,
            field(priceField(level)).initially(Decimal()).width(14).valid([this, level] {
                markupFromPrice(level);
            }),
            field(QString("proc") + level, markups_[level])
                .mask("999.9")
                .toolTip("Přirážka k výchozí ceně")
                .readOnly([this] { return isReadOnly(); })
                .valid([this, level] { priceFromMarkup(level); }),
            "%",
        }
                     .enabled(record().has(priceField(level))));
    }
    return form;
}

void cenydet::initform() {
    ItemDetail::initform();
    if (novaveta)
        record().set(skcsci::platiod, session().gdatum);
}

void cenydet::findBasePrice() {
    const auto inStock = [this](Layer layer) { return URCISKLC(Unit::current(), {}, itemCode(), layer); };
    // The options count from 1 in the order of the enum Base, so the third one, 3, is Stock and
    // takes the price of the oldest layer.
    switch (typc_) {
    case Purchase: vcena_ = card()[card_fields::acena]; break;
    case Stock: vcena_ = inStock(Layer::Oldest); break;
    case LastReceipt: vcena_ = inStock(Layer::Newest); break;
    default: vcena_ = 0;
    }
}

void cenydet::markupFromPrice(QChar level) {
    Decimal net = record().value(priceField(level)).as<Decimal>();
    // The base is without VAT, so a price that includes it is reduced first. With 21% VAT, a price
    // of 121 and a base of 80, net is 100 and the markup 100 * 100 / 80 - 100 = 25. Without a base
    // the markup is zero, which avoids dividing by zero.
    if (card()[card_fields::sdph] && !vcena_.isZero())
        net -= ZJDPH(Unit::current(), net, card()[card_fields::dphprod]).amount;
    markups_[level] = vcena_.isZero() ? Decimal() : net * 100 / vcena_ - 100;
}

void cenydet::priceFromMarkup(QChar level) {
    // A zero markup counts as none given, so a typed price is not replaced by the bare base price.
    if (markups_[level].isZero() || vcena_.isZero())
        return;
    // The reverse of markupFromPrice: a base of 80 and a markup of 25 give 100, and 121 once 21%
    // VAT is added. A negative markup lowers the price.
    Decimal price = vcena_ * (markups_[level] + 100) / 100;
    if (card()[card_fields::sdph])
        price += ZNDPH(Unit::current(), price, card()[card_fields::dphprod]).amount;
    record().setValue(priceField(level), price);
}

} // namespace tavelorn
