// A register asks again for its documents whenever the user comes back to it, so that what others saved or
// deleted meanwhile shows.

#include "codelists/module.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// Worked by hand: the records list documents 1 and 2; while the user works in the issued invoices, another
// user stores document 3 and deletes document 1. Back in the records, the list shows 2 and 3.
TEST(RegisterActivation, ShowsWhatOthersSavedOrDeletedMeanwhile) {
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments}};
    firm.set("DLEDATA", false, {.module = "EV"});
    WriteContext elsewhere;
    elsewhere.servisni_stav = elsewhere.replica = true;
    const auto store = [&](int serial) {
        firm.unit("EV")
            .open(sypohb::table)
            .insert({{sypohb::doklad, DocumentNumber("EV", "01", serial)}, {sypohb::cislodokl, serial}},
                    elsewhere);
    };
    store(1);
    store(2);
    User user;
    user.start([] { GENMODUL("EV"); });
    const QString records = user.title();
    ASSERT_THAT(user.column("doklady", "Číslo"), testing::ElementsAre("1", "2"));
    user.start([] { GENMODUL("FV"); });

    store(3);
    Cursor headers = firm.unit("EV").open(sypohb::table, "doklad");
    ASSERT_TRUE(headers.seek(DocumentNumber("EV", "01", 1)));
    headers.remove(elsewhere);

    user.switchTo(records);
    EXPECT_THAT(user.column("doklady", "Číslo"), testing::ElementsAre("2", "3"));
}

} // namespace
} // namespace tavelorn
