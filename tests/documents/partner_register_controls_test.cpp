// The controls of the partner register as its table gives them: what its boxes take, what its choice of
// type starts with, what each tick lets the user into, and the button that a right shows.

#include "codelists/module.h"
#include "core/messages.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "partners/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class PartnerRegisterControls : public testing::Test {
protected:
    PartnerRegisterControls() { books.addPartner("BETA", {{obprtn::ico, "1234567890"}}); }
    User& openRegister() {
        return user.start([] { GENMODUL("OB"); });
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerPartners}};
    Bookkeeper books{firm.database()};
    User user;
};

// The code takes ten characters in upper case; the company id ten digits, an eleventh keeps the user in
// the box.
TEST_F(PartnerRegisterControls, TheBoxesTakeTheirWidths) {
    openRegister().check("ipartner");
    expectBoxesTakeTheirWidths(user, {{"partner", 10, "abcdefghij", "ABCDEFGHIJ"}});
    user.check("ipartner", false).check("iico");
    user.type("ico", "12345678901").press("TAB");
    EXPECT_EQ(user.focus(), "ico");
    user.type("ico", "1234567890").press("TAB");
    EXPECT_NE(user.focus(), "ico");
    EXPECT_THAT(user.column("partneri", "Kód"), testing::ElementsAre("BETA"));
}

TEST_F(PartnerRegisterControls, EachTickLetsTheUserIntoItsControlsAndTheTypeStartsAsCustomer) {
    openRegister();
    EXPECT_EQ(user.text("ipartner"), "Partnera");
    EXPECT_EQ(user.text("iico"), "IČO");
    EXPECT_EQ(user.text("ityp"), "Typu partnera");
    EXPECT_EQ(user.text("typ"), "Odběratel");
    const std::vector<std::pair<const char*, QStringList>> ticks{
        {"ipartner", {"partner"}}, {"iico", {"ico"}}, {"ityp", {"Odběratel", "Dodavatel"}}};
    for (const auto& [tick, boxes] : ticks) {
        SCOPED_TRACE(tick);
        for (const QString& box : boxes)
            EXPECT_FALSE(user.isEnabled(box)) << box.toStdString();
        user.check(tick);
        for (const auto& [other, itsBoxes] : ticks)
            for (const QString& box : itsBoxes)
                EXPECT_EQ(user.isEnabled(box), QString(other) == tick) << box.toStdString();
        user.check(tick, false);
    }
}

TEST_F(PartnerRegisterControls, RetiringIsOfferedOnlyWithItsRight) {
    for (const bool vyradit : {false, true}) {
        firm.set("VYRADIT", vyradit, {.module = "OB"});
        openRegister();
        EXPECT_EQ(user.isVisible("Vyřadit partnera"), vyradit);
        user.closeWindow();
    }
}

// Worked by hand: VYRADIT is granted in partner unit 01 and not in 02; changed to 02 the register offers no
// retiring, back on 01 it does again.
TEST_F(PartnerRegisterControls, RetiringFollowsTheRightOfTheUnitChangedTo) {
    books.addUnit("OB", "02", "Partneři Brno");
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("OB", "01"));
    const QString first = "01 " + units[syjedn::nazev].trimmed();
    for (const auto& [unit, granted] : {std::pair{"01", true}, std::pair{"02", false}}) {
        firm.set("LOOK", true, {.module = "OB", .unit = unit});
        firm.set("VYRADIT", granted, {.module = "OB", .unit = unit});
    }
    openRegister();
    ASSERT_TRUE(user.isVisible("Vyřadit partnera"));
    user.click("aktjedn").choose("02 Partneři Brno");
    while (user.isAsked(""))
        user.click("OK");
    EXPECT_FALSE(user.isVisible("Vyřadit partnera")) << "VYRADIT of unit 02";
    user.click("aktjedn").choose(first);
    while (user.isAsked(""))
        user.click("OK");
    EXPECT_TRUE(user.isVisible("Vyřadit partnera"));
}

// Worked by hand: partner units 01 and 02 may be looked into, 03 may not; the choice of unit offers the first
// two, each by its number and name.
TEST_F(PartnerRegisterControls, TheChoiceOfUnitOffersTheUnitsThatMayBeLookedInto) {
    books.addUnit("OB", "02", "Partneři Brno");
    books.addUnit("OB", "03", "Partneři Ostrava");
    firm.set("LOOK", true, {.module = "OB", .unit = "02"});
    firm.set("LOOK", false, {.module = "OB", .unit = "03"});
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("OB", "01"));
    const QString first = "01 " + units[syjedn::nazev].trimmed();
    openRegister().click("aktjedn");
    EXPECT_THAT(user.menu(), testing::ElementsAre(first, "02 Partneři Brno"));
    user.press("ESCAPE");
}

// Worked by hand: while the register lists BETA, another user writes a document for BETA; retiring BETA is
// then refused (SYSTEM 124) and BETA stays, in the list and in the partner table.
TEST_F(PartnerRegisterControls, APartnerThatADocumentNamedMeanwhileIsNotRetired) {
    firm.set("VYRADIT", true, {.module = "OB"});
    openRegister().pick("partneri", "BETA");
    WriteContext stored;
    stored.servisni_stav = stored.replica = true;
    openTable(sypohb::table)
        .insert({{sypohb::doklad, DocumentNumber("FV0100000001")}, {sypohb::prkod, "BETA"}}, stored);
    user.click("Vyřadit partnera").sees(messageText("SYSTEM", 124)).click("OK");
    EXPECT_THAT(user.column("partneri", "Kód"), testing::Contains("BETA"));
    EXPECT_TRUE(openTable(obprtn::table, "partner").seek("01", "BETA"));
}

} // namespace
} // namespace tavelorn
