// The additional properties of a serviced device, keyed by the device's serial number.

#include "core/context/session.h"
#include "handles/sypres.h"
#include "handles/syprop.h"
#include "handles/sypval.h"
#include "handles/szcisl.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// One device, KV-001 of the item KAV200, and one property, NAPETI, with the single value 230.
// Serial number and item code differ on purpose of the check: a value keyed by the item code would
// show KAV200 in the stored row.
class DeviceProperties : public testing::Test {
protected:
    DeviceProperties() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("KAV200");
        session()
            .firm()
            .open("SZCISL01", "vcislo")
            .insert({{szcisl::vcislo, QString("KV-001")}, {szcisl::kod, QString("KAV200")}});
        // The property and its value are joined by the same cisel and vlastn, and both lie in the
        // set "00", where the test also looks for the stored choice.
        session()
            .firm()
            .open(syprop::table.inSet("00"))
            .insert({{syprop::cisel, QString("SZCISL")},
                     {syprop::vlastn, QString("NAPETI")},
                     {syprop::popis, QString("Napětí")}});
        session()
            .firm()
            .open(sypval::table.inSet("00"))
            .insert({{sypval::cisel, QString("SZCISL")},
                     {sypval::vlastn, QString("NAPETI")},
                     {sypval::vkod, QString("230")},
                     {sypval::popis, QString("230 V")}});
    }

    TestShell shell;
    User& user = shell.user;
    // Optional, because Bookkeeper is given session().firm(), which the constructor asks for only
    // after logIn().
    std::optional<Bookkeeper> books;
};

// The value chosen on the device's page of other data is stored under the serial number, not the item code.
TEST_F(DeviceProperties, AValueIsStoredUnderTheSerialNumber) {
    user.choose("Servis", "Číselníky servisních zásahů", "Servisovaná zařízení").click("Opravit");
    user.page("Ostatní").pick("vlastn", "Napětí").pick("vlkod", "230");
    EXPECT_EQ(user.text("dtext"), "230 V");
    user.click("Uložit");
    QStringList stored;
    // padded() keeps the trailing blanks of cisel, so SZCISL is expected as "SZCISL  ", eight
    // characters wide. ElementsAre also fails on a second stored row.
    for (const Record& row : session().firm().open(sypres::table.inSet("00")).all())
        stored << row.padded(sypres::cisel) + "|" + row[sypres::klic] + "|" + row[sypres::vlastn] + "=" +
                      row[sypres::vkod];
    EXPECT_THAT(stored, testing::ElementsAre("SZCISL  |KV-001|NAPETI=230"));
    user.closeWindow();
}

} // namespace
} // namespace tavelorn
