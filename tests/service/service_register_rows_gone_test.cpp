// The service register's buttons on a listed job that another user deleted meanwhile, and its menu of code
// lists, which needs no job.

#include "core/messages.h"
#include "core/writes/write_context.h"
#include "service/service_desk.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// Worked by hand: the register lists the one job; another user deletes its header. Each button that acts
// on the selected job finds no document (SYMODS 7) and opens nothing.
TEST(ServiceRegisterRowsGone, TheButtonsOnADeletedJobSayNoDocumentIsSelected) {
    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    books.on(Date(2026, 3, 2));
    service_desk::stockGrinders(books);
    firm.set("FAKTURACE", true, {"SZ"});
    const DocumentNumber job = books.write("SZ", {{"MLYNEK", 1, 500}});
    User user;
    user.start([] { GENMODUL("SZ"); });
    ASSERT_EQ(user.rows("doklady").size(), 1u);

    Cursor headers = openHeaders(books.unit("SZ"));
    ASSERT_TRUE(headers.seek(job));
    WriteContext elsewhere;
    elsewhere.servisni_stav = elsewhere.replica = true;
    headers.remove(elsewhere);

    for (const char* button : {"Stavy", "Rezervace", "Fakturace"}) {
        SCOPED_TRACE(button);
        user.click(button).sees(messageText("SYMODS", 7)).click("OK");
        EXPECT_FALSE(user.isMenuOpen());
        EXPECT_EQ(user.windows().size(), 1) << "nothing opened";
    }
    EXPECT_FALSE(openHeaders(books.unit("FV")).seek(Prefix{"FV01"})) << "nothing invoiced";
}

// The menu of the module's code lists needs no job: on an empty list it opens.
TEST(ServiceRegisterRowsGone, TheCodeListMenuNeedsNoJob) {
    TestFirm firm{service_desk::modules()};
    User user;
    user.start([] { GENMODUL("SZ"); });
    ASSERT_TRUE(user.rows("doklady").empty());
    user.click("Číselníky");
    EXPECT_TRUE(user.isMenuOpen());
    EXPECT_FALSE(user.menu().isEmpty());
    user.press("ESCAPE");
}

} // namespace
} // namespace tavelorn
