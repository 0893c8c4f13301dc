#include "support/test_shell.h"

#include "platform/formula/registry.h"
#include "shell/all_modules.h"
#include "shell/start/start_program.h"

namespace tavelorn {

TestShell::TestShell() {
    registry().clear();
    registerAllModules(registry());
    // The program's windows choose their layouts among the classes that the installation lists.
    listClasses();
}

User& TestShell::start(const QStringList& arguments) {
    running_ = true;
    return user.start([this, arguments] {
        runTavelorn(arguments);
        running_ = false;
    });
}

User& TestShell::logIn(const QString& name, const QString& password) {
    if (!running_)
        start();
    return user.type("jmeno", name).type("heslo", password).press("ENTER");
}

} // namespace tavelorn
