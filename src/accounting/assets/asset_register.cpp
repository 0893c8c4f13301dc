/*
 * Turns the register's filter into a condition over the cards, lays four journal pages under the
 * list and opens the module's menus. The lower half hangs on one shared value, linked_: aktnadpis
 * sets it from the selected row, and the caption and the condition of each page read it when they
 * are evaluated. The menus find the register through variables that are lent for the time they are
 * open.
 */
#include "accounting/assets/asset_register.h"

#include "core/open_tables.h"
#include "handles/uckohb.h"
#include "platform/formula/variables.h"
#include "platform/values/text.h"
#include "ui/menus/menus.h"

namespace tavelorn {
namespace {

/// A journal page of the selected card: its lines of the causes given.
LinkedPage movementPage(const Unit& unit, const QString& caption, const QString& name,
                        const QString& causes) {
    // The operator $ asks whether PRICINA occurs in the given text, so one page can gather several
    // causes: "4567" lets in a line of cause 5 as well as one of cause 7.
    return {.caption = caption,
            .name = name,
            .source = unit.open(uckohb::table, "SALDONO"),
            .condition = "SALDO == reg_doklad .AND. PRICINA $ '" + causes + "' .AND. !ZRUSENO",
            .order = "&.DATUM",
            .view = {"UC", "KOHB", "04"},
            .fixed = "&.DATUM, &.DOKLAD",
            .key = "DOKLAD"};
}

} // namespace

evimmodul::evimmodul(const QString& name, const QString& module, const QString& unit)
    : evmodul(name, module, unit) {
    gridModul = "#UC";
    gridWord = "MEVI";
    filterCaptions = {.number = "Čísla majetku od", .partner = "Úč.skupina", .date = "Data pořízení od"};
    property("cislpop", cislpop);
    method("aktnadpis", [this] { aktnadpis(); });
}

Formula evimmodul::filterCondition() const {
    // The base condition compares with the module in capitals followed by the unit number, the
    // same two parts that aktnadpis checks on a selected row.
    QString text = "DOKLAD = reg_jednotka";
    // An upper bound of 0 means no upper limit. Bounds 5 and 0 give CISLODOKL >= 5, bounds 0 and 9
    // give the range 0 to 9, and two zeros add no condition even when the filter is on.
    if (filter.icislo && (filter.odcisla != 0 || filter.docisla != 0))
        text += filter.docisla == 0 ? " .AND. CISLODOKL >= reg_odcisla"
                                    : " .AND. BETWEEN(CISLODOKL, reg_odcisla, reg_docisla)";
    if (filter.ipartner)
        text += " .AND. KODM = reg_skupina";
    if (filter.idatum)
        text += filter.dodata.isEmpty() ? " .AND. DATPOR >= reg_oddata"
                                        : " .AND. BETWEEN(DATPOR, reg_oddata, reg_dodata)";
    // The typed values are bound by name and not pasted into the text. Each name is bound even if
    // its condition was left out above.
    return Formula(text)
        .with("reg_jednotka", upper(Modul) + Jednno)
        .with("reg_odcisla", filter.odcisla)
        .with("reg_docisla", filter.docisla)
        .with("reg_skupina", filter.partner.trimmed())
        .with("reg_oddata", filter.oddata)
        .with("reg_dodata", filter.dodata);
}

Layout evimmodul::lowerPages() {
    pages_ = pageList(
        movementPage(unit(), "Pořízení", "porizeni", "1"), movementPage(unit(), "Oprávky", "opravky", "2"),
        movementPage(unit(), "Odpisy", "odpisy", "3"), movementPage(unit(), "Vyřazení", "vyrazeni", "4567"));
    return Column{
        label([this] { return "Odkazy dokladu " + linked_.text(); }).named("dokldetail"),
        linkedPages(pages_, "Pageframe1",
                    [this](const LinkedPage& page) {
                        // Rows of no card match a number that no open item is.
                        return Formula(page.condition)
                            .with("reg_doklad",
                                  linked_.isEmpty() ? QString(DocumentNumber::width, u'#') : linked_.text());
                    })
            .stretch(2),
    };
}

// A row of another module or unit counts as no selection. The number must be stored before the
// refresh, because the caption and the pages read linked_.
void evimmodul::aktnadpis() {
    const DocumentNumber number = selected();
    const bool own = !number.isEmpty() && upper(number.module()) == Modul && number.unit() == Jednno;
    linked_ = own ? number : DocumentNumber();
    refresh();
}

Layout evimmodul::actions() {
    return Row{
        button("ciselniky", "Čís\\<elníky / Akce", [this] { showPopup(cislpop); }).visible([this] {
            return hasPopup(cislpop);
        }),
        button("akce", "A\\<kce", [this] { showActions(); }).visible([] { return hasPopup("MAAKCE"); })};
}

void evimmodul::showActions() {
    const Scope lent{{"gUcAli", headersAlias()}, {"gUcBase", publicName()}};
    showPopup("MAAKCE");
}

// The menu gets a clone of the list under an alias of its own. Locals are destroyed in reverse
// order, so the lent variables go before the alias they name is closed.
void evimmodul::doklmenu() {
    const QString alias = uniqueName();
    const OpenF listed{alias, doklady().clone()};
    const Scope lent{{"gUcAli", alias}, {"gUcBase", publicName()}};
    showPopup(menupop);
}

} // namespace tavelorn
