#include "core/context/session.h"
#include "handles/skckat.h"
#include "handles/szcisl.h"
#include "service/devices/device_tables.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// The device KV-001 and the price categories A and B of the current stock unit.
class DevicePriceCategory : public testing::Test {
protected:
    DevicePriceCategory() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("KAV200");
        devices().insert({{szcisl::vcislo, QString("KV-001")}, {szcisl::kod, QString("KAV200")}});
        Cursor categories = books->unit("SK").open(skckat::table);
        for (const auto& [code, name] : {std::pair{"A", "Základní"}, std::pair{"B", "Zvýhodněná"}})
            categories.insert({{skckat::ckat, code}, {skckat::popis, name}});
    }

    Cursor devices() const { return session().firm().open("SZCISL01", "vcislo"); }
    User& openDevice() {
        return user.choose("Servis", "Číselníky servisních zásahů", "Servisovaná zařízení").click("Opravit");
    }
    QString storedCategory() const {
        Cursor row = devices();
        EXPECT_TRUE(row.seek("KV-001"));
        return row[szcisl::ckat];
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// With the price page the category is chosen there; without it the basic page has it only under ZOBRCKAT.
// The list offers the categories of the stock unit, and the choice is stored with the device.
TEST_F(DevicePriceCategory, StandsOnThePricePageOrUnderItsRightOnTheBasicOne) {
    shell.set("CISLCENY", false, devicePlace());
    shell.set("ZOBRCKAT", false, devicePlace());
    openDevice();
    EXPECT_FALSE(user.isVisible("ckat"));
    user.closeWindow().closeWindow();

    shell.set("ZOBRCKAT", true, devicePlace());
    openDevice();
    EXPECT_TRUE(user.isVisible("ckat")) << "on the basic page";
    QStringList offered;
    for (const QStringList& row : user.rows("ckat"))
        offered << row.join(u'|');
    EXPECT_THAT(offered, testing::IsSupersetOf({"A|Základní", "B|Zvýhodněná"}));
    user.pick("ckat", "B").click("Uložit");
    EXPECT_EQ(storedCategory(), "B");
    user.closeWindow();

    shell.set("CISLCENY", true, devicePlace());
    openDevice().page("Ceny");
    EXPECT_TRUE(user.isVisible("ckat"));
    user.pick("ckat", "A").click("Uložit");
    EXPECT_EQ(storedCategory(), "A");
}

// By hand: the price page's four amounts are the device's own, typed and stored as they are.
TEST_F(DevicePriceCategory, ThePricePagesAmountsAreStoredWithTheDevice) {
    shell.set("CISLCENY", true, devicePlace());
    openDevice().page("Ceny");
    user.type("doplatek", "2,50").type("najem", "1200").type("minodb", "300").type("minspl", "150,75");
    user.click("Uložit");
    Cursor row = devices();
    ASSERT_TRUE(row.seek("KV-001"));
    EXPECT_EQ(row[szcisl::doplatek], 2.5_d);
    EXPECT_EQ(row[szcisl::najem], 1200_d);
    EXPECT_EQ(row[szcisl::minodb], 300_d);
    EXPECT_EQ(row[szcisl::minspl], 150.75_d);
}

} // namespace
} // namespace tavelorn
