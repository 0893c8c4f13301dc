/*
 * Builds the toolbar that moves in, searches, marks and filters the list at hand, and leads from
 * its current row to related documents. init() settles which of the related buttons have their
 * targets registered, and showOptionalButtons() relies on that result. Later changes go through
 * obnov(), with followRow() as the cheap test before it. Text from the bar-code reader passes
 * through codes_ and is typed as if by keyboard. The free functions at the end let menus use the
 * same buttons by name.
 */
#include "shell/toolbars/data_toolbar.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "platform/forms/forms.h"
#include "platform/tables/work_areas.h"
#include "shell/toolbars/module_list.h"
#include "shell/toolbars/partner_buttons.h"
#include "ui/launchers/documents.h"
#include "ui/menus/built_commands.h"
#include "ui/menus/menus.h"
#include "ui/windows/current_grid.h"
#include "ui/windows/shell_link.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

const QStringList relatedDocumentButtons{"spozad", "sfaktura", "sdodak", "ssaldo", "sodoklad"};

/// Those of the current grid, or else of the selected work area; null when there is neither.
Cursor* currentRows() {
    Cursor* rows = currentGridRows();
    return rows ? rows : workAreas::find(workAreas::selected());
}

// No grid, a grid without the member and an empty member all answer false.
bool hasKeyField(Grid* grid) {
    const std::optional<Value> hlklic = grid ? grid->member("HLKLIC") : std::nullopt;
    return hlklic && !hlklic->isEmpty();
}

// The member pointers let one routine serve both edges. Without a grid the cursor itself is moved,
// and the active window has to be refreshed here to show the new row. The toolbar is refreshed in
// either case.
void goToEdge(bool (Grid::*inGrid)(), bool (Cursor::*inTable)()) {
    if (Grid* grid = currentGrid()) {
        (grid->*inGrid)();
    } else if (Cursor* rows = currentRows()) {
        (rows->*inTable)();
        if (const auto window = Window::active())
            window->refresh();
    }
    shell::refreshDataToolbar();
}

// The window is looked up at the press, not when the button is made, so the button serves
// whichever window session().gaktobj names by then. Without such a window, or when it lacks the
// method, the press does nothing.
Button& markButton(const QString& name, const QString& icon, const QString& toolTip, const QString& method) {
    return iconButton(name, icon, toolTip, [method] {
        const auto window = Window::named(session().gaktobj);
        if (window && window->hasMethod(upper(method)))
            window->run([&] { window->callMethod(upper(method), {}); });
    });
}

Button& relatedButton(const QString& name, const QString& field, const QString& icon,
                      const QString& toolTip) {
    return make<sdoklad>(field).named(name).icon(icon).toolTip(toolTip);
}

void rebuildMenus() {
    GENMENU("SYDATA");
    GENMENU("SYSDOKL");
    GENMENU("SYZOBR", {.obnov = true});
}

// Null when the toolbar is absent or has no button of this name; callers must test for it.
Button* dataButton(const QString& name) {
    const auto* toolbar = dynamic_cast<maintool*>(shell::part("systemtool"));
    return toolbar ? toolbar->find<Button>(name) : nullptr;
}

} // namespace

// Each whole code is typed at once and confirmed, so a code in pieces is not entered piece by piece, and two
// codes in one burst are two entries.
maintool::maintool()
    : reader_([this](const QString& text) {
          for (const QString& code : codes_.add(text))
              injectText(code + u'\r');
      }) {
    // The sale goes on by keyboard; the user is told once, and the switch shows that reading is off.
    reader_.commport.onLost([this](const QString&) {
        post([this] {
            // Part of a code may have arrived before the loss; it must not be joined to the first
            // one read later.
            codes_.clear();
            control("cteni").setValue(false);
            Chyba("CTECKA", 1);
            // The windows' own switches show it too.
            for (const std::shared_ptr<Window>& window : Window::all())
                window->refresh();
        });
    });
    setKind(WindowKind::Toolbar);
    setCaption("Datové operace");
    setClosable(false);
    method("obnov", [this] { obnov(); });
    method("followRow", [this] { followRow(); });
    method("setReading", [this](bool on) { setReading(on); });
    // Computed from the port at each reading, so no stored flag can disagree with it.
    property({"snimani", [this] { return reader_.commport.isOpen(); }, nullptr});
}

Layout maintool::layout() {
    // The names given here are the keys for control(), dataButton() and targetsOfDataButton(), so
    // a button must be renamed in all those places together.
    return Row{
        iconButton("b_top", "go-top", "Posun na první větu ",
                   [] { goToEdge(&Grid::moveToFirst, &Cursor::top); }),
        iconButton("b_bott", "go-bottom", "Posun na poslední větu",
                   [] { goToEdge(&Grid::moveToLast, &Cursor::bottom); }),
        separator(),
        iconButton("b_find", "edit-find", "Vyhledávání v aktuálním sloupci", [this] { search(); }),
        separator(),
        markButton("b_sel", "checkbox", "Označení příp. zrušení označení aktuální věty", "selpol"),
        markButton("b_selall", "edit-select-all", "Označení všech vět", "selall"),
        markButton("b_selno", "edit-select-none", "Zrušení označení všech vět", "selno"),
        separator(),
        make<filtr>().named("filtr"),
        make<DetailButton>().named("detail"),
        separator(),
        relatedButton("spozad", "CISLOPZ", moduleButton("OP").icon, "Související objednávka"),
        relatedButton("sfaktura", "CISLOUC", moduleButton("FV").icon, "Související faktura"),
        relatedButton("sdodak", "CISLOZB", moduleButton("DL").icon, "Související dodací list"),
        separator(),
        relatedButton("ssaldo", "SALDO", moduleButton("RP").icon, "Související doklad párování"),
        iconButton("cteni", "view-barcode", "Čtečka čárového kódu",
                   [this] { setReading(!reader_.commport.isOpen()); })
            .toggle(),
        separator(),
        relatedButton("sodoklad", "ODOKLAD", "document-multiple", "Svázaný doklad"),
        make<CreditButton>().named("kredit"),
        make<sprkod>().named("sprkod"),
    };
}

bool maintool::init() {
    // A button counts as built when all its targets are registered, and so does one with no
    // targets, as all_of() holds for an empty list. With document windows present "spozad"
    // therefore passes at once; without them it needs "evdoklad01".
    for (const QString& name : relatedDocumentButtons + QStringList{"kredit", "sprkod"}) {
        if (std::ranges::all_of(targetsOfDataButton(name), isRegistered))
            built_ << name;
        else
            control(name).setVisible(false);
    }
    // Must follow the loop: a button missing from built_ stays hidden whatever the rights say.
    showOptionalButtons();
    enableButtons();
    // A reader that is unplugged must not prevent the login.
    if (Ispris("SERSNIMAC", {"SY"}) && Ispris("SERAKTIV", {"SY"}))
        guarded([this] { setReading(true); });
    return true;
}

void maintool::onClosed() {
    reader_.commport.close();
}

void maintool::obnov() {
    enableButtons();
    showOptionalButtons();
    refresh();
    // Last, because the data menus mirror the buttons, whose state the steps above settle.
    rebuildMenus();
}

void maintool::followRow() {
    const bool onRow = currentRows() && !currentRows()->atEnd();
    // In the middle of a list both buttons are enabled and onRow is true, so nothing happens and
    // three menus need not be rebuilt. When the list runs empty, onRow turns false against the
    // enabled buttons, and obnov() follows.
    if (control("b_top").isEnabled() != onRow || control("b_bott").isEnabled() != onRow)
        obnov();
}

void maintool::enableButtons() {
    const Cursor* rows = currentRows();
    // A true onRow implies a cursor, so atBeginning() below is not reached with a null one.
    const bool list = session().gsydata, onRow = rows && !rows->atEnd();
    control("b_top").setEnabled(list && onRow && !rows->atBeginning());
    control("b_bott").setEnabled(list && onRow);
    control("b_find").setEnabled(list && onRow);
    for (const char* name : {"b_sel", "b_selall", "b_selno"})
        control(name).setEnabled(session().gsymark && onRow);
    // Needs no current row: a filter that leaves the list empty can still be changed.
    control("filtr").setEnabled(list);
    control("detail").setEnabled(list && onRow && hasKeyField(currentGrid()));
}

void maintool::showOptionalButtons() {
    const RightPlace system{"SY"};
    control("cteni").setVisible(Ispris("SERSNIMAC", system));
    // Two conditions meet here: the target exists in the registry, and Ispris() grants the button.
    control("sodoklad").setVisible(built_.contains("sodoklad") && Ispris("LOOKODOKL", system));
    control("kredit").setVisible(built_.contains("kredit") && Ispris("LOOKKREDIT", system));
    control("sprkod").setVisible(built_.contains("sprkod") && Ispris("LOOKPRKOD", system));
}

void maintool::search() {
    shell::call("hledani", "show");
    if (const Cursor* rows = currentRows(); rows && !rows->atEnd()) {
        // The step is tried on a clone, so that the search result stays the current row.
        control("b_top").setEnabled(rows->clone().previous());
        control("b_bott").setEnabled(rows->clone().next());
        rebuildMenus();
    }
}

void maintool::setReading(bool on) {
    // The guard also runs when opening the port throws, so after a failure the switch goes back to
    // off.
    const auto showState = qScopeGuard([this] { control("cteni").setValue(reader_.commport.isOpen()); });
    codes_.clear();
    if (on)
        openReaderPort(reader_.commport);
    else
        reader_.commport.close();
}

// It does not ask canPressDataButton() first; a name without a button is passed over in silence.
void pressDataButton(const QString& name) {
    if (Button* button = dataButton(name))
        button->press();
}

bool canPressDataButton(const QString& name) {
    const Button* button = dataButton(name);
    // Being enabled is not enough: a missing right only hides "kredit" or "sprkod", and
    // enableButtons() leaves them alone.
    return button && button->isVisible() && button->isEnabled();
}

QStringList targetsOfDataButton(const QString& name) {
    if (name == u"filtr")
        return {"winfiltr"};
    if (name == u"kredit")
        return {"KONTRDOKLKREDIT()"};
    if (name == u"sprkod")
        return {documentClass("OB", "01", "obdoklad01")};
    if (relatedDocumentButtons.contains(name) && !hasDocumentWindows())
        return {"evdoklad01"};
    // An empty list means that nothing is required; an unknown name gets the same answer.
    return {};
}

} // namespace tavelorn
