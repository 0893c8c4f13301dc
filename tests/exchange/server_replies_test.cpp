// A client applies the change blocks of its server's answers by the key of each table's exchange-list row,
// and moves its references only with the blocks that it applied.

#include "core/writes/write_context.h"
#include "documents/module.h"
#include "exchange/module.h"
#include "exchange/transport/message_text.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/syexci.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;

// Each test seeds tables of a new test firm, runs a hand-written answer through the registered
// function GENER_XML and reads the result back with cursors. The text handed to apply() is blocks
// alone: a CISLRET or DENIRET element whose value is a time, with rows named after their table.
// The times end up in two places, which listRow() and stockUnit() read: impref on a table's
// exchange-list row, and fob and banazev on the unit SK 01. The tests check rows and times
// together, since a time that moved without its rows would lose them for good.
class ServerReplies : public Test {
protected:
    static void apply(const QString& blocks) {
        registry().call("GENER_XML", {1, "CISLZPR", messageDeclaration + "\r\n" + blocks});
    }

    // A table without a list row is reported as a failure, but the test goes on, because the check
    // is an EXPECT in a helper that must still return a record.
    static Record listRow(const QString& table) {
        Cursor list = openTable(syexci::table, "soubor");
        EXPECT_TRUE(list.seek(table)) << table.toStdString();
        return list.record();
    }

    // The table is opened anew on each call, so the record shows the blocks applied so far and not
    // an earlier reading.
    static Record stockUnit() {
        Cursor units = openTable(syjedn::table, "jednno");
        units.seek("SK", "01");
        return units.record();
    }

    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
};

TEST_F(ServerReplies, CodeListRowsAreWrittenOverByTheirKeyAndTheReferencesMoveWithTheBlocks) {
    Cursor items = openTable(skcisl::table, "kod");
    items.insert({{skcisl::kod, "A1"}, {skcisl::popis, "Staré"}}, asSupplied());
    // Kept before the answer comes, so that the local number can be told from the 9999 that the
    // row brings.
    const int localNumber = items[skcisl::nrrec];

    // The first block has a stored key, a new key, a row without attributes and a table that does
    // not exist. The second has no rows and is five seconds later, so the checks can tell which
    // block each time came from.
    apply("<CISLRET=\"20.03.2009 10:00:00\">\r\n"
          "<SKCISL KOD=\"A1\" POPIS=\"Nové\" NRREC=\"9999\" />\r\n"
          "<SKCISL KOD=\"B7\" POPIS=\"Přidané\" />\r\n"
          "<SKCISL />\r\n"
          "<NEZNAM KOD=\"X\" />\r\n"
          "</CISLRET>\r\n"
          "<CISLRET=\"20.03.2009 10:00:05\">\r\n</CISLRET>");

    ASSERT_TRUE(items.seek("A1"));
    EXPECT_EQ(items[skcisl::popis], "Nové");
    EXPECT_EQ(items[skcisl::nrrec], localNumber) << "a row's number is never the server's";
    ASSERT_TRUE(items.seek("B7"));
    EXPECT_EQ(items[skcisl::popis], "Přidané");
    // A1 was there and B7 was added, which makes two.
    EXPECT_EQ(items.rowCount(), 2) << "a row of nothing is not stored, and an unknown table is passed over";

    EXPECT_EQ(listRow("SKCISL01")[syexci::impref], "20.03.2009 10:00:00") << "its own block's time";
    EXPECT_EQ(listRow("OBPRTN01")[syexci::impref], "") << "no rows of it came";
    EXPECT_EQ(stockUnit()[syjedn::fob], "20.03.2009 10:00:05") << "the last block's time";
    EXPECT_EQ(stockUnit()[syjedn::banazev], "20.03.2009 10:00:00") << "the first, while it was empty";

    // A DENIRET block moves banazev even without rows and leaves fob at 10:00:05, the time of the
    // last CISLRET block. An empty banazev had been filled by the first CISLRET block, and the
    // second did not move it.
    apply("<DENIRET=\"21.03.2009 08:00:00\">\r\n</DENIRET>");
    EXPECT_EQ(stockUnit()[syjedn::banazev], "21.03.2009 08:00:00");
    EXPECT_EQ(stockUnit()[syjedn::fob], "20.03.2009 10:00:05");
}

TEST_F(ServerReplies, ARowIsFoundByItsWholeKeyInAShortBlockAndInALongOne) {
    Cursor items = openTable(skcisl::table, "kod");
    items.insert({{skcisl::kod, "A10"}, {skcisl::popis, "Deset"}}, asSupplied());
    QString many;
    // The rows Z0 to Z249 push A10 and the second Z5 far down the block, past the rows that are
    // looked up singly.
    for (int row = 0; row < 250; ++row)
        many += "<SKCISL KOD=\"Z" + QString::number(row) + "\" POPIS=\"Z\" />\r\n";

    // A1 is no A10; a key that the block brought twice is one row, whether it was looked for among the first
    // rows of the block or among the later ones, which a map of the table's keys serves.
    apply("<CISLRET=\"20.03.2009 10:00:00\">\r\n"
          "<SKCISL KOD=\"A1\" POPIS=\"Jedna\" />\r\n"
          "<SKCISL KOD=\"A1\" POPIS=\"Jedna znovu\" />\r\n" +
          many +
          "<SKCISL KOD=\"A10\" POPIS=\"Nové deset\" />\r\n"
          "<SKCISL KOD=\"Z5\" POPIS=\"Znovu\" />\r\n"
          "</CISLRET>");

    // The 250 Z rows, the seeded A10 and the new A1 make 252; the repeated A1 and Z5 add nothing.
    EXPECT_EQ(items.rowCount(), 252);
    // Of two rows with one key the later wins: "Jedna" gives way to "Jedna znovu", and the "Z" of
    // Z5 to "Znovu".
    for (const auto& [code, text] :
         {std::pair{"A1", "Jedna znovu"}, {"A10", "Nové deset"}, {"Z5", "Znovu"}}) {
        ASSERT_TRUE(items.seek(QString(code))) << code;
        EXPECT_EQ(items[skcisl::popis], text) << code;
    }
}

TEST_F(ServerReplies, AnAnswerCutShortIsToldAndLeavesTheFirmAsItWas) {
    Cursor items = openTable(skcisl::table, "kod");
    items.insert({{skcisl::kod, "A1"}, {skcisl::popis, "Staré"}}, asSupplied());

    // Its references moved, the client would never ask again for the rows that the cut took.
    EXPECT_THROW(apply("<CISLRET=\"20.03.2009 10:00:00\">\r\n"
                       "<SKCISL KOD=\"A1\" POPIS=\"Nové\" />\r\n"
                       "<SKCISL KOD=\"B7\" POPIS=\"Přidané\" />\r\n"),
                 Error);

    // Both rows had come whole and only the closing tag was lacking, yet neither may stay: A1
    // keeps its old text, B7 is absent and both times are still empty.
    ASSERT_TRUE(items.seek("A1"));
    EXPECT_EQ(items[skcisl::popis], "Staré");
    EXPECT_FALSE(items.seek("B7"));
    EXPECT_EQ(listRow("SKCISL01")[syexci::impref], "");
    EXPECT_EQ(stockUnit()[syjedn::fob], "");
}

TEST_F(ServerReplies, ACancelledItemReplacesTheActiveRowOfItsKeyAndTheUnitCountsOnFromTheHeaders) {
    Cursor requests = openTable(skpzhb::table, "cislopz");
    // Twelve characters of document number, then eight for the item. Only the letters OP have a
    // case, so the lowered key starts with "op" and is otherwise the same.
    const QString key = "OP0100000007"
                        "00000001";
    requests.insert({{skpzhb::cislopz, key}, {skpzhb::kod, "A1"}}, asSupplied());
    // A cancelled item travels under its key in lower case, with ZRUSENO set, so its key alone
    // does not match the active row.
    const QString cancelled = "<SKPZHB CISLOPZ=\"" + key.toLower() + "\" KOD=\"A1\" ZRUSENO=\".T.\" />\r\n";

    apply("<DENIRET=\"21.03.2009 08:00:00\">\r\n" + cancelled +
          "<SYPOHB DOKLAD=\"FV0100000125\" CISLODOKL=\"20090125\" PRKOD=\"ALFA\" />\r\n</DENIRET>");
    // The pair of seeks relies on the index telling upper case from lower. The row count then
    // shows that the active row was replaced and not left beside the cancelled one.
    ASSERT_FALSE(requests.seek(key)) << "the active row is the cancelled one now";
    ASSERT_TRUE(requests.seek(key.toLower()));
    EXPECT_TRUE(requests[skpzhb::zruseno]);
    EXPECT_EQ(requests.rowCount(), 1);

    // The same key cancelled again, where a cancelled row has it already: the new one keeps its document.
    requests.insert({{skpzhb::cislopz, key}, {skpzhb::kod, "A1"}}, asSupplied());
    apply("<DENIRET=\"21.03.2009 09:00:00\">\r\n" + cancelled + "</DENIRET>");
    EXPECT_FALSE(requests.seek(key));
    // The key that the second cancelled row gets is not known beforehand, so all keys are gathered
    // and matched by pattern.
    std::vector<std::string> keys;
    for (const Record& row : requests.all())
        keys.push_back(row[skpzhb::cislopz].toStdString());
    const std::string lower = key.toLower().toStdString();
    ASSERT_THAT(keys, SizeIs(2));
    EXPECT_THAT(keys, Contains(lower));
    // The other row must still start with "op0100000007", so that it belongs to the same document,
    // but must differ in the rest, as the full lowered key is taken.
    EXPECT_THAT(keys, Contains(AllOf(StartsWith(lower.substr(0, 12)), Ne(lower))));

    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("FV", "01"));
    // The header FV0100000125 is number 125 of unit 01, and dident follows its CISLODOKL. The
    // second answer had no header and so left both as they were.
    EXPECT_EQ(units[syjedn::ident], 125);
    EXPECT_EQ(units[syjedn::dident], 20090125);
}

// The stock layers and movements come in a document changes block like its other tables, found by their key.
TEST_F(ServerReplies, TheStockLayersOfADocumentChangesBlockAreWrittenOverByTheirKey) {
    Cursor layers = openTable(skrohb::table, "cisloro");
    // This layer is the stored key that the block writes over, from A1 to A2; the layer ending in
    // 2 is new, hence two rows afterwards.
    layers.insert({{skrohb::cisloro, "010000000001"}, {skrohb::kod, "A1"}}, asSupplied());

    apply("<DENIRET=\"21.03.2009 08:00:00\">\r\n"
          "<SKROHB CISLORO=\"010000000001\" KOD=\"A2\" />\r\n"
          "<SKROHB CISLORO=\"010000000002\" KOD=\"A3\" />\r\n"
          "</DENIRET>");

    EXPECT_EQ(layers.rowCount(), 2);
    for (const auto& [key, code] : {std::pair{"010000000001", "A2"}, {"010000000002", "A3"}}) {
        ASSERT_TRUE(layers.seek(QString(key))) << key;
        EXPECT_EQ(layers[skrohb::kod], code) << key;
    }
    // A table whose rows came in a DENIRET block takes that block's time, just as SKCISL01 takes
    // the time of a CISLRET block.
    EXPECT_EQ(listRow("SKROHB01")[syexci::impref], "21.03.2009 08:00:00");
}

} // namespace
} // namespace tavelorn
