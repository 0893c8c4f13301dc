#include "documents/posting/posting_window.h"
#include "handles/uctype.h"
#include "unbalanced_journal_fixture.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::AnyOf;
using testing::Eq;

/// An accountant at the posting window of the unbalanced document.
struct PostingVatBoxes : UnbalancedJournalFixture {};

// The document lacks 121 to balance. A line on the VAT account 343 offers its three boxes under their labels,
// the total starting at 121; choosing T21 splits it by hand into base 100 and VAT 21, and the VAT becomes the
// line's amount on its side.
TEST_F(PostingVatBoxes, AVatLineStartsAtWhatTheDocumentLacksAndSplitsItByTheCode) {
    user.start([this] { KontDokl(document, ""); });
    user.type("ucetno", "343").press("Tab");
    user.sees("Kód DPH").sees("Základ DPH").sees("Celkem s DPH");
    EXPECT_EQ(user.text("celkcn"), "121,00");
    user.type("odkazc", "T21").press("Tab");
    EXPECT_EQ(user.text("odkazn"), "100,00");
    EXPECT_THAT(user.text("mdcastka") + "/" + user.text("dalcastka"),
                AnyOf(Eq("21,00/0,00"), Eq("0,00/21,00")));
}

// A line on an account of record type DK labels its middle box as the VAT, and starts its total at 121 too.
TEST_F(PostingVatBoxes, AVatBearingLineLabelsItsVatAndStartsAtWhatTheDocumentLacks) {
    Cursor accounts = books.unit("UD").open(uctype::table, "ucetno");
    ASSERT_TRUE(accounts.seek("518"));
    accounts.update({{uctype::evid, "DK"}});
    user.start([this] { KontDokl(document, ""); });
    user.type("ucetno", "518").press("Tab");
    user.sees("Kód DPH").sees("Částka DPH").sees("Celkem s DPH");
    EXPECT_EQ(user.text("celkcastka"), "121,00");
    EXPECT_EQ(user.text("dphkod"), "");
    user.type("dphkod", "T21").press("Tab");
    EXPECT_EQ(user.text("castkadph"), "21,00");
    EXPECT_THAT(user.text("mdcastka") + "/" + user.text("dalcastka"),
                AnyOf(Eq("100,00/0,00"), Eq("0,00/100,00")));
}

} // namespace
} // namespace tavelorn
