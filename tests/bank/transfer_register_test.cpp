// The register of payment transfers: its button cancels the selected transfer.

#include "accounting/module.h"
#include "bank/module.h"
#include "codelists/module.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct TransferRegister : testing::Test {
    TransferRegister() { books.on(Date(2026, 3, 2)); }

    /// A transfer of 300 whose lines are gone or were never written, with its count of edits.
    DocumentNumber transfer(int edits) {
        const Unit unit = books.unit("UP");
        return openHeaders(unit).insert({{sypohb::mena, "Kč"},
                                         {sypohb::vystdat, Date(2026, 3, 2)},
                                         {sypohb::popis, "Převod zálohy"},
                                         {sypohb::devcastka, 300},
                                         {sypohb::castka, 300},
                                         {sypohb::pocopra, edits}},
                                        WriteContext(unit))[sypohb::doklad];
    }

    void cancel(const DocumentNumber& number) {
        user.pick("doklady", books.header(number)[sypohb::cislodokl].toString(0)).click("Zruš úhradu");
        user.sees("Opravdu chcete převod úhrady zrušit?").click("OK");
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting, registerBank}};
    Bookkeeper books{firm.database()};
    User user;
};

// Worked by hand: a transfer of 300 without lines, cancelled, has amounts 0, the cancel text and one edit
// more; cancelled again, one edit more still. A blocked transfer (−1) has its amounts zeroed and stays
// blocked.
TEST_F(TransferRegister, ACancelZeroesTheTransferAndCountsAnEditButLeavesABlockAsItIs) {
    const DocumentNumber open = transfer(0), blocked = transfer(-1);
    user.start([] { GENMODUL("UP"); });
    cancel(open);
    Record header = books.header(open);
    EXPECT_EQ(header[sypohb::devcastka], 0_d);
    EXPECT_EQ(header[sypohb::castka], 0_d);
    EXPECT_EQ(header[sypohb::popis], "Převod úhrady zrušen");
    EXPECT_EQ(header[sypohb::pocopra], 1);
    EXPECT_FALSE(header[sypohb::datopra].date().isEmpty()) << "stamped as changed";
    EXPECT_TRUE(books.postings(open).isEmpty());
    cancel(open);
    EXPECT_EQ(books.header(open)[sypohb::pocopra], 2);

    cancel(blocked);
    EXPECT_EQ(books.header(blocked)[sypohb::devcastka], 0_d);
    EXPECT_EQ(books.header(blocked)[sypohb::pocopra], -1) << "still blocked";
}

} // namespace
} // namespace tavelorn
