#include "core/core_test.h"

#include "core/access/edit_lock.h"
#include "core/open_tables.h"
#include "handles/skuchb.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"

namespace tavelorn {
namespace {

// Two orders that an invoice and a delivery note take their goods from, held by this login.
struct SourceDocumentLocks : CoreTest {
    SourceDocumentLocks() {
        for (const DocumentNumber& number : {first, second})
            headers.insert({{sypohb::doklad, number}});
        openTable(sylusk::table).insert({{sylusk::jmeno, "NOVÁK"}, {sylusk::userident, other}});
    }

    QString holderOf(const DocumentNumber& number) {
        Cursor row = openTable(sypohb::table, "doklad");
        EXPECT_TRUE(row.seek(number));
        return row[sypohb::ajmeno];
    }
    void holdAs(const DocumentNumber& number, const QString& holder) {
        Cursor row = openTable(sypohb::table, "doklad");
        ASSERT_TRUE(row.seek(number));
        row.update({{sypohb::ajmeno, holder}});
    }
    Record headerOf(const DocumentNumber& number) {
        Cursor row = openTable(sypohb::table, "doklad");
        EXPECT_TRUE(row.seek(number));
        return row.record();
    }
    void invoiceItem(int item, const QString& source) {
        openTable(skuchb::table)
            .insert({{skuchb::cislouc, invoice.itemKey(item)}, {skuchb::cislopz, source}});
    }

    const QString other = "_OTHER01";
    const DocumentNumber first{"OP", "01", 1}, second{"OP", "01", 2};
    const DocumentNumber invoice{"FV", "01", 1}, note{"DL", "01", 1};
    Cursor headers = openTable(sypohb::table, "doklad");
};

// Three items of the first order, one of the second, and one whose source names a unit that the firm lacks:
// both orders are given back, and the stray source stops nothing.
TEST_F(SourceDocumentLocks, AnInvoiceGivesBackEveryOrderItsItemsCameFrom) {
    for (const DocumentNumber& number : {first, second})
        holdAs(number, session().gaktzamek);
    invoiceItem(1, first.itemKey(1));
    invoiceItem(2, "XX99000000010001");
    invoiceItem(3, first.itemKey(2));
    invoiceItem(4, second.itemKey(1));
    invoiceItem(5, first.itemKey(3));

    UnLockSD(firm.unit("FV"), "UCHB", invoice);
    EXPECT_EQ(holderOf(first), "");
    EXPECT_EQ(holderOf(second), "");
}

// Cash is no stock module: its save gives back no source document, whatever kind of items it names.
TEST_F(SourceDocumentLocks, OutsideAStockModuleNothingIsGivenBack) {
    holdAs(first, session().gaktzamek);
    invoiceItem(1, first.itemKey(1));
    openTable(sypohb::table).insert({{sypohb::doklad, note}, {sypohb::odoklad, first}});

    UnLockSD(firm.unit("PO"), "UCHB", invoice);
    UnLockSD(firm.unit("PO"), "ZBHB", note);
    EXPECT_EQ(holderOf(first), session().gaktzamek);
    EXPECT_TRUE(headerOf(first)[sypohb::datopra].isEmpty());
}

// A delivery note's order: a free one is only stamped; one whose holder left no sign of a login at all is
// cleared and stamped.
TEST_F(SourceDocumentLocks, ADeliveryNoteStampsItsOrderAndClearsAHolderThatLeftNoSign) {
    const struct {
        const char* what;
        QString holder;
        QString holderAfter;
    } cases[] = {
        {"free", "", ""},
        {"holder without a sign", "_GONE001", ""},
    };
    int number = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DocumentNumber order{"OP", "01", ++number}, itsNote{"DL", "01", number};
        headers.insert({{sypohb::doklad, order}, {sypohb::ajmeno, c.holder}});
        headers.insert({{sypohb::doklad, itsNote}, {sypohb::odoklad, order}});

        UnLockSD(firm.unit("DL"), "ZBHB", itsNote);
        EXPECT_EQ(holderOf(order), c.holderAfter);
        EXPECT_FALSE(headerOf(order)[sypohb::datopra].isEmpty());
    }
}

// The order of a delivery note whose holder has gone and left the sign of their login: the sign is removed
// and the order stamped, but the holder's name stays (the next lock takes it over, as no sign is left).
TEST_F(SourceDocumentLocks, ADeliveryNoteLeavesTheNameOfAHolderThatHasGone) {
    holdAs(first, other);
    headers.insert({{sypohb::doklad, note}, {sypohb::odoklad, first}});
    ASSERT_TRUE(holdSessionSign(other)) << "a login that has ended";

    UnLockSD(firm.unit("DL"), "ZBHB", note);
    EXPECT_EQ(holderOf(first), other);
    EXPECT_FALSE(headerOf(first)[sypohb::datopra].isEmpty());
}

// A row whose holder left no sign of a login at all is taken, and counted as an edit.
TEST_F(SourceDocumentLocks, ARowWhoseHolderLeftNoSignIsTakenAndCounted) {
    ASSERT_TRUE(headers.seek(first));
    headers.update({{sypohb::ajmeno, "_GONE001"}});
    EXPECT_TRUE(ZamkniD(headers, CountEdit::Yes));
    EXPECT_EQ(headers[sypohb::ajmeno], session().gaktzamek);
    EXPECT_EQ(headers[sypohb::pocopra], 1);
}

// The refusal is the error SYSTEM 6, naming the holder from the user table, which is left on the row it stood
// on.
TEST_F(SourceDocumentLocks, ARefusalLeavesTheUserTableWhereItStood) {
    const Lock living = holdSessionSign(other);
    holdAs(first, other);
    ASSERT_TRUE(headers.seek(first));
    const QString before = evaluate("lusk.jmeno").text();
    user.expect("NOVÁK");
    EXPECT_FALSE(ZamkniD(headers));
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].title, "Chyba : SYSTEM 6");
    EXPECT_EQ(evaluate("lusk.jmeno").text(), before);
    EXPECT_NE(before.trimmed(), "NOVÁK");
}

} // namespace
} // namespace tavelorn
