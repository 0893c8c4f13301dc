#include "codelists/module.h"
#include "documents/filling/follow_up.h"
#include "documents/framework/basedoklad.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/card_fields.h"
#include "handles/obadre.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/price_list_fields.h"
#include "handles/row_marks.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skdopr.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/syskal.h"
#include "handles/ucdphk.h"
#include "handles/uckodz.h"
#include "handles/ucproj.h"
#include "handles/vkcsci.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "stock_codelists/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "switch_rows.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tavelorn {
namespace {

const RightPlace issued{.module = "FV"}, received{.module = "FP"};

/// A firm with goods in stock and a partner whose card says who looks after it, what prices it gets and when
/// it pays; a user at its desk. Made anew for each run of a switch.
struct Desk {
    Desk() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 100, 100}});
        Cursor partners = books.unit("FV").open(obprtn::table, "prkod");
        EXPECT_TRUE(partners.seek("ALFA"));
        partners.update({{obprtn::zodpoved, "NOVAK"},
                         {obprtn::ocena, "B"},
                         {obprtn::dspllen, 30},
                         {obprtn::ospllen, 14}});
        registry().routine("zapiskod", [this](const QString& window) { calls << "zapiskod " + window; });
    }

    /// A new document of the module's unit 01, with the partner typed in.
    User& openNew(const QString& module) {
        user.start([module] { openNewDocument(module, "01"); });
        return user.page(module == u"FP" ? "Dodavatel" : "Plátce").type("prkod", "ALFA").press("ENTER");
    }
    /// The item window of a new issued invoice, at goods A1.
    User& newItem() { return openNew("FV").click("Vlož").type("kod", "A1").press("TAB").page("Cena"); }
    /// The item window of a new issued invoice in euros, at goods A1.
    User& foreignItem() {
        books.addRate("EUR", Date(2026, 2, 20), 24.8_d);
        openNew("FV").type("mena", "EUR").press("TAB");
        return user.click("Vlož").type("kod", "A1").press("TAB").page("Cena");
    }
    /// The quick entry page of a new issued invoice, after goods A1 were typed there.
    User& quickEntry() {
        firm.set("RYCHLYKOD", true, issued);
        books.unit("FV")
            .open(skcsci::table)
            .insert({{price_list_fields::kod, "A1"},
                     {price_list_fields::platiod, Date(2026, 1, 1)},
                     {price_list_fields::cena1, 100}});
        return openNew("FV").page("Zadávání položek").type("polkod", "A1").press("ENTER");
    }
    /// The new issued invoice, as its window holds it.
    EditedDocument& invoice() { return Window::named<basedoklad>("FV0100000000")->document(); }
    /// The header of the new document of the module, as its window holds it.
    const Record& header(const QString& module) {
        return Window::named<basedoklad>(module + "0100000000")->document().header();
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    QStringList calls;
    User user;
};

/// A right or setting of the header and item fields, set in the firm's data, and what the user meets with it
/// and without it.
using Switch = SwitchRow<Desk>;

QString shown(bool visible) {
    return visible ? "shown" : "hidden";
}

const std::vector<Switch> switches = {
    // The partner's card fills the header.
    {"OBZODPOV", true, issued, [](Desk& desk) { desk.openNew("FV"); },
     [](Desk& desk) { return desk.header("FV")[sypohb::zodpoved]; }, "_SPRAVCE", "NOVAK"},
    {"NAPROCENA",
     true,
     {.module = "SK"},
     [](Desk& desk) { desk.openNew("FP"); },
     [](Desk& desk) { return desk.header("FP")[sypohb::cena].left(1); },
     "",
     "B"},
    {"SPLODVYST", true, received,
     [](Desk& desk) {
         desk.user.start([] { openNewDocument("FP", "01"); }).type("dokldat", "20.02.2026");
         desk.user.page("Dodavatel").type("prkod", "ALFA").click("polozky");
     },
     [](Desk& desk) { return desk.header("FP")[sypohb::spldat].toKey(); }, "20260322", "20260401"},
    {"KREDITINFO", true, issued,
     [](Desk& desk) {
         desk.books.write("FV", {{"A1", 1, 100}}, {.fields = {{sypohb::spldat, Date(2026, 2, 20)}}});
         desk.openNew("FV");
     },
     [](Desk& desk) { return desk.header("FV")[sypohb::prkod]; }, "ALFA", "ALFA", "",
     "překročil nastavený kredit"},
    {"DUPLICITA", true, issued,
     [](Desk& desk) {
         desk.books.write("FV", {{"A1", 1, 100}}, {.fields = {{sypohb::doklno, "OBJ-7"}}});
         desk.openNew("FV").type("doklno", "OBJ-7").press("ENTER");
     },
     [](Desk& desk) { return desk.user.focus(); }, "dokldat", "doklno", "", "Stejné číslo už má doklad"},
    {"JINYKONT", "FAKTURY", issued,
     [](Desk& desk) {
         desk.firm.set("DALKONT", true, {.module = "OB"});
         Cursor contacts = desk.books.unit("FV").open(obkont::table);
         const QString unit = desk.books.unit("FV").partnerUnit();
         contacts.insert({{obkont::prno, unit},
                          {obkont::prkod, "ALFA"},
                          {obkont::typ, "KONTAKT"},
                          {obkont::kontakt, "Jana Malá"}});
         contacts.insert({{obkont::prno, unit},
                          {obkont::prkod, "ALFA"},
                          {obkont::typ, "FAKTURY"},
                          {obkont::kontakt, "Petr Velký"}});
         desk.openNew("FV");
     },
     [](Desk& desk) { return desk.header("FV")[sypohb::kosoba]; }, "Jana Malá", "Petr Velký"},
    {"JINEADRESY", true, issued, [](Desk& desk) { desk.openNew("FV").page("Příjemce"); },
     [](Desk& desk) { return shown(desk.user.isVisible("adresy") && desk.user.isVisible("adrplus")); },
     "hidden", "shown"},
    {"ZMENPRNO", true, issued, [](Desk& desk) { desk.openNew("FV"); },
     [](Desk& desk) { return shown(desk.user.isVisible("prno")); }, "hidden", "shown"},
    {"PRKODFCE", "zapiskod", issued, [](Desk& desk) { desk.openNew("FV"); },
     [](Desk& desk) { return desk.calls.join(", "); }, "", "zapiskod ALFA"},
    {"SPLODDOKLD", true, issued,
     [](Desk& desk) {
         desk.user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("dokldat", "20.02.2026");
         desk.user.type("prkod", "ALFA").press("ENTER");
     },
     [](Desk& desk) { return desk.header("FV")[sypohb::spldat].toKey(); }, "20260316", "20260306"},
    {"PROJPRKOD", true, issued,
     [](Desk& desk) {
         Cursor projects = desk.books.unit("FV").open(ucproj::table);
         projects.insert({{ucproj::projekt, "STAVBA"}, {ucproj::prkod, "BETA"}});
         desk.openNew("FV").page("Ostatní").type("projekt", "STAVBA").press("TAB");
     },
     [](Desk& desk) { return desk.user.focus() == u"projekt" ? "refused" : "taken"; }, "taken", "refused"},
    {"PREPCENU", true, issued, [](Desk& desk) { desk.openNew("FV").page("Ostatní"); },
     [](Desk& desk) { return shown(desk.user.isVisible("prepcastku")); }, "hidden", "shown"},
    // The item window shows and offers fields by the rights of its unit.
    {"ZOBREAN", true, issued, [](Desk& desk) { desk.newItem(); },
     [](Desk& desk) { return shown(desk.user.isVisible("eankod")); }, "hidden", "shown"},
    {"BLOKSDPH", true, issued, [](Desk& desk) { desk.newItem(); },
     [](Desk& desk) { return shown(desk.user.isVisible("sdph")); }, "shown", "hidden"},
    {"KONTRKOD", "zapiskod", issued, [](Desk& desk) { desk.newItem(); },
     [](Desk& desk) { return desk.calls.join(", "); }, "", "zapiskod FV0100000000"},
    {"DJCENA5", true, issued, [](Desk& desk) { desk.newItem().type("djcena", "1.23456").press("ENTER"); },
     [](Desk& desk) { return desk.user.text("djcena"); }, "1,23", "1,23456"},
    {"DJCDOZEME", true, issued,
     [](Desk& desk) { desk.newItem().type("mnoz", "1").type("djcena", "250").press("ENTER"); },
     [](Desk& desk) { return desk.user.page("Ostatní").text("zeme"); }, "", "0.0000"},
    // Only a document with items has prices to recompute, so the question needs one.
    {"NEPREP0SL", true, issued,
     [](Desk& desk) {
         desk.newItem().type("mnoz", "1").type("djcena", "250").click("Ulož").click("Skončit");
         desk.user.page("Ostatní").type("slevproc", "0").press("ENTER");
     },
     [](Desk& desk) { return desk.header("FV")[sypohb::slevproc].toString(); }, "0", "0",
     "Chcete přepočítat položkové ceny", ""},
    {"HLASSNIZ", true, issued,
     [](Desk& desk) {
         desk.firm.set("INS", true, {.module = "FV", .unit = "01"});
         const DocumentNumber order = desk.books.write("OP", {{"A1", 4, 200}});
         desk.books.permit(order);
         desk.books.deliver(order);
         desk.user.start([=] { GENDOKLAD({.source = order, .kind = "UC"}); });
         desk.user.pickRow("polozky", 0).click("Edituj").page("Cena").type("mnoz", "3").press("TAB");
     },
     [](Desk& desk) { return desk.user.text("mnoz"); }, "3,000", "3,000", "",
     "Snížením fakturovaného množství"},
    {"PLATPOL", true, issued,
     [](Desk& desk) {
         desk.books.unit("FV")
             .open(uckodz::table)
             .insert({{uckodz::kodz, "UHR"}, {uckodz::vykon, true}, {uckodz::uhrada, true}});
         desk.books.addWork("UHRADA", {{card_fields::kodz, "UHR"}});
         desk.openNew("FV").click("Vlož").pick("typ", "VK").type("kod", "UHRADA").press("TAB");
     },
     [](Desk& desk) { return desk.user.text("kod"); }, "", "UHRADA", "hradí jiný doklad"},
    // Both are the stock list; the structured one lists the goods with their breakdowns.
    {"STRUKTURCI", true, issued, [](Desk& desk) { desk.openNew("FV").click("Vlož").click("cisel"); },
     [](Desk& desk) { return desk.user.title() + " " + desk.user.headers("polozky").value(0); },
     "Číselník zásob Kód", "Číselník zásob Typ"},
    {"ROZKLVKNE", true, issued,
     [](Desk& desk) {
         desk.books.addWork("MONT");
         desk.openNew("FV").click("Vlož").pick("typ", "VK").type("kod", "MONT").press("TAB");
         desk.user.click("Rozklad");
     },
     [](Desk& desk) { return desk.user.title().section(" - ", 0, 0); }, "Detail položky faktury vydané",
     "Rozklad", "Rozklad má jen skladová"},
    // Quick entry by code and quantity.
    {"MNPREDKOD", true, issued, [](Desk& desk) { desk.quickEntry(); },
     [](Desk& desk) { return desk.user.focus(); }, "polkod", "polmnoz"},
    {"KONTRMNOZ", "zapiskod", issued,
     [](Desk& desk) { desk.quickEntry().type("polmnoz", "3").press("ENTER"); },
     [](Desk& desk) { return desk.calls.join(", "); }, "", "zapiskod FV0100000000"},
    {"PRODCENA2",
     false,
     {.module = "SK"},
     [](Desk& desk) {
         desk.firm.set("POLWDNO", "T1", issued);
         desk.books.unit("FV")
             .open(skcsci::table)
             .insert({{price_list_fields::kod, "A1"},
                      {price_list_fields::platiod, Date(2026, 1, 1)},
                      {price_list_fields::cena1, 100},
                      {price_list_fields::cena2, 90}});
         desk.newItem();
     },
     [](Desk& desk) {
         QStringList levels;
         for (const QStringList& row : desk.user.rows("Poltypceny1"))
             levels << row.value(0);
         return levels.join(", ");
     },
     "1, 2",
     "1"},
    {"EDITUCJCEN", true, issued, [](Desk& desk) { desk.foreignItem(); },
     [](Desk& desk) { return shown(desk.user.isVisible("ucjcena")); }, "hidden", "shown"},
    {"ZMENUCCENU", true, issued, [](Desk& desk) { desk.foreignItem().page("Ostatní"); },
     [](Desk& desk) { return shown(desk.user.isVisible("cenabez") && desk.user.isVisible("cenadph")); },
     "hidden", "shown"},
    {"NADSTROP", true, issued,
     [](Desk& desk) {
         desk.firm.set("CENSTROP", 50, issued);
         desk.quickEntry();
     },
     [](Desk& desk) { return QString::number(desk.user.rows("polozky").size()); }, "0", "1",
     "Zboží nebylo přidáno", "Přesto položku uložit"},
    {"DPHPROD", "T12", issued,
     [](Desk& desk) {
         Cursor cards = desk.books.unit("SK").open(skcisl::table, "kod");
         cards.seek("A1");
         cards.update({{skcisl::dphprod, QString()}});
         desk.quickEntry();
     },
     [](Desk& desk) {
         QStringList codes;
         for (const Record& item : desk.invoice().items().clone().all())
             codes << item[skpzhb::dphkod];
         return codes.join(", ");
     },
     "", "T12"},
    {"RYCHLYKOD", true, issued, [](Desk& desk) { desk.openNew("FV"); },
     [](Desk& desk) {
         try {
             desk.user.page("Zadávání položek");
         } catch (const UserFailure&) {
             return shown(false);
         }
         return shown(desk.user.isVisible("polkod"));
     },
     "hidden", "shown"},
    {"ZOBRUCEL", true, issued, [](Desk& desk) { desk.quickEntry(); },
     [](Desk& desk) { return shown(desk.user.isVisible("ucel")); }, "hidden", "shown"},
    {"DEFLOKACE",
     "02",
     {.module = "SK"},
     [](Desk& desk) {
         desk.books.addLocation("02");
         desk.books.write("FP", {{"A1", 10, 100, "02"}});
         desk.quickEntry();
     },
     [](Desk& desk) {
         QStringList locations;
         for (const Record& item : desk.invoice().items().clone().all())
             locations << item[skpzhb::lokace];
         return locations.join(", ");
     },
     "01",
     "02"},
    {"ZAMEK",
     true,
     {.module = "SK", .unit = "01", .location = "01"},
     [](Desk& desk) { desk.quickEntry(); },
     [](Desk& desk) { return QString::number(desk.user.rows("polozky").size()); },
     "1",
     "0",
     "",
     "Lokace je uzavřena"},
    {"NEPREPDJC", true, issued,
     [](Desk& desk) {
         desk.firm.set("EDITUCJCEN", true, issued);
         desk.foreignItem().type("mnoz", "1").type("ucjcena", "248").press("TAB");
     },
     [](Desk& desk) { return desk.user.text("djcena"); }, "10,00", "0,00"},
    {"RUCDJCENA",
     true,
     {.module = "SK"},
     [](Desk& desk) {
         Cursor partners = desk.books.unit("FV").open(obprtn::table, "prkod");
         partners.seek("ALFA");
         partners.update({{obprtn::oslevproc, 10_d}});
         desk.newItem().type("mnoz", "1").type("djcena", "250").press("TAB");
     },
     [](Desk& desk) { return desk.user.text("sleva"); },
     "10,00",
     "0,00"},
    {"EDITDJCENU", true, issued, [](Desk& desk) { desk.newItem(); },
     [](Desk& desk) { return desk.user.isEnabled("djcena") ? "typed" : "given"; }, "typed", "given"},
};

class FieldSwitches : public testing::TestWithParam<Switch> {};

TEST_P(FieldSwitches, MakeTheirDifferenceWhereTheUserMeetsThem) {
    runSwitchRow(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, FieldSwitches, testing::ValuesIn(switches), switchName<Desk>);

TEST(DocumentDiscount, AsksNothingOfAnInvoiceWithoutItems) {
    Desk desk;
    desk.openNew("FV").page("Ostatní").type("slevproc", "0").press("ENTER");
    EXPECT_EQ(desk.header("FV")[sypohb::slevproc].toString(), "0");
    EXPECT_NE(desk.user.focus(), "slevproc");
}

TEST(PartnerUnit, AnotherUnitClearsThePartnerAndAsksForOneOfItsOwn) {
    Desk desk;
    desk.firm.set("ZMENPRNO", true, issued);
    desk.books.unit("FV")
        .open(syjedn::table)
        .insert({{syjedn::modul, "OB"},
                 {syjedn::jednno, "02"},
                 {syjedn::nazev, "Partneři Brno"},
                 {syjedn::wdno, 1}});
    desk.openNew("FV");
    ASSERT_EQ(desk.header("FV")[sypohb::nazev], "ALFA");

    desk.user.pick("prno", "Partneři Brno").press("TAB");
    EXPECT_EQ(desk.header("FV")[sypohb::prno], "02");
    EXPECT_EQ(desk.header("FV")[sypohb::prkod], "") << "ALFA is a partner of unit 01";

    desk.user.type("prkod", "ALFA").press("ENTER");
    desk.user.sees("Obchodní partneři");
    EXPECT_TRUE(desk.user.notices().join('\n').contains("není v seznamu obchodních partnerů"));
    EXPECT_EQ(desk.header("FV")[sypohb::prkod], "");
}

TEST(ItemDescription, NamesTheGoodsItDescribesOrOffersTheGoodsList) {
    Desk desk;
    registerStockCodeLists(registry()); // the goods list
    desk.books.addItem("B7", {{skcisl::popis, "Barva bílá"}, {skcisl::upopis, "BARVA BÍLÁ"}});
    desk.openNew("FV").click("Vlož").type("popis", "Nic takového").press("TAB");
    EXPECT_EQ(desk.user.title(), "Číselník zboží");
    EXPECT_EQ(desk.user.notice(), "Položka s tímto kódem v číselníku není.");
    desk.user.press("ESC");
    EXPECT_EQ(desk.user.focus(), "popis");
    EXPECT_EQ(desk.user.text("kod"), "") << "the item stays as it was";

    desk.user.type("popis", "barva bílá").press("TAB");
    EXPECT_EQ(desk.user.text("kod"), "B7");
    EXPECT_EQ(desk.user.text("popis"), "Barva bílá") << "as the card has it";
}

/// The courier charges its freight by the work item DOPRAVA, priced at 100 a piece, with `more` of its own.
void chargeCourierByFreight(Desk& desk, Changes more) {
    desk.books.addWork("DOPRAVA");
    desk.books.unit("SK")
        .open(vkcsci::table)
        .insert({{price_list_fields::kod, "DOPRAVA"},
                 {price_list_fields::platiod, Date(2026, 1, 1)},
                 {price_list_fields::cena1, 100}});
    Cursor kinds = desk.books.unit("SK").open(skdopr::table, "doprava");
    ASSERT_TRUE(kinds.seek("KURYR"));
    more.insert(more.begin(), {{skdopr::dopravne, true}, {skdopr::kod, "DOPRAVA"}});
    kinds.update(more);
}

// A courier charges its freight by the work item DOPRAVA at 100 + 21 % VAT a kilometre of the partner's
// distance: ALFA's 0 km count as one, 121.00; at 3 km, 3 × 121.00 = 363.00. Charged twice, one line.
TEST(TransportCharge, IsOneLineOfTheFreightItemHoweverOftenItIsCharged) {
    Desk desk;
    chargeCourierByFreight(desk, {});
    const auto freight = [&desk] {
        QStringList lines;
        for (const Record& item : desk.invoice().items().clone().all())
            lines << item[skpzhb::kod] + " " + item[skpzhb::mnoz].toString(0) + " " +
                         item.value("DCENA").as<Decimal>().toString(2);
        return lines;
    };

    for (const auto& [kilometres, line] : {std::pair{0, "DOPRAVA 1 121.00"}, {3, "DOPRAVA 3 363.00"}}) {
        Cursor partners = desk.books.unit("FV").open(obprtn::table, "prkod");
        ASSERT_TRUE(partners.seek("ALFA"));
        partners.update({{obprtn::okm, kilometres}});
        desk.openNew("FV").page("Příjemce");
        EXPECT_FALSE(desk.user.isVisible("vypdopr"));
        desk.user.pick("doprava", "Kurýrní služba").press("TAB");
        ASSERT_TRUE(desk.user.isVisible("vypdopr"));
        desk.user.click("vypdopr").click("vypdopr");
        EXPECT_EQ(freight(), QStringList{line}) << kilometres;
        EXPECT_EQ(desk.invoice().totals.doklcena.toString(2), QString(line).section(' ', 2))
            << "counted once";
        desk.user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

// Worked by hand: goods B2 have 3 pieces at 01 and 5 at 02, the location of consignment goods that
// PLNZLOKACE names, so an issue of 6 at 01 is covered by 3 + 5. Under KOMISVAR the location's own 3 are
// tested as well: POLOZKY 13 is told and the 6 stay, unless KOMISBLOK refuses them and the field keeps the
// focus. 9 are more than both stocks and refused in any case.
TEST(ConsignmentStock, UnderKomisvarTheLocationsOwnStockIsToldAndUnderKomisblokHeldTo) {
    struct Case {
        bool komisvar, komisblok;
        const char* typed;
        bool taken, told;
    };
    for (const Case& each : {Case{false, false, "6", true, false}, Case{true, false, "6", true, true},
                             Case{true, true, "6", false, true}, Case{true, true, "3", true, false},
                             Case{false, false, "9", false, true}}) {
        SCOPED_TRACE(QString("KOMISVAR %1 KOMISBLOK %2, %3")
                         .arg(each.komisvar)
                         .arg(each.komisblok)
                         .arg(each.typed)
                         .toStdString());
        Desk desk;
        desk.books.addItem("B2");
        desk.books.addLocation("02");
        desk.books.write("FP", {{"B2", 3, 100}});
        desk.books.write("FP", {{"B2", 5, 100, "02"}});
        ASSERT_EQ(desk.books.stock("B2", "02"), 5_d);
        ASSERT_EQ(desk.books.stock("B2", "01"), 3_d);
        desk.firm.set("PLNZLOKACE", "02", issued);
        desk.firm.set("KOMISVAR", each.komisvar, {.module = "SK"});
        desk.firm.set("KOMISBLOK", each.komisblok, {.module = "SK"});
        desk.openNew("FV").click("Vlož").type("kod", "B2").press("TAB").page("Cena");
        desk.user.type("mnoz", each.typed).press("TAB");
        const bool told = desk.user.notices().join("\n").contains("na lokaci takové množství nepokryje");
        EXPECT_EQ(told, each.told) << desk.user.notices().join(" | ").toStdString();
        EXPECT_EQ(desk.user.focus() != u"mnoz", each.taken);
        desk.user.click("Skončit").click("Skončit").sees("Změny nejsou").click("OK");
    }
}

// Worked by hand: a received invoice in euros at 24.8, 2 × 100 EUR at 21 %: 242.00 EUR, in crowns a base of
// 4 960.00 and VAT 1 041.60 (6 001.60). Typed without VAT, a crown base of 5 000 takes VAT 1 050.00 and a
// VAT then typed 1 000 keeps that base; typed with VAT, a crown VAT of 1 000 keeps the total 6 001.60 and
// the base becomes 5 001.60, and a document VAT of 40 under UPRAVADPH keeps 242.00 with a base of 202.00 and
// makes the crown VAT 992.00 of the same 6 001.60. The euro amounts stay as they were in every case.
TEST(HomeAmounts, AreTypedWithoutVatOrWithItAndTheEurosStay) {
    for (const bool gross : {false, true}) {
        SCOPED_TRACE(gross ? "with VAT" : "without VAT");
        Desk desk;
        desk.firm.set("ZMENUCCENU", true, received);
        desk.firm.set("UPRAVADPH", true, received);
        desk.books.addRate("EUR", Date(2026, 2, 20), 24.8_d);
        desk.openNew("FP").type("mena", "EUR").press("TAB");
        desk.user.click("Vlož")
            .type("kod", "A1")
            .page("Cena")
            .type("mnoz", "2")
            .type("djcena", "100")
            .press("TAB");
        ASSERT_EQ(desk.user.text("dcena"), "242,00");
        if (gross)
            desk.user.press("ALT+P");
        desk.user.page("Ostatní");
        ASSERT_EQ(desk.user.text("cenabez"), "4 960,00");
        ASSERT_EQ(desk.user.text("cenadph"), "1 041,60");
        if (!gross) {
            desk.user.type("cenabez", "5000").press("TAB");
            EXPECT_EQ(desk.user.text("cenadph"), "1 050,00");
            desk.user.type("cenadph", "1000").press("TAB");
            EXPECT_EQ(desk.user.text("cenabez"), "5 000,00");
            EXPECT_EQ(desk.user.text("cenadph"), "1 000,00");
        } else {
            desk.user.type("cenadph", "1000").press("TAB");
            EXPECT_EQ(desk.user.text("cenabez"), "5 001,60");
            desk.user.page("Cena").type("dcenadph", "40").press("TAB");
            EXPECT_EQ(desk.user.text("dcena"), "242,00");
            EXPECT_EQ(desk.user.text("dcenabez"), "202,00");
            desk.user.page("Ostatní");
            EXPECT_EQ(desk.user.text("cenadph"), "992,00");
            EXPECT_EQ(desk.user.text("cenabez"), "5 009,60");
        }
        desk.user.page("Cena");
        EXPECT_EQ(desk.user.text("dcena"), "242,00");
        EXPECT_EQ(desk.user.text("djcena"), "100,00");
        desk.user.click("Skončit").click("Skončit").sees("Změny nejsou").click("OK");
    }
}

// Worked by hand: A1's price list row of 1.1. holds 100 at levels 1 and 2 and 90 at level 3; the item of
// layout T1 takes 100, and the price type shows the later of the two levels of that price, 2. A VAT code T12
// typed over the unit's code gives the line, whose account pair is not set, T12's pair "P12" + "D12".
TEST(ItemTermsWindow, ThePriceTypeShowsTheLaterOfTwoLevelsOfOnePriceAndAVatCodeBringsItsAccountPair) {
    Desk desk;
    desk.books.unit("FV")
        .open(skcsci::table)
        .insert({{price_list_fields::kod, "A1"},
                 {price_list_fields::platiod, Date(2026, 1, 1)},
                 {price_list_fields::cena1, 100},
                 {price_list_fields::cena2, 100},
                 {price_list_fields::cena3, 90}});
    Cursor codes = desk.books.unit("FV").open(ucdphk::table, "dphkod");
    ASSERT_TRUE(codes.seek("T12"));
    codes.update({{ucdphk::dphkmd, "P12"}, {ucdphk::dphkdal, "D12"}});
    desk.firm.set("POLWDNO", "T1", issued);
    desk.newItem().type("mnoz", "1").press("TAB");
    ASSERT_EQ(desk.user.text("djcena"), "100,00");
    desk.user.tabTo("poltypceny1");
    EXPECT_EQ(desk.user.text("Poltypceny1"), "2");
    desk.user.type("dphkod", "T12").press("TAB");
    EXPECT_EQ(desk.user.text("dcena"), "112,00");
    desk.user.click("Ulož").click("Skončit");
    QStringList pairs;
    for (const Record& line : desk.invoice().items().clone().all())
        pairs << line[skuchb::saldo].text();
    EXPECT_EQ(pairs, QStringList{"P12D12"});
    desk.user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

// Worked by hand: a header of project P1 and three items: the first takes P1, the second is typed P3, the
// third has its project emptied. P2 typed on the header moves the items of P1 and of none: P2, P3, P2. An
// unknown XX moves them too before the list refuses it and keeps the focus; P1 typed then moves them on from
// XX: P1, P3, P1.
TEST(HeaderProject, MovesTheItemsThatHadTheOldOneOrNone) {
    Desk desk;
    Cursor projects = desk.books.unit("FV").open(ucproj::table);
    for (const char* project : {"P1", "P2", "P3"})
        projects.insert({{ucproj::projekt, project}});
    const auto onItems = [&desk] {
        QStringList seen;
        for (const Record& item : desk.invoice().items().clone().all())
            if (!item[row_marks::zruseno] && item[skuchb::kod].trimmed() == u"A1") // not the rounding line
                seen << item[skuchb::projekt].trimmed();
        return seen.join(",");
    };
    desk.openNew("FV").page("Ostatní").type("projekt", "P1").press("TAB");
    const auto goods = [&desk]() -> User& {
        return desk.user.type("kod", "A1").press("TAB").page("Cena").type("djcena", "150").press("TAB");
    };
    desk.user.click("Vlož");
    goods().click("Ulož");
    goods().page("Sklad").type("projekt", "P3").press("TAB").click("Ulož");
    goods().page("Sklad").click("projekt").press("DEL").press("TAB");
    desk.user.click("Ulož");
    desk.user.click("Skončit");
    ASSERT_EQ(onItems(), "P1,P3,");

    desk.user.page("Ostatní").type("projekt", "P2").press("TAB");
    EXPECT_EQ(onItems(), "P2,P3,P2");
    desk.user.type("projekt", "XX").press("TAB");
    EXPECT_EQ(desk.user.focus(), "projekt");
    EXPECT_EQ(onItems(), "XX,P3,XX");
    desk.user.press("ESC").type("projekt", "P1").press("TAB");
    EXPECT_NE(desk.user.focus(), "projekt");
    EXPECT_EQ(onItems(), "P1,P3,P1");
    desk.user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

// Worked by hand: an invoice of ALFA issued 2.3. and due in its 14 days on 16.3., one item 1 × 1000 + 21 %
// = 1 210.00. The calendar button under SPLKAL opens the calendar; three instalments spread 1 210 in whole
// crowns, the last taking the rest: 403 on 6.3., 403 on 11.3., 404 on 16.3. They match the total, so the
// calendar closes without a question, and the saved invoice keeps them.
TEST(InstalmentCalendar, IsOpenedFromTheInvoiceAndSavedWithIt) {
    Desk desk;
    desk.firm.set("SPLKAL", true, issued);
    desk.newItem().type("mnoz", "1").type("djcena", "1000").press("TAB");
    desk.user.click("Ulož").click("Skončit");
    ASSERT_EQ(desk.header("FV")[sypohb::spldat], Date(2026, 3, 16));
    desk.user.page("Platba").click("skal");
    ASSERT_EQ(desk.user.title(), "Splátkový kalendář");
    desk.user.type("pspl", "3").click("Zpočítat");
    EXPECT_EQ(desk.user.text("celkem"), "1 210,00");
    desk.user.click("Zavřít");
    EXPECT_NE(desk.user.title(), "Splátkový kalendář") << "no question: the instalments match the total";
    desk.user.click("Uložit").sees("Doklad byl uložen").click("OK");
    QStringList stored;
    Cursor rows = desk.books.unit("FV").open(syskal::table);
    for (const Record& row : rows.all())
        if (!row[row_marks::zruseno])
            stored << QString("%1.%2. %3")
                          .arg(row[syskal::spldat].day())
                          .arg(row[syskal::spldat].month())
                          .arg(row[syskal::splatka].toString());
    EXPECT_EQ(stored, QStringList({"6.3. 403", "11.3. 403", "16.3. 404"}));
}

// Worked by hand: a stored invoice of the price type "B" (no modifier), "BX" (the partner's prices first)
// or "B4" (a mark-up on the stock price), opened for editing, its header's 5 % typed: the first two take it
// as their discount, the third as its mark-up.
TEST(DocumentDiscount, OfAStoredInvoiceIsADiscountUnlessItsPriceTypeMarksUp) {
    for (const auto& [type, marksUp] : {std::pair{"B", false}, {"BX", false}, {"B4", true}}) {
        SCOPED_TRACE(type);
        Desk desk;
        const DocumentNumber sold = desk.books.write("FV", {{"A1", 1, 200}});
        Cursor headers = openHeaders(desk.books.unit("FV"));
        ASSERT_TRUE(headers.seek(sold));
        headers.update({{sypohb::cena, type}});
        desk.user.start([sold] { openDocument(sold); }).click("Opravit");
        desk.user.page("Ostatní").type("slevproc", "5").press("ENTER");
        const Record& header = Window::named<basedoklad>(sold.text())->document().header();
        EXPECT_EQ(header[sypohb::slevproc], marksUp ? 0_d : 5_d);
        EXPECT_EQ(header[sypohb::naprik], marksUp ? 5_d : 0_d);
        desk.user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

// An invoice of 2 × 150.00 + 21 % = 363.00 whose customer is changed to one who pays in euros: the same
// figures now stand in euros, at the rate of 20 February, 24.8: 300 × 24.8 = 7440.00 + 1562.40 = 9002.40.
TEST(PartnerCurrency, ANewCustomerInEurosConvertsTheItemsAlreadyOnTheInvoice) {
    Desk desk;
    desk.books.changeUnit("FV", {{syjedn::mena, ""}});
    desk.books.addRate("EUR", Date(2026, 2, 20), 24.8_d);
    desk.books.addPartner("EURO", {{obprtn::mena, "EUR"}});
    desk.openNew("FV").click("Vlož").type("kod", "A1").press("TAB").page("Cena");
    desk.user.type("mnoz", "2").type("djcena", "150").click("Ulož").click("Skončit");
    desk.user.page("Plátce").type("prkod", "EURO").press("ENTER");

    const Record& header = desk.header("FV");
    EXPECT_EQ(header[sypohb::mena], "EUR");
    EXPECT_EQ(header[sypohb::kurzmn], 24.8_d);
    QStringList lines;
    for (const Record& item : desk.invoice().items().clone().all())
        lines << item[skpzhb::kod] + " " + item.value("DCENA").as<Decimal>().toString(2) + " " +
                     item.value("CENA").as<Decimal>().toString(2);
    EXPECT_EQ(lines, QStringList{"A1 363.00 9002.40"});
}

// Worked by hand: 2 × 100 at 21 %, a base of 200 and VAT 42.00. A VAT of −1 is refused; 40 typed over it
// then makes the total 240.00 on the same base of 200.
TEST(VatTypedByHand, ARefusedVatLeavesTheBaseForTheNextTry) {
    Desk desk;
    desk.firm.set("UPRAVADPH", true, issued);
    desk.newItem().type("mnoz", "2").type("djcena", "100").press("TAB");
    desk.user.type("dcenadph", "-1").press("TAB").sees("DPH nemůže mít jiné znaménko");
    EXPECT_EQ(desk.user.focus(), "dcenadph");
    desk.user.type("dcenadph", "40").press("TAB");
    EXPECT_EQ(desk.user.text("dcena"), "240,00");
    EXPECT_EQ(desk.user.text("dcenabez"), "200,00");
    desk.user.click("Skončit");
    desk.user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST(OtherAddresses, AreChosenAndKeptFromTheInvoiceWindow) {
    Desk desk;
    desk.firm.set("JINEADRESY", true, issued);
    desk.books.unit("FV")
        .open(obadre::table)
        .insert({{obadre::prno, desk.books.unit("FV").partnerUnit()},
                 {obadre::prkod, "ALFA"},
                 {obadre::typ, "SKLAD"},
                 {obadre::nazev, "Sklad Brno"},
                 {obadre::ulice, "Dlouhá 1"},
                 {obadre::mesto, "Brno"},
                 {obadre::psc, "60200"}});
    desk.openNew("FV").page("Příjemce").pick("adresy", "Sklad Brno").press("TAB");
    EXPECT_EQ(desk.user.text("prmesto"), "Brno");
    desk.user.type("prnazev", "Sklad Ostrava").type("prmesto", "Ostrava").click("adrplus").click("adrplus");
    Cursor addresses = desk.books.unit("FV").open(obadre::table, "partner");
    QStringList kept;
    for (const Record& address : addresses.all())
        kept << address[obadre::nazev];
    kept.sort();
    EXPECT_EQ(kept, QStringList({"Sklad Brno", "Sklad Ostrava"})) << "the second click finds it kept";
}

TEST(OtherAddresses, OfAnotherPartnerDoNotKeepThisPartnersFromBeingStored) {
    Desk desk;
    desk.firm.set("JINEADRESY", true, issued);
    desk.books.addPartner("BETA");
    const QString unit = desk.books.unit("FV").partnerUnit();
    desk.books.unit("FV")
        .open(obadre::table)
        .insert({{obadre::prno, unit},
                 {obadre::prkod, "BETA"},
                 {obadre::nazev, "Logistické centrum"},
                 {obadre::ulice, "Průmyslová 3"},
                 {obadre::mesto, "Brno"},
                 {obadre::psc, "62700"}});
    desk.openNew("FV").page("Příjemce");
    desk.user.type("prnazev", "Logistické centrum").type("prulice", "Průmyslová 3").type("prmesto", "Brno");
    desk.user.type("prpsc", "627 00").click("adrplus");

    QStringList kept;
    for (const Record& address : desk.books.unit("FV").open(obadre::table, "partner").all())
        kept << address[obadre::prkod] + " " + address[obadre::nazev];
    kept.sort();
    EXPECT_EQ(kept, QStringList({"ALFA Logistické centrum", "BETA Logistické centrum"}))
        << "the same warehouse serves both partners";
}

TEST(CountryField, TakesTheCountrysNameAndADismissedListEmptiesIt) {
    Desk desk;
    ASSERT_TRUE(desk.firm.database().has("UCCPZE01"));
    desk.openNew("FV").page("Příjemce").type("prstat", "Německo").press("SHIFT+3").click("Skončit");
    EXPECT_EQ(desk.user.text("prstat"), "") << "the list was dismissed";
    desk.user.click("prstat").press("SHIFT+3").pick("seznam", "SK - Slovensko").click("Vybrat");
    EXPECT_EQ(desk.user.text("prstat"), "Slovensko") << "the name, not the code";
}

TEST(ContactPerson, IsChosenFromTheCardOrTypedWithoutATelephone) {
    Desk desk;
    Cursor partners = desk.books.unit("FV").open(obprtn::table, "prkod");
    ASSERT_TRUE(partners.seek("ALFA"));
    partners.update({{obprtn::kontakt, "Jana Nová"},
                     {obprtn::tel, "603 111 222"},
                     {obprtn::email, "jana@alfa.cz"},
                     {obprtn::kontakt1, "Petr Malý"},
                     {obprtn::telefon1, "777 000 111"}});
    desk.openNew("FV");
    EXPECT_EQ(desk.user.text("kosoba"), "Jana Nová") << "the partner's first contact";
    desk.user.pick("kosoba", "Petr Malý").press("TAB");
    EXPECT_EQ(desk.header("FV")[sypohb::kosoba], "Petr Malý");
    EXPECT_EQ(desk.header("FV")[sypohb::kontakt], "777 000 111");

    desk.user.type("kosoba", "Karel Nový").press("TAB");
    EXPECT_EQ(desk.header("FV")[sypohb::kosoba], "Karel Nový");
    EXPECT_EQ(desk.header("FV")[sypohb::kontakt], "777 000 111") << "a typed name brings no telephone";

    desk.user.type("kosoba", "Jana Nová").press("TAB");
    EXPECT_EQ(desk.header("FV")[sypohb::kontakt], "603 111 222")
        << "a typed name of the list is that contact";
    EXPECT_EQ(desk.header("FV")[sypohb::donazev], "jana@alfa.cz");
}

// Worked by hand: the invoice of 1 210.00 of the test above, its calendar opened by "skal" on page "Platba".
// While the calendar is open the invoice takes no input: brought forward, it gives the calendar back, the
// focus in the calendar's grid (on the grid while it is empty, else in its first column). Whichever way the
// calendar closes ("Zavřít" after the question's "Zrušit" and "OK", Esc, the close box), the invoice takes
// input again, the focus back at the button.
TEST(InstalmentCalendar, HoldsTheInvoiceUntilItClosesWhicheverWayItCloses) {
    Desk desk;
    desk.firm.set("SPLKAL", true, issued);
    desk.newItem().type("mnoz", "1").type("djcena", "1000").press("TAB");
    desk.user.click("Ulož").click("Skončit");
    const QString invoice = desk.user.title();
    desk.user.page("Platba");
    const auto open = [&desk, &invoice](const char* focus) {
        desk.user.click("skal");
        ASSERT_EQ(desk.user.title(), "Splátkový kalendář");
        EXPECT_EQ(desk.user.focus(), focus) << "in the calendar's grid";
        desk.user.switchTo(invoice);
        EXPECT_EQ(desk.user.title(), "Splátkový kalendář") << "the invoice gives the calendar back";
        EXPECT_EQ(desk.user.focus(), focus);
    };
    const auto takesInput = [&desk, &invoice](const char* way, const QString& symbol) {
        SCOPED_TRACE(way);
        ASSERT_EQ(desk.user.title(), invoice);
        EXPECT_EQ(desk.user.focus(), "skal") << "back at the button";
        desk.user.type("vsymbol", symbol).press("TAB");
        EXPECT_EQ(desk.header("FV")[sypohb::vsymbol], symbol);
    };

    open("skal");
    desk.user.click("Zavřít").sees("Výše splátek neodpovídá celkové částce na dokladu.").click("Zrušit");
    EXPECT_EQ(desk.user.title(), "Splátkový kalendář");
    EXPECT_EQ(desk.user.focus(), "skal");
    desk.user.click("Zavřít").sees("Chcete pokračovat?").click("OK");
    takesInput("Zavřít", "1");

    open("skal");
    desk.user.type("pspl", "3").click("Zpočítat").press("ESC");
    takesInput("Esc", "2");

    open("spldat");
    desk.user.closeWindow();
    takesInput("the close box", "3");
    desk.user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

// Worked by hand: a courier whose freight a function of its own prices at 250 for the whole document. ALFA's
// 3 km count for nothing then: one piece of DOPRAVA at 250 + 21 % = 302.50, however often it is charged, the
// function asked each time with the name of the invoice's window.
TEST(TransportCharge, PricedByItsFunctionIsOnePieceAtTheFunctionsPrice) {
    Desk desk;
    chargeCourierByFreight(desk, {{skdopr::doprfce, "CENAKURYRA"}});
    Cursor partners = desk.books.unit("FV").open(obprtn::table, "prkod");
    ASSERT_TRUE(partners.seek("ALFA"));
    partners.update({{obprtn::okm, 3}});
    const auto asked = std::make_shared<QStringList>();
    registry().routine("CENAKURYRA", [asked](const QString& window) {
        *asked << window;
        return Decimal(250);
    });

    desk.openNew("FV").page("Příjemce").pick("doprava", "Kurýrní služba").press("TAB");
    desk.user.click("vypdopr").click("vypdopr");
    QStringList lines;
    for (const Record& item : desk.invoice().items().clone().all())
        lines << item[skpzhb::kod] + " " + item[skpzhb::mnoz].toString(0) + " " +
                     item[skpzhb::djcena].toString(2) + " " + item.value("DCENA").as<Decimal>().toString(2);
    EXPECT_EQ(lines, QStringList{"DOPRAVA 1 250.00 302.50"});
    EXPECT_EQ(desk.invoice().totals.doklcena, 302.50_d) << "counted once";
    EXPECT_EQ(*asked, QStringList({"FV0100000000", "FV0100000000"}));
    desk.user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

// Worked by hand: a stored invoice of 1 210.00 whose calendar holds 1 000.00 due on 16.3. and 100.00 on 6.3.,
// and a cancelled 500.00 on 1.3. Viewed, the calendar lists the two by date, offers nothing to change, and
// closes without a question, although its 1 100.00 miss the total.
TEST(InstalmentCalendar, OfAViewedInvoiceListsItsStoredInstalmentsAndClosesAtOnce) {
    Desk desk;
    desk.firm.set("SPLKAL", true, issued);
    const DocumentNumber sold = desk.books.write("FV", {{"A1", 1, 1000}});
    Cursor rows = desk.books.unit("FV").open(syskal::table);
    rows.insert({{syskal::doklad, sold}, {syskal::spldat, Date(2026, 3, 16)}, {syskal::splatka, 1000}});
    rows.insert({{syskal::doklad, sold}, {syskal::spldat, Date(2026, 3, 6)}, {syskal::splatka, 100}});
    rows.insert({{syskal::doklad, DocumentNumber(sold.text().toLower())},
                 {syskal::spldat, Date(2026, 3, 1)},
                 {syskal::splatka, 500},
                 {row_marks::zruseno, true}});

    desk.user.start([sold] { openDocument(sold); }).page("Platba").click("skal");
    ASSERT_EQ(desk.user.title(), "Splátkový kalendář");
    EXPECT_EQ(desk.user.rows("skal"),
              (std::vector<QStringList>{{"06.03.2026", "100,00"}, {"16.03.2026", "1 000,00"}}));
    EXPECT_EQ(desk.user.text("celkem"), "1 100,00");
    EXPECT_EQ(desk.user.text("doklcena"), "1 210,00");
    for (const char* editing : {"vloz", "zrus", "pspl", "prepoc"})
        EXPECT_FALSE(desk.user.isVisible(editing)) << editing;
    desk.user.click("Zavřít");
    EXPECT_NE(desk.user.title(), "Splátkový kalendář");
}

} // namespace
} // namespace tavelorn
