/*
 * Shows the documents of several modules in one register window, with a tab for each row of
 * registerPages. Entering a tab or calling the method seljedn leads to activatePage, which passes
 * the module and one of its units to switchModule. The filter, the buttons and the lower pages
 * then ask Modul, Jednno and isPage which module is in front, so they follow a switch without
 * being rebuilt.
 */
#include "field_service/register/combined_register.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "documents/filling/document_choice_window.h"
#include "handles/syjedn.h"
#include "platform/formula/registry.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

struct RegisterPage {
    const char* module;
    const char* caption;
};

// The row order is the tab order. Codes are compared exactly, so they stay in upper case and
// callers convert their input first.
constexpr RegisterPage registerPages[]{
    {"SZ", "Servisní zásahy"},
    {"SP", "Skladové přesuny"},
    {"ID", "Interní doklady"},
    {"DL", "Sklad a služby"},
};

/// The module's current unit, or its first one where the user has none yet.
QString unitOf(const QString& module) {
    if (const QString current = session().currentUnit(module); !current.isEmpty())
        return current;
    // A module without any row in the table gives an empty unit.
    Cursor units = openTable(syjedn::table, "jednno");
    return units.seek(Prefix{module}) ? QString(units[syjedn::jednno]) : QString();
}

bool isPageModule(const QString& module) {
    return std::ranges::any_of(
        registerPages, [&](const RegisterPage& page) { return module == QLatin1String(page.module); });
}

} // namespace

/// The module row that names the window only opens it: the window works in the units of its pages' modules,
/// and starts on the service page's.
kelmservis::kelmservis(const QString& name, const QString& module, const QString& unit)
    : evsmodul(name, isPageModule(upper(module)) ? upper(module) : QString("SZ"),
               isPageModule(upper(module)) ? unit : unitOf("SZ")) {
    property("ikonec", ikonec);
    // An unknown page leaves the window as it is and the unit is ignored; a blank unit keeps the
    // one that activatePage took from unitOf.
    method("seljedn", [this](const QString& page, const QString& unit) {
        if (activatePage(page) && !unit.trimmed().isEmpty())
            seljedn(unit.trimmed());
    });
}

bool kelmservis::initmodul() {
    if (!evsmodul::initmodul())
        return false;
    // The window starts on its first page, whichever module opened it.
    activatePage("SZ");
    // The result of the switch is not passed on: once the base has started, the window opens.
    return true;
}

// Takes the page in any case and with blanks around it, so " dl " finds "DL". False for an unknown
// page comes before anything is switched.
bool kelmservis::activatePage(const QString& page) {
    const QString module = page.trimmed().toUpper();
    const auto known = std::ranges::find_if(
        registerPages, [&](const RegisterPage& each) { return module == QLatin1String(each.module); });
    if (known == std::end(registerPages))
        return false;
    return switchModule(module, unitOf(module));
}

void kelmservis::ulozjedn() {
    evsmodul::ulozjedn();
    // Set after the base has run, so this name is the one that stays: "SZOMENU" on the service
    // page.
    menupop = Modul + "OMENU";
}

Layout kelmservis::layout() {
    const Layout base = evsmodul::layout();
    Layout tabs = Pages{};
    tabs.named("zaklad");
    for (const RegisterPage& page : registerPages)
        tabs.add(Page{page.caption, spacer()}
                     .named(QString(page.module).toLower())
                     .entered([this, module = QString(page.module)] {
                         // Entering the tab of the module already in front must not switch it a
                         // second time.
                         if (Modul != module)
                             activatePage(module);
                     }));
    base["icislo"].setToolTip("Povolí příp. zakáže filtrování dokladů dle čísla dokladu.");
    base["ipartner"].setToolTip("Povolí příp. zakáže filtrování dokladů dle kódu partnera");
    base["idatum"].setToolTip("Povolí příp. zakáže filtrování dokladů dle datumu zadání dokladu");
    // The lower pages that a module's documents have: states only for the service, invoices not for
    // transfers.
    base["strana3"].setVisible([this] { return !isPage("SP"); });
    base["strana4"].setVisible([this] { return isPage("SZ"); });
    return Column{tabs, base};
}

// The order counts: layout() shows or hides the invoices as "strana3" and the states as "strana4".
std::vector<LinkedPage> kelmservis::pages() {
    return pageList(requestPage("05", "CISLOPZ"), deliveryPage("CISLOPZ"), invoicedPage(),
                    statesPage({"SZ", "STHB", "01"}));
}

Formula kelmservis::filterCondition() const {
    const Formula own = evsmodul::filterCondition();
    QStringList added;
    if (isPage("SZ") && ikonec)
        added << "!UKONCENO";
    // A technician under the responsibility right sees only the jobs that are his own.
    const bool onlyOwn = Ispris("JENZODPOV", {.module = Modul, .unit = Jednno});
    if (onlyOwn)
        added << "ALLTRIM(ZODPOVED) == reg_zodpoved";
    // With nothing to add, the base's formula goes back whole, its bound values included.
    if (added.isEmpty())
        return own;
    const QString extra = added.join(" .AND. ");
    // The brackets keep an .OR. in the base's condition from escaping the added terms: A .OR. B
    // becomes (A .OR. B) .AND. !UKONCENO.
    Formula joined(own.isEmpty() ? extra : "(" + own.text() + ") .AND. " + extra);
    // The joined formula is built from text alone, so the values bound to the base's formula must
    // be bound again.
    for (const auto& [name, value] : own.boundValues())
        joined = joined.with(name, value);
    // Bound only when the text names it, and trimmed to match the ALLTRIM on the other side.
    if (onlyOwn)
        joined = joined.with("reg_zodpoved", session().gaktjmeno.trimmed());
    return joined;
}

Layout kelmservis::newButtons() {
    // Reads Modul and Jednno at each call, so the answer follows the page and unit in front.
    const auto mayOn = [this](const char* right) {
        return [this, right] { return Ispris(right, {.module = Modul, .unit = Jednno}); };
    };
    const auto twoKinds = [this] { return isPage("ID") || isPage("DL"); };
    return Row{
        newDocumentButton("\\<Nový doklad").visible([this, twoKinds] {
            return opensDocuments() && !twoKinds();
        }),
        button("prijem", "\\<Příjem", [this] { isPage("DL") ? newDelivery(true) : newDocument(true); })
            .icon("document-new")
            .enabled(mayOn("INSP"))
            .visible(twoKinds),
        button("vydej", "\\<Výdej", [this] { isPage("DL") ? newDelivery(false) : newDocument(false); })
            .enabled(mayOn("INSV"))
            .visible(twoKinds),
    };
}

Layout kelmservis::actions() {
    return Row{
        statesButton().visible([this] { return isPage("SZ") && keepsStates(); }),
        button("rezervace", "\\<Rezervace", [this] { doklreze(); }).visible([this] {
            return (isPage("SZ") || isPage("SP")) && registry().hasClass("skreze");
        }),
        field("ikonec", ikonec).caption("Neukončené").visible([this] { return isPage("SZ"); }).valid([this] {
            // The tick is always accepted; genfiltr runs so that filterCondition takes it into
            // account.
            return genfiltr(), true;
        }),
    };
}

void kelmservis::newDocument(bool receipt) {
    grid().setFocus();
    const QString before = IsprisText("PREDNOVYM", {.module = Modul, .unit = Jednno}).trimmed();
    // A blank setting means no routine; the result of a called one is not used, so it cannot stop
    // the new document by returning a value.
    if (!before.isEmpty())
        registry().call(before);
    openNew(receipt);
}

void kelmservis::newDelivery(bool receipt) {
    grid().setFocus();
    // A new document window still open is brought forward, and no source is asked for.
    if (const auto open = Window::named(newDocumentName()); open && !open->isClosed()) {
        open->show();
        return;
    }
    const auto choice = Window::create<impdokl>(
        "doklcislo", DocumentChoiceCall{.type = "ZBHB", .onlyNumber = true, .blocked = receipt});
    if (!choice)
        return;
    const DocumentNumber source = choice->vratdoklad();
    // An empty number means that no source was chosen, and nothing is opened.
    if (!source.isEmpty())
        openNew(receipt, source);
}

} // namespace tavelorn
