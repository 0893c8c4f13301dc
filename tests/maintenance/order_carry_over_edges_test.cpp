// The open orders carried into the next firm by their routine's registered name: how much of a line goes and
// at what prices, which items come along, which units are passed over, and what a run again keeps.

#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "maintenance/closing/next_firm.h"
#include "maintenance/closing/stock_carry_over.h"
#include "maintenance/maintenance_test.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"

#include <QTemporaryDir>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class OrderCarryOverEdges : public testing::Test {
protected:
    OrderCarryOverEdges() {
        Clock::set(DateTime(Date(2026, 12, 30), 10));
        books.addItem("A1");
        books.on({2026, 3, 2}).write("FP", {{"A1", 20, 100}});
    }
    ~OrderCarryOverEdges() override { Clock::set({}); }

    Database& open() const { return firm.database(); }
    Database& next() const { return Database::at(nextFolder); }
    void mark(const QString& key, const QString& state) const {
        Cursor checklist = open().open(checklistTable);
        checklist.insert({Change::named("UZAKCE", key), Change::named("UZSTAV", state)});
    }
    void makeNextFirm() const { GENFIRMU(session().gfino, {Date(2026, 12, 31), nextFolder, 20270001}); }
    void carry() const { registry().call("PRENESOBJ", {Value(checklistTable), Value("01")}); }
    /// The order's lines on their levels: only what is waiting is left on them.
    bool leaveWaiting(const DocumentNumber& order, int line, int reserved) {
        return books.change(order, {line}, [reserved](Record& row, int) {
            row.set(
                {{skpzhb::mnobje, 0}, {skpzhb::mnreze, reserved}, {skpzhb::mnpovo, 0}, {skpzhb::mnblok, 0}});
        });
    }
    /// "A1 3 / 726 126 726 126": quantity, then the prices with VAT and their VAT, in the document's and the
    /// home currency.
    QStringList carried(const DocumentNumber& order) const {
        QStringList found;
        for (const Record& line : Bookkeeper(next()).lines(order))
            found << QString("%1 %2 / %3 %4 %5 %6")
                         .arg(line[skpzhb::kod].trimmed(), line[skpzhb::mnoz].toString(),
                              line[skpzhb::dcena].toString(), line[skpzhb::dcenadph].toString(),
                              line[skpzhb::cena].toString(), line[skpzhb::cenadph].toString());
        return found;
    }
    bool nextHasHeader(const DocumentNumber& order) const {
        return Unit(next(), "OP", "01").open(sypohb::table, "doklad").seek(order);
    }
    bool nextHasItem(const QString& code) const {
        return Unit(next(), "SK", "01").open(skcisl::table, "kod").seek(code);
    }

    TestFirm firm{maintenanceModules};
    ScriptedPrompter script;
    Bookkeeper books{firm.database()};
    QTemporaryDir outside;
    QString nextFolder = asFolder(outside.path() + "/OBJ2027");
};

// Ten pieces at 200 (2,420.00 with 420.00 of VAT), four invoiced and three reserved: three go, each price at
// 3/10: 726.00 with 126.00. A line with nothing waiting stays, whatever its order's day; but a line of an
// order of the closing day is looked at, so its item comes into the next firm's code list, where an earlier
// order's item does not.
TEST_F(OrderCarryOverEdges, WhatWaitsGoesAtItsShareOfThePricesAndAClosingDaysOrderBringsItsItem) {
    const DocumentNumber order = books.write("OP", {{"A1", 10, 200}});
    books.on({2026, 10, 1}).invoice(order, {{0, 4}});
    ASSERT_TRUE(leaveWaiting(order, 0, 3));
    mark("OBJ01OP01", "ANO");
    makeNextFirm();
    books.addItem("C9");
    books.addItem("D9");
    books.on({2026, 3, 2}).write("FP", {{"C9", 5, 10}, {"D9", 5, 10}});
    const DocumentNumber lastDay = books.on({2026, 12, 31}).write("OP", {{"C9", 2, 50}});
    const DocumentNumber earlier = books.on({2026, 11, 2}).write("OP", {{"D9", 2, 50}});
    ASSERT_TRUE(leaveWaiting(lastDay, 0, 0));
    ASSERT_TRUE(leaveWaiting(earlier, 0, 0));
    ASSERT_FALSE(nextHasItem("C9"));

    carry();
    EXPECT_THAT(carried(order), ElementsAre("A1 3 / 726 126 726 126"));
    EXPECT_FALSE(nextHasHeader(lastDay));
    EXPECT_FALSE(nextHasHeader(earlier));
    EXPECT_TRUE(nextHasItem("C9")) << "the item of the closing day's order is not copied";
    EXPECT_FALSE(nextHasItem("D9"));
}

// A unit not marked, or one that the next firm lacks, is passed over without a word; without a next firm the
// caller is told so.
TEST_F(OrderCarryOverEdges, AUnitNotMarkedOrMissingInTheNextFirmIsPassedOver) {
    const DocumentNumber order = books.write("OP", {{"A1", 5, 200}});
    mark("OBJ01OP01", "NE");
    script.expect("Nebyla nalezena nová firma");
    carry();
    script.verify();

    makeNextFirm();
    carry();
    EXPECT_FALSE(nextHasHeader(order));

    Cursor checklist = open().open(checklistTable);
    ASSERT_TRUE(checklist.locate(
        [](const Record& row) { return row.value("UZAKCE").toDisplay().trimmed() == "OBJ01OP01"; }));
    checklist.update({Change::named("UZSTAV", "ANO")});
    Cursor units = next().open(syjedn::table.inSet("00"), "jednno");
    ASSERT_TRUE(units.seek("OP", "01"));
    units.remove();
    const std::size_t told = script.messages().size();
    carry();
    EXPECT_EQ(script.messages().size(), told);
    Cursor headers = next().open("SYPOHB01");
    EXPECT_FALSE(headers.locate([&](const Record& header) { return header[sypohb::doklad] == order; }));
}

// Run again, the header that the next firm has stays as it is, and an order written since is added.
TEST_F(OrderCarryOverEdges, ARunAgainKeepsTheHeaderAndAddsWhatCameSince) {
    const DocumentNumber order = books.write("OP", {{"A1", 5, 200}});
    mark("OBJ01OP01", "ANO");
    makeNextFirm();
    carry();
    ASSERT_TRUE(nextHasHeader(order));
    ASSERT_THAT(carried(order), ElementsAre("A1 5 / 1210 210 1210 210"));
    {
        Cursor headers = Unit(open(), "OP", "01").open(sypohb::table, "doklad");
        ASSERT_TRUE(headers.seek(order));
        headers.update({{sypohb::popis, "Změněno po přenosu"}});
    }
    const QString carriedText = Bookkeeper(next()).header(order)[sypohb::popis].trimmed();
    books.addItem("B2");
    books.on({2026, 3, 2}).write("FP", {{"B2", 5, 10}});
    const DocumentNumber more = books.write("OP", {{"B2", 2, 50}});

    carry();
    EXPECT_EQ(Bookkeeper(next()).header(order)[sypohb::popis].trimmed(), carriedText);
    EXPECT_THAT(carried(order), ElementsAre("A1 5 / 1210 210 1210 210"));
    EXPECT_THAT(carried(more), ElementsAre("B2 2 / 121 21 121 21"));
}

// A service intervention's goods line of 5 A1, all delivered and 2 invoiced, in a unit that the checklist
// marks. The service carry-over, which the closing run calls right after this one, carries the unfinished
// service documents; this step passes over the service unit, so that a document is not written twice: after
// it the next firm has neither the intervention's header nor a line of it.
TEST_F(OrderCarryOverEdges, AServiceUnitIsLeftToTheServiceCarryOver) {
    books.addWork("W");
    const DocumentNumber sz = books.write(
        "SZ", {{.kod = "W", .mnoz = 1, .price = 500, .fields = {{skpzhb::hlav, true}}}, {"A1", 5, 60}});
    books.deliver(sz, {{1, 5}});
    books.invoice(sz, {{1, 2}});
    ASSERT_EQ(books.lines(sz).at(1)[skpzhb::dodano], 5_d);
    ASSERT_EQ(books.lines(sz).at(1)[skpzhb::mnozuc], 2_d);
    mark("OBJ01SZ01", "ANO");
    makeNextFirm();

    carry();

    EXPECT_FALSE(Unit(next(), "SZ", "01").open(sypohb::table, "doklad").seek(sz));
    EXPECT_TRUE(Bookkeeper(next()).lines(sz).empty());
}

} // namespace
} // namespace tavelorn
