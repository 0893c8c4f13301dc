/*
 * Gives the launchers their formula names and declares beside most of them what they open. The
 * routines adapt the arguments of a formula to the C++ functions, and the declarations name the
 * windows or routines that a call leads to. registerCodeListLaunchers() gathers the groups, two of
 * which come from the print files.
 */
#include "codelists/launchers/module.h"

#include "codelists/launchers/imports.h"
#include "codelists/launchers/print_tables.h"
#include "codelists/launchers/printing.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "ui/launchers/launchers.h"
#include "ui/menus/built_commands.h"

namespace tavelorn {
namespace {

/// For data that names both the window and its class. C++ has showNamedWindow().
void registerCreators(Registry& names) {
    names.routine("GENOBJEKT",
                  [](const QString& name, const QString& className) { showNamedWindow(name, className); });
    names.routine("GENSTOBJEKT", [](const QString& name, const QString& className, const Value& type) {
        showNamedWindow(name, className, {type});
    });
    names.routine("GENKORVAOBJEKT", [](const QString& name, const QString& className, const Value& document,
                                       const Value& mail) {
        showNamedWindow(name, className, {document, mail});
    });
    names.routine("GEN3PAROBJEKT", [](const QString& name, const QString& className, const Value& first,
                                      const Value& second, const Value& third) {
        // A window already open under this name is closed first, so the new one starts with the
        // three values given now. The other creators leave that case to showNamedWindow().
        if (const auto earlier = Window::named(name))
            earlier->close();
        showNamedWindow(name, className, {first, second, third});
    });
    // The class name is at index 1 in all four signatures, so one declaration fits them.
    for (const char* creator : {"GENOBJEKT", "GENSTOBJEKT", "GENKORVAOBJEKT", "GEN3PAROBJEKT"})
        declareLauncher(creator, "", {1});
}

void registerPrinting(Registry& names) {
    names.routine("TISK_DOKLADU", inCurrentUnit(&TISK_DOKLADU));
    names.routine("TISKNIREPORT", [](QString layout, QString type, QString alias, QString scope,
                                     QString before, QString after, bool asPdf) {
        TISKNIREPORT({layout, type, alias, scope, before, after, asPdf});
        return true;
    });
    names.routine("DELREPOVL", &DELREPOVL);
    names.routine("HLASENIDPH", [](const QString& module) { showWindow("OdvodDPH", {module}); });
    declareLauncher("TISK_DOKLADU", "tisk8");
    declareLauncher("DELREPOVL", "openLayout()");
    declareLauncher("HLASENIDPH", "OdvodDPH");
}

void registerImports(Registry& names) {
    names.routine("IMPCISL", &IMPCISL);
    names.routine("SYSIMPCISL", &SYSIMPCISL);
    // The second argument is accepted so that calls which pass a filter still match, but it has no
    // effect.
    names.routine("IMPROZKLKOD", [](const QString& window, const Value& /*filter*/) { IMPROZKLKOD(window); });
    declareLauncher("IMPCISL", [](std::span<const Value> arguments) {
        QStringList imports;
        // Index 1 is the action of IMPCISL. Names that missingNames() finds in its text are listed
        // as calls, so a name ABC becomes "ABC()". Without a second argument, or with one that
        // isn't text, the list stays empty.
        if (arguments.size() > 1 && arguments[1].is(ValueType::Text)) {
            for (const QString& name : missingNames(arguments[1].text()))
                imports << name + "()";
        }
        return imports;
    });
    declareLauncher("SYSIMPCISL", "ImpCisl");
    declareLauncher("IMPROZKLKOD", "improzklkod");
}

} // namespace

void registerCodeListLaunchers(Registry& names) {
    registerCreators(names);
    registerPrinting(names);
    registerPrintTables(names);
    registerPrintFormulas(names);
    registerImports(names);
}

} // namespace tavelorn
