#pragma once

#include "platform/values/decimal.h"
#include "wire/statements/statement_page.h"

namespace tavelorn {

/// The wage page (`np`): the time-work hours of a shift, the kind of work and how its wage is settled. Each
/// save writes one statement row; it computes no wage and makes no order.
class WagePage : public StatementPage {
public:
    using StatementPage::StatementPage;

    int type() const override { return 6; }
    QString name() const override { return "np"; }
    Layout layout() override;
    void load(const Record& row) override;
    bool save() override;

private:
    QString materialField() const override { return "ISCISLO"; }
    QString iscislo_;
    Decimal mc_, pc_, castka_;
    /// 1 fixed rate, 2 hourly average, 3 amount.
    int pruvlakm1_ = 1;
};

} // namespace tavelorn
