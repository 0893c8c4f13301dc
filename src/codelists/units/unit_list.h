#pragma once

#include "codelists/lists/sycisl.h"

namespace tavelorn {

/// The list `syjedn` of the units of one module, which is chosen above it. Units are never deleted.
class UnitList : public sycisl {
public:
    explicit UnitList(const ListCall& call);

private:
    Layout layout() override;
    Layout searchBar() override;
    Formula condition() const override;
    bool allows(const QString& right) const override { return right != "DEL" && sycisl::allows(right); }
    void whenActivated(bool firstTime) override;

    /// Lists the units of the module.
    void genfiltr(const Record& module);

    Record module_;
};

} // namespace tavelorn
