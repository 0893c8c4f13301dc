#pragma once

#include "codelists/lists/sycisl.h"

namespace tavelorn {

/// The plain browser: a list window that consults no right and offers no pick and no updates, so only an
/// administrator's menu rows may lead to one. Its buttons are Command1 (close) to Command4 (delete).
class sycislbr : public sycisl {
public:
    using sycisl::sycisl;

protected:
    Layout layout() override;
    bool allows(const QString&) const override { return true; }
};

} // namespace tavelorn
