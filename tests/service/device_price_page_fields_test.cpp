/*
 * Checks the price page of the device editor by typing into it and reading the saved row back from
 * SZCISL01. The fixture writes the category A1 and the device V1 straight into their tables, while
 * the test reaches the editor through the menu. Stored values are read by seeking V1 afresh after
 * each save.
 */
#include "core/context/session.h"
#include "handles/skckat.h"
#include "handles/szcisl.h"
#include "service/devices/device_tables.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class DevicePricePageFields : public testing::Test {
protected:
    DevicePricePageFields() {
        shell.logIn();
        shell.set("CISLCENY", true, devicePlace());
        session()
            .firm()
            .open("SKCKAT01", "ckat")
            .insert({{skckat::ckat, QString("A1")}, {skckat::popis, QString("Automaty")}});
        // editDevice() picks no row before "Opravit", so V1 has to be the only device here.
        devices().insert({{szcisl::vcislo, QString("V1")}, {szcisl::kod, QString("")}});
    }
    Cursor devices() const { return session().firm().open("SZCISL01", "vcislo"); }
    Record device() const {
        Cursor rows = devices();
        // EXPECT_TRUE, since gtest's ASSERT macros cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(rows.seek("V1"));
        return rows.record();
    }
    User& editDevice() {
        return user.choose("Servis", "Číselníky servisních zásahů", "Servisovaná zařízení").click("Opravit");
    }

    TestShell shell;
    User& user = shell.user;
};

// By hand: the price page's category takes capitals, "a1" typed is the category A1; its four amounts are
// stored as typed; the category may be left empty again.
TEST_F(DevicePricePageFields, TakeTheCategoryInCapitalsAndMayLeaveItEmpty) {
    editDevice().page("Ceny").type("ckat", "a1").press("TAB");
    EXPECT_EQ(user.text("ckat"), "A1");
    user.type("doplatek", "2,50")
        .type("najem", "300")
        .type("minodb", "40")
        .type("minspl", "120")
        .click("Uložit");
    Record row = device();
    EXPECT_EQ(row[szcisl::ckat], "A1");
    EXPECT_EQ(row[szcisl::doplatek], 2.5_d);
    EXPECT_EQ(row[szcisl::najem], 300_d);
    EXPECT_EQ(row[szcisl::minodb], 40_d);
    EXPECT_EQ(row[szcisl::minspl], 120_d);

    editDevice().page("Ceny").click("ckat").press("CTRL+A", "DELETE", "TAB");
    EXPECT_EQ(user.text("ckat"), "");
    user.click("Uložit");
    // Read anew, because row was taken before the second save.
    EXPECT_EQ(device()[szcisl::ckat], "");
}

} // namespace
} // namespace tavelorn
