// The service register's buttons on the document the list stands on: the label of its lower pages, a window
// of its reservations opened once, and a document that another login removed while the list showed it.

#include "handles/sypohb.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class RegisterSelectedDocument : public testing::Test {
protected:
    RegisterSelectedDocument() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        service_desk::stockGrinders(books);
        job = books.write("SZ", {{"MLYNEK", 1, 500}}, {.fields = {{sypohb::kodsest, "KAVOVAR"}}});
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
    DocumentNumber job;
};

// The lower pages are captioned by the document the list stands on.
TEST_F(RegisterSelectedDocument, TheLowerPagesNameTheSelectedDocument) {
    user.start([] { GENMODUL("SZ"); }).pickRow("doklady", 0);
    EXPECT_EQ(user.text("dokldetail"), "Odkazy dokladu " + job.text());
}

// The reservations of a document asked for twice come forward in the one window.
TEST_F(RegisterSelectedDocument, TheReservationsOfADocumentOpenOnce) {
    user.start([] { GENMODUL("SZ"); }).pickRow("doklady", 0);
    const qsizetype before = user.windows().size();
    user.click("Rezervace");
    EXPECT_EQ(user.windows().size(), before + 1);
    const QString reservations = user.title();
    user.switchTo(QStringList(user.windows()).first()).click("Rezervace");
    EXPECT_EQ(user.windows().size(), before + 1) << "the same window comes forward";
    EXPECT_EQ(user.title(), reservations);
}

// A document removed by another login while the list showed it is neither changed, reserved nor invoiced.
TEST_F(RegisterSelectedDocument, ADocumentRemovedMeanwhileIsNotActedOn) {
    user.start([] { GENMODUL("SZ"); }).pickRow("doklady", 0);
    {
        Cursor headers = openHeaders(firm.unit("SZ"));
        ASSERT_TRUE(headers.seek(job));
        headers.remove();
    }
    for (const char* button : {"Stavy", "Rezervace", "Fakturace"}) {
        SCOPED_TRACE(button);
        user.click(button).sees("Není vybrán žádný doklad").click("OK");
        EXPECT_EQ(user.windows().size(), 1) << "nothing opened";
    }
}

} // namespace
} // namespace tavelorn
