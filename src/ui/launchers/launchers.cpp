/*
 * Creates windows through the registry by class name and shows them, so nothing here needs a
 * window's own header. For launchers that go through showNamedWindow, the public name settles what
 * happens: a name made from a unit or module brings back the window already open, while
 * uniqueName() gives a further one. The class is a constant, the caller's choice, or the text
 * stored for the module in the symods table.
 */
#include "ui/launchers/launchers.h"

#include "core/access/rights.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/symods.h"
#include "platform/forms/desktop.h"
#include "platform/forms/window.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"

namespace tavelorn {

std::shared_ptr<Window> showWindow(const QString& className, std::vector<Value> arguments) {
    const BusyCursor busy;
    const auto window = Window::from(registry().create(className.trimmed(), std::move(arguments)));
    if (window)
        window->show();
    return window;
}

std::shared_ptr<Window> showNamedWindow(const QString& name, const QString& className,
                                        std::vector<Value> arguments) {
    const BusyCursor busy;
    std::shared_ptr<Window> window = Window::named(name);
    if (!window) {
        // Reached only when no window has the name; otherwise the class and arguments are ignored.
        // The constructor gets the name first, so GENMODUL's {module, unit} arrives as name,
        // module, unit.
        arguments.insert(arguments.begin(), name);
        window = Window::from(registry().create(className.trimmed(), std::move(arguments)));
        if (!window)
            return nullptr;
        // Without this, Window::named would not find the window and the next call would create a
        // second one.
        window->setPublicName(name);
    }
    window->show();
    return window;
}

QString moduleWindowClass(const QString& module) {
    Cursor modules = openTable(symods::table, "kod");
    modules.seek(upper(module));
    return modules[symods::vzor].trimmed();
}

void GENMODUL(const QString& module) {
    const QString className = moduleWindowClass(module);
    if (className.isEmpty())
        Chyba("SYSTEM", 2);
    else
        showNamedWindow(uniqueName(), className, {upper(module), session().currentUnit(module)});
}

bool KONTRMODUL(const QString& module) {
    return !session().currentUnit(module).isEmpty() && Ispris("LOOK", {module}) &&
           openTable(symods::table, "kod").seek(upper(module));
}

void GENSYMODS() {
    // This right denies: a user who holds it gets no window and no message.
    if (!Ispris("BLOKSYMODS", {"SY"}))
        showNamedWindow("wsymods00", "symods00");
}

void STAVZB() {
    showNamedWindow("STAVZB" + session().gskakt, "stav");
}

void SELJEDN(const QString& module) {
    showNamedWindow("g_" + module + "vyber", "seljedn", {module});
}

void GENSEST(const QString& report, const QString& unit, const QString& display) {
    showNamedWindow(uniqueName(), "gensest", {report, unit, display});
}

void UPRAVCISL(const QString& className) {
    std::vector<Value> arguments;
    // The constructor receives the values in this order, so it must match the order of its
    // parameters.
    for (const char* name : {"CislModul", "cisljednno", "CislFiltr", "refali"})
        arguments.push_back(Formula(QString("m.") + name).evaluate());
    if (const auto window = Window::from(registry().create(className.trimmed(), std::move(arguments)))) {
        window->showModal();
        window->close();
    }
}

} // namespace tavelorn
