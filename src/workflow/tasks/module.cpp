/*
 * Binds the names by which formulas and other windows create the task windows or call the task
 * routines to the code behind them.
 */
#include "workflow/tasks/module.h"

#include "platform/formula/registry.h"
#include "workflow/tasks/editor/task_editor.h"
#include "workflow/tasks/launching/add_task.h"
#include "workflow/tasks/list/task_list.h"
#include "workflow/tasks/numbers/unit_numbers.h"

namespace tavelorn {

void registerTasks(Registry& names) {
    names.objectClass("zpracukol", [](std::span<Value> arguments) {
        // The arguments go by position: the task list passes number, edit flag and window name,
        // and the launcher adds document and due date.
        return Window::createForName<zpracukol>(TaskCall::from(arguments));
    });
    registerList<TaskList>(names, "syukol");
    names.routine("PRIDEJUKOL", &PRIDEJUKOL);
    names.routine("PROJZIDOPK", &PROJZIDOPK);
    names.routine("VSZCDOKL", &VSZCDOKL);
    names.routine("VCZPROJ", &VCZPROJ);
    names.routine("VCZPOLOZKY", &VCZPOLOZKY);
}

} // namespace tavelorn
