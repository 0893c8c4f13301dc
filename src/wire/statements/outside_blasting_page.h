#pragma once

#include "platform/forms/lists/items.h"
#include "platform/tables/cursor.h"
#include "platform/tables/work_areas.h"
#include "platform/values/decimal.h"
#include "wire/statements/statement_page.h"

namespace tavelorn {

/// The outside blasting page (`etrysk`): rod sent to an outside processor to be blasted, and received back.
/// A dispatch gives up to ten batches of the grid one shipment number, records the vehicle and makes each
/// batch a statement row and an order that issues it and waits for it; "Tisk" prints the grid as the
/// delivery note VYDODL01. A receipt takes back, from one waiting order, no more than is still to come.
class OutsideBlastingPage : public StatementPage {
public:
    explicit OutsideBlastingPage(qvt02& window);

    int type() const override { return 5; }
    QString name() const override { return "etrysk"; }
    Layout layout() override;
    void load(const Record& row) override;
    bool save() override;

private:
    QString materialField() const override { return "IKOD"; }
    Layout grid();
    Layout receipt();
    Items batches();
    bool checkReceived();
    std::vector<RecordNumber> counted();
    bool refuses(const std::vector<RecordNumber>& numbers);
    /// Writes the shipment number, the vehicle and the processor into every grid row; the number, or
    /// nothing when it could not be had.
    QString markConsignment();
    bool dispatch();
    bool saveRow(const Record& row, const QString& shipment);
    bool receive();
    void print();
    void clearGrid();

    int smer_ = 1;
    Cursor rows_;
    /// The delivery note prints the grid under this name.
    Alias printed_{"morcur", rows_};
    QString prkod_, ospz_, oridic_, opoznamka_;
    QString odoklad_, indl_;
    Decimal inmnoz_, indist_;
};

} // namespace tavelorn
