/*
 * Builds the partner card: pages of fields bound to one partner row, with the task, save and close
 * buttons below them. layout() first finds out which tables the unit has and then calls the page
 * builders, which leave out or replace what the unit or the user's rights do not provide. After
 * that the controls follow the record through small functions, such as isCustomer() or
 * isDomestic(), and a change that they depend on calls refresh(). Contacts and addresses are side
 * lists over tables of their own, tied to the row by unit number and partner code.
 */
#include "partners/partner_card.h"

#include "codelists/details/side_list.h"
#include "core/access/rights.h"
#include "documents/fields/header/address_controls.h"
#include "documents/fields/header/addresses.h"
#include "handles/obadre.h"
#include "handles/obkont.h"
#include "handles/obobor.h"
#include "handles/obprtn.h"
#include "handles/skcsci.h"
#include "handles/skdopr.h"
#include "handles/skksci.h"
#include "handles/skskat.h"
#include "handles/skslci.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/ucbank.h"
#include "handles/uckodp.h"
#include "handles/ucmeny.h"
#include "handles/ucplat.h"
#include "handles/ucproj.h"
#include "partners/firm_lookup.h"
#include "platform/forms/forms.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "ui/combos/code_combos.h"
#include "ui/launchers/code_lists.h"
#include "ui/windows/captions.h"

namespace tavelorn {
namespace {

// The place that this card's rights are asked under, apart from those for the contact list and the
// tasks, which name their own.
const RightPlace partners{.module = "OB", .list = "PRTN"};
/// A company number has eight digits; the card shows it in the ten of its field, and the zeros in front are
/// not stored, so that the checks, prints, exports and the register lookup get the number as it always was.
constexpr int companyNumberDigits = 8;

/// The levels of a price or discount type: a blank, 1 to 8, and those of 9 and A to K that the table has a
/// number column for.
QStringList levelChoices(const Record& row, const QString& stem) {
    // These are offered without looking at the table; only the levels after 8 are checked against
    // its columns.
    QStringList levels{"", "1", "2", "3", "4", "5", "6", "7", "8"};
    // With the stem "CENA" the loop looks for CENA9, CENAA and so on up to CENAK. A table that has
    // number columns for CENA9 and CENAA alone gives the blank, 1 to 8, 9 and A. A column that is
    // missing or of another type is passed over without ending the loop, so gaps are allowed.
    for (const QChar level : QStringView(u"9ABCDEFGHIJK")) {
        const FieldDefinition* column = row.find(stem + level);
        if (column && column->valueType() == ValueType::Number)
            levels << QString(level);
    }
    return levels;
}

Items usersFor(const QString& kinds) {
    Items users;
    // The empty entry comes first, so that a partner can be left without a responsible person.
    users.add(QString());
    for (const QString& user : responsibleUsers(kinds))
        users.add(user);
    return users;
}

} // namespace

Layout obdoklad01::layout() {
    // Everything below opens tables of the unit, so without one the card stays empty.
    if (!hasUnit())
        return {};
    const Record blank = unit().open(obprtn::table).newRecord();
    // Both flags must be set before the pages are built: contactsPage() reads `hasContacts_`, and
    // addressesPage() opens its table without asking and so is called only when `hasAddresses_` is
    // true.
    hasContacts_ = unit().has(obkont::table);
    hasAddresses_ = unit().has(obadre::table);
    // The address page is not made by page(), so it needs its own redraw on entering.
    const auto redraw = [this] { refresh(); };
    return Column{
        Pages{
            page("\\<Obchodní informace", "OBCHOD", tradePage()),
            page("Kontakt\\<y", "KONTAKT", contactsPage()),
            page("\\<Banka", "BANKA", bankPage()),
            page("\\<Příjemce", "PRIJEM", recipientPage()),
            page("\\<Odběratel", "ODBER", customerPage()),
            page("\\<Dodavatel", "DODAV", supplierPage()),
            page("Bi\\<lance", "BILANCE", balancePage()),
            page("Přirá\\<žka", {}, markupPage()),
            hasAddresses_ ? Layout(Page{"\\<Adresy", addressesPage()}.entered(redraw)) : Layout(),
        }
            .named("strany")
            .stretch(1),
        cardButtons(),
    };
}

// The save button, with its shortcut, shows only while the card is being edited. The closing
// button serves both states: its caption is worked out from editace(), CB_KONEC during editing and
// CB_ZAVRI otherwise, and it is the cancel button as well.
Layout obdoklad01::cardButtons() {
    return Buttons{
        taskButtons(), spacer(),
        button("uloz", CB_ULOZ, [this] { ulozit(); })
            .icon("document-save")
            .shortcut("CTRL+S")
            .visible([this] { return editace(); }),
        closeButton("konec", [this] { return QString(editace() ? CB_KONEC : CB_ZAVRI); }).asCancel()};
}

// The code is open only when the card is being edited and `codeChangeable_` allows it. `puvkod` is
// taken as the field is entered, before anything is typed, so that the earlier code is still known
// when codeEntered() checks the new one.
Control& obdoklad01::codeBox() {
    return field(obprtn::kod)
        .upper()
        .enabled([this] { return editace() && codeChangeable_; })
        .entered([this] { puvkod = record()[obprtn::kod]; })
        .valid([this] { return codeEntered(); });
}

// Wraps a page's content with what the pages have in common. Entering a page refreshes it, because
// a tick or choice made on another page may have changed what is enabled here.
Layout obdoklad01::page(const QString& caption, const QString& blockingRight, Layout content) {
    Page shown{caption, std::move(content)};
    shown.entered([this] { refresh(); });
    // The right works in reverse: a user who holds it gets the page read-only. A page given no
    // right, such as the markup page, is never closed in this way.
    if (!blockingRight.isEmpty())
        shown.readOnly([blockingRight] { return Ispris(blockingRight, partners); });
    return shown;
}

Layout obdoklad01::tradePage() {
    const Record blank = unit().open(obprtn::table).newRecord();
    // Not every unit's table has the column for this number, so a blank row is asked first.
    // Without the column the field is not created at all, since it would have nothing to be bound
    // to, and its label is hidden.
    const bool hasTaxNumber = blank.has(obprtn::danic);
    // The company number is typed into ten places but padded for display to eight digits, so that
    // a stored 123456 appears as 00123456. The last field, `dcgn`, is read-only, and the right
    // that shows it is asked once, when the page is built, not at each refresh.
    return Form{
        {"\\<Kód partnera", codeBox()},
        {"Obchodní \\<název", field(obprtn::nazev).stretch(1)},
        {"Uli\\<ce", field(obprtn::ulice).stretch(1)},
        {"\\<Město", field(obprtn::mesto), "\\<PSČ", field(obprtn::psc)},
        {"S\\<tát", field<dokstat>(obprtn::stat)},
        {"\\<IČO",
         field(obprtn::ico).mask("9999999999").zerosShown(companyNumberDigits).valid([this] { return icoEntered(); }),
         "\\<DIČ",
         Row{field(obprtn::dic), button("firmdata", "Data z clipboardu",
                                        [this] {
                                            // The data go into the record and not into the
                                            // controls, so the card has to be redrawn to show
                                            // them; when fillFirmData reports false it is left as
                                            // it is.
                                            if (fillFirmData(record()))
                                                refresh();
                                        })
                                     .icon("edit-paste")
                                     .visible([this] { return editace(); })}},
        Row{label("Daňové IČ").visible(hasTaxNumber), hasTaxNumber ? Layout(field(obprtn::danic)) : Layout()},
        {"Tele\\<fon", field(obprtn::tel), "Fa\\<x", field(obprtn::fax)},
        {"P\\<oznámka", field(obprtn::komentar).stretch(1)},
        {"Dok\\<ladová měna",
         field<maincombo>(obprtn::mena).from(unit(), ucmeny::table, "mena", {ucmeny::mena, ucmeny::popis})},
        {"Skupina \\<1", field(obprtn::kodskup), "Skupina \\<2", field(obprtn::kodh)},
        {field(obprtn::dcgn).mask("99.999").readOnly().visible(Ispris("DCGN", partners))},
    };
}

Layout obdoklad01::contactsPage() {
    // The order matters: the table is opened only once the unit is known to have it. A list
    // without rows counts as no list, and the line of business is then a plain field that can be
    // typed into, instead of a combo with nothing to choose.
    const bool hasLines = unit().has(obobor::table) && unit().open(obobor::table, "obor").top();
    Layout line = hasLines ? Layout(field<maincombo>(obprtn::obor)
                                        .from(unit(), obobor::table, "obor", {obobor::obor, obobor::popis}))
                           : Layout(field(obprtn::obor));
    // Without the list the contacts are still kept, so that they follow a changed code.
    const bool listed = Ispris("DALKONT", {.module = "OB"});
    // A contact belongs here when its `prno` and `prkod` match the row's unit number and code. As
    // the code is part of the link, a changed code would otherwise leave the contacts behind. The
    // missing right therefore only hides the list, while a missing table means that none is built.
    Layout contacts = hasContacts_
                          ? Layout(sideList("kontakty", unit().open(obkont::table, "partner"))
                                       .linked(obkont::prno, obprtn::jednno)
                                       .linked(obkont::prkod, obprtn::kod)
                                       .editedIn("obkontdet")
                                       .captions("N\\<ový kontakt", "U\\<pravit kontakt", "Zruš\\<it kontakt")
                                       .visible(listed)
                                       .stretch(1))
                          : Layout();
    return Column{
        Form{
            {"\\<Obor", line},
            {"Zod\\<povědná osoba", field<ComboBox>(obprtn::zodpoved).items([] {
                 // The text of the right DSWTYP says which kinds of users are offered. It is read
                 // when the items are asked for, not when the page is built.
                 return usersFor(IsprisText("DSWTYP", partners));
             })},
        },
        listed ? Layout() : fixedContacts(),
        contacts,
    };
}

/// The three contact persons that the partner row itself holds, for a firm that keeps no contact list.
Layout obdoklad01::fixedContacts() {
    // A message goes to the address as the card holds it at the click, saved or not.
    const auto contact = [this](int number, Field<QString> name, Field<QString> position,
                                Field<QString> phone, Field<QString> email) -> Layout {
        // Only the first contact's labels carry access keys, which would otherwise repeat.
        const auto caption = [number](const QString& keyed) {
            // For the second and third contact "Tele\<fon" becomes "Telefon"; the first keeps its
            // key.
            return number == 1 ? keyed : QString(keyed).remove(QStringLiteral("\\<"));
        };
        // A web-shop customer's third contact is the shop's login, whose "position" is the password's hash:
        // it is neither shown nor to be typed over.
        const auto isPosition = [this, position] {
            // Asked of the record each time, not once at building, so that the label and the field
            // follow the row's present value.
            return !record()[position].startsWith(QStringLiteral("$argon2"));
        };
        // The heading changes for the third contact alone, while the position is hidden by its
        // value for whichever contact holds such a hash. The mail button depends on the routine
        // "dokemail" being registered, as the click calls it by name.
        return Group{Live<QString>([this, number, isPosition] {
                         return number == 3 && !isPosition() ? QString("Přihlášení do internetového obchodu")
                                                             : QString("Kontakt %1").arg(number);
                     }),
                     Form{
                         {caption("\\<Kontaktní osoba"), field(name),
                          Layout(caption("Fun\\<kce")).visible(isPosition), field(position).visible(isPosition)},
                         {caption("Tele\\<fon"), field(phone), caption("\\<e-mail"),
                          Row{field(email).width(30).stretch(1),
                              button(QString("mail%1").arg(number), "Odeslat e-mail",
                                     [this, email] { registry().call("dokemail", {record()[email]}); })
                                  .icon("mail-send")
                                  .visible(registry().hasRoutine("dokemail"))}},
                     }};
    };
    // The column suffix runs one behind the contact's number: contact 3 is read from kontakt2,
    // funkce2, telefon2 and email2. The first contact breaks the pattern, as its phone is in tel2,
    // which must not be taken for a column of the third.
    return Column{
        contact(1, obprtn::kontakt, obprtn::funkce, obprtn::tel2, obprtn::email),
        contact(2, obprtn::kontakt1, obprtn::funkce1, obprtn::telefon1, obprtn::email1),
        contact(3, obprtn::kontakt2, obprtn::funkce2, obprtn::telefon2, obprtn::email2),
    };
}

Layout obdoklad01::bankPage() {
    // One test divides the page: where the three-part account number and the payment symbols are
    // open, the foreign account is closed, and the other way round. Changing the kind of bank
    // refreshes the page so that the test is made again. No field is emptied here when it closes.
    const auto domestic = [this] { return isDomestic(); };
    return Form{
        {"\\<Kód banky", field<maincombo>(obprtn::bakod)
                             .from(unit(), ucbank::table, "bakod", {ucbank::bakod, ucbank::nazev})
                             .valid([this] { bankChosen(); })},
        {"", field<OptionGroup>(obprtn::butyp)
                 .options({{"\\<Domácí banka", 1}, {"Za\\<hraniční banka", 2}})
                 .horizontal()
                 .changed([this] { refresh(); })},
        {"\\<Číslo účtu", Row{field(obprtn::cucet1).leadingZeros().enabled(domestic), "–",
                              field(obprtn::cucet2).leadingZeros().enabled(domestic), "/",
                              field(obprtn::cucet3).leadingZeros().enabled(domestic), spacer()}},
        {"\\<Zahraniční účet", field(obprtn::baucet).enabled([this] { return !isDomestic(); })},
        {"Konstantní symb\\<ol", field(obprtn::ksymbol).enabled(domestic)},
        {"Speci\\<fický symbol", field(obprtn::ssymbol).enabled(domestic)},
        {"\\<Variabilní symbol", field(obprtn::vsymbol).enabled(domestic)},
        {"\\<Modul banky", field<maincombo>(obprtn::bamodul)
                               .from(symods::table, "kod", {symods::kod, symods::jmeno})
                               .only([](const Record& module) { return module[symods::typm] == "B"; })
                               .changed([this] { refresh(); })},
        {"\\<Jednotka banky", field<maincombo>(obprtn::bano)
                                  .from(
                                      [this] {
                                          // The units offered are those of the module chosen in
                                          // the field above, so the cursor is made by a function
                                          // that reads the record and not once at building. With
                                          // no module there is nothing to set the range by, and
                                          // the field is disabled. Modules and their units are
                                          // opened outside unit(), unlike the other lists of this
                                          // page.
                                          Cursor units = openTable(syjedn::table, "jednno");
                                          units.setRange({record()[obprtn::bamodul]});
                                          return units;
                                      },
                                      {syjedn::jednno, syjedn::nazev})
                                  .enabled([this] { return !record()[obprtn::bamodul].isEmpty(); })},
    };
}

// The recipient's address has its own columns in the partner row, apart from the trade address,
// and nothing here copies one to the other. The state is chosen with dokprstat, where the trade
// page uses dokstat.
Layout obdoklad01::recipientPage() {
    return Form{
        {"\\<Název", field(obprtn::prnazev).stretch(1)},
        {"Uli\\<ce", field(obprtn::prulice).stretch(1)},
        {"\\<Město", field(obprtn::prmesto), "\\<PSČ", field(obprtn::prpsc)},
        {"S\\<tát", field<dokprstat>(obprtn::prstat)},
        {"\\<EAN kód", field(obprtn::eankod)},
    };
}

Layout obdoklad01::customerPage() {
    // Shared by the fields that make sense only for a customer. The tick for `odberatel` has to
    // refresh the page, or they would stay as they were before it; unticking it disables them but
    // empties nothing here.
    const auto customer = [this] { return isCustomer(); };
    // A blank row is enough, because levelChoices() looks at which CENA columns exist and not at
    // any prices; the table may be empty.
    const Record prices = unit().open(skcsci::table).newRecord();
    // Hands back the combo by reference, so that the caller can go on to set when it is enabled.
    // The accounting groups listed are those that isCustomerGroupOpen lets through.
    const auto group = [this](Field<QString> handle) -> maincombo& {
        return field<maincombo>(handle)
            .from(unit(), uckodp::table, "kodp", {uckodp::kodp, uckodp::popis})
            .only(isCustomerGroupOpen);
    };
    return Column{
        Row{field(obprtn::odberatel).caption("\\<Definice odběratele").changed([this] { refresh(); }),
            spacer()},
        Row{
            Form{
                {"Účetní s\\<kupina", group(obprtn::okodp).enabled(customer)},
                {"D\\<oba splatnosti", field<Spinner>(obprtn::ospllen).range(0, 1000).enabled(customer)},
                {"Typ \\<platby", field<maincombo>(obprtn::oplatba)
                                      .from(unit(), ucplat::table, "platba", {ucplat::platba, ucplat::popis})
                                      .enabled(customer)},
                {"Typ dopr\\<avy",
                 field<maincombo>(obprtn::odoprava)
                     .from(unit(), skdopr::table, "doprava", {skdopr::doprava, skdopr::popis})
                     .enabled(customer)},
                {"\\<Ručení", field(obprtn::ofob).enabled(customer)},
                {"\\<Místo dodání", field(obprtn::omisto).enabled(customer)},
                {"P\\<rojekt", field<maincombo>(obprtn::oprojekt)
                                   .from(unit(), ucproj::table, "projekt", {ucproj::projekt, ucproj::popis})
                                   .enabled(customer)},
                {"\\<Odb.objednávka", field(obprtn::odoklno).enabled(customer), "ze dne",
                 field(obprtn::odokldat).enabled(customer)},
            },
            Form{
                {"Odb.p\\<erioda", field<Spinner>(obprtn::operiod).range(0, 999).enabled(customer)},
                {"\\<Odb.kredit", field(obprtn::kredit1).mask("999999999.99").enabled(customer), "platnost",
                 field(obprtn::olimdat)},
                {"Dopr.v\\<zdálenost", field<Spinner>(obprtn::okm).range(0, 100000).enabled(customer)},
                {"T\\<yp odb.ceny",
                 field<ComboBox>(obprtn::ocena).items(Items(levelChoices(prices, "CENA"))).enabled(customer)},
                {field(obprtn::ozcena).caption("Používat zákaznické ceny").enabled(customer)},
            },
        },
        customerDiscounts(),
    };
}

Layout obdoklad01::customerDiscounts() {
    const auto customer = [this] { return isCustomer(); };
    // Makes the test that opens a field for one kind of discount: the partner must be a customer
    // and `oslevsk` must equal the kind. With kind 2 the discount group and its tick are open,
    // while the percentage (kind 1) and the document discount type (kind 3) are closed. `kind` is
    // captured by value, since the test runs long after this method has returned.
    const auto ofKind = [this](int kind) {
        return [this, kind] { return isCustomer() && record()[obprtn::oslevsk] == kind; };
    };
    // Again a blank row, read for its SLEVA columns alone.
    const Record discounts = unit().open(skslci::table).newRecord();
    // The kinds carry no numbers of their own, and ofKind() counts them from 1 in the order
    // written: percentage 1, group 2, document type 3. Moving an option would therefore open the
    // wrong field and change the meaning of stored rows. The percentage runs from -99 to 99, so a
    // negative one can be entered.
    return Group{
        "Odběratelské slevy",
        Row{field<OptionGroup>(obprtn::oslevsk)
                .options({"pro\\<centa", "skupi\\<na slevy", "typ dok\\<l. slevy", "sl.na komodity"})
                .enabled(customer)
                .changed([this] { refresh(); }),
            Form{
                {"\\<Sleva %", field<Spinner>(obprtn::oslevproc).range(-99, 99).enabled(ofKind(1))},
                {"\\<Skupina slevy",
                 field<ComboBox>(obprtn::oslevtyp)
                     .items(Items(levelChoices(discounts, "SLEVA")))
                     .enabled(ofKind(2)),
                 field(obprtn::ozslevtyp).caption("Použ.z.slevy").enabled(ofKind(2))},
                {"\\<Typ dokl. slevy",
                 field<maincombo>(obprtn::oslkat)
                     .from(unit(), skskat::table, "slkat", {skskat::slkat, skskat::popis})
                     .enabled(ofKind(3))},
                {"\\<sl.na komodity",
                 field<maincombo>(obprtn::komosl)
                     .from(unit(), skksci::table, "komosl", {skksci::komosl, skksci::popis})
                     .enabled(customer)},
            },
            spacer()},
    };
}

// The counterpart of customerPage() over the supplier's columns, with the tick for `dodavatel`
// refreshing the page in the same way. The accounting groups are chosen differently: here a group
// is listed when its own `partner` flag is set.
Layout obdoklad01::supplierPage() {
    const auto supplier = [this] { return isSupplier(); };
    return Column{
        Row{field(obprtn::dodavatel).caption("\\<Definice dodavatele").changed([this] { refresh(); }),
            spacer()},
        Form{
            {"Účetní s\\<kupina", field<maincombo>(obprtn::dkodp)
                                      .from(unit(), uckodp::table, "kodp", {uckodp::kodp, uckodp::popis})
                                      .only([](const Record& row) { return row[uckodp::partner]; })
                                      .enabled(supplier)},
            {"D\\<oba splatnosti", field<Spinner>(obprtn::dspllen).range(0, 1000).enabled(supplier)},
            {"Typ \\<platby", field<maincombo>(obprtn::dplatba)
                                  .from(unit(), ucplat::table, "platba", {ucplat::platba, ucplat::popis})
                                  .enabled(supplier)},
            {"Typ dopr\\<avy", field<maincombo>(obprtn::ddoprava)
                                   .from(unit(), skdopr::table, "doprava", {skdopr::doprava, skdopr::popis})
                                   .enabled(supplier)},
            {"\\<Ručení", field(obprtn::dfob).enabled(supplier)},
            {"P\\<rojekt", field<maincombo>(obprtn::dprojekt)
                               .from(unit(), ucproj::table, "projekt", {ucproj::projekt, ucproj::popis})
                               .enabled(supplier)},
            {"Dodavatelská p\\<erioda", field<Spinner>(obprtn::dperiod).range(0, 999).enabled(supplier)},
            {"\\<Dodavatelská smlouva", field(obprtn::ddoklno), "ze dne", field(obprtn::ddokldat)},
        },
    };
}

Layout obdoklad01::balancePage() {
    // Makes one amount of the table from a function over the partner row. The amount is worked out
    // from the record when the control asks for it and shown to two decimals; it is bound to no
    // column, so nothing typed or saved comes from this page.
    const auto figure = [this](const QString& name,
                               std::function<Decimal(const Record&)> compute) -> TextBox& {
        // `compute` is copied into the control's function, because the parameter is gone by the
        // time the control calls it. The return type is spelled out so that the Decimal becomes
        // the Value that computed() works with.
        return computed(name, [this, compute]() -> Value { return compute(record()); }).decimals(2);
    };
    // The supplier's side is on the left and the customer's on the right, and the rows must keep
    // to that order under the headings. Turnover is read straight from the row, whereas the paid
    // and unpaid amounts are worked out by partnerPaid and partnerUnpaid, which are told the side
    // by "D" or "O".
    return Group{
        "Obchodní bilance partnera v účetní měně",
        Form{
            {"", "Dodavatel", "Odběratel"},
            {"Celkový obrat", figure("dobrat", [](const Record& p) { return p[obprtn::dpohled]; }),
             figure("oobrat", [](const Record& p) { return p[obprtn::opohled]; })},
            {"Uhrazeno", figure("duhrazeno", [](const Record& p) { return partnerPaid(p, "D"); }),
             figure("ouhrazeno", [](const Record& p) { return partnerPaid(p, "O"); })},
            {"Zbývá uhradit", figure("dzbyva", [](const Record& p) { return partnerUnpaid(p, "D"); }),
             figure("ozbyva", [](const Record& p) { return partnerUnpaid(p, "O"); })},
        },
    };
}

Layout obdoklad01::markupPage() {
    // The options have no explicit numbers, so the stored value follows from their order. A new
    // kind of markup belongs at the end; put in between, it would change what the rows already
    // stored mean.
    return Group{"Typ obchodní přirážky",
                 field<OptionGroup>(obprtn::onakprir)
                     .options({"Nepoužívat obchodní přirážku", "Přirážka k číselníkové nákupní ceně",
                               "Přirážka k nastavené odběratelské ceně", "Přirážka k aktuální skladové ceně",
                               "Přirážka k poslední nákupní ceně"})};
}

// Tied to the partner by unit number and code, like the contacts. Cancelling an address is set to
// ask first, which the contact list does not request.
Layout obdoklad01::addressesPage() {
    return sideList("adresy", unit().open(obadre::table, "partner"))
        .linked(obadre::prno, obprtn::jednno)
        .linked(obadre::prkod, obprtn::kod)
        .editedIn("obadrdet")
        .captions("Přidat", "Upravit", "Zrušit")
        .askingToCancel()
        .stretch(1);
}

/// The partner's tasks: a new one, and the list of those that name it.
Layout obdoklad01::taskButtons() {
    const RightPlace tasks{.module = "SY", .list = "UKOL"};
    // Each button needs both the user's right and the registered class that its click relies on;
    // where either is lacking it is not shown. Both conditions are tested once, as the buttons are
    // built.
    return Row{
        button("novyukol", "",
               [this] {
                   // A card without a code has nothing yet for a task to refer to.
                   if (record()[obprtn::kod].isEmpty())
                       return;
                   // The parts are joined without a separator, so they have to be padded.
                   // Unpadded, unit 1 with code 23 and unit 12 with code 3 would both give
                   // "00123".
                   const QString partner =
                       "00" + record().padded(obprtn::jednno) + record().padded(obprtn::kod);
                   const Value task =
                       registry().create("zpracukol", {0, false, QString(), partner, session().gdatum});
                   // The registry hands back a general Value, so the window is taken out of it
                   // first, and nothing is shown when it holds none.
                   if (const auto window = Window::from(task))
                       window->showModal();
               })
            .icon("appointment-new")
            .toolTip("Nový úkol")
            .visible(Ispris("DOKLINS", tasks) && registry().hasClass("zpracukol")),
        button("ukoly", "",
               [this] {
                   // The filter of the list names partner_ukolu, so the code is lent under that
                   // name before the list is opened. The name lasts only until the end of this
                   // click.
                   const Scope lent{{"partner_ukolu", record()[obprtn::kod]}};
                   GENCISLCLAS("syukol", {.code = "SYUKOL",
                                          .caption = "Úkoly",
                                          .unit = session().gdoakt,
                                          .tag = "doklad",
                                          .editor = "zpracukol",
                                          .filter = "PRKOD = partner_ukolu",
                                          .keyField = "PRKOD"});
               })
            .icon("view-calendar-tasks")
            .toolTip("Přehled úkolů")
            .visible(Ispris("DOKLLOOK", tasks) && registry().hasClass("syukol")),
    };
}

} // namespace tavelorn
