/*
 * Runs the window that lists the toolbars with check marks, and a second page that lists the
 * buttons of one toolbar. The state lives in polepanelu: onActivate() copies it into the list,
 * showChosenToolbars() reads it back and applyToToolbars() makes the windows agree. For the second
 * page, showDetails() fetches the choices into _tooldetail, and storeDetails() returns them to the
 * same toolbar. In both lists a row is matched to its entry by position alone, so the order must
 * not change in between.
 */
#include "shell/toolbars/toolbar_settings.h"

#include "platform/forms/forms.h"
#include "ui/windows/shell_link.h"

namespace tavelorn {
namespace {

ListBox& markList(const QString& name) {
    ListBox& list = field<ListBox>(name).checkable().lines(10);
    // Activating a row toggles its check mark.
    return list.activated([&list] { list.toggle(list.currentIndex()); });
}

Item markedItem(const QString& text, bool marked) {
    Item item(text);
    item.checked = marked;
    return item;
}

} // namespace

toolspr::toolspr() {
    setCaption("Zobrazení panelů nástrojů");
    setModal(true);
    setMaximizable(false);
}

Layout toolspr::layout() {
    return Pages{
        Page{"", "Zobrazené panely", markList("panely"),
             Buttons{
                 button("podrob", "\\<Podrobnosti", [this] { showDetails(); }).enabled([this] {
                     // showDetails() uses the result of detailed() without a null check, so this
                     // condition must keep the button disabled for toolbars without choosable
                     // buttons.
                     return detailed() != nullptr;
                 }),
                 spacer(),
                 button("zobraz", "\\<Zobrazit", [this] { showChosenToolbars(); }),
                 closeButton("konec", "S\\<končit"),
             }}
            .named("zaklad"),
        Page{"", "Tlačítka na panelu", markList("panel"),
             label("Od příštího přihlášení budou na panelu jen tlačítka, která zde označíte a nastavíte.")
                 .wrapped(),
             Buttons{
                 button("nastav", "\\<Nastavit", [this] { storeDetails(); }).asDefault(),
                 button("konec", "S\\<končit", [this] { showToolbarList(); }).asCancel(),
             }}
            .named("detail"),
    }
        .withoutTabs()
        .named("strany");
}

ListBox& toolspr::list(const QString& name) const {
    return control<ListBox>(name);
}

void toolspr::onActivate() {
    Items items;
    for (const Toolbar& toolbar : polepanelu)
        items.add(markedItem(toolbar.caption, toolbar.shown));
    list("panely").items(std::move(items)).setCurrentIndex(0);
    showToolbarList();
}

bool toolspr::canClose() {
    // Closing is turned into hiding, so the window object and the state in polepanelu survive for
    // the next use.
    hide();
    return false;
}

void toolspr::applyToToolbars() {
    for (const Toolbar& toolbar : polepanelu) {
        auto* window = dynamic_cast<Window*>(shell::part(toolbar.member));
        // Windows already in the wanted state are left alone, and a member that is not a window is
        // skipped.
        if (window && window->isShown() != toolbar.shown)
            toolbar.shown ? void(window->show()) : window->hide();
    }
}

void toolspr::showChosenToolbars() {
    for (int row = 0; Toolbar & toolbar : polepanelu)
        toolbar.shown = list("panely").items()[row++].checked;
    hide();
    applyToToolbars();
}

ChoosableButtons* toolspr::detailed() const {
    const int row = list("panely").currentIndex();
    // This casts across to a second base class: modultool is both a Window and a ChoosableButtons,
    // while other toolbars give null.
    return row < 0 ? nullptr : dynamic_cast<ChoosableButtons*>(shell::part(polepanelu.at(row).member));
}

void toolspr::showDetails() {
    _tooldetail = detailed()->gendet();
    Items items;
    for (const ChoosableButtons::Choice& choice : _tooldetail)
        items.add(markedItem(choice.text, choice.shown));
    list("panel").items(std::move(items)).setCurrentIndex(_tooldetail.empty() ? -1 : 0);
    list("panel").setFocus();
}

void toolspr::storeDetails() {
    for (int row = 0; ChoosableButtons::Choice & choice : _tooldetail)
        choice.shown = list("panel").items()[row++].checked;
    // The current row of the first list still names the toolbar whose choices were fetched, so it
    // must not move while the details are open.
    detailed()->choose(_tooldetail);
    showToolbarList();
}

void toolspr::showToolbarList() {
    list("panely").setFocus();
}

} // namespace tavelorn
