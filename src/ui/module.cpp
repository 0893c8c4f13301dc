#include "ui/module.h"

#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "ui/menus/built_commands.h"
#include "ui/menus/menus.h"
#include "ui/windows/ending.h"
#include "ui/windows/progress.h"

namespace tavelorn {
namespace {

void registerMenus(Registry& names) {
    // A blank at the end of the type counts.
    names.routine("GENMENU", [](const Value& type, bool bar, QString& name, bool obnov, const QString& window,
                                const QString& alias) {
        const MenuTable table = upper(alias) == u"SYMENU" ? MenuTable::BeforeLogin : MenuTable::Firm;
        name = GENMENU(type.text(), {bar, name, obnov, Window::named(window).get(), table});
    });
    names.routine("PRISMENU", &PRISMENU);
    names.routine("showPopup", &showPopup);
    names.routine("zmensd", &zmensd);
    names.routine("Konec", &Konec);
    declareLauncher("CREATEOBJECT", "", {0});
}

} // namespace

void registerUi(Registry& names) {
    registerMenus(names);
    registerProgressWindow(names);
}

} // namespace tavelorn
