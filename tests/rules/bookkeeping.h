#pragma once

#include "core/messages.h"
#include "core/writes/row_writes.h"
#include "core/writes/working_copy.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "rules/module.h"
#include "rules/refusals.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tavelorn {

/// A firm whose rows are written directly, as the save of a document would. Lines are of item A1 at location
/// 01 with 21 % VAT, unless their changes say otherwise, and rows are named by their keys.
class Bookkeeping : public testing::Test {
protected:
    Cursor open(TableStem table, const QString& tag = {}) const { return firm.unit("FV").open(table, tag); }

    DocumentNumber document(const QString& module, const Changes& changes = {});
    /// On the side of its document, with all its quantity ordered.
    QString request(const DocumentNumber& order, Decimal quantity, Decimal net, const Changes& changes = {});
    /// On the side of its document, and direct unless the changes name a request.
    QString item(const DocumentNumber& invoice, Decimal quantity, Decimal net, const Changes& changes = {});
    /// A delivery for the request, on a note of its own.
    QString deliver(const QString& request, Decimal quantity, const Changes& changes = {});
    QString correct(const QString& delivery, Decimal quantity);
    /// A received invoice whose one item is delivered at once. Answers the item.
    QString buy(Decimal quantity, Decimal net, const Changes& changes = {});
    /// The same for an issued one.
    QString sell(Decimal quantity, Decimal net, const Changes& changes = {});
    /// A line of the ledger in the home currency. Answers its IDENT.
    QString post(const DocumentNumber& document, const QString& cause, const QString& account, bool debit,
                 Decimal amount, const DocumentNumber& openItem = {}, const Changes& changes = {});
    static Changes amounts(Decimal quantity, Decimal net);

    Record change(TableStem table, const QString& key, const Changes& changes);
    void cancel(TableStem table, const QString& key);

    /// Blank when there is no such row.
    Record row(TableStem table, const QString& key) const;
    Record header(const DocumentNumber& document) const { return row(sypohb::table, document.text()); }
    Record state(const QString& location = "01", const QString& code = "A1") const;
    Record unitRow(const QString& module) const { return firm.unit(module).row(); }
    QString deliveryOf(const QString& request) const;

    /// The document's lines, sorted: "B Dr 343 210 base 1000", "C Cr 111 1000 {FP}".
    QStringList lines(const DocumentNumber& document) const;
    QStringList linesOf(const QString& key) const { return lines(DocumentNumber(key)); }
    Decimal balance(const QString& account) const;
    /// The request's FIFO rows in stored order: "10/1000 left 4/400 invoiced 1000", "waiting 5", "S1: 1/50".
    QStringList pieces(const QString& request) const;
    /// Those fields of the row, separated by blanks.
    static QString figures(const Record& row, std::initializer_list<Field<Decimal>> fields);

    /// The write is refused for this reason, is logged, and changes no stock and no line.
    void expectRefusal(Refused reason, const std::function<void()>& write);

    TestFirm firm{{registerRules}};
    /// The flags and copies for every write.
    WriteContext flags;
    Date today{2026, 3, 2};

private:
    WriteContext contextFor(const DocumentNumber& document, bool isReceipt) const;
    Record line(TableStem table, const DocumentNumber& document, Decimal quantity, Decimal net) const;
    QString directItem(const QString& module, Decimal quantity, Decimal net, const Changes& changes);
};

} // namespace tavelorn
