/*
 * Sends two issued orders through eximnavi in a test firm and checks each answer against what
 * appears in the export folder. The firm's code and the user's folder are stored before the first
 * call, because the expected file name and its place depend on them. Both calls share that folder,
 * so the refused order is judged by the folder still holding one file.
 */
#include "core/context/session.h"
#include "documents/module.h"
#include "exchange/module.h"
#include "exchange/requests/request_export.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/tables/work_areas.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// Firm AB's issued order whose partner is gone meanwhile goes out with the extension 200; an order without
// any item is answered 5 and writes nothing.
TEST(RequestFilePartner, AMissingPartnerGivesTheExtension200AndAnOrderWithoutItemsIsRefused) {
    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    ScriptedPrompter user;
    Bookkeeper books{firm.database()};
    books.on(Date(2026, 3, 2));
    books.addItem("A1");
    workAreas::get("main").modify([](Record& row) { row.set({{symain::ackod, "AB"}}); });
    const QString folder = firm.path() + "/OBJEDNAVKY/";
    makeFolder(folder);
    Cursor users = openTable(sylusk::table, "jmeno");
    ASSERT_TRUE(users.seek(session().gaktjmeno, session().gfino));
    users.update({{sylusk::pathexp, folder}});

    const DocumentNumber order = books.write("OV", {{"A1", 2, 100}});
    books.changeHeader(order, {{sypohb::prkod, "NIKDO"}});
    // The 4 passed to eximnavi comes back as 004 in the name, after the firm's code AB; the second
    // call passes 5, hence the 005 denied below.
    user.expect("OAB-004.200");
    EXPECT_EQ(eximnavi(order.text(), 4), 0);
    EXPECT_TRUE(fileExists(folder + "OAB-004.200"));

    const DocumentNumber empty = books.write("OV", {});
    EXPECT_EQ(eximnavi(empty.text(), 5), 5);
    EXPECT_FALSE(fileExists(folder + "OAB-005.200"));
    EXPECT_EQ(listFiles(folder).size(), 1);
    user.verify();
}

} // namespace
} // namespace tavelorn
