// The item window with prices of a service intervention, entered and reopened as the technician does it:
// what is left to invoice, the stock of the item's location, the margin, the buttons of a goods item, what
// opens for an item that another login changed or removed, and what a window only for showing allows.

#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "handles/skvkus.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/sypole.h"
#include "handles/sztypy.h"
#include "handles/tridy.h"
#include "platform/formula/variables.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class PricedItemWindow : public testing::Test {
protected:
    PricedItemWindow() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        service_desk::stockGrinders(books);
        service_desk::addDevice(firm.unit("SZ"), "KV-001", "ALFA");
        for (const Record& row : openTable(sypole::table).all())
            if (row[sypole::typpole] == "POLTYP" && row[sypole::kod] == "NE")
                free = row[sypole::popis];
    }

    void newIntervention() {
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        user.page("Zařízení").type("vcislo", "KV-001").press("TAB");
    }

    /// A saved intervention of one item MLYNEK of the quantity, the window closed.
    DocumentNumber savedJob(const QString& quantity) {
        newIntervention();
        service_desk::addPricedItem(user, "MLYNEK", quantity);
        service_desk::save(user);
        user.closeWindow();
        return service_desk::newest(firm.unit("SZ"), "SZ01");
    }

    void changeItem(const DocumentNumber& job, const Changes& changes) {
        Cursor items = firm.unit("SZ").open(skpzhb::table, "cislopz");
        ASSERT_TRUE(items.seek(books.request(job)[skpzhb::cislopz]));
        items.update(changes);
    }

    /// The register's last intervention shown, and opened for editing when asked.
    void openJob(bool editing) {
        user.start([] { GENMODUL("SZ"); });
        user.pickRow("doklady", int(user.rows("doklady").size()) - 1).click("Detail");
        if (editing)
            user.click("Opravit");
    }

    /// A figure as shown, for comparing with a worked one: "1 000,00" is 1000.
    static double figure(QString shown) {
        return shown.remove(' ').remove(QChar(0xa0)).replace(',', '.').toDouble();
    }

    /// The notices of the message so far, to tell whether a step gave one more; `lent` gives the variables
    /// that its text names, as the window gives them when it tells it.
    qsizetype told(const QString& group, int number, std::vector<Variable> lent = {}) {
        const Scope scope(std::move(lent));
        return user.notices().filter(messageText(group, number)).size();
    }

    /// A job of two grinders saved and opened again under the right, its item's price page open for editing:
    /// of what is left to invoice, the right opens `box` and keeps `other` closed. `refused` typed into the
    /// box tells the message `number` of POLOZKY once more and keeps the user in it. Answers the job and how
    /// often the message was told before.
    std::pair<DocumentNumber, qsizetype> leftToInvoiceUnder(const QString& right, const QString& box,
                                                            const QString& other, const QString& refused,
                                                            int number) {
        firm.set(right, true, {"SZ"});
        const DocumentNumber job = savedJob("2");
        openJob(true);
        user.pickRow("polozky", 0).click("Edituj").page("Cena");
        EXPECT_TRUE(user.isEnabled(box));
        EXPECT_FALSE(user.isEnabled(other));
        const qsizetype before = told("POLOZKY", number);
        user.retype(box, refused).press("TAB");
        EXPECT_EQ(told("POLOZKY", number), before + 1);
        EXPECT_EQ(user.focus(), box);
        return {job, before};
    }

    /// Leaves the item and the intervention without saving them.
    void leave() {
        user.click("Skončit").closeWindow();
        if (user.isAsked("uloženy") || user.isAsked("bez uložení"))
            user.click("OK");
        user.closeWindow();
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
    QString free; // the caption of the item type NE
};

// Five grinders of which three were invoiced: two are left to invoice. Four typed make seven; none typed
// leaves the three invoiced, at their invoiced 1 815 (3 at 500 and 21 % VAT).
TEST_F(PricedItemWindow, TheQuantityTypedIsWhatIsLeftToInvoice) {
    struct Case {
        const char* typed;
        int mnoz, dcena;
    };
    for (const Case& c : {Case{"4", 7, 4235}, Case{"0", 3, 1815}}) {
        SCOPED_TRACE(c.typed);
        const DocumentNumber job = savedJob("5");
        changeItem(job, {{skpzhb::mnozuc, 3}, {skpzhb::ucena, 1815}, {skpzhb::ucenadph, 315}});
        openJob(true);
        user.pickRow("polozky", 0).click("Edituj").page("Cena");
        EXPECT_EQ(figure(user.text("neuctmn")), 2);
        user.retype("neuctmn", c.typed).press("TAB");
        EXPECT_EQ(figure(user.text("neuctmn")), QString(c.typed).toDouble());
        user.click("Ulož").click("Uložit");
        const Record item = books.request(job);
        EXPECT_EQ(item[skpzhb::mnoz], Decimal(c.mnoz));
        EXPECT_EQ(item[skpzhb::dcena], Decimal(c.dcena));
        EXPECT_EQ(item[skpzhb::mnozuc], 3_d);
        user.closeWindow();
    }
}

// Five grinders at 500 and 21 % VAT (line 3 025 with VAT 525) of which three were invoiced for 1 815 with VAT
// 315: the price page shows what is left, 2 500 - 1 500 = 1 000 net, 525 - 315 = 210 VAT and
// 3 025 - 1 815 = 1 210 in all; the net and the VAT are not typed without their rights.
TEST_F(PricedItemWindow, ThePricesLeftToInvoiceAreTheLineLessTheInvoiced) {
    const DocumentNumber job = savedJob("5");
    changeItem(job, {{skpzhb::mnozuc, 3}, {skpzhb::ucena, 1815}, {skpzhb::ucenadph, 315}});
    openJob(true);
    user.pickRow("polozky", 0).click("Edituj").page("Cena");
    EXPECT_EQ(figure(user.text("neuctcena")), 1000);
    EXPECT_EQ(figure(user.text("neuctdph")), 210);
    EXPECT_EQ(figure(user.text("neuctcelk")), 1210);
    EXPECT_FALSE(user.isEnabled("neuctcena"));
    EXPECT_FALSE(user.isEnabled("neuctdph"));
}

// The price page shows the document's currency beside its prices, not to be changed; the requests page
// groups its figures under "Stav zásob v aktuální lokaci" and "Statistika množství položky".
TEST_F(PricedItemWindow, TheCurrencyStandsBesideThePricesAndTheFiguresUnderTheirGroups) {
    newIntervention();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Cena");
    for (const char* box : {"dmena", "dmena1"}) {
        EXPECT_EQ(user.text(box), "Kč") << box;
        EXPECT_TRUE(user.isReadOnly(box) || !user.isEnabled(box)) << box;
    }
    user.page("Požadavky").sees("Stav zásob v aktuální lokaci").sees("Statistika množství položky");
}

// The kinds of item are offered by their descriptions in the order of the value list's rows (goods, work,
// free line).
TEST_F(PricedItemWindow, TheKindsAreOfferedInTheOrderOfTheirList) {
    QStringList kinds;
    for (const Record& row : openTable(sypole::table).all())
        if (row[sypole::typpole] == "POLTYP")
            kinds << QString(row[sypole::popis]).trimmed();
    ASSERT_FALSE(kinds.isEmpty());
    newIntervention();
    user.click("Vlož");
    QStringList offered;
    for (const QStringList& row : user.rows("typ"))
        for (const QString& cell : row)
            if (kinds.contains(cell.trimmed()))
                offered << cell.trimmed();
    EXPECT_EQ(offered, kinds);
}

// A free line chosen by its description is stored by its code.
TEST_F(PricedItemWindow, AKindIsStoredByItsCode) {
    ASSERT_FALSE(free.isEmpty());
    newIntervention();
    user.click("Vlož").pick("typ", free).press("TAB").type("kod", "VOLNA").press("TAB").page("Cena");
    user.retype("neuctmn", "1").press("TAB").retype("djcena", "100").press("TAB");
    user.click("Ulož").click("Skončit");
    service_desk::save(user);
    EXPECT_EQ(QString(books.request(service_desk::newest(firm.unit("SZ"), "SZ01"))[skpzhb::typ]).trimmed(),
              "NE");
}

// Each page carries the boxes that the window's table puts there.
TEST_F(PricedItemWindow, EachPageCarriesItsBoxes) {
    newIntervention();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB");
    EXPECT_EQ(user.pages(), (QStringList{"Cena", "Požadavky", "Plnění"}));
    const std::pair<const char*, std::vector<const char*>> pages[] = {
        {"Cena",
         {"neuctmn", "djcena", "sleva", "dphkod", "neuctcena", "neuctdph", "neuctcelk", "mjedn", "sdph"}},
        {"Požadavky", {"mnkdisp", "mnvoln", "mnnadb", "mnbez", "mnobje", "mnreze", "mnblok", "mnpovo"}},
        {"Plnění",
         {"dodano", "sklcena", "marze", "stredisko", "projekt", "skp", "krodkaz", "aradek", "zeme"}},
    };
    for (const auto& [page, boxes] : pages) {
        user.page(page);
        for (const char* box : boxes)
            EXPECT_TRUE(user.isVisible(box)) << page << ": " << box;
    }
}

// Of five with three invoiced, an uninvoiced -1 would leave two, below the three invoiced: refused, and the
// focus stays.
TEST_F(PricedItemWindow, AQuantityBelowTheInvoicedIsRefused) {
    const DocumentNumber job = savedJob("5");
    changeItem(job, {{skpzhb::mnozuc, 3}, {skpzhb::ucena, 1815}, {skpzhb::ucenadph, 315}});
    openJob(true);
    user.pickRow("polozky", 0).click("Edituj").page("Cena");
    user.retype("neuctmn", "-1").press("TAB").sees(messageText("POLOZKY", 15));
    EXPECT_EQ(user.focus(), "neuctmn");
}

// Ten grinders asked where five are in stock: where the unit puts items at the permitted level the shortage
// is told in passing and the quantity refused; at the reserved level the stock is not asked and ten are
// taken.
TEST_F(PricedItemWindow, AQuantityBeyondTheStockIsRefusedAtThePermittedLevel) {
    for (const char* level : {"POVO", "REZE"}) {
        SCOPED_TRACE(level);
        books.changeUnit("SZ", {{syjedn::urrez, QString(level)}});
        newIntervention();
        user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Cena");
        const qsizetype before = user.notices().filter("takové množství nepokryje").size();
        user.retype("neuctmn", "10").press("TAB");
        const bool isShort = QString(level) == "POVO";
        EXPECT_EQ(user.notices().filter("takové množství nepokryje").size(), before + (isShort ? 1 : 0));
        EXPECT_EQ(user.focus() == "neuctmn", isShort);
        user.click("Skončit").closeWindow();
        if (user.isAsked("uloženy") || user.isAsked("bez uložení"))
            user.click("OK");
        user.closeWindow();
    }
}

// An item whose direction is the reverse of the module's shows its quantity negative: -5 with 2 invoiced
// leaves -3.
TEST_F(PricedItemWindow, AReverseItemShowsWhatIsLeftNegative) {
    const DocumentNumber job = savedJob("5");
    changeItem(job, {{skpzhb::skstr, true}, {skpzhb::mnozuc, 2}});
    openJob(true);
    user.pickRow("polozky", 0).click("Edituj").page("Cena");
    EXPECT_EQ(figure(user.text("neuctmn")), -3);
}

// The line price: 2 at 400 less 10 % is 720 net and 151,20 VAT, 871,20 in all; a unit price of 605 with VAT
// included is 500 net and 105 VAT for one. The item dates from the intervention's term, 2.3. + 14 days.
TEST_F(PricedItemWindow, TheLinePriceFollowsThePriceDiscountAndVatIncluded) {
    books.changeUnit("SZ", {{syjedn::dobavyr, 14}});
    newIntervention();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Cena").retype("neuctmn", "2").press("TAB");
    user.retype("djcena", "400").press("TAB").retype("sleva", "10").press("TAB");
    EXPECT_EQ(figure(user.text("neuctcelk")), 871.2);
    user.click("Ulož");
    user.type("kod", "MLYNEK").press("TAB").page("Cena").retype("neuctmn", "1").press("TAB");
    user.check("sdph").retype("djcena", "605").press("TAB");
    EXPECT_EQ(figure(user.text("neuctcelk")), 605);
    user.click("Ulož").click("Skončit");
    service_desk::save(user);
    const DocumentNumber job = service_desk::newest(firm.unit("SZ"), "SZ01");
    const Record first = books.request(job, 0), second = books.request(job, 1);
    EXPECT_EQ(first[skpzhb::dcena], 871.2_d);
    EXPECT_EQ(first[skpzhb::dcenadph], 151.2_d);
    EXPECT_EQ(first[skpzhb::cena], 871.2_d);
    EXPECT_EQ(second[skpzhb::dcena], 605_d);
    EXPECT_EQ(second[skpzhb::dcenadph], 105_d);
    EXPECT_EQ(first[skpzhb::datusk], Date(2026, 3, 16));
}

// The requests page of a goods item: available = on hand less permitted and blocked, free = that less
// reserved, surplus = that less ordered, from the stock state of its location; "Bez úrovně" is the quantity
// less what was delivered and what stands at the levels: 5 - (1 + 1 + 1 + 0 + 1) = 1. A free line has no
// stock.
TEST_F(PricedItemWindow, TheRequestsPageShowsTheStockOfTheLocationAndTheQuantityOnNoLevel) {
    const DocumentNumber job = savedJob("5");
    changeItem(job, {{skpzhb::dodano, 1},
                     {skpzhb::mnobje, 1},
                     {skpzhb::mnreze, 1},
                     {skpzhb::mnblok, 0},
                     {skpzhb::mnpovo, 1}});
    Cursor states = firm.unit("SK").open(skstlo::table, "kod");
    ASSERT_TRUE(states.seek(QString("01"), QString("MLYNEK")));
    states.update({{skstlo::stav, 20},
                   {skstlo::povvyd, 2},
                   {skstlo::blkvyd, 3},
                   {skstlo::rezvyd, 4},
                   {skstlo::objvyd, 5}});
    openJob(true);
    user.pickRow("polozky", 0).click("Edituj").page("Požadavky");
    EXPECT_EQ(figure(user.text("mnkdisp")), 20 - 2 - 3);
    EXPECT_EQ(figure(user.text("mnvoln")), 20 - 2 - 3 - 4);
    EXPECT_EQ(figure(user.text("mnnadb")), 20 - 2 - 3 - 4 - 5);
    EXPECT_EQ(figure(user.text("mnbez")), 1);
    EXPECT_EQ(figure(user.text("mnobje")), 1);
    EXPECT_EQ(figure(user.text("mnpovo")), 1);
    for (const char* box : {"mnkdisp", "mnvoln", "mnnadb", "mnbez", "mnobje", "mnreze", "mnblok", "mnpovo"})
        EXPECT_TRUE(user.isReadOnly(box) || !user.isEnabled(box)) << box;
    user.click("Skončit");

    ASSERT_FALSE(free.isEmpty());
    user.click("Vlož").pick("typ", free).press("TAB").type("kod", "VOLNA").press("TAB").page("Požadavky");
    for (const char* box : {"mnkdisp", "mnvoln", "mnnadb"})
        EXPECT_EQ(figure(user.text(box)), 0) << box;
}

// The stock figures show in their mask "99 999 999": 12 345 678 on hand and nothing promised are shown so in
// each of the three.
TEST_F(PricedItemWindow, TheStockFiguresShowInTheirMask) {
    Cursor states = firm.unit("SK").open(skstlo::table, "kod");
    ASSERT_TRUE(states.seek(QString("01"), QString("MLYNEK")));
    states.update({{skstlo::stav, 12345678},
                   {skstlo::povvyd, 0},
                   {skstlo::blkvyd, 0},
                   {skstlo::rezvyd, 0},
                   {skstlo::objvyd, 0}});
    newIntervention();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Požadavky");
    for (const char* box : {"mnkdisp", "mnvoln", "mnnadb"})
        EXPECT_EQ(user.text(box), "12 345 678") << box;
}

// The fulfilment page: a grinder from a stock price of 300 sold at 500 net a piece has a margin of
// 100 x (500 - 300) / 300 = 66,67 %, for two as for one; under BLSKLCENU the stock price and the margin are
// not shown; a free line, with no stock price, has none.
TEST_F(PricedItemWindow, TheMarginIsReckonedFromTheStockPrice) {
    newIntervention();
    for (const char* quantity : {"1", "2"}) {
        SCOPED_TRACE(quantity);
        user.click("Vlož")
            .type("kod", "MLYNEK")
            .press("TAB")
            .page("Cena")
            .retype("neuctmn", quantity)
            .press("TAB");
        user.page("Plnění");
        EXPECT_EQ(figure(user.text("sklcena")), 300);
        EXPECT_EQ(user.text("marze"), "66,67");
        EXPECT_TRUE(user.isReadOnly("marze") || !user.isEnabled("marze"));
        EXPECT_TRUE(user.isReadOnly("sklcena") || !user.isEnabled("sklcena"));
        user.click("Skončit");
    }
    ASSERT_FALSE(free.isEmpty());
    user.click("Vlož").pick("typ", free).press("TAB").type("kod", "VOLNA").press("TAB");
    user.page("Cena").type("djcena", "100").press("TAB").page("Plnění");
    EXPECT_EQ(figure(user.text("marze")), 0);
    user.click("Skončit");
    user.closeWindow();
    if (user.isAsked("uloženy"))
        user.click("OK");
    user.closeWindow();

    firm.set("BLSKLCENU", true, {"SZ"});
    newIntervention();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Plnění");
    EXPECT_FALSE(user.isVisible("sklcena"));
    EXPECT_FALSE(user.isVisible("marze"));
}

// A goods item without its code, and a free line, have no serial numbers and no breakdown: each button says
// so and opens nothing. A free line's unit of measure is its own to type and it has no code list; a goods
// item has the code list and the unit of its card.
TEST_F(PricedItemWindow, AFreeLineHasNoSerialNumbersBreakdownOrCodeList) {
    ASSERT_FALSE(free.isEmpty());
    newIntervention();
    user.click("Vlož");
    user.click("S/N").sees(messageText("POLOZKY", 39)).click("OK");
    user.click("Rozklad").sees(messageText("POLOZKY", 59)).click("OK");
    EXPECT_EQ(user.title(), "Detail položky servisního zásahu") << "a goods item without its code";
    EXPECT_TRUE(user.isVisible("cisel"));
    EXPECT_FALSE(user.page("Cena").isEnabled("mjedn"));
    user.pick("typ", free).press("TAB").type("kod", "VOLNA").press("TAB");
    EXPECT_FALSE(user.isVisible("cisel"));
    EXPECT_TRUE(user.page("Cena").isEnabled("mjedn"));
    user.click("S/N").sees(messageText("POLOZKY", 39)).click("OK");
    EXPECT_EQ(user.title(), "Detail položky servisního zásahu");
    user.click("rozkad").sees(messageText("POLOZKY", 59)).click("OK");
    EXPECT_EQ(user.title(), "Detail položky servisního zásahu");
}

// A goods item issued is offered only the locations where its stock unit lets issues be entered
// (DODOBCHVYD of the location): 02 while it allows them, not once it does not.
TEST_F(PricedItemWindow, AGoodsItemIsOfferedTheLocationsThatAllowIssues) {
    books.addLocation("02");
    firm.set("DODOBCHVYD", true, {.module = "SK", .unit = "01", .location = "01"});
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        firm.set("DODOBCHVYD", allowed, {.module = "SK", .unit = "01", .location = "02"});
        newIntervention();
        user.click("Vlož");
        QStringList offered;
        for (const QStringList& row : user.rows("lokace"))
            offered << row.value(0).trimmed();
        EXPECT_THAT(offered, testing::Contains("01"));
        EXPECT_EQ(offered.contains("02"), allowed);
        user.click("Skončit").closeWindow();
        if (user.isAsked("uloženy") || user.isAsked("bez uložení"))
            user.click("OK");
        user.closeWindow();
    }
}

// A goods item received (its direction the reverse of an issue) is offered the locations where its stock
// unit lets receipts be entered (DODOBCHPRI of the location), whatever the location allows for issues.
TEST_F(PricedItemWindow, AGoodsItemReceivedIsOfferedTheLocationsThatAllowReceipts) {
    const DocumentNumber job = savedJob("1");
    changeItem(job, {{skpzhb::skstr, true}});
    books.addLocation("02");
    for (const char* right : {"DODOBCHPRI", "DODOBCHVYD"})
        firm.set(right, true, {.module = "SK", .unit = "01", .location = "01"});
    for (const bool receipts : {true, false}) {
        SCOPED_TRACE(receipts);
        firm.set("DODOBCHPRI", receipts, {.module = "SK", .unit = "01", .location = "02"});
        firm.set("DODOBCHVYD", !receipts, {.module = "SK", .unit = "01", .location = "02"});
        openJob(true);
        user.pickRow("polozky", 0).click("Edituj");
        QStringList offered;
        for (const QStringList& row : user.rows("lokace"))
            offered << row.value(0).trimmed();
        EXPECT_THAT(offered, testing::Contains("01"));
        EXPECT_EQ(offered.contains("02"), receipts);
        user.click("Skončit").closeWindow();
        if (user.isAsked("uloženy") || user.isAsked("bez uložení"))
            user.click("OK");
        user.closeWindow();
    }
}

// A grinder is in stock at 300. Sold at 300 nothing is said; at 299,99 the sale below the stock price is
// told in passing and the price taken, and for a user who may not sell below it (NADCENOU of the stock
// module) it is told and refused, the cursor kept in the price.
TEST_F(PricedItemWindow, ASaleBelowTheStockPriceIsToldAndRefusedUnderItsRight) {
    const struct {
        const char* price;
        bool refusing;
        bool told;
    } cases[] = {
        {"300", false, false}, {"300", true, false}, {"299.99", false, true}, {"299.99", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.price).arg(c.refusing).toStdString());
        firm.set("NADCENOU", c.refusing, {"SK"});
        newIntervention();
        user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Cena");
        const qsizetype before = user.notices().filter(messageText("POLOZKY", 20)).size();
        user.retype("djcena", c.price).press("TAB");
        EXPECT_EQ(user.notices().filter(messageText("POLOZKY", 20)).size(), before + (c.told ? 1 : 0));
        EXPECT_EQ(user.focus() == "djcena", c.told && c.refusing);
        user.click("Skončit").closeWindow();
        if (user.isAsked("uloženy") || user.isAsked("bez uložení"))
            user.click("OK");
        user.closeWindow();
    }
}

// A goods item with its code opens its serial numbers and its breakdown, the breakdown for its code; each
// closes back to the item.
TEST_F(PricedItemWindow, AGoodsItemOpensItsSerialNumbersAndBreakdown) {
    newIntervention();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB");
    user.click("S/N");
    EXPECT_NE(user.title(), "Detail položky servisního zásahu");
    user.closeWindow();
    EXPECT_EQ(user.title(), "Detail položky servisního zásahu");
    user.click("Rozklad");
    EXPECT_THAT(user.title().toStdString(), testing::HasSubstr("MLYNEK"));
    user.closeWindow();
    EXPECT_EQ(user.title(), "Detail položky servisního zásahu");
}

// Another kind chosen for an item starts it again without a code: a grinder typed as goods is gone once the
// item is made work, which keeps its code list.
TEST_F(PricedItemWindow, AnotherKindStartsTheItemWithoutItsCode) {
    QString work;
    for (const Record& row : openTable(sypole::table).all())
        if (row[sypole::typpole] == "POLTYP" && row[sypole::kod] == "VK")
            work = row[sypole::popis];
    ASSERT_FALSE(work.isEmpty());
    newIntervention();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB");
    ASSERT_EQ(user.text("kod"), "MLYNEK");
    user.pick("typ", work).press("TAB");
    EXPECT_EQ(user.text("kod"), "");
    EXPECT_EQ(user.text("popis"), "");
    EXPECT_TRUE(user.isVisible("cisel"));
    EXPECT_FALSE(user.page("Cena").isEnabled("mjedn"));
}

// A new item saved leaves the window open on the next new one, of the same kind and without a code; one left
// with "Skončit" adds nothing to the intervention.
TEST_F(PricedItemWindow, ASavedNewItemStartsTheNextAndOneLeftAddsNothing) {
    newIntervention();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Cena").retype("neuctmn", "2").press("TAB");
    user.click("Ulož");
    ASSERT_EQ(user.title(), "Detail položky servisního zásahu");
    EXPECT_EQ(user.text("kod"), "");
    EXPECT_TRUE(user.isEnabled("kod"));
    user.type("kod", "MLYNEK").press("TAB");
    user.click("Skončit");
    EXPECT_EQ(user.rows("polozky").size(), 1u);
    service_desk::save(user);
    const DocumentNumber job = service_desk::newest(firm.unit("SZ"), "SZ01");
    EXPECT_EQ(books.request(job)[skpzhb::mnoz], 2_d);
    int stored = 0;
    for (const Record& row : firm.unit("SZ").open(skpzhb::table, "cislopz").startingWith(job))
        stored += row[skpzhb::zruseno] ? 0 : 1;
    EXPECT_EQ(stored, 1);
}

// Under ZAVRITOKNO each new item saved asks whether more follow: yes starts the next one, no closes the
// window; both items are in the intervention.
TEST_F(PricedItemWindow, UnderZavritoknoTheUserSaysWhetherMoreItemsFollow) {
    firm.set("ZAVRITOKNO", true, {"SZ"});
    newIntervention();
    const QString document = user.title();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Cena").retype("neuctmn", "1").press("TAB");
    user.click("Ulož").sees(messageText("POLOZKY", 102)).click("OK");
    ASSERT_EQ(user.title(), "Detail položky servisního zásahu");
    EXPECT_EQ(user.text("kod"), "");
    user.type("kod", "MLYNEK").press("TAB").page("Cena").retype("neuctmn", "2").press("TAB");
    user.click("Ulož").sees(messageText("POLOZKY", 102)).click("Zrušit");
    EXPECT_EQ(user.title(), document);
    EXPECT_EQ(user.rows("polozky").size(), 2u);
}

// A saved item opened again keeps its type and code; its location may change while nothing of it is
// delivered, and not once something is.
TEST_F(PricedItemWindow, ASavedItemKeepsItsKindAndCodeAndItsLocationOnceDelivered) {
    const DocumentNumber job = savedJob("2");
    changeItem(job, {{skpzhb::dodano, 1}});
    openJob(true);
    user.pickRow("polozky", 0).click("Edituj");
    EXPECT_FALSE(user.isEnabled("typ"));
    EXPECT_FALSE(user.isEnabled("kod"));
    EXPECT_FALSE(user.isEnabled("lokace"));
    EXPECT_FALSE(user.isVisible("cisel"));
    EXPECT_TRUE(user.page("Cena").isEnabled("neuctmn"));
}

// An intervention only shown opens its item only to be seen: the boxes cannot be changed, the quantity is
// closed and there is no save button.
TEST_F(PricedItemWindow, AShownItemIsOnlySeen) {
    savedJob("2");
    openJob(false);
    user.pickRow("polozky", 0).click("vloz");
    ASSERT_EQ(user.title(), "Detail položky servisního zásahu");
    EXPECT_FALSE(user.isVisible("uloz"));
    EXPECT_FALSE(user.isVisible("cisel"));
    EXPECT_FALSE(user.page("Cena").isEnabled("neuctmn"));
    for (const char* box : {"djcena", "sleva", "dphkod"})
        EXPECT_TRUE(user.isReadOnly(box) || !user.isEnabled(box)) << box;
    for (const char* box : {"kod", "popis"})
        EXPECT_TRUE(user.isReadOnly(box) || !user.isEnabled(box)) << box;
}

// An item that another login changed while the intervention was shown opens as it is now; one that it
// removed is told of and no window opens.
TEST_F(PricedItemWindow, AnItemChangedOrRemovedMeanwhileIsTakenAsItIsNow) {
    const DocumentNumber job = savedJob("2");
    openJob(false);
    changeItem(job, {{skpzhb::popis, QString("Mlýnek jiný")}});
    user.pickRow("polozky", 0).click("vloz");
    EXPECT_EQ(user.text("popis"), "Mlýnek jiný");
    user.click("Skončit");

    Cursor items = firm.unit("SZ").open(skpzhb::table, "cislopz");
    ASSERT_TRUE(items.seek(books.request(job)[skpzhb::cislopz]));
    items.remove();
    user.pickRow("polozky", 0).click("vloz").sees(messageText("POLOZKY", 2)).click("OK");
    EXPECT_NE(user.title(), "Detail položky servisního zásahu");
}

// The invoicing type offers the module's intervention types that name the module and unit that invoice them,
// in the order of their codes.
TEST_F(PricedItemWindow, TheInvoicingTypeOffersOnlyTypesThatAreInvoiced) {
    Cursor types = firm.unit("SZ").open(sztypy::table, "typ");
    types.insert({{sztypy::typ, QString("ZFAKTURA")},
                  {sztypy::popis, QString("Fakturovat")},
                  {sztypy::fmodul, QString("FV")},
                  {sztypy::fjednno, QString("01")}});
    types.insert({{sztypy::typ, QString("ZDARMA")}, {sztypy::popis, QString("Zdarma")}});
    types.insert({{sztypy::typ, QString("ZBEZJEDN")},
                  {sztypy::popis, QString("Bez jednotky")},
                  {sztypy::fmodul, QString("FV")}});
    newIntervention();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB");
    for (const QString& page : user.pages())
        if (user.page(page).isVisible("skp"))
            break;
    QStringList offered;
    for (const QStringList& row : user.rows("skp"))
        offered << row.value(0).trimmed();
    EXPECT_THAT(offered, testing::Contains("ZFAKTURA"));
    EXPECT_THAT(offered, testing::Not(testing::Contains("ZDARMA")));
    EXPECT_THAT(offered, testing::Not(testing::Contains("ZBEZJEDN")));
    QStringList sorted = offered;
    sorted.sort();
    EXPECT_EQ(offered, sorted);
}

// A stored item of five keeps its sign: -5 typed is refused (POLOZKY 12). With three of it delivered it
// cannot fall below them: 2 is refused (POLOZKY 14), 3 is taken. The cursor stays where a quantity is
// refused.
TEST_F(PricedItemWindow, AStoredItemKeepsItsSignAndWhatWasDelivered) {
    const struct {
        int delivered;
        const char* typed;
        int message; // 0: taken
    } cases[] = {{0, "-5", 12}, {3, "2", 14}, {3, "3", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const DocumentNumber job = savedJob("5");
        changeItem(job, {{skpzhb::dodano, c.delivered}, {skpzhb::mnpovo, 5 - c.delivered}});
        openJob(true);
        user.pickRow("polozky", 0).click("Edituj").page("Cena");
        const qsizetype before12 = told("POLOZKY", 12), before14 = told("POLOZKY", 14);
        user.retype("neuctmn", c.typed).press("TAB");
        EXPECT_EQ(told("POLOZKY", 12), before12 + (c.message == 12 ? 1 : 0));
        EXPECT_EQ(told("POLOZKY", 14), before14 + (c.message == 14 ? 1 : 0));
        EXPECT_EQ(user.focus() == "neuctmn", c.message != 0);
        leave();
    }
}

// A new item typed negative becomes a credit only where the module takes credits: a module that keeps no
// stock, or one whose documents choose their direction for a user without DOBROPIS, refuses it
// (POLOZKY 11); with DOBROPIS, or in a stock module of a fixed direction, -1 stays.
TEST_F(PricedItemWindow, ANegativeNewItemIsACreditOnlyWhereTheModuleTakesCredits) {
    const struct {
        bool stock;
        int direction;
        bool credits;
        bool refused;
    } cases[] = {
        {false, 0, true, true}, {true, 2, false, true}, {true, 2, true, false}, {true, 0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.stock).arg(c.direction).arg(c.credits).toStdString());
        Cursor modules = openTable("DATA\\SYMODS00", "kod");
        ASSERT_TRUE(modules.seek(QString("SZ")));
        modules.update({{symods::issklad, c.stock}, {symods::skstr, c.direction}});
        firm.set("DOBROPIS", c.credits, {"SZ"});
        newIntervention();
        user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Cena");
        const qsizetype before = told("POLOZKY", 11);
        user.retype("neuctmn", "-1").press("TAB");
        EXPECT_EQ(told("POLOZKY", 11), before + (c.refused ? 1 : 0));
        EXPECT_EQ(user.focus() == "neuctmn", c.refused);
        if (!c.refused) {
            EXPECT_EQ(figure(user.text("neuctmn")), -1);
        }
        leave();
    }
}

// Where the unit puts items at the blocked level, ten grinders asked of the five in stock are told short
// (POLOZKY 13) and refused, as at the permitted level.
TEST_F(PricedItemWindow, AQuantityBeyondTheStockIsRefusedAtTheBlockedLevel) {
    books.changeUnit("SZ", {{syjedn::urrez, QString("BLOK")}});
    newIntervention();
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Cena");
    // The shortage names what is free of the five: nothing of the intervention is stored yet.
    const auto shortage = [this] { return told("POLOZKY", 13, {{"volno", QString("5 ks")}}); };
    const qsizetype before = shortage();
    user.retype("neuctmn", "10").press("TAB");
    EXPECT_EQ(shortage(), before + 1);
    EXPECT_EQ(user.focus(), "neuctmn");
}

// A grinder received, its card's purchase price 300 with a spread of 10 %: 270 and 330 are within it and
// nothing is said; 269,99 and 330,01 are told in passing (POLOZKY 19) and taken. Without a spread on the card
// the price is not weighed.
TEST_F(PricedItemWindow, AReceiptPriceOutsideTheCardsSpreadIsTold) {
    const struct {
        int spread;
        const char* price;
        bool told;
    } cases[] = {{10, "270", false},
                 {10, "330", false},
                 {10, "269.99", true},
                 {10, "330.01", true},
                 {0, "250", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.spread).arg(c.price).toStdString());
        Cursor cards = firm.unit("SK").open(skcisl::table, "kod");
        ASSERT_TRUE(cards.seek(QString("MLYNEK")));
        cards.update({{skcisl::acena, 300}, {skcisl::ncrozpt, c.spread}});
        const DocumentNumber job = savedJob("1");
        changeItem(job, {{skpzhb::skstr, true}});
        openJob(true);
        user.pickRow("polozky", 0).click("Edituj").page("Cena");
        const qsizetype before = told("POLOZKY", 19);
        user.retype("djcena", c.price).press("TAB");
        EXPECT_EQ(told("POLOZKY", 19), before + (c.told ? 1 : 0));
        EXPECT_NE(user.focus(), "djcena");
        leave();
    }
}

// Under UPRAVADCEN the price left to invoice is typed: two grinders at 500 and 21 % VAT, typed 1 200 net,
// keep that base, take 252 VAT, 1 452 in all, and a unit price of 600 worked back. The sign is weighed on the
// line with its present VAT: -300 typed is -300 + 210 = -90 against a quantity of 2, refused (POLOZKY 18).
// In a window only shown the box stays closed.
TEST_F(PricedItemWindow, UnderUpravadcenTheNetPriceLeftToInvoiceIsTyped) {
    const DocumentNumber job = leftToInvoiceUnder("UPRAVADCEN", "neuctcena", "neuctdph", "-300", 18).first;
    ASSERT_FALSE(HasFailure());
    user.retype("neuctcena", "1200").press("TAB");
    EXPECT_EQ(figure(user.text("neuctcelk")), 1452);
    EXPECT_EQ(figure(user.text("djcena")), 600);
    user.click("Ulož").click("Uložit");
    const Record item = books.request(job);
    EXPECT_EQ(item[skpzhb::dcena], 1452_d);
    EXPECT_EQ(item[skpzhb::dcenadph], 252_d);
    EXPECT_EQ(item[skpzhb::djcena], 600_d);
    user.closeWindow();

    openJob(false);
    user.pickRow("polozky", 0).click("vloz").page("Cena");
    EXPECT_TRUE(user.isReadOnly("neuctcena") || !user.isEnabled("neuctcena"));
}

// Under UPRAVADPH the VAT left to invoice is typed: against the line's sign (-10 on 1 210) it is refused
// (POLOZKY 21); 0 and 200 are taken, the line total staying 1 210 and its VAT 200 in both currencies.
TEST_F(PricedItemWindow, UnderUpravadphTheVatLeftToInvoiceIsTyped) {
    const auto [job, before] = leftToInvoiceUnder("UPRAVADPH", "neuctdph", "neuctcena", "-10", 21);
    ASSERT_FALSE(HasFailure());
    user.retype("neuctdph", "0").press("TAB");
    EXPECT_NE(user.focus(), "neuctdph");
    user.retype("neuctdph", "200").press("TAB");
    EXPECT_EQ(told("POLOZKY", 21), before + 1);
    EXPECT_EQ(figure(user.text("neuctcelk")), 1210);
    user.click("Ulož").click("Uložit");
    const Record item = books.request(job);
    EXPECT_EQ(item[skpzhb::dcena], 1210_d);
    EXPECT_EQ(item[skpzhb::dcenadph], 200_d);
    EXPECT_EQ(item[skpzhb::cena], 1210_d);
    EXPECT_EQ(item[skpzhb::cenadph], 200_d);
}

// A line whose VAT code is unknown cannot be priced again: the net price typed under UPRAVADCEN, a unit
// price, a discount and "vč.DPH" are each refused with POLOZKY 17, the cursor kept in the box typed.
TEST_F(PricedItemWindow, APriceWorkedOnAnUnknownVatCodeIsRefused) {
    firm.set("UPRAVADCEN", true, {"SZ"});
    const struct {
        const char* box;
        const char* typed; // none: ticked
    } cases[] = {{"neuctcena", "1200"}, {"djcena", "600"}, {"sleva", "10"}, {"sdph", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        const DocumentNumber job = savedJob("2");
        changeItem(job, {{skpzhb::dphkod, QString("99")}});
        openJob(true);
        user.pickRow("polozky", 0).click("Edituj").page("Cena");
        if (c.typed)
            user.retype(c.box, c.typed).press("TAB");
        else
            user.check(c.box);
        // The VAT routine names the code it does not know before the window says why the price is refused.
        bool seen = false;
        for (int box = 0; box < 3 && !seen; ++box) {
            seen = user.isAsked(messageText("POLOZKY", 17));
            if (seen || user.isAsked("99"))
                user.click("OK");
        }
        EXPECT_TRUE(seen);
        if (c.typed) {
            EXPECT_EQ(user.focus(), c.box);
        }
        leave();
    }
}

// The item window of an issue may be named by POLCLAVYD: a stem that the class list knows opens its window
// (here the received order's); one that it does not know is passed over, and POLCLAPRIJ, for receipts,
// does not touch an intervention that issues.
TEST_F(PricedItemWindow, TheItemWindowOfAnIssueMayBeNamedByItsSetting) {
    const struct {
        const char* setting;
        bool known;
        const char* title;
    } cases[] = {{"POLCLAVYD", false, "Detail položky servisního zásahu"},
                 {"POLCLAVYD", true, "Detail položky objednávky přijaté"},
                 {"POLCLAPRIJ", true, "Detail položky servisního zásahu"}};
    bool listed = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.setting).arg(c.known).toStdString());
        if (c.known && !listed) {
            // The class list knows the received order's item window by its stem as well.
            openTable(tridy::table).insert({{tridy::trida, QString("oppol")}});
            listed = true;
        }
        for (const char* setting : {"POLCLAVYD", "POLCLAPRIJ"})
            firm.set(setting, QString(setting) == c.setting ? QString("oppol") : QString(), {"SZ"});
        newIntervention();
        user.click("Vlož");
        EXPECT_EQ(user.title(), c.title);
        leave();
    }
}

// An intervention that receives (its header's stock side set) takes its item window from POLCLAPRIJ, not
// from POLCLAVYD: set to the received order's stem, which the class list knows, it opens that window; the
// issue's setting alone leaves the priced one.
TEST_F(PricedItemWindow, TheItemWindowOfAReceiptMayBeNamedByItsSetting) {
    openTable(tridy::table).insert({{tridy::trida, QString("oppol")}});
    const DocumentNumber job = savedJob("1");
    books.changeHeader(job, {{sypohb::skstr, true}});
    const struct {
        const char* setting;
        const char* title;
    } cases[] = {{"POLCLAVYD", "Detail položky servisního zásahu"},
                 {"POLCLAPRIJ", "Detail položky objednávky přijaté"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        for (const char* setting : {"POLCLAVYD", "POLCLAPRIJ"})
            firm.set(setting, QString(setting) == c.setting ? QString("oppol") : QString(), {"SZ"});
        openJob(true);
        user.click("Vlož");
        EXPECT_EQ(user.title(), c.title);
        leave();
    }
}

// Serial numbers given to a new item that is then left are not the intervention's: a pump numbered P1 and
// left takes P1 nowhere once the intervention is saved; one saved keeps it.
TEST_F(PricedItemWindow, TheSerialNumbersOfAnItemLeftAreDropped) {
    books.addItem("CERPADLO", {{skcisl::serno, true}});
    books.write("FP", {{.kod = "CERPADLO", .mnoz = 2, .price = 100, .serialNumbers = {"P1", "P2"}}});
    books.addSalePrice("CERPADLO", 200);
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept);
        newIntervention();
        user.click("Vlož")
            .type("kod", "CERPADLO")
            .press("TAB")
            .page("Cena")
            .retype("neuctmn", "1")
            .press("TAB");
        user.click("S/N");
        ASSERT_EQ(user.title(), "Sériová čísla");
        user.pick("scislo", "P1").click("Skončit");
        ASSERT_EQ(user.title(), "Detail položky servisního zásahu");
        if (kept)
            user.click("Ulož");
        user.click("Skončit");
        service_desk::addPricedItem(user, "MLYNEK", "1");
        service_desk::save(user);
        user.closeWindow();
        int issued = 0;
        for (const Record& row : firm.unit("SK").open(skschb::table).all())
            if (QString(row[skschb::scislo]).trimmed() == "P1" && !row[skschb::skstr] &&
                !row[skschb::zruseno])
                ++issued;
        EXPECT_EQ(issued, kept ? 1 : 0);
    }
}

// The components that a set brings to a new item are dropped with the item when it is left: a set SADA of one
// grinder, entered and left, leaves no component row once the intervention is saved; one saved keeps its one.
TEST_F(PricedItemWindow, TheComponentsOfASetLeftAreDropped) {
    books.addItem("SADA", {{skcisl::rozklad, true}});
    books.write("FP", {{"SADA", 2, 400}});
    books.addSalePrice("SADA", 800);
    firm.unit("SK")
        .open(skvkus::table)
        .insert({{skvkus::kod, QString("SADA")},
                 {skvkus::typ, QString("SK")},
                 {skvkus::kompkod, QString("MLYNEK")},
                 {skvkus::mnoz, 1}});
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept);
        newIntervention();
        user.click("Vlož").type("kod", "SADA").press("TAB");
        if (kept)
            user.click("Ulož");
        user.click("Skončit");
        service_desk::addPricedItem(user, "MLYNEK", "1");
        service_desk::save(user);
        user.closeWindow();
        int components = 0;
        for (const Record& row : firm.unit("SK").open(skkomp::table).all())
            if (QString(row[skkomp::kod]).trimmed() == "MLYNEK" && !row[skkomp::zruseno])
                ++components;
        EXPECT_EQ(components, kept ? 1 : 0);
    }
}

// A kind of item other than goods, work and a free line takes its codes from the code list named by its code
// and "CISL": an item of the kind SZ is chosen from the service unit's devices, and a grinder, which is no
// device, is not found there (POLOZKY 23).
TEST_F(PricedItemWindow, AnotherKindOfItemTakesItsOwnCodeList) {
    openTable(sypole::table)
        .insert({{sypole::typpole, QString("POLTYP")},
                 {sypole::kod, QString("SZ")},
                 {sypole::popis, QString("Zařízení")}});
    newIntervention();
    user.click("Vlož").pick("typ", "Zařízení").press("TAB");
    EXPECT_TRUE(user.isVisible("cisel"));
    user.click("cisel");
    EXPECT_EQ(user.title(), "Číselník výkonů");
    bool device = false;
    for (const QStringList& row : user.rows(user.focus()))
        device = device || row.contains("KAVOVAR");
    EXPECT_TRUE(device);
    user.closeWindow();
    ASSERT_EQ(user.title(), "Detail položky servisního zásahu");
    const qsizetype before = told("POLOZKY", 23);
    user.retype("kod", "MLYNEK").press("TAB");
    if (user.title() == "Číselník výkonů")
        user.closeWindow();
    EXPECT_EQ(told("POLOZKY", 23), before + 1);
}

// A new item of an intervention in euros at 25 Kč: one grinder at 20 EUR with 21 % VAT is 24,20 EUR with
// 4,20 VAT, kept in crowns as 605 with 105 VAT; the price page names the euro beside its prices.
TEST_F(PricedItemWindow, ANewItemInEurosIsKeptInCrownsAtTheDocumentsRate) {
    books.addRate("EUR", Date(2026, 3, 2), 25);
    const DocumentNumber job =
        books.write("SZ", {},
                    {.currency = "EUR",
                     .rate = 25,
                     .fields = {{sypohb::kodsest, "KAVOVAR"}, {sypohb::vcislo, "KV-001"}}});
    openJob(true);
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Cena");
    EXPECT_EQ(user.text("dmena"), "EUR");
    user.retype("neuctmn", "1").press("TAB").retype("djcena", "20").press("TAB");
    EXPECT_EQ(figure(user.text("neuctcelk")), 24.2);
    user.click("Ulož").click("Skončit").click("Uložit");
    const Record item = books.request(job);
    EXPECT_EQ(item[skpzhb::dcena], 24.2_d);
    EXPECT_EQ(item[skpzhb::dcenadph], 4.2_d);
    EXPECT_EQ(item[skpzhb::cena], 605_d);
    EXPECT_EQ(item[skpzhb::cenadph], 105_d);
}

// An item of an intervention in euros at 25 Kč: 20 EUR with 21 % VAT is 24,20 EUR with 4,20 VAT. Saved again,
// its home prices are worked again from the euros, 605 with 105 VAT, even where they had been set otherwise
// (600 with 104); under ZMENUCCENU they are kept as they were.
TEST_F(PricedItemWindow, TheHomePricesOfAForeignItemAreWorkedAgainUnlessZmenuccenu) {
    books.addRate("EUR", Date(2026, 3, 2), 25);
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept);
        firm.set("ZMENUCCENU", kept, {"SZ"});
        const DocumentNumber job =
            books.write("SZ", {{"MLYNEK", 1, 20}},
                        {.currency = "EUR",
                         .rate = 25,
                         .fields = {{sypohb::kodsest, "KAVOVAR"}, {sypohb::vcislo, "KV-001"}}});
        changeItem(job, {{skpzhb::djcena, 20},
                         {skpzhb::dcena, 24.2_d},
                         {skpzhb::dcenadph, 4.2_d},
                         {skpzhb::cena, 600},
                         {skpzhb::cenadph, 104}});
        openJob(true);
        user.pickRow("polozky", 0).click("Edituj").click("Ulož").click("Uložit");
        user.closeWindow();
        const Record item = books.request(job);
        EXPECT_EQ(item[skpzhb::dcena], 24.2_d);
        EXPECT_EQ(item[skpzhb::cena], kept ? 600_d : 605_d);
        EXPECT_EQ(item[skpzhb::cenadph], kept ? 104_d : 105_d);
    }
}

} // namespace
} // namespace tavelorn
