#pragma once

namespace tavelorn {

class Registry;

/// Document states, the state actions, the state-change windows and the task list.
void registerWorkflow(Registry& names);

} // namespace tavelorn
