// A production order of a card customer's order item, kept in line under KORVADINE: it also takes the
// components of the item's sister item, numbered from 100 on, and loses them when the sister has none.

#include "core/context/unit.h"
#include "handles/skkomp.h"
#include "handles/syjedn.h"
#include "order_production_fixture.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;

class ProductionSisterItems : public OrderProductionFixture {
protected:
    ProductionSisterItems() : OrderProductionFixture({"S2"}, {"S1", "S2", "K1", "K2"}) {}

    /// The stored row of the order's item of that code.
    QString itemOf(const DocumentNumber& order, const QString& code) {
        for (const Record& row : books->lines(order))
            if (row[skpzhb::kod] == code)
                return row[skpzhb::cislopz];
        ADD_FAILURE() << "no item " << code.toStdString();
        return {};
    }
    void setCountry(const QString& item, const QString& zeme) {
        Cursor rows = books->unit("OP").open(skpzhb::table, "cislopz");
        ASSERT_TRUE(rows.seek(item));
        rows.update({{skpzhb::zeme, zeme}});
    }
    void addComponent(const QString& item, int detno, const QString& code) {
        books->unit("OP")
            .open(skkomp::table)
            .insert(
                {{skkomp::cislopz, item}, {skkomp::detno, detno}, {skkomp::kod, code}, {skkomp::zkod, code}});
    }
    /// "DETNO KOD" of an item's own component rows, in their order.
    QStringList componentsOf(const QString& item) {
        QStringList rows;
        for (const Record& row : books->unit("OP").open(skkomp::table, "CISLOPZ").startingWith(item))
            if (row[skkomp::cislopz] == item && row[skkomp::cislouc].isEmpty())
                rows << QString::number(row[skkomp::detno]) + " " + row[skkomp::kod];
        return rows;
    }

    /// The production order's header after its order's only item was cancelled and the order saved.
    Record productionAfterCancellingTheOnlyItem(const QString& program) {
        books->changeUnit("VY", {{syjedn::bezdod, true}});
        shell.set("POULOZENI", program, {"OP"});
        const DocumentNumber order = enterOrder("3");
        EXPECT_EQ(productions().size(), 1u);
        const DocumentNumber production = productions().front()[sypohb::doklad];
        user.start([order] { openDocument(order); }).click("uloz");
        user.pickRow("polozky", 0).click("Zruš").sees("Opravdu chcete položku zrušit").click("OK");
        user.click("Uložit");
        while (user.isAsked("Doklad byl uložen. Chcete jej vytisknout?"))
            user.press("ESC");
        return books->header(production);
    }
};

// The order has S1 (made), S2 (same first letter), K2 (another ZEME) and K1, all four with ZEME "Z1" but K2
// with "Z2". K1 is S1's sister: the first other live goods item of the same ZEME whose code begins with
// another letter. With KORVADINE for the production module, the update puts K1's components 1 K2 and 2 K1
// on the production order's product row as 101 K2 and 102 K1, beside its own ones (below 100, a copy of
// S1's), and drops the row 103 that stood there; with the sister's components gone, the rows above 100 go
// too. Without the right the row 105 put there stays and no sister's component comes.
TEST_F(ProductionSisterItems, TakeTheSistersComponentsFromAHundredOn) {
    books->changeUnit("VY", {{syjedn::bezdod, true}});
    const DocumentNumber order = enterOrder("3", {"S2", "K2", "K1"});
    ASSERT_EQ(productions().size(), 1u);
    const DocumentNumber production = productions().front()[sypohb::doklad];
    const QString s1 = itemOf(order, "S1"), s2 = itemOf(order, "S2"), k2 = itemOf(order, "K2"),
                  k1 = itemOf(order, "K1");
    for (const QString& item : {s1, s2, k1})
        setCountry(item, "Z1");
    setCountry(k2, "Z2");
    addComponent(s2, 1, "K1");
    addComponent(k2, 1, "K1");
    addComponent(k1, 1, "K2");
    addComponent(k1, 2, "K1");
    const QStringList own = componentsOf(s1);
    ASSERT_FALSE(own.isEmpty()) << "S1 takes its set's components";
    const QString product = productRow(production)[skpzhb::cislopz];
    makeCurrent(books->unit("VY"));

    for (const bool korvadine : {false, true}) {
        shell.set("KORVADINE", korvadine, {"VY"});
        addComponent(product, korvadine ? 103 : 105, "K2");
        EXPECT_EQ(registry().call("AKTUALIZUJMNOZSTVINAVP", {production.text(), 0_d, s1}), Value(true));
        EXPECT_THAT(componentsOf(product), ElementsAreArray(own + (korvadine ? QStringList{"101 K2", "102 K1"}
                                                                             : QStringList{"105 K2"})))
            << "KORVADINE " << korvadine;
    }

    Cursor sisters = books->unit("OP").open(skkomp::table, "CISLOPZ");
    for (const Record& row : sisters.startingWith(k1))
        if (row[skkomp::cislopz] == k1)
            sisters.remove();
    EXPECT_EQ(registry().call("AKTUALIZUJMNOZSTVINAVP", {production.text(), 0_d, s1}), Value(true));
    EXPECT_THAT(componentsOf(product), ElementsAreArray(own))
        << "a sister without components takes them away";
}

// Hand working: the order's only item, S1 × 3, made its production order at the first save. The user then
// cancels that item and saves the order, which has no live item left. VYROBAZOBJ stops the production
// order (STAV "STOP", KONECST and UKONCENO set); VYROBAZVYROBY looks at cancelled items only where the order
// still has live ones, so its production order is left as it was. Each is the order unit's after-save
// program, POULOZENI, as the administrator names it.
TEST_F(ProductionSisterItems, AnOrderWithOnlyCancelledItemsStopsItsProductionUnderVyrobazobj) {
    const Record header = productionAfterCancellingTheOnlyItem("VYROBAZOBJ");
    EXPECT_EQ(header[sypohb::stav].trimmed(), "STOP");
    EXPECT_TRUE(header[sypohb::ukonceno]);
    EXPECT_TRUE(header[sypohb::konecst]);
}

TEST_F(ProductionSisterItems, AnOrderWithOnlyCancelledItemsLeavesItsProductionUnderVyrobazvyroby) {
    const Record header = productionAfterCancellingTheOnlyItem("VYROBAZVYROBY");
    EXPECT_NE(header[sypohb::stav].trimmed(), "STOP");
    EXPECT_FALSE(header[sypohb::ukonceno]);
    EXPECT_FALSE(header[sypohb::konecst]);
}

// A user has a new production order of VY01 open, unsaved, while the order of S1 × 3 is saved in another
// window. The order item gets a production order of its own, DOKLNO its item and KSSEST 3, and the user's
// window is neither filled from elsewhere nor saved: it stays open, and no other production order is
// stored. Taking that window over, filling it from its own source, which is none, and saving it would store
// the user's unsaved work, or refuse it in front of a user who did not save, and leave the item without.
TEST_F(ProductionSisterItems, AnOpenNewProductionOrderOfTheUserIsNotTakenOver) {
    books->changeUnit("VY", {{syjedn::bezdod, true}});
    user.start([] { openNewDocument("VY", "01"); });
    const QString theirs = user.title();
    const DocumentNumber order = enterOrder("3");
    const std::vector<Record> made = productions();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0][sypohb::doklno], order.itemKey(1));
    EXPECT_EQ(made[0][sypohb::kssest], 3_d);
    EXPECT_TRUE(user.windows().contains(theirs)) << user.windows().join(", ").toStdString();
}

} // namespace
} // namespace tavelorn
