/*
 * Builds a toolbar of module buttons, each shown or hidden by a setting kept per user and module.
 * The layout combines that setting with a check that the module can be offered at all. When the
 * user picks buttons, gendet() first gives the modules it lists a row in the rights table, and
 * choose() then writes the marks into those rows and updates the buttons. Both find the rows
 * through seekOwnSetting(), so the key has to stay the same for the two.
 */
#include "shell/toolbars/module_toolbar.h"

#include "core/access/rights.h"
#include "core/context/unit.h"
#include "core/writes/row_writes.h"
#include "handles/symods.h"
#include "handles/sypris.h"
#include "platform/forms/forms.h"
#include "platform/forms/menu.h"
#include "platform/formula/registry.h"
#include "platform/tables/transaction.h"
#include "shell/toolbars/module_list.h"
#include "shell/toolbars/module_menu.h"
#include "ui/launchers/launchers.h"

namespace tavelorn {
namespace {

const QString marked = "ANO";

// The module code is part of the setting's name, so FV gives _SYMODSFV.
QString settingOf(const QString& module) {
    return "_SYMODS" + module;
}

bool seekOwnSetting(Cursor& rights, const QString& module) {
    return rights.seek(session().gaktjmeno, module, QString(), QString(), "C", QString(), settingOf(module));
}

bool canBeOffered(const QString& module) {
    return moduleButton(module).isBuilt() && KONTRMODUL(module);
}

/// The first entry of the System menu decides for the whole toolbar.
bool modulesAreAllowed() {
    // A missing menu or first entry counts as allowed; only an entry that exists and is disabled
    // turns the buttons off.
    const Menu* menu = findMenu("g_sypop");
    return !menu || !menu->entry(1) || menu->entry(1)->enabled.holds();
}

Button& buttonOf(const ModuleButton& module) {
    const QString code = module.code;
    // The click handler captures its own copy of the code, so it does not depend on how long the
    // module reference lives.
    return iconButton(code, module.icon, module.name, [code] { GENMODUL(code); })
        .when(modulesAreAllowed)
        .visible(IsprisText(settingOf(code), {code}) == marked && canBeOffered(code));
}

} // namespace

modultool::modultool() {
    setKind(WindowKind::Toolbar);
    setCaption("Nabídka modulů");
    setClosable(false);
}

Layout modultool::layout() {
    const QStringList groups[] = {
        {"UC", "OB", "SK"}, {"PO", "BA", "BP", "UP", "UV"}, {"UD", "RP"}, {"OP", "FV", "PP", "OV", "FP"},
        {"ZP", "ZV"},       {"DL", "SP", "JM", "ID"},       {"EV", "MA"}, {"SZ", "RE", "VY"}};
    Row all{iconButton("nabidka", "view-list-icons", "Vyvolání nabídky modulů", showModuleMenu)
                .when(modulesAreAllowed)};
    for (const QStringList& group : groups) {
        all.add(separator());
        for (const QString& code : group)
            all.add(buttonOf(moduleButton(code)));
    }
    return all;
}

std::vector<ChoosableButtons::Choice> modultool::gendet() {
    std::vector<Choice> choices;
    Cursor rights = openTable(sypris::table, "pravo");
    Transaction all(session().firm());
    for (const Record& module : openTable(symods::table, "kod").all()) {
        const QString code = module[symods::kod];
        // A module that has no button here, or whose class is not registered, is left out of the
        // choices and gets no row.
        if (!find(code) || !registry().hasClass(module[symods::vzor]))
            continue;
        if (!seekOwnSetting(rights, code)) {
            MainIns(rights, rights.newRecord().set({{sypris::jmeno, session().gaktjmeno},
                                                    {sypris::modul, code},
                                                    {sypris::typ, "C"},
                                                    {sypris::pravo, settingOf(code)}}));
        }
        choices.push_back({module[symods::jmeno], code, rights[sypris::val] == marked});
    }
    all.commit();
    return choices;
}

void modultool::choose(const std::vector<Choice>& choices) {
    Cursor rights = openTable(sypris::table, "pravo");
    Transaction all(session().firm());
    for (const Choice& choice : choices) {
        // Rows are edited but not inserted here, so a choice is stored only if gendet() or an
        // earlier run has made its row.
        if (seekOwnSetting(rights, choice.key))
            MainEdit(rights, Record(rights.record()).set(sypris::val, choice.shown ? marked : QString()));
    }
    all.commit();

    // A marked module that cannot be offered stays hidden, though its mark is stored and counts
    // when the layout is next built.
    for (const Choice& choice : choices)
        control(choice.key).setVisible(choice.shown && canBeOffered(choice.key));
    refresh();
}

} // namespace tavelorn
