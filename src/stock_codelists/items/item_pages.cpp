/*
 * Builds the tabbed form of the item editor and binds its fields to the record being edited. Side
 * rows such as prices or components come from rowsOfItem, which registers each list under a name;
 * fields() and the methods that work after the form is built find the list again by that name
 * through sideRows. Settings decide which optional pages exist, which lists may be changed and
 * which can be typed into directly. Conditions that can change during editing are passed as
 * functions, while those tested directly are settled once, when the page is built. Pictures live
 * in obr_ until the item is saved.
 */
#include "stock_codelists/items/item_editor.h"

#include "codelists/details/side_list.h"
#include "codelists/properties/vlastnosti.h"
#include "core/context/unit_tables.h"
#include "core/messages.h"
#include "handles/card_fields.h"
#include "handles/obdocs.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skckat.h"
#include "handles/skcsci.h"
#include "handles/skdimg.h"
#include "handles/skdjed.h"
#include "handles/skdocs.h"
#include "handles/skdpop.h"
#include "handles/skjelo.h"
#include "handles/skkomo.h"
#include "handles/skkusy.h"
#include "handles/skobal.h"
#include "handles/skpkod.h"
#include "handles/skslci.h"
#include "handles/skvkus.h"
#include "handles/skzcen.h"
#include "handles/skzsle.h"
#include "handles/syjedn.h"
#include "handles/ucdphk.h"
#include "handles/uckodz.h"
#include "handles/ucmeny.h"
#include "handles/ucstre.h"
#include "platform/forms/prompter.h"
#include "platform/values/text.h"
#include "stock_codelists/items/item_pictures.h"
#include "stock_codelists/items/renamed_captions.h"
#include "ui/combos/novecombo.h"

namespace tavelorn {
namespace {

// Settings asked for with this place do not depend on the unit's stock set, whereas hasPage adds
// that set as a third part.
const RightPlace items{"SK", "CISL"};

// Gives the numbered columns of a stem, so "CENA" becomes CENA1 to CENA8.
QStringList levels(const QString& stem) {
    QStringList columns;
    for (int level = 1; level <= 8; ++level)
        columns << stem + QString::number(level);
    return columns;
}

/// The captions of a list's buttons end in its abbreviation; the lower list of a page has other access keys.
SideList& upperButtons(SideList& list, const QString& what) {
    return list.captions("N\\<ová " + what, "U\\<pravit " + what, "Zruš\\<it " + what);
}

// The keys here are v, a and t, where upperButtons has o, p and i, so two lists on one page do not
// compete for a key.
SideList& lowerButtons(SideList& list, const QString& what) {
    return list.captions("No\\<vá " + what, "Upr\\<avit " + what, "Zruši\\<t " + what);
}

// The column is looked for first, so that value() is not asked for one the row lacks. A column of
// the same name but of another type is turned down as well.
bool hasText(const Record& row, const QString& field) {
    return row.has(field) && row.value(field).type() == ValueType::Text;
}

} // namespace

// The table is opened in its "kod" order and tied to the item through that column, so the list
// holds the rows of the current code. The name must match the one that sideRows is later asked
// for, as "ceny" is in initform.
SideList& skczed::rowsOfItem(const QString& name, TableStem table, const QString& view) {
    // Rows run upwards when the item is only looked at and downwards while it is edited.
    const Direction direction = look ? Direction::Ascending : Direction::Descending;
    SideList& rows =
        sideList(name, unit().open(table, "kod", direction)).linked(card_fields::kod, skcisl::kod);
    rows.grid().showing({"SK", view}).lines(4);
    return rows;
}

// Creates the tables of the switched-on optional pages, then builds the pages in the order of
// their tabs. A page whose setting is off leaves an empty Layout in its place.
Layout skczed::fields() {
    // This has to precede the pages, because rowsOfItem opens its table as soon as a page is
    // built.
    for (const auto& [setting, table] :
         {std::pair{"CISLPOPIS", skdpop::table}, {"CISLIMG", skdimg::table}, {"CISLDOCS", skdocs::table}}) {
        if (hasPage(setting))
            createMissingTable(unit(), table);
    }
    // The toolbar's data buttons act on the first list of the page in front.
    const auto actingOn = [this](const QString& name) {
        // The name is captured by value since the function runs when the page is entered, long
        // after actingOn has returned. The list is looked up only then.
        return [this, name] { sideRows(name).grid().becomeCurrent(); };
    };
    return Pages{
        Page{"\\<Základní informace", basicsPage()},
        Page{"\\<Ceny", pricesPage()}.entered(actingOn("ceny")),
        Page{"S\\<levy", discountsPage()}.entered(actingOn("slevy")),
        Page{"Nákup", purchasePage()}.entered(actingOn("jednotky")),
        Page{"S/N", serialNumbersPage()}.entered(actingOn("pkody")),
        Page{"\\<Rozklad", decompositionPage()}.entered(actingOn("komponenty")),
        Page{"Ostatní", make<vlastnosti>(
                            [this] {
                                // Set 7 gives "SKCISL07" and set 12 "SKCISL12", while 0, meaning
                                // no set, gives "SKCISL" and two blanks instead of "00". The
                                // number must keep to two digits for the key to stay eight
                                // characters long.
                                const int set = record()[skcisl::vyno];
                                return "SKCISL" + (set ? paddedLeft(QString::number(set), 2, u'0') : "  ");
                            },
                            skcisl::kod)},
        hasPage("BRUNA") ? Page{"Informace", informationPage()} : Layout(),
        hasPage("CISLPOPIS") ? Page{"Popisy", descriptionsPage()} : Layout(),
        hasPage("CISLIMG") ? Page{"Obrázky", picturesPage(0)} : Layout(),
        hasPage("CISLIMG1") ? Page{"Obrázky", picturesPage(2)} : Layout(),
        hasPage("CISLDOCS") ? Page{"Dokumenty", documentsPage()} : Layout(),
    };
}

// Lays out the fields of the item's own row. Code, base unit and bar code hand their checks to
// codeEntered, baseUnitChosen and barCodeEntered, and the accounting group stays open only while
// mayChangeGroup allows it.
Layout skczed::basicsPage() {
    // Both VAT fields choose from the same table but see different rows: purchase takes those with
    // MD set, sale those with DAL set.
    const auto vatCode = [this](Field<QString> handle, Field<bool> usable) -> Layout {
        return field<maincombo>(handle)
            .from(unit(), ucdphk::table, "dphkod", {ucdphk::dphkod, ucdphk::popis})
            .only([usable](const Record& row) { return row[usable]; });
    };
    // Units and accounting groups each have their own flag for goods, and rows without it are not
    // offered.
    const auto forGoods = [](Field<bool> flag) { return [flag](const Record& row) { return row[flag]; }; };
    // For a column that the record lacks, or holds as something other than text, the caption is
    // hidden and no field is made, so nothing is bound to a missing column.
    const auto textField = [this](Field<QString> handle, const QString& caption) -> Row {
        const bool shown = hasText(record(), handle.name());
        return {label(caption).visible(shown), shown ? field(handle) : Layout()};
    };
    const auto renamable = [](Field<bool> handle, const QString& caption) -> Layout {
        return field(handle).caption(renamedCaption(handle.name(), caption));
    };
    // The code can be typed only while aktdokl is false, because every side list is tied to the
    // item by it.
    return Form{
        {"\\<Kód položky",
         field(skcisl::kod).upper().enabled(!aktdokl).valid([this] { return codeEntered(); })},
        {"P\\<opis", field(skcisl::popis).stretch(1).valid([this] {
             // UPOPIS follows the description in capitals, "Hrana m6" giving "HRANA M6", so any
             // other code that changes POPIS has to renew it too.
             record().set(skcisl::upopis, upper(record()[skcisl::popis]));
         })},
        {field(skcisl::dpopis).width(50).stretch(1).toolTip("Dlouhý popis")},
        {"Kód ko\\<modity",
         field<maincombo>(skcisl::komodita)
             .from(unit(), skkomo::table, "komodita", {skkomo::komodita, skkomo::popis, skkomo::prefkod})},
        {"Měrná \\<jednotka", field<maincombo>(skcisl::mjedn)
                                  .from(unit(), skkusy::table, "mjedn", {skkusy::mjedn, skkusy::popis})
                                  .only(forGoods(skkusy::zbozi))
                                  .valid([this] { baseUnitChosen(); })},
        {"Úče\\<tní skupina", field<maincombo>(skcisl::kodz)
                                  .from(unit(), uckodz::table, "kodz", {uckodz::kodz, uckodz::popis})
                                  .only(forGoods(uckodz::zbozi))
                                  .enabled([this] { return mayChangeGroup(); })},
        {"Kódy DPH", Row{"\\<nákupní", vatCode(skcisl::dphnak, ucdphk::md), "\\<prodejní",
                         vatCode(skcisl::dphprod, ucdphk::dal), spacer()}},
        {"Záruční doba", field<Spinner>(skcisl::zardoba).range(0, 100), "( v měsících )"},
        {"Identifikační čárový kó\\<d",
         barCode().enabled([] { return !Ispris("BLOKEAN", items); }).valid([this] {
             return barCodeEntered();
         })},
        {"\\<Hmotnost", field(skcisl::hmotnost), "O\\<bjem", field(skcisl::objem)},
        textField(skcisl::stav, "Stav"),
        textField(skcisl::platnost, "Platnost"),
        {renamable(skcisl::export_, "Zákaz exportu/importu položky")},
        {renamable(skcisl::aktivni, "\\<Aktuální položka číselníku")},
        {renamable(skcisl::komise, "Komisní zásoba")},
    };
}

// The mask gives sixteen digit places and applies only with EANMASKA. Both branches return the
// same box, so basicsPage can go on to set its conditions.
TextBox& skczed::barCode() {
    TextBox& box = field(skcisl::eankod);
    return Ispris("EANMASKA", items) ? box.mask("9999999999999999") : box;
}

// With UTRIDA the class is typed in capitals; without it the box is left as it is.
TextBox& skczed::upperClass() {
    TextBox& box = field(skcisl::trida);
    return Ispris("UTRIDA", items) ? box.upper() : box;
}

// Shows the sale prices above the prices of single customers, with the purchase price and its
// accompanying costs around them. The read-only currency comes from skmena, which initform fills.
Layout skczed::pricesPage() {
    SideList& prices = rowsOfItem("ceny", skcsci::table, "CSCI").editedIn("cenydet");
    SideList& ofCustomers = rowsOfItem("zceny", skzcen::table, "ZCEN").editedIn("zcenydet");
    // One setting closes both lists to changes; typing straight into the grid is granted to each
    // list separately, and not at all when the item is only looked at.
    const bool mayChange = !Ispris("BLEDCEN", items);
    prices.changeable(mayChange);
    ofCustomers.changeable(mayChange);
    // A sale price row has eight price levels to type into, a customer's row below just one.
    if (!look && Ispris("EDITCSCI", items))
        prices.typedIn(levels("CENA"));
    if (!look && Ispris("EDITZCEN", items))
        ofCustomers.typedIn({"CENA"});
    // DN counts the options below from 1. With 2 the percentage is open, with 3 the absolute
    // amount, and with 1 neither. DN is read at each call, so the two fields follow the option as
    // it changes.
    const auto isAmount = [this](int kind) { return [this, kind] { return record()[skcisl::dn] == kind; }; };
    return Column{
        Row{"\\<Nákupní cena", field(skcisl::acena).visible(!Ispris("BLOKACENU", items)),
            field<maincombo>(skcisl::mena).from(unit(), ucmeny::table, "mena", {ucmeny::mena, ucmeny::popis}),
            "Doporučený rozptyl NC ( v % )", field<Spinner>(skcisl::ncrozpt).range(0, 100), spacer()},
        Group{"Přehled prodejních cen (PC)", upperButtons(prices, "PC").whenEmpty(1, 3)},
        Row{field(skcisl::sdph).caption("Prodejní cena brána včetně \\<DPH"), spacer(),
            "Veškeré prodejní ceny bez uvedené měny jsou v ", field("skmena", skmena).width(4).readOnly()},
        Group{"Přehled zákaznických cen (ZC)", lowerButtons(ofCustomers, "ZC").whenEmpty(1, 3)},
        Row{field<OptionGroup>(skcisl::dn)
                .options({"Pořizovací cena bez doprovodných nákladů", "Doprovodné náklady na pořízení v %",
                          "Absolutní doprovodné náklady na pořízení"}),
            Column{spacer(),
                   field<Spinner>(skcisl::dnproc).mask("999.99").range(0, 999.99_d).enabled(isAmount(2)),
                   field(skcisl::dncena).mask("999999999.99").enabled(isAmount(3))},
            spacer()},
    };
}

// Mirrors pricesPage: BLEDSLEV closes both lists, EDITSLCI opens the eight levels SLEVA1 to SLEVA8
// for typing, and EDITZSLE the single SLEVA of a customer's row.
Layout skczed::discountsPage() {
    SideList& discounts = rowsOfItem("slevy", skslci::table, "SLCI").editedIn("slevydet");
    SideList& ofCustomers = rowsOfItem("zslevy", skzsle::table, "ZSLE").editedIn("zslevydet");
    const bool mayChange = !Ispris("BLEDSLEV", items);
    discounts.changeable(mayChange);
    ofCustomers.changeable(mayChange);
    if (!look && Ispris("EDITSLCI", items))
        discounts.typedIn(levels("SLEVA"));
    if (!look && Ispris("EDITZSLE", items))
        ofCustomers.typedIn({"SLEVA"});
    // The column PRIJEM serves here as the mark that keeps the item out of the document's
    // discount, whatever its name suggests.
    return Column{
        Group{"Přehled prodejních slev (PS)", upperButtons(discounts, "PS").whenEmpty(2, 4)},
        Row{field(skcisl::prijem).caption("\\<Neslevňovat v rámci dokl. slevy"), spacer(),
            "Používat \\<množstevní cenu",
            field<maincombo>(skcisl::ckat)
                .from(unit(), skckat::table, "ckat", {skckat::ckat, skckat::popis})},
        Group{"Přehled zákaznických slev (ZS)", lowerButtons(ofCustomers, "ZS").whenEmpty(1, 3)},
    };
}

// Gathers what purchasing needs: locations, classification, the default supplier and the further
// units in which the item is distributed.
Layout skczed::purchasePage() {
    // Only units under "OB" are offered as suppliers' units. The function returns by value, so the
    // cursor is moved out of the temporary before that ends.
    const auto partnerUnits = [] {
        return std::move(openTable(syjedn::table, "jednno").setRange({QString("OB")}));
    };
    const auto location = [this](Field<QString> handle) -> Layout {
        return field<maincombo>(handle).from(unit(), skjelo::table, "lokace",
                                             {skjelo::lokace, skjelo::loknazev});
    };
    const auto labelled = [](const QString& name, const QString& caption) {
        return renamedCaption(name, caption);
    };
    SideList& units = rowsOfItem("jednotky", skdjed::table, "DJED")
                          .editedIn("djedndet")
                          .captions("Nové \\<mn.", "Upravit m\\<n.", "Zrušit mn\\<.")
                          .whenEmpty(2, 4)
                          .guardedBy([this](const Record& row, bool cancelling) {
                              // Rows of other units may be changed and cancelled freely; only the
                              // row of the item's base unit is guarded.
                              if (row[skdjed::mjedn] != record()[skcisl::mjedn])
                                  return true;
                              // If the base unit is KS, cancelling the KS row shows message 12 and
                              // is refused, while changing it shows message 11 and still goes
                              // ahead. The comma shows the message first and then gives the
                              // verdict.
                              return cancelling ? (Chyba("SKCISL", 12), false) : (Chyba("SKCISL", 11), true);
                          });
    // The supplier's code depends on its unit: predpona gets PRNO padded to the full width of its
    // column, read at each call, and the code stays closed while PRNO is empty.
    return Column{
        Row{Group{"Nákup ", Form{{"Středisko", field<maincombo>(skcisl::stredisko)
                                                   .from(unit(), ucstre::table, "stredisko",
                                                         {ucstre::stredisko, ucstre::popis})},
                                 {labelled("NAKUPCE", "Nákupčí"), field(skcisl::nakupce)},
                                 {labelled("ZEMEP", "Země původu"), field(skcisl::zemep)},
                                 {"Nákupní lokace", location(skcisl::naklok)},
                                 {"Prodejní lokace", location(skcisl::prolok)}}},
            Group{"Zařazení", Form{{labelled("CELKLAS", "Celní klasifikace"), field(skcisl::celklas)},
                                   {labelled("AKOD", "Kód zásoby"), field(skcisl::akod)},
                                   {labelled("JKPOV", "SKP"), field(skcisl::jkpov)},
                                   {labelled("TRIDA", "Třída"), upperClass()}}},
            Group{"Implicitní dodavatel",
                  Form{{"Jednotka",
                        field<maincombo>(skcisl::prno).from(partnerUnits, {syjedn::jednno, syjedn::nazev})},
                       {"Kód", field<novecombo>(skcisl::prkod)
                                   .from(unit(), obprtn::table, "partner", {obprtn::kod, obprtn::nazev})
                                   .predpona([this] { return record().padded(skcisl::prno); })
                                   .isupper()
                                   .iprazdne()
                                   .enabled([this] { return !record()[skcisl::prno].isEmpty(); })}}}},
        Group{"Distribuovaná množství", units},
    };
}

// Sets how serial numbers are followed and lists the codes that customers use for the item.
Layout skczed::serialNumbersPage() {
    // SERNO decides which boxes are open. When it is set, VYRNO can be chosen and the separate
    // marks for receipt and issue are closed; when it is not, the reverse holds. Only access
    // changes here, the values of closed boxes stay as they were.
    const auto tracked = [this] { return record()[skcisl::serno]; };
    const auto notTracked = [this] { return !record()[skcisl::serno]; };
    // VYNO, typed at the foot of this page, selects the set of properties that the page "Ostatní"
    // shows.
    return Column{
        Group{"Sériová čísla",
              Column{field(skcisl::serno).caption("Sériová čísla se sledují vždy ( při každém pohybu )"),
                     field(skcisl::vyrno).caption("Sériová čísla vyžadovat při povolení ").enabled(tracked),
                     field(skcisl::scprij)
                         .caption("Sériová čísla se sledují při příjmu do skladové jednotky")
                         .enabled(notTracked),
                     field(skcisl::scvyd)
                         .caption("Sériová čísla se sledují při výdeji ze skladové jednotky")
                         .enabled(notTracked),
                     field(skcisl::nunisc)
                         .caption("Nejednoznačný typ sériového čísla ( sleduje se množství S/N )")}},
        Group{"Přehled zákaznických kódů (ZK)", upperButtons(rowsOfItem("pkody", skpkod::table, "PKOD"), "ZK")
                                                    .editedIn("pkoddet")
                                                    .captions("N\\<ový ZK", "U\\<pravit ZK", "Zruš\\<it ZK")
                                                    .whenEmpty(1, 3)},
        Group{"Ostatní", Form{{"Sada vlastností", field(skcisl::vyno).mask("99")}}},
    };
}

// Shows the components into which the item decomposes and, below them, its packaging. ROZKLAD
// governs the buttons of the components but not those of the packaging.
Layout skczed::decompositionPage() {
    const auto decomposes = [this] { return record()[skcisl::rozklad]; };
    // In SKVKUS the item stands in KOD and its component in KOMPKOD; joinGroup writes memberships
    // of groups to the same table.
    SideList& components =
        rowsOfItem("komponenty", skvkus::table, "VKUS")
            .editedIn("rozkldet")
            .captions("N\\<ová pol.", "U\\<pravit pol.", "Zruš\\<it pol.")
            .whenEmpty(1, 3)
            .withAction(button("nastavit", "Nas\\<tavit", [this] { chooseComponents(); }).visible([] {
                // The button opens a window by its class name, so it shows only if that class is
                // registered as well as allowed by the setting.
                return Ispris("NASTROZKL", items) && registry().hasClass("skvkus11");
            }));
    // Each component row is joined to the item card that its KOMPKOD names, so the grid can show
    // data of the component and not just its code.
    components.grid().related(unit().open(skcisl::table, "kod"), Formula("kompkod"));
    components.buttonsEnabled(decomposes);
    return Column{
        Row{field(skcisl::rozklad).caption("\\<Povolen rozklad položky"),
            field(skcisl::rozklvyr)
                .caption("\\<Výrobní rozklad použít pro celé množství")
                .enabled(decomposes),
            spacer()},
        components,
        Group{"Obaly", rowsOfItem("obaly", skobal::table, "OBAL")
                           .editedIn("obaldet")
                           .captions("No\\<vý obal", "Upravit o\\<b.", "Zrušit ob\\<al")
                           .whenEmpty(1, 3)},
    };
}

// Offers three longer texts, four lines high each.
Layout skczed::informationPage() {
    const auto text = [this](Field<QString> handle, const QString& caption) -> Row {
        // Only the presence of the column counts here; its type is not examined, unlike in
        // textField of basicsPage.
        const bool shown = record().has(handle);
        return {label(caption).visible(shown), shown ? Layout(field(handle).lines(4).stretch(1)) : Layout()};
    };
    return Form{
        text(skcisl::infoo, "Odb.informace"),
        text(skcisl::infod, "Dod.informace"),
        text(skcisl::infoi, "Int.informace"),
    };
}

// The list is the whole page. Its table is there because fields() creates it under the same
// setting.
Layout skczed::descriptionsPage() {
    return rowsOfItem("popisy", skdpop::table, "DPOP")
        .editedIn("skdpopdet")
        .captions("Přidat", "Upravit", "Zrušit")
        .askingToCancel();
}

// Shows two neighbouring pictures: first 0 gives numbers 1 and 2, first 2 gives 3 and 4. A higher
// start would run past the four places of obr_.
Layout skczed::picturesPage(int first) {
    const auto picture = [this](int index) -> Layout {
        const QString number = QString::number(index + 1);
        // The JPEG is written at once, but SKDIMG learns of it only when savePictures runs with
        // the saving of the item. If assignPicture throws, obr_ keeps its former path.
        const auto assign = [this, index] {
            const auto chosen = prompter().askPath({.title = "Obrázek", .extensions = "jpg;jpeg;bmp"});
            if (chosen)
                obr_[index] = assignPicture(record()[skcisl::kod], index + 1, *chosen);
            refresh();
        };
        // The path is asked for through a function, so refresh() shows whatever obr_ holds by
        // then.
        return Column{
            make<Picture>().file([this, index] { return obr_[index]; }).size(12).named("obrazek" + number),
            Buttons{button("prirad" + number, "Přiřadit", assign).visible(!look),
                    button("odpoj" + number, "Odpojit",
                           [this, index] {
                               // Only the reference is let go; the file stays in its folder, and
                               // the row is emptied when the item is saved.
                               obr_[index].clear();
                               refresh();
                           })
                        .visible(!look),
                    spacer()},
        };
    };
    return Row{picture(first), picture(first + 1)};
}

// Mixes the item's own documents with those of its supplier, which showSuppliersDocuments inserts
// with the type OBDOCS and no code.
Layout skczed::documentsPage() {
    // The second argument is ignored because a supplier's document may be neither changed nor
    // cancelled here. Its empty KOD gives it away, message 3 is shown and the comma yields the
    // refusal.
    const auto isItems = [](const Record& row, bool) {
        return !row[skdocs::kod].isEmpty() || (Chyba("SKCISL", 3), false);
    };
    // Without this the supplier's rows would stay hidden, since their empty code does not match
    // the item to which the list is tied.
    const auto isSuppliers = [](const Record& row) {
        return row[skdocs::typ] == u"OBDOCS" && row[skdocs::kod].isEmpty();
    };
    SideList& documents = rowsOfItem("dokumenty", skdocs::table, "DOCS")
                              .editedIn("skdocsdet")
                              .captions("Přidat", "Upravit", "Zrušit")
                              .askingToCancel()
                              .guardedBy(isItems)
                              .showingAlso(isSuppliers);
    // A row must exist before its path is read, so an empty list gives message 3 instead. The
    // capture refers to the list itself and not to the local name, which is gone when the button
    // is pressed.
    documents.withAction(button("ukazat", "Ukázat", [&documents] {
                             if (!documents.grid().hasRow())
                                 return void(Chyba("SKCISL", 3));
                             showDocument(documents.rows()[skdocs::cesta]);
                         }).visible(true));
    return documents;
}

} // namespace tavelorn
