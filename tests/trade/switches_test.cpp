// The rights, settings and unit fields that change what the trading windows do. Each row of the table is run
// twice, once with the right given to the user in the firm's data and once with it taken away, and the user
// opens the window as the program opens it and looks at one control. The stories after it each follow one
// switch through a save, a question or another window.

#include "codelists/module.h"
#include "documents/filling/follow_up.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/tridy.h"
#include "handles/vkcisl.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct TradeDesk;

using Look = std::function<QString(User&)>;

Look shown(const QString& control) {
    return [control](User& user) { return QString(user.isVisible(control) ? "shown" : "hidden"); };
}

Look free(const QString& control) {
    return [control](User& user) { return QString(user.isEnabled(control) ? "free" : "held"); };
}

/// The first column of each row that a list offers.
Look offered(const QString& control) {
    return [control](User& user) {
        QStringList first;
        for (const QStringList& row : user.rows(control))
            first << row.value(0);
        return first.join(", ");
    };
}

Look text(const QString& control) {
    return [control](User& user) { return user.text(control); };
}

struct ControlSwitch {
    const char* right;
    RightPlace place;
    /// Takes the user to the window and page where the control stands.
    std::function<void(TradeDesk&)> open;
    /// The control, and what the user sees of it without the right and with it.
    QString control;
    Look look;
    QString without, with;
    /// What a setting holds when it is given; a right is simply true.
    Value given = true;
};

void PrintTo(const ControlSwitch& row, std::ostream* out) {
    *out << row.right << " " << row.control.toStdString();
}

/// A firm with goods A1 in stock, sold at 100, and a user before its windows.
struct TradeDesk {
    TradeDesk() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addSalePrice("A1", 100);
        books.addPartner("BETA", {{obprtn::dspllen, 30}});
        books.write("FP", {{"A1", 10, 50}});
        session().gsklokace = "01";
    }

    /// A new document of the module, its partner ALFA, and the item window of a new item A1.
    void newItem(const QString& module, const QString& partnerPage) {
        user.start([module] { openNewDocument(module, "01"); }).page(partnerPage).type("prkod", "ALFA");
        user.click("Vlož").type("kod", "A1").press("TAB");
    }

    /// A new invoice of ALFA in euros, and the item window of a new item A1.
    void newForeignItem() {
        books.addRate("EUR", Date(2026, 1, 1), 25);
        user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
        user.type("mena", "EUR").press("TAB");
        user.click("Vlož").type("kod", "A1").press("TAB");
    }

    /// A new received order of ALFA for one piece of A1, entered and saved up to the message after the save.
    void enterOrder() {
        user.start([] { openNewDocument("OP", "01"); }).page("Plátce").type("prkod", "ALFA");
        user.click("Vlož").type("kod", "A1").page("Cena").type("neuctmn", "1").press("TAB").click("Ulož");
        user.click("Skončit").click("Uložit");
    }

    /// The newest order of OP01.
    Record lastOrder() {
        Record last;
        for (const Record& header : openHeaders(books.unit("OP")).startingWith(Prefix{"OP01"}))
            last = header;
        return last;
    }

    /// A new received invoice of BETA, his number given, for two pieces of A1 at 80, entered and saved.
    void enterReceivedInvoice(const QString& number) {
        user.start([] { openNewDocument("FP", "01"); }).page("Dodavatel").type("prkod", "BETA");
        user.type("doklno", number);
        user.click("Vlož").type("kod", "A1").page("Cena").type("mnoz", "2").type("djcena", "80");
        user.press("TAB").click("Ulož").click("Skončit");
        user.click("Uložit").sees("Doklad byl uložen").click("OK");
    }

    /// A new delivery note of an order of ALFA for A1, permitted to be delivered.
    void newNote() {
        const DocumentNumber order = books.write("OP", {{"A1", 4, 100}});
        books.permit(order);
        user.start([order] { openNewDocument("DL", "01", {.source = order}); });
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

struct TradeSwitches : TradeDesk, testing::TestWithParam<std::tuple<ControlSwitch, bool>> {};
struct TradeChecks : TradeDesk, testing::Test {};

const ControlSwitch switches[] = {
    {"SPLODVYST",
     {"FP"},
     [](TradeDesk& t) {
         t.user.start([] { openNewDocument("FP", "01"); }).page("Dodavatel").type("prkod", "BETA");
         t.user.type("dokldat", "20.02.2026").page("Platba");
     },
     "spldat",
     text("spldat"),
     "22.03.2026",
     "01.04.2026"},
    {"BLOKPLUCET",
     {.module = "BA", .unit = "01"},
     [](TradeDesk& t) {
         t.user.start([] { openNewDocument("OP", "01"); }).page("Platba").type("bamodul", "BA").press("TAB");
     },
     "bano",
     offered("bano"),
     "01, 02",
     "02"},
    {"EDITUCJCEN",
     {"FV"},
     [](TradeDesk& t) {
         t.newForeignItem();
         t.user.page("Cena");
     },
     "ucjcena",
     shown("ucjcena"),
     "hidden",
     "shown"},
    {"NEPREPDJC",
     {"FV"},
     [](TradeDesk& t) {
         t.firm.set("EDITUCJCEN", true, {"FV"});
         t.newForeignItem();
         t.user.page("Cena").type("ucjcena", "2500").press("TAB");
     },
     "djcena",
     text("djcena"),
     "100,00",
     "4,00"},
    {"ZMENUCCENU",
     {"FV"},
     [](TradeDesk& t) {
         t.newForeignItem();
         t.user.page("Ostatní");
     },
     "cenabez",
     shown("cenabez"),
     "hidden",
     "shown"},
    // A purchase is priced at what the goods were bought for, or under NAPROCENA as a sale is.
    {"NAPROCENA",
     {"SK"},
     [](TradeDesk& t) {
         t.newItem("OV", "Dodavatel");
         t.user.page("Cena");
     },
     "djcena",
     text("djcena"),
     "50,00",
     "100,00"},
    {"ZMENPRNO",
     {"OP"},
     [](TradeDesk& t) { t.user.start([] { openNewDocument("OP", "01"); }).page("Plátce"); },
     "prno",
     shown("prno"),
     "hidden",
     "shown"},
    {"ZOBREMAIL",
     {"OP"},
     [](TradeDesk& t) { t.user.start([] { openNewDocument("OP", "01"); }).page("Plátce"); },
     "donazev",
     shown("donazev"),
     "hidden",
     "shown"},
    {"NEZOBRSL",
     {"OP"},
     [](TradeDesk& t) { t.user.start([] { openNewDocument("OP", "01"); }).page("Ostatní"); },
     "slevproc",
     shown("slevproc"),
     "shown",
     "hidden"},
    {"NEZOBRSL",
     {"FV"},
     [](TradeDesk& t) { t.user.start([] { openNewDocument("FV", "01"); }).page("Ostatní"); },
     "slevproc",
     shown("slevproc"),
     "shown",
     "hidden"},
    {"ZFDOKLAD",
     {"OV"},
     [](TradeDesk& t) { t.user.start([] { openNewDocument("OV", "01"); }).page("Ostatní"); },
     "fdoklad",
     shown("fdoklad"),
     "hidden",
     "shown"},
    {"SPLKAL",
     {"FV"},
     [](TradeDesk& t) { t.user.start([] { openNewDocument("FV", "01"); }).page("Platba"); },
     "skal",
     shown("skal"),
     "hidden",
     "shown"},
    {"UPRZADAVAL", {"DL"}, [](TradeDesk& t) { t.newNote(); }, "zadaval", free("zadaval"), "held", "free"},
    {"PREBDODL", {"DL"}, [](TradeDesk& t) { t.newNote(); }, "preber", shown("preber"), "hidden", "shown"},
    {"FAKJINE",
     {"DL"},
     [](TradeDesk& t) {
         t.newNote();
         t.user.click("preber");
     },
     "jednno",
     free("jednno"),
     "held",
     "free"},
    {"NEPLNPRKOD",
     {"DL"},
     [](TradeDesk& t) {
         t.newNote();
         t.user.click("preber");
     },
     "prkod",
     text("prkod"),
     "ALFA",
     ""},
    {"EDITPRKOD",
     {"DL"},
     [](TradeDesk& t) {
         const DocumentNumber order = t.books.write("OP", {{"A1", 4, 100}});
         t.books.permit(order);
         const DocumentNumber note = t.books.deliver(order);
         t.user.start([note] { openDocument(note); }).click("uloz");
     },
     "prkod",
     free("prkod"),
     "held",
     "free"},
    {"EDITSTR",
     {"DL"},
     [](TradeDesk& t) {
         t.newNote();
         t.user.doubleClickRow("polozky", 0);
     },
     "stredisko",
     free("stredisko"),
     "held",
     "free"},
    {"EDITPROJ",
     {"DL"},
     [](TradeDesk& t) {
         t.newNote();
         t.user.doubleClickRow("polozky", 0);
     },
     "projekt",
     free("projekt"),
     "held",
     "free"},
    {"ZOBREAN",
     {"OP"},
     [](TradeDesk& t) { t.newItem("OP", "Plátce"); },
     "eankod",
     shown("eankod"),
     "hidden",
     "shown"},
    {"ZOBREAN",
     {"FV"},
     [](TradeDesk& t) { t.newItem("FV", "Plátce"); },
     "eankod",
     shown("eankod"),
     "hidden",
     "shown"},
    {"ZOBRAKOD",
     {"OP"},
     [](TradeDesk& t) {
         t.newItem("OP", "Plátce");
         t.user.page("Ostatní");
     },
     "akod",
     shown("akod"),
     "hidden",
     "shown"},
    {"KRIZAK",
     {"OP"},
     [](TradeDesk& t) {
         t.newItem("OP", "Plátce");
         t.user.page("Ostatní");
     },
     "krodkaz",
     shown("krodkaz"),
     "hidden",
     "shown"},
    {"EDITAKOD",
     {"OV"},
     [](TradeDesk& t) {
         t.newItem("OV", "Dodavatel");
         t.user.page("Plnění");
     },
     "akod",
     shown("akod"),
     "hidden",
     "shown"},
    {"EDITAKOD",
     {"OV"},
     [](TradeDesk& t) {
         t.firm.set("POLWDNO", "S2", {"OV"});
         t.newItem("OV", "Dodavatel");
         t.user.page("Plnění");
     },
     "akod",
     shown("akod"),
     "hidden",
     "shown"},
    {"KRIZAK",
     {"OP"},
     [](TradeDesk& t) {
         t.firm.set("POLWDNO", "S1", {"OP"});
         t.newItem("OP", "Plátce");
         t.user.page("Ostatní");
     },
     "krodkaz",
     shown("krodkaz"),
     "hidden",
     "shown"},
    {"EDITDJCENU",
     {"FV"},
     [](TradeDesk& t) {
         t.newItem("FV", "Plátce");
         t.user.page("Cena");
     },
     "djcena",
     free("djcena"),
     "free",
     "held"},
    {"EDITDJCENU",
     {"OP"},
     [](TradeDesk& t) {
         t.newItem("OP", "Plátce");
         t.user.page("Cena");
     },
     "djcena",
     free("djcena"),
     "free",
     "held"},
    {"EDITDJCENU",
     {"FP"},
     [](TradeDesk& t) {
         t.newItem("FP", "Dodavatel");
         t.user.page("Cena");
     },
     "djcena",
     free("djcena"),
     "free",
     "held"},
    // An installation whose class list names a stem of its own may give the items of one side that stem.
    {"POLCLAVYD",
     {"FV"},
     [](TradeDesk& t) {
         openTable(tridy::table).insert({{tridy::trida, "FPPOL"}});
         t.newItem("FV", "Plátce");
     },
     "title",
     [](User& user) { return user.title(); },
     "Detail položky faktury vydané",
     "Detail položky faktury přijaté",
     "FPPOL"},
    {"BLOKSDPH",
     {"FV"},
     [](TradeDesk& t) {
         t.newItem("FV", "Plátce");
         t.user.page("Cena");
     },
     "sdph",
     shown("sdph"),
     "shown",
     "hidden"},
    {"ZPRCENU",
     {"OV"},
     [](TradeDesk& t) {
         t.newItem("OV", "Dodavatel");
         t.user.page("Cena");
     },
     "prcena",
     shown("prcena"),
     "hidden",
     "shown"},
    {"UPRAVADPH",
     {"OP"},
     [](TradeDesk& t) {
         t.newItem("OP", "Plátce");
         t.user.page("Cena");
     },
     "neuctdph",
     free("neuctdph"),
     "held",
     "free"},
    {"DJCENA3",
     {"OP"},
     [](TradeDesk& t) {
         t.newItem("OP", "Plátce");
         t.user.page("Cena");
     },
     "djcena",
     text("djcena"),
     "100,00",
     "100,000"},
    {"DJCENA5",
     {"FV"},
     [](TradeDesk& t) {
         t.newItem("FV", "Plátce");
         t.user.page("Cena");
     },
     "djcena",
     text("djcena"),
     "100,00",
     "100,00000"},
    {"NEPLNPOLMN",
     {"OP"},
     [](TradeDesk& t) {
         t.newItem("OP", "Plátce");
         t.user.page("Cena");
     },
     "neuctmn",
     text("neuctmn"),
     "1,000",
     "0,000"},
    {"SKTYP",
     {"OP"},
     [](TradeDesk& t) {
         t.user.start([] { openNewDocument("OP", "01"); }).page("Plátce").type("prkod", "ALFA");
         t.user.click("Vlož");
     },
     "typ",
     text("typ"),
     "Zásoba",
     "Výkon",
     "VK"},
};

TEST_P(TradeSwitches, ShowsOrFreesTheControl) {
    const auto& [row, granted] = GetParam();
    firm.set(row.right, granted ? row.given : Value::blank(row.given.type()), row.place);
    row.open(*this);
    EXPECT_EQ(row.look(user), granted ? row.with : row.without);
}

INSTANTIATE_TEST_SUITE_P(Rows, TradeSwitches, testing::Combine(testing::ValuesIn(switches), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<ControlSwitch, bool>>& info) {
                             const ControlSwitch& row = std::get<0>(info.param);
                             return std::string(row.right) + "_" + row.place.module.toStdString() + "_" +
                                    row.control.toStdString() + "_" + std::to_string(info.index / 2) +
                                    (std::get<1>(info.param) ? "_granted" : "_withheld");
                         });

/// An order's partner is checked for his credit as he is entered, under KREDITINFO only. ALFA and BETA both
/// owe on an invoice overdue since yesterday.
TEST_F(TradeChecks, KREDITINFOChecksTheCreditOfThePartnerEntered) {
    for (const QString partner : {"ALFA", "BETA"})
        books.write("FV", {{"A1", 1, 100}},
                    {.partner = partner, .fields = {{sypohb::spldat, Date(2026, 3, 2)}}});
    books.on(Date(2026, 3, 3));
    user.start([] { openNewDocument("OP", "01"); }).page("Plátce");
    firm.set("KREDITINFO", false, {"OP"});
    user.type("prkod", "ALFA").press("TAB");
    EXPECT_EQ(user.text("nazev"), "ALFA") << "taken without a word";

    firm.set("KREDITINFO", true, {"OP"});
    user.type("prkod", "BETA").press("TAB").sees("Odběratel překročil nastavený kredit").click("Zrušit");
    EXPECT_EQ(user.focus(), "prkod") << "the user stays at the partner";
    EXPECT_EQ(user.text("nazev"), "ALFA") << "the refused partner fills nothing";
}

/// Goods of an order are permitted for delivery to a customer who owes money only after the credit check,
/// under KREDITINFO.
TEST_F(TradeChecks, KREDITINFOChecksTheCreditBeforeGoodsArePermitted) {
    books.write("FV", {{"A1", 1, 100}}, {.fields = {{sypohb::spldat, Date(2026, 3, 2)}}});
    books.on(Date(2026, 3, 3));
    const DocumentNumber order = books.write("OP", {{"A1", 4, 100}});
    const auto reserve = [this, order] {
        user.start([order] { GENDOKLAD({.source = order, .kind = "RE"}); });
        user.pickRow("polozky", 0);
    };
    const auto leave = [this] { user.closeWindow().sees("Změny nejsou uloženy").click("OK"); };
    firm.set("KREDITINFO", false, {"OP"});
    reserve();
    user.click("Povolit");
    EXPECT_EQ(user.text("povol"), "Odpovolit");
    leave();
    reserve();
    user.click("Opravit").type("mnpovo", "2").press("ENTER");
    EXPECT_EQ(user.text("mnpovo"), "2,000");
    user.closeWindow();
    leave();

    firm.set("KREDITINFO", true, {"OP"});
    reserve();
    user.click("Povolit").sees("Odběratel překročil nastavený kredit").click("Zrušit");
    EXPECT_EQ(user.text("povol"), "Povolit") << "nothing is permitted";
    user.click("Opravit").type("mnpovo", "2").press("ENTER");
    user.sees("Odběratel překročil nastavený kredit").click("Zrušit");
    EXPECT_EQ(user.focus(), "mnpovo") << "the level of one item too";
}

/// After a new document is saved, the user is offered its print only where its unit prints documents.
TEST_F(TradeChecks, TheUnitsDoktiskOffersThePrintOfANewDocument) {
    // The print manager lives above this folder; the user declines its print here, so it is never made.
    registry().objectClass("tisk8", [](std::span<Value>) { return Value(); });
    books.changeUnit("OP", {{syjedn::doktisk, false}});
    enterOrder();
    user.sees("Doklad byl uložen pod číslem").click("OK");
    books.changeUnit("OP", {{syjedn::doktisk, true}});
    enterOrder();
    user.sees("Chcete jej vytisknout?").click("Zrušit");
}

/// A saved new order closes its window, or under OPAKUJNOVY leaves it open for the next new order; the
/// program that POULOZENI names runs after every save, and sees the number saved.
TEST_F(TradeChecks, OPAKUJNOVYKeepsTheWindowForTheNextOrderAndPOULOZENIRunsAfterTheSave) {
    QStringList saved;
    registry().routine(
        "POULOZ", [&saved] { saved << variables::find("_Ulozeny_Doklad").value_or(Value()).toDisplay(); });
    firm.set("OPAKUJNOVY", false, {"OP"});
    enterOrder();
    user.sees("Doklad byl uložen").click("OK");
    EXPECT_FALSE(user.isVisible("prkod")) << "the window has closed";
    EXPECT_TRUE(saved.isEmpty());

    firm.set("OPAKUJNOVY", true, {"OP"});
    firm.set("POULOZENI", "POULOZ", {"OP"});
    enterOrder();
    user.sees("Doklad byl uložen").click("OK");
    EXPECT_EQ(user.text("prkod"), "") << "a new empty order";
    EXPECT_EQ(saved, QStringList{DocumentNumber(lastOrder()[sypohb::doklad]).text()});
}

/// A received invoice saved under AKTNAKCENY gives its goods' cards their new purchase price.
TEST_F(TradeChecks, AKTNAKCENYTakesThePurchasePriceOntoTheCard) {
    const auto cardPrice = [this] {
        Cursor cards = books.unit("SK").open(skcisl::table, "kod");
        cards.seek("A1");
        return Decimal(cards[skcisl::acena]);
    };
    const Decimal before = cardPrice();
    firm.set("AKTNAKCENY", false, {"FP"});
    enterReceivedInvoice("B-1");
    EXPECT_EQ(cardPrice(), before);
    firm.set("AKTNAKCENY", true, {"FP"});
    enterReceivedInvoice("B-2");
    EXPECT_EQ(cardPrice(), 80_d);
}

/// A new item saved in its window is followed by the next new one, or under ZAVRITOKNO the user is asked.
TEST_F(TradeChecks, ZAVRITOKNOAsksWhetherAnotherItemFollows) {
    const auto saveItem = [this] { user.page("Cena").type("mnoz", "1").press("TAB").click("Ulož"); };
    firm.set("ZAVRITOKNO", false, {"FV"});
    newItem("FV", "Plátce");
    saveItem();
    EXPECT_EQ(user.title(), "Detail položky faktury vydané");
    EXPECT_EQ(user.text("kod"), "") << "the next new item";
    user.closeWindow().closeWindow().sees("Opravdu chcete skončit bez uložení?").click("OK");

    firm.set("ZAVRITOKNO", true, {"FV"});
    newItem("FV", "Plátce");
    saveItem();
    user.sees("Chcete zadat další položku?").click("Zrušit");
    EXPECT_THAT(user.column("polozky", "Kód"), testing::Contains("A1")) << "back at the invoice";
}

/// A work item of a group that settles another document is refused on an invoice unless under PLATPOL.
TEST_F(TradeChecks, PLATPOLAllowsAWorkItemThatSettlesADocument) {
    books.addWork("UHR1", {{vkcisl::kodz, "UHRADA"}});
    firm.set("SKTYP", "VK", {"FV"});
    const auto enterWork = [this] {
        user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
        user.click("Vlož").type("kod", "UHR1").press("TAB");
    };
    firm.set("PLATPOL", false, {"FV"});
    enterWork();
    user.sees("Výkon této skupiny hradí jiný doklad").click("OK");
    EXPECT_EQ(user.text("kod"), "");
    user.closeWindow().closeWindow().sees("Opravdu chcete skončit bez uložení?").click("OK");

    firm.set("PLATPOL", true, {"FV"});
    enterWork();
    EXPECT_EQ(user.text("kod"), "UHR1");
}

/// The requested advance of an order is computed by the functions that ZALKALK and ZAOKRFCE name, where they
/// name one, and each is given the window.
TEST_F(TradeChecks, ZALKALKAndZAOKRFCENameTheFunctionsOfTheAdvance) {
    QStringList called;
    registry().routine("ZALOHAPROC", [&called](const QString& window) { called << "ZALKALK " + window; });
    registry().routine("ZALOHAVYP", [&called](const QString& window) { called << "ZAOKRFCE " + window; });
    firm.set("URCIZAL", true, {"OP"});
    const DocumentNumber order = books.write("OP", {{"A1", 10, 100}});
    books.permit(order, {{0, 6}});
    const auto compute = [&] {
        user.start([order] { openDocument(order); }).click("uloz").page("Platba");
        user.type("procento", "25").press("TAB").click("vypocet");
        const QString advance = user.text("fdevcastka");
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
        return advance;
    };
    EXPECT_EQ(compute(), "726,00") << "six permitted of ten";
    EXPECT_TRUE(called.isEmpty());

    firm.set("ZALKALK", "ZALOHAPROC", {"OP"});
    firm.set("ZAOKRFCE", "ZALOHAVYP", {"OP"});
    EXPECT_EQ(compute(), "0,00") << "the functions leave it as they find it";
    EXPECT_EQ(called, (QStringList{"ZALKALK " + order.text(), "ZAOKRFCE " + order.text()}));
}

/// The procedure that PRKODFCE names runs with each partner entered; the number of the partner's own document
/// is checked for a duplicate of his under DUPLICITA.
TEST_F(TradeChecks, PRKODFCERunsForThePartnerAndDUPLICITAChecksHisNumber) {
    QStringList partners;
    registry().routine("PRVSTUP", [&partners](const QString& code) { partners << code; });
    const DocumentNumber earlier = books.write("OP", {{"A1", 1, 100}}, {.fields = {{sypohb::doklno, "Z-1"}}});
    const auto enter = [this] {
        user.start([] { openNewDocument("OP", "01"); }).page("Plátce").type("prkod", "ALFA").press("TAB");
        user.type("doklno", "Z-1").press("TAB");
    };
    firm.set("DUPLICITA", false, {"OP"});
    enter();
    EXPECT_TRUE(partners.isEmpty());
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");

    firm.set("DUPLICITA", true, {"OP"});
    firm.set("PRKODFCE", "PRVSTUP", {"OP"});
    enter();
    user.sees("Stejné číslo už má doklad " + earlier.text()).click("OK");
    EXPECT_EQ(user.focus(), "doklno");
    EXPECT_EQ(partners, QStringList{"ALFA"});
}

/// The breakdown of an item into its components is for goods, and under ROZKLVKNE for work too.
TEST_F(TradeChecks, ROZKLVKNEOpensTheBreakdownOfWork) {
    books.addWork("W1");
    firm.set("SKTYP", "VK", {"FV"});
    const auto openBreakdown = [this] {
        user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
        user.click("Vlož").type("kod", "W1").press("TAB").click("rozkad");
    };
    firm.set("ROZKLVKNE", false, {"FV"});
    openBreakdown();
    user.sees("Rozklad má jen skladová položka s kódem.").click("OK");
    EXPECT_EQ(user.title(), "Detail položky faktury vydané");
    user.closeWindow().closeWindow().sees("Opravdu chcete skončit bez uložení?").click("OK");

    firm.set("ROZKLVKNE", true, {"FV"});
    openBreakdown();
    EXPECT_NE(user.title(), "Detail položky faktury vydané") << "the breakdown's own window";
}

/// A stored delivery note shows its links: what it delivered of, its invoices, deliveries and postings, and
/// no payments, which are its invoices'.
TEST_F(TradeChecks, ADeliveryNoteShowsItsLinks) {
    const DocumentNumber order = books.write("OP", {{"A1", 4, 100}});
    books.permit(order);
    const DocumentNumber note = books.deliver(order);
    books.invoice(order);
    user.start([note] { openDocument(note); }).click("Odkazy");
    EXPECT_EQ(user.rows("soub1").size(), 1u) << "the order's item";
    user.page("Faktury");
    EXPECT_EQ(user.rows("soub2").size(), 1u);
    user.page("Dodávky").page("Kontace");
    EXPECT_FALSE(user.isVisible("page5")) << "no payments";
}

/// The links of a delivery note show what others write while they are open: the invoice made meanwhile is on
/// the invoices page when the user comes back to it.
TEST_F(TradeChecks, TheLinksOfADeliveryNoteShowWhatOthersWroteMeanwhile) {
    const DocumentNumber order = books.write("OP", {{"A1", 4, 100}});
    books.permit(order);
    const DocumentNumber note = books.deliver(order);
    user.start([note] { openDocument(note); }).click("Odkazy").page("Faktury");
    EXPECT_TRUE(user.rows("soub2").empty()) << "not invoiced yet";
    books.invoice(order);
    user.page("Požadavky").page("Faktury");
    EXPECT_EQ(user.rows("soub2").size(), 1u) << "the invoice's item, written by another";
}

/// The issued order tests the supplier's confirmation number for a duplicate by itself, without DUPLICITA.
TEST_F(TradeChecks, AnIssuedOrderTestsTheSuppliersNumberForADuplicate) {
    const DocumentNumber earlier = books.write("OV", {{"A1", 1, 100}}, {.fields = {{sypohb::doklno, "P-7"}}});
    firm.set("DUPLICITA", false, {"OV"});
    user.start([] { openNewDocument("OV", "01"); }).page("Dodavatel").type("prkod", "ALFA").press("TAB");
    user.type("doklno", "P-7").press("TAB").sees("Stejné číslo už má doklad " + earlier.text()).click("OK");
    EXPECT_EQ(user.focus(), "doklno");
}

/// The advance paid on an order goes over to its invoice when the invoice is new, and under PLNYPREVOD at
/// every save of it.
TEST_F(TradeChecks, PLNYPREVODTransfersThePaymentAtEverySave) {
    const DocumentNumber order = books.write("OP", {{"A1", 4, 100}});
    books.pay(order, {.amount = 200});
    const DocumentNumber invoice = books.invoice(order);
    const auto transfers = [this] {
        return openHeaders(books.unit("UP")).startingWith(Prefix{"UP01"}).records().size();
    };
    const auto resave = [this, invoice] {
        user.start([invoice] { openDocument(invoice); }).click("uloz").click("Uložit");
    };
    firm.set("PLNYPREVOD", false, {"FV"});
    resave();
    EXPECT_EQ(transfers(), 0u);
    firm.set("PLNYPREVOD", true, {"FV"});
    resave();
    EXPECT_EQ(transfers(), 1u);
    EXPECT_EQ(books.openRest(invoice), 284_d) << "484 less the advance of 200";
}

/// A unit that makes a project for each new order takes its code from the function that its vyrnofce names.
TEST_F(TradeChecks, TheUnitsVyrnofceNamesTheProjectOfANewOrder) {
    registry().routine("PROJEKTZAKAZKY", [] { return QString("ZAK-77"); });
    books.changeUnit("OP", {{syjedn::editvyrno, true}, {syjedn::povproj, true}});
    enterOrder();
    user.sees("Doklad byl uložen").click("OK");
    const Record numbered = lastOrder();
    EXPECT_EQ(numbered[sypohb::projekt], DocumentNumber(numbered[sypohb::doklad]).padded().mid(2, 10));

    books.changeUnit("OP", {{syjedn::vyrnofce, "PROJEKTZAKAZKY"}});
    enterOrder();
    user.sees("Doklad byl uložen").click("OK");
    EXPECT_EQ(lastOrder()[sypohb::projekt], "ZAK-77");
}

} // namespace
} // namespace tavelorn
