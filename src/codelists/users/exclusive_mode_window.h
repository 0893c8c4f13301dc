#pragma once

#include "platform/tables/cursor.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// Shows the states of the firm's users, and takes the firm into exclusive mode and back.
class sysrezim : public mainform {
public:
    explicit sysrezim(const QString& name);

private:
    Layout layout() override;
    bool init() override;

    /// Reads the users anew.
    void nastavsql();
    void makeExclusive();
    void makeShared();

    Cursor users_;
    bool holdsMode_ = false;
    bool isPending_ = false;
};

} // namespace tavelorn
