#include "accounting/module.h"
#include "codelists/module.h"
#include "documents/module.h"
#include "documents/posting/posting_window.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::AnyOf;
using testing::Eq;

/// An accountant at the posting window of an accounting document whose one line debits 311 with 121.
struct PostingVatBoxes : testing::Test {
    PostingVatBoxes() {
        books.on(Date(2026, 3, 2));
        const Unit journal = books.unit("UD");
        document = openHeaders(journal).insert({{sypohb::mena, "Kč"}, {sypohb::phdat, Date(2026, 3, 2)}},
                                               WriteContext(journal))[sypohb::doklad];
        journal.open(uckohb::table)
            .insert({{uckohb::doklad, document},
                     {uckohb::pricina, "Z"},
                     {uckohb::ucetno, "311"},
                     {uckohb::ucstr, true},
                     {uckohb::datum, Date(2026, 3, 2)},
                     {uckohb::dmena, "Kč"},
                     {uckohb::castka, 121_d},
                     {uckohb::dcastka, 121_d}},
                    WriteContext(journal));
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    User user;
    DocumentNumber document;
};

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
