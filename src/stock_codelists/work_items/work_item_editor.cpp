/*
 * Builds the pages of the work item editor and checks the row before it is saved. fields() puts
 * the pages together; those for prices, discounts and descriptions get their lists from
 * rowsOfItem(), which ties each to the code of the edited item. initform() later finds two of
 * these lists by name, so it needs the pages to be built already. Whether the item is only viewed
 * (look) or opened with aktdokl set decides which fields can be changed and how the lists are
 * ordered.
 */
#include "stock_codelists/work_items/work_item_editor.h"

#include "codelists/details/side_list.h"
#include "codelists/properties/vlastnosti.h"
#include "core/context/unit_tables.h"
#include "core/messages.h"
#include "handles/obprtn.h"
#include "handles/skckat.h"
#include "handles/skkusy.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/ucdphk.h"
#include "handles/uckodz.h"
#include "handles/ucstre.h"
#include "handles/vkcisl.h"
#include "handles/vkcsci.h"
#include "handles/vkdpop.h"
#include "handles/vkslci.h"
#include "handles/vkzcen.h"
#include "handles/vkzsle.h"
#include "platform/values/text.h"
#include "stock_codelists/prices/price_rows.h"
#include "ui/combos/novecombo.h"

namespace tavelorn {
namespace {

// The place in which CENIKSB and BEZKODZ are looked up; CISLPOPIS is asked for a place that also
// names the unit's stock set.
const RightPlace workItems{"VK", "CISL"};

/// The captions of a list's buttons end in its abbreviation; the lower list of a page has other access keys.
SideList& upperButtons(SideList& list, const QString& what) {
    return list.captions("N\\<ová " + what, "U\\<pravit " + what, "Zruš\\<it " + what);
}

SideList& lowerButtons(SideList& list, const QString& what) {
    return list.captions("No\\<vá " + what, "Upr\\<avit " + what, "Zruši\\<t " + what);
}

} // namespace

vkczed::vkczed(const EditorCall& call)
    : baseedit(call, "Definice položky číselníku výkonů", KeyCheck{vkcisl::kod}) {}

// The pages

Layout vkczed::fields() {
    // The last page depends on CISLPOPIS. Where that is not granted an empty layout takes its
    // place and descriptionsPage() is not called, so its table is not created either.
    return Pages{
        Page{"\\<Základní informace", basicsPage()},
        Page{"\\<Ceny", pricesPage()},
        Page{"S\\<levy", discountsPage()},
        Page{"Jiná specifikace", specificationPage()},
        Page{"Ostatní", make<vlastnosti>("VKCISL", vkcisl::kod)},
        Ispris("CISLPOPIS", {"VK", "CISL", unit().sets().stock}) ? Page{"Popisy", descriptionsPage()}
                                                                 : Layout(),
    };
}

Layout vkczed::basicsPage() {
    const auto vatCode = [this](Field<QString> handle) -> Layout {
        return field<maincombo>(handle).from(unit(), ucdphk::table, "dphkod",
                                             {ucdphk::dphkod, ucdphk::popis});
    };
    const auto isForWork = [](const Record& row) { return row[uckodz::vykon]; };
    // The states of the code and of the accounting group are worked out once, while the page is
    // built, and do not follow later changes in the row. The check of the code is a lambda and
    // reads the row as it is when it runs.
    return Form{
        {"\\<Kód výkonu",
         field(vkcisl::kod).upper().enabled(!aktdokl).valid([this] { return isCodeFree(); })},
        {"P\\<opis", field(vkcisl::popis).length(50).stretch(1)},
        {field(vkcisl::dpopis).width(50).stretch(1).toolTip("Dlouhý popis")},
        {"Účetní sk\\<upina", field<maincombo>(vkcisl::kodz)
                                  .from(unit(), uckodz::table, "kodz", {uckodz::kodz, uckodz::popis})
                                  .only(isForWork)
                                  .enabled(mayChangeGroup())},
        {"Kódy DPH",
         Row{"\\<nákupní", vatCode(vkcisl::dphnak), "\\<prodejní", vatCode(vkcisl::dphprod), spacer()}},
        {"\\<Měrná jednotka", field<maincombo>(vkcisl::mjedn)
                                  .from(unit(), skkusy::table, "mjedn", {skkusy::mjedn, skkusy::popis})
                                  .only(isForWork)},
        {"S\\<tředisko", field<maincombo>(vkcisl::stredisko)
                             .from(unit(), ucstre::table, "stredisko", {ucstre::stredisko, ucstre::popis})},
        {field(vkcisl::aktivni).caption("\\<Aktuální položka číselníku")},
        {"Zadal", field(vkcisl::zadaval).readOnly()},
        {"Opravil", field(vkcisl::opravil).readOnly()},
    };
}

Layout vkczed::pricesPage() {
    // CENIKSB can name another price list. With the word "AB" and the item set "01" the table is
    // VKAB01; without a word it is the unit's usual one.
    const QString word = IsprisText("CENIKSB", workItems).trimmed();
    const QString priceList =
        word.isEmpty() ? unit().tableName(vkcsci::table) : "VK" + word + unit().sets().items;
    SideList& prices = rowsOfItem("ceny", priceList, "CSCI").editedIn("cenydet");
    SideList& ofCustomers = rowsOfItem("zceny", unit().tableName(vkzcen::table), "ZCEN").editedIn("zcenydet");
    // The currency at the bottom is for information only: it is filled from the unit's price
    // currency and cannot be edited.
    return Column{
        Row{"\\<Nákupní cena", field(vkcisl::acena),
            field(vkcisl::sdph).caption("Prodejní cena brána včetně \\<DPH"), spacer()},
        Group{"Přehled prodejních cen (PC)", upperButtons(prices, "PC").whenEmpty(1, 3)},
        Group{"Přehled zákaznických cen (ZC)", lowerButtons(ofCustomers, "ZC").whenEmpty(1, 3)},
        Row{"Veškeré prodejní ceny jsou uvedeny v ",
            field("skmena").initially(currencyOfPrices(unit())).width(4).readOnly(), spacer()},
    };
}

Layout vkczed::discountsPage() {
    SideList& discounts = rowsOfItem("slevy", unit().tableName(vkslci::table), "SLCI").editedIn("slevydet");
    SideList& ofCustomers =
        rowsOfItem("zslevy", unit().tableName(vkzsle::table), "ZSLE").editedIn("zslevydet");
    // The handle prijem holds the flag that keeps the item out of the document's discount, as its
    // caption says; the name does not suggest it.
    return Column{
        Row{"Používat \\<množstevní cenu",
            field<maincombo>(vkcisl::ckat).from(unit(), skckat::table, "ckat", {skckat::ckat, skckat::popis}),
            field(vkcisl::prijem).caption("\\<Neslevňovat v rámci dokl. slevy"), spacer()},
        Group{"Přehled prodejních slev (PS)", upperButtons(discounts, "PS").whenEmpty(2, 4)},
        Group{"Přehled zákaznických slev (ZS)", lowerButtons(ofCustomers, "ZS").whenEmpty(1, 3)},
    };
}

Layout vkczed::specificationPage() {
    const auto noItemCode = [this](const Control& box) { return isNoItemCode(box); };
    // Limits the customer's unit to the range "OB" of the units. The cursor is moved into the
    // lambda's result, because the one that setRange() works on is a temporary.
    const auto partnerUnits = [] {
        return std::move(openTable(syjedn::table, "jednno").setRange({QString("OB")}));
    };
    // The customer's code depends on the unit chosen above it. The unit is read through lambdas,
    // padded to its full width, as the prefix of the partner codes, and the code stays disabled
    // while the unit is empty.
    return Column{
        Form{
            {"Z\\<emě původu", field(vkcisl::zemep)},
            {"Celní klasi\\<fikace", field(vkcisl::celklas)},
            {"Kód zás\\<oby", field(vkcisl::akod)},
            {"S\\<KP", field(vkcisl::jkpov).valid(noItemCode)},
            {"Tří\\<da", field(vkcisl::trida)},
            {"\\<Identifikační čárový kód", field(vkcisl::eankod).valid(noItemCode)},
            {"\\<Hmotnost", field(vkcisl::hmotnost)},
            {field(vkcisl::ucdobr).caption("Změna účetní strany")},
        },
        Group{"Zákazník",
              Form{{"\\<Jednotka",
                    field<maincombo>(vkcisl::prno).from(partnerUnits, {syjedn::jednno, syjedn::nazev})},
                   {"Kó\\<d", field<novecombo>(vkcisl::prkod)
                                  .from(unit(), obprtn::table, "partner", {obprtn::kod, obprtn::nazev})
                                  .predpona([this] { return record().padded(vkcisl::prno); })
                                  .isupper()
                                  .iprazdne()
                                  .enabled([this] { return !record()[vkcisl::prno].isEmpty(); })}}},
    };
}

Layout vkczed::descriptionsPage() {
    // Must come before rowsOfItem(), which opens this table.
    createMissingTable(unit(), vkdpop::table);
    return rowsOfItem("popisy", unit().tableName(vkdpop::table), "DPOP")
        .editedIn("skdpopdet")
        .captions("Přidat", "Upravit", "Zrušit")
        .askingToCancel();
}

SideList& vkczed::rowsOfItem(const QString& name, const QString& table, const QString& view) {
    // Newest keys come first while editing and last while viewing; initform() moves the price and
    // discount lists to the row in force only while editing.
    const Direction direction = look ? Direction::Ascending : Direction::Descending;
    // The link uses the handle vkcsci::kod for whichever table is opened, so a table passed here
    // needs a column kod, and also an order named "kod".
    SideList& list =
        sideList(name, unit().firm().open(table, "kod", direction)).linked(vkcsci::kod, vkcisl::kod);
    list.grid().showing({"SK", view}).lines(4);
    return list;
}

void vkczed::initform() {
    datovyobjekt.klic = {"KOD"};
    control("Command2").setCaption("\\<Přidej");
    // The names must match those given to rowsOfItem() in pricesPage() and discountsPage().
    if (!look) {
        goToRowInForce(control<SideList>("ceny").rows());
        goToRowInForce(control<SideList>("slevy").rows());
    }
}

// Checks

/// It is fixed once a request refers to the item.
bool vkczed::mayChangeGroup() const {
    // The conditions run from cheap to costly: the requests are opened and searched only when the
    // item is edited, aktdokl is set and a group is already filled in. A group that is still empty
    // can therefore be added even to an item that requests refer to.
    return !look && (!aktdokl || record()[vkcisl::kodz].isEmpty() ||
                     !unit().open(skpzhb::table, "dkod").seek("VK", record()[vkcisl::kod]));
}

bool vkczed::isCodeFree() {
    // An empty code is let through here; any other goes through the check of the field.
    return record()[vkcisl::kod].isEmpty() || passes({vkcisl::kod});
}

bool vkczed::isNoItemCode(const Control& box) {
    const QString value = box.value().text().trimmed();
    // The search runs on a clone with its own order, so that the table under the editor keeps its
    // order and its current row. An empty value is accepted without a search.
    if (value.isEmpty() || !table().clone().orderBy("kod").seek(value))
        return true;
    return Chyba("SKCISL", 10), false;
}

// Runs the base class's checks first and adds the item's own only when they pass. An item needs an
// accounting group, unless BEZKODZ lets it go without one.
bool vkczed::checkRow() {
    if (!baseedit::checkRow())
        return false;
    // The capital copy of the description is on none of the pages, so it is renewed here to stay
    // in step with what was typed.
    record().set(vkcisl::upopis, upper(record()[vkcisl::popis]));
    if (!record()[vkcisl::kodz].isEmpty())
        return true;
    // Under BEZKODZ the missing group is only a notice and the answer to it is the result;
    // otherwise the row is refused and the cursor is put into the field to be filled.
    if (Ispris("BEZKODZ", workItems))
        return Chyba("XXCISL", 21, {.notice = true});
    Chyba("XXCISL", 4);
    control(vkcisl::kodz).setFocus();
    return false;
}

} // namespace tavelorn
