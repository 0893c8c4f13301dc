#pragma once

#include "codelists/lists/sycisl.h"

namespace tavelorn {

/// The list `sylusk` of the open firm's users. One who is logged in or serves as a template cannot be
/// deleted.
class UserList : public sycisl {
public:
    using sycisl::sycisl;

private:
    Formula condition() const override;
    bool mayDelete(const Record& user) override;
    void zrus() override;
};

} // namespace tavelorn
