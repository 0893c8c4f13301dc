#pragma once

#include "codelists/lists/sycisl.h"

namespace tavelorn {

/// The list `skjelo` of stock locations. It is never a pick list: its choose button opens the annual
/// stock-taking.
class LocationList : public sycisl {
public:
    explicit LocationList(const ListCall& call);

private:
    Layout layout() override;
    bool mayDelete(const Record& location) override;
    void vyber() override;

    QString riokno_ = "SKRIED"; // the stock-taking editor
};

} // namespace tavelorn
