// The pages of the unit set-up wizard. Each shows only the fields that SYSPRJ marks for the unit's module on
// it (unit_wizard.cpp); a field may stand on two pages, with another meaning for another module.

#include "codelists/units/modules.h"
#include "codelists/units/unit_wizard.h"
#include "core/messages.h"
#include "handles/obprtn.h"
#include "handles/skdopr.h"
#include "handles/skskat.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/ucdphk.h"
#include "handles/uckodp.h"
#include "handles/ucmeny.h"
#include "handles/ucplat.h"
#include "handles/ucproj.h"
#include "handles/ucstre.h"
#include "handles/uctype.h"
#include "handles/vkcisl.h"
#include "ui/combos/novecombo.h"
#include "ui/controls/value_lists.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

Layout heading(Live<QString> text) {
    return label(std::move(text)).heading();
}

const auto parametersNeeded = "Nastavení této jednotky vyžaduje naplnění těchto parametrů";
const auto settingsNeeded = "Nastavení této jednotky vyžaduje nastavení těchto parametrů ";

// The mask leaves room for eight digits, which the document serials and the stock counters share;
// the statement number on the bank page has its own mask of ten.
TextBox& counter(Field<int> last) {
    return field(last).mask("99999999");
}

/// The modules that a unit of this module may name as its related unit.
RowTest relatedModulesOf(const QString& ownKind) {
    // U points at B one way, while O and F point at each other. A kind that is not in the map
    // gives an empty test, meaning no restriction, so the caller has to check the result before
    // calling it.
    static const std::map<QString, QString> related{{"U", "B"}, {"O", "F"}, {"F", "O"}};
    const auto found = related.find(ownKind);
    if (found == related.end())
        return {};
    return [kind = found->second](const Record& module) { return module[symods::typm] == kind; };
}

RowTest modulesOfKind(const char* kind) {
    // The lambda keeps the pointer and no copy of the text, so kind must outlive the test. The
    // string literals that linkedUnitsPage() passes do.
    return [kind](const Record& module) { return module[symods::typm] == QString(kind); };
}

} // namespace

Layout syjewi::welcomePage() {
    // A function and not a ready text, because monazev is filled by initform() and the label has
    // to read it when it is shown.
    const auto whose = [this] {
        return QString(aktdokl ? "Upravujete jednotku modulu " : "Zadáváte novou jednotku modulu ") +
               record()[syjedn::modul] + " : " + monazev;
    };
    const auto takeNumber = [this] {
        Cursor units = unitsOfModule(record()[syjedn::modul]);
        // The number must be free within its module. A hit is refused with XXCISL 2 before the
        // copies below are made, so a refused number does not spread into skno or ucno.
        if (units.seek(record()[syjedn::modul], record()[syjedn::jednno]))
            return !Chyba("XXCISL", 2);
        // A stock unit is its own stock set, as an accounting unit below is its own accounting
        // set. A new SK unit A001 gets skno A001, and the lists over that set then know which
        // tables to open.
        if (record()[syjedn::modul] == u"SK")
            record().set(syjedn::skno, record()[syjedn::jednno]);
        if (record()[syjedn::modul] == u"UC")
            record().set(syjedn::ucno, record()[syjedn::jednno]);
        return true;
    };
    // The number can be typed only while the unit is new. The save creates tables under modul and
    // jednno, and a number changed later would no longer lead to them.
    return Column{
        heading("Vítá Vás průvodce nastavením jednotky"),
        label(whose),
        Form{
            {"Je nutno zadat kód j\\<ednotky",
             field(syjedn::jednno).upper().enabled(!aktdokl).validIfModified(takeNumber)},
            {"Zadejte prosím \\<název této jednotky", field(syjedn::nazev).width(35)},
        },
    };
}

// Step 2. mayGoOn() holds the user here until the layout number and the document unit are filled,
// provided that they are shown. A module that does not see dono still gets one, because checkRow()
// fills an empty dono from ucno.
Layout syjewi::documentsPage() {
    return Column{
        heading(parametersNeeded),
        Form{
            {"Typ z\\<obrazení a reportů", field<Spinner>(syjedn::wdno).range(1, 99)},
            {"Související dokl\\<adová jednotka",
             unitCombo(syjedn::dono, "DO").toolTip("Identifikace související dokladové jednotky.")},
            {field(syjedn::doktisk).caption("Povolení \\<tisku dokladů")},
        },
    };
}

// Step 3. The two accounting limits must lie in the firm's period, and in a new unit they start as
// its two ends. The closing date is a plain field without that test, so it may lie before the
// period begins.
Layout syjewi::periodPage() {
    return Column{
        heading(parametersNeeded),
        Form{
            {"Dat\\<um poslední uzávěrky",
             field(syjedn::uzdat)
                 .toolTip("Datum poslední provedené uzávěrky. Veškeré nově zadávané doklady "
                          "nesmí mít datum vystavení nižší než-li je toto datum.")},
            {"Mi\\<nimální účetní datum",
             dateInPeriod(syjedn::ddat)
                 .toolTip("Minimální povolené účetní datum. Nelze zaúčtovat doklad s nižším datem.")},
            {"Ma\\<ximální účetní datum",
             dateInPeriod(syjedn::hdat)
                 .toolTip("Maximální povolené účetní datum. Nelze zaúčtovat doklad s vyšším datem.")},
        },
    };
}

Layout syjewi::numberingPage() {
    const QString serialTip = "Toto číslo dokladu musí být rovno poslednímu šetičíslí identifikace dokladu";
    const QString orderTip = "Vypnutí kontroly neklesající posloupnosti datumu vystavení";
    // While autocislod is off, the last document's number mirrors the serial: leaving ident with
    // 1500 writes 1500 to dident as well. With autocislod on, the two are kept apart and dident is
    // left as typed.
    const auto followSerial = [this] {
        if (!record()[syjedn::autocislod])
            record().set(syjedn::dident, record()[syjedn::ident]);
    };
    // Two locks act on this page, both set by fixNumbering() when the step is entered.
    // serialFixed_ closes the last number and numberingFixed_ closes the switch, so what the user
    // may change here depends on how the row stood on entry.
    return Column{
        heading(parametersNeeded),
        Form{
            {"\\<Identifikace aktuálního dokladu",
             counter(syjedn::ident).toolTip(serialTip).left(followSerial)},
            {"D\\<atum posledního dokladu",
             dateInPeriod(syjedn::ldat)
                 .toolTip("Datum posledního dokladu. Toto datum slouží jako podklad pro udržování "
                          "jednoznačné datumové posloupnosti dokladů.")},
            {"Číslo p\\<osledního dokladu",
             counter(syjedn::dident).toolTip(serialTip).enabled([this] { return !serialFixed_; })},
            {field(syjedn::datposl)
                 .caption("V\\<ypnutí kontroly datumu vystavení dokladu")
                 .toolTip(orderTip)},
            {field(syjedn::autocislod)
                 .caption("Vypnutí auto\\<matického přidělování čísla dokladu")
                 .toolTip(orderTip)
                 .enabled([this] { return !numberingFixed_; })},
        },
    };
}

// Once the page has been shown with the numbers following the serials, they keep following them; once it has
// been shown with them apart, they stay apart.
void syjewi::fixNumbering() {
    // The flags latch: the || keeps a true flag true on each later entry, so changing the switch
    // afterwards cannot undo them. They live in the wizard and not in the row, so opening the unit
    // again starts afresh.
    serialFixed_ = serialFixed_ || !record()[syjedn::autocislod];
    numberingFixed_ = numberingFixed_ || record()[syjedn::autocislod];
}

// Built twice, as step 5 with the takeover and as step 14 without it. Both edit omodul and
// ojednno, and the rows of SYSPRJ for the two steps decide which of them a module meets.
Layout syjewi::relatedUnitPage(bool takesOver) {
    const QString moduleTip = "Identifikace modului souvisejícího dokladu";
    // The list reads omodul each time, so it follows the module chosen beside it, and it stays
    // closed until there is one.
    maincombo& related = unitCombo(syjedn::ojednno, [this] { return record()[syjedn::omodul]; })
                             .toolTip("Identifikace jednotky souvisejícího dokladu")
                             .enabled([this] { return !record()[syjedn::omodul].isEmpty(); })
                             .when([this] { return !record()[syjedn::omodul].isEmpty(); });
    // Only step 5 copies from the chosen unit; on step 14 the choice sets nothing but ojednno.
    if (takesOver)
        related.valid([this](maincombo& box) { takeOverFrom(box.chosenRow()); });
    maincombo& module = moduleCombo(syjedn::omodul)
                            .only([this](const Record& module) {
                                // The edited unit's kind decides what is offered. A unit of kind U
                                // sees only modules of kind B; a kind without a pair gets an empty
                                // test, which the next line lets through for each module.
                                const RowTest related =
                                    relatedModulesOf(moduleRow(record()[syjedn::modul])[symods::typm]);
                                return !related || related(module);
                            })
                            .toolTip(moduleTip);
    // A unit number has a meaning only within the module it was chosen from, so a changed module
    // clears ojednno. Leaving the combo with the same module keeps it.
    const Form fields{
        {"\\<Modul", leftOnEveryKeyIfModified(module, [this] { record().set(syjedn::ojednno, ""); })},
        {"\\<Jednotka", related},
    };
    if (takesOver)
        return Column{heading("Definice související jednotky"), fields};
    return Group{"Definice implicitní související jednotky", fields};
}

// Copies the related unit's accounting set into the row and then, depending on the kind of the
// unit's own module, either its stock or its bank account. Values that the row already had in
// these fields are overwritten.
void syjewi::takeOverFrom(const std::optional<Record>& related) {
    const Record own = moduleRow(record()[syjedn::modul]);
    // With no unit chosen, or no row for the unit's own module, the fields stay as they are.
    if (!related || own[symods::kod].isEmpty())
        return;
    // dono takes the related unit's accounting set and not its dono, the same rule that
    // stockPage(), accountingPage() and checkRow() follow.
    record().set({{syjedn::ucno, (*related)[syjedn::ucno]}, {syjedn::dono, (*related)[syjedn::ucno]}});
    // Units of other kinds get the stock and are done. What follows is for kind U alone, whose
    // related unit comes from a module of kind B and so has an account to hand over.
    if (own[symods::typm] != u"U") {
        record().set(syjedn::skno, (*related)[syjedn::skno]);
        return;
    }
    // The three parts make one account number, so they are copied together: prefix, number and
    // bank code.
    for (const Field<Decimal> part : {syjedn::ucet1, syjedn::ucet2, syjedn::ucet3})
        record().set(part, (*related)[part]);
    record().set({{syjedn::banazev, (*related)[syjedn::banazev]}, {syjedn::mena, (*related)[syjedn::mena]}});
}

Layout syjewi::stockPage() {
    const auto takeAccountingOf = [this](maincombo& box) {
        // The doprava code comes from a table of the stock set, as defaultsPage() lists it through
        // skno, so it does not carry over to another stock. The test keeps the code when the user
        // merely passes through the box.
        if (box.isModified())
            record().set(syjedn::doprava, "");
        // An accounting unit is its own accounting set, whichever stock it works with.
        const auto stock = box.chosenRow();
        // Not tied to isModified(): each time the box is left with a stock chosen, ucno and dono
        // are set from it. A stock whose ucno is A001 puts A001 into both.
        if (stock && record()[syjedn::modul] != u"UC")
            record().set({{syjedn::ucno, (*stock)[syjedn::ucno]}, {syjedn::dono, (*stock)[syjedn::ucno]}});
    };
    // The stock combo uses leftOnEveryKey() and not the variant for modified values, because its
    // action needs the chosen row too and tests isModified() itself for the one part that depends
    // on it.
    return Column{
        heading("Nastavení této jednotky vyžaduje toto skladové nastavení"),
        Form{
            {"Související skl\\<adová jednotka",
             leftOnEveryKey(
                 unitCombo(syjedn::skno, "SK").toolTip("Identifikace související skladové jednotky."),
                 takeAccountingOf)},
            {"Implicitní úroveň r\\<ezervace", field<arraycombo>(syjedn::urrez).list("UROVNE")},
            {field(syjedn::dlvyd).caption("Automatické generování dodacích listů na \\<výdeji")},
            {field(syjedn::dlprij).caption("Automatické generování dodacích listů na \\<příjmu")},
            {field(syjedn::bezdlvyd)
                 .caption("Po\\<tlačení automatického generování dodacích listů na výdeji")},
            {field(syjedn::bezdlprij)
                 .caption("P\\<otlačení automatického generování dodacích listů na příjmu")},
        },
    };
}

/// Offers the accounts of the set that no other unit has taken, besides the one that the unit has.
Control& syjewi::accountCombo() {
    novecombo& account =
        field<novecombo>(syjedn::ucetno)
            .from(tableOf(syjedn::ucno, uctype::table, "ucetno"), {uctype::ucetno, uctype::popis})
            .only([this](const Record& row) {
                // A bound account is left out unless it is the one the unit had when the combo was
                // entered. If that was 311100, it stays on offer although it is bound; without
                // this the combo would not offer the value it already holds.
                return (row[uctype::md] || row[uctype::dal]) &&
                       (row[uctype::modul].isEmpty() || row[uctype::ucetno] == accountAtEntry_);
            })
            .isupper()
            .iprazdne()
            .toolTip("Číslo účtu")
            .enabled([this] { return !record()[syjedn::ucno].isEmpty(); })
            .when([this] { return has(syjedn::ucno, 3); })
            .valid([this](novecombo& box) {
                // The filter lets the account held at entry through without looking at whose it
                // is. This second test finds out whether it is bound to this unit or to another.
                if (mayUseAccount(box.chosenRow()))
                    return true;
                // mayUseAccount() has already cleared the field. The remembered account must go as
                // well, or the filter would go on offering the one just refused.
                accountAtEntry_.clear();
                return false;
            });
    // Taken on entry, because the field itself changes while the user chooses, and the filter
    // needs the value from before.
    account.handlers.entered = [this] { accountAtEntry_ = record()[syjedn::ucetno]; };
    return account;
}

Layout syjewi::accountingPage() {
    const auto hasSet = [this] { return !record()[syjedn::ucno].isEmpty(); };
    const auto chooseSet = [this](maincombo& box) {
        // The defaults go only when the set really changes, while the lines below set dono each
        // time a set is chosen.
        if (box.isModified())
            forgetAccountingDefaults();
        if (const auto set = box.chosenRow())
            record().set(syjedn::dono, (*set)[syjedn::ucno]);
    };
    // A new accounting unit has no currencies yet: its first one is typed, and the save makes it.
    const bool firstCurrency = !aktdokl && module() == u"UC";
    // For a new UC unit listOf() would look into a set whose tables are created only by the save.
    // The code typed here is passed on by afterSave() to addFirstCurrency(). The choice between
    // box and list is made once, when the page is built.
    Control& currency = firstCurrency ? static_cast<Control&>(field(syjedn::mena).upper())
                                      : listOf(syjedn::mena, ucmeny::table, syjedn::ucno, 4);
    currency.setToolTip("Kód implicitní měny v rámci aktuální jednotky");
    currency.setEnabled(hasSet);
    const auto required = [this, hasSet](Field<bool> flag, Control& combo, const QString& tip) -> Control& {
        // The handler that listOf() installed is copied into the capture before it is replaced, so
        // its test for an accounting unit still runs. The flag comes first: while it is off, &&
        // stops there and no message about the unit appears.
        combo.handlers.when = [=, this, hasUnit = combo.handlers.when] {
            return record()[flag] && hasUnit();
        };
        combo.setEnabled([=, this] { return hasSet() && record()[flag]; });
        combo.setToolTip(tip);
        return combo;
    };
    // The currency, centre and project lists all open tables of the set in ucno, so the set stands
    // first and its effects run on each key. Centre and project also wait for their flags at the
    // end of the form.
    return Column{
        heading("Nastavení této jednotky vyžaduje toto účetní nastavení"),
        Form{
            {"Související účetní j\\<ednotka",
             leftOnEveryKey(
                 unitCombo(syjedn::ucno, "UC").toolTip("Identifikace související účetní jednotky."),
                 chooseSet)},
            {"Čísl\\<o účtu", accountCombo()},
            {"Implicitní \\<měna", currency},
            {"Implicitní středisko",
             required(syjedn::povstre, listOf(syjedn::stredisko, ucstre::table, syjedn::ucno, 5),
                      "Implicitní středisko pro veškeré doklady. Středisko na dokladech poté nelze měnit.")},
            {"Implicitní projekt",
             required(syjedn::povproj, listOf(syjedn::projekt, ucproj::table, syjedn::ucno, 6),
                      "Implicitní projekt na dokladech. Projekt poté na dokladu nelze měnit.")},
            {field(syjedn::preplatek).caption("Po\\<volení přeplácet doklady")},
            {field(syjedn::povstre).caption("Vždy vyžadovat naplnění středisk\\<a")},
            {field(syjedn::povproj).caption("Vždy vyžadovat naplnění \\<projektu")},
        },
    };
}

// Step 8. Five separate counters; none follows another, unlike the serial and the last number on
// step 4.
Layout syjewi::stockCountersPage() {
    return Column{
        heading("Nastavení skladové jednotky vyžaduje nastavení těchto parametrů"),
        Group{"Poslední přidělené identifikace",
              Form{{"\\<požadavku", counter(syjedn::lastpz), "zúčt\\<ování", counter(syjedn::lastuc)},
                   {"dodá\\<vky", counter(syjedn::lastzb), "\\<rozkopírování", counter(syjedn::lastro)},
                   {"přesu\\<nu", counter(syjedn::lastpr)}}},
    };
}

Layout syjewi::defaultsPage() {
    // Partners are looked up in the set named by dono and narrowed to the partner unit prno, so
    // both must be chosen. The entry test reports them in that order, with message 10 for dono and
    // then 12 for prno.
    novecombo& partner =
        field<novecombo>(syjedn::prkod)
            .from(tableOf(syjedn::dono, obprtn::table, "partner"), {obprtn::kod, obprtn::nazev})
            .predpona([this] { return record().padded(syjedn::prno); })
            .isupper()
            .iprazdne()
            .toolTip("Implicitní kód partnera. Je vztažen k související jednotce partnerů. Plní se do nového "
                     "dokladu.")
            .enabled([this] { return !record()[syjedn::prno].isEmpty(); })
            .when([this] { return has(syjedn::dono, 10) && has(syjedn::prno, 12); });
    // Opened with openTable() and not through tableOf(): this list depends on no related unit, so
    // it needs no entry test.
    maincombo& discount =
        field<maincombo>(syjedn::slkat)
            .from([] { return openTable(skskat::table, "slkat"); }, {skskat::slkat, skskat::popis});
    // The VAT code and the accounting group both come from the set in ucno. That is why
    // forgetAccountingDefaults() clears them when another set is chosen; messages 9 and 8 appear
    // while there is none.
    Control& vat = listOf(syjedn::dphkod, ucdphk::table, syjedn::ucno, 9);
    vat.setToolTip(
        "Implicitní kód DPH. Je vztažen k související účetní jednotce. Plní se do nového dokladu.");
    Control& group = listOf(syjedn::kodp, uckodp::table, syjedn::ucno, 8);
    group.setToolTip("Implicitní účetní typ parnera. Je vztažen k související účetní jednotce. ");
    // Two fields here are tied to other steps. doprava is listed from the stock in skno, so a
    // change on step 6 clears it, and fob is the field that step 11 binds as IBAN.
    return Column{
        heading(settingsNeeded),
        Form{
            {"Související j\\<ednotka partnerů",
             unitCombo(syjedn::prno, "OB").toolTip("Identifikace související jednotky partnerů.")},
            {"Implicitní \\<FOB",
             field(syjedn::fob).width(30).toolTip("Implicitní FOB. Plní se do nového dokladu.")},
            {"Implicitní účetní sk\\<upina", group},
            {"Implicitní kód DP\\<H", vat},
            {"Implicitní kód p\\<artnera", partner},
            {"Implicitní typ d\\<opravy", listOf(syjedn::doprava, skdopr::table, syjedn::skno, 11)},
            {field(syjedn::nezaokdph).caption("Nezaokrouhlovat vypočtené \\<DPH")},
            {"Typ odběratelské \\<ceny", priceType()},
            {"\\<Typ dokl. sl\\<evy", discount},
        },
    };
}

// Step 10. platba is a code from the accounting set here and free text for the BIC on step 11;
// dobavyr counts days of repair here and stands for the production time on step 15. SYSPRJ decides
// which step a module sees.
Layout syjewi::paymentPage() {
    return Column{
        heading(settingsNeeded),
        Form{
            {"Implicitní doba splatn\\<osti",
             field<Spinner>(syjedn::spllen)
                 .range(0, 1000)
                 .toolTip("Implicitní doba splatnosti. Plní se do nového dokladu."),
             "dní"},
            {"Implicitní typ pl\\<atby", listOf(syjedn::platba, ucplat::table, syjedn::ucno, 7)},
            {"Priorita plat\\<by", field<Spinner>(syjedn::priorita).range(0, 9)},
            {"Implicitní doba op\\<ravy", repairTerm(), "dní"},
        },
    };
}

Layout syjewi::bankPage() {
    // The account parts are numbers in the row, so their leading zeros have to be added for
    // display. bano holds a posting here, one of "", "ZP" or "EU", whereas on step 13 the same
    // field holds the number of a bank unit.
    return Column{
        heading("Nastavení této jednotky vyžaduje nastavení těchto parametrů banky"),
        Form{
            {"Implicitní \\<konstantní symbol",
             field(syjedn::ksymbol).toolTip("Implicitní konstantní symbol")},
            {"Implicitní speci\\<fický symbol",
             field(syjedn::ssymbol).toolTip("Implicitní specifický symbol")},
            {"Čísl\\<o bankovního účtu",
             Row{field(syjedn::ucet1).leadingZeros().toolTip("Předčíslí čísla účtu"), "–",
                 field(syjedn::ucet2).leadingZeros().toolTip("Číslo účtu"), "/",
                 field(syjedn::ucet3).leadingZeros().toolTip("Směrový kód banky")}},
            {"Název b\\<anky", field(syjedn::banazev).width(50)},
            {"Číslo posledního \\<výpisu", field(syjedn::vypno).mask("9999999999")},
            {"IBAN", field(syjedn::fob).width(30)},
            {"BIC", field(syjedn::platba)},
            {"Účtování zahraničních příkazů", foreignPosting()},
        },
    };
}

Layout syjewi::invoicingPage() {
    // povol is a number in the row but a value list on the page, hence codedNumber(). The type of
    // permission matters only once invoicing without delivery is allowed, so both tests below
    // follow bezdod.
    Control& permission = codedNumber(syjedn::povol, "FAKTYP");
    permission.setWidth(38);
    permission.setEnabled([this] { return record()[syjedn::bezdod]; });
    permission.handlers.when = [this] { return record()[syjedn::bezdod]; };
    // An invoice's unit names the function of its variable symbol without generating projects.
    const auto byProject = [this] { return record()[syjedn::editvyrno] || !isShownOn("EDITVYRNO", 12); };
    // bezdod, editvyrno and the numbering function return on step 15 with other captions, and
    // preplatek stands on step 7 too. A change to one of these fields has to be checked against
    // both meanings.
    return Column{
        heading(parametersNeeded),
        Form{
            {field(syjedn::bezdod).caption("Povolení fakturace bez d\\<odání ")},
            {"Typ povolení v rámci \\<fakturace", permission},
            {"Název e\\<xportní/importní funkce",
             field<arraycombo>(syjedn::import).list(valueListOf(module() + "IMPORT", "XXIMPORT"))},
            {field(syjedn::editvyrno).caption("Generovat proj\\<ekt k objednávce")},
            {"Fce pro přidělení \\<kódu projektu", numberingFunction().enabled(byProject).when(byProject)},
            {field(syjedn::preplatek).caption("Povolení účtovat dle prop.tabulky")},
        },
    };
}

Layout syjewi::linkedUnitsPage() {
    const QString moduleTip = "Identifikace modului souvisejícího dokladu";
    // Makes the unit half of a pair. The field handles are captured by value, because the lambdas
    // stay with the control after this method has returned.
    const auto unitOf = [this](Field<QString> module, Field<QString> number,
                               const QString& tip) -> maincombo& {
        const auto chosen = [=, this] { return !record()[module].isEmpty(); };
        return unitCombo(number, [=, this] { return record()[module]; })
            .toolTip(tip)
            .enabled(chosen)
            .when(chosen);
    };
    const auto moduleOf = [this, moduleTip](Field<QString> module, Field<QString> number,
                                            const char* kind) -> maincombo& {
        // Each module combo clears only the number given with it, so changing the bank's module
        // leaves the unit for payments alone.
        return leftOnEveryKeyIfModified(moduleCombo(module).only(modulesOfKind(kind)).toolTip(moduleTip),
                                        [this, number] { record().set(number, ""); });
    };
    // Two independent pairs, with modules of kind H for the first and of kind B for the second.
    // mayGoOn() wants each shown field of step 13 filled, so a module chosen without its unit
    // holds the user here.
    return Column{
        Group{"Definice implicitní jednotky převodu úhrad",
              Form{{"\\<Modul", moduleOf(syjedn::uvmodul, syjedn::uvno, "H")},
                   {"\\<Jednotka",
                    unitOf(syjedn::uvmodul, syjedn::uvno, "Identifikace jednotky souvisejícího dokladu")}}},
        Group{"Definice implicitní bankovní jednotky",
              Form{{"M\\<odul", moduleOf(syjedn::bamodul, syjedn::bano, "B")},
                   {"J\\<ednotka",
                    unitOf(syjedn::bamodul, syjedn::bano, "Identifikace jednotky související banky")}}},
    };
}

Layout syjewi::productionPage() {
    // Adds only the tooltip to locationOf(). The three locations are therefore from the same stock
    // unit in skno, and entering any of them without that unit brings message 11.
    const auto location = [this](Field<QString> code, const QString& caption) -> Control& {
        Control& combo = locationOf(code);
        combo.setToolTip(caption);
        return combo;
    };
    // Step 15 gives several fields a second use: editvyrno permits editing of serial numbers here
    // and generates a project on step 12, while bezdod, the invoicing permission there, limits how
    // product breakdowns are used here.
    return Group{
        "Definice parametrů výrobní jednotky",
        Form{
            {"Implicitní lokace pro \\<výdej komponent",
             location(syjedn::loknoout, "Implicitní lokace pro výdej komponent")},
            {"Implicitní lokace pro \\<příjem výrobku",
             location(syjedn::loknoin, "Implicitní lokace pro příjem výrobku")},
            {"Implicitní d\\<oby výroby", field<Spinner>(syjedn::dobavyr).range(0, 999)},
            {field(syjedn::editvyrno).caption("Povolení \\<editovat S/N")},
            {"\\<Funkce pro přidělení S/N", numberingFunction()},
            {field(syjedn::bezdod).caption("\\<Rozklady výrobků použít jen jako specifikaci")},
            {"Lokace pro vadné k\\<omponenty",
             location(syjedn::loknovad, "Lokace, na kterou se vracejí vadné komponenty z výroby")},
        },
    };
}

Layout syjewi::roundingPage() {
    const auto rounded = [this] { return record()[syjedn::zaokrdokl]; };
    auto& precision = make<zaokrcombo>();
    // The control is made by hand and not through field(), so it needs the field's name set:
    // initobj() and the step test find the row's field, and its mark in SYSPRJ, by the control's
    // name.
    precision.setName("zaokr");
    // The row keeps places and the combo works with codes. codeOf() and placesOf() have to undo
    // each other, or a value read and written back would change.
    precision.bind(
        {.read = [this]() -> std::optional<Value> {
             return Value(zaokrcombo::codeOf(record()[syjedn::zaokr]));
         },
         .write =
             [this](const Value& code) { record().set(syjedn::zaokr, zaokrcombo::placesOf(code.text())); },
         .definition = [] { return nullptr; }});
    // The combos below are closed in the same way while zaokrdokl is off. Nothing here clears
    // them, so turning it off and on again brings the former settings back.
    precision.setEnabled(rounded);
    // listOf() would not do here, since it takes one name for the field and the table's code: the
    // field is zaokrdph, while tag and column are dphkod. The entry test is therefore given by
    // hand, with the message for an accounting unit.
    Control& vat =
        field<maincombo>(syjedn::zaokrdph)
            .from(tableOf(syjedn::ucno, ucdphk::table, "dphkod"), {ucdphk::dphkod, ucdphk::popis})
            .toolTip("Implicitní kód DPH. Je vztažen k související účetní jednotce. Plní se do nového "
                     "dokladu.")
            .enabled(rounded)
            .when([this] { return has(syjedn::ucno, 9); });
    // Again the names differ, zaokrkod in the unit and kod in the table. This list comes from the
    // stock set, so it asks for skno and not for ucno.
    Control& work = field<maincombo>(syjedn::zaokrkod)
                        .from(tableOf(syjedn::skno, vkcisl::table, "kod"), {vkcisl::kod, vkcisl::popis})
                        .enabled(rounded)
                        .when([this] { return has(syjedn::skno, 11); });
    return Group{
        "Definice parametrů zaokrohlení celkové dokladové částky",
        Form{
            {field(syjedn::zaokrdokl).caption("\\<Automaticky zaokrouhlit celkovou dokladovou částku")},
            {"Počet d\\<es.míst pro zaokrouhlení", precision},
            {"Způsob zokrou\\<hlování", field<arraycombo>(syjedn::zaokrzp).list("ZPZAOK").enabled(rounded)},
            {"Kód \\<DPH pro zaokrouhlení", vat},
            {"Kód \\<výkonu pro zaokrouhlení", work},
        },
    };
}

Layout syjewi::exchangePage() {
    // Up to twenty codes of four capitals or digits, each followed by a comma, the last one too:
    // "A001,A002," passes, "A001,A002" does not, and an empty text passes as no codes at all.
    static const QRegularExpression unitCodes("^([A-Z0-9]{4},){0,20}$");
    const auto areUnitCodes = [](TextBox& box) {
        // Blanks are taken out of a copy for the test only. "A001, A002," is accepted and the box
        // keeps it with its blank, so whoever reads impno has to expect blanks.
        return unitCodes.match(QString(box.value().text()).remove(u' ')).hasMatch() || !Chyba("SYJEWI", 1);
    };
    return Group{
        "Definice parametrů exportu/importu dat jednotky",
        Form{
            {"Pořadí exportu", field(syjedn::export_).upper()},
            {"Typ použitého exportu/importu", field(syjedn::impkod).upper()},
            {"Jednotky, ze kterých se mají příslušná data importovat",
             field(syjedn::impno).upper().width(50).valid(areUnitCodes)},
        },
    };
}

// Step 20. Reaching it is what enables the save of a new unit. The labels read the row through
// functions, so they show the number and name as entered and not as they stood when the page was
// built.
Layout syjewi::lastPage() {
    return Column{
        heading("Dokončili jste nastavení jednotky"),
        label([this] { return record()[syjedn::jednno] + " : " + record()[syjedn::nazev]; }).bold(),
        label([this] { return "modulu " + record()[syjedn::modul] + " : " + monazev; }),
        label("Nyní zbývá jen uložit aktuální nastavení"),
    };
}

} // namespace tavelorn
