#include "core/failures.h"
#include "platform/forms/desktop.h"
#include "platform/formula/registry.h"
#include "shell/all_modules.h"
#include "shell/attempt.h"
#include "shell/start/set_up.h"
#include "shell/start/start_program.h"
#include "ui/windows/progress.h"

using namespace tavelorn;

namespace {

/// What an update that failed has left may still be good for work, so the start goes on.
void setUpHome() {
    try {
        const sybott progress("Připravuji program");
        setUp(homeInstallation());
    } catch (const Error& failure) {
        showError("Instalaci se nepodařilo připravit.\n\n" + failure.message());
    }
}

} // namespace

int main(int count, char** arguments) {
    const Desktop desktop;
    setFailureHandler(reportFailure);

    bool ran = false;
    guarded([&] {
        registerAllModules(registry());
        if (!isInstallationHere())
            setUpHome();
        ran = runTavelorn(QStringList(arguments + 1, arguments + count));
    });
    return ran ? 0 : 1;
}
