#include "workflow/tasks/module.h"

#include "platform/formula/registry.h"
#include "workflow/tasks/editor/task_editor.h"
#include "workflow/tasks/list/task_list.h"

namespace tavelorn {

void registerTasks(Registry& names) {
    names.objectClass("zpracukol", [](std::span<Value> arguments) {
        return Window::createForName<zpracukol>(TaskCall::from(arguments));
    });
    registerList<TaskList>(names, "syukol");
}

} // namespace tavelorn
