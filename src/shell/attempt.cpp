/*
 * Wraps a step in guarded() and shows a box itself for NotAvailable; the answer is true only if
 * the step ran to its end.
 */
#include "shell/attempt.h"

#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"

namespace tavelorn {

bool attempt(const Work& step) {
    bool done = false;
    guarded([&] {
        try {
            step();
            done = true;
        } catch (const NotAvailable& missing) {
            showError(missing.message());
        }
    });
    return done;
}

void showError(const QString& text) {
    prompter().ask({text, "Chyba", MessageIcon::Warning});
}

} // namespace tavelorn
