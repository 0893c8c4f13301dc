// The header pages of a service intervention of layout 02 as the technician fills them: the device found by
// its serial number, the model by its code, the boxes' widths, and the order number on the page its right
// puts it on.

#include "handles/skcisl.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/sypval.h"
#include "handles/szcisl.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/firm_particulars.h"
#include "support/offered_rights.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class LayoutTwoHeader : public testing::Test {
protected:
    LayoutTwoHeader() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        books.addItem("MLYNEK", {{skcisl::popis, QString("Mlýnek na kávu")}});
        books.addPartner("BETA");
        service_desk::addDevice(firm.unit("SZ"), "KV-001", "ALFA",
                                {{szcisl::vyrobil, QString("Jura")},
                                 {szcisl::doklno, QString("FP-77")},
                                 {szcisl::prodal, QString("Elektro Beta")}});
        books.changeUnit("SZ", {{syjedn::wdno, 2}});
    }

    User& newJob() {
        return user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

// The device found by its serial number brings its model, description, maker, purchase document, seller and,
// unless NEPRKOD holds, its customer; a serial number of no device changes nothing.
TEST_F(LayoutTwoHeader, TheDeviceFoundBringsItsDataAndItsCustomerUnlessKeptOut) {
    for (const bool keepCustomer : {false, true}) {
        SCOPED_TRACE(keepCustomer);
        grantOffered(firm, "NEPRKOD", keepCustomer, {"SZ"});
        newJob().page("Zákazník").retype("prkod", "BETA").press("TAB");
        user.page("Zařízení").type("vcislo", "NIKDE-1").press("TAB");
        EXPECT_EQ(user.text("kodsest"), "");
        EXPECT_EQ(user.text("popsest"), "");
        user.type("vcislo", "KV-001").press("TAB");
        EXPECT_EQ(user.text("kodsest"), "KAVOVAR");
        EXPECT_EQ(user.text("popsest"), "Kávovar X200");
        EXPECT_EQ(user.text("donazev"), "Jura");
        EXPECT_EQ(user.page("Pořízení / ceny").text("znazev"), "Elektro Beta");
        EXPECT_EQ(user.page("Zákazník").text("prkod"), keepCustomer ? "BETA" : "ALFA");
        user.closeWindow();
        if (user.isAsked("uloženy"))
            user.click("OK");
        user.closeWindow();
    }
}

// A model code found among the goods brings its description; one that is not there leaves it.
TEST_F(LayoutTwoHeader, TheModelBringsItsDescription) {
    newJob().page("Zařízení").type("popsest", "Vlastní popis").type("kodsest", "NEZNAMY").press("TAB");
    EXPECT_EQ(user.text("popsest"), "Vlastní popis");
    user.type("kodsest", "MLYNEK").press("TAB");
    EXPECT_EQ(user.text("popsest"), "Mlýnek na kávu");
}

// The header's text boxes take their widths.
TEST_F(LayoutTwoHeader, TheBoxesTakeTheirWidths) {
    newJob();
    expectBoxesTakeTheirWidths(user, {
                                         {"vcislo", 32, QString(31, 'S') + "1", {}, "Zařízení"},
                                         {"popsest", 50, QString(49, 'p') + "č", {}, "Zařízení"},
                                         {"donazev", 35, QString(34, 'v') + "ý", {}, "Zařízení"},
                                         {"kosoba", 20, QString(19, 'o') + "á", {}, "Zákazník"},
                                         {"kontakt", 20, QString(19, 'k') + "1", {}, "Zákazník"},
                                         {"vsymbol", 10, "1234567890", {}, "Platba"},
                                     });
}

// The order number stands on the customer's page with ODBOBJ, on the purchase page as the purchase document
// without it; the one field either way.
TEST_F(LayoutTwoHeader, TheOrderNumberStandsWhereItsRightPutsIt) {
    for (const bool order : {false, true}) {
        SCOPED_TRACE(order);
        grantOffered(firm, "ODBOBJ", order, {"SZ"});
        newJob().page("Zákazník");
        EXPECT_EQ(user.isVisible("zakaznik.doklno"), order);
        EXPECT_EQ(user.isVisible("dokldat"), order);
        user.page("Pořízení / ceny");
        EXPECT_EQ(user.isVisible("zakazka.doklno"), !order);
        user.closeWindow();
        if (user.isAsked("uloženy"))
            user.click("OK");
        user.closeWindow();
    }
}

// The bank module cleared with its clearing key clears the bank unit, puts the account to zeros and leaves
// the unit closed until a module is chosen again; the unit chosen then brings its account. A new document
// starts with the unit's own bank.
TEST_F(LayoutTwoHeader, TheBankUnitBringsItsAccountAndGoesWithItsModule) {
    books.changeUnit("BA", {{syjedn::ucet1, 19}, {syjedn::ucet2, 123457}, {syjedn::ucet3, 800}});
    newJob().page("Platba");
    user.tabTo("bamodul").press("DELETE").press("TAB");
    EXPECT_EQ(user.text("bamodul"), "");
    EXPECT_EQ(user.text("bano"), "");
    for (const char* part : {"cucet1", "cucet2", "cucet3"})
        EXPECT_EQ(QString(user.text(part)).remove('0'), "") << part << " is zeros";
    EXPECT_FALSE(user.isEnabled("bano") && !user.isReadOnly("bano"));

    user.pick("bamodul", "BA").press("TAB");
    ASSERT_TRUE(user.isEnabled("bano"));
    user.pick("bano", "01").press("TAB");
    EXPECT_EQ(user.text("cucet1"), "000019");
    EXPECT_EQ(user.text("cucet2"), "0000123457");
    EXPECT_EQ(user.text("cucet3"), "0800");
}

// Worked by hand: with no dealer value of the device list the seller is typed freely, "Elektro Gama" is
// saved as it is; with the values E1 "Elektro" and E2 "Kávomat" only they are offered, and E2 chosen is
// saved.
TEST_F(LayoutTwoHeader, TheSellerIsFreeTextUntilTheDeviceListHasDealers) {
    newJob().page("Zařízení").type("vcislo", "KV-001").press("TAB");
    user.page("Pořízení / ceny").retype("znazev", "Elektro Gama").press("TAB");
    service_desk::save(user);
    EXPECT_EQ(QString(books.header(service_desk::newest(firm.unit("SZ"), "SZ01"))[sypohb::znazev]).trimmed(),
              "Elektro Gama");

    for (const auto& [property, code, name] :
         {std::tuple{"PRODAL", "E1", "Elektro"}, {"NAPETI", "230", "230 V"}, {"PRODAL", "E2", "Kávomat"}})
        openTable(sypval::table)
            .insert({{sypval::cisel, QString("SZCISL")},
                     {sypval::vlastn, QString(property)},
                     {sypval::vkod, QString(code)},
                     {sypval::popis, QString(name)}});
    user.click("Nový doklad").page("Zařízení").type("vcislo", "KV-001").press("TAB");
    user.page("Pořízení / ceny").pick("znazev", "E2");
    EXPECT_THAT(user.rows("znazev"), testing::ElementsAre(testing::ElementsAre("E1", "Elektro"),
                                                          testing::ElementsAre("E2", "Kávomat")));
    user.press("TAB");
    service_desk::save(user);
    EXPECT_EQ(QString(books.header(service_desk::newest(firm.unit("SZ"), "SZ01"))[sypohb::znazev]).trimmed(),
              "E2");
}

// The running totals, with and without VAT, stand on the page of prices only under PRUBCENA.
TEST_F(LayoutTwoHeader, TheRunningTotalsGoWithTheirRight) {
    for (const bool granted : {false, true}) {
        SCOPED_TRACE(granted);
        grantOffered(firm, "PRUBCENA", granted, {"SZ"});
        newJob().page("Pořízení / ceny");
        for (const char* caption : {"Průběžná cena vč. DPH", "Průběžná cena bez DPH"}) {
            bool seen = true;
            try {
                user.sees(caption);
            } catch (const std::exception&) {
                seen = false;
            }
            EXPECT_EQ(seen, granted) << caption;
        }
        user.closeWindow();
        if (user.isAsked("uloženy"))
            user.click("OK");
        user.closeWindow();
    }
}

// Worked by hand: three coffee machines at 100 and a grinder at 200, each at 21 % VAT: 300 + 63 and 200 + 42,
// so the running total is 605,00 with VAT and 500,00 without it.
TEST_F(LayoutTwoHeader, TheRunningTotalsAreTheItemsWithAndWithoutVat) {
    grantOffered(firm, "PRUBCENA", true, {"SZ"});
    newJob().page("Zákazník").retype("prkod", "ALFA").press("TAB");
    user.page("Zařízení").type("vcislo", "KV-001").press("TAB");
    for (const auto& [code, quantity, price] : {std::tuple{"KAVOVAR", "3", "100"}, {"MLYNEK", "1", "200"}}) {
        user.click("Vlož").type("kod", code).press("TAB").page("Cena");
        user.retype("neuctmn", quantity).press("TAB").retype("djcena", price).press("TAB");
        user.retype("dphkod", "T21").press("TAB").click("Ulož").click("Skončit");
    }
    user.page("Pořízení / ceny");
    QString withVat = user.text("prubcena"), withoutVat = user.text("prubcenabez");
    EXPECT_EQ(withVat.remove(QChar(0xa0)), "605,00");
    EXPECT_EQ(withoutVat.remove(QChar(0xa0)), "500,00");
}

// The bank unit of EUR chosen for the payment: with MENADLEBA the job's currency becomes the bank's; without
// it the job keeps its own. The currency taken is validated, so the job gets the day's rate of 24,50.
TEST_F(LayoutTwoHeader, TheBankUnitsCurrencyIsTakenUnderItsRight) {
    books.changeUnit("BA", {{syjedn::mena, QString("EUR")}});
    books.addRate("EUR", Date(2026, 3, 2), Decimal::fromScaled(2450, 2));
    for (const bool granted : {true, false}) {
        SCOPED_TRACE(granted);
        grantOffered(firm, "MENADLEBA", granted, {"SZ"});
        newJob().page("Zákazník").retype("prkod", "ALFA").press("TAB");
        const QString own = user.page("Pořízení / ceny").text("mena");
        ASSERT_NE(own, "EUR");
        user.page("Platba").pick("bamodul", "BA").press("TAB").pick("bano", "01").press("TAB");
        EXPECT_EQ(user.page("Pořízení / ceny").text("mena"), granted ? "EUR" : own);
        if (granted) {
            EXPECT_EQ(user.text("kurzmn").remove(QChar(0xa0)), "24,500");
        }
        user.closeWindow();
        if (user.isAsked("uloženy"))
            user.click("OK");
        user.closeWindow();
    }
}

// BETA's intervention on KV-009 (model KAVOVAR "Kávovar Beta" by Jura, bought on FP-2025-77 from Elektro
// Beta, "Neteče voda", its header naming BETA "Beta u zdroje"), with the accessories "Nabíječka" and a
// grinder, taken over into a new job of ALFA.
DocumentNumber takeOverBetasIntervention(Bookkeeper& books, User& user) {
    books.write("FP", {{"MLYNEK", 5, 300}});
    const DocumentNumber source = books.write("SZ", {{"MLYNEK", 1, 500}},
                                              {.partner = "BETA",
                                               .fields = {{sypohb::vcislo, "KV-009"},
                                                          {sypohb::kodsest, "KAVOVAR"},
                                                          {sypohb::popsest, "Kávovar Beta"},
                                                          {sypohb::donazev, "Jura"},
                                                          {sypohb::doklno, "FP-2025-77"},
                                                          {sypohb::znazev, "Elektro Beta"},
                                                          {sypohb::popis, "Neteče voda"},
                                                          {sypohb::nazev, "Beta u zdroje"}}});
    books.unit("SZ")
        .open(sydesc::table)
        .insert(
            {{sydesc::doklad, source}, {sydesc::typ, QString("A0")}, {sydesc::popis, QString("Nabíječka")}});
    user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    user.page("Zákazník").retype("prkod", "ALFA").press("TAB");
    const QString job = user.title();
    user.page("Zařízení").click("Převzít z dokladu");
    EXPECT_EQ(user.title(), "Výběr dokladu");
    user.pick("modul", "SZ").pick("jednno", "01").pick("cislodokl", source.text().mid(4)).click("Vyber");
    EXPECT_EQ(user.title(), job);
    return source;
}

// Being of the same module, the intervention taken over gives the job its device data, its fault, its
// customer as the source names it and its accessories, and the source as the related document; the grinder
// is not taken.
TEST_F(LayoutTwoHeader, TakingOverAnInterventionCopiesItsHeaderAndTextsButNotItsItems) {
    const DocumentNumber source = takeOverBetasIntervention(books, user);
    EXPECT_EQ(user.page("Zařízení").text("vcislo"), "KV-009");
    service_desk::save(user);

    const DocumentNumber taken = service_desk::newest(firm.unit("SZ"), "SZ01");
    ASSERT_NE(taken, source);
    const Record header = books.header(taken);
    EXPECT_EQ(header[sypohb::odoklad], source);
    QStringList stored;
    for (const Field<QString>& field :
         {sypohb::vcislo, sypohb::kodsest, sypohb::popsest, sypohb::donazev, sypohb::doklno, sypohb::znazev,
          sypohb::popis, sypohb::prkod, sypohb::nazev})
        stored << QString(header[field]).trimmed();
    EXPECT_EQ(stored, (QStringList{"KV-009", "KAVOVAR", "Kávovar Beta", "Jura", "FP-2025-77", "Elektro Beta",
                                   "Neteče voda", "BETA", "Beta u zdroje"}));
    QStringList texts;
    for (const Record& row : firm.unit("SZ").open(sydesc::table, "doklad").startingWith(taken))
        texts << QString(row[sydesc::popis]).trimmed();
    EXPECT_EQ(texts, QStringList{"Nabíječka"});
    EXPECT_TRUE(books.lines(taken).empty());
}

// The accessories taken over are shown in their box at once, as the window is refreshed after the take-over.
TEST_F(LayoutTwoHeader, TheAccessoriesTakenOverAreShown) {
    takeOverBetasIntervention(books, user);
    EXPECT_EQ(user.page("Zařízení").text("prislusenstvi"), "Nabíječka");
}

} // namespace
} // namespace tavelorn
