// The customer's discount percentage, a spinner from −99 to 99 with two decimals, as the user types it.

#include "handles/obprtn.h"
#include "partner_card_modules.h"
#include "support/editors_test.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct DiscountPercentageRange : EditorsTest {
    DiscountPercentageRange() : EditorsTest(registerPartnerCard) {
        partners.insert({{obprtn::jednno, "01"},
                         {obprtn::kod, "ALFA"},
                         {obprtn::nazev, "Alfa"},
                         {obprtn::odberatel, true},
                         {obprtn::okodp, "TUZ"}});
    }
    /// Types the percentage under the kind "procenta" and saves; a value held in its box is replaced by 1.
    void typeAndSave(const QString& typed) {
        user.choose("Číselníky", "Obchodní", "Seznam obchodních partnerů")
            .pick("polozky", "ALFA")
            .click("Partner");
        user.page("Odběratel").click("procenta").type("oslevproc", typed).press("TAB");
        if (user.focus() == "oslevproc")
            user.type("oslevproc", "1").press("TAB");
        user.click("Uložit");
        user.closeWindow();
        ASSERT_TRUE(partners.seek("01", "ALFA"));
    }

    Cursor partners = openTable(obprtn::table, "partner");
};

// Both ends and a value of two decimals are stored as typed, with kind 1.
TEST_F(DiscountPercentageRange, TakesBothEndsAndTwoDecimals) {
    for (const auto& [typed, stored] : {std::pair{"99", "99.00"}, std::pair{"-99", "-99.00"},
                                        std::pair{"-12,34", "-12.34"}, std::pair{"98,76", "98.76"}}) {
        SCOPED_TRACE(typed);
        typeAndSave(typed);
        EXPECT_EQ(partners[obprtn::oslevproc].toString(2), stored);
        EXPECT_EQ(partners[obprtn::oslevsk], 1);
    }
}

// One hundredth beyond either end, and 100, never reach the card: whatever the box does with them (holds them
// until a value that fits is typed, or keeps its end), what is stored lies between −99 and 99.
TEST_F(DiscountPercentageRange, StoresNothingBeyondEitherEnd) {
    for (const char* typed : {"99,01", "100", "-99,01", "-100"}) {
        SCOPED_TRACE(typed);
        typeAndSave(typed);
        const Decimal stored = partners[obprtn::oslevproc];
        EXPECT_LE(stored, 99_d);
        EXPECT_GE(stored, -99_d);
    }
}

} // namespace
} // namespace tavelorn
