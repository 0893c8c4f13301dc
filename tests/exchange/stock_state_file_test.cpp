#include "core/context/session.h"
#include "documents/module.h"
#include "exchange/module.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// Received: A1 12,5 and B2 1 at location 01, A1 3 at 02; C3 2 received and both sold, so its state is 0.
// The file lists location by location, code by code, each state in 12 characters with three decimals, and
// leaves C3 out; asked to append, the same lines follow the first ones.
TEST(StockStateFile, ListsEveryStockAboveZeroByLocationAndCodeAndAppendsWhenAsked) {
    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    ScriptedPrompter user;
    Bookkeeper books{firm.database()};
    books.on(Date(2026, 3, 2));
    books.addLocation("02");
    for (const char* code : {"A1", "B2", "C3"})
        books.addItem(code);
    books.write("FP", {{"A1", *Decimal::parse(std::string_view("12.5")), 100},
                       {"B2", 1, 10},
                       {.kod = "A1", .mnoz = 3, .price = 100, .lokace = "02"},
                       {"C3", 2, 10}});
    books.write("PP", {{"C3", 2, 20}});
    ASSERT_EQ(books.stock("C3"), 0_d);

    const QString path = firm.path() + "/STAV.EST";
    const QByteArray once = "01A1" + QByteArray(13, ' ') + "      12,500\r\n" + //
                            "01B2" + QByteArray(13, ' ') + "       1,000\r\n" + //
                            "02A1" + QByteArray(13, ' ') + "       3,000\r\n";
    user.expect("Byl vytvořen exportní soubor");
    registry().call("EXPORTSTAVU", {path, false});
    EXPECT_EQ(readBytes(path), once);

    user.expect("Byl vytvořen exportní soubor");
    registry().call("EXPORTSTAVU", {path, true});
    EXPECT_EQ(readBytes(path), once + once);

    user.expect("Byl vytvořen exportní soubor");
    registry().call("EXPORTSTAVU", {path, false});
    EXPECT_EQ(readBytes(path), once) << "replaced unless asked to append";
    user.verify();
}

} // namespace
} // namespace tavelorn
