#pragma once

namespace tavelorn {

class StateActions;

/// Puts every state action that a state row may name into the registry: those built, and the rest under
/// their gates, so that a state naming one of those fails plainly only when it would act.
void registerStateActions(StateActions& actions);

} // namespace tavelorn
