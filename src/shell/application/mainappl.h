#pragma once

#include "platform/formula/script_object.h"
#include "shell/start/start_parameters.h"

namespace tavelorn {

inline const QString INIT_HLAV = "Tavelorn";

/// The base of the application object: the installation's tables, the menu bar, and the members by which
/// formulas and lower layers reach the shell.
class mainappl : public ScriptObject {
public:
    /// Closes all tables and menus.
    ~mainappl() override;

    /// Makes an object a member, such as "systemtool", for as long as it lives.
    void addMember(const QString& name, Object& object);
    std::optional<Value> member(const QString& name) override;

    /// Builds the menu bar that is shown while nobody is logged in.
    void showMenuBeforeLogin();

    StartParameters parameters;

protected:
    explicit mainappl(StartParameters given);

    /// Opens the installation. False, after a message, when it is not whole.
    bool Init();
    /// Builds the user's menu bar.
    void menugen();

private:
    void openmain();
    void openStartFirm();

    std::map<QString, Value> members_;
    Scope lent_;
};

} // namespace tavelorn
