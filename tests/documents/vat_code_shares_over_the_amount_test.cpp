// A VAT code whose shares claim more than the amount, chosen on a posting line that keeps a VAT record.

#include "core/messages.h"
#include "documents/posting/posting_window.h"
#include "handles/ucdphk.h"
#include "handles/uctype.h"
#include "unbalanced_journal_fixture.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

/// An accounting document whose one line debits 311 with 121, so that it lacks 121 to balance, and ZX: a VAT
/// code of 21 % whose one row claims a share of 150 % of the amount.
struct VatCodeSharesOverTheAmount : UnbalancedJournalFixture {
    VatCodeSharesOverTheAmount() {
        const Unit journal = books.unit("UD");
        journal.open(ucdphk::table)
            .insert({{ucdphk::dphkod, "ZX"},
                     {ucdphk::popis, "Chybný podíl"},
                     {ucdphk::proc, 21},
                     {ucdphk::cproc, 150},
                     {ucdphk::plm, 2},
                     {ucdphk::md, true},
                     {ucdphk::dal, true}});
    }

    /// Worked by hand: the total starts at the 121 that the document lacks. ZX's one row is the first of its
    /// code, so the remainder starts at 121 and its share is 121 × 150 / 100 = 181.50; the remainder 121 −
    /// 181.50 = −60.50 is negative, so the shares exceed the amount: the VAT routine says so (XXMAIN 2), the
    /// code box says it once more (POLOZKY 17), and the focus stays in the code box until the code is
    /// corrected. T21, chosen from the list, then splits the 121 into 100 and 21.
    void refusesZxThenTakesT21(const QString& account, const QString& codeBox, const QString& middleBox,
                               const QString& middleAfterT21) {
        user.start([this] { KontDokl(document, ""); });
        user.type("ucetno", account).press("Tab");
        user.type(codeBox, "ZX").press("Tab").sees("více než 100 %").click("OK");
        user.sees(messageText("POLOZKY", 17)).click("OK");
        EXPECT_EQ(user.focus(), codeBox);
        user.pick(codeBox, "T21"); // the corrected code, chosen from the box's list
        EXPECT_EQ(user.text(codeBox), "T21");
        EXPECT_EQ(user.text(middleBox), middleAfterT21);
    }
};

// On a line of a VAT-record account the code is odkazc and the base box shows 100 once T21 is taken.
TEST_F(VatCodeSharesOverTheAmount, IsRefusedOnAVatLine) {
    refusesZxThenTakesT21("343", "odkazc", "odkazn", "100,00");
}

// On a line of a VAT-bearing account the code is dphkod and the VAT box shows 21 once T21 is taken.
TEST_F(VatCodeSharesOverTheAmount, IsRefusedOnAVatBearingLine) {
    Cursor accounts = books.unit("UD").open(uctype::table, "ucetno");
    ASSERT_TRUE(accounts.seek("518"));
    accounts.update({{uctype::evid, "DK"}});
    refusesZxThenTakesT21("518", "dphkod", "castkadph", "21,00");
}

// The refused code corrected as it was entered, by typing. T21 typed and accepted (base 100) is typed over by
// ZX, which is refused; the user then types T21 over ZX in the box that kept the focus. The box then holds
// T21, and leaving it gives base 100 with no message.
TEST_F(VatCodeSharesOverTheAmount, ARefusedCodeIsCorrectedByTypingOverIt) {
    user.start([this] { KontDokl(document, ""); });
    user.type("ucetno", "343").press("Tab");
    user.type("odkazc", "T21").press("Tab");
    ASSERT_EQ(user.text("odkazn"), "100,00");
    user.type("odkazc", "ZX").press("Tab").sees("více než 100 %").click("OK");
    user.sees(messageText("POLOZKY", 17)).click("OK");
    user.type("odkazc", "T21");
    EXPECT_EQ(user.text("odkazc"), "T21");
    user.press("Tab");
    EXPECT_FALSE(user.isAsked("více než 100 %"));
    EXPECT_EQ(user.text("odkazn"), "100,00");
}

} // namespace
} // namespace tavelorn
