/*
 * Lists the shipping packages of a stock unit in one grid and the items of the selected package in
 * a second one, and starts printing, reporting and editing from there. genfiltr() composes the
 * condition, nastavsql() runs it into rows_, and aktnadpis() narrows items_ to the row on which
 * rows_ stands. rows_ is a query result apart from the table cursor bali(), so printing and
 * opening first carry the selection over with findSelected(). bali() also passes a position
 * between windows: the package window leaves it on its package when it closes, and activated()
 * selects that package here.
 */
#include "trade/packages/package_register.h"

#include "codelists/launchers/printing.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "core/open_tables.h"
#include "handles/skbali.h"
#include "handles/skbpol.h"
#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "platform/forms/desktop.h"
#include "platform/forms/menu.h"
#include "platform/formula/registry.h"
#include "platform/query/query.h"
#include "ui/controls/text_boxes.h"
#include "ui/grids/search.h"
#include "ui/launchers/launchers.h"
#include "ui/menus/menus.h"

namespace tavelorn {
namespace {

constexpr auto reportOfPackages = "SKBALI01";

} // namespace

QString packageRegisterName(const QString& unit) {
    return "BALIKY" + unit;
}

// The unit is part of the window's name, so the registers of two units can be open side by side.
void GENBALIKY() {
    const QString unit = session().currentUnit("SK");
    showNamedWindow(packageRegisterName(unit), "balikmodul", {unit});
}

// The base

basebalik::basebalik(const QString& name, const QString& unit) : basemodul(name, "SK", unit) {
    method("dokltisk", [this] { dokltisk(); });
}

QString basebalik::captionText() const {
    if (!hasUnit())
        return "Balíky";
    return "Balíky - " + Modul + Jednno + u' ' + unit().row()[syjedn::nazev].trimmed();
}

bool basebalik::initmodul() {
    // The order by identity is relied on later: seeks by identity and the one-key ranges in
    // dokltisk() and aktnadpis() need it.
    bali_ = std::make_unique<soubor>(unit().open(skbali::table, "idbaliku"));
    bpol_ = std::make_unique<soubor>(unit().open(skbpol::table, "idbaliku"));
    return true;
}

void basebalik::dokltisk() {
    if (bali().atEnd())
        return;
    // The print walks a cursor of its own over this one package; the window's stays where it is.
    Cursor printed = bali().clone();
    printed.setRange({KeyPiece(bali()[skbali::idbaliku])});
    const QString alias = uniqueName();
    OpenF shared{alias, std::move(printed)};
    // The report's condition reads tiskbalik by name, so the variable and the alias have to last
    // until the print manager returns; both go at the end of this method.
    const Scope lent{{"tiskbalik", bali()[skbali::idbaliku]}};
    // Its layout is made for the older print manager, which every user prints it with.
    showOlderPrintManager(reportOfPackages, alias, "IDBALIKU = m.tiskbalik", "tisk_baliku");
}

// The register

balikmodul::balikmodul(const QString& name, const QString& unit) : basebalik(name, unit) {
    property({"dofiltr", [this] { return dofiltr.text(); }, nullptr});
    method("genfiltr", [this] { genfiltr(); });
    method("nastavsql", [this] { nastavsql(); });
    method("aktnadpis", [this] { aktnadpis(); });
}

Layout balikmodul::layout() {
    const auto rebuild = [this] { genfiltr(); };
    maingrid& list = listGrid("doklady", {"SK", "BALI"}).jinahlava(Headers::mainhlava).hlklic("IDBALIKU");
    list.over(rows_).lines(12).rowChanged([this] { aktnadpis(); }).activated([this] { openSelected(); });
    grid_ = &list;
    maingrid& items =
        listGrid("polozky", {"SK", "BPOL"}).hlklic("").related(unit().open(skcisl::table, "kod"), "kod");
    items.over(items_).lines(6);
    itemGrid_ = &items;
    const auto dateBox = [&](const QString& name, Date& bound, const QString& tip) -> Control& {
        // The handler of the date boxes rebuilds the list and then gives true, so it refuses no
        // date.
        return field<maintextb>(name, bound)
            .soubor("SYMODS")
            .boundOfRange("DATUM", "oddata", "dodata")
            .toolTip(tip)
            .enabled([this] { return idatum; })
            .valid([this] { return genfiltr(), true; });
    };
    return Column{
        Row{"Vybrat dle",
            field("ipartner", ipartner)
                .caption("Partnera")
                .toolTip("Povolí příp. zakáže filtrování dokladů dle kódu partnera")
                .changed([this] {
                    // With an empty code the switch changes nothing in the condition, so the query
                    // is spared.
                    if (!partner.trimmed().isEmpty())
                        genfiltr();
                }),
            field<maintextb>("partner", partner)
                .soubor("SYMODS")
                .length(10)
                .upper()
                .toolTip("Filtr dle kódu partnera")
                .enabled([this] { return ipartner; })
                .left([this] {
                    // An emptied box has to rebuild the list too while the condition in force
                    // still tests bal_partner; otherwise the former partner would go on narrowing
                    // it.
                    if (!partner.trimmed().isEmpty() || dofiltr.text().contains("bal_partner"))
                        genfiltr();
                }),
            field("idatum", idatum)
                .caption("Data zadání od")
                .toolTip("Povolí příp. zakáže filtrování dokladů dle datumu zadání dokladu")
                .changed(rebuild),
            dateBox("oddata", oddata, "Dolní mez filtru dle datumu zadání dokladu"), "do",
            dateBox("dodata", dodata, "Horní mez filtru dle datumu zadání dokladu"), spacer()},
        Layout(list).stretch(3),
        computed("lnadpis", [this] { return nadpis; }),
        Layout(items).stretch(1),
        Buttons{
            button("novy", "\\<Nový balík", [this] { openNew(); }).icon("document-new").enabled([this] {
                return mayInsert_;
            }),
            button("detail", "\\<Balík", [this] { openSelected(); }).icon("document-open"),
            button("tisk", "\\<Tisk",
                   [this] {
                       // dokltisk() prints the package under bali(), not the grid's row, so the
                       // selection must be carried over first.
                       if (findSelected()) {
                           grid_->setFocus();
                           dokltisk();
                       }
                   })
                .icon("document-print")
                .visible(printingAvailable()),
            button("menu", "\\<Menu sestav", [this] { menusestav(); }).visible([] {
                return hasPopup("BALIMENU");
            }),
            spacer(),
            closeButton("konec", "\\<Skonči"),
        },
    };
}

bool balikmodul::initmodul() {
    if (!basebalik::initmodul())
        return false;
    const RightPlace place{.module = Modul, .unit = Jednno};
    // Set before genfiltr(), which ends in aktnadpis(), where this cursor is cloned for the item
    // grid.
    bpol().setFilter(Formula("!ZRUSENO"));
    idatum = Ispris("DLEDATA", place);
    dodata = Date();
    // The lower bound lies POSUNDATA days before the unit's date: 31 March with a setting of 30
    // gives 1 March. The upper bound stays empty, which genfiltr() takes as open.
    oddata = unit().row()[syjedn::ldat] - IsprisNumber("POSUNDATA", place).toInt();
    mayInsert_ = Ispris("BALINS", place);
    genfiltr();
    aktnadpis();
    setShownData(ShownData::List);
    return true;
}

// An identity begins with the number of its unit, so the first test has to match by prefix.
// Partner and date tests join it when they are switched on; a partner switched on without a code
// adds none.
void balikmodul::genfiltr() {
    QString text = "IDBALIKU = bal_jednotka";
    if (ipartner && !partner.trimmed().isEmpty())
        text += " .AND. PRKOD = bal_partner";
    if (idatum)
        text +=
            dodata.isEmpty() ? " .AND. DATUM >= bal_oddata" : " .AND. BETWEEN(DATUM, bal_oddata, bal_dodata)";
    // The values are bound by name and stay out of the text, so the text tells which tests are in
    // force. The partner box depends on this when it looks for bal_partner.
    dofiltr = Formula(text)
                  .with("bal_jednotka", Jednno)
                  .with("bal_partner", partner.trimmed())
                  .with("bal_oddata", oddata)
                  .with("bal_dodata", dodata);
    nastavsql();
}

void balikmodul::nastavsql() {
    const BusyCursor busy;
    // Read before rows_ is replaced, as the selection lives in the old result. If that package is
    // no longer listed, the last row, with the highest identity, is selected instead.
    const QString wasSelected = selected();
    bali().refresh();
    rows_ = Query("SELECT * FROM baliky ORDER BY idbaliku").from("baliky", bali()).where(dofiltr).run();
    if (!goToPackage(wasSelected))
        rows_->bottom();
    grid_->reload();
    aktnadpis();
}

bool balikmodul::goToPackage(const QString& idbaliku) {
    if (idbaliku.trimmed().isEmpty())
        return false;
    return rows_->locate([&](const Record& row) { return row[skbali::idbaliku] == idbaliku; });
}

void balikmodul::menusestav() {
    // The reports walk a clone under an alias of its own, so the grid keeps its row. Alias and
    // variables are lent until the menu returns.
    const QString alias = uniqueName();
    const OpenF listed{alias, rows_->clone()};
    const Scope lent{{"gUcAli", alias}, {"gUcBase", publicName()}};
    showPopup("BALIMENU");
}

// Gives an empty text before the first query and for an empty list, which callers test instead of
// rows_.
QString balikmodul::selected() const {
    return rows_ && !rows_->atEnd() ? rows_->record()[skbali::idbaliku] : QString();
}

void balikmodul::aktnadpis() {
    const QString package = selected();
    // Without a selection this is false, and the item grid then gets a test that no row passes, so
    // it shows nothing rather than the whole item table.
    const bool ours = package.startsWith(Jednno);
    Cursor items = bpol().clone();
    if (ours)
        items.setRange({KeyPiece(package)});
    else
        items.setTest([](const Record&) { return false; });
    items_ = std::move(items);
    nadpis = "Položky balíku " + (ours ? package : QString());
    // The grid pointer is null until layout() has run.
    if (itemGrid_)
        itemGrid_->reload();
    refresh();
}

bool balikmodul::findSelected() {
    const QString package = selected();
    if (package.isEmpty() || !bali().seek(package)) {
        // At the end of the table dokltisk() does nothing, so after a failed search no other
        // package can be printed by mistake.
        bali().goToEnd();
        Chyba("SYMODS", 7);
        return false;
    }
    return true;
}

void balikmodul::openNew() {
    grid_->setFocus();
    // Eight zeros stand where a stored package has its number, so new packages of a unit share one
    // window name. The empty identity tells the window to start a new one.
    showNamedWindow("BALI" + Jednno + QString(8, u'0'), "balikdoklad",
                    {Jednno, QString(), false, publicName()});
}

void balikmodul::openSelected() {
    if (!findSelected())
        return;
    grid_->setFocus();
    const QString package = bali()[skbali::idbaliku];
    // Without the BALEDIT right the package still opens, but for viewing.
    const bool readOnly = !Ispris("BALEDIT", {.module = Modul, .unit = Jednno});
    showNamedWindow("BAL" + package.left(10), "balikdoklad", {Jednno, package, readOnly, publicName()});
}

void balikmodul::activated(bool firstTime) {
    if (!takeLookUpMark(*this)) {
        // Taken from bali() and not from the grid, because a closing package window has put bali()
        // on the package it saved. It is read before nastavsql() refreshes that cursor.
        const QString current = firstTime || bali().atEnd() ? QString() : bali()[skbali::idbaliku];
        nastavsql();
        if (firstTime)
            rows_->bottom();
        else if (!current.isEmpty())
            goToPackage(current);
        aktnadpis();
    }
    grid_->becomeCurrent();
    setShownData(ShownData::List);
}

void balikmodul::whenDeactivated() {
    // Leaves bali() on the selected row, where activated() finds it when the user comes back.
    const QString package = selected();
    if (!package.isEmpty())
        bali().seek(package);
}

void balikmodul::destrmodul() {
    rows_.reset();
    items_.reset();
}

} // namespace tavelorn
