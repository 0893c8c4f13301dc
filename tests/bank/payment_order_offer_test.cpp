// What the number field of a payment order offers: the open documents of the chosen module and unit by their
// side, priority and partner, in the order of their due dates, or as the installation's list settings file
// shapes the list of a module.

#include "bank/orders/offered_documents.h"
#include "handles/symods.h"
#include "payment_order_desk.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "support/scripted_prompter.h"

namespace tavelorn {
namespace {

struct OfferedOrders : PaymentOrderDesk {
    /// The documents offered for a module of unit 01, by their numbers, in the list's order.
    QStringList offered(const QString& module, const QString& partner = {}) {
        const PaidState choice{.omodul = module, .ojednno = "01"};
        const DocumentOffer list = offeredDocuments(books.unit("BP"), choice, partner, OrderLayout::First);
        const Items items = list.items();
        const int column = list.shown.indexOf("DOKLAD");
        QStringList numbers;
        for (int row = 0; row < items.count(); ++row)
            numbers << items[row].cell(column).toDisplay().trimmed();
        return numbers;
    }
    void setModule(const QString& module, const Changes& fields) {
        Cursor modules = openTable(symods::table, "kod");
        ASSERT_TRUE(modules.seek(module));
        modules.update(fields);
    }
    void writeSettings(const QString& text) { writeText(resolvePath("BPPOLE.SET"), text); }
};

TEST_F(OfferedOrders, DueDocumentsOfTheUnitByDueDateAndPriorityWithoutThosePaid) {
    const DocumentNumber later = received(100, {{sypohb::spldat, Date(2026, 3, 20)}});
    const DocumentNumber urgent = received(100, {{sypohb::spldat, Date(2026, 3, 10)}, {sypohb::priorita, 3}});
    const DocumentNumber sooner = received(100, {{sypohb::spldat, Date(2026, 3, 10)}});
    const DocumentNumber held = received(100, {{sypohb::priorita, 0}});
    books.pay(received(100));
    EXPECT_EQ(offered("FP"), (QStringList{invoice.text(), sooner.text(), urgent.text(), later.text()}));

    // The unit asks for a priority of 3 at least.
    books.changeUnit("BP", {{syjedn::priorita, 3}});
    EXPECT_EQ(offered("FP"), QStringList{urgent.text()});
    EXPECT_THAT(offered("FP"), testing::Not(testing::Contains(held.text())));
}

TEST_F(OfferedOrders, APartnerCodeListsThePartnersThatBeginWithIt) {
    books.addPartner("AB");
    books.addPartner("ABC");
    books.addPartner("B");
    const DocumentNumber ab =
        books.write("FP", {{"W", 1, 10}}, {.partner = "AB", .fields = {{sypohb::priorita, 1}}});
    const DocumentNumber abc =
        books.write("FP", {{"W", 1, 10}}, {.partner = "ABC", .fields = {{sypohb::priorita, 1}}});
    books.write("FP", {{"W", 1, 10}}, {.partner = "B", .fields = {{sypohb::priorita, 1}}});
    EXPECT_EQ(offered("FP", "AB"), (QStringList{ab.text(), abc.text()}));
    EXPECT_EQ(offered("FP", "AB' OR .T. OR '"), QStringList{}) << "the code is a value, not a condition";
}

TEST_F(OfferedOrders, ModulesOfTheOtherSideOfferWhatWasPaidTooMuchWhateverItsPriority) {
    // An issued invoice paid twice over, and one still open; an order whose advance came and is not used.
    const DocumentNumber overpaid = books.write("FV", {{"W", 1, 100}});
    books.pay(overpaid, {.amount = 242});
    books.write("FV", {{"W", 1, 100}});
    const DocumentNumber order = books.write("OP", {{"W", 1, 2000}});
    books.write("OP", {{"W", 1, 2000}});
    books.pay(order, {.amount = 500});
    EXPECT_EQ(offered("FV"), QStringList{overpaid.text()});
    EXPECT_EQ(offered("OP"), QStringList{order.text()});
}

TEST_F(OfferedOrders, TheSettingsFileShapesTheListOfAModule) {
    const DocumentNumber second = received(500);
    setModule("FP", {{symods::kontfiltr, QString("devcastka > 1000")}});
    EXPECT_EQ(offered("FP"), QStringList{invoice.text()});

    // A line with three separators is passed over; the next for the module applies, with its own columns;
    // a condition of its own drops the module's.
    writeSettings(
        "FP|2|60,100|CISLO,DOKLAD\r\n"
        "FPX|3|60,100,100|CISLO,DOKLAD,NAZEV|CISLODOKL AS CISLO,DOKLAD,NAZEV,SPLDAT,PRIORITA|.T.\r\n"
        "FP|3|60,100,100|CISLO,DOKLAD,VYSTDAT|CISLODOKL AS CISLO,DOKLAD,VYSTDAT,SPLDAT,PRIORITA\r\n");
    const PaidState choice{.omodul = "FP", .ojednno = "01"};
    const DocumentOffer list = offeredDocuments(books.unit("BP"), choice, {}, OrderLayout::First);
    EXPECT_EQ(list.shown, (QStringList{"CISLO", "DOKLAD", "NAZEV"}));
    EXPECT_EQ(list.widths.size(), 3u);
    EXPECT_EQ(offered("FP"), (QStringList{invoice.text(), second.text()}));

    EXPECT_EQ(listSettingsFor({"OP|1|60|CISLO|CISLODOKL AS CISLO"}, "FP"), std::nullopt);
}

TEST_F(OfferedOrders, ALineWhoseColumnCountIsNoNumberIsToldAndTheModulesListIsOffered) {
    for (const QString count : {"osm", "0", "3x", ""}) {
        writeSettings("OP|2|60,100|CISLO,DOKLAD|CISLODOKL AS CISLO,DOKLAD\n"
                      "FP|" +
                      count + "|60,100|CISLO,DOKLAD|CISLODOKL AS CISLO,DOKLAD\n");
        newOrder().pick("omodul", "FP").press("TAB").press("TAB");
        user.sees("Řádek 2 souboru BPPOLE.SET neudává počet sloupců kladným celým číslem, ale „" + count +
                  "“.")
            .click("OK")
            .type("ocislodokl", numberOf(invoice))
            .press("TAB");
        EXPECT_EQ(user.text("odoklad"), invoice.text()) << count.toStdString();
        user.closeWindow().sees("").click("OK");
    }
    ScriptedPrompter script;
    script.expect("Řádek 2 souboru BPPOLE.SET");
    const PaidState choice{.omodul = "FP", .ojednno = "01"};
    const DocumentOffer list = offeredDocuments(books.unit("BP"), choice, {}, OrderLayout::First);
    EXPECT_EQ(list.shown.size(), 8);
    EXPECT_EQ(list.widths.size(), 8u);
}

TEST_F(OfferedOrders, WithoutTheFileEightColumnsAreShown) {
    const PaidState choice{.omodul = "FP", .ojednno = "01"};
    const DocumentOffer list = offeredDocuments(books.unit("BP"), choice, {}, OrderLayout::First);
    EXPECT_EQ(list.shown, (QStringList{"CISLO", "DOKLAD", "VYSTDAT", "PRKOD", "DEVCASTKA", "DEVUHRAZ",
                                       "SPLDAT", "PRIORITA"}));
    EXPECT_EQ(list.widths.size(), 8u);
    EXPECT_EQ(offered("FP"), QStringList{invoice.text()});
}

} // namespace
} // namespace tavelorn
