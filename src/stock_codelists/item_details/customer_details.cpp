/*
 * Lays out the row dialogs for customer prices, discounts, partner codes, packaging and further
 * texts of an item, and fills in what a new row starts with. The layouts ask the record which
 * columns its table has, since optional ones may be missing. In the dialogs opened from an item,
 * ItemDetail::initform supplies the item's code, which is then shown disabled. pzcenydet is opened
 * from the customer's side instead, so it takes the customer from the card and lets the item be
 * chosen.
 */
#include "stock_codelists/item_details/customer_details.h"

#include "documents/fields/header/description_controls.h"
#include "handles/card_text_fields.h"
#include "handles/customer_discount_fields.h"
#include "handles/customer_price_fields.h"
#include "handles/discount_list_fields.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skdjed.h"
#include "handles/skkusy.h"
#include "handles/skobal.h"
#include "handles/skobci.h"
#include "handles/skpkod.h"
#include "handles/ucmeny.h"
#include "stock_codelists/item_details/price_levels.h"
#include "ui/combos/code_combos.h"
#include "ui/combos/novecombo.h"

namespace tavelorn {
namespace {

QString discountField(QChar level) {
    return fieldOfLevel("SLEVA", level);
}

/// The customers of the current partner unit.
Layout customer(Field<QString> handle) {
    return field<novecombo>(handle)
        .from(
            [] {
                // The range is set on a temporary cursor, and the move hands that cursor out of
                // the function. The current unit is read when the function is called, not when the
                // field is built.
                return std::move(
                    openTable(obprtn::table, "partner").setRange({Unit::current().partnerUnit()}));
            },
            {obprtn::kod, obprtn::nazev})
        .isupper();
}

/// Any currency but the home one, which is written as none.
Layout foreignCurrency(Field<QString> handle) {
    // Since an empty field stands for the home currency, the list leaves that currency out and the
    // field accepts being empty. The home currency is read once, when the field is built.
    return field<novecombo>(handle)
        .from(ucmeny::table, "mena", {ucmeny::mena, ucmeny::popis})
        .only(
            [home = Unit::current().homeCurrency()](const Record& row) { return row[ucmeny::mena] != home; })
        .isupper()
        .iprazdne();
}

} // namespace

// Discount rows

Layout slevydet::fields() {
    const QStringView shown = levelsOf(record(), "SLEVA");
    // The levels fill two columns: eight split into 1 to 4 and 5 to 8, twenty into 1 to A and B to
    // K.
    const qsizetype half = shown.size() / 2;
    const auto levels = [this](QStringView names) {
        Layout form = Form({});
        for (const QChar level : names) {
            // One level beyond the eighth is enough for all twenty to be shown, so some may have
            // no column. Such a level keeps its caption but gets an empty, disabled place instead
            // of a field, which keeps the columns in line.
            const bool has = record().has(discountField(level));
            // A unit may give a level a caption of its own, as it may to the fields of documents.
            Layout caption = make<doklabel>()
                                 .named(QString("lsleva") + level.toLower())
                                 .caption(QString("Sleva ") + level);
            form.add(Row{std::move(caption),
                         has ? Layout(field(discountField(level)).mask("9999.99")) : Layout(), "%"}
                         .enabled(has));
        }
        return form;
    };
    return Column{
        Form{{"Kód položky", field(discount_list_fields::kod).enabled(false), "Začátek platnosti",
              field(discount_list_fields::platiod)}},
        Group{"Slevy", Row{levels(shown.left(half)), separator(), levels(shown.mid(half))}},
    };
}

void slevydet::initform() {
    ItemDetail::initform();
    // A stored row keeps the day from which it holds.
    if (novaveta)
        record().set(discount_list_fields::platiod, session().gdatum);
}

// Prices and discounts of customers

Layout zcenydet::fields() {
    // A firm's table may have a column of that name of another kind, which is not the largest quantity.
    const bool hasMaximum = record().has("MAXMNOZ") && record().value("MAXMNOZ").is(ValueType::Number);
    // The item's further units are looked up by the code on the card, read at the time of the
    // call.
    const auto unitsOfItem = [this] {
        return std::move(openTable(skdjed::table, "kod").setRange({itemCode()}));
    };
    return Form{
        {"Kód položky", field(customer_price_fields::kod).enabled(false)},
        {"Zá\\<kazník", customer(customer_price_fields::prkod)},
        {"Začátek \\<platnosti", field(customer_price_fields::platiod)},
        {"\\<Cena", field(customer_price_fields::cena), "\\<Měna",
         foreignCurrency(customer_price_fields::mena)},
        {label("Měrná \\<jednotka").visible(record().has(customer_price_fields::mjedn)),
         field<maincombo>(customer_price_fields::mjedn)
             .from(unitsOfItem, {skdjed::mjedn, skdjed::dmnoz})
             .only([this](const Record& row) {
                 // Cancelled units are not offered, and neither is the base unit, which a price
                 // expresses by an empty unit. An item with base unit KS and the units KS and BOX
                 // offers just BOX.
                 return !row[skdjed::zruseno] && row[skdjed::mjedn] != baseUnit();
             })
             .visible(record().has(customer_price_fields::mjedn))},
        {field(customer_price_fields::mnsleva).caption("Slevňovat v rámci množ.slev")},
        {label("Max. úč.množ.").visible(hasMaximum),
         hasMaximum ? Layout(field("MAXMNOZ").mask("99999999.999")) : Layout()},
    };
}

void zcenydet::initform() {
    ItemDetail::initform();
    if (novaveta)
        record().set(customer_price_fields::platiod, session().gdatum);
}

Layout zslevydet::fields() {
    using namespace customer_discount_fields;
    // One unit serves the whole layout: it opens the customer list and also gives the partner unit
    // that narrows it. Unlike the customer of a price, this one may be left empty.
    const Unit here = Unit::current();
    return Form{
        {"Kód položky", field(kod).enabled(false)},
        {"Začátek \\<platnosti", field(platiod)},
        {"Zákazník", field<novecombo>(prkod)
                         .from(here, obprtn::table, "partner", {obprtn::kod, obprtn::nazev})
                         .predpona(here.partnerUnit())
                         .isupper()
                         .iprazdne()},
        {"Sleva", field(sleva).mask("9 999.99")},
    };
}

void zslevydet::initform() {
    ItemDetail::initform();
    if (novaveta)
        record().set(customer_discount_fields::platiod, session().gdatum);
}

Layout pzcenydet::fields() {
    // The item can change while the dialog is open, so its units are found by the code in the row
    // and not by one from the card.
    const auto unitsOfItem = [this] {
        return std::move(openTable(skdjed::table, "kod").setRange({record()[customer_price_fields::kod]}));
    };
    return Form{
        {"Zákazník", field(customer_price_fields::prkod).enabled(false)},
        {"\\<Kód položky", field<novecombo>(customer_price_fields::kod)
                               .from(skcisl::table, "kod", {skcisl::kod, skcisl::popis})
                               .isupper()},
        {"Začátek \\<platnosti", field(customer_price_fields::platiod)},
        {"\\<Cena", field(customer_price_fields::cena).mask("999999999.99"), "\\<Měna",
         foreignCurrency(customer_price_fields::mena)},
        {label("Měrná \\<jednotka").visible(record().has(customer_price_fields::mjedn)),
         field<maincombo>(customer_price_fields::mjedn)
             .from(unitsOfItem, {skdjed::mjedn, skdjed::dmnoz})
             .only([this](const Record& row) {
                 // The test for cancelled units comes first and spares them the lookup of the base
                 // unit, which opens the item list anew for each unit that is tested. While the
                 // row has no known item, the base unit is empty and rules out no named unit.
                 return !row[skdjed::zruseno] && row[skdjed::mjedn] != baseUnitOfRow();
             })
             .visible(record().has(customer_price_fields::mjedn))},
        {field(customer_price_fields::mnsleva).caption("Slevňovat v rámci množ.slev")},
    };
}

/// The owner is the partner, or a row that names one in PRKOD, as an approval does; an approval of one item
/// names that item too.
void pzcenydet::initform() {
    if (!novaveta)
        return;
    // The presence of PRKOD decides what KOD means. A card with just KOD "A1" is the partner A1,
    // and the item stays open; a card with PRKOD "P7" and KOD "A1" gives the customer P7 and the
    // item A1.
    const bool namesPartner = card().has("PRKOD");
    record()
        .set(customer_price_fields::prkod, card().value(namesPartner ? "PRKOD" : "KOD").as<QString>())
        .set(customer_price_fields::platiod, session().gdatum);
    // An item passed by the owner takes precedence over one named on the card. Without either, the
    // user chooses the item.
    if (extra.is(ValueType::Text))
        record().set(customer_price_fields::kod, extra.text());
    else if (namesPartner && card().has("KOD"))
        record().set(customer_price_fields::kod, card().value("KOD").as<QString>());
}

QString pzcenydet::baseUnitOfRow() {
    // The card here is a partner or an approval and not the item, so the base unit has to be
    // sought in the item list by the row's code.
    Cursor items = openTable(skcisl::table, "kod");
    return items.seek(record()[customer_price_fields::kod]) ? items[skcisl::mjedn] : QString();
}

// Codes of partners

Layout pkoddet::fields() {
    // The partner unit comes from PRNO on the card and is padded to two characters before it
    // narrows the customers. While it is empty there is no unit to choose from, and the customer
    // field is disabled.
    const auto supplierUnit = [this] { return card().value("PRNO").as<QString>(); };
    return Form{
        {"Kód položky", field(skpkod::kod).enabled(false)},
        {"Zákaznický \\<kód", field(skpkod::pkod)},
        {"Zák\\<azník", field<novecombo>(skpkod::prkod)
                            .from(obprtn::table, "partner", {obprtn::kod, obprtn::nazev})
                            .predpona([supplierUnit] { return padded(supplierUnit(), 2); })
                            .isupper()
                            .iprazdne()
                            .enabled([supplierUnit] { return !supplierUnit().isEmpty(); })},
        {"Nákupní \\<cena", field(skpkod::acena), "Mě\\<na",
         field<maincombo>(skpkod::mena).from(ucmeny::table, "mena", {ucmeny::mena, ucmeny::popis})},
        {"\\<Objednací množství", field<Spinner>(skpkod::mnoz).mask("99999999.999").range(0, 99999999.999_d),
         "Měrná \\<jednotka",
         field<maincombo>(skpkod::mjedn)
             .from(skkusy::table, "mjedn", {skkusy::mjedn, skkusy::popis})
             .only([](const Record& row) { return row[skkusy::zbozi]; })},
        {"\\<Dodací lhůta", field<Spinner>(skpkod::dobadod).range(0, 999), "dní"},
    };
}

// Packaging and descriptions

obaldet::obaldet(const DetailCall& call)
    : ItemDetail(call, "Detail obalu",
                 KeyCheck{skobal::obalkod}.requiring({skobal::obalkod, skobal::hmotnost})) {}

// The packaging code is the key that the constructor has checked, so it can be chosen in a new row
// only; in a stored row just the weight changes. Both must be filled in.
Layout obaldet::fields() {
    return Form{
        {"Kód \\<obalu", field<maincombo>(skobal::obalkod)
                             .from(skobci::table, "obalkod", {skobci::obalkod, skobci::popis})
                             .enabled(novaveta)},
        {"\\<Hmotnost", field<Spinner>(skobal::hmotnost).mask("99999.999999").range(0, 100000)},
    };
}

// The text takes four lines and the space that is left when the dialog grows.
Layout skdpopdet::fields() {
    return Form{
        {"Kód", field(card_text_fields::kod).enabled(false)},
        {"\\<Typ", field(card_text_fields::typ)},
        {"\\<Popis", field(card_text_fields::popis).width(60).lines(4).stretch(1)},
    };
}

} // namespace tavelorn
