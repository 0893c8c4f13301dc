#pragma once

#include "platform/forms/window.h"

namespace tavelorn {

/// The module menu window, where the user starts after the login. GENSYMODS opens the session's only one.
class symods00 : public Window {
public:
    explicit symods00(const QString& InName);

private:
    Layout layout() override;
    void onActivate() override;
    Layout moduleGroup(const QString& title, const QStringList& codes);

    QStringList shown_;
};

/// Shows that window, also to a user who does not get it after the login.
void showModuleMenu();

} // namespace tavelorn
