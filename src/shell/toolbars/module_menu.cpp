/*
 * Shows the modules that can be opened here as titled groups in up to three columns. While
 * layout() builds the groups, moduleGroup() notes the code of each row in shown_. That list then
 * tells layout() whether there is anything to show, and onActivate() which buttons to enable or
 * disable.
 */
#include "shell/toolbars/module_menu.h"

#include "core/context/unit.h"
#include "handles/symods.h"
#include "platform/forms/forms.h"
#include "shell/toolbars/module_list.h"
#include "ui/launchers/launchers.h"

namespace tavelorn {
namespace {

QString captionOf(const ModuleButton& module) {
    // The name in the symods table wins over the built-in one. Without a row there, UC reads "UC -
    // Účetnictví", but OB just "Číselník partnerů".
    if (Cursor modules = openTable(symods::table, "kod"); modules.seek(module.code))
        return module.code + " - " + modules[symods::jmeno];
    return module.code == u"OB" ? module.name : module.code + " - " + module.name;
}

Layout moduleRow(const ModuleButton& module) {
    const QString code = module.code;
    // Disabling the button does not cover the label beside it, so a double click asks for the
    // right itself.
    const auto openIfAllowed = [code] {
        if (KONTRMODUL(code))
            GENMODUL(code);
    };
    return Row{iconButton(code, module.icon, module.name, [code] { GENMODUL(code); }),
               label(captionOf(module)).named(u'l' + code).width(26).doubleClicked(openIfAllowed), spacer()};
}

} // namespace

symods00::symods00(const QString& InName) {
    setPublicName(InName);
    setCaption("Nabídka modulů");
    setIcon("view-list-icons");
    setMaximizable(false);
}

Layout symods00::layout() {
    const std::vector<Layout> columns[] = {
        {moduleGroup("Základní agendy", {"OB", "SK", "UC"}),
         moduleGroup("Prodej a nákup", {"OP", "FV", "PP", "ZP", "OV", "FP", "ZV"})},
        {moduleGroup("Peníze", {"PO", "BA", "BP", "UP", "UV"}),
         moduleGroup("Účetnictví a evidence", {"UD", "RP", "MA", "EV"})},
        {moduleGroup("Sklad, výroba a servis", {"DL", "SP", "JM", "ID", "VY", "SZ", "RE"})},
    };
    // Must come after the columns, because making them is what fills shown_.
    if (shown_.isEmpty())
        return label("V této verzi není k dispozici žádný modul.");

    Row all{};
    for (const std::vector<Layout>& groups : columns) {
        Column column{};
        for (const Layout& group : groups)
            column.add(group);
        // A column whose groups all came out empty is left out.
        if (!column.control()->children().empty())
            all.add(column.add(spacer()));
    }
    return all;
}

/// Nothing when none of the modules is built.
Layout symods00::moduleGroup(const QString& title, const QStringList& codes) {
    Layout group = Group(title);
    for (const QString& code : codes) {
        // moduleButton() throws for an unknown code, so each code listed in layout() needs a row
        // in the module table.
        if (const ModuleButton& module = moduleButton(code); module.isBuilt()) {
            group.add(moduleRow(module));
            shown_ << code;
        }
    }
    return group.control()->children().empty() ? Layout() : group;
}

// Goes through shown_ because modules that are not built have no control of that name.
void symods00::onActivate() {
    // The user may have changed a unit or a right in another window.
    for (const QString& code : shown_)
        control(code).setEnabled(KONTRMODUL(code));
}

void showModuleMenu() {
    showNamedWindow("wsymods00", "symods00");
}

} // namespace tavelorn
