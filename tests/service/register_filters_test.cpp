// The service register's list as its filters narrow it: by number, partner, issue date and, under its right,
// to the jobs not yet finished.

#include "core/context/session.h"
#include "core/messages.h"
#include "handles/sypohb.h"
#include "handles/sypopu.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/offered_rights.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class RegisterFilters : public testing::Test {
protected:
    /// Jobs 20260001 of ALFA on 2 March, 20260002 of BETA on 5 March and 20260003 of ALFA on 9 March 2026,
    /// the last finished.
    RegisterFilters() {
        books.addItem("MLYNEK");
        books.addPartner("BETA");
        const auto job = [&](const Date& day, const QString& partner) {
            books.on(day);
            return books.write("SZ", {{"MLYNEK", 1, 500}}, {.partner = partner});
        };
        job(Date(2026, 3, 2), "ALFA");
        job(Date(2026, 3, 5), "BETA");
        const DocumentNumber finished = job(Date(2026, 3, 9), "ALFA");
        Cursor headers = openHeaders(firm.unit("SZ"));
        if (headers.seek(finished))
            headers.update({{sypohb::ukonceno, true}});
    }

    /// The visible numbers of the listed jobs.
    QStringList listed() {
        QStringList numbers;
        for (const QStringList& row : user.rows("doklady"))
            for (const QString& cell : row)
                if (cell.startsWith("2026000")) {
                    numbers << cell.right(1);
                    break;
                }
        return numbers;
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

// Worked by hand, jobs 1 to 3 as the fixture makes them; each range has both its bounds, as the boxes give an
// emptied upper bound the lower one.
TEST_F(RegisterFilters, EachFilterTickedNarrowsTheList) {
    struct Case {
        const char* what;
        const char* check;
        QStringList boxes;
        QStringList texts;
        QStringList shown;
    };
    const Case cases[] = {
        {"numbers 2 to 3", "icislo", {"odcisla", "docisla"}, {"20260002", "20260003"}, {"2", "3"}},
        {"numbers 1 to 2", "icislo", {"odcisla", "docisla"}, {"20260001", "20260002"}, {"1", "2"}},
        {"partner BE", "ipartner", {"partner"}, {"be"}, {"2"}},
        {"4 to 9 March", "idatum", {"oddata", "dodata"}, {"04.03.2026", "09.03.2026"}, {"2", "3"}},
        {"9 March alone", "idatum", {"oddata", "dodata"}, {"09.03.2026", "09.03.2026"}, {"3"}},
        {"1 to 5 March", "idatum", {"oddata", "dodata"}, {"01.03.2026", "05.03.2026"}, {"1", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user.start([] { GENMODUL("SZ"); });
        EXPECT_EQ(listed(), (QStringList{"1", "2", "3"})) << "nothing ticked";
        user.check(c.check, true);
        for (int box = 0; box < c.boxes.size(); ++box)
            user.retype(c.boxes[box], c.texts[box]).press("TAB");
        EXPECT_EQ(listed(), c.shown);
        user.closeWindow();
    }
}

// "Neukončené" is there only under IKONEC; ticked, it leaves out the finished job 3 at once.
TEST_F(RegisterFilters, UnderIkonecTheUnfinishedJobsAreListedAlone) {
    user.start([] { GENMODUL("SZ"); });
    EXPECT_FALSE(user.isVisible("ikonec"));
    user.closeWindow();
    grantOffered(firm, "IKONEC", true, {"SZ"});
    user.start([] { GENMODUL("SZ"); });
    ASSERT_TRUE(user.isVisible("ikonec"));
    user.check("ikonec", true);
    EXPECT_EQ(listed(), (QStringList{"1", "2"}));
    user.check("ikonec", false);
    EXPECT_EQ(listed(), (QStringList{"1", "2", "3"}));
}

// The code lists' pop-up of a register is its module's own (its code + "CISL"), and "Stavy" offers the rows
// of the state functions: the service register offers "Moje zařízení", not the claims' "Cizí zařízení", and
// the claims' register the reverse.
TEST_F(RegisterFilters, EachRegisterOffersItsModulesCodeListsAndTheStateFunctions) {
    Cursor rows = openTable(sypopu::table);
    rows.insert({{sypopu::typ, "SZCISL"}, {sypopu::poradi, 97}, {sypopu::prtext, "Moje zařízení"}});
    rows.insert({{sypopu::typ, "RECISL"}, {sypopu::poradi, 97}, {sypopu::prtext, "Cizí zařízení"}});
    rows.insert({{sypopu::typ, "STAVY"}, {sypopu::poradi, 97}, {sypopu::prtext, "Můj stav"}});
    user.start([] { GENMODUL("SZ"); }).click("Číselníky");
    EXPECT_THAT(user.menu(), testing::Contains("Moje zařízení"));
    EXPECT_THAT(user.menu(), testing::Not(testing::Contains("Cizí zařízení")));
    user.press("ESC").click("Stavy");
    EXPECT_THAT(user.menu(), testing::Contains("Můj stav"));
    user.press("ESC").closeWindow();
    user.start([] { GENMODUL("RE"); }).click("Číselníky");
    EXPECT_THAT(user.menu(), testing::Contains("Cizí zařízení"));
    EXPECT_THAT(user.menu(), testing::Not(testing::Contains("Moje zařízení")));
    user.press("ESC");
}

// Worked by hand: the jobs of the placed-repair type PLACENA are invoiced in FV 01. With a new invoice of FV
// 01 already open, "Fakturace" on a job tells the message of the empty group and number 0 and opens no second
// new invoice; the open one is left as it was, and the job is not held.
TEST_F(RegisterFilters, InvoicingWhileANewInvoiceOfItsUnitIsOpenOpensNoSecond) {
    Cursor headers = openHeaders(firm.unit("SZ"));
    for (bool more = headers.top(); more; more = headers.next())
        headers.update({{sypohb::fdoklad, QString("PLACENA")}});
    user.start([] { GENMODUL("FV"); }).click("Nový doklad");
    const QString invoice = user.title();
    ASSERT_TRUE(invoice.startsWith("Faktury vydané : Nový doklad")) << invoice.toStdString();
    user.type("prkod", "BETA");
    user.start([] { GENMODUL("SZ"); }).pickRow("doklady", 0).click("Fakturace");
    user.sees(messageText(QString(), 0)).click("OK");
    EXPECT_EQ(user.windows().filter(invoice).size(), 1) << user.windows().join(" | ").toStdString();
    user.switchTo(invoice);
    EXPECT_EQ(user.text("prkod"), "BETA");
    for (bool more = headers.top(); more; more = headers.next())
        EXPECT_TRUE(headers[sypohb::ajmeno].trimmed().isEmpty()) << "no job is held";
}

} // namespace
} // namespace tavelorn
