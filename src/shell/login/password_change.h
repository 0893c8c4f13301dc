#pragma once

#include "platform/forms/window.h"

namespace tavelorn {

/// Lets the user change their own password, one box after another.
class sypsch00 : public Window {
public:
    sypsch00();

private:
    enum Step { OldPassword, NewPassword, Repetition };

    Layout layout() override;
    bool checkOld();
    bool checkNew();
    void finish();
    void proceed();

    Step step_ = OldPassword;
    int pocpok_ = 5; // attempts left for the old password
    QString old_;
    QString new_;
    QString repeated_;
};

} // namespace tavelorn
