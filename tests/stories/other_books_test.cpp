/*
 * Runs one round of trade through a bookkeeper whose books are not those the session has open, and
 * checks that the figures come out right there while the session's own rows stay as they were. The
 * two tests differ in where the other books lie: in further units of the same database with table
 * sets of their own, or in a copy of the whole firm. Those units must stand before trade is
 * called, since it takes its first ownRows at once.
 */
#include "consistency/consistency.h"
#include "handles/skcisl.h"
#include "handles/syerlg.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/tables/definitions.h"
#include "support/books_test.h"
#include "support/invariants.h"
#include "support/source_folder.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Business away from the session's own books, in which nothing of it may arrive.
class OtherBooks : public BooksTest {
protected:
    void trade(Bookkeeper& other) {
        const auto before = ownRows();
        other.addItem("B1");
        other.addItem("B2", {{skcisl::serno, true}});
        other.addLocation("03");

        // At the rate 25 the stock takes in 10 × 4 × 25 = 1000 and 1 × 8 × 25 = 200, together
        // 1200. The 48 EUR are 58.08 with 21 % VAT, and each of them costs 1 Kč more when paid at
        // 26: the 58.08 on 563.
        other.pay(
            other.write("FP", {{"B1", 10, 4}, {"B2", 1, 8, "01", {"S1"}}}, {.currency = "EUR", .rate = 25}),
            {.rate = 26});
        const DocumentNumber order = other.write("OP", {{"B1", 6, 200}, {"B2", 1, 500, "01", {"S1"}}});
        other.permit(order);
        other.deliver(order);
        const DocumentNumber invoice = other.invoice(order);
        // The B1 that comes back makes a layer of its own at 100, behind the four left of the
        // purchase. 504 is then 600 + 200 − 100 = 700, and 132 is 1200 − 700 = 500.
        other.deliver(other.credit(invoice, {{0, 1}}));
        other.transfer("01", "03", {{"B1", 2}});
        // Nine are asked for where location 01 has three left, so a message naming B1 is expected
        // before the delivery raises it. The layers below are still those after the transfer.
        user.expect("B1");
        other.deliver(other.write("FV", {{"B1", 9, 200}}));

        EXPECT_THAT(other.layers("B1"), ElementsAre("2 / 200.00", "1 / 100.00"));
        EXPECT_THAT(other.layers("B1", "03"), ElementsAre("2 / 200.00"));
        EXPECT_EQ(other.balance("132"), 500);
        EXPECT_EQ(other.balance("504"), 700);
        EXPECT_EQ(other.balance("563"), 58.08_d);
        EXPECT_EQ(other.balance(""), 0);
        EXPECT_EQ(other.unit("FV").open(syerlg::table).rowCount(), 1);
        EXPECT_THAT(brokenInvariants(other.unit("FV")), IsEmpty());
        EXPECT_THAT(checkBooks(other.unit("FV").firm()), IsEmpty());
        EXPECT_TRUE(ownRows() == before);
    }

    std::map<QString, std::vector<Record>> ownRows() const {
        std::map<QString, std::vector<Record>> rows;
        for (const QString& table : firm.database().tables("??????01.DBF"))
            rows[table] = firm.database().open(table).all().records();
        // The units are compared row by row, because their table also holds the units 02 to 04,
        // whose rows the trade may change.
        for (const QString module : {"FV", "FP", "DL", "SK"})
            rows[module] = {firm.unit(module).row()};
        return rows;
    }

    /// Units 02, with documents in the set 02, stock in 03 and the ledger in 04.
    void addUnitsWithSetsOfTheirOwn() {
        Database& database = firm.database();
        const std::map<TableHome, QString> sets{{TableHome::Documents, "02"},
                                                {TableHome::Partners, "02"},
                                                {TableHome::Stock, "03"},
                                                {TableHome::Items, "03"},
                                                {TableHome::Accounting, "04"}};
        for (const TableTemplate& table : readTableTemplates(sourceFolder() + "/data/tables")) {
            if (sets.contains(table.home) && database.has(table.stem + "01"))
                database.copyTable(table.stem + "01", database, table.stem + sets.at(table.home));
        }

        // A unit that the firm has already under that number, such as its second bank account, becomes the
        // copy.
        Cursor units = firm.unit("SY").open(syjedn::table, "jednno");
        for (Record unit : units.all().records()) {
            const QString module = unit[syjedn::modul];
            const QString number = module == "SK" || module == "DL" ? "03" : module == "UC" ? "04" : "02";
            if (unit[syjedn::jednno] != "01")
                continue;
            unit.set(
                {{syjedn::jednno, number}, {syjedn::dono, "02"}, {syjedn::skno, "03"}, {syjedn::ucno, "04"}});
            if (units.seek(module, number))
                units.update(unit);
            else
                units.insert(unit);
        }
    }
};

TEST_F(OtherBooks, AUnitKeepsToItsOwnSets) {
    addUnitsWithSetsOfTheirOwn();
    Bookkeeper other(firm.database(), "02");
    trade(other);
}

TEST_F(OtherBooks, AFirmThatIsNotOpenIsWrittenLikeTheOpenOne) {
    Bookkeeper other(firm.database().copyTo("DRUHA\\"));
    trade(other);
    // The copy got its one row in this table, checked in trade; the open firm must have none.
    EXPECT_EQ(firm.unit("FV").open(syerlg::table).rowCount(), 0);
}

} // namespace
} // namespace tavelorn
