#include "core/writes/working_copy.h"
#include "documents/saving/save_document.h"
#include "handles/skkomp.h"
#include "handles/skschb.h"
#include "platform/storage/store.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

class CancelledItemParts : public BooksTest {};

// Cancelling the order item K1 cancels its component and serial rows in the work copies, and none of the item
// K10, whose key K1 begins.
TEST_F(CancelledItemParts, AnItemTakesItsOwnComponentsAndSerialNumbersWithIt) {
    Cursor components = MkDoc(books.unit("SK").open(skkomp::table));
    Cursor numbers = MkDoc(books.unit("SK").open(skschb::table));
    for (const char* item : {"K1", "K10", "K1"}) {
        components.insert({{skkomp::cislopz, item}});
        numbers.insert({{skschb::cislopz, item}});
    }
    RUSPOLS(ItemKind::Request, "K1", &numbers, &components);

    std::vector<bool> cancelledComponents, cancelledNumbers;
    for (const Record& row : components.openAgain().all())
        cancelledComponents.push_back(row[skkomp::zruseno]);
    for (const Record& row : numbers.openAgain().all())
        cancelledNumbers.push_back(row[skschb::zruseno]);
    EXPECT_THAT(cancelledComponents, testing::ElementsAre(true, false, true));
    EXPECT_THAT(cancelledNumbers, testing::ElementsAre(true, false, true));
}

} // namespace
} // namespace tavelorn
