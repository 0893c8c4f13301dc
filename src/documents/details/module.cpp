/*
 * Enters the detail windows and the check routines of their fields in the registry under the names
 * by which formulas reach them. registerDetails hands the same registry to four helpers, one per
 * group of windows. A hook receives the path of its window as text; the handler resolves that path
 * to the open window and passes the check on to it, so no handler keeps a window of its own.
 */
#include "documents/details/module.h"

#include "documents/details/component_window.h"
#include "documents/details/description_windows.h"
#include "documents/details/instalment_window.h"
#include "documents/details/level_fields.h"
#include "documents/details/link_window.h"
#include "documents/details/serial_window.h"
#include "handles/skkomp.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

/// The window that a hook is given the path of.
template <class Class>
Class& windowAt(const QString& path, const char* hook) {
    // The local shared pointer ends with this function while the caller goes on with a reference,
    // so the window must be owned elsewhere for the length of the check. A path to a window of
    // another class gives null and ends in the error below.
    const auto window = std::dynamic_pointer_cast<Class>(Window::from(Formula(path).evaluate()));
    if (!window)
        throw Error(QString("Kontrola %1 nepatří k okně %2.").arg(hook, path));
    return *window;
}

void registerSerialNumbers(Registry& names) {
    names.window<polsc, QString, bool, bool, bool>("polsc");
    names.window<polsc02, QString, bool, bool, bool>("polsc02");
    names.window<polsc1, QString, QString, QString, QString, QString>("polsc1");
    names.routine("V_SCISLO", [](const QString& path, bool messageBoxes) {
        return windowAt<polsc>(path, "V_SCISLO").checkNumber(messageBoxes);
    });
    names.routine("V_SCMNOZ", [](const QString& path, bool messageBoxes) {
        return windowAt<polsc>(path, "V_SCMNOZ").checkQuantity(messageBoxes);
    });
}

// These resolve their path in levelHook, which accepts whatever window implements LevelWindow, so
// they do not go through windowAt.
void registerReservationLevels(Registry& names) {
    names.routine("V_DMNOBJE", [](const QString& path) { return levelHook(path, Level::Obje); });
    names.routine("V_DMNREZE", [](const QString& path) { return levelHook(path, Level::Reze); });
    names.routine("V_DMNBLOK", [](const QString& path) { return levelHook(path, Level::Blok); });
    names.routine("V_DMNPOVO", [](const QString& path) { return levelHook(path, Level::Povo); });
    names.routine("V_DODMNOZ", &deliveredQuantityHook);
}

void registerComponents(Registry& names) {
    names.window<polrozkl, QString, bool>("polrozkl");
    const std::pair<const char*, FieldHandle> hooks[]{
        {"V_ROZKOD", skkomp::kod},        {"V_ROZMNOZ", skkomp::mnoz},      {"V_ROZDJCEN", skkomp::djcena},
        {"V_ROZSLPRO", skkomp::slevproc}, {"V_ROZCNPRO", skkomp::cenaproc}, {"V_ROZSLTYP", skkomp::slevtyp},
        {"V_ROZCNTYP", skkomp::cenatyp},
    };
    // Each handler copies its hook name and field, because the table is gone once this function
    // returns.
    for (const auto& [hook, field] : hooks) {
        names.routine(hook, [hook, field](const QString& path) {
            return windowAt<polrozkl>(path, hook).checkField(field);
        });
    }
}

void registerDescriptions(Registry& names) {
    names.window<descdokl, QString, int, QString>("descdokl");
    names.window<descdokl1, QString, int, QString>("descdokl1");
    names.window<doplnpopisy, DocumentNumber, QString, bool>("doplnpopisy");
    names.window<detskal>("detskal");
    // The types repeat the parameters of the detdokl constructor in order: the text, then the six
    // flags.
    names.window<detdokl, QString, bool, bool, bool, bool, bool, bool>("detdokl");
}

} // namespace

void registerDetails(Registry& names) {
    registerSerialNumbers(names);
    registerReservationLevels(names);
    registerComponents(names);
    registerDescriptions(names);
}

} // namespace tavelorn
