/*
 * Compares the files of four payment order writers with expected bytes, position by position. The
 * AboFiles constructor gives the shared list its own account, firm and working date; a test then
 * adds the orders it needs and hands the same list to each writer. The expected files are joined
 * from the client header, the groups and the item records, so a change of layout has to be
 * repeated here. The last test ties the writers to the routine registry and to the value list that
 * offers them.
 */
#include "bank/export/abo.h"
#include "bank/export/writers.h"
#include "bank/module.h"
#include "core/context/shared_tables.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "handles/sypole.h"
#include "platform/formula/registry.h"
#include "reader_run.h"
#include "support/test_firm.h"

#include <gtest/gtest.h>

namespace tavelorn::bank {
namespace {

/// Payment orders of BP01, sent from 35-2001234567/2010 by the firm "Žďár a.s." on 2 April 2026.
struct AboFiles : testing::Test {
    AboFiles() {
        list.unit = firm.unit("BP").row();
        list.unit.set({{syjedn::ucet1, 35}, {syjedn::ucet2, 2001234567}, {syjedn::ucet3, 2010}});
        list.firm = firmRow();
        list.firm.set({{symain::nazev, "Žďár a.s."}});
        list.workingDate = Date(2026, 4, 2);
    }

    // The common values are set first and the caller's fields after them, so a test can override
    // any of them, as the one with an order in EUR does with the currency. The order goes straight
    // into the list and is not saved here.
    void add(Decimal amount, const Changes& fields) {
        Record order = openHeaders(firm.unit("BP")).newRecord();
        order.set({{sypohb::mena, "Kč"}, {sypohb::phdat, Date(2026, 4, 3)}, {sypohb::devcastka, amount}});
        order.set(fields);
        list.orders.push_back(order);
    }

    /// The order without a counter-party prefix, 1234.50 to 2000145399/0800 with VS 2026015, KS 308.
    void first() {
        add(Decimal::fromScaled(12345, 1), {{sypohb::cucet2, 2000145399},
                                            {sypohb::cucet3, 800},
                                            {sypohb::vsymbol, "2026015"},
                                            {sypohb::ksymbol, "308"}});
    }
    /// 99.99 of the same day to 19-123456789/2010, symbols with blanks and a constant one cut to four.
    void second() {
        add(Decimal::fromScaled(9999, 2), {{sypohb::cucet1, 19},
                                           {sypohb::cucet2, 123456789},
                                           {sypohb::cucet3, 2010},
                                           {sypohb::vsymbol, " 77"},
                                           {sypohb::ksymbol, "123456"},
                                           {sypohb::ssymbol, "42"}});
    }

    // Positions count from 1: the last field starts at 53 and its six characters end the record at
    // 58. The date is the working date as day, month and year, two digits each. The firm's name
    // loses its accents, turns to capitals and is padded with blanks to 20 characters.
    static QByteArray clientHeader() {
        return record(58, {{1, "UHL1"},
                           {5, "020426"},
                           {11, "ZDAR A.S.           "},
                           {31, "2001234567"},
                           {41, "001"},
                           {44, "999"},
                           {47, "000000"},
                           {53, "000000"}});
    }
    // The amount is 14 digits of hundredths in each format, also where the item record has only
    // 12. The date is the order's phdat, 3 April, not the working date of the client header.
    static QByteArray group(const QByteArray& hundredths) {
        return record(24, {{1, "2"}, {4, hundredths}, {19, "030426"}});
    }

    TestFirm firm;
    PaymentOrderList list;
};

TEST_F(AboFiles, AnEmptyListGivesTheHeadersAndTheEndOnly) {
    for (PaymentOrderWriter writer : {&baexpabo, &baexpocs, &baexpok1, &baexpokb}) {
        const WrittenFile file = writer("prikazy.txt", list);
        EXPECT_EQ(file.path, "prikazy.txt");
        // With no orders in the list, the 2010 in the second line can only come from the firm's
        // side, where it is the bank code of the own account.
        EXPECT_EQ(file.bytes, linesOf({clientHeader(), "1 1501 001000 2010", "5 +"}));
    }
}

// Both orders fall on the same day and are still not joined: each has its own group line with its
// own amount, one item and a closing "3 +". The amount 1234.5, given with one decimal place,
// becomes 123450 hundredths.
TEST_F(AboFiles, EveryOrderIsAGroupOfItsOwnInTheListsOrder) {
    first();
    second();
    const QByteArray own = "000035-2001234567";
    struct Case {
        PaymentOrderWriter writer;
        QByteArray firstItem, secondItem;
    };
    // The layouts differ in two ways. baexpocs writes the item's amount in 12 digits instead of
    // 14, which moves the later fields two places to the left and makes the record 79 long instead
    // of 81. baexpabo puts the constant symbol before the bank code, while baexpocs and baexpok1
    // put the bank code first. Symbols are filled with zeros from the left, so " 77" becomes
    // 0000000077, and a missing specific symbol is all zeros.
    const Case cases[] = {
        {&baexpabo,
         record(81, {{1, own},
                     {19, "000000-2000145399"},
                     {37, "00000000123450"},
                     {52, "0002026015"},
                     {63, "0308"},
                     {67, "0800"},
                     {72, "0000000000"}}),
         record(81, {{1, own},
                     {19, "000019-0123456789"},
                     {37, "00000000009999"},
                     {52, "0000000077"},
                     {63, "1234"},
                     {67, "2010"},
                     {72, "0000000042"}})},
        {&baexpocs,
         record(79, {{1, own},
                     {19, "000000-2000145399"},
                     {37, "000000123450"},
                     {50, "0002026015"},
                     {61, "0800"},
                     {65, "0308"},
                     {70, "0000000000"}}),
         record(79, {{1, own},
                     {19, "000019-0123456789"},
                     {37, "000000009999"},
                     {50, "0000000077"},
                     {61, "2010"},
                     {65, "1234"},
                     {70, "0000000042"}})},
        {&baexpok1,
         record(81, {{1, own},
                     {19, "000000-2000145399"},
                     {37, "00000000123450"},
                     {52, "0002026015"},
                     {63, "0800"},
                     {67, "0308"},
                     {72, "0000000000"}}),
         record(81, {{1, own},
                     {19, "000019-0123456789"},
                     {37, "00000000009999"},
                     {52, "0000000077"},
                     {63, "2010"},
                     {67, "1234"},
                     {72, "0000000042"}})},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(row.writer("prikazy.txt", list).bytes,
                  linesOf({clientHeader(), "1 1501 001000 2010", group("00000000123450"), row.firstItem,
                           "3 +", group("00000000009999"), row.secondItem, "3 +", "5 +"}));
    }
    // baexpokb has no row in the table because its file has to equal that of baexpok1 byte for
    // byte.
    EXPECT_EQ(baexpokb("prikazy.txt", list).bytes, baexpok1("prikazy.txt", list).bytes);
}

// One foreign order is enough to refuse the whole file, although the first order is in crowns. The
// exception lists only the foreign order's number.
TEST_F(AboFiles, AnOrderInAnotherCurrencyRefusesTheFile) {
    first();
    add(100, {{sypohb::mena, "EUR"}, {sypohb::doklad, DocumentNumber("BP0100000002")}});
    for (PaymentOrderWriter writer : {&baexpabo, &baexpocs, &baexpok1, &baexpokb}) {
        try {
            writer("prikazy.txt", list);
            // Reached only when the writer returns normally; an exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "a file with an order in EUR";
        } catch (const ForeignCurrencyOrders& refused) {
            EXPECT_EQ(refused.documents, QStringList{"BP0100000002"});
        }
    }
}

TEST_F(AboFiles, EveryWriterIsARoutineThatTheValueListOffers) {
    // The lookup ignores surrounding blanks and the case of letters, but wants the whole name: the
    // mere beginning "baexp" finds nothing.
    EXPECT_EQ(paymentOrderWriter(" BAEXPOCS "), &baexpocs);
    EXPECT_EQ(paymentOrderWriter("baexpokb"), &baexpokb);
    EXPECT_EQ(paymentOrderWriter("baexp"), nullptr);
    // A registry of its own, filled by registerBank alone, shows that the bank module itself
    // registers each routine.
    Registry names;
    registerBank(names);
    Cursor lists = openTable(sypole::table, "polekod");
    for (const NamedWriter& writer : paymentOrderWriters()) {
        EXPECT_TRUE(names.hasRoutine(writer.name)) << writer.name;
        EXPECT_TRUE(lists.seek("BAEXPORT", QString(writer.name))) << writer.name;
    }
    const std::vector<Value> account{Value(Decimal(0)), Value(Decimal(1234567890))};
    // The digits 1 to 9 occur once each, so the result shows where they go: 8, 9 and 6 move ahead
    // of 1 to 5, and 7 follows them.
    EXPECT_EQ(names.call("KodujCU", account).text(), "0896123457000000");
    EXPECT_EQ(names.call("KontrCU", account).number(), 1);
}

} // namespace
} // namespace tavelorn::bank
