// Orders received and issued, entered by a user from the menu's registers, saved and opened again.

#include "codelists/module.h"
#include "documents/framework/class_choice.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/overcisl.h"
#include "handles/skdjed.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "handles/sypopu.h"
#include "handles/sztypy.h"
#include "handles/ucbank.h"
#include "platform/files/files.h"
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

using testing::ElementsAre;

// Orders are written straight to the database or typed through the windows, and the tests then
// compare fields, notices and stored records. The tests share one fixture, which sets the date,
// the stock and the prices from which the expected figures are worked out. Settings of the firm or
// the unit usually come before the window they influence is opened. Tests that give up a new order
// close its window and answer the warning about unsaved changes.
constexpr auto belowDelivered = "Množství nemůže být menší než množství již dodané.";

/// Goods A1, A2 and A3 in stock, ten of each, and a user at the registers of orders.
struct OrderWindow : testing::Test {
    // The two prices explain the sums in the tests: goods are bought at 50, which becomes their
    // stock price, and sold at 100. The receipt also sets the limit of ten pieces free for each
    // item, until a test receives more.
    OrderWindow() {
        books.on(Date(2026, 3, 2));
        for (const QString code : {"A1", "A2", "A3"}) {
            books.addItem(code);
            books.addSalePrice(code, 100);
        }
        books.write("FP", {{"A1", 10, 50}, {"A2", 10, 50}, {"A3", 10, 50}});
        session().gsklokace = "01";
    }

    /// Adds an item in the open item window, which stays open for the next one.
    void addItem(const QString& code, const QString& quantity) {
        user.type("kod", code).page("Cena").type("neuctmn", quantity).press("TAB").click("Ulož");
    }

    /// Writes a new order of three items from the register of the module, and answers its number.
    DocumentNumber enterOrder(const QString& module, const QString& partnerPage) {
        // The partner's code sits on a page named differently in the two modules, Plátce for OP
        // and Dodavatel for OV, so the caller has to give the page that fits the module.
        user.start([module] { GENMODUL(module); }).click("Nový doklad");
        user.page(partnerPage).type("prkod", "ALFA");
        user.click("Vlož");
        addItem("A1", "4");
        addItem("A2", "2");
        addItem("A3", "1");
        user.click("Skončit");
        user.click("Uložit").sees("Doklad byl uložen").click("OK");
        // The seek goes by the module and unit 01, not by the number just given. It finds the
        // entered order because no other order of that module exists yet, so a test must not write
        // one before calling this.
        Cursor headers = openHeaders(books.unit(module));
        EXPECT_TRUE(headers.seek(Prefix{module + "01"}));
        return headers[sypohb::doklad];
    }

    /// Opens the order for editing and types a quantity not invoiced for its first item.
    void lowerFirstItem(const DocumentNumber& order, const QString& quantity) {
        // A stored order opens for viewing only. The click on uloz takes it into editing, and
        // Edituj then opens the current item, which is the first one.
        user.start([order] { openDocument(order); }).click("uloz");
        user.click("Edituj");
        user.page("Cena").type("neuctmn", quantity).press("TAB");
    }

    // The order of these members matters: the bookkeeper is built on the firm's database, so the
    // firm must come before it and is destroyed after it. The constructor's body runs once all
    // three exist.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(OrderWindow, AReceivedOrderOfThreeItemsIsSavedAndReopened) {
    const DocumentNumber order = enterOrder("OP", "Plátce");
    const Record header = books.header(order);
    // 4 + 2 + 1 pieces at 100 make 700, and 147 of VAT gives 847.
    EXPECT_EQ(header[sypohb::devcastka], 847_d) << "seven pieces at 100 and their VAT";
    // The padded number begins with the two letters of the module, so skipping them leaves the
    // unit 01 and the serial.
    EXPECT_EQ(header[sypohb::vsymbol], order.padded().mid(2, 10)) << "the unit and serial of the order";
    EXPECT_EQ(header[sypohb::dokldat], header[sypohb::vystdat]) << "the customer ordered on the day of issue";
    // This test sets no urrez for the unit, and the whole quantity then lands in mnobje. The tests
    // that set REZE or POVO expect it in mnreze or mnpovo instead.
    EXPECT_EQ(books.request(order)[skpzhb::mnobje], 4_d) << "on the unit's level";

    user.start([order] { openDocument(order); });
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("A1", "A2", "A3"));
    EXPECT_EQ(user.text("doklcena"), "847,00");
    EXPECT_FALSE(user.isVisible("preber")) << "nothing is taken over while the order is only viewed";
    user.click("vloz");
    EXPECT_EQ(user.title(), "Detail položky objednávky přijaté");
    EXPECT_FALSE(user.isVisible("uloz")) << "the current item, read-only";
}

TEST_F(OrderWindow, ANewItemIsReservedAtTheUnitsLevelAndItsFiguresFollowTheStock) {
    books.changeUnit("OP", {{syjedn::urrez, "REZE"}});
    // This order only claims part of the stock. Nothing is delivered, so ten pieces are still
    // there and three of them are spoken for.
    const DocumentNumber other = books.write("OP", {{"A1", 3, 100}});
    books.permit(other);
    user.start([] { GENMODUL("OP"); }).click("Nový doklad").page("Plátce").type("prkod", "ALFA");
    user.click("Vlož").type("kod", "A1").page("Cena").type("neuctmn", "10").press("TAB");
    user.page("Požadavky");
    EXPECT_EQ(user.text("mnreze"), "10");
    EXPECT_EQ(user.text("mnbez"), "0");
    // The ten typed in this window are not taken off the figure: 10 in stock less 3 permitted
    // elsewhere is 7.
    EXPECT_EQ(user.text("mnkdisp"), "7") << "ten in stock, three permitted to another order";
    // Lowering the quantity must bring the reservation down with it, from 10 to 4, and not leave
    // the earlier level standing.
    user.page("Cena").type("neuctmn", "4").press("TAB").page("Požadavky");
    EXPECT_EQ(user.text("mnreze"), "4");
    user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(OrderWindow, TheLiabilityAndReferenceSuggestTheDriversAndFillEachOther) {
    // The firm's own row names the folder of the shared tables. It has to point to SPOL before the
    // order window looks for the list there.
    Cursor firms = openTable(symain::table, "fino");
    ASSERT_TRUE(firms.seek(session().gfino));
    firms.update({{symain::pathz, "SPOL\\"}});
    makeFolder("SPOL");
    Database& shared = Database::atOrCreate("SPOL\\");
    // OVERCISL describes a list by the names and lengths of its fields. The row inserted below
    // says that SPZ has a field SPZ of 8 characters and RIDIC of 20, which must agree with the
    // table created after it.
    shared.create({"OVERCISL",
                   {FieldDefinition::parse("CISELNIK", "C 20"), FieldDefinition::parse("POLE1", "C 10"),
                    FieldDefinition::parse("LEN1", "I 3"), FieldDefinition::parse("POLE2", "C 10"),
                    FieldDefinition::parse("LEN2", "I 3")},
                   {{"CISELNIK", "CISELNIK"}}});
    shared.open("OVERCISL")
        .insert({{overcisl::ciselnik, "SPZ"},
                 {overcisl::pole1, "SPZ"},
                 {overcisl::len1, 8},
                 {overcisl::pole2, "RIDIC"},
                 {overcisl::len2, 20}});
    shared.create({"SPZ", {FieldDefinition::parse("SPZ", "C 8"), FieldDefinition::parse("RIDIC", "C 20")}});
    shared.open("SPZ").insert({Change::named("SPZ", "2B2"), Change::named("RIDIC", "Beneš")});

    user.start([] { GENMODUL("OP"); }).click("Nový doklad").page("Příjemce");
    // Three letters in lower case are enough to find the row, and one choice fills both fields:
    // its RIDIC goes to fob and its SPZ to vcislo.
    user.click("fob").type("ben").click("Vybrat");
    EXPECT_EQ(user.text("fob") + "/" + user.text("vcislo"), "Beneš/2B2");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(OrderWindow, UnderVspecTheDeliveryDateIsMarkedBinding) {
    firm.set("VSPEC", true, {.module = "OP"});
    const DocumentNumber order = books.write("OP", {{"A1", 1, 100}});
    // The order was written without the mark, so it is taken into editing first, and the tick is
    // checked in the stored header, not in the window.
    user.start([order] { openDocument(order); }).click("uloz").page("Ostatní").check("phno").click("Uložit");
    EXPECT_EQ(books.header(order)[sypohb::phno], 1);
}

TEST_F(OrderWindow, AReceivedItemIsNotLoweredBelowWhatWasDelivered) {
    const DocumentNumber order = books.write("OP", {{"A1", 4, 100}});
    books.permit(order);
    books.deliver(order, {{0, 2}});
    lowerFirstItem(order, "1");
    EXPECT_EQ(user.notice(), belowDelivered);
    user.type("neuctmn", "0").press("TAB");
    EXPECT_EQ(user.notice(), belowDelivered) << "nor cut back to the invoiced none";
    // Nothing is invoiced, so the quantity typed is the whole quantity of the item. With two
    // delivered, 1 and 0 are refused, while 3 leaves 3 - 2 = 1 still permitted.
    user.type("neuctmn", "3").press("TAB").page("Plnění");
    EXPECT_EQ(user.text("mnoz"), "3,000") << "two delivered and one more";
    user.page("Požadavky");
    EXPECT_EQ(user.text("mnpovo"), "1");
    EXPECT_EQ(user.text("mnbez"), "0");
}

TEST_F(OrderWindow, AQuantityTypedBackAfterARefusalIsTheOneKeptAndSaved) {
    books.changeUnit("OP", {{syjedn::urrez, "POVO"}});
    books.write("FP", {{"A1", 10, 50}}); // twenty free
    user.start([] { GENMODUL("OP"); }).click("Nový doklad").page("Plátce").type("prkod", "ALFA");
    user.click("Vlož").type("kod", "A1").page("Cena").type("neuctmn", "5").press("TAB");
    // 25 exceeds the twenty free and is refused. The 5 typed next equals the value held before, so
    // a window that took it for no change would keep the levels worked out for 25.
    user.type("neuctmn", "25").press("TAB");
    EXPECT_TRUE(user.notices().join("\n").contains("volných je jen 20"))
        << user.notices().join("\n").toStdString();
    EXPECT_EQ(user.focus(), "neuctmn");
    user.type("neuctmn", "5").press("TAB");
    EXPECT_EQ(user.text("neuctmn"), "5,000");
    // 5 × 100 is 500, and 605 with VAT. The same sum must come back in the saved header.
    EXPECT_EQ(user.text("neuctcelk"), "605,00");
    user.page("Požadavky");
    EXPECT_EQ(user.text("mnpovo"), "5") << "the levels of the refused 25 are gone with it";
    user.click("Ulož").click("Skončit");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    Cursor headers = openHeaders(books.unit("OP"));
    ASSERT_TRUE(headers.seek(Prefix{"OP01"}));
    const Record item = books.request(headers[sypohb::doklad]);
    EXPECT_EQ(item[skpzhb::mnoz], 5_d);
    EXPECT_EQ(item[skpzhb::mnpovo], 5_d);
    EXPECT_EQ(headers[sypohb::devcastka], 605_d);
}

TEST_F(OrderWindow, BoxesTypedBackAfterARefusalGiveTheQuantityTheyGaveBefore) {
    books.changeUnit("OP", {{syjedn::urrez, "POVO"}});
    books.write("FP", {{"A1", 10, 50}}); // twenty free
    // One kar holds ten pieces, so distmnoz 1 gives a quantity of 10, and 3 gives 30, which is
    // more than the twenty free.
    books.unit("OP")
        .open(skdjed::table)
        .insert({{skdjed::kod, "A1"}, {skdjed::mjedn, "kar"}, {skdjed::dmnoz, 10_d}});
    user.start([] { GENMODUL("OP"); }).click("Nový doklad").page("Plátce").type("prkod", "ALFA");
    user.click("Vlož").type("kod", "A1").press("TAB").page("Ostatní").pick("distjedn", "kar").press("TAB");
    user.type("distmnoz", "1").press("TAB");
    user.page("Plnění");
    ASSERT_EQ(user.text("mnoz"), "10,000") << "a box of ten";
    user.page("Ostatní").type("distmnoz", "3").press("TAB");
    EXPECT_TRUE(user.notices().join("\n").contains("volných je jen 20"))
        << user.notices().join("\n").toStdString();
    // The single box must be converted again after the refusal. Otherwise the quantity would stay
    // at thirty although distmnoz shows 1.
    user.type("distmnoz", "1").press("TAB").page("Plnění");
    EXPECT_EQ(user.text("mnoz"), "10,000") << "not the thirty refused";
    user.page("Požadavky");
    EXPECT_EQ(user.text("mnpovo"), "10");
    user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(OrderWindow, AStoredItemTypedBackAfterARefusalBelowWhatWasDeliveredIsSaved) {
    const DocumentNumber order = books.write("OP", {{"A1", 6, 100}});
    books.permit(order, {{0, 1}});
    books.deliver(order, {{0, 1}});
    Cursor items = books.unit("OP").open(skpzhb::table, "cislopz");
    ASSERT_TRUE(items.seek(books.request(order)[skpzhb::cislopz]));
    // The levels are spread by hand so that lowering has to cross from one to the next. They still
    // add up to the order: 2 + 3 + 0 open and 1 delivered make 6.
    items.update(
        Record(items.record()).set({{skpzhb::mnobje, 2_d}, {skpzhb::mnreze, 3_d}, {skpzhb::mnpovo, 0_d}}));
    lowerFirstItem(order, "3");
    user.type("neuctmn", "0,5").press("TAB");
    EXPECT_EQ(user.notice(), belowDelivered);
    // Going from 6 to 3 takes three pieces away: mnobje gives up its 2 first, then mnreze gives 1
    // and keeps 2. With the one delivered that is 3 again, and the refused 0,5 in between must not
    // alter the split.
    user.type("neuctmn", "3").press("TAB").page("Plnění");
    EXPECT_EQ(user.text("mnoz"), "3,000");
    user.page("Požadavky");
    EXPECT_EQ(user.text("mnobje"), "0");
    EXPECT_EQ(user.text("mnreze"), "2");
    user.click("Ulož").click("Uložit");
    const Record item = books.request(order);
    EXPECT_EQ(item[skpzhb::mnoz], 3_d);
    EXPECT_EQ(item[skpzhb::mnobje], 0_d);
    EXPECT_EQ(item[skpzhb::mnreze], 2_d);
    EXPECT_EQ(item[skpzhb::dodano], 1_d);
}

TEST_F(OrderWindow, AnIssuedOrderIsSavedAndItsItemIsNotLoweredBelowWhatWasReceived) {
    const DocumentNumber order = enterOrder("OV", "Dodavatel");
    // An issued order does not use the sale price of 100: seven pieces at 50 are 350, and 423,50
    // with VAT.
    EXPECT_EQ(books.header(order)[sypohb::devcastka], 423.5_d) << "bought at the stock price of 50";
    books.permit(order);
    // Three of the first item's four pieces have arrived, so 2 is below the limit.
    books.deliver(order, {{0, 3}});
    lowerFirstItem(order, "2");
    EXPECT_EQ(user.title(), "Detail položky objednávky vydané");
    EXPECT_EQ(user.notice(), belowDelivered);
}

TEST_F(OrderWindow, TheAdvanceIsTypedAsAPercentageOrWorkedOutFromWhatIsPermittedAndDelivered) {
    // URCIZAL is the right to the calculation. It is set before the window opens, since the
    // vypocet button is hidden without it.
    firm.set("URCIZAL", true, {.module = "OP"});
    const DocumentNumber order = books.write("OP", {{"A1", 10, 100}}); // 1 210 with its VAT
    books.permit(order, {{0, 6}});
    books.deliver(order, {{0, 2}});
    user.start([order] { openDocument(order); }).click("uloz").page("Platba");
    user.type("procento", "25").press("TAB");
    EXPECT_EQ(user.text("fdevcastka"), "302,50");
    // Worked out exactly, 25,3 per cent of 1 210 would be 306,13. A percentage this close to the
    // 25 already there leaves the amount alone, so rounding in the shown percentage does not shift
    // it.
    user.type("procento", "25,3").press("TAB");
    EXPECT_EQ(user.text("fdevcastka"), "302,50") << "typed back within half a per cent";
    // Of the six permitted two are delivered, so 4 + 2 = 6 pieces of ten count: 6 × 121 is 726, or
    // 60 per cent.
    user.click("vypocet");
    EXPECT_EQ(user.text("fdevcastka"), "726,00") << "four permitted and two delivered of ten";
    EXPECT_EQ(user.text("procento"), "60,00");

    // The setting changes while the window is open and counts from the next percentage typed: 25
    // per cent of 1 000, not of 1 210.
    firm.set("ZALBEZDPH", true, {.module = "OP"});
    user.type("procento", "25").press("TAB");
    EXPECT_EQ(user.text("fdevcastka"), "250,00") << "of the total without VAT";
}

TEST_F(OrderWindow, WithoutTheRightThereIsNoCalculationAndAViewedOrderTakesNoPercentage) {
    const DocumentNumber order = books.write("OP", {{"A1", 10, 100}});
    // There is no click on uloz here, so the order stays in viewing, and that is what closes
    // procento.
    user.start([order] { openDocument(order); }).page("Platba");
    EXPECT_FALSE(user.isVisible("vypocet"));
    EXPECT_FALSE(user.isEnabled("procento"));
}

TEST_F(OrderWindow, TheSuppliersConfirmationGivesAnEmptyVariableSymbolItsDigits) {
    user.start([] { GENMODUL("OV"); }).click("Nový doklad");
    // Only the digits pass into the symbol: the letters, the dash and the slash of FV-2023/0457
    // drop out and leave 20230457.
    user.page("Dodavatel").type("prkod", "ALFA").type("doklno", "FV-2023/0457").press("TAB");
    user.page("Platba");
    EXPECT_EQ(user.text("vsymbol"), "20230457");
    // The symbol is now filled before the confirmation number changes, so the 99 must not replace
    // the 11.
    user.type("vsymbol", "11").page("Dodavatel").type("doklno", "99").press("TAB").page("Platba");
    EXPECT_EQ(user.text("vsymbol"), "11") << "a symbol filled stays";
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(OrderWindow, AForeignBankTakesItsAccountAsText) {
    Cursor banks = books.unit("OV").open(ucbank::table, "bakod");
    // Its butyp of 2 is what sets this bank apart as a foreign one for the window.
    banks.insert({{ucbank::bakod, "DEUT"}, {ucbank::nazev, "Deutsche Bank AG"}, {ucbank::butyp, 2}});
    user.start([] { GENMODUL("OV"); }).click("Nový doklad").page("Dodavatel").type("prkod", "ALFA");
    user.page("Platba");
    EXPECT_TRUE(user.isVisible("cucet2"));
    EXPECT_TRUE(user.isEnabled("ksymbol"));
    user.type("bakod", "DEUT").press("TAB");
    EXPECT_FALSE(user.isVisible("cucet2"));
    EXPECT_TRUE(user.isVisible("znazev"));
    EXPECT_FALSE(user.isEnabled("ksymbol")) << "a constant symbol is for domestic payments";
    // The way back is tested as well: a domestic bank must bring the parts of the account back
    // after the text field has taken their place.
    user.type("bakod", "0100").press("TAB");
    EXPECT_TRUE(user.isVisible("cucet2"));
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(OrderWindow, AnIssuedItemSavedWithPovolitIsPermittedForDelivery) {
    firm.set("POVOLPOUPR", true, {.module = "OV"});
    const DocumentNumber order = books.write("OV", {{"A1", 10, 50}, {"A2", 10, 50}});
    books.permit(order, {{0, 4}, {1, 4}});
    books.deliver(order, {{0, 4}, {1, 4}});
    // Six of the ten are still to be delivered. Typing 0 permits all six, 8 is cut to the six that
    // remain, and 3 is kept as typed.
    for (const auto& [typed, permitted] : {std::pair{"0", "6"}, std::pair{"8", "6"}, std::pair{"3", "3"}}) {
        user.start([order] { openDocument(order); }).click("uloz").click("Edituj");
        user.check("povolit").type("povomn", typed).press("TAB").click("Ulož");
        user.click("Uložit");
        EXPECT_EQ(books.request(order)[skpzhb::mnpovo], Decimal::parse(permitted).value())
            << "with " << typed << " typed, of ten with four delivered";
        // The permitted quantity goes back to none, so that each round starts from the same state
        // and cannot pass on what the round before it stored.
        books.permit(order, {{0, 0}});
    }
}

TEST_F(OrderWindow, TheItemWindowFollowsTheLayoutSetting) {
    // This asks for the name of the window class without opening a window. The setting is written
    // first, and a new document is made for each question, so no choice carries over from the one
    // before.
    const auto chosen = [&](const QString& module, const QString& setting) {
        firm.set("POLWDNO", setting, {.module = module});
        const EditedDocument order(books.unit(module));
        return itemWindowClass(order, module == u"OP" ? "OPPOL" : "OVPOL");
    };
    EXPECT_EQ(chosen("OP", ""), "oppol01");
    EXPECT_EQ(chosen("OP", "S1"), "oppols1");
    EXPECT_EQ(chosen("OV", ""), "ovpol01");
    EXPECT_EQ(chosen("OV", "S1"), "ovpols1");
    EXPECT_EQ(chosen("OV", "S2"), "ovpols2");
    EXPECT_EQ(chosen("OV", "S3"), "ovpols3");
}

TEST_F(OrderWindow, TheQuantityWindowPricesAnItemWithoutPriceAtOne) {
    firm.set("POLWDNO", "S1", {.module = "OP"});
    // A4 gets neither a sale price nor a receipt, so there is no price to be found for it, and the
    // window chosen here has no field to type one.
    books.addItem("A4");
    user.start([] { GENMODUL("OP"); }).click("Nový doklad").page("Plátce").type("prkod", "ALFA");
    user.click("Vlož");
    EXPECT_FALSE(user.isVisible("djcena")) << "no prices in this window";
    EXPECT_FALSE(user.isVisible("rozkad"));
    user.type("kod", "A4").page("Cena").type("neuctmn", "3").press("TAB").click("Ulož").click("Skončit");
    EXPECT_EQ(user.column("polozky", "Jedn. cena"), QStringList{"1,00"});
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(OrderWindow, TheTakeOverOffersItsPopUpOrWithoutOneOpensTheDialog) {
    user.start([] { openNewDocument("OP", "01"); }).page("Plátce").type("prkod", "ALFA").press("TAB");
    EXPECT_THAT(user.click("Převzít").menu(), testing::Contains("z dokladu"));
    user.choose("z dokladu");
    EXPECT_TRUE(user.title().startsWith("Výběr dokladu"));
    user.closeWindow().closeWindow().sees("Změny nejsou uloženy").click("OK");

    Cursor popups = openTable(sypopu::table);
    // After a removal the search starts again from the top, so it does not depend on where the
    // cursor stands once its row is gone. Each restart follows a removed row, so the loop ends
    // when no OPIMPAKCE row is left.
    for (bool more = popups.top(); more;) {
        if (popups[sypopu::typ] == u"OPIMPAKCE") {
            popups.remove();
            more = popups.top();
        } else {
            more = popups.next();
        }
    }
    user.start([] { openNewDocument("OP", "01"); }).page("Plátce").type("prkod", "ALFA").press("TAB");
    user.click("Převzít");
    EXPECT_TRUE(user.title().startsWith("Výběr dokladu")) << "the dialog at once";
    // The first close ends the dialog, the second the order beneath it, and only the order asks
    // about changes.
    user.closeWindow().closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(OrderWindow, AnIssuedOrdersItemsFollowAnInvoicedInterventionTypeUnlessTheyHaveTheirOwn) {
    // SMLUVNI names a module and unit for its invoice and so counts as invoiced. INTERNI, added
    // below, names neither.
    Cursor types = books.unit("SZ").open(sztypy::table, "typ");
    types.insert({{sztypy::typ, "SMLUVNI"},
                  {sztypy::popis, "Smluvní"},
                  {sztypy::fmodul, "FV"},
                  {sztypy::fjednno, "01"}});
    types.insert({{sztypy::typ, "INTERNI"}, {sztypy::popis, "Interní"}});
    firm.set("ZFDOKLAD", true, {.module = "OV"});
    const DocumentNumber order =
        books.write("OV", {{"A1", 1, 50},
                           {"A2", 1, 50},
                           Line{.kod = "A3", .mnoz = 1, .price = 50, .fields = {{skpzhb::skp, "VLASTNI"}}}});
    user.start([order] { openDocument(order); }).click("uloz").page("Ostatní");
    // INTERNI is picked first on purpose. Had it been written into the items, they would have a
    // type of their own by the time SMLUVNI is picked, and SMLUVNI would pass them by.
    user.pick("fdoklad", "INTERNI").pick("fdoklad", "SMLUVNI");
    user.click("Uložit");
    QStringList kinds;
    for (const Record& line : books.lines(order))
        kinds << QString(line[skpzhb::skp]).trimmed();
    EXPECT_THAT(kinds, ElementsAre("SMLUVNI", "SMLUVNI", "VLASTNI"))
        << "a type nobody invoices gives nothing; one invoiced goes to the items without their own";
}

TEST_F(OrderWindow, AnIssuedOrdersAdvanceAboveItsTotalTakesNoPercentage) {
    const DocumentNumber order = books.write("OV", {{"A1", 1, 100}}); // 121 with its VAT
    user.start([order] { openDocument(order); }).click("uloz").page("Platba");
    // 60,50 is half of 121. The 200 typed next is more than the total and has no percentage to
    // match, so the 50 stays.
    user.type("fdevcastka", "60,50").press("TAB");
    EXPECT_EQ(user.text("procento"), "50,00");
    user.type("fdevcastka", "200").press("TAB");
    EXPECT_EQ(user.text("procento"), "50,00") << "above the total the percentage keeps its value";
    // Ten per cent would be 12,10, but with the advance above the total the amount is not worked
    // out again.
    user.type("procento", "10").press("TAB");
    EXPECT_EQ(user.text("fdevcastka"), "200,00") << "and a percentage typed changes nothing";
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(OrderWindow, AnItemsQuantityGoesOnTheUnitsLevelAndIsHeldToTheStockOnlyWhereTheLevelAsksIt) {
    books.changeUnit("OP", {{syjedn::urrez, "REZE"}});
    user.start([] { GENMODUL("OP"); }).click("Nový doklad").page("Plátce").type("prkod", "ALFA");
    user.click("Vlož").type("kod", "A1").page("Cena").type("neuctmn", "10").press("TAB").page("Požadavky");
    EXPECT_EQ(user.text("mnreze"), "10");
    EXPECT_EQ(user.text("mnbez"), "0");
    user.page("Cena").type("neuctmn", "4").press("TAB").page("Požadavky");
    EXPECT_EQ(user.text("mnreze"), "4");
    user.page("Plnění");
    EXPECT_EQ(user.text("sklcena"), "50,00");
    // The sale brings 400 for goods that cost 200, so the gain equals the cost, which is 100 per
    // cent.
    EXPECT_EQ(user.text("marze"), "100,00") << "4 × 100 net against 50 a piece";
    user.page("Cena").type("neuctmn", "11").press("TAB");
    EXPECT_EQ(user.text("neuctmn"), "11,000") << "reserved, not taken from stock: no test of it";
    user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");

    // The first order was given up unsaved, so ten pieces are still free. The same 11 that passed
    // under REZE is now refused, and only the level makes the difference.
    books.changeUnit("OP", {{syjedn::urrez, "POVO"}});
    user.start([] { GENMODUL("OP"); }).click("Nový doklad").page("Plátce").type("prkod", "ALFA");
    user.click("Vlož").type("kod", "A1").page("Cena").type("neuctmn", "11").press("TAB");
    EXPECT_TRUE(user.notices().join("\n").contains("volných je jen 10"))
        << user.notices().join("\n").toStdString();
    EXPECT_EQ(user.focus(), "neuctmn");
    user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(OrderWindow, AfterAChangeOfTypeTheUnitIsOpenToAFreeItemAloneWhateverTheRight) {
    // With the right granted, a closed mjedn further down can only come from the change of type.
    firm.set("EDITMJEDN", true, {.module = "OP"});
    books.addWork("MONT");
    user.start([] { GENMODUL("OP"); }).click("Nový doklad").page("Plátce").type("prkod", "ALFA");
    user.click("Vlož").type("kod", "A1").press("TAB").page("Cena");
    EXPECT_TRUE(user.isEnabled("mjedn")) << "an item as loaded follows the right";
    user.pick("typ", "Výkon").page("Cena");
    EXPECT_FALSE(user.isEnabled("mjedn"));
    user.type("kod", "MONT").press("TAB").page("Cena");
    EXPECT_FALSE(user.isEnabled("mjedn")) << "the type was changed, whatever the code";
    user.pick("typ", "Volná položka").page("Cena");
    EXPECT_TRUE(user.isEnabled("mjedn"));
    // Saving the item ends the effect of the changed type: the window stays open for the next
    // item, and the right decides again.
    user.pick("typ", "Výkon").type("kod", "MONT").press("TAB").click("Ulož").page("Cena");
    EXPECT_TRUE(user.isEnabled("mjedn")) << "the next item is loaded anew";
    user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(OrderWindow, AnIssuedOrdersQuantityWindowTakesGoodsWithoutPriceAtOne) {
    firm.set("POLWDNO", "S1", {.module = "OV"});
    books.addItem("A4");
    user.start([] { GENMODUL("OV"); }).click("Nový doklad").page("Dodavatel").type("prkod", "ALFA");
    user.click("Vlož").type("kod", "A4").page("Cena").type("neuctmn", "3").press("TAB").click("Ulož");
    // The title shows that the item window is still in front after the save, with no message over
    // it.
    EXPECT_EQ(user.title(), "Detail položky objednávky vydané") << "not refused for a zero price";
    user.click("Skončit");
    EXPECT_EQ(user.column("polozky", "Jedn. cena"), QStringList{"1,00"});
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(OrderWindow, TheIssuedOrdersS2WindowKeepsTheUnitToFreeItemsAndTheBoxesToGoods) {
    firm.set("POLWDNO", "S2", {.module = "OV"});
    firm.set("EDITMJEDN", true, {.module = "OV"});
    books.addWork("MONT");
    user.start([] { GENMODUL("OV"); }).click("Nový doklad").page("Dodavatel").type("prkod", "ALFA");
    user.click("Vlož").type("kod", "A1").press("TAB").page("Cena");
    // In this window the type of the item alone decides: goods keep mjedn closed although the
    // right is set, and a free item opens it below.
    EXPECT_FALSE(user.isEnabled("mjedn")) << "EDITMJEDN does not count here";
    EXPECT_TRUE(user.isEnabled("distmnoz"));
    user.pick("typ", "Výkon").type("kod", "MONT").press("TAB").page("Cena");
    EXPECT_FALSE(user.isEnabled("distmnoz")) << "a work item has no boxes";
    EXPECT_FALSE(user.isEnabled("distjedn"));
    user.pick("typ", "Volná položka").page("Cena");
    EXPECT_TRUE(user.isEnabled("mjedn"));
    user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
}

} // namespace
} // namespace tavelorn
