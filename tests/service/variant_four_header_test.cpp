// A service intervention of a unit whose layout is 04, the slimmer window without a device page: its pages,
// the widths of its boxes and the case priority's range.

#include "handles/skpzhb.h"
#include "handles/skskat.h"
#include "handles/skstab.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "platform/formula/registry.h"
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

class VariantFourHeader : public testing::Test {
protected:
    VariantFourHeader() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.changeUnit("SZ", {{syjedn::wdno, 4}});
        service_desk::stockGrinders(books);
    }

    User& newJob() {
        return user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

// Four pages and no device page; the boxes take their widths and the case priority 0 to 9.
TEST_F(VariantFourHeader, FourPagesAndTheirBoxes) {
    newJob();
    EXPECT_EQ(user.pages(), (QStringList{"Popis případu", "Zákazník", "Provoz", "Platba"}));
    EXPECT_FALSE(user.isVisible("vcislo"));
    expectBoxesTakeTheirWidths(user, {
                                         {"popis", 200, QString(199, 'p') + "ř"},
                                         {"kontakt", 20, QString(19, 'k') + "1", {}, "Zákazník"},
                                         {"doklno", 20, QString(19, 'r') + "1", {}, "Zákazník"},
                                         {"prnazev", 70, QString(69, 'n') + "á", {}, "Provoz"},
                                         {"prmesto", 30, QString(29, 'm') + "í", {}, "Provoz"},
                                         {"vsymbol", 10, "1234567890", {}, "Platba"},
                                     });
    user.page("Provoz").type("priorita", "10").press("TAB").sees("Zadejte číslo od 0 do 9.");
    EXPECT_EQ(user.focus(), "priorita");
}

// The requested advance and its percentage follow each other: one grinder at 500 and 21 % VAT makes 605; 50 %
// asks 302,50, a percentage within half a point leaves the amount, and 121 typed is 20 %.
TEST_F(VariantFourHeader, TheAdvanceAndItsPercentageFollowEachOther) {
    firm.set("POVOLKOD", true, {"SZ"}); // the window has no model to give
    newJob().page("Zákazník").retype("prkod", "ALFA").press("TAB");
    service_desk::addPricedItem(user, "MLYNEK", "1");
    user.page("Platba").type("procenta", "50").press("TAB");
    EXPECT_EQ(user.text("fdevcastka"), "302,50");
    user.type("procenta", "50.3").press("TAB");
    EXPECT_EQ(user.text("fdevcastka"), "302,50") << "within half a point";
    user.type("fdevcastka", "121").press("TAB");
    EXPECT_EQ(user.text("procenta"), "20,00");
}

// Worked by hand: under ZALBEZDPH the advance is reckoned from the total without VAT: one grinder at 500 with
// 21 % VAT, 50 % asks 250,00.
TEST_F(VariantFourHeader, UnderZalbezdphTheAdvanceIsReckonedWithoutVat) {
    firm.set("POVOLKOD", true, {"SZ"});
    grantOffered(firm, "ZALBEZDPH", true, {"SZ"});
    newJob().page("Zákazník").retype("prkod", "ALFA").press("TAB");
    service_desk::addPricedItem(user, "MLYNEK", "1");
    user.page("Platba").type("procenta", "50").press("TAB");
    EXPECT_EQ(user.text("fdevcastka"), "250,00");
}

// Worked by hand: under ZALBEZDPH the percentage shown is still reckoned against the total with VAT: the
// advance of 250,00 of 605,00, the page activated again, shows 100 × 250 ÷ 605 = 41,32 %; tabbing through
// that percentage as shown leaves the advance.
TEST_F(VariantFourHeader, UnderZalbezdphThePercentageShownIsOfTheTotalWithVat) {
    firm.set("POVOLKOD", true, {"SZ"});
    grantOffered(firm, "ZALBEZDPH", true, {"SZ"});
    newJob().page("Zákazník").retype("prkod", "ALFA").press("TAB");
    service_desk::addPricedItem(user, "MLYNEK", "1");
    user.page("Platba").type("procenta", "50").press("TAB");
    ASSERT_EQ(user.text("fdevcastka"), "250,00");
    user.page("Zákazník").page("Platba");
    EXPECT_EQ(user.text("procenta"), "41,32");
    user.click("procenta").press("TAB");
    EXPECT_EQ(user.text("fdevcastka"), "250,00");
}

// Worked by hand: ZALKALK names MOJEZALOHA; leaving the percentage calls it with the window's name and the
// window reckons no advance of its own: the advance stays 0,00.
TEST_F(VariantFourHeader, UnderZalkalkTheFirmsFunctionReckonsTheAdvance) {
    QStringList asked;
    registry().valueRoutine("MOJEZALOHA", [&](QString window) {
        asked << window;
        return true;
    });
    firm.set("POVOLKOD", true, {"SZ"});
    grantOffered(firm, "ZALKALK", QString("MOJEZALOHA"), {"SZ"});
    newJob().page("Zákazník").retype("prkod", "ALFA").press("TAB");
    service_desk::addPricedItem(user, "MLYNEK", "1");
    user.page("Platba").type("procenta", "50").press("TAB");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], "SZ0100000000");
    EXPECT_EQ(user.text("fdevcastka"), "0,00");
}

// A new document of this layout keeps the user who makes it as its seller: shown in "Prodejce" and stored so,
// the same name as its creator.
TEST_F(VariantFourHeader, TheUserMakingTheDocumentIsItsSeller) {
    firm.set("POVOLKOD", true, {"SZ"});
    newJob();
    EXPECT_FALSE(user.text("zodpoved").trimmed().isEmpty());
    user.page("Zákazník").retype("prkod", "ALFA").press("TAB");
    service_desk::addPricedItem(user, "MLYNEK", "1");
    service_desk::save(user);
    const Record header = books.header(service_desk::newest(firm.unit("SZ"), "SZ01"));
    EXPECT_FALSE(QString(header[sypohb::zadaval]).trimmed().isEmpty());
    EXPECT_EQ(QString(header[sypohb::zodpoved]).trimmed(), QString(header[sypohb::zadaval]).trimmed());
}

// Worked by hand: a saved job of which 1 000 of the advance was received and 300 already used leaves 700
// open, shown on its payment page when it is opened.
TEST_F(VariantFourHeader, TheOpenAdvanceIsWhatWasReceivedLessWhatWasUsed) {
    firm.set("POVOLKOD", true, {"SZ"});
    newJob().page("Zákazník").retype("prkod", "ALFA").press("TAB");
    service_desk::addPricedItem(user, "MLYNEK", "1");
    service_desk::save(user);
    const DocumentNumber job = service_desk::newest(firm.unit("SZ"), "SZ01");
    books.changeHeader(job, {{sypohb::devuhraz, 1000}, {sypohb::devpouzit, 300}});
    user.pickRow("doklady", int(user.rows("doklady").size()) - 1).click("Detail");
    EXPECT_EQ(user.page("Platba").text("otevreno").remove(QChar(0xa0)).remove(' '), "700,00");
}

// The case description is the one long text that the job keeps: the information for the customer, typed
// under EDITINFO, lives in the window only, and no other block is written.
TEST_F(VariantFourHeader, TheCaseDescriptionIsTheOnlyTextKept) {
    firm.set("POVOLKOD", true, {"SZ"});
    firm.set("EDITINFO", true, {"SZ"});
    newJob().page("Popis případu").type("popispripadu", "Nesvítí displej");
    user.page("Zákazník").retype("prkod", "ALFA").press("TAB");
    const QString job = user.title();
    user.click("Informace pro zákazníka");
    ASSERT_EQ(user.title(), "Informace pro zákazníka");
    user.type("popis1", "Záruka 6 měsíců").click("Zavřít");
    ASSERT_EQ(user.title(), job);
    service_desk::addPricedItem(user, "MLYNEK", "1");
    service_desk::save(user);
    const DocumentNumber saved = service_desk::newest(firm.unit("SZ"), "SZ01");
    QStringList texts;
    for (const Record& row : firm.unit("SZ").open(sydesc::table, "doklad").startingWith(saved))
        if (!QString(row[sydesc::popis]).trimmed().isEmpty())
            texts << row.padded(sydesc::typ).left(1) + " " + QString(row[sydesc::popis]).trimmed();
    EXPECT_EQ(texts, QStringList{"A Nesvítí displej"});
}

// Worked by hand: the unit's discount category OBJ gives 3 % from a sum of 50, and the grinder comes to 605;
// a job of this layout is saved without the question of a volume discount and keeps its price undiscounted.
TEST_F(VariantFourHeader, TheSaveOffersNoVolumeDiscount) {
    books.changeUnit("SZ", {{syjedn::slkat, "OBJ"}});
    firm.unit("SK").open(skskat::table).insert({{skskat::slkat, "OBJ"}, {skskat::bezdph, false}});
    firm.unit("SK")
        .open(skstab::table)
        .insert({{skstab::slkat, "OBJ"}, {skstab::cena, 50}, {skstab::slevproc, 3}});
    firm.set("POVOLKOD", true, {"SZ"});
    newJob().page("Zákazník").retype("prkod", "ALFA").press("TAB");
    service_desk::addPricedItem(user, "MLYNEK", "1");
    service_desk::save(user); // any question before "Doklad byl uložen" fails here
    const DocumentNumber job = service_desk::newest(firm.unit("SZ"), "SZ01");
    EXPECT_EQ(books.request(job)[skpzhb::sleva], 0_d);
    EXPECT_EQ(books.header(job)[sypohb::slevproc], 0_d);
}

// Layout 05 adds the device page last. KV-001 of ALFA (KAVOVAR "Kávovar X200" by Jura) found by its serial
// number brings its model, description and maker and, unless NEPRKOD holds, its customer in place of BETA
// typed before.
TEST_F(VariantFourHeader, LayoutFiveFindsTheDeviceByItsSerialNumber) {
    books.changeUnit("SZ", {{syjedn::wdno, 5}});
    books.addPartner("BETA");
    service_desk::addDevice(firm.unit("SZ"), "KV-001", "ALFA", {{szcisl::vyrobil, QString("Jura")}});
    for (const bool keepCustomer : {false, true}) {
        SCOPED_TRACE(keepCustomer);
        grantOffered(firm, "NEPRKOD", keepCustomer, {"SZ"});
        newJob();
        EXPECT_EQ(user.pages(), (QStringList{"Popis případu", "Zákazník", "Provoz", "Platba", "Zařízení"}));
        user.page("Zákazník").retype("prkod", "BETA").press("TAB");
        user.page("Zařízení").type("vcislo", "KV-001").press("TAB");
        EXPECT_EQ(user.text("kodsest"), "KAVOVAR");
        EXPECT_EQ(user.text("popsest"), "Kávovar X200");
        EXPECT_EQ(user.text("donazev"), "Jura");
        EXPECT_EQ(user.page("Zákazník").text("prkod"), keepCustomer ? "BETA" : "ALFA");
        user.closeWindow();
        if (user.isAsked("uloženy"))
            user.click("OK");
        user.closeWindow();
    }
}

// In layout 05 the bank unit chosen for the payment puts its bank's name, "Komerční banka", in the model's
// description on the device page, over the description that the device gave.
TEST_F(VariantFourHeader, LayoutFiveTakesTheBanksNameAsTheModelsDescription) {
    books.changeUnit("SZ", {{syjedn::wdno, 5}});
    books.changeUnit("BA", {{syjedn::banazev, QString("Komerční banka")}});
    service_desk::addDevice(firm.unit("SZ"), "KV-001", "ALFA");
    newJob().page("Zařízení").type("vcislo", "KV-001").press("TAB");
    ASSERT_EQ(user.text("popsest"), "Kávovar X200");
    user.page("Platba").pick("bamodul", "BA").press("TAB").pick("bano", "01").press("TAB");
    ASSERT_EQ(user.text("bano"), "01");
    EXPECT_EQ(user.page("Zařízení").text("popsest"), "Komerční banka");
}

} // namespace
} // namespace tavelorn
