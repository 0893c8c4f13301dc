/*
 * Edits one compensation of a travel order. The item's type leads to a rule, and the rule picks
 * the page, the fields open for typing and the conditions of a save. `init` ties the fields to
 * checks; an accepted amount lands in the item's `dcena` and passes through `convert`. Meals, and
 * transport by a vehicle with a consumption, are computed, the other amounts typed. `net_`,
 * `spotreba`, `amortizace` and `typdopr` stand beside the item and are derived again when a stored
 * one is loaded. `ulozdata` puts the finished item into the order.
 */
#include "accounting/travel/travel_item_window.h"

#include "accounting/travel/allowances.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "documents/fields/header/exchange_rate.h"
#include "documents/framework/item_save.h"
#include "handles/uccpdo.h"
#include "handles/uccpn1.h"
#include "handles/uccppl.h"
#include "handles/uccpri.h"
#include "handles/uccptp.h"
#include "handles/uccpze.h"
#include "handles/uckodn.h"
#include "handles/ucmeny.h"
#include "platform/values/clock.h"
#include "pricing/amounts/currency.h"
#include "pricing/amounts/vat.h"
#include "ui/combos/code_combos.h"
#include "ui/windows/captions.h"

namespace tavelorn {
namespace {

// The order of the values matters: `rule() >= Transport` shows the amounts with VAT and `rule() >=
// Accommodation` opens the currency, so the number of a further rule would decide what it gets.
enum Rule { Meals = 1, OverLimit = 2, Transport = 3, Accommodation = 4, Other = 5 };

// The place in the list is the rule less one: Transport, 3, finds `strana3` at index 2. The names
// must match those that `layout` gives its pages.
const QStringList pageNames{"strana1", "strana2", "strana3", "strana4", "strana5"};

/// A value refused as it is typed: told in passing, and the field keeps the focus.
bool refuse(int number) {
    Chyba("CESTY", number, {.notice = true});
    return false;
}

/// Whether a computed compensation fits the item's amount; one that does not would fail the item's write.
bool holdsAmount(const Record& item, const Decimal& amount) {
    return item.definition(uccppl::dcena).holds(amount);
}

/// An item that cannot be saved as it stands, and stays in the window.
bool refuseSave(int number) {
    Chyba("CESTY", number);
    return false;
}

// An unknown type gives a blank row, so callers read empty fields and need not ask whether the
// type was found.
Record typeRow(const Unit& unit, const QString& type) {
    Cursor types = unit.open(uccptp::table, "typ");
    return types.seek(type) ? types.record() : types.newRecord();
}

/// The type that a new item starts with: the preferred one, else the first.
QString firstType(const Unit& unit) {
    Cursor types = unit.open(uccptp::table, "typ");
    for (const Record& type : types.all()) {
        if (type[uccptp::prefer])
            return type[uccptp::typ];
    }
    // The search above has gone through the rows, so the cursor returns to the first. An empty
    // table gives an empty code, on which `init` refuses a new item.
    types.top();
    return types.atEnd() ? QString() : QString(types[uccptp::typ]);
}

QString expenseAccount(const Unit& unit, const QString& group) {
    Cursor groups = unit.open(uckodn::table, "kodn");
    return groups.seek(group) ? QString(groups[uckodn::protiucet]) : QString();
}

// No vehicle and an unknown one both give a blank row, whose zero consumption leaves the amount to
// be typed.
Record vehicleRow(const Unit& unit, const QString& code) {
    Cursor vehicles = unit.open(uccpdo::table, "doprava");
    return !code.isEmpty() && vehicles.seek(code) ? vehicles.record() : vehicles.newRecord();
}

Decimal decimalOf(const Value& value) {
    return value.isEmpty() ? Decimal() : value.as<Decimal>();
}

} // namespace

cppol01::cppol01(const QString& typpol, const QString& key, bool readOnly)
    : basepol(ItemLayout{.caption = "Detail položky cestovního příkazu", .plainLabels = true}, typpol, key,
              readOnly) {
    property("spotreba", spotreba);
    property("amortizace", amortizace);
    property("typdopr", typdopr);
    property("bezdph", bezdph);
}

// The rules

Decimal cppol01::stravnahrada(Date start, int startHour, Date end, int endHour, const QString& country) {
    const Unit& unit = doc().unit();
    // The settlement date, not the days of travel, selects the rates, so the meal items of one
    // order are all paid from the rates of the same day.
    const Date settlement = doc().header()[uccpri::phdat];
    // The free meals come from the item although times and country are arguments, so `jidla` must
    // be in the record before the call.
    const TripTimes trip{start, startHour, end, endHour, record()[uccppl::jidla]};
    if (country.isEmpty())
        return homeAllowance(homeRates(unit, settlement), trip);
    const std::optional<ForeignRate> rate = foreignRate(unit, country, settlement);
    // A country without a rate earns 0 and raises no error; a meal item may be saved with that.
    return rate ? foreignAllowance(rate->daily, trip) : Decimal();
}

Decimal cppol01::doprnahrada(Decimal consumption, Decimal fuelPrice, Decimal kilometres, Decimal basicRate) {
    return transportCompensation(consumption, fuelPrice, kilometres, basicRate,
                                 typeRow(doc().unit(), record()[uccppl::typ]));
}

int cppol01::rule() const {
    // `doc` has no const form, hence the cast; nothing is changed through it. The type is looked
    // up on each call, so what the layout shows or enables by the rule follows a new type without
    // a stored copy.
    auto* self = const_cast<cppol01*>(this);
    return compensationRule(self->doc().unit(), self->record()[uccppl::typ]);
}

std::function<Cursor()> cppol01::listOf(TableStem table, const QString& tag) {
    // Table and tag are captured by value because the function runs after `listOf` has returned.
    return [this, table, tag] { return doc().unit().open(table, tag); };
}

void cppol01::convert() {
    recomputeItemForRate(doc().unit(), record());
}

// Opening

bool cppol01::init() {
    const auto on = [this](const QString& name, std::function<Verdict()> check) {
        if (Control* control = find(name)) {
            // `atEntry_` is shared by all fields tied here: it holds the value of the field
            // entered last, as it was before typing.
            control->handlers.entered = [this, control] { atEntry_ = control->value(); };
            control->handlers.valid = [this, control, check] {
                // A closing window must not be held back by a bad value, and passing through an
                // unchanged field must not recompute, and so overwrite, the stored amount.
                if (isClosing() || control->value() == atEntry_)
                    return Verdict(true);
                const Verdict verdict = check();
                // Only an accepted value becomes the new reference. After a refusal the field is
                // still compared with the value at entry, to which `checkDistance` can return.
                if (verdict)
                    atEntry_ = control->value();
                // Needed after a refusal too, since the check may have put the old value back into
                // the item.
                refresh();
                return verdict;
            };
        }
    };
    for (const char* time : {"pocdat", "pochod", "cildat", "cilhod", "jidla"})
        on(time, [this] { return checkTimes(); });
    on("zeme", [this] { return checkCountry(); });
    on("nadlimit", [this] { return checkOverLimit(); });
    on("doprava", [this] { return checkVehicle(); });
    on("ujeto", [this] { return checkDistance(uccppl::ujeto); });
    on("zalitr", [this] { return checkDistance(uccppl::zalitr); });
    on("cenabez", [this] { return checkAmount(false); });
    on("dcena", [this] { return checkAmount(true); });
    on("dphkod", [this] { return checkVatCode(); });
    on("mena", [this] { return checkCurrency(); });
    // The type has no comparison with its value at entry: each validation looks up the expense
    // account anew.
    if (Control* type = find("typ"))
        type->handlers.valid = [this] {
            takeType(true);
            showPage();
            refresh();
            return Verdict(true);
        };
    // Without a compensation type there is nothing an item could be.
    if (isNew() && firstType(doc().unit()).isEmpty())
        return Chyba("CESTY", 5), false;
    if (!basepol::init())
        return false;
    showPage();
    return true;
}

void cppol01::nactinova(const Record*) {
    EditedDocument& doc = this->doc();
    const Record& header = doc.header();
    Record item = doc.items().newRecord();
    // The item starts as one whole day, the day of issue from hour 0 to 24, which `checkTimes`
    // accepts: 0 * 24 + 24 is not below 0.
    item.set(uccppl::prkod, header[uccpri::prkod])
        .set(uccppl::prno, header[uccpri::prno])
        .set(uccppl::stredisko, header[uccpri::stredisko])
        .set(uccppl::projekt, header[uccpri::projekt])
        .set(uccppl::mena, header[uccpri::mena])
        .set(uccppl::kurzmn, header[uccpri::kurzmn])
        .set(uccppl::cislouc, doc.nextItemKey())
        .set(uccppl::pocdat, header[uccpri::vystdat])
        .set(uccppl::cildat, header[uccpri::vystdat])
        .set(uccppl::pochod, 0)
        .set(uccppl::cilhod, 24)
        .set(uccppl::typ, firstType(doc.unit()))
        .set(uccppl::zmena, true);
    record() = item;
    // Drops the key by which `ulozdata` finds the row to replace; it matters when the window goes
    // on to a further item after a save.
    itemEntry().aktpol.clear();
    spotreba = amortizace = Decimal();
    typdopr = 0;
    bezdph = true;
    net_ = Decimal();
    // Comes last because it reads the type from the record and writes the account into it.
    takeType(true);
}

void cppol01::nactidata() {
    basepol::nactidata();
    record().set(uccppl::zmena, true);
    // The net amount is derived from the gross one: a `dcena` of 121 with 21 of VAT gives 100.
    net_ = record()[uccppl::dcena] - record()[uccppl::dcenadph];
    // Loading passes false to both calls, which keeps the stored expense account, and the stored
    // fuel price of a vehicle of kind 1, even if the lists have changed since.
    takeType(false);
    takeVehicle(false);
}

void cppol01::takeType(bool withAccount) {
    const Unit& unit = doc().unit();
    const Record type = typeRow(unit, record()[uccppl::typ]);
    plm_ = type[uccptp::plm];
    zpzaok_ = type[uccptp::zpzaok];
    // Overwrites the item's account; a group that is not in the list empties it.
    if (withAccount)
        record().set(uccppl::protiucet, expenseAccount(unit, type[uccptp::kodn]));
}

void cppol01::showPage() {
    const int shown = rule();
    // Rule 0, an unknown type, would index before the first name; the page on show then stays.
    if (auto* pages = find<PageFrame>("strany"); pages && shown >= 1 && shown <= 5)
        pages->showPage(pageNames[shown - 1]);
}

// A vehicle no longer in the list counts as one without consumption.
void cppol01::takeVehicle(bool fillFuelPrice) {
    const Unit& unit = doc().unit();
    const Record vehicle = vehicleRow(unit, record()[uccppl::doprava]);
    spotreba = vehicle[uccpdo::spotreba];
    typdopr = vehicle[uccpdo::typdopr];
    // The item's fuel price is left alone here: `checkVehicle` clears it itself, while a loaded
    // item keeps what it has.
    if (spotreba.isZero()) {
        amortizace = Decimal();
        return;
    }
    const TransportRates rates = transportRates(unit, vehicle, doc().header()[uccpri::phdat]);
    amortizace = rates.basicRate;
    // Only kind 1 carries a fuel price. For another kind it is zeroed even on loading, so no fuel
    // price enters the computation.
    if (typdopr != 1)
        record().set(uccppl::zalitr, Decimal());
    else if (fillFuelPrice)
        record().set(uccppl::zalitr, rates.fuelPrice);
}

// The fields

Verdict cppol01::checkTimes() {
    Record& item = record();
    const Date start = item[uccppl::pocdat], end = item[uccppl::cildat];
    // Half-filled times pass, so that the dates can be typed in either order; the save insists on
    // both.
    if (start.isEmpty() || end.isEmpty())
        return true;
    for (const Field<int> hour : {uccppl::pochod, uccppl::cilhod}) {
        if (item[hour] < 0 || item[hour] > 24)
            return refuse(6);
    }
    if (item[uccppl::jidla] < 0 || item[uccppl::jidla] > 3)
        return refuse(8);
    // Compares hours counted from the first midnight. From 20 to 8 on the same day gives 8 < 20
    // and is refused; to 8 on the next day gives 24 + 8 = 32 and passes. Equal times pass as well.
    if ((end - start) * 24 + item[uccppl::cilhod] < item[uccppl::pochod])
        return refuse(7);
    // Written only after all the checks, so refused times leave the last accepted amount in place.
    item.set(uccppl::dcena,
             stravnahrada(start, item[uccppl::pochod], end, item[uccppl::cilhod], item[uccppl::zeme]));
    convert();
    return true;
}

Verdict cppol01::checkCountry() {
    EditedDocument& doc = this->doc();
    Record& item = record();
    const QString country = item[uccppl::zeme];
    if (country.isEmpty()) {
        item.set(uccppl::mena, doc.header()[uccpri::mena]).set(uccppl::kurzmn, 1);
    } else if (const std::optional<ForeignRate> rate =
                   foreignRate(doc.unit(), country, doc.header()[uccpri::phdat])) {
        item.set(uccppl::mena, rate->currency);
        takeItemCurrency(doc, item);
    }
    // Follows the currency, since `convert` works at the item's rate. A country without a rate
    // leaves the currency as it was and makes the amount 0.
    item.set(uccppl::dcena, stravnahrada(item[uccppl::pocdat], item[uccppl::pochod], item[uccppl::cildat],
                                         item[uccppl::cilhod], country));
    convert();
    return true;
}

Verdict cppol01::checkOverLimit() {
    // The field `nadlimit` is bound to `dcena`, so the typed amount is already in the item.
    if (record()[uccppl::dcena] < 0)
        return refuseItem(18);
    convert();
    return true;
}

Verdict cppol01::checkVehicle() {
    Record& item = record();
    // Must come first: it refreshes consumption, rate and fuel price, which the computation below
    // reads.
    takeVehicle(true);
    // From here the amount is typed by hand. Distance and fuel price are cleared, while the
    // present `dcena` stays until it is overtyped.
    if (spotreba.isZero()) {
        item.set(uccppl::ujeto, Decimal()).set(uccppl::zalitr, Decimal());
        return true;
    }
    // A computed compensation carries no VAT, so the code and VAT of an amount typed earlier are
    // cleared and net equals gross.
    bezdph = true;
    item.set(uccppl::dphkod, QString()).set(uccppl::dcenadph, Decimal()).set(uccppl::cenadph, Decimal());
    const Decimal compensation = doprnahrada(spotreba, item[uccppl::zalitr], item[uccppl::ujeto], amortizace);
    if (!holdsAmount(item, compensation)) {
        // The vehicle is taken, but the figures typed for another do not fit its rates: the item stays
        // without an amount, which its save refuses, until they are lowered.
        refuse(9);
        item.set(uccppl::dcena, Decimal());
        net_ = Decimal();
        convert();
        return true;
    }
    item.set(uccppl::dcena, compensation);
    net_ = item[uccppl::dcena];
    convert();
    return true;
}

Verdict cppol01::checkDistance(Field<Decimal> field) {
    Record& item = record();
    if (item[field] < 0) {
        // Puts back the number from before the typing; a field that was empty becomes 0.
        item.set(field, decimalOf(atEntry_));
        return refuse(1);
    }
    // With no vehicle to compute from, `dcena` was typed by hand and is left as it is.
    if (computesTransport()) {
        const Decimal compensation =
            doprnahrada(spotreba, item[uccppl::zalitr], item[uccppl::ujeto], amortizace);
        if (!holdsAmount(item, compensation)) {
            item.set(field, decimalOf(atEntry_));
            return refuse(9);
        }
        item.set(uccppl::dcena, compensation);
        net_ = item[uccppl::dcena];
        convert();
    }
    return true;
}

// The gross amount holds the VAT, the net amount has it added.
Verdict cppol01::checkAmount(bool gross) {
    Record& item = record();
    const Unit& unit = doc().unit();
    const Decimal amount = gross ? Decimal(item[uccppl::dcena]) : net_;
    if (amount < 0)
        return refuseItem(18);
    const QString code = item[uccppl::dphkod];
    // `ZJDPH` takes the VAT out of a gross amount, `ZNDPH` adds it to a net one. With 21 of VAT, a
    // gross 121 gives net 100 and a net 100 gives gross 121.
    const Vat vat = gross ? ZJDPH(unit, amount, code) : ZNDPH(unit, amount, code);
    // Nothing has been written yet, so a failed VAT computation leaves VAT and the other amount as
    // they were.
    if (!vat.ok)
        return false;
    item.set(uccppl::dcenadph, vat.amount);
    if (gross)
        net_ = amount - vat.amount;
    else
        item.set(uccppl::dcena, amount + vat.amount);
    convert();
    return true;
}

Verdict cppol01::checkVatCode() {
    const QString code = record()[uccppl::dphkod];
    if (!code.isEmpty() && !isVatCode(doc().unit(), code))
        return refuseItem(17);
    // The amount on the typed side stands and the other one is computed anew: with `bezdph` true
    // the gross stays and the net moves.
    return checkAmount(bezdph);
}

Verdict cppol01::checkCurrency() {
    EditedDocument& doc = this->doc();
    Record& item = record();
    if (item[uccppl::mena].isEmpty())
        item.set(uccppl::mena, doc.header()[uccpri::mena]);
    takeItemCurrency(doc, item);
    convert();
    return true;
}

// Saving

bool cppol01::ulozdata() {
    if (jencist)
        return false;
    EditedDocument& doc = this->doc();
    EditedItem& entry = itemEntry();
    Record& item = record();
    const int kind = rule();
    if (kind == Meals && (item[uccppl::pocdat].isEmpty() || item[uccppl::cildat].isEmpty()))
        return refuseSave(2);
    if (kind == Transport && item[uccppl::trasa].isEmpty())
        return refuseSave(3);
    // A meal item may be worth 0, as after a very short day; any other kind, an unknown type
    // included, needs an amount.
    if (kind != Meals && item[uccppl::dcena].isZero())
        return refuseSave(4);
    // Kept in a variable because the answer is needed again after the item has been written.
    const bool wasNew = entry.isNew();
    Record row = item;
    row.set(uccppl::zmena, true);
    if (wasNew) {
        row.set(uccppl::zadaval, session().gaktjmeno).set(uccppl::datzada, Clock::now());
        doc.addItem(row);
    } else {
        // The row to replace must be found first; if that fails, the window stays open with its
        // figures.
        if (!doc.seekItem(entry.aktpol))
            return Chyba("POLOZKY", 2), false;
        row.set(uccppl::opravil, session().gaktjmeno).set(uccppl::datopra, Clock::now());
        doc.replaceItem(row);
    }
    // Brings the order's items to the saved row before the list behind the window is redrawn.
    doc.seekItem(row.padded(uccppl::cislouc));
    mainOfSet().refresh();
    if (!wasNew) {
        close();
        return true;
    }
    // After a new item the window stays open with the next blank one, so several can be typed in a
    // row.
    nactinova();
    showPage();
    refresh();
    if (Control* type = find("typ"))
        type->setFocus();
    return true;
}

// The layout

Layout cppol01::mealPage() {
    Control& country =
        field<maincombo>("zeme").from(listOf(uccpze::table, "zeme"), {uccpze::zeme, uccpze::popis});
    return Form{
        {"Odjezd", field("pocdat"), field("pochod").width(3)},
        {"Příje\\<zd", field("cildat"), field("cilhod").width(3)},
        {"Země", country},
        {"Jídla zdarma za den", field("jidla").width(3)},
        {"Výše stravného",
         computed("stravne", [this]() -> Value { return record()[uccppl::dcena]; }).mask("999 999 999.99")},
    };
}

Layout cppol01::overLimitPage() {
    TextBox& amount = field("nadlimit");
    // Binds the box to `dcena` instead of a field of its own name, so this page and the amount
    // block write the same amount.
    amount.bind(Binding::field(record(), uccppl::dcena.name()));
    amount.mask("999999999.99");
    return Form{{"Výše s\\<travného nad limit", amount}};
}

Layout cppol01::transportPage() {
    Control& vehicle =
        field<maincombo>("doprava").from(listOf(uccpdo::table, "doprava"), {uccpdo::doprava, uccpdo::popis});
    Control& kilometres = field("ujeto");
    kilometres.setEnabled([this] { return computesTransport(); });
    Control& fuel = field("zalitr");
    fuel.setEnabled([this] { return computesTransport() && typdopr == 1; });
    return Form{
        {"Typ dopravy", vehicle},
        {"Ujeté km", kilometres},
        {"Ce\\<na PHM", fuel},
    };
}

Layout cppol01::amountBlock() {
    // Typing is open for accommodation, other compensations and transport without a consumption.
    // The VAT amount is never typed.
    const auto typedAmounts = [this] { return rule() >= Transport && !computesTransport(); };
    OptionGroup& mode = field<OptionGroup>("cenasdph");
    // True stands for amounts with VAT, whatever the name `bezdph` suggests. The choice opens
    // either the gross or the net box, not both.
    mode.options({Option("Cena bez DPH", false), Option("Cena s D\\<PH", true)}).horizontal();
    mode.bind(Binding::member(bezdph));
    mode.setEnabled(typedAmounts);
    Control& code = field("dphkod");
    code.setEnabled(typedAmounts);
    TextBox& net = field("cenabez");
    net.bind(Binding::member(net_));
    net.mask("999999999.99");
    net.setEnabled([this, typedAmounts] { return typedAmounts() && !bezdph; });
    Control& vat = field("dcenadph");
    vat.setEnabled(false);
    TextBox& gross = field("dcena");
    gross.mask("999999999.99");
    gross.setEnabled([this, typedAmounts] { return typedAmounts() && bezdph; });
    const auto grossCaption = [this]() -> QString {
        switch (rule()) {
        case Transport: return "Náhrada za dopravu";
        case Accommodation: return "Náhrady za ubytování";
        default: return "Jiné náhrady";
        }
    };
    Layout block = Form{
        {"", mode},
        {"Kód DPH", code},
        {"Bez DPH", net, "DPH", vat},
        {make<Label>().caption(Live<QString>(grossCaption)), gross},
    };
    block.visible([this] { return rule() >= Transport; });
    return block;
}

Layout cppol01::currencyBlock() {
    Control& currency =
        field<maincombo>("mena").from(listOf(ucmeny::table, "mena"), {ucmeny::mena, ucmeny::popis});
    // Closed for rules 1 to 3; for meals the country sets the currency.
    currency.setEnabled([this] { return rule() >= Accommodation; });
    Control& rate = field("kurzmn");
    rate.setEnabled(false);
    rate.setVisible([this] { return record()[uccppl::mena] != doc().unit().homeCurrency(); });
    return Form{
        {"Měna", currency, "Kurz", rate},
        {make<Label>().caption(
             Live<QString>([this]() -> QString { return rule() == Transport ? "Trasa" : "Komentář"; })),
         field("trasa").stretch(1)},
    };
}

Layout cppol01::layout() {
    maincombo& type =
        field<cislcombo>("typ").from(listOf(uccptp::table, "typ"), {uccptp::typ, uccptp::popis});
    type.sqlorder("POPIS").shownColumn(1);
    Layout pages =
        Pages{
            Page{"Stravné", mealPage()}.named("strana1"),
            Page{"Stravné \\<nad limit", overLimitPage()}.named("strana2"),
            Page{"Doprava", transportPage()}.named("strana3"),
            Page{"Ubytování", Layout()}.named("strana4"),
            Page{"Jiné náhrady", Layout()}.named("strana5"),
        }
            .withoutTabs();
    // `showPage` finds the pages by this name. They have no tabs, so the type alone decides which
    // is seen; the last two are empty because their fields stand in the blocks below.
    pages.named("strany");
    return Column{
        Form{{"Typ náhrady", type}},
        pages,
        amountBlock(),
        currencyBlock(),
        Buttons{spacer(),
                button("uloz", "\\<Ulož", [this] { ulozdata(); }).shortcut("CTRL+S").visible(!jencist),
                closeButton("konec", CB_KONEC).asCancel()},
    };
}

} // namespace tavelorn
