/*
 * Spreads the many fields of one SYSEST row over three pages: the base table and its outputs, the
 * two related tables, and the formulas. Helpers at the top build the parts that recur, so the
 * pages differ mainly in captions and field handles. Each page is built by its own method, and
 * fields puts them together in the order of the tabs.
 */
#include "codelists/reports/report_set_editor.h"

#include "handles/syfdef.h"
#include "handles/syrepo.h"
#include "handles/sysest.h"
#include "ui/combos/code_combos.h"

namespace tavelorn {
namespace {

// The conditions, relations and function calls are long texts, so they share one width and grow
// with the window.
Layout wide(Field<QString> handle) {
    return field(handle).width(54).stretch(1);
}

/// The views of the installation, which a result or its detail is shown in.
Layout viewCombo(Field<QString> handle) {
    // The combo lists SYFDEF by its zobrazeni order and shows each view's code beside its
    // description.
    return field<maincombo>(handle).from(syfdef::table, "zobrazeni", {syfdef::zobrazeni, syfdef::popis});
}

/// One of the two related tables; the letters keep each caption's access key its own.
Layout related(const QString& title, const std::array<QString, 3>& captions, Field<QString> file,
               Field<QString> tag, Field<QString> relation, Field<bool> descending, Field<bool> repeated) {
    // The two check boxes have no access key, so their captions can be the same in both groups.
    // The captions of the other three fields come from the caller because each marks a different
    // letter.
    return Group{title, Form{
                            {captions[0], field(file).upper()},
                            {captions[1], field(tag).upper()},
                            {captions[2], wide(relation)},
                            {field(descending).caption("Sestupné třídění")},
                            {field(repeated).caption("Násobná vazba")},
                        }};
}

} // namespace

Layout syseed::fields() {
    return Pages{
        Page{"\\<Základní nastavení", basePage()},
        Page{"\\<Doplňkové soubory", relatedPage()},
        Page{"Speci\\<fické nastavení", formulaPage()},
    };
}

// The code can be typed only while the row is new; once stored it is locked.
Layout syseed::basePage() {
    return Form{
        {"\\<Kód sestavy", field(sysest::sestkod).upper().enabled(!aktdokl)},
        {"\\<Název sestavy", wide(sysest::popis)},
        {"Základní p\\<odmínka", wide(sysest::zaklpodm)},
        {"Základní so\\<ubor", field(sysest::zaklsoub).upper()},
        {"Základní zobraz\\<ení", viewCombo(sysest::zaklzobr)},
        {"Základní \\<tisk. výstup",
         field<maincombo>(sysest::zaklrepo).from(syrepo::table, "report", {syrepo::report, syrepo::popis})},
        {"Zákl\\<adní třídění", wide(sysest::zaklidx)},
    };
}

Layout syseed::relatedPage() {
    return Column{
        related("1. doplňkový soubor", {"\\<Název", "Nastavený \\<index", "Vazba na základní s\\<oubor"},
                sysest::rela1soub, sysest::rela1tag, sysest::rela1expr, sysest::rela1desc, sysest::rela1skip),
        related("2. doplňkový soubor", {"Náz\\<ev", "Nastavený inde\\<x", "Vazba na základní so\\<ubor"},
                sysest::rela2soub, sysest::rela2tag, sysest::rela2expr, sysest::rela2desc, sysest::rela2skip),
    };
}

// The detail view is picked from SYFDEF through viewCombo, while statzobr is a plain field that
// takes typed text. The remaining fields hold formulas and so use the wide layout.
Layout syseed::formulaPage() {
    return Form{
        {"S\\<pouštěcí funkce", wide(sysest::initfce)},
        {"\\<Rušící funkce", wide(sysest::destfce)},
        {"Po\\<výběrová funkce", wide(sysest::postfce)},
        {"S\\<tatistická funkce", wide(sysest::statfce)},
        {"Statistické z\\<obrazení", field(sysest::statzobr)},
        {"Zo\\<brazení detailu", viewCombo(sysest::detzobr)},
        {"\\<Funkce podmínky detailu", wide(sysest::detwhere)},
        {"\\<Třídění detailu", wide(sysest::detorder)},
        {"E\\<xportní funkce", wide(sysest::exportfce)},
    };
}

} // namespace tavelorn
