#pragma once

#include "codelists/lists/sycisl.h"

namespace tavelorn {

/// The plain list of goods, which refuses to delete an item that documents or stock still name.
class GoodsList : public sycisl {
public:
    using sycisl::sycisl;

private:
    bool mayDelete(const Record& row) override;
};

} // namespace tavelorn
