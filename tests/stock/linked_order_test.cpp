#include "handles/skkomp.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "order_production_fixture.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class OrderProduction : public OrderProductionFixture {
protected:
    /// What the production order made for the order shows of each setting: its product, its items
    /// "code quantity", the components on its product row "code line", and its specification.
    QStringList madeOf(const DocumentNumber& production) {
        QStringList shown{"kodsest " + QString(books->header(production)[sypohb::kodsest]).trimmed()};
        for (const Record& row : books->lines(production))
            if (!row[skpzhb::zruseno])
                shown << QString(row[skpzhb::kod]).trimmed() + " " + row[skpzhb::mnoz].toString(0);
        for (const Record& row : books->unit("VY").open(skkomp::table, "cislopz").startingWith(production))
            shown << "komp " + QString(row[skkomp::kod]).trimmed() + " " +
                         QString::number(row[skkomp::detno]);
        for (const Record& row : books->unit("VY").open(sydesc::table, "doklad").startingWith(production))
            shown << "text " + QString(row[sydesc::typ]).trimmed() + " " +
                         QString(row[sydesc::popis]).trimmed();
        return shown;
    }
};

// Worked by hand: the order asks for 3 × S1, so its production order makes 3; raised to 5, the production
// order makes 2 more, all of them ordered; lowered to 1, it makes 4 fewer, 1 in all.
TEST_F(OrderProduction, TheSavedOrderRaisesItsProductionOrderAndKeepsItInLine) {
    books->changeUnit("VY", {{syjedn::bezdod, true}});
    // The product's production specification on the order about to be written, and the order's first number.
    books->unit("OP")
        .open(sydesc::table)
        .insert({{sydesc::doklad, DocumentNumber("OP0120260001")},
                 {sydesc::typ, "V0"},
                 {sydesc::popis, "Ocel S235"}});
    const DocumentNumber order = enterOrder("3");
    std::vector<Record> made = productions();
    ASSERT_EQ(made.size(), 1u) << "one production order for the one product";
    const Record& header = made.front();
    const QString item = order.itemKey(1);
    EXPECT_EQ(QString(header[sypohb::doklno]).trimmed(), item);
    EXPECT_EQ(header[sypohb::odoklad], order);
    EXPECT_EQ(QString(header[sypohb::kodsest]).trimmed(), "S1");
    EXPECT_EQ(header[sypohb::kssest], 3);
    EXPECT_EQ(QString(header[sypohb::prkod]).trimmed(), "ALFA");
    const DocumentNumber production = header[sypohb::doklad];
    const auto specification = [&](const DocumentNumber& document) {
        Cursor texts = books->unit("VY").open(sydesc::table, "doklad");
        QStringList lines;
        for (const Record& row : texts.startingWith(document, Prefix{QString("V")}))
            lines << QString(row[sydesc::typ]).trimmed() + " " + QString(row[sydesc::popis]).trimmed();
        return lines;
    };
    EXPECT_EQ(specification(production), QStringList{"V0 Ocel S235"})
        << "the order's specification came over";
    const Record before = productRow(production);
    EXPECT_EQ(before[skpzhb::mnoz], 3);

    books->unit("OP")
        .open(sydesc::table)
        .insert({{sydesc::doklad, order}, {sydesc::typ, "V01"}, {sydesc::popis, "Ocel S235"}});
    changeOrder(order, "5");
    made = productions();
    ASSERT_EQ(made.size(), 1u) << "brought into line, not made again";
    EXPECT_EQ(made.front()[sypohb::kssest], 5);
    const Record raised = productRow(production);
    EXPECT_EQ(raised[skpzhb::mnoz], 5);
    EXPECT_EQ(raised[skpzhb::mnobje], before[skpzhb::mnobje] + 2);
    EXPECT_EQ(specification(production), specification(order)) << "and follows it at every save";

    changeOrder(order, "1");
    EXPECT_EQ(productions().front()[sypohb::kssest], 1);
    EXPECT_EQ(productRow(production)[skpzhb::mnoz], 1);

    // The cancelled item stops its production order, which no state history records.
    user.start([order] { openDocument(order); }).click("uloz");
    user.pickRow("polozky", 0).click("Zruš").sees("Opravdu chcete položku zrušit?").click("OK");
    user.click("Uložit");
    const Record stopped = productions().front();
    EXPECT_EQ(QString(stopped[sypohb::stav]).trimmed(), "STOP");
    EXPECT_TRUE(stopped[sypohb::ukonceno] && stopped[sypohb::konecst]);
}

// K1 has no decomposition, so only the set of the order raises a production order.
TEST_F(OrderProduction, AnItemWithoutADecompositionRaisesNone) {
    books->changeUnit("VY", {{syjedn::bezdod, true}});
    books->addSalePrice("K1", 50);
    const DocumentNumber order = enterOrder("2", {"K1"});
    const std::vector<Record> made = productions();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(QString(made.front()[sypohb::doklno]).trimmed(), order.itemKey(1));
}

// Worked by hand: the unit of a new firm leaves the product to the user. The order's 3 × S1 bring the
// components of 3 sets, 2 × 3 = 6 of K1 at 30 = 180 and 1 × 3 = 3 of K2 at 20 = 60; S1 is made a piece at a
// time, so the product chosen from the order makes 1, saved 3 times.
TEST_F(OrderProduction, WithoutTheProductTheUserChoosesItFromTheOrder) {
    user.start([] { GENMODUL("OP"); }).click("Nový doklad");
    user.page("Plátce").type("prkod", "ALFA");
    user.click("Vlož");
    user.type("kod", "S1").page("Cena").type("neuctmn", "3").press("TAB").click("Ulož");
    user.click("Skončit");
    user.click("Uložit").sees("Vyplňte kód sestavy").click("OK");
    user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
    ASSERT_EQ(user.title(), "Výrobní příkazy : Nový doklad  (VY01)")
        << "the refused production order is the user's";
    EXPECT_EQ(user.text("odoklad"), "OP0120260001");
    EXPECT_EQ(user.column("polozky", "Množství"), QStringList({"6,000", "3,000"}));
    EXPECT_EQ(user.column("polozky", "Cena"), QStringList({"180,00", "60,00"}));

    user.page("Výrobek").type("kodsest", "S1").press("TAB");
    EXPECT_EQ(user.text("kssest"), "1,000");
    EXPECT_EQ(user.text("pocetulozeni"), "3");
    // Two a save, three times, would make 6 of the 3 asked for: one save fits.
    user.type("kssest", "2").press("TAB").sees("zbývá vyrobit méně").click("OK");
    EXPECT_EQ(user.text("pocetulozeni"), "1");
    user.click("Uložit").sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
    const std::vector<Record> made = productions();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(QString(made.front()[sypohb::doklno]).trimmed(), DocumentNumber("OP0120260001").itemKey(1));
    EXPECT_EQ(made.front()[sypohb::kssest], 2);
}

/// Which production orders the first save of an order of 3 × S1 and 1 × T1 (a set of 4 × K2) raises, under
/// the order unit's settings of the passes: "code quantity" of each, in item order.
struct PassSetting {
    const char* what;
    std::vector<std::pair<const char*, QString>> settings;
    QStringList made;
};
struct OrderPasses : OrderProduction, testing::WithParamInterface<PassSetting> {};

INSTANTIATE_TEST_SUITE_P(Settings, OrderPasses,
                         testing::Values(
                             // no selection function: both sets, each for its own item
                             PassSetting{"every", {}, {"S1 3 item 1", "T1 1 item 2"}},
                             // the function takes only the codes beginning with S
                             PassSetting{"selected", {{"VYKONFCE", "JENS"}}, {"S1 3 item 1"}},
                             // the first pass names no module, the second works all the same
                             PassSetting{"second",
                                         {{"VYMODUL", ""}, {"VY1MODUL", "VY"}, {"VY1JEDNNO", "01"}},
                                         {"S1 3 item 1", "T1 1 item 2"}},
                             PassSetting{"none", {{"VYMODUL", ""}}, {}}),
                         [](const testing::TestParamInfo<PassSetting>& info) {
                             return std::string(info.param.what);
                         });

TEST_P(OrderPasses, EachEligibleItemOfTheFirstSaveRaisesItsOwn) {
    registry().routine("JENS", [](const QString& code) { return code.trimmed().startsWith(u'S'); });
    books->changeUnit("VY", {{syjedn::bezdod, true}});
    books->addItem("T1", {{skcisl::rozklad, true}});
    books->unit("SK")
        .open(skvkus::table)
        .insert({{skvkus::kod, "T1"}, {skvkus::typ, "SK"}, {skvkus::kompkod, "K2"}, {skvkus::mnoz, 4}});
    for (const auto& [name, value] : GetParam().settings)
        shell.set(name, value, {QString(name) == u"VYKONFCE" ? "VY" : "OP"});
    user.start([] { GENMODUL("OP"); }).click("Nový doklad");
    user.page("Plátce").type("prkod", "ALFA");
    user.click("Vlož");
    for (const auto& [code, quantity] : {std::pair{"S1", "3"}, std::pair{"T1", "1"}})
        user.type("kod", code).page("Cena").type("neuctmn", quantity).press("TAB").click("Ulož");
    user.click("Skončit").click("Uložit");
    while (user.isAsked("Doklad byl uložen. Chcete jej vytisknout?"))
        user.press("ESC");
    const DocumentNumber order("OP0120260001");
    QStringList made;
    for (const Record& header : productions()) {
        const QString item = QString(header[sypohb::doklno]).trimmed();
        made << QString(header[sypohb::kodsest]).trimmed() + " " + header[sypohb::kssest].toString(0) +
                    " item " +
                    QString::number(item == order.itemKey(1)   ? 1
                                    : item == order.itemKey(2) ? 2
                                                               : 0);
    }
    EXPECT_EQ(made, GetParam().made);
}

// Worked by hand: the order's 12 × S1 raise a production order of 12, of which 11 were received, its product
// row holding 1 reserved and 12 ordered. Lowered to 9, the order asks 3 fewer, but only the 1 still to be
// made can go: 11 to make, the reservation 1 − 1 = 0, the ordered 12 kept. Saved again at 9, nothing is open
// on the product row, so nothing changes.
TEST_F(OrderProduction, ALoweringStopsAtWhatWasReceived) {
    books->changeUnit("VY", {{syjedn::bezdod, true}});
    const DocumentNumber order = enterOrder("12");
    ASSERT_EQ(productions().size(), 1u);
    const DocumentNumber production = productions().front()[sypohb::doklad];
    ASSERT_NO_FATAL_FAILURE(setProductRow(production, {{skpzhb::dodano, 11},
                                                       {skpzhb::mnpovo, 0},
                                                       {skpzhb::mnblok, 0},
                                                       {skpzhb::mnreze, 1},
                                                       {skpzhb::mnobje, 12}}));
    for (const char* step : {"lowered", "saved again"}) {
        SCOPED_TRACE(step);
        changeOrder(order, "9");
        EXPECT_EQ(books->header(production)[sypohb::kssest], 11);
        const Record row = productRow(production);
        EXPECT_EQ(row[skpzhb::mnoz], 11);
        EXPECT_EQ(row[skpzhb::mnreze], 0);
        EXPECT_EQ(row[skpzhb::mnobje], 12);
    }
}

// A save of the order that changes no quantity still brings its production order into line with it: what
// another user changed meanwhile on the order (its project and name) and on the item (its country) comes
// over, and the serial number is the project, a blank and the country.
TEST_F(OrderProduction, AnUnchangedOrderStillRefreshesItsProductionOrder) {
    books->changeUnit("VY", {{syjedn::bezdod, true}});
    const DocumentNumber order = enterOrder("3");
    const DocumentNumber production = productions().front()[sypohb::doklad];
    books->changeHeader(order, {{sypohb::projekt, "ZAK-7"}, {sypohb::nazev, "Alfa nová"}});
    {
        Cursor items = books->unit("OP").open(skpzhb::table, "cislopz");
        ASSERT_TRUE(items.seek(order.itemKey(1)));
        items.update({{skpzhb::zeme, "DE"}});
    }
    changeOrder(order, "3");
    const Record header = books->header(production);
    EXPECT_EQ(header[sypohb::kssest], 3);
    EXPECT_EQ(QString(header[sypohb::vcislo]).trimmed(), "ZAK-7 DE");
    EXPECT_EQ(QString(header[sypohb::projekt]).trimmed(), "ZAK-7");
    EXPECT_EQ(QString(header[sypohb::nazev]).trimmed(), "Alfa nová");
}

// The cancelled item stops the first of its production orders that is not finished, and leaves the finished
// one as it was.
TEST_F(OrderProduction, ACancelledItemLeavesAFinishedProductionOrderAlone) {
    books->changeUnit("VY", {{syjedn::bezdod, true}});
    const DocumentNumber order = enterOrder("3");
    const DocumentNumber finished = productions().front()[sypohb::doklad];
    books->changeHeader(finished,
                        {{sypohb::stav, "HOTOVO"}, {sypohb::konecst, true}, {sypohb::ukonceno, true}});
    const DocumentNumber open = books->write(
        "VY", {{"K1", 2, 30}},
        {.fields = {{sypohb::kodsest, "S1"}, {sypohb::kssest, 1}, {sypohb::doklno, order.itemKey(1)}}});
    user.start([order] { openDocument(order); }).click("uloz");
    user.pickRow("polozky", 0).click("Zruš").sees("Opravdu chcete položku zrušit?").click("OK");
    user.click("Uložit");
    EXPECT_EQ(QString(books->header(finished)[sypohb::stav]).trimmed(), "HOTOVO");
    EXPECT_EQ(QString(books->header(open)[sypohb::stav]).trimmed(), "STOP");
    EXPECT_TRUE(books->header(open)[sypohb::ukonceno] && books->header(open)[sypohb::konecst]);
}

// A new production order that the user has open is the user's own work: the order's save makes the item's
// production order, of 3, in a window of its own, and the user's window stays open as it was, neither filled
// from the order nor saved.
TEST_F(OrderProduction, AnOpenNewProductionOrderIsLeftToTheUser) {
    books->changeUnit("VY", {{syjedn::bezdod, true}});
    user.start([] { openNewDocument("VY", "01"); });
    const QString theirs = user.title();
    ASSERT_EQ(theirs, "Výrobní příkazy : Nový doklad  (VY01)");
    user.start([] { GENMODUL("OP"); }).click("Nový doklad");
    user.page("Plátce").type("prkod", "ALFA");
    user.click("Vlož");
    user.type("kod", "S1").page("Cena").type("neuctmn", "3").press("TAB").click("Ulož");
    user.click("Skončit");
    user.click("Uložit").sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
    user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
    const std::vector<Record> made = productions();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(QString(made.front()[sypohb::doklno]).trimmed(), DocumentNumber("OP0120260001").itemKey(1));
    EXPECT_EQ(made.front()[sypohb::kssest], 3);
    EXPECT_EQ(user.windows().filter(theirs).size(), 1);
    EXPECT_EQ(user.switchTo(theirs).page("Výrobek").text("kodsest"), "")
        << "not filled from the order's item";
}

/// The settings of the production unit that shape an order made from a received order's item, each set in
/// the firm's data as an administrator sets it, and what the order made for S1 then holds. Worked by hand:
/// the order asks for 3 × S1, whose set is 2 × K1 and 1 × K2 (the component lines 1 and 2 of its product
/// row); the companion item T1 of the same order is a set of 4 × K2.
struct ItemSetting {
    const char* what;
    std::function<void(TestShell&)> set;
    QStringList made;
};
struct FromOrderItem : OrderProduction, testing::WithParamInterface<ItemSetting> {};

/// The codes that the function named by IMPPOLFCE was called with.
QStringList calledWith;

INSTANTIATE_TEST_SUITE_P(
    Settings, FromOrderItem,
    testing::Values(
        ItemSetting{
            "none", [](TestShell&) {}, {"kodsest S1", "S1 3", "komp K1 1", "komp K2 2", "text V0 Ocel"}},
        // the text block X of the order becomes the product's production specification
        ItemSetting{"TYPSPEC",
                    [](TestShell& shell) { shell.set("TYPSPEC", QString("X"), {"VY"}); },
                    {"kodsest S1", "S1 3", "komp K1 1", "komp K2 2", "text V0 Nerez"}},
        ItemSetting{"BLOKSPEC",
                    [](TestShell& shell) { shell.set("BLOKSPEC", true, {"VY"}); },
                    {"kodsest S1", "S1 3", "komp K1 1", "komp K2 2"}},
        // the component items as well: 2 × 3 of K1, 1 × 3 of K2
        ItemSetting{"PLNKOMP",
                    [](TestShell& shell) { shell.set("PLNKOMP", true, {"VY"}); },
                    {"kodsest S1", "K1 6", "K2 3", "S1 3", "komp K1 1", "komp K2 2", "text V0 Ocel"}},
        ItemSetting{"IMPKODFCE",
                    [](TestShell& shell) { shell.set("IMPKODFCE", QString("KODVYR"), {"VY"}); },
                    {"kodsest S1V", "S1V 3", "komp K1 1", "komp K2 2", "text V0 Ocel"}},
        // called once by each production order, that of S1 and that of T1
        ItemSetting{"IMPPOLFCE",
                    [](TestShell& shell) { shell.set("IMPPOLFCE", QString("POPREVZETI"), {"VY"}); },
                    {"kodsest S1", "S1 3", "komp K1 1", "komp K2 2", "text V0 Ocel", "S1", "T1"}},
        // T1's component from line 101
        ItemSetting{"KORVADINE",
                    [](TestShell& shell) { shell.set("KORVADINE", true, {"VY"}); },
                    {"kodsest S1", "S1 3", "komp K1 1", "komp K2 2", "komp K2 101", "text V0 Ocel"}}),
    [](const testing::TestParamInfo<ItemSetting>& info) { return std::string(info.param.what); });

TEST_P(FromOrderItem, EachSettingShapesTheOrderMadeForTheItem) {
    const ItemSetting& setting = GetParam();
    calledWith.clear();
    registry().routine("KODVYR", [](const QString& code) { return QString(code.trimmed() + "V"); });
    registry().routine("POPREVZETI", [](const QString& code) { calledWith << code.trimmed(); });
    books->addItem("S1V");
    books->addItem("T1V");
    books->changeUnit("VY", {{syjedn::bezdod, true}});
    Cursor texts = books->unit("OP").open(sydesc::table);
    texts.insert(
        {{sydesc::doklad, DocumentNumber("OP0120260001")}, {sydesc::typ, "V0"}, {sydesc::popis, "Ocel"}});
    texts.insert(
        {{sydesc::doklad, DocumentNumber("OP0120260001")}, {sydesc::typ, "X0"}, {sydesc::popis, "Nerez"}});
    setting.set(shell);
    // T1, another set of the same order, is the companion item of S1.
    books->addItem("T1", {{skcisl::rozklad, true}});
    books->unit("SK")
        .open(skvkus::table)
        .insert({{skvkus::kod, "T1"}, {skvkus::typ, "SK"}, {skvkus::kompkod, "K2"}, {skvkus::mnoz, 4}});
    const DocumentNumber order = enterOrder("3", {"T1"});
    std::optional<DocumentNumber> production;
    for (const Record& header : productions())
        if (QString(header[sypohb::doklno]).trimmed() == order.itemKey(1))
            production = header[sypohb::doklad];
    ASSERT_TRUE(production);
    EXPECT_EQ(madeOf(*production) + calledWith, setting.made);
}

} // namespace
} // namespace tavelorn
