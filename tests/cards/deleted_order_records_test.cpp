// The counting windows that book nothing but records, saved for an order that another user deleted meanwhile.
#include "core/writes/write_context.h"
#include "counting_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

using DeletedOrderRecords = CountingPlant;

// Records of an order that is gone would belong to nothing: the save writes none, and the window keeps what
// was typed.
TEST_F(DeletedOrderRecords, AnOrderDeletedWhileItStoodInTheWindowTakesNoRecords) {
    const std::pair<const char*, const char*> windows[]{{"stkorvalami", "sit0"},
                                                        {"stkorvalepk", "vysk"},
                                                        {"stkorva3mfolie", "vysk"},
                                                        {"stkorvaovys", "vysk"}};
    int made = 0;
    for (const auto& [className, count] : windows) {
        SCOPED_TRACE(className);
        const QString serial = "K2026-2" + QString::number(made++);
        const DocumentNumber gone = newOrder(serial);
        openFromMenu(className);
        choose(serial);
        user.type(count, "12").type("rezie0", "5").pick("smena", "R");
        const Unit unit = books.unitOf(gone);
        Cursor headers = openHeaders(unit);
        ASSERT_TRUE(headers.seek(gone));
        headers.remove(WriteContext(unit));
        user.click("Uložit");
        const bool told = user.isAsked(gone.text() + " neexistuje");
        EXPECT_TRUE(told) << "the save is refused with a message naming the order";
        if (told)
            user.click("OK");
        EXPECT_THAT(records(gone), ElementsAre());
        EXPECT_EQ(user.text(count), "12") << "a refused save leaves the window as it was";
        user.click("Zavřít");
    }
}

} // namespace
} // namespace tavelorn
