#include "documents/saving/item_kind.h"
#include "handles/skuchb.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using CancelledNamesakes = BooksTest;

// By hand: a bought invoice of A1 and A2; A2 is cancelled, a second line of 2 A1 added in its place and
// cancelled too. Whatever key the new line was given, both cancelled rows stay, under keys of their own that
// begin with the document's number in small letters. The cancels take their receipts with them, as the
// caller asks, so only the first A1 is in stock.
TEST_F(CancelledNamesakes, AnItemCancelledUnderTheKeyOfOneCancelledBeforeKeepsBoth) {
    books.options.DEL_DODACI_LIST = true;
    const DocumentNumber bought = books.write("FP", {{"A1", 1, 100}, {"A2", 1, 100}});
    ASSERT_TRUE(books.cancel(bought, 1));
    ASSERT_TRUE(books.add(bought, {{"A1", 2, 100}}));
    ASSERT_EQ(books.lines(bought).size(), 2u);
    ASSERT_TRUE(books.cancel(bought, 1));

    const QString lowered = bought.itemKey(1).left(12).toLower();
    QStringList cancelled, live;
    for (const Record& row : openItems(books.unitOf(bought), ItemKind::Invoice).all()) {
        const QString key = row[skuchb::cislouc];
        if (key.left(12).toUpper() != bought.itemKey(1).left(12))
            continue;
        (row[skuchb::zruseno] ? cancelled : live) << key;
        if (row[skuchb::zruseno]) {
            EXPECT_EQ(key.left(12), lowered) << key;
            EXPECT_EQ(key.trimmed().size(), 20) << key;
        }
    }
    EXPECT_EQ(live.size(), 1);
    ASSERT_EQ(cancelled.size(), 2);
    EXPECT_NE(cancelled[0], cancelled[1]);
    EXPECT_EQ(books.stock("A1"), 1_d);
    EXPECT_EQ(books.stock("A2"), 0_d);
}

} // namespace
} // namespace tavelorn
