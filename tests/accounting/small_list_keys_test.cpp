// The small code lists of the books and of stock: each editor's boxes as its table gives them, which keys
// stay open on a stored row, and the switches and bounds of the banks, payment types, customs rates,
// volume discounts, item relations, descriptions and posting links.

#include "accounting/module.h"
#include "codelists/details/side_list.h"
#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/skdesc.h"
#include "handles/skskat.h"
#include "handles/skstab.h"
#include "handles/ucbank.h"
#include "handles/ucckur.h"
#include "handles/uccpna.h"
#include "handles/uckodz.h"
#include "handles/ucmeny.h"
#include "handles/ucplat.h"
#include "handles/ucprkd.h"
#include "handles/uctype.h"
#include "handles/vkcisl.h"
#include "handles/vkzsle.h"
#include "stock_codelists/module.h"
#include "support/box_widths.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

using testing::Contains;
using testing::Not;

struct SmallListKeys : EditorsTest {
    SmallListKeys() : EditorsTest(registerAccounting) {
        registerStockCodeLists(registry()); // whose editors keep the volume discounts
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }

    QStringList offered(const QString& list) {
        QStringList codes;
        for (const QStringList& row : user.rows(list))
            codes << (row.isEmpty() ? QString() : row.first().trimmed());
        return codes;
    }
};

// Each editor's boxes take their widths and case; a stored row's key stays open only where the list lets
// a key be renamed.
TEST_F(SmallListKeys, EachEditorsBoxesTakeTheirWidthsAndItsKeyStaysOpenWhereItMayChange) {
    struct Editor {
        QStringList menu;
        QString title;
        std::vector<BoxWidth> boxes; ///< the key first
        bool keyOpenWhenStored;
        const char* before = nullptr; ///< an option chosen before the boxes are typed
    };
    const std::vector<Editor> editors{
        {{"Účetní", "Projekty"},
         "Definice projektu",
         {{"projekt", 10, "stavba2026", "STAVBA2026"}, {"popis", 100, QString(100, u'p')}},
         false},
        {{"Účetní", "Položkové účetní skupiny"},
         "Definice položkové účetní skupiny",
         {{"kodz", 6, "obaly1", "OBALY1"}, {"popis", 50, QString(50, u'o')}},
         false},
        {{"Účetní", "Typy cestovních náhrad"},
         "Typy cestovních náhrad",
         {{"typ", 2, "pk", "PK"}, {"popis", 50, QString(50, u't')}},
         false},
        {{"Účetní", "Země"},
         "Definice země",
         {{"zeme", 10, "jihoafrick", "JIHOAFRICK"},
          {"popis", 50, QString(50, u'z')},
          {"celkod", 2, "za", "ZA"}},
         true},
        {{"Účetní", "Typy plateb"},
         "Definice typu platby",
         {{"platba", 10, "kartou2026", "KARTOU2026"}, {"popis", 50, QString(50, u'k')}},
         true},
        {{"Účetní", "Banky"},
         "Definice banky",
         {{"bakod", 10, "banka12345", "BANKA12345"},
          {"nazev", 70, QString(70, u'n')},
          {"ulice", 70, QString(70, u'u')},
          {"mesto", 30, QString(30, u'm')},
          {"psc", 10, "1100012345"},
          {"stat", 30, QString(30, u's')},
          {"baident", 30, QString(30, u'I')}},
         false,
         "Zahraniční"},
        {{"Skladové", "Měrné jednotky"},
         "Definice položky číselníku měrných jednotek",
         {{"mjedn", 6, "balení"}, {"popis", 50, QString(50, u'j')}, {"celkod", 2, "pr", "PR"}},
         false},
        {{"Obchodní", "Typy slev"}, "Kód slevy", {{"komosl", 10, "vernostni1", "VERNOSTNI1"}}, true},
    };
    for (const auto& [menu, title, boxes, keyOpen, before] : editors) {
        SCOPED_TRACE(title.toStdString());
        user.choosePath(QStringList{"Číselníky"} + menu).click("Nový");
        EXPECT_EQ(user.title(), title);
        if (before)
            user.click(before);
        expectBoxesTakeTheirWidths(user, boxes);
        user.click("Uložit");
        EXPECT_TRUE(user.isVisible("polozky")) << "saved and closed";
        const QString key = boxes.front().shown.isEmpty() ? boxes.front().typed : boxes.front().shown;
        user.pick("polozky", key).click("Opravit");
        EXPECT_EQ(user.isEnabled(boxes.front().box), keyOpen);
        user.closeWindow().closeWindow();
    }
}

// A payment type renamed to the code of another type is refused, as a new one would be.
TEST_F(SmallListKeys, APaymentTypeRenamedToAnotherTypesCodeIsRefused) {
    Cursor types = openTable(ucplat::table, "platba");
    types.insert({{ucplat::platba, "SEKEM"}, {ucplat::popis, "Šekem"}});
    types.insert({{ucplat::platba, "SMENKOU"}, {ucplat::popis, "Směnkou"}});
    user.choose("Číselníky", "Účetní", "Typy plateb").pick("polozky", "SMENKOU").click("Opravit");
    user.type("platba", "sekem").click("Uložit").sees(messageText("XXCISL", 2)).click("OK");
    user.type("platba", "smenka").click("Uložit");
    ASSERT_TRUE(types.seek("SMENKA"));
    EXPECT_EQ(types[ucplat::popis], "Směnkou");
    EXPECT_TRUE(types.seek("SEKEM"));
    EXPECT_FALSE(types.seek("SMENKOU")) << "renamed, not copied";
}

// A stored payment type that names its paying module opens with its unit open to be chosen.
TEST_F(SmallListKeys, AStoredPaymentTypesUnitOpensWithItsModule) {
    openTable(ucplat::table, "platba")
        .insert({{ucplat::platba, "HOTOVE"}, {ucplat::modul, "PO"}, {ucplat::jednno, "01"}});
    openTable(ucplat::table, "platba").insert({{ucplat::platba, "PREVOD"}});
    user.choose("Číselníky", "Účetní", "Typy plateb").pick("polozky", "HOTOVE").click("Opravit");
    EXPECT_TRUE(user.isEnabled("jednno"));
    user.closeWindow().pick("polozky", "PREVOD").click("Opravit");
    EXPECT_FALSE(user.isEnabled("jednno"));
}

// A domestic bank's sort code has four digits with leading zeros; a payment's priority is 0 to 9.
TEST_F(SmallListKeys, ASortCodeShowsFourDigitsAndAPriorityStopsAtNine) {
    user.choose("Číselníky", "Účetní", "Banky").click("Nový").type("bakod", "posta");
    user.type("cucet3", "300").press("TAB");
    EXPECT_EQ(user.text("cucet3"), "0300");
    user.click("Uložit");
    Cursor banks = openTable(ucbank::table, "bakod");
    ASSERT_TRUE(banks.seek("POSTA"));
    EXPECT_EQ(banks[ucbank::cucet3], 300);
    EXPECT_EQ(banks[ucbank::butyp], 1);
    user.closeWindow();

    user.choose("Číselníky", "Účetní", "Typy plateb").click("Nový").type("platba", "prednost");
    user.check("nastpri").type("priorita", "10").press("TAB").sees("do 9");
    user.type("priorita", "9").click("Uložit");
    Cursor types = openTable(ucplat::table, "platba");
    ASSERT_TRUE(types.seek("PREDNOST"));
    EXPECT_EQ(types[ucplat::priorita], 9);
}

// A customs rate is quoted for the amount of the chosen currency; the home currency is not offered, and the
// currency and date are fixed once the rate is stored.
TEST_F(SmallListKeys, ACustomsRateTakesTheCurrencysAmountAndFixesItsKey) {
    openTable(ucmeny::table, "mena")
        .insert({{ucmeny::mena, "HUF"}, {ucmeny::popis, "Forint"}, {ucmeny::jednotka, 100}});
    session().gdatum = Date(2026, 5, 4);
    user.choose("Číselníky", "Účetní", "Kurzy pro výpočet cla").click("Nový");
    EXPECT_EQ(user.text("datum"), "04.05.2026");
    EXPECT_THAT(offered("mena"), Not(Contains("Kč")));
    user.pick("mena", "HUF").press("TAB");
    EXPECT_EQ(user.text("jednotka").remove(u' '), "100,000");
    user.sees("Forint");
    user.type("stred", "6,5").click("Uložit");
    Cursor rates = openTable(ucckur::table, "kurz");
    ASSERT_TRUE(rates.seek("HUF"));
    EXPECT_EQ(rates[ucckur::jednotka], 100);
    EXPECT_EQ(rates[ucckur::datum], Date(2026, 5, 4));
    user.pick("polozky", "HUF").click("Opravit");
    EXPECT_FALSE(user.isEnabled("mena"));
    EXPECT_FALSE(user.isEnabled("datum"));
}

// A customs rate and its amount take eight digits and three decimals.
TEST_F(SmallListKeys, ACustomsRateTakesItsLargest) {
    for (const char* box : {"stred", "jednotka"}) {
        SCOPED_TRACE(box);
        user.choose("Číselníky", "Účetní", "Kurzy pro výpočet cla")
            .click("Nový")
            .pick("mena", "EUR")
            .press("TAB");
        user.type(box, "99999999,999").press("TAB");
        EXPECT_NE(user.focus(), box) << "eight digits and three decimals";
        user.type(box, "999999,999").press("TAB");
        EXPECT_NE(user.focus(), box) << "six digits and three decimals";
        user.closeWindow();
        while (user.isAsked(""))
            user.click("OK");
        user.closeWindow();
    }
    user.choose("Číselníky", "Účetní", "Kurzy pro výpočet cla")
        .click("Nový")
        .pick("mena", "EUR")
        .press("TAB");
    user.type("stred", "99999999,999")
        .press("TAB")
        .type("jednotka", "99999999,999")
        .press("TAB")
        .click("Uložit");
    Cursor rates = openTable(ucckur::table, "kurz");
    ASSERT_TRUE(rates.seek("EUR"));
    EXPECT_EQ(rates[ucckur::stred], 99999999.999_d);
    EXPECT_EQ(rates[ucckur::jednotka], 99999999.999_d);
}

// A work-item group opens what work items carry and closes the stock account and the stock flag.
TEST_F(SmallListKeys, AWorkItemGroupOpensWhatWorkItemsCarry) {
    user.choose("Číselníky", "Účetní", "Položkové účetní skupiny").click("Nový");
    EXPECT_FALSE(user.isEnabled("iporizeni"));
    EXPECT_FALSE(user.isEnabled("uhrada"));
    user.check("vykon");
    EXPECT_FALSE(user.isEnabled("zbozi"));
    EXPECT_FALSE(user.isEnabled("ucetskl"));
    EXPECT_TRUE(user.isEnabled("iporizeni"));
    EXPECT_TRUE(user.isEnabled("uhrada"));
    user.check("vykon", false);
    EXPECT_TRUE(user.isEnabled("zbozi"));
    EXPECT_FALSE(user.isEnabled("uhrada"));
}

// Thresholds order by value within a category: 999.99 and 1000.00 are two rows, 1000.00 again is refused;
// a row needs its category, and a threshold of 0 is a threshold.
TEST_F(SmallListKeys, AVolumeDiscountIsOnePerCategoryAndThreshold) {
    Cursor categories = openTable(skskat::table, "slkat");
    categories.insert({{skskat::slkat, "OBJEM"}, {skskat::popis, "Objemová"}});
    user.choose("Číselníky", "Obchodní", "Objemové slevy").click("Nový");
    EXPECT_EQ(user.title(), "Definice slevy");
    user.type("cena", "1000").click("Uložit").sees(messageText("XXCISL", 1)).click("OK");
    for (const char* threshold : {"1000", "999,99", "0"}) {
        if (user.title() != "Definice slevy")
            user.click("Nový");
        user.pick("slkat", "OBJEM").type("cena", threshold).type("slevproc", "5").click("Uložit");
    }
    user.click("Nový").pick("slkat", "OBJEM").type("cena", "1000").click("Uložit");
    user.sees(messageText("XXCISL", 2)).click("OK");
    QList<Decimal> stored;
    for (const Record& row : openTable(skstab::table, "kategorie").startingWith(Prefix{"OBJEM"}))
        stored << row[skstab::cena];
    EXPECT_EQ(stored, (QList<Decimal>{0, 999.99_d, 1000})) << "in the order of their values";
}

// A threshold is not negative (its box takes no minus sign), and its largest, 999 999 999.99, is taken.
TEST_F(SmallListKeys, AVolumeDiscountsThresholdRunsToItsLargest) {
    openTable(skskat::table, "slkat").insert({{skskat::slkat, "OBJEM"}, {skskat::popis, "Objemová"}});
    user.choose("Číselníky", "Obchodní", "Objemové slevy").click("Nový").pick("slkat", "OBJEM");
    user.type("cena", "-1");
    EXPECT_EQ(user.text("cena").trimmed(), "1");
    user.type("cena", "999999999,99").press("TAB");
    EXPECT_NE(user.focus(), "cena") << "the largest threshold is taken";
    user.click("Uložit");
    Cursor rows = openTable(skstab::table, "kategorie");
    ASSERT_TRUE(rows.seek(Prefix{"OBJEM"}));
    EXPECT_EQ(rows[skstab::cena], 999999999.99_d);
}

// A discount runs from -999 to 9999.
TEST_F(SmallListKeys, AVolumeDiscountsRateKeepsItsBounds) {
    openTable(skskat::table, "slkat").insert({{skskat::slkat, "OBJEM"}, {skskat::popis, "Objemová"}});
    user.choose("Číselníky", "Obchodní", "Objemové slevy").click("Nový").pick("slkat", "OBJEM");
    user.type("cena", "500").press("TAB");
    user.type("slevproc", "10000").press("TAB").sees("do 9999");
    user.type("slevproc", "-1000").press("TAB").sees("-999");
    user.type("slevproc", "-999").press("TAB").click("Uložit");
    Cursor rows = openTable(skstab::table, "kategorie");
    ASSERT_TRUE(rows.seek(Prefix{"OBJEM"}));
    EXPECT_EQ(rows[skstab::slevproc], -999);
}

// A relation needs both items; a description code is ten capitals, needed and its own, its text 200
// characters.
TEST_F(SmallListKeys, ARelationNeedsBothItemsAndADescriptionACodeOfItsOwn) {
    openTable(skcisl::table, "kod").insert({{skcisl::kod, "SROUB"}, {skcisl::popis, "Šroub"}});
    user.choose("Číselníky", "Skladové", "Položkové relace").click("Nový").pick("kod", "SROUB");
    user.click("Uložit").sees(messageText("XXCISL", 1)).click("OK");
    EXPECT_EQ(user.title(), "Nastavení položkových relací");
    user.closeWindow().sees("").click("OK").closeWindow();

    user.choose("Číselníky", "Skladové", "Definované popisy").click("Nový");
    user.click("Uložit").sees(messageText("XXCISL", 1)).click("OK");
    expectBoxesTakeTheirWidths(
        user, {{"descr", 10, "zaruka2026", "ZARUKA2026"}, {"popis", 200, QString(200, u'z')}});
    openTable(skdesc::table, "descr").insert({{skdesc::descr, "ZARUKA2026"}});
    user.click("Uložit").sees(messageText("XXCISL", 2)).click("OK");
    user.type("descr", "zaruka2027").click("Uložit");
    Cursor descriptions = openTable(skdesc::table, "descr");
    ASSERT_TRUE(descriptions.seek("ZARUKA2027"));
    EXPECT_EQ(descriptions[skdesc::popis], QString(200, u'z'));
}

// A posting link keeps its pair of groups; an account list offers the accounts of its side that no module
// holds, and those of a module too for a paying group; the purchase account proposes itself for the
// document side.
TEST_F(SmallListKeys, APostingLinkOffersTheAccountsOfItsSideAndKeepsItsPair) {
    Cursor accounts = openTable(uctype::table, "ucetno");
    accounts.insert({{uctype::ucetno, "504901"}, {uctype::popis, "Volný"}, {uctype::md, true}});
    accounts.insert({{uctype::ucetno, "504902"},
                     {uctype::popis, "Vyhrazený"},
                     {uctype::md, true},
                     {uctype::modul, "FV"}});
    accounts.insert({{uctype::ucetno, "604901"}, {uctype::popis, "Tržby"}, {uctype::dal, true}});
    Cursor groups = openTable(uckodz::table, "kodz");
    groups.insert({{uckodz::kodz, "ZKUS"}, {uckodz::vykon, true}});
    groups.insert({{uckodz::kodz, "ZKUSU"}, {uckodz::vykon, true}, {uckodz::uhrada, true}});
    Cursor links = openTable(ucprkd::table);
    links.insert({{ucprkd::kodz, "ZKUS"}, {ucprkd::kodp, "ZKUSP"}});
    links.insert({{ucprkd::kodz, "ZKUSU"}, {ucprkd::kodp, "ZKUSP"}});

    user.choose("Číselníky", "Účetní", "Předkontace").pick("polozky", "ZKUS").click("Opravit");
    EXPECT_EQ(user.title(), "Definice propojení doklad - položka");
    EXPECT_TRUE(!user.isEnabled("kodz") || user.isReadOnly("kodz"));
    EXPECT_TRUE(!user.isEnabled("kodp") || user.isReadOnly("kodp"));
    const QStringList purchases = offered("ucetcpo");
    EXPECT_THAT(purchases, Contains("504901"));
    EXPECT_THAT(purchases, Not(Contains("504902"))) << "held by a module";
    EXPECT_THAT(purchases, Not(Contains("604901"))) << "a credit account";
    EXPECT_THAT(offered("ucettrz"), Contains("604901"));
    user.type("ucetcpo", "504901").press("TAB");
    EXPECT_EQ(user.text("ucetdpo"), "504901");
    user.click("Uložit");
    Cursor stored = openTable(ucprkd::table, "kodzp");
    ASSERT_TRUE(stored.seek("ZKUS", "ZKUSP"));
    EXPECT_EQ(stored[ucprkd::ucetcpo], "504901");
    EXPECT_EQ(stored[ucprkd::ucetdpo], "504901");

    user.pick("polozky", "ZKUSU").click("Opravit");
    EXPECT_THAT(offered("ucetcpo"), Contains("504902")) << "a paying group";
}

// Each account of a posting link offers the side of its role: debit for the purchase, the returned sale,
// the document side of purchases and of returned purchases and the stock receipt; credit for the others;
// the stock account either side, free or held by stock.
TEST_F(SmallListKeys, EachAccountOfAPostingLinkOffersTheSideOfItsRole) {
    Cursor accounts = openTable(uctype::table, "ucetno");
    accounts.insert({{uctype::ucetno, "504901"}, {uctype::popis, "Má dáti"}, {uctype::md, true}});
    accounts.insert({{uctype::ucetno, "604901"}, {uctype::popis, "Dal"}, {uctype::dal, true}});
    accounts.insert(
        {{uctype::ucetno, "132901"}, {uctype::popis, "Sklad"}, {uctype::md, true}, {uctype::modul, "SK"}});
    openTable(uckodz::table, "kodz").insert({{uckodz::kodz, "ZKUS"}, {uckodz::zbozi, true}});
    openTable(ucprkd::table).insert({{ucprkd::kodz, "ZKUS"}, {ucprkd::kodp, "ZKUSP"}});
    user.choose("Číselníky", "Účetní", "Předkontace").pick("polozky", "ZKUS").click("Opravit");
    const struct {
        const char* account;
        bool debit, credit, stock;
    } roles[] = {
        {"ucetcpo", true, false, false},  {"ucettrz", false, true, false},  {"ucetocpo", false, true, false},
        {"ucetotrz", true, false, false}, {"ucetdpo", true, false, false},  {"ucetdpr", false, true, false},
        {"ucetodpo", true, false, false}, {"ucetodpr", false, true, false}, {"ucetspo", true, false, false},
        {"ucetspr", false, true, false},  {"ucetskl", true, true, true},
    };
    for (const auto& [account, debit, credit, stock] : roles) {
        SCOPED_TRACE(account);
        const QStringList offers = offered(account);
        EXPECT_EQ(offers.contains("504901"), debit);
        EXPECT_EQ(offers.contains("604901"), credit);
        EXPECT_EQ(offers.contains("132901"), stock);
    }
}

// A customer's discount takes four digits and two decimals.
TEST_F(SmallListKeys, ACustomersDiscountTakesItsLargest) {
    Cursor work = openTable(vkcisl::table, "kod");
    work.insert({{vkcisl::kod, "MONTAZ"}});
    openCard(work, []() -> Layout {
        return sideList("zslevy", openTable(vkzsle::table, "kod"))
            .linked(vkzsle::kod, vkcisl::kod)
            .editedIn("zslevydet");
    });
    user.click("zslevy.novy");
    EXPECT_EQ(user.title(), "Zákaznická sleva");
    user.type("sleva", "9999,99").press("TAB");
    EXPECT_NE(user.focus(), "sleva");
    user.click("Ulož").click("Uložit");
    Cursor discounts = openTable(vkzsle::table, "kod");
    ASSERT_TRUE(discounts.seek("MONTAZ"));
    EXPECT_EQ(discounts[vkzsle::sleva], 9999.99_d);
}

// The home rates show what each amount is for, need their date of validity and take the largest amount of
// nine digits and two decimals.
TEST_F(SmallListKeys, TheHomeRatesNameTheirAmountsAndNeedTheirDate) {
    user.choose("Číselníky", "Účetní", "Tuzemské cestovní náhrady").click("Nový");
    EXPECT_EQ(user.title(), "Definice náhrad");
    for (const char* caption :
         {"Datum počátku platnosti", "Stravné do 5 hod.", "Stravné 5-12 hod.", "Stravné 12-18 hod.",
          "Stravné nad 18 hod.", "91 O Special", "91 O Normal", "95 O Super", "98 O Super plus",
          "Motorová nafta", "1 stopá+tříkolka", "Osobní vozidlo"})
        user.sees(caption);
    user.type("datum", "").type("strav4", "999999999,99").click("Uložit").sees(messageText("XXCISL", 1));
    user.click("OK").type("datum", "1.9.2026").click("Uložit");
    Cursor rates = openTable(uccpna::table, "datum");
    ASSERT_TRUE(rates.seek("20260901"));
    EXPECT_EQ(rates[uccpna::strav4], 999999999.99_d);
}

} // namespace
} // namespace tavelorn
