#pragma once

#include "codelists/lists/sycisl.h"

namespace tavelorn {

/// The list `uctype` of the chart of accounts. It lists the accounts whose numbers begin with the text of its
/// box, and keeps an account from being deleted while the books or a module need it.
class AccountList : public sycisl {
public:
    explicit AccountList(const ListCall& call);

private:
    Layout searchBar() override;
    Formula condition() const override;
    bool mayDelete(const Record& account) override;

    /// The same condition as the grid's restriction, for a list that is filtered by its grid.
    void genfiltr(bool withoutRefresh);
    Formula prefixCondition() const;

    QString prefix_;
};

} // namespace tavelorn
