#pragma once

namespace tavelorn {

class Registry;

/// The task editor, the task list, the task launcher and the unit number functions.
void registerTasks(Registry& names);

} // namespace tavelorn
