// The steps that an invoice's save takes after its items.

#include "documents/framework/document_opening.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/storage/store.h"
#include "support/books_test.h"
#include "trade/common/invoice_saving.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

using InvoiceSaving = BooksTest;

// The item postings take the invoice's date together: a write that fails among them leaves them all as they
// were, and the next attempt dates them all.
TEST_F(InvoiceSaving, TheItemPostingsAreDatedAllOrNone) {
    books.write("FP", {{"A1", 20, 100}, {"A2", 20, 100}});
    const DocumentNumber order = books.write("OP", {{"A1", 2, 200}, {"A2", 3, 300}});
    const DocumentNumber invoice = books.invoice(order);
    EditedDocument document(books.unitOf(invoice));
    ASSERT_TRUE(nactidata(document, invoice));
    const Date dated(2026, 1, 5);
    document.header().set(sypohb::phdat, dated);

    Cursor ledger = document.unit().open(uckohb::table, "doklad");
    const auto datesOfItems = [&] {
        QStringList dates;
        for (const Record& line : ledger.startingWith(invoice, Prefix{"B"}))
            dates << line[uckohb::odkazd].toKey();
        return dates;
    };
    const QStringList before = datesOfItems();
    ASSERT_GE(before.size(), 2);
    ASSERT_FALSE(before.contains(dated.toKey()));

    int writes = 0;
    setWriteFault([&](const QString& table) {
        if (table == ledger.tableName() && ++writes == 2)
            throw Error("Disk je plný.");
    });
    {
        const auto off = qScopeGuard([] { setWriteFault({}); });
        EXPECT_THROW(dateItemPostings(document, {"B"}, sypohb::phdat), Error);
    }
    EXPECT_EQ(datesOfItems(), before);

    dateItemPostings(document, {"B"}, sypohb::phdat);
    EXPECT_EQ(datesOfItems(), QStringList(before.size(), dated.toKey()));
}

} // namespace
} // namespace tavelorn
