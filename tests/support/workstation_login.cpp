#include "support/workstation_login.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/sylusk.h"
#include "platform/formula/registry.h"
#include "shell/all_modules.h"

namespace tavelorn {

std::unique_ptr<yksystem> logInAsWorkstation(const QString& user) {
    registerAllModules(registry());
    session().reset();
    auto application = std::make_unique<yksystem>(StartParameters{});
    Cursor row = openTable(sylusk::table, "jmeno");
    if (!application->Init() || !row.seek(user, 1) || !application->adduser(row.record()))
        return nullptr;
    return application;
}

Answer WorkstationUser::showMessage(const Message& message) {
    last = message.text;
    return answers_ == Answers::FirstButton ? message.buttons.front() : message.dismissal();
}

} // namespace tavelorn
