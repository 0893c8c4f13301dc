// The document links window shows the tables as they stand when a page is turned to: a posting cancelled by
// another login meanwhile is gone when the user comes back to its page.

#include "documents/details/link_window.h"
#include "handles/uckohb.h"
#include "windows_test_set.h"

namespace tavelorn {
namespace {

struct LinksShownAnew : WindowsTest {};

TEST_F(LinksShownAnew, APageTurnedToShowsWhatOthersChangedMeanwhile) {
    books.write("FP", {{"A1", 10, 100}});
    const DocumentNumber invoice = books.write("FV", {{"A1", 2, 150}, {"A2", 1, 80}});
    document_ = std::make_unique<EditedDocument>(books.unit("FV"));
    document().header() = books.header(invoice);
    openDetail([](DetailsTestDocument& window) {
        window.createDetail<detdokl>("detaildokladu", "", true, false, false, true, false, false)->show();
    });
    user.page("Kontace");
    const size_t postings = user.rows("soub4").size();
    ASSERT_GT(postings, 0u);

    Cursor ledger = books.unit("FV").open(uckohb::table, "DOKLAD");
    ASSERT_TRUE(ledger.seek(invoice));
    ledger.update({{uckohb::zruseno, true}});
    user.page("Požadavky");
    EXPECT_EQ(user.rows("soub1").size(), 2u);
    user.page("Kontace");
    EXPECT_EQ(user.rows("soub4").size(), postings - 1);
}

} // namespace
} // namespace tavelorn
