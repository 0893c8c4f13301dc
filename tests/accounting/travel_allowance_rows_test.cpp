// The country of a travel order's item at the keys: the allowance row in force at the order's tax date gives
// the item its currency, and an emptied country puts the item back in the order's currency, which then stays.

#include "accounting/module.h"
#include "accounting/travel/travel_order_saving.h"
#include "codelists/module.h"
#include "documents/module.h"
#include "handles/uccpn1.h"
#include "handles/uccppl.h"
#include "handles/uccpri.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A travel order of ALFA of 2 March with one accommodation, opened from the register for editing.
struct TravelAllowanceRows : testing::Test {
    TravelAllowanceRows() {
        books.on(Date(2026, 3, 2));
        books.addRate("EUR", Date(2026, 3, 1), 25);
        books.addRate("USD", Date(2026, 3, 1), 22);
        // A row of Slovakia that begins only after the order's tax date, in another currency.
        firm.unit("UC")
            .open(uccpn1::table)
            .insert({{uccpn1::zeme, "SK"},
                     {uccpn1::datum, Date(2026, 4, 1)},
                     {uccpn1::mena, "USD"},
                     {uccpn1::nahrada, 99}});
        const Unit unit = firm.unit("CP");
        EditedDocument doc(unit);
        doc.newCopies();
        doc.header()
            .set(uccpri::prno, unit.partnerUnit())
            .set(uccpri::prkod, "ALFA")
            .set(uccpri::mena, "Kč")
            .set(uccpri::kurzmn, 1)
            .set(uccpri::vystdat, Date(2026, 3, 2))
            .set(uccpri::phdat, Date(2026, 3, 2));
        Record stay = doc.items().newRecord();
        stay.set(uccppl::cislouc, doc.nextItemKey())
            .set(uccppl::typ, "UB")
            .set(uccppl::mena, "Kč")
            .set(uccppl::kurzmn, 1)
            .set(uccppl::dcena, 200)
            .set(uccppl::cena, 200)
            .set(uccppl::protiucet, "512");
        doc.addItem(stay);
        EXPECT_TRUE(travelOrderSaving().save(doc).complete());
        user.start([] { GENMODUL("CP"); }).click("Detail").click("Opravit");
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    User user;
};

// Worked by hand: on 2 March Slovakia's row in force is the earlier one, in euros; the April row in dollars
// is not used while that one exists.
TEST_F(TravelAllowanceRows, TheRowInForceAtTheTaxDateGivesTheCurrency) {
    user.click("Vlož");
    user.type("pochod", "6").press("TAB").type("cilhod", "16").press("TAB");
    user.pick("zeme", "SK").press("TAB");
    EXPECT_EQ(user.text("mena"), "EUR");
}

// An emptied country puts the item in the order's crowns at rate 1, and its currency cannot be chosen then.
TEST_F(TravelAllowanceRows, WithoutACountryTheItemIsInTheOrdersCurrency) {
    user.click("Vlož");
    user.type("pochod", "6").press("TAB").type("cilhod", "16").press("TAB");
    user.pick("zeme", "SK").press("TAB");
    user.click("zeme").press("DEL").press("TAB");
    EXPECT_EQ(user.text("mena"), "Kč");
    EXPECT_FALSE(user.isEnabled("mena"));
}

} // namespace
} // namespace tavelorn
