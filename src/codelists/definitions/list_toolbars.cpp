/*
 * Builds two button bars for lists, the second extending the first with marking. tool() wraps the
 * action of a button: it looks up the selected work area at the click, not when the bar is built,
 * skips the action when there is none, and refreshes the active window either way.
 */
#include "codelists/definitions/list_toolbars.h"

#include "core/messages.h"
#include "platform/forms/prompter.h"
#include "platform/tables/work_areas.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

constexpr Field<bool> zmena{"ZMENA"};

Button& tool(const QString& name, const QString& icon, const QString& toolTip,
             std::function<void(Cursor&)> work) {
    return iconButton(name, icon, toolTip, [work] {
        if (Cursor* rows = workAreas::find(workAreas::selected()))
            work(*rows);
        if (const auto window = Window::active())
            window->refresh();
    });
}

void markAll(Cursor& rows, bool marked) {
    // update() writes the row the cursor stands on, so the loop has to move the cursor; this
    // returns it to the user's row.
    const KeepPlace place(rows);
    Chyba("SYSTEM", 5);
    // Clears the notice on an exception as well.
    const auto clear = qScopeGuard([] { prompter().clearNotice(); });
    for (const Record& row : rows.all()) {
        // Rows already in the wanted state are not written again.
        if (row[zmena] != marked)
            rows.update({{zmena, marked}});
    }
}

void toggleMark(Cursor& rows) {
    if (!rows.atEnd())
        rows.update({{zmena, !rows[zmena]}});
}

} // namespace

Layout cisltool::layout() {
    return Row{
        tool("Command1", "go-top", "Skok na první větu v číselníku", &Cursor::top),
        tool("Command2", "go-bottom", "Skok na poslední větu v číselníku", &Cursor::bottom),
    };
}

Layout vybrtool::layout() {
    const Layout bar = cisltool::layout();
    const std::initializer_list<Layout> marking{
        separator(),
        tool("Command3", "edit-select-all", "Označí všechny položky výběru",
             [](Cursor& rows) { markAll(rows, true); }),
        tool("Command4", "edit-select-none", "Zruší označení všech položek výběru",
             [](Cursor& rows) { markAll(rows, false); }),
        tool("Command5", "checkbox", "Označí, příp. zruší označení akuální položky výběru", &toggleMark),
    };
    // The parent of Command2 is the row built by cisltool, so these follow its two buttons.
    for (const Layout& added : marking)
        bar["Command2"].parent()->add(added);
    return bar;
}

} // namespace tavelorn
