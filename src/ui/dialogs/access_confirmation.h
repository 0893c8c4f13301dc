#pragma once

#include "platform/forms/window.h"

namespace tavelorn {

/// Asks for a login name and a password once more, before a sensitive operation.
class konfirmwin : public Window {
public:
    /// Whether they were those of a user, and of the firm of this number when one is given.
    static bool vratlogin(int firma = 0);

    explicit konfirmwin(int firma);

private:
    Layout layout() override;
    void verify();

    int firma_;
    int opakuj_ = 0; // failed attempts
    QString jmeno_;
    QString heslo_;
};

} // namespace tavelorn
