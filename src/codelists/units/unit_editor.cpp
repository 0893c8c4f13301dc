/*
 * Builds the paged editor of one SYJEDN row and decides by the unit's module which controls can be
 * changed. The pages are built alike for all modules, and asOnPage() notes in wizardRows_ the
 * controls whose field depends on a wizard page. initform() gives a new unit its module and
 * defaults, reads a bank's IBAN and SWIFT into iban_ and swift_, and ends with initobj(), which
 * needs the finished record, the controls and wizardRows_. On saving, checkRow() puts the two
 * identifiers back into the record before the inherited check.
 */
#include "codelists/units/unit_editor.h"

#include "codelists/units/modules.h"
#include "codelists/units/unit_fields.h"
#include "core/context/shared_tables.h"
#include "core/context/unit_tables.h"
#include "core/messages.h"
#include "handles/obprtn.h"
#include "handles/skdopr.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/symods.h"
#include "handles/ucdphk.h"
#include "handles/uckodp.h"
#include "handles/ucmeny.h"
#include "handles/ucplat.h"
#include "handles/ucproj.h"
#include "handles/ucstre.h"
#include "handles/uctype.h"
#include "ui/combos/novecombo.h"
#include "ui/controls/value_lists.h"
#include "ui/launchers/launchers.h"

namespace tavelorn {
namespace {

Layout totalsPage() {
    // Both groups have the same shape, first in the accounting currency and then in the documents'
    // currency. The sums are read-only, so they cannot be typed over even where initobj() enables
    // their controls.
    const auto totals = [](const char* title, Field<Decimal> receipts, Field<Decimal> issues,
                           Field<Decimal> balance) {
        return Group{title, Form{{"Příjem", field(receipts).readOnly(), "Výdej", field(issues).readOnly(),
                                  "Stav", field(balance).readOnly()}}};
    };
    return Column{totals("Účetní měna", syjedn::prij, syjedn::vyd, syjedn::stav),
                  totals("Dokladová měna", syjedn::devprij, syjedn::devvyd, syjedn::devstav)};
}

} // namespace

Layout syjeed::bankPage() {
    // Asked through a function and not once, because the answer depends on the module in the
    // record, which initform() sets for a new unit.
    const auto onlyForBanks = [this] { return holdsBankIdentifiers(); };
    // The IBAN and SWIFT boxes are bound to iban_ and swift_, not to the record. What is typed
    // there reaches the row only through checkRow().
    return Form{
        {"\\<Implicitní konstantní symbol", field(syjedn::ksymbol)},
        {"\\<Implicitní specifický symbol", field(syjedn::ssymbol)},
        {"\\<Číslo bankovního účtu",
         Row{field(syjedn::ucet1).leadingZeros(), "–", field(syjedn::ucet2).leadingZeros(), "/",
             field(syjedn::ucet3).leadingZeros()}},
        {"\\<Název banky", field(syjedn::banazev).width(50)},
        {"\\<IBAN", field("iban", iban_).length(30).width(34).upper().enabled(onlyForBanks)},
        {"\\<SWIFT (BIC)", field("swift", swift_).length(11).width(12).upper().enabled(onlyForBanks)},
        {"\\<Číslo posledního výpisu", field(syjedn::vypno).mask("9999999999")},
        // The name of the program that reads the bank's statement files, such as BAIMPABO.
        {"\\<Formát importu výpisů", asOnPage(12, field(syjedn::import).upper(), onlyForBanks)},
        {"\\<Účtování zahraničních příkazů", asOnPage(11, foreignPosting())},
    };
}

namespace {

// The mask has eight positions, so the highest last number that can be entered is 99999999.
TextBox& counter(Field<int> last) {
    return field(last).mask("99999999");
}

// The control for the side is made by fields() and only placed here; this function itself has no
// access to the editor or its record.
Layout stockPage(Control& side) {
    return Column{
        Form{
            {"\\<Související skladová jednotka", unitCombo(syjedn::skno, "SK")},
            {"\\<Skladová strana", side},
            {"\\<Implicitní úroveň rezervace", field<arraycombo>(syjedn::urrez).list("UROVNE")},
            {field(syjedn::dlvyd).caption("Automatické generování dodacích listů na výdeji")},
            {field(syjedn::dlprij).caption("Automatické generování dodacích listů na příjmu")},
            {field(syjedn::bezdlvyd).caption("Potlačení automatického generování dodacích listů na výdeji")},
            {field(syjedn::bezdlprij).caption("Potlačení automatického generování dodacích listů na příjmu")},
        },
        Group{"Poslední přidělené identifikace",
              Form{{"požadavku", counter(syjedn::lastpz), "zúčtování", counter(syjedn::lastuc), "dodávky",
                    counter(syjedn::lastzb), "rozkopírování", counter(syjedn::lastro)}}},
    };
}

} // namespace

syjeed::syjeed(const EditorCall& call) : UnitForm(call, "Definice jednotky") {}

// The pages

Layout syjeed::fields() {
    // No page is left out for any module. A page that a module does not use stays visible with its
    // controls disabled by initobj().
    return Pages{
        Page{"\\<Základní nastavení", basicPage()},
        Page{"\\<Účetní nastavení", accountingPage()},
        Page{"\\<Finanční informace", totalsPage()},
        Page{"Informace o \\<partnerovi", partnerPage()},
        Page{"\\<Bankovní informace", bankPage()},
        Page{"Skladové \\<informace", stockPage(codedNumber(syjedn::skstr, "SKSTAV"))},
        Page{"Souvis\\<ející informace", relatedPage()},
        Page{"\\<Výrobní informace", productionPage()},
    };
}

Layout syjeed::basicPage() {
    // While autocislod is off, the printed number repeats the serial: setting ident to 120 sets
    // dident to 120 as well. With autocislod on, dident is counted apart and must not be
    // overwritten here.
    const auto followSerial = [this] {
        if (!record()[syjedn::autocislod])
            record().set(syjedn::dident, record()[syjedn::ident]);
    };
    // The unit's number takes two digits and is filled with zeros, so 7 becomes 07. initobj() lets
    // it be entered only for a new unit.
    return Column{
        Form{
            {"\\<Modul", field(syjedn::modul)},
            // The number becomes a part of table names and document numbers.
            {"\\<Číslo jednotky", field(syjedn::jednno).mask("99").leadingZeros()},
            {"\\<Název", field(syjedn::nazev).width(35)},
            {"\\<Číselná řada oken", field<Spinner>(syjedn::wdno).range(0, 99)},
            {"\\<Související dokladová jednotka", unitCombo(syjedn::dono, "DO")},
            {"\\<Související jednotka partnerů", unitCombo(syjedn::prno, "OB")},
        },
        Row{
            Group{"Období", Form{{"Datum poslední uzávěrky", field(syjedn::uzdat)},
                                 {"\\<Minimální povolené datum", dateInPeriod(syjedn::ddat)},
                                 {"\\<Maximální povolené datum", dateInPeriod(syjedn::hdat)}}}
                .stretch(1),
            Group{"Číslování",
                  Form{{"Identifikace posledního dokladu", counter(syjedn::ident).changed(followSerial)},
                       {"\\<Číslo posledního dokladu", counter(syjedn::dident)},
                       {"\\<Datum posledního dokladu", field(syjedn::ldat)}}}
                .stretch(1),
        },
        field(syjedn::doktisk).caption("Povolení tisku dokladů"),
        field(syjedn::datposl).caption("Vypnutí kontroly datumu vystavení dokladu"),
        field(syjedn::autocislod).caption("Vypnutí automatického přidělování čísla dokladu"),
    };
}

Layout syjeed::accountingPage() {
    // An account of the unit's accounting set that may be posted by hand.
    const auto accountOf = [this](Field<QString> code) -> novecombo& {
        // The list comes from the accounting set named in ucno, so the combo is open only while
        // has() accepts that unit. An account needs at least one of `md` and `dal`: with md false
        // and dal true it is offered, with both false it is not.
        return field<novecombo>(code)
            .from(tableOf(syjedn::ucno, uctype::table, "ucetno"), {uctype::ucetno, uctype::popis})
            .only([](const Record& row) { return row[uctype::md] || row[uctype::dal]; })
            .isupper()
            .iprazdne()
            .when([this] { return has(syjedn::ucno, 3); })
            .valid([this](novecombo& box) { return mayUseAccount(box.chosenRow()); });
    };
    novecombo& account = accountOf(syjedn::ucetno);
    // Adds a second condition to a combo: the centre or project can be chosen only while the
    // record requires it. The combo passed in must already have a condition, since that one is
    // called as well.
    const auto onlyIfRequired = [this](Field<bool> required, Control& combo) -> Control& {
        // The old condition is copied into hasUnit before it is replaced. Calling
        // combo.handlers.when from within the new function would make it call itself without end.
        // The flag is read at each call, so ticking the box takes effect at once.
        combo.handlers.when = [=, this, hasUnit = combo.handlers.when] {
            return record()[required] && hasUnit();
        };
        return combo;
    };
    // The accounts, currency, centre, project and other defaults are chosen from lists of the
    // accounting set in ucno. When that unit is changed, they would point into the old set, so
    // forgetAccountingDefaults() is called on leaving the field.
    return Form{
        {"\\<Související účetní jednotka",
         leftOnEveryKeyIfModified(unitCombo(syjedn::ucno, "UC"), [this] { forgetAccountingDefaults(); })},
        {"\\<Číslo účtu", account},
        {"\\<Účet interního salda", accountOf(syjedn::iucetno)},
        {"\\<Stavová strana", codedNumber(syjedn::stavstr, "UCSTAV")},
        {"\\<Implicitní měna", listOf(syjedn::mena, ucmeny::table, syjedn::ucno, 4)},
        {field(syjedn::povstre).caption("Vždy vyžadovat naplnění střediska")},
        {"\\<Implicitní středisko",
         onlyIfRequired(syjedn::povstre, listOf(syjedn::stredisko, ucstre::table, syjedn::ucno, 5))},
        {field(syjedn::povproj).caption("Vždy vyžadovat naplnění projektu")},
        {"\\<Implicitní projekt",
         onlyIfRequired(syjedn::povproj, listOf(syjedn::projekt, ucproj::table, syjedn::ucno, 6))},
        {field(syjedn::preplatek).caption("Povolení přeplácet doklady")},
    };
}

Layout syjeed::partnerPage() {
    // The partners are stored in the document set named by dono, and the prefix narrows them to
    // the partner unit in prno. Both must be filled before the list can be used. The prefix is a
    // function, so a later change of prno is followed.
    novecombo& partner =
        field<novecombo>(syjedn::prkod)
            .from(tableOf(syjedn::dono, obprtn::table, "partner"), {obprtn::kod, obprtn::nazev})
            .predpona([this] { return record().padded(syjedn::prno); })
            .iprazdne()
            .when([this] { return has(syjedn::dono, 10) && has(syjedn::prno, 12); });
    // A bank's unit keeps its IBAN and SWIFT in the fields of the terms of delivery and payment.
    return Form{
        {"\\<Implicitní FOB", asOnPage(9, field(syjedn::fob).width(30))},
        {"\\<Implicitní doba splatnosti", field<Spinner>(syjedn::spllen).range(0, 1000), "dní"},
        {"\\<Implicitní doba opravy", asOnPage(10, repairTerm()), "dní"},
        {"\\<Priorita platby", field<Spinner>(syjedn::priorita).range(0, 9)},
        {"\\<Implicitní typ platby", asOnPage(10, listOf(syjedn::platba, ucplat::table, syjedn::ucno, 7))},
        {"\\<Implicitní typ dopravy", listOf(syjedn::doprava, skdopr::table, syjedn::skno, 11)},
        {"\\<Implicitní kód partnera", partner},
        {"\\<Implicitní účetní skupina", listOf(syjedn::kodp, uckodp::table, syjedn::ucno, 8)},
        {"\\<Implicitní kód DPH", listOf(syjedn::dphkod, ucdphk::table, syjedn::ucno, 9)},
        {"\\<Typ odběratelské ceny", priceType()},
    };
}

Layout syjeed::relatedPage() {
    // Pairs a unit's number with the module chosen beside it. The module is read from the record
    // on each use, so the list follows a new choice, and the combo stays closed while the module
    // is empty.
    const auto unitOf = [this](Field<QString> module, Field<QString> number) -> maincombo& {
        return unitCombo(number, [=, this] { return record()[module]; }).when([=, this] {
            return !record()[module].isEmpty();
        });
    };
    // Type H is accepted whatever the other flags say. Any other type must have saldo set and both
    // issklad and uhraz clear: a module of type B with saldo alone is offered, but with saldo and
    // uhraz it is not.
    const auto transfersPayments = [](const Record& module) {
        return module[symods::typm] == u"H" ||
               (module[symods::saldo] && !module[symods::issklad] && !module[symods::uhraz]);
    };
    Control& permission = codedNumber(syjedn::povol, "FAKTYP");
    permission.setWidth(38);
    // What may be invoiced without delivery has a meaning only while bezdod permits such invoicing
    // at all.
    permission.handlers.when = [this] { return record()[syjedn::bezdod]; };
    // A unit's number is valid only within its module, so choosing another bank module empties
    // bano. Otherwise the old number would name a different unit of the new module.
    Control& bankModule = moduleCombo(syjedn::bamodul)
                              .only([](const Record& module) { return module[symods::typm] == u"B"; })
                              .validIfModified([this] { record().set(syjedn::bano, ""); });
    // An invoice's unit names the function of its variable symbol, an order's that of its project.
    const auto invoices = [this] { return record()[syjedn::modul] == u"FV"; };
    // The editor takes any routine of the installation by its name; the wizard offers the shipped ones.
    Control& numbering = asOnPage(12, field(syjedn::vyrnofce).upper().width(20));
    // The tip is a function because the same field serves two purposes, depending on the record's
    // module. The label beside the box switches by the same test, so the two agree.
    numbering.setToolTip([invoices] {
        return invoices() ? "Funkce, která dává nové faktuře variabilní symbol; bez ní je jím číslo dokladu."
                          : meaningOfUnitField("VYRNOFCE");
    });
    // The field `import` has a control here and another on the bank page. Their extra conditions
    // are opposites, so at most one of them is enabled for a given module. Choosing a related unit
    // also copies its bank account into this one.
    return Column{
        Row{
            Group{"Definice související jednotky",
                  Form{{"Modul", moduleCombo(syjedn::omodul)},
                       {"\\<Jednotka",
                        unitOf(syjedn::omodul, syjedn::ojednno).validIfModified([this](maincombo& box) {
                            takeBankAccountOf(box.chosenRow());
                        })}}}
                .stretch(1),
            Group{"Definice implicitní bankovní jednotky",
                  Form{{"Modul", asOnPage(13, bankModule)},
                       {"\\<Jednotka", asOnPage(13, unitOf(syjedn::bamodul, syjedn::bano))}}}
                .stretch(1),
        },
        Group{"Definice implicitní jednotky převodu úhrad",
              Form{{"Modul", moduleCombo(syjedn::uvmodul).only(transfersPayments)},
                   {"\\<Jednotka", unitOf(syjedn::uvmodul, syjedn::uvno)}}},
        Form{
            {asOnPage(12, field(syjedn::bezdod).caption("Povolení fakturace bez dodání "))},
            {"\\<Typ povolení v rámci fakturace", permission},
            {"\\<Název exportní/importní funkce",
             asOnPage(12, field("import"), [this] { return !holdsBankIdentifiers(); })},
            {asOnPage(12, field(syjedn::editvyrno).caption("Generovat projekt k dokladu"))},
            {label([invoices] {
                 return invoices() ? "Funkce pro variabilní symbol" : "Funkce pro přidělení kódu projektu";
             }),
             numbering},
        },
    };
}

// The fields vyrnofce, editvyrno and bezdod also stand on the related page, under other captions.
// Here they are tied to wizard page 15 and there to page 12, so a module that uses vyrnofce only
// on page 15 gets this control enabled and the other disabled.
Layout syjeed::productionPage() {
    Control& serial = asOnPage(15, field(syjedn::vyrnofce).upper().width(20));
    serial.setToolTip("Funkce, která přiděluje výrobkům sériová čísla.");
    return Form{
        {"\\<Implicitní lokace pro výdej komponent", locationOf(syjedn::loknoout)},
        {"\\<Implicitní lokace pro příjem výrobku", locationOf(syjedn::loknoin)},
        {"\\<Lokace pro vadné komponenty", locationOf(syjedn::loknovad)},
        {"\\<Implicitní doba výroby",
         asOnPage(15, field<Spinner>(syjedn::dobavyr).range(0, 999).toolTip(meaningOfUnitField("DOBAVYR"))),
         "dní"},
        {asOnPage(15, field(syjedn::editvyrno).caption("Povolení editovat S/N"))},
        {"\\<Funkce pro přidělení S/N", serial},
        {asOnPage(15, field(syjedn::bezdod).caption("Rozklady výrobků použít jen jako specifikaci"))},
    };
}

// Opening

void syjeed::initform() {
    // The module must be in the record first: the module's row, the bank test and initobj() below
    // all depend on it.
    if (!aktdokl)
        record().set(syjedn::modul, session().gmodul);
    const Record module = moduleRow(record()[syjedn::modul]);
    // Only a new unit takes the sides and the overpayment rule from its module and the date limits
    // from the firm's period. A saved unit may have been given other values, which must not be
    // replaced on opening.
    if (!aktdokl) {
        const Record firm = firmRow();
        record().set({{syjedn::stavstr, module[symods::stavstr]},
                      {syjedn::skstr, module[symods::skstr]},
                      {syjedn::preplatek, module[symods::preplatek]},
                      {syjedn::ddat, firm[symain::startdat]},
                      {syjedn::hdat, firm[symain::enddat]}});
    }
    // With no row for the module, the caption given in the constructor stays. Otherwise it names
    // the module, then the unit's number and name.
    if (!module[symods::kod].isEmpty()) {
        const QString unit =
            aktdokl ? record()[syjedn::jednno] + " - " + record()[syjedn::nazev] : "Nová jednotka";
        setCaption(module[symods::kod] + " - " + module[symods::jmeno] + " : " + unit);
    }
    datovyobjekt.kept = {"MODUL", "JEDNNO"};
    // The record has its module by now, so the test is valid for new units too. The values are
    // trimmed to show without the field's padding.
    if (holdsBankIdentifiers()) {
        iban_ = record()[syjedn::fob].trimmed();
        swift_ = record()[syjedn::platba].trimmed();
    }
    // Comes last, since it reads the module and autocislod from the record.
    initobj();
}

bool syjeed::holdsBankIdentifiers() const {
    // This one test decides how fob and platba are read: as IBAN and SWIFT for BA and BP, as terms
    // of delivery and payment for other modules. initform(), checkRow() and the pages must share
    // it, or a row could be read in one sense and written in the other.
    const QString module = record()[syjedn::modul];
    return module == u"BA" || module == u"BP";
}

bool syjeed::checkRow() {
    // Done before the inherited check, so that it sees the identifiers as they will be saved. For
    // other modules fob and platba are left as the partner page set them.
    if (holdsBankIdentifiers())
        record().set(syjedn::fob, iban_.trimmed()).set(syjedn::platba, swift_.trimmed());
    return UnitForm::checkRow();
}

void syjeed::initobj() {
    const UnitFields fields(record()[syjedn::modul]);
    // Once the numbers are counted apart from the serials, they cannot be joined again.
    const QString fixed = record()[syjedn::autocislod] ? "AUTOCISLOD" : "DIDENT";
    // Viewing, the module and the field in `fixed` are refused before the module's fields are
    // asked. While the numbers run together, dident is locked because it follows ident; once they
    // are apart, it opens and the autocislod box is locked instead.
    const auto isUsed = [&](const Control& each) {
        const QString name = upper(each.name());
        if (look || name == u"MODUL" || name == fixed)
            return false;
        // The search is by the control and not by its name, because two controls may share a name,
        // such as vyrnofce on wizard pages 12 and 15. A control that was not noted is enabled if
        // the module uses its field on any page.
        const auto row = wizardRows_.find(&each);
        if (row == wizardRows_.end())
            return fields.uses(name);
        return fields.uses(name, row->second.page) && (!row->second.also || row->second.also());
    };
    // Controls that stand for no field of the record keep the state their page gave them. A tip
    // set by a page is kept too; the general meaning only fills an empty one.
    for (Control* each : content().all()) {
        if (record().has(each->name())) {
            each->setEnabled(isUsed(*each));
            if (each->toolTip().isEmpty())
                each->setToolTip(meaningOfUnitField(each->name()));
        }
    }
    // Must follow the loop, which would otherwise have the last word. A saved number is already
    // part of the names of the unit's tables, so only a new unit can set it.
    control(syjedn::jednno).setEnabled(!aktdokl);
}

// Rules between the fields

void syjeed::takeBankAccountOf(const std::optional<Record>& related) {
    // When no unit is chosen, the account already entered is kept.
    if (!related)
        return;
    // The three parts, prefix, number and bank code, are copied together, so the account is never
    // a mixture of two units.
    for (const Field<Decimal> part : {syjedn::ucet1, syjedn::ucet2, syjedn::ucet3})
        record().set(part, (*related)[part]);
    record().set(syjedn::banazev, (*related)[syjedn::banazev]);
}

void STAVJEDN() {
    const QString& module = session().gmodul;
    const QString number = session().currentUnit(module);
    soubor unit(unitsOfModule(module));
    unit->seek(module, number);
    // The window's name is made of module and number: UC and 01 give "UC01stav", which differs
    // from the "g_UC01" of the administration's editor.
    showNamedWindow(module + number + "stav", "syjeed", {0, true, unit.soubali()});
}

} // namespace tavelorn
