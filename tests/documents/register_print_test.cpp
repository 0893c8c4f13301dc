// The print of a register's selected document: the report of the module and the unit's layout that the
// print manager is given, and the header row the register stands on afterwards.

#include "codelists/module.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "documents/registers/document_register.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// Worked by hand: the records' unit has layout 3 and two documents; the first is selected and printed. The
// manager is asked for report EVDOKL03, and the register's header alias stands on the first document again
// afterwards.
TEST(RegisterPrint, AsksForTheModulesReportInTheUnitsLayoutAndComesBackToTheDocument) {
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments}};
    Bookkeeper books{firm.database()};
    giveTheFirmItsParticulars(); // else the print tells what its documents lack
    books.changeUnit("EV", {{syjedn::wdno, 3}, {syjedn::doktisk, true}});
    firm.set("DLEDATA", false, {.module = "EV"});
    WriteContext stored;
    stored.servisni_stav = stored.replica = true;
    for (int serial : {1, 2})
        firm.unit("EV")
            .open(sypohb::table)
            .insert({{sypohb::doklad, DocumentNumber("EV", "01", serial)}, {sypohb::cislodokl, serial}},
                    stored);
    QStringList asked;
    registry().objectClass("tisk8", [&](QString report, QString, QString, QString, bool) {
        asked << report;
        return Value(false);
    });
    User user;
    user.start([] { GENMODUL("EV"); });
    std::shared_ptr<evmodul> records;
    for (const auto& window : Window::all())
        if (const auto found = std::dynamic_pointer_cast<evmodul>(window))
            records = found;
    ASSERT_TRUE(records);
    const QString alias = records->member("AKTDOALI").value_or(Value()).text();

    user.pickRow("doklady", 0).click("tisk");
    EXPECT_THAT(asked, testing::ElementsAre("EVDOKL03"));
    const Cursor* headers = workAreas::find(alias);
    ASSERT_TRUE(headers);
    EXPECT_EQ(headers->record()[sypohb::doklad], DocumentNumber("EV", "01", 1));
}

} // namespace
} // namespace tavelorn
