/*
 * Tells which fields of a unit a module uses, and on which wizard page, and explains each field in
 * Czech. The constructor reads the table SYSPRJ once into used_ and names_, and the queries answer
 * from these without opening the table again. The unit editor enables its controls by uses() and
 * takes its tool tips from meaningOfUnitField().
 */
#include "codelists/units/unit_fields.h"

#include "core/context/unit.h"
#include "handles/sysprj.h"

namespace tavelorn {

// The module's code serves as the name of a column of SYSPRJ, and a true value there means that
// the module uses the row's field.
UnitFields::UnitFields(const QString& module) {
    for (const Record& row : openTable(sysprj::table, "nazev").all()) {
        // Checking has() first covers a module without a column of its own. Every row is then
        // skipped, so such a module uses no field and uses() is false throughout.
        if (!row.has(module) || !row.value(module).as<bool>())
            continue;
        // The queries put their argument in capitals but do not trim it, so the stored name must
        // have no padding left.
        const QString name = upper(row[sysprj::field_name]).trimmed();
        // The page is kept with the name because one field may serve several pages. Rows for
        // VYRNOFCE on pages 12 and 15 give two pairs here but one entry in names_.
        used_.emplace(name, row[sysprj::poradi]);
        // The list would accept duplicates, so the check keeps each name once, at the place of its
        // first row.
        if (!names_.contains(name))
            names_ << name;
    }
}

// True if the module uses the field on at least one page, whichever it is.
bool UnitFields::uses(const QString& field) const {
    return names_.contains(upper(field));
}

// Name and page must come from the same row. If VYRNOFCE is used on page 12 only, the answer is
// true for 12 and false for 15, while the query without a page is still true.
bool UnitFields::uses(const QString& field, int page) const {
    return used_.contains({upper(field), page});
}

QStringList UnitFields::names() const {
    return names_;
}

QString meaningOfUnitField(const QString& name) {
    // Built at the first call and kept for later ones. The keys must be in capitals, as the search
    // converts the name. There is one text for a field, so a page on which the field means
    // something else has to set its own tip, as the production page does for vyrnofce.
    static const std::map<QString, QString> meanings{
        {"MODUL", "Modul, ke kterému jednotka patří."},
        {"JEDNNO", "Dvoumístné číslo, jedinečné v modulu; po uložení je nelze změnit."},
        {"NAZEV", "Název, pod kterým se jednotka nabízí."},
        {"WDNO", "Varianta oken, dokladů a sestav jednotky; základní je 1."},
        {"DONO", "Jednotka, ve které se vedou hlavičky dokladů, partneři a úkoly."},
        {"DOKTISK", "Doklady jednotky lze tisknout."},
        {"UZDAT", "Nové doklady nesmějí být vystaveny před tímto datem."},
        {"DDAT", "Nejnižší účetní datum dokladů; leží v období firmy."},
        {"HDAT", "Nejvyšší účetní datum dokladů; leží v období firmy."},
        {"IDENT", "Poslední pořadové číslo, které v identifikaci dokladu následuje za modulem a jednotkou."},
        {"LDAT", "Datum vystavení posledního dokladu; další nesmí mít dřívější."},
        {"DIDENT", "Poslední číslo, pod kterým se doklad zobrazuje a tiskne."},
        {"DATPOSL", "Doklad smí mít dřívější datum vystavení než předchozí."},
        {"AUTOCISLOD", "Čísla dokladů se počítají odděleně od identifikací; po uložení to nelze vrátit."},
        {"OMODUL", "Modul, do kterého se doklady fakturují nebo jehož doklady se hradí."},
        {"OJEDNNO", "Jednotka tohoto modulu; při jejím výběru se převezme její bankovní účet."},
        {"IUCETNO", "Účet, na kterém se vede nezaplacená předběžná cena dokladů; prázdný: žádný."},
        {"EDITVYRNO", "Každý nový doklad dostane projekt, který se založí, chybí-li."},
        {"VYRNOFCE", "Funkce, která nový kód projektu přiděluje; bez ní je kódem číslo dokladu."},
        {"SKNO", "Sklad, se kterým jednotka pracuje."},
        {"URREZ", "Úroveň rezervace, kterou dostávají nové požadavky."},
        {"DLVYD", "Při výdeji vzniká dodací list sám."},
        {"DLPRIJ", "Při příjmu vzniká dodací list sám."},
        {"BEZDLVYD", "Při výdeji dodací list sám nikdy nevzniká."},
        {"BEZDLPRIJ", "Při příjmu dodací list sám nikdy nevzniká."},
        {"UCNO", "Účetnictví, do kterého jednotka účtuje; jeho změna smaže údaje vybrané z jeho číselníků."},
        {"UCETNO", "Účet, na kterém se vedou doklady jednotky."},
        {"MENA", "Měna nových dokladů; u účetní jednotky měna účetnictví."},
        {"STREDISKO", "Středisko všech dokladů; lze je vybrat, jen když se vyžaduje."},
        {"PROJEKT", "Projekt všech dokladů; lze jej vybrat, jen když se vyžaduje."},
        {"PREPLATEK", "Doklady jednotky lze uhradit vyšší částkou."},
        {"POVSTRE", "Každý doklad musí mít středisko."},
        {"POVPROJ", "Každý doklad musí mít projekt."},
        {"LASTPZ", "Poslední přidělená identifikace položky požadavku."},
        {"LASTUC", "Poslední přidělená identifikace účtované položky."},
        {"LASTZB", "Poslední přidělená identifikace položky dodávky."},
        {"LASTRO", "Poslední přidělená identifikace rozkopírované položky."},
        {"PRNO", "Jednotka, ze které se vybírají partneři."},
        {"FOB", "Dodací podmínky nových dokladů."},
        {"KODP", "Dokladová účetní skupina nových dokladů."},
        {"DPHKOD", "Kód DPH nových dokladů."},
        {"PRKOD", "Partner nových dokladů."},
        {"DOPRAVA", "Druh dopravy nových dokladů."},
        {"SPLLEN", "Počet dní do splatnosti nových dokladů."},
        {"PLATBA", "Způsob platby nových dokladů."},
        {"PRIORITA", "K úhradě se nabízejí jen doklady s alespoň touto prioritou."},
        {"KSYMBOL", "Konstantní symbol nových plateb."},
        {"SSYMBOL", "Specifický symbol nových plateb."},
        {"UCET1", "Předčíslí bankovního účtu."},
        {"UCET2", "Číslo bankovního účtu."},
        {"UCET3", "Směrový kód banky."},
        {"BANAZEV", "Název banky, která účet vede."},
        {"VYPNO", "Číslo posledního zapsaného bankovního výpisu."},
        {"BEZDOD", "Fakturovat lze i to, co ještě nebylo dodáno."},
        {"POVOL", "Co lze fakturovat bez dodání."},
        {"IMPORT", "Funkce, která čte nebo zapisuje soubory pro banku."},
        {"CENA", "Cenová hladina nových dokladů; u skladu cena komponent, prázdná: ceny partnera."},
        {"BAMODUL", "Modul banky, jejíž účet se uvádí na nových dokladech."},
        {"BANO", "Banka, jejíž účet se uvádí na nových dokladech."},
        {"LOKNOOUT", "Lokace, ze které se vydávají komponenty."},
        {"LOKNOIN", "Lokace, na kterou se přijímají výrobky."},
        {"LOKNOVAD", "Lokace, na kterou se vracejí vadné komponenty z výroby; prázdná: žádná."},
        {"DOBAVYR", "Počet dní od vystavení výrobního příkazu do jeho splnění."},
        {"UVMODUL", "Modul, do kterého se převádějí úhrady dokladů."},
        {"UVNO", "Jednotka, do které se převádějí úhrady dokladů."},
        {"STAVSTR", "Účetní strana, kterou dostávají doklady jednotky."},
        {"SKSTR", "Zda doklady jednotky zboží přijímají, nebo vydávají."},
        {"PRIJ", "Součet příjmů v účetní měně."},
        {"VYD", "Součet výdejů v účetní měně."},
        {"STAV", "Zůstatek v účetní měně."},
        {"DEVPRIJ", "Součet příjmů v měně dokladů."},
        {"DEVVYD", "Součet výdejů v měně dokladů."},
        {"DEVSTAV", "Zůstatek v měně dokladů."},
    };
    const auto found = meanings.find(upper(name));
    // An unknown name gives an empty text and no error, so a control whose field has no entry
    // above simply stays without a tip.
    return found == meanings.end() ? QString() : found->second;
}

} // namespace tavelorn
