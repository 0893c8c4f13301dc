/*
 * Enters the toolbar windows and their routines in the Registry, where they are found by name. The
 * names are plain text repeated elsewhere, as "symods00" is in showModuleMenu(), so both places
 * must change together.
 */
#include "shell/toolbars/module.h"

#include "platform/formula/registry.h"
#include "shell/toolbars/data_toolbar.h"
#include "shell/toolbars/module_menu.h"
#include "shell/toolbars/module_toolbar.h"
#include "shell/toolbars/user_settings.h"
#include "ui/menus/built_commands.h"

namespace tavelorn {
namespace {

/// From the front one back, as the user would; it stops at one that stays open.
void closeAllWindows() {
    // A list of its own that shares ownership, so closing a window disturbs neither the loop nor
    // the pointers.
    const auto windows = Window::all();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if ((*window)->kind() == WindowKind::Ordinary && (*window)->isShown() && !(*window)->requestClose())
            return;
    }
}

} // namespace

void registerToolbars(Registry& names) {
    names.window<maintool>("maintool");
    names.window<modultool>("modultool");
    names.window<toolspr>("toolspr");
    names.window<symods00, QString>("symods00");
    names.window<uznastav>("uznastav");

    names.routine("showModuleMenu", &showModuleMenu);
    names.routine("closeAllWindows", &closeAllWindows);
    names.routine("canPressDataButton", &canPressDataButton);
    names.routine("pressDataButton", &pressDataButton);
    // What a press needs depends on its argument: "filtr" gives "winfiltr", while a call without a
    // text as first argument gives an empty list.
    declareLauncher("pressDataButton", [](std::span<const Value> arguments) {
        const bool isNamed = !arguments.empty() && arguments[0].is(ValueType::Text);
        return isNamed ? targetsOfDataButton(arguments[0].text()) : QStringList();
    });
}

} // namespace tavelorn
