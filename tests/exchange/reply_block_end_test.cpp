#include "core/writes/write_context.h"
#include "documents/module.h"
#include "exchange/module.h"
#include "exchange/transport/message_text.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/uckohb.h"
#include "platform/formula/registry.h"
#include "platform/values/text.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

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

// Every call first clears the stock layers and the posting lines of keys that begin with nine blanks: such a
// row is marked deleted and no longer seen, and no row, deleted or not, keeps a key that begins so; a row of
// a whole key stays as it was.
TEST(ReplyBlockEnd, ALayerWithoutItsKeyIsClearedBeforeAReplyIsApplied) {
    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    Cursor layers = openTable(skrohb::table, "cisloro");
    layers.insert({{skrohb::cisloro, "         1"}, {skrohb::kod, "A1"}}, asSupplied());
    layers.insert({{skrohb::cisloro, "R000000001"}, {skrohb::kod, "A1"}}, asSupplied());
    layers.insert({{skrohb::cisloro, ""}, {skrohb::kod, "A2"}}, asSupplied());
    layers.remove(asSupplied()); // deleted before, with its empty key
    Cursor lines = openTable(uckohb::table, "ident");
    lines.insert({{uckohb::ident, "         2"}, {uckohb::ucetno, "311"}}, asSupplied());
    lines.insert({{uckohb::ident, "U000000001"}, {uckohb::ucetno, "311"}}, asSupplied());
    ASSERT_EQ(layers.rowCount(), 3);

    registry().call("GENER_XML", {1, "CISLZPR", messageDeclaration});

    const struct {
        TableStem table;
        const char* key;
        const char* whole;
        int rows; ///< deleted ones too
    } cases[] = {{skrohb::table, "cisloro", "R000000001", 3}, {uckohb::table, "ident", "U000000001", 2}};
    for (const auto& c : cases) {
        Cursor after = openTable(c.table, c.key);
        EXPECT_EQ(after.all().count(), 1) << c.key;
        EXPECT_TRUE(after.seek(c.whole)) << c.key;
        after.showDeleted();
        EXPECT_EQ(after.all().count(), c.rows) << c.key << ": the rows stay, marked deleted";
        QStringList keys;
        for (const Record& row : after.all())
            keys << padded(row.value(c.key).text(), 12);
        EXPECT_EQ(keys.filter(QRegularExpression("^ {9}")), QStringList()) << c.key;
        EXPECT_EQ(keys.removeDuplicates(), 0) << c.key << ": each its own";
    }
}

// A row deleted before the call keeps its key: the change journal finds a deleted row at the peer by that
// key, and a key need be unique among live rows only. Only a row without a key takes a fresh name of ten
// characters and stays deleted; the live row beside them keeps its own.
TEST(ReplyBlockEnd, ADeletedRowKeepsItsKeyAndOnlyOneWithoutAKeyTakesAFreshOne) {
    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    const struct {
        TableStem table;
        Field<QString> field;
        const char* key;
        QString live;
        QString deleted; ///< deleted before the call, beside one deleted with an empty key
    } cases[] = {{skrohb::table, skrohb::cisloro, "cisloro", "R000000001", "R000000009"},
                 {uckohb::table, uckohb::ident, "ident", "U000000001", "U000000009"}};
    for (const auto& c : cases) {
        Cursor rows = openTable(c.table, c.key);
        rows.insert({{c.field, c.live}}, asSupplied());
        for (const QString& key : {c.deleted, QString()}) {
            rows.insert({{c.field, key}}, asSupplied());
            rows.remove(asSupplied());
        }
    }

    registry().call("GENER_XML", {1, "CISLZPR", messageDeclaration});

    for (const auto& c : cases) {
        Cursor after = openTable(c.table, c.key);
        ASSERT_EQ(after.all().count(), 1) << c.key << ": both deleted rows stay deleted";
        EXPECT_TRUE(after.seek(c.live)) << c.key;
        after.showDeleted();
        QStringList keys;
        for (const Record& row : after.all())
            keys << row.value(c.key).text().trimmed();
        ASSERT_EQ(keys.count(), 3) << c.key;
        EXPECT_EQ(keys.removeAll(c.live), 1) << c.key;
        EXPECT_EQ(keys.removeAll(c.deleted), 1) << c.key << ": the deleted row keeps its key";
        ASSERT_EQ(keys.count(), 1) << c.key;
        EXPECT_EQ(keys[0].length(), 10)
            << c.key << ": the empty key became '" << keys[0].toStdString() << "'";
    }
}

} // namespace
} // namespace tavelorn
