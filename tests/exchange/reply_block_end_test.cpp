#include "core/writes/write_context.h"
#include "documents/module.h"
#include "exchange/module.h"
#include "exchange/transport/message_text.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

// The client's items hold a row with an empty code beside A1. A reply block that changes A1 and then closes
// writes nothing more: its closing element is no row, not even for the row of the empty key.
TEST(ReplyBlockEnd, TheClosingElementWritesNothingIntoTheLastTable) {
    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    Cursor items = openTable(skcisl::table, "kod");
    items.insert({{skcisl::kod, ""}, {skcisl::popis, "Bez kódu"}}, asSupplied());
    items.insert({{skcisl::kod, "A1"}, {skcisl::popis, "Staré"}}, asSupplied());

    registry().call("GENER_XML", {1, "CISLZPR",
                                  messageDeclaration + "\r\n<CISLRET=\"20.03.2009 10:00:00\">\r\n" +
                                      "<SKCISL KOD=\"A1\" POPIS=\"Nové\" />\r\n</CISLRET>"});
    ASSERT_TRUE(items.seek("A1"));
    EXPECT_EQ(items[skcisl::popis], "Nové");
    ASSERT_TRUE(items.seek(""));
    EXPECT_EQ(items[skcisl::popis], "Bez kódu");
    EXPECT_EQ(items.rowCount(), 2);
}

// Every call first clears the stock layers of keys that begin with nine blanks: such a row is no longer seen,
// while a layer of a whole key stays.
TEST(ReplyBlockEnd, DISABLED_ALayerWithoutItsKeyIsClearedBeforeAReplyIsApplied) {
    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    Cursor layers = openTable(skrohb::table, "cisloro");
    layers.insert({{skrohb::cisloro, "         1"}, {skrohb::kod, "A1"}}, asSupplied());
    layers.insert({{skrohb::cisloro, "R000000001"}, {skrohb::kod, "A1"}}, asSupplied());
    ASSERT_EQ(layers.rowCount(), 2);
    registry().call("GENER_XML", {1, "CISLZPR", messageDeclaration});
    Cursor after = openTable(skrohb::table, "cisloro");
    EXPECT_EQ(after.rowCount(), 1);
    EXPECT_TRUE(after.seek("R000000001"));
}

} // namespace
} // namespace tavelorn
