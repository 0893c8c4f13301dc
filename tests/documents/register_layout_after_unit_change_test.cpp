// The document window that a register opens takes the layout of the unit the register stands on, also
// after the register was changed to another unit.

#include "codelists/module.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "handles/syjedn.h"
#include "handles/tridy.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"
#include "ui/windows/mainform.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct DocumentWindow : mainform {
    explicit DocumentWindow(const QString& name) : mainform("Doklad " + name, name) {}
};

// Worked by hand: the records' unit 01 has layout 9 and unit 02 layout 8, whose classes the class list
// names. New documents open in evdoklad09 on unit 01 and, after the change, in evdoklad08 on unit 02, each
// under its unit's new-document name.
TEST(RegisterLayoutAfterUnitChange, IsThatOfTheUnitChangedTo) {
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments}};
    Bookkeeper books{firm.database()};
    books.changeUnit("EV", {{syjedn::wdno, 9}});
    books.addUnit("EV", "02", "Evidence Brno");
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("EV", "02"));
    WriteContext stored;
    stored.servisni_stav = stored.replica = true;
    units.update({{syjedn::wdno, 8}}, stored);
    for (const QString listed : {"evdoklad09", "evdoklad08"})
        openTable(tridy::table).insert({{tridy::trida, listed}});
    for (const QString unit : {"01", "02"}) {
        firm.set("LOOK", true, {.module = "EV", .unit = unit});
        firm.set("INS", true, {.module = "EV", .unit = unit});
    }
    QStringList opened;
    for (const QString className : {"evdoklad09", "evdoklad08"})
        registry().objectClass(className, [&opened, className](std::span<Value> given) {
            opened << className + " " + given[0].text();
            return Window::createForName<DocumentWindow>(given[0].text());
        });
    User user;
    user.start([] { GENMODUL("EV"); });
    const QString records = user.title();
    user.click("Nový doklad").switchTo(records);
    user.click("aktjedn").choose("02 Evidence Brno");
    user.click("Nový doklad");
    EXPECT_THAT(opened, testing::ElementsAre("evdoklad09 EV0100000000", "evdoklad08 EV0200000000"));
}

} // namespace
} // namespace tavelorn
