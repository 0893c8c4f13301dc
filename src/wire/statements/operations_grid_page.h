#pragma once

#include "platform/forms/lists/combo_box.h"
#include "platform/tables/cursor.h"
#include "platform/values/decimal.h"
#include "wire/pricing/piece_rate.h"
#include "wire/statements/operation_order.h"
#include "wire/statements/statement_page.h"

#include <map>

namespace tavelorn {

/// The single-plant operations page (`klednov`): up to twenty operations of one plant's shift, a grid row
/// each, every one a batch of the plant's stock made into an output. The save makes each filled row a
/// statement row and a production order; a loaded shift is corrected row by row, each row rewriting its own
/// statement and order.
class OperationsGridPage : public StatementPage {
public:
    explicit OperationsGridPage(qvt02& window);

    int type() const override { return 7; }
    QString name() const override { return "klednov"; }
    Layout layout() override;
    /// The whole shift of the row: the plant's statements of the same worker, date, shift and order.
    void load(const Record& row) override;
    bool save() override;
    bool browses() const override { return false; }
    int cancelled() const override;

private:
    QString materialField() const override { return "ISCISLO"; }
    /// One filled grid row as the save takes it.
    struct Operation {
        int position = 0; ///< 1 for the grid's first row
        RecordNumber row = 0;
        Record fields;
        QString output, input, batch;
        Decimal issued, available;
        std::vector<BatchTake> takes;
        /// A new row whose input the stock cannot give yet: its order asks for it whole.
        bool ordered = false;
    };

    bool kruhspec() const;
    Items batches();
    Items machines() const;
    void takeBatch(ComboBox& combo);
    /// The value chosen in this row, written into it and every row below.
    void fillDown(const QString& field, const Value& value);
    void rowMoved();
    void leftRow(RecordNumber number);
    std::optional<Decimal> wageOf(const Record& row, QString& why) const;
    QString outputOf(const Record& row) const;
    bool prepare(Operation& operation);
    bool refusesLoaded(const Operation& operation);
    OperationOrder orderOf(const Operation& operation) const;
    Changes fieldsOf(const Operation& operation) const;
    bool saveOperation(const Operation& operation);
    void offerCard(const Operation& operation);
    void emptyRows();

    Cursor rows_;
    /// During a save: what its rows take of each layer, and of each input's stock.
    std::map<RecordNumber, Decimal> drawn_;
    std::map<QString, Decimal> claimed_;
    RecordNumber radek_ = 0;
    bool quiet_ = false;
    Decimal mu_, mc_, pu_, pc_;
};

} // namespace tavelorn
