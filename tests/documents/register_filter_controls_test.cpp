// The controls of a document register's filter as its window lays them out: their captions, what each box
// takes, what each starts with and what a tick lets the user into; and what a module window does with a
// module that the firm lacks and with the Esc key.

#include "codelists/module.h"
#include "core/messages.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/forms/window.h"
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

WriteContext stored() {
    WriteContext flags;
    flags.servisni_stav = flags.replica = true;
    return flags;
}

class RegisterFilterControls : public testing::Test {
protected:
    RegisterFilterControls() { books.changeUnit("EV", {{syjedn::ldat, Date(2026, 3, 10)}}); }

    User& openRecords() {
        return user.start([] { GENMODUL("EV"); });
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments}};
    Bookkeeper books{firm.database()};
    User user;
};

// Worked by hand: the unit's last date is 10 March. By default the date filter is on from 7 days before it,
// 3 March, with no upper date; the number filter is off with both bounds 0 and the partner filter off with
// no code. With POSUNDATA 3 the lower date is 7 March.
TEST_F(RegisterFilterControls, StartFromTheDefaultsOfTheUnit) {
    openRecords();
    EXPECT_EQ(user.text("icislo"), "Dokladu od");
    EXPECT_EQ(user.text("ipartner"), "Partnera");
    EXPECT_EQ(user.text("idatum"), "Data zadání od");
    EXPECT_TRUE(user.isChecked("idatum"));
    EXPECT_EQ(user.text("oddata"), "03.03.2026");
    EXPECT_EQ(user.text("dodata"), "");
    EXPECT_FALSE(user.isChecked("icislo"));
    EXPECT_EQ(user.text("odcisla"), "0");
    EXPECT_EQ(user.text("docisla"), "0");
    EXPECT_FALSE(user.isChecked("ipartner"));
    EXPECT_EQ(user.text("partner"), "");
    user.closeWindow();

    firm.set("POSUNDATA", 3, {.module = "EV", .unit = "01"});
    openRecords();
    EXPECT_EQ(user.text("oddata"), "07.03.2026");
}

TEST_F(RegisterFilterControls, EachTickLetsTheUserIntoItsBoxesOnly) {
    firm.set("DLEDATA", false, {.module = "EV", .unit = "01"});
    openRecords();
    struct Filter {
        const char* tick;
        QStringList boxes;
    };
    const std::vector<Filter> filters{
        {"icislo", {"odcisla", "docisla"}}, {"ipartner", {"partner"}}, {"idatum", {"oddata", "dodata"}}};
    for (const Filter& filter : filters) {
        SCOPED_TRACE(filter.tick);
        for (const QString& box : filter.boxes)
            EXPECT_FALSE(user.isEnabled(box)) << box.toStdString();
        user.check(filter.tick);
        for (const Filter& other : filters)
            for (const QString& box : other.boxes)
                EXPECT_EQ(user.isEnabled(box), &other == &filter) << box.toStdString();
        user.check(filter.tick, false);
    }
}

// The partner code takes ten characters, shown in upper case; a number bound takes eight digits: a ninth
// keeps the user in the box, and the unit's document 12345678 is then a bound that the box takes.
TEST_F(RegisterFilterControls, TheBoxesTakeTheirWidths) {
    firm.unit("EV")
        .open(sypohb::table)
        .insert({{sypohb::doklad, DocumentNumber("EV", "01", 1)}, {sypohb::cislodokl, 12345678}}, stored());
    openRecords();
    user.check("ipartner");
    expectBoxesTakeTheirWidths(user, {{"partner", 10, "abcdefghij", "ABCDEFGHIJ"}});
    user.check("icislo");
    user.type("odcisla", "123456789").press("TAB");
    EXPECT_EQ(user.focus(), "odcisla");
    user.type("odcisla", "12345678").press("TAB");
    EXPECT_NE(user.focus(), "odcisla");
    EXPECT_EQ(user.text("odcisla"), "12345678");
}

// Worked by hand: units 01 and 02 of the records may be looked into, 03 may not; the choice of unit offers
// the first two, each by its number and name.
TEST_F(RegisterFilterControls, TheChoiceOfUnitOffersTheUnitsThatMayBeLookedInto) {
    books.addUnit("EV", "02", "Pobočka Brno");
    books.addUnit("EV", "03", "Pobočka Ostrava");
    firm.set("LOOK", true, {.module = "EV", .unit = "02"});
    firm.set("LOOK", false, {.module = "EV", .unit = "03"});
    openRecords().click("aktjedn");
    EXPECT_THAT(user.menu(), testing::ElementsAre("01 Evidence", "02 Pobočka Brno"));
    user.choose("02 Pobočka Brno");
    EXPECT_EQ(user.title(), "EV - Evidence : 02 Pobočka Brno");
}

TEST_F(RegisterFilterControls, AModuleThatTheFirmLacksOpensNoWindow) {
    user.start([] {
            showNamedWindow("xx01", "evmodul", {"XQ", "01"});
        })
        .sees(messageText("SYSTEM", 2))
        .click("OK");
    EXPECT_FALSE(Window::named("xx01"));
    EXPECT_THAT(user.windows(), testing::IsEmpty());
    EXPECT_EQ(session().gmodul, "");
}

TEST_F(RegisterFilterControls, EscapeClosesTheRegister) {
    openRecords().press("ESCAPE");
    EXPECT_THAT(user.windows(), testing::IsEmpty());
}

} // namespace
} // namespace tavelorn
