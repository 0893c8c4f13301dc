// The service intervention of a unit whose layout is 95, an event with a paying customer and an organiser:
// what the customer's and the organiser's cards fill in, the device of the place page, the running sums of
// its items and the first state that its first save writes.

#include "core/messages.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skkomo.h"
#include "handles/skpzhb.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "handles/szcisl.h"
#include "handles/uckodp.h"
#include "handles/ucplat.h"
#include "platform/formula/registry.h"
#include "service/service_desk.h"
#include "stock_codelists/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class EventCase : public testing::Test {
protected:
    EventCase() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 10));
        service_desk::stockGrinders(books);
        books.addItem("PRESOVAC", {{card_fields::popis, "Presovač kávy"}});
        books.changeUnit("SZ", {{syjedn::wdno, 95}, {syjedn::dobavyr, 14}});
        firm.set("POVOLKOD", true, {"SZ"});
        books.addPartner("ZAKAZNIK", {{obprtn::nazev, "Zákazník s.r.o."},
                                      {obprtn::ulice, "Dlouhá 5"},
                                      {obprtn::mesto, "Olomouc"},
                                      {obprtn::psc, "779 00"},
                                      {obprtn::stat, "CZ"},
                                      {obprtn::ico, "12345678"},
                                      {obprtn::dic, "CZ12345678"},
                                      {obprtn::kontakt, "Jana Nová"},
                                      {obprtn::tel, "777 111 222"},
                                      {obprtn::odoprava, "DPD"},
                                      {obprtn::ofob, "Brno sklad"},
                                      {obprtn::ospllen, 30},
                                      {obprtn::oplatba, "KARTA"},
                                      {obprtn::odoklno, "OBJ-7"},
                                      {obprtn::odokldat, Date(2026, 3, 5)},
                                      // The organiser's address of the partner's own card is not the event's.
                                      {obprtn::prulice, "Poštovní 1"}});
        books.addPartner("PORADATEL", {{obprtn::nazev, "Pořadatel a.s."},
                                       {obprtn::ulice, "Náměstí 1"},
                                       {obprtn::mesto, "Brno"},
                                       {obprtn::psc, "602 00"},
                                       {obprtn::stat, "SK"}});
        books.addPartner("POKLADNA");
        books.addPartner("BETA");
    }

    User& newEvent() {
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        return user;
    }

    DocumentNumber last() { return service_desk::newest(firm.unit("SZ"), "SZ01"); }

    /// The history of a document's states: each code, "+" when finished.
    QString history(const DocumentNumber& document) {
        QStringList rows;
        for (const Record& row : firm.unit("SZ").open(systhb::table, "DOKLAD").startingWith(document))
            rows << QString(row[systhb::stav]).trimmed() + (row[systhb::ukonceno] ? "+" : "-");
        return rows.join(' ');
    }

    /// Sets the prices that the sums add up on the stored items of a document, row by row.
    void price(const DocumentNumber& event, int row, Decimal cena, Decimal dcena, Decimal ucena) {
        Cursor items = firm.unit("SZ").open(skpzhb::table, "cislopz");
        ASSERT_TRUE(items.seek(books.request(event, row)[skpzhb::cislopz]));
        items.update({{skpzhb::cena, cena}, {skpzhb::dcena, dcena}, {skpzhb::ucena, ucena}});
    }

    /// "Plán", "Skutečnost", "K fakturaci" and "Výnos" as the window shows them.
    QStringList sums() {
        return {user.text("plcena"), user.text("skcena"), user.text("uccena"), user.text("vynos")};
    }

    /// A figure as shown, leading zeros and all: "0000123457" is 123457.
    static double figure(QString shown) { return shown.remove(' ').toDouble(); }

    void openLast() {
        user.start([] { GENMODUL("SZ"); });
        user.pickRow("doklady", int(user.rows("doklady").size()) - 1).click("Detail");
    }

    // The goods list of the model, as the whole program has it.
    TestFirm firm{service_desk::modules({registerStockCodeLists})};
    Bookkeeper books{firm.database()};
    User user;
};

// The customer's card, on the issue side of a service module (kind S): name, address, company and VAT
// numbers, contact and telephone, transport, delivery terms, payment, the customer's order number and date;
// the due date stays (kind S), the payment type's priority comes with it, and the organiser's address is not
// touched. An item entered for the former customer is moved to the new one.
TEST_F(EventCase, TheCustomersCardFillsTheHeaderAndMovesTheItems) {
    Cursor payments = firm.unit("UC").open(ucplat::table, "platba");
    ASSERT_TRUE(payments.seek(QString("KARTA")));
    payments.update({{ucplat::nastpri, true}, {ucplat::priorita, 7}});

    newEvent().page("Pořadatel").retype("ucel", "PORADATEL").press("TAB");
    user.page("Zákazník/Plátce").retype("prkod", "ALFA").press("TAB");
    service_desk::addPricedItem(user, "MLYNEK", "1");
    const QString due = user.page("Platba").text("spldat");
    user.page("Zákazník/Plátce").tabTo("prkod").retype("prkod", "ZAKAZNIK").press("TAB");
    EXPECT_EQ(user.text("nazev"), "Zákazník s.r.o.");
    EXPECT_EQ(user.text("ulice"), "Dlouhá 5");
    EXPECT_EQ(user.text("mesto"), "Olomouc");
    EXPECT_EQ(user.text("psc"), "779 00");
    EXPECT_EQ(user.text("kosoba"), "Jana Nová");
    EXPECT_EQ(user.text("kontakt"), "777 111 222");
    EXPECT_EQ(user.text("doklno"), "OBJ-7");
    EXPECT_EQ(user.text("dokldat"), "05.03.2026");
    EXPECT_EQ(user.page("Platba").text("spldat"), due) << "a service module keeps its due date";
    EXPECT_EQ(user.text("platba.platba"), "KARTA");
    EXPECT_EQ(user.page("Pořadatel").text("priorita"), "7");
    EXPECT_EQ(user.text("prulice"), "Náměstí 1");
    EXPECT_EQ(user.text("prnazev"), "Pořadatel a.s.");
    service_desk::save(user);

    const Record header = books.header(last());
    EXPECT_EQ(header[sypohb::prkod], "ZAKAZNIK");
    EXPECT_EQ(header[sypohb::stat], "CZ");
    EXPECT_EQ(header[sypohb::ico], "12345678");
    EXPECT_EQ(header[sypohb::dic], "CZ12345678");
    EXPECT_EQ(QString(header[sypohb::doprava]).trimmed(), "DPD");
    EXPECT_EQ(QString(header[sypohb::fob]).trimmed(), "Brno sklad");
    EXPECT_EQ(QString(header[sypohb::platba]).trimmed(), "KARTA");
    EXPECT_EQ(header[sypohb::priorita], 7);
    EXPECT_EQ(header[sypohb::prulice], "Náměstí 1");
    EXPECT_EQ(QString(books.request(last())[skpzhb::prkod]).trimmed(), "ZAKAZNIK");
}

// A second customer sets the contact again, be it empty, and leaves the transport, the terms and the order
// number that his card does not give (the unit names no transport).
TEST_F(EventCase, AnotherCustomerTakesHisContactAndLeavesWhatHisCardLacks) {
    newEvent().page("Zákazník/Plátce").retype("prkod", "ZAKAZNIK").press("TAB");
    user.retype("prkod", "BETA").press("TAB");
    EXPECT_EQ(user.text("nazev"), "BETA");
    EXPECT_EQ(user.text("ulice"), "Dlouhá 12");
    EXPECT_EQ(user.text("kosoba"), "");
    EXPECT_EQ(user.text("kontakt"), "");
    EXPECT_EQ(user.text("doklno"), "OBJ-7");
    service_desk::addPricedItem(user, "MLYNEK", "1");
    service_desk::save(user);
    const Record header = books.header(last());
    EXPECT_EQ(QString(header[sypohb::doprava]).trimmed(), "DPD");
    EXPECT_EQ(QString(header[sypohb::fob]).trimmed(), "Brno sklad");
    EXPECT_EQ(QString(header[sypohb::kosoba]).trimmed(), "");
}

// On the issue side the customer's card brings his discounts and price kind: a unit with a price kind of its
// own (kind S) gives the first letter, else the card's; "X" follows for a price kind or discount kind held to
// the card, else the digit of his surcharge level from 2 up. The posting group is the card's when the unit
// has none, and its VAT code the group's for sales.
TEST_F(EventCase, TheCustomersTermsAndPriceKindComeWithHim) {
    {
        Cursor groups = firm.unit("UC").open(uckodp::table, "kodp");
        ASSERT_TRUE(groups.seek(QString("TUZ")));
        groups.update({{uckodp::dphnak, "T12"}, {uckodp::dphprod, "T21"}});
    }
    struct Case {
        const char* unitPrice;
        bool held;
        int level;
        const char* unitVat;
        const char* cena;
        const char* dphkod;
    };
    const Case cases[] = {{"1", true, 0, "", "1X", "T21"},
                          {"", true, 0, "T12", "2X", "T12"},
                          {"", false, 3, "", "23", "T21"},
                          {"", false, 1, "", "2", "T21"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cena);
        books.changeUnit("SZ", {{syjedn::cena, QString(c.unitPrice)},
                                {syjedn::kodp, QString()},
                                {syjedn::dphkod, QString(c.unitVat)}});
        Cursor partners = firm.unit("FV").open(obprtn::table, "PARTNER");
        ASSERT_TRUE(partners.locate([](const Record& row) { return row[obprtn::kod] == "ZAKAZNIK"; }));
        partners.update({{obprtn::oslevsk, 3},
                         {obprtn::oslevtyp, "A"},
                         {obprtn::ozslevtyp, true},
                         {obprtn::oslevproc, 7.5_d},
                         {obprtn::ocena, "2"},
                         {obprtn::ozcena, c.held},
                         {obprtn::onakprir, c.level}});
        newEvent().page("Zákazník/Plátce").retype("prkod", "ZAKAZNIK").press("TAB");
        service_desk::addPricedItem(user, "MLYNEK", "1");
        service_desk::save(user);
        const Record header = books.header(last());
        EXPECT_EQ(header[sypohb::slevsk], 3);
        EXPECT_EQ(QString(header[sypohb::slevtyp]), "AX");
        EXPECT_EQ(header[sypohb::slevproc], 7.5_d);
        EXPECT_EQ(QString(header[sypohb::cena]).trimmed(), c.cena);
        EXPECT_EQ(QString(header[sypohb::kodp]).trimmed(), "TUZ");
        EXPECT_EQ(QString(header[sypohb::dphkod]).trimmed(), c.dphkod);
        user.closeWindow();
    }
}

// A customer who pays in euros brings his currency to a unit that has none of its own, at the rate of the
// completion term (24.3.: 25,00), or under KURZVDAT of the issue date (10.3.: 24,50).
TEST_F(EventCase, TheCustomersCurrencyComesAtTheRateOfItsDate) {
    books.addRate("EUR", Date(2026, 3, 1), 24.5_d);
    books.addRate("EUR", Date(2026, 3, 20), 25_d);
    books.changeUnit("SZ", {{syjedn::mena, QString()}});
    Cursor partners = firm.unit("FV").open(obprtn::table, "PARTNER");
    ASSERT_TRUE(partners.locate([](const Record& row) { return row[obprtn::kod] == "ZAKAZNIK"; }));
    partners.update({{obprtn::mena, "EUR"}});
    for (const bool issueDate : {false, true}) {
        SCOPED_TRACE(issueDate);
        firm.set("KURZVDAT", issueDate, {"SZ"});
        newEvent().page("Zákazník/Plátce").retype("prkod", "ZAKAZNIK").press("TAB");
        user.page("Platba");
        EXPECT_EQ(user.text("mena"), "EUR");
        EXPECT_EQ(figure(QString(user.text("kurzmn")).replace(',', '.')), issueDate ? 24.5 : 25);
        user.closeWindow();
        if (user.isAsked("bez uložení") || user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
        user.closeWindow();
    }
}

// Under DALKONT of the partners the contact comes from the customer's first contact not cancelled of the type
// that JINYKONT names, "KONTAKT" without it; without such a contact, or without the right, from his card.
TEST_F(EventCase, TheContactComesFromTheCustomersContactsUnderItsRight) {
    Cursor contacts = firm.unit("FV").open(obkont::table);
    const QString unit = firm.unit("FV").partnerUnit();
    struct Contact {
        const char *type, *name, *phone;
        bool cancelled;
    };
    for (const Contact& c : {Contact{"KONTAKT", "Zrušený Kontakt", "111 111 111", true},
                             Contact{"KONTAKT", "Petr Servis", "600 000 000", false},
                             Contact{"SERVIS", "Eva Technik", "700 000 000", false}})
        contacts.insert({{obkont::prno, unit},
                         {obkont::prkod, "ZAKAZNIK"},
                         {obkont::typ, c.type},
                         {obkont::kontakt, c.name},
                         {obkont::telefon, c.phone},
                         {obkont::zruseno, c.cancelled}});
    struct Case {
        bool right;
        const char* type;
        const char *name, *phone;
    };
    const Case cases[] = {{false, "", "Jana Nová", "777 111 222"},
                          {true, "", "Petr Servis", "600 000 000"},
                          {true, "SERVIS", "Eva Technik", "700 000 000"},
                          {true, "JINY", "Jana Nová", "777 111 222"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.right).arg(c.type).toStdString());
        firm.set("DALKONT", c.right, {"OB"});
        for (const char* module : {"OB", "SZ"})
            firm.set("JINYKONT", QString(c.type), {module});
        newEvent().page("Zákazník/Plátce").retype("prkod", "ZAKAZNIK").press("TAB");
        EXPECT_EQ(user.text("kosoba"), c.name);
        EXPECT_EQ(user.text("kontakt"), c.phone);
        user.closeWindow();
        if (user.isAsked("bez uložení") || user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
        user.closeWindow();
    }
}

// Under KREDITINFO the credit of the paying customer is checked each time the code is left, unless he is the
// one passed last: ALFA and ZAKAZNIK each owe 605 overdue; ALFA is asked about, not again when left once
// more, ZAKAZNIK is, and ALFA again after him.
TEST_F(EventCase, TheCreditIsCheckedAgainForAnotherCustomer) {
    for (const char* partner : {"ALFA", "ZAKAZNIK"})
        books.write("FV", {{"MLYNEK", 1, 500}},
                    {.partner = partner, .fields = {{sypohb::spldat, Date(2026, 3, 2)}}});
    firm.set("KREDITINFO", true, {"SZ"});
    newEvent().page("Zákazník/Plátce");
    const struct {
        const char* partner;
        bool asked;
    } steps[] = {{"ALFA", true}, {"ALFA", false}, {"ZAKAZNIK", true}, {"ALFA", true}};
    for (const auto& [partner, asked] : steps) {
        SCOPED_TRACE(partner);
        user.tabTo("prkod").retype("prkod", partner).press("TAB");
        EXPECT_EQ(user.isAsked("překročil nastavený kredit"), asked);
        if (asked)
            user.click("OK");
        EXPECT_NE(user.focus(), "prkod");
    }
}

// The customer's order number comes into an empty reference number, its date only where the number is then
// his: a reference of the user's own stays with its date, the same number typed gets the card's date.
TEST_F(EventCase, TheCustomersOrderNumberFillsOnlyAnEmptyOrTheSameReference) {
    struct Case {
        const char* typed;
        const char* typedDate;
        const char* number;
        const char* date;
    };
    for (const Case& c :
         {Case{"", "", "OBJ-7", "05.03.2026"}, Case{"VLASTNI", "01.03.2026", "VLASTNI", "01.03.2026"},
          Case{"OBJ-7", "01.03.2026", "OBJ-7", "05.03.2026"}}) {
        SCOPED_TRACE(c.typed);
        newEvent().page("Zákazník/Plátce").retype("prkod", "BETA").press("TAB");
        user.retype("doklno", c.typed).press("TAB");
        if (*c.typedDate)
            user.retype("dokldat", c.typedDate).press("TAB");
        user.tabTo("prkod").retype("prkod", "ZAKAZNIK").press("TAB");
        EXPECT_EQ(user.text("doklno"), c.number);
        EXPECT_EQ(user.text("dokldat"), c.date);
        user.closeWindow();
        if (user.isAsked("bez uložení") || user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
        user.closeWindow();
    }
}

// The organiser typed by his code brings his name and whole address into the page; the button beside the code
// offers the partners whose code begins with what is typed, and the one chosen comes into the code.
TEST_F(EventCase, TheOrganisersCardFillsHisNameAndAddress) {
    newEvent().page("Zákazník/Plátce").retype("prkod", "BETA").press("TAB");
    user.page("Pořadatel").retype("ucel", "PORADATEL").press("TAB");
    EXPECT_EQ(user.text("prnazev"), "Pořadatel a.s.");
    EXPECT_EQ(user.text("prulice"), "Náměstí 1");
    EXPECT_EQ(user.text("prmesto"), "Brno");
    EXPECT_EQ(user.text("prpsc"), "602 00");
    EXPECT_EQ(user.text("prstat"), "SK");
    EXPECT_EQ(user.page("Zákazník/Plátce").text("nazev"), "BETA") << "the customer stays";

    user.page("Pořadatel").retype("ucel", "PO");
    user.click("pcisel");
    ASSERT_EQ(user.title(), "Obchodní partneři");
    EXPECT_THAT(user.column("polozky", "Kód"), testing::UnorderedElementsAre("PORADATEL", "POKLADNA"));
    user.pick("polozky", "POKLADNA").click("Vybrat");
    EXPECT_EQ(user.text("ucel"), "POKLADNA");
    service_desk::addPricedItem(user, "MLYNEK", "1");
    service_desk::save(user);
    EXPECT_EQ(books.header(last())[sypohb::ucel], "POKLADNA");
}

// A serial number found in the device list brings the model, its description, the maker, the purchase
// document (unless NEDOKLNO) and the seller, and leaves the customer; one not found fills nothing. A model
// code found in the goods brings its description.
TEST_F(EventCase, TheDeviceOfThePlaceBringsItsDataButNotItsCustomer) {
    service_desk::addDevice(
        firm.unit("SZ"), "KV-001", "ALFA",
        {{szcisl::vyrobil, "Jura"}, {szcisl::doklno, "FV2025/17"}, {szcisl::prodal, "Elektro Beta"}});
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept);
        firm.set("NEDOKLNO", kept, {"SZ"});
        newEvent().page("Zákazník/Plátce").retype("prkod", "BETA").press("TAB");
        user.retype("doklno", "REF-1").press("TAB");
        user.page("Místo pořádání").type("vcislo", "NIKDE-1").press("TAB");
        EXPECT_EQ(user.text("vcislo"), "NIKDE-1");
        EXPECT_EQ(user.text("kodsest"), "");
        EXPECT_EQ(user.text("donazev"), "");
        user.retype("vcislo", "KV-001").press("TAB");
        EXPECT_EQ(user.text("kodsest"), "KAVOVAR");
        EXPECT_EQ(user.text("popsest"), "Kávovar X200");
        EXPECT_EQ(user.text("donazev"), "Jura");
        EXPECT_EQ(user.page("Zákazník/Plátce").text("doklno"), kept ? "REF-1" : "FV2025/17");
        EXPECT_EQ(user.text("prkod"), "BETA");
        user.page("Místo pořádání").retype("kodsest", "PRESOVAC").press("TAB");
        EXPECT_EQ(user.text("popsest"), "Presovač kávy");
        service_desk::addPricedItem(user, "MLYNEK", "1");
        service_desk::save(user);
        const Record header = books.header(last());
        EXPECT_EQ(header[sypohb::prkod], "BETA");
        EXPECT_EQ(header[sypohb::znazev], "Elektro Beta");
        EXPECT_EQ(header[sypohb::vcislo], "KV-001");
        user.closeWindow();
    }
}

// The device list beside the serial number offers the customer's devices, or all of them under NEPRKOD, and
// the chosen one fills the place; the goods list beside the model puts its choice into the model code.
TEST_F(EventCase, ThePlacesListsOfferTheCustomersDevicesAndTheGoods) {
    service_desk::addDevice(firm.unit("SZ"), "KV-001", "ALFA", {{szcisl::vyrobil, "Jura"}});
    service_desk::addDevice(firm.unit("SZ"), "KV-002", "BETA", {{szcisl::vyrobil, "Delonghi"}});
    for (const bool everyone : {false, true}) {
        SCOPED_TRACE(everyone);
        firm.set("NEPRKOD", everyone, {"SZ"});
        newEvent().page("Zákazník/Plátce").retype("prkod", "BETA").press("TAB");
        user.page("Místo pořádání").click("szcisel");
        ASSERT_EQ(user.title(), "Číselník servisovaných zařízení");
        QStringList offered;
        for (const QStringList& row : user.rows("polozky"))
            offered << row.filter(QRegularExpression("^KV-"));
        offered.removeDuplicates();
        EXPECT_EQ(offered, (everyone ? QStringList{"KV-001", "KV-002"} : QStringList{"KV-002"}));
        user.pick("polozky", "KV-002").click("Vybrat");
        EXPECT_EQ(user.text("vcislo"), "KV-002");
        user.press("TAB");
        EXPECT_EQ(user.text("donazev"), "Delonghi");
        user.click("skcisel");
        ASSERT_EQ(user.title(), "Číselník zásob");
        user.pick("polozky", "PRESOVAC").click("Vybrat");
        EXPECT_EQ(user.text("kodsest"), "PRESOVAC");
        user.closeWindow();
        if (user.isAsked("bez uložení") || user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
        user.closeWindow();
    }
}

// The customer's button "..." opens the partners of the document's partner unit, and the one chosen comes
// into the code with his card.
TEST_F(EventCase, TheCustomersButtonPicksAPartner) {
    newEvent().page("Zákazník/Plátce").click("zakaznik.cisel");
    ASSERT_EQ(user.title(), "Obchodní partneři");
    user.pick("polozky", "ZAKAZNIK").click("Vybrat");
    EXPECT_EQ(user.text("prkod"), "ZAKAZNIK");
    user.press("TAB");
    EXPECT_EQ(user.text("nazev"), "Zákazník s.r.o.");
}

// A customer whose card names a bank of the module puts that bank's account into the event's payment; a
// service module leaves the description of the device as it is.
TEST_F(EventCase, TheCustomersBankGivesTheAccount) {
    Cursor units = openTable(syjedn::table, "jednno");
    units.insert({{syjedn::modul, "BA"},
                  {syjedn::jednno, "07"},
                  {syjedn::nazev, "Banka Jih"},
                  {syjedn::banazev, "Banka Jih a.s."},
                  {syjedn::ucet1, 19},
                  {syjedn::ucet2, 1234567897},
                  {syjedn::ucet3, 800}});
    Cursor partners = firm.unit("FV").open(obprtn::table, "PARTNER");
    ASSERT_TRUE(partners.locate([](const Record& row) { return row[obprtn::kod] == "BETA"; }));
    partners.update({{obprtn::bamodul, "BA"}, {obprtn::bano, "07"}});
    newEvent().page("Místo pořádání").type("popsest", "Kávovar X200").press("TAB");
    user.page("Zákazník/Plátce").retype("prkod", "BETA").press("TAB");
    user.page("Platba");
    EXPECT_EQ(user.text("bano"), "07");
    EXPECT_EQ(figure(user.text("cucet1")), 19);
    EXPECT_EQ(figure(user.text("cucet2")), 1234567897);
    EXPECT_EQ(figure(user.text("cucet3")), 800);
    EXPECT_EQ(user.page("Místo pořádání").text("popsest"), "Kávovar X200");
}

// A customer or organiser code that the partners lack, left by closing the event, is not checked: no list
// opens, and the window asks only whether to leave without saving.
TEST_F(EventCase, ACodeLeftByClosingTheWindowIsNotChecked) {
    for (const std::pair<const char*, const char*>& field :
         {std::pair{"Zákazník/Plátce", "prkod"}, std::pair{"Pořadatel", "ucel"}}) {
        SCOPED_TRACE(field.second);
        newEvent().page("Zákazník/Plátce").retype("prkod", "BETA").press("TAB");
        user.page(field.first).retype(field.second, "NEZNAMY");
        const qsizetype told = user.notices().count(messageText("POLOZKY", 66));
        user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
        EXPECT_NE(user.title(), "Obchodní partneři");
        EXPECT_EQ(user.notices().count(messageText("POLOZKY", 66)), told);
        user.closeWindow();
    }
}

// The boxes of the customer's, the organiser's and the place's pages take their widths; the two partner codes
// are in capitals.
TEST_F(EventCase, TheBoxesOfThePartnersAndThePlaceTakeTheirWidths) {
    books.addPartner("ORGANIZAT1");
    newEvent().page("Zákazník/Plátce").retype("prkod", "BETA").press("TAB");
    user.page("Pořadatel").retype("ucel", "BETA").press("TAB");
    expectBoxesTakeTheirWidths(user, {
                                         {"prkod", 10, "organizat1", "ORGANIZAT1", "Zákazník/Plátce"},
                                         {"nazev", 70, QString(69, 'n') + "á"},
                                         {"ulice", 70, QString(69, 'u') + "í"},
                                         {"mesto", 30, QString(29, 'm') + "ě"},
                                         {"psc", 10, "602 00 123"},
                                         {"kontakt", 20, "+420 777 111 222 333"},
                                         {"prulice", 70, QString(69, 'u') + "á", {}, "Pořadatel"},
                                         {"prmesto", 30, QString(29, 'm') + "ň"},
                                         {"prpsc", 10, "602 00 456"},
                                         {"prstat", 30, QString(29, 's') + "é"},
                                         {"kodsest", 15, "MODEL-123456789", {}, "Místo pořádání"},
                                     });
}

// The organiser's code takes ten characters in capitals: an eleventh is refused as over the width, before
// any partner is looked for.
TEST_F(EventCase, TheOrganisersCodeTakesTenCapitals) {
    books.addPartner("ORGANIZAT1");
    newEvent().page("Zákazník/Plátce").retype("prkod", "BETA").press("TAB");
    user.page("Pořadatel").retype("ucel", "BETA").press("TAB");
    expectBoxesTakeTheirWidths(user, {{"ucel", 10, "organizat1", "ORGANIZAT1", "Pořadatel"}});
    EXPECT_EQ(user.text("prnazev"), "ORGANIZAT1");
}

// The sums of the items follow every change in the window: one grinder at 500 and 21 % VAT is 605 planned and
// done, nothing to invoice, so the yield is -605; two more make 1 815 and -1 815; a cancel not confirmed
// keeps them; the first cancelled leaves 1 210.
TEST_F(EventCase, TheSumsFollowTheItemsInTheWindow) {
    newEvent().page("Zákazník/Plátce").retype("prkod", "BETA").press("TAB");
    EXPECT_EQ(sums(), (QStringList{"0,00", "0,00", "0,00", "0,00"}));
    service_desk::addPricedItem(user, "MLYNEK", "1");
    EXPECT_EQ(sums(), (QStringList{"605,00", "605,00", "0,00", "-605,00"}));
    service_desk::addPricedItem(user, "MLYNEK", "2");
    EXPECT_EQ(sums(), (QStringList{"1 815,00", "1 815,00", "0,00", "-1 815,00"}));
    user.pickRow("polozky", 0).click("Zruš").sees(messageText("POLOZKY", 1)).click("Zrušit");
    EXPECT_EQ(sums(), (QStringList{"1 815,00", "1 815,00", "0,00", "-1 815,00"}));
    user.pickRow("polozky", 0).click("Zruš").sees(messageText("POLOZKY", 1)).click("OK");
    if (user.isAsked(messageText("POLOZKY", 100)))
        user.click("Zrušit");
    EXPECT_EQ(sums(), (QStringList{"1 210,00", "1 210,00", "0,00", "-1 210,00"}));
    for (const char* box : {"plcena", "skcena", "uccena", "vynos"})
        EXPECT_TRUE(user.isReadOnly(box) || !user.isEnabled(box)) << box;
}

// A shown event sums its stored items: (100, 0, 150) and (50, 60, 80) make "Plán" 150, "Skutečnost" 60,
// "K fakturaci" 230 and "Výnos" 230 - 60 = 170; with both done prices zero the yield is 230 - 150 = 80; the
// largest the mask takes shows in its groups.
TEST_F(EventCase, AShownEventSumsItsStoredItems) {
    newEvent().page("Zákazník/Plátce").retype("prkod", "BETA").press("TAB");
    service_desk::addPricedItem(user, "MLYNEK", "1");
    service_desk::addPricedItem(user, "MLYNEK", "1");
    service_desk::save(user);
    user.closeWindow();
    const DocumentNumber event = last();
    struct Case {
        Decimal cena0, dcena0, ucena0, cena1, dcena1, ucena1;
        QStringList shown;
    };
    const Case cases[] = {
        {100, 0, 150, 50, 60, 80, {"150,00", "60,00", "230,00", "170,00"}},
        {100, 0, 150, 50, 0, 80, {"150,00", "0,00", "230,00", "80,00"}},
        {9999999.98_d, 0, 9999999.99_d, 0.01_d, 0, 0, {"9 999 999,99", "0,00", "9 999 999,99", "0,00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.join(' ').toStdString());
        price(event, 0, c.cena0, c.dcena0, c.ucena0);
        price(event, 1, c.cena1, c.dcena1, c.ucena1);
        openLast();
        EXPECT_EQ(sums(), c.shown);
        user.closeWindow().closeWindow();
    }
}

// A shown event: the case description read only, the customer's picker hidden, the state button there and
// the edit button usable while the state allows editing; edited, the description opens and the picker shows.
// The first save wrote one first state, a later save none.
TEST_F(EventCase, AShownEventOpensForEditingAndItsLaterSaveWritesNoState) {
    newEvent().page("Zákazník/Plátce").retype("prkod", "BETA").press("TAB");
    service_desk::addPricedItem(user, "MLYNEK", "1");
    service_desk::save(user);
    user.closeWindow();
    const DocumentNumber event = last();
    EXPECT_EQ(history(event), "PRIJATO-");

    openLast();
    user.page("Popis případu");
    EXPECT_TRUE(user.isReadOnly("popispripadu") || !user.isEnabled("popispripadu"));
    EXPECT_FALSE(user.page("Zákazník/Plátce").isVisible("zakaznik.cisel"));
    EXPECT_TRUE(user.isVisible("Změna Stavu"));
    ASSERT_TRUE(user.isVisible("uloz") && user.isEnabled("uloz"));
    user.click("Opravit");
    EXPECT_FALSE(user.page("Popis případu").isReadOnly("popispripadu"));
    EXPECT_TRUE(user.page("Zákazník/Plátce").isVisible("zakaznik.cisel"));
    user.page("Popis případu").type("popispripadu", "Káva na plese").press("TAB");
    user.click("Uložit");
    if (user.isAsked("Doklad byl uložen"))
        user.click("OK");
    if (user.title() == "Správce tisku")
        user.click("Skončit");
    EXPECT_EQ(history(event), "PRIJATO-") << "no further first state";
    user.closeWindow();

    firm.set("SZAKCE", true, {"SZ"});
    openLast();
    EXPECT_TRUE(user.isVisible("Akce"));
}

// Without POVOLKOD an item goes in only with a model code on the place page, and then only for an event with
// a customer; each refusal says what is missing. The completion term is the issue date and the unit's 14
// days.
TEST_F(EventCase, AnItemNeedsTheModelWithoutItsRightAndTheCustomer) {
    firm.set("POVOLKOD", false, {"SZ"});
    newEvent();
    EXPECT_EQ(user.text("phdat"), "24.03.2026");
    user.click("Vlož").sees("kód modelu").click("OK");
    user.page("Místo pořádání").retype("kodsest", "PRESOVAC").press("TAB");
    user.click("Vlož").sees("zákazník").click("OK");
    user.page("Zákazník/Plátce").retype("prkod", "BETA").press("TAB");
    user.click("Vlož");
    EXPECT_EQ(user.title(), "Detail položky servisního zásahu");
    user.click("Skončit");
}

// The case's description has the button beside it that picks a defined description, there while the event is
// edited: in a new event, not in a shown one, again once it is opened for editing.
TEST_F(EventCase, TheDescriptionHasItsPickerWhileEdited) {
    newEvent();
    ASSERT_TRUE(user.isVisible("popbut"));
    user.click("popbut");
    EXPECT_EQ(user.title(), "Definované popisy");
    user.closeWindow();
    EXPECT_EQ(user.focus(), "popis");
    user.page("Zákazník/Plátce").retype("prkod", "BETA").press("TAB");
    service_desk::addPricedItem(user, "MLYNEK", "1");
    service_desk::save(user);
    user.closeWindow();
    openLast();
    EXPECT_FALSE(user.isVisible("popbut"));
    user.click("Opravit");
    EXPECT_TRUE(user.isVisible("popbut"));
}

// A shown event's current state stands as its code, read only; a state written meanwhile by another window
// shows when the user comes back to the event, and whether it runs beside it.
TEST_F(EventCase, TheCurrentStateIsShownByItsCode) {
    newEvent().page("Zákazník/Plátce").retype("prkod", "BETA").press("TAB");
    service_desk::addPricedItem(user, "MLYNEK", "1");
    service_desk::save(user);
    user.closeWindow();
    const DocumentNumber event = last();
    user.start([] { GENMODUL("SZ"); });
    const QString registerTitle = user.title();
    user.pickRow("doklady", int(user.rows("doklady").size()) - 1).click("Detail");
    EXPECT_EQ(user.text("prubehst"), "Stav probíhá");
    Cursor header = openHeaders(firm.unit("SZ"));
    ASSERT_TRUE(header.seek(event));
    header.update({{sypohb::stav, QString("OPRAVA")}, {sypohb::konecst, true}});
    const QString eventTitle = user.title();
    user.switchTo(registerTitle).switchTo(eventTitle);
    EXPECT_EQ(user.text("prubehst"), "Stav ukončen");
    EXPECT_EQ(user.text("stav"), "OPRAVA");
    EXPECT_TRUE(user.isReadOnly("stav") || !user.isEnabled("stav"));
}

// The customer's page has the button "Informace pro zákazníka", which opens the window of that caption. What
// is typed there is the event's: the save keeps it first in its block "C", and the shown event shows it
// again.
TEST_F(EventCase, TheCustomersPageHasItsInformationButton) {
    firm.set("EDITINFO", true, {"SZ"});
    newEvent().page("Zákazník/Plátce").retype("prkod", "BETA").press("TAB");
    ASSERT_TRUE(user.isVisible("Informace pro zákazníka"));
    user.click("Informace pro zákazníka");
    EXPECT_EQ(user.title(), "Informace pro zákazníka");
    user.type("popis1", "Vstup zadním vchodem").press("TAB").click("Zavřít");
    service_desk::addPricedItem(user, "MLYNEK", "1");
    service_desk::save(user);
    user.closeWindow();

    QString kept;
    for (const Record& row : firm.unit("SZ").open(sydesc::table, "doklad").startingWith(last(), Prefix{"C"}))
        if (kept.isEmpty())
            kept = QString(row[sydesc::popis]).trimmed();
    EXPECT_EQ(kept, "Vstup zadním vchodem");
    openLast();
    user.page("Zákazník/Plátce").click("Informace pro zákazníka");
    EXPECT_EQ(user.text("popis1"), "Vstup zadním vchodem");
}

// Worked by hand: PRKODFCE of the unit names MUJPARTNER; the customer ZAKAZNIK typed runs it once with that
// code.
TEST_F(EventCase, TheUnitsPartnerProcedureIsRunWithTheCodeTyped) {
    QStringList codes;
    registry().routine("MUJPARTNER", [&](QString code) { codes << code.trimmed(); });
    firm.set("PRKODFCE", QString("MUJPARTNER"), {.module = "SZ", .unit = "01"});
    newEvent().page("Zákazník/Plátce").retype("prkod", "ZAKAZNIK").press("TAB");
    EXPECT_EQ(codes, QStringList{"ZAKAZNIK"});
}

// Worked by hand: the coffee maker is of the commodity KAV and nothing else is. With KAV chosen on the place
// page its model picker offers the coffee maker alone and the one chosen stands as the model; with no
// commodity it offers the grinders too.
TEST_F(EventCase, TheModelPickerKeepsToTheCommodityChosen) {
    books.unit("SK").open(skkomo::table).insert({{skkomo::komodita, "KAV"}, {skkomo::popis, "Kávovary"}});
    Cursor items = books.unit("SK").open(skcisl::table, "Kod");
    ASSERT_TRUE(items.seek(QString("PRESOVAC")));
    items.update({{skcisl::komodita, QString("KAV")}});
    newEvent().page("Místo pořádání").click("skcisel");
    ASSERT_EQ(user.title(), "Číselník zásob");
    EXPECT_THAT(user.column("polozky", "Kód"), testing::Contains("MLYNEK"));
    user.closeWindow();
    user.page("Místo pořádání").pick("komosest", "KAV").click("skcisel");
    ASSERT_EQ(user.title(), "Číselník zásob");
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList{"PRESOVAC"});
    user.pick("polozky", "PRESOVAC").press("ENTER");
    EXPECT_EQ(user.text("kodsest"), "PRESOVAC");
}

// A unit with a posting group of its own keeps it against the customer's card, and the VAT code is then that
// group's for sales: unit ZAH (sales T12; the card's TUZ T21) → ZAH and T12.
TEST_F(EventCase, TheUnitsOwnPostingGroupGoesBeforeTheCustomers) {
    firm.unit("UC")
        .open(uckodp::table)
        .insert({{uckodp::kodp, "ZAH"}, {uckodp::dphnak, "T21"}, {uckodp::dphprod, "T12"}});
    {
        Cursor groups = firm.unit("UC").open(uckodp::table, "kodp");
        ASSERT_TRUE(groups.seek(QString("TUZ")));
        groups.update({{uckodp::dphnak, "T12"}, {uckodp::dphprod, "T21"}});
    }
    books.changeUnit("SZ", {{syjedn::kodp, QString("ZAH")}, {syjedn::dphkod, QString()}});
    newEvent().page("Zákazník/Plátce").retype("prkod", "ZAKAZNIK").press("TAB");
    service_desk::addPricedItem(user, "MLYNEK", "1");
    service_desk::save(user);
    const Record header = books.header(last());
    EXPECT_EQ(QString(header[sypohb::kodp]).trimmed(), "ZAH");
    EXPECT_EQ(QString(header[sypohb::dphkod]).trimmed(), "T12");
}

// On the receiving side of the module the customer's card gives its supplier's terms: transport PPL, delivery
// Praha sklad, payment SEKEM (whose priority 4 comes with it), project DODAVKY, posting group ZAH (for a
// purchase T21, TUZ's T12), his variable and constant symbols; the due date stays (kind S); his customer's
// order number, discounts and price kind do not come, nor is his credit checked. Under NAPROCENA of the stock
// the price kind is his: "2" and "X" for a price kind held to the card.
TEST_F(EventCase, OnTheReceivingSideTheCustomersSupplierTermsCome) {
    firm.unit("UC")
        .open(uckodp::table)
        .insert({{uckodp::kodp, "ZAH"}, {uckodp::dphnak, "T21"}, {uckodp::dphprod, "T12"}});
    {
        Cursor groups = firm.unit("UC").open(uckodp::table, "kodp");
        ASSERT_TRUE(groups.seek(QString("TUZ")));
        groups.update({{uckodp::dphnak, "T12"}, {uckodp::dphprod, "T21"}});
    }
    firm.unit("UC")
        .open(ucplat::table)
        .insert({{ucplat::platba, "SEKEM"},
                 {ucplat::popis, "Šekem"},
                 {ucplat::nastpri, true},
                 {ucplat::priorita, 4}});
    {
        Cursor modules = openTable("DATA\\SYMODS00", "kod");
        ASSERT_TRUE(modules.seek(QString("SZ")));
        modules.update({{symods::skstr, 1}});
    }
    books.changeUnit("SZ", {{syjedn::skstr, 1}, {syjedn::kodp, QString()}, {syjedn::dphkod, QString()}});
    books.write("FV", {{"MLYNEK", 1, 500}},
                {.partner = "ZAKAZNIK", .fields = {{sypohb::spldat, Date(2026, 3, 2)}}});
    firm.set("KREDITINFO", true, {"SZ"});
    {
        Cursor partners = firm.unit("FV").open(obprtn::table, "PARTNER");
        ASSERT_TRUE(partners.locate([](const Record& row) { return row[obprtn::kod] == "ZAKAZNIK"; }));
        partners.update({{obprtn::oslevsk, 3},
                         {obprtn::oslevtyp, "A"},
                         {obprtn::ozslevtyp, true},
                         {obprtn::oslevproc, 7.5_d},
                         {obprtn::ocena, "2"},
                         {obprtn::ozcena, true},
                         {obprtn::ddoprava, "PPL"},
                         {obprtn::dfob, "Praha sklad"},
                         {obprtn::dplatba, "SEKEM"},
                         {obprtn::dprojekt, "DODAVKY"},
                         {obprtn::dkodp, "ZAH"},
                         {obprtn::vsymbol, "2026001"},
                         {obprtn::ksymbol, "0308"}});
    }
    for (const bool ownPrice : {false, true}) {
        SCOPED_TRACE(ownPrice);
        firm.set("NAPROCENA", ownPrice, {"SK"});
        newEvent().page("Pořadatel").retype("ucel", "PORADATEL").press("TAB");
        user.page("Zákazník/Plátce").retype("prkod", "ZAKAZNIK").press("TAB");
        EXPECT_FALSE(user.isAsked("překročil nastavený kredit")) << "no credit is checked on this side";
        EXPECT_NE(user.focus(), "prkod");
        EXPECT_EQ(user.text("nazev"), "Zákazník s.r.o.");
        EXPECT_EQ(user.text("doklno"), "");
        const QString due = user.page("Platba").text("spldat");
        EXPECT_EQ(user.text("platba.platba"), "SEKEM");
        EXPECT_EQ(figure(user.text("vsymbol")), 2026001);
        EXPECT_EQ(user.page("Pořadatel").text("priorita"), "4");
        EXPECT_EQ(user.text("projekt"), "DODAVKY");
        service_desk::addPricedItem(user, "MLYNEK", "1");
        EXPECT_EQ(user.page("Platba").text("spldat"), due);
        service_desk::save(user);
        const Record header = books.header(last());
        EXPECT_EQ(QString(header[sypohb::doprava]).trimmed(), "PPL");
        EXPECT_EQ(QString(header[sypohb::fob]).trimmed(), "Praha sklad");
        EXPECT_EQ(QString(header[sypohb::platba]).trimmed(), "SEKEM");
        EXPECT_EQ(QString(header[sypohb::projekt]).trimmed(), "DODAVKY");
        EXPECT_EQ(QString(header[sypohb::kodp]).trimmed(), "ZAH");
        EXPECT_EQ(QString(header[sypohb::dphkod]).trimmed(), "T21");
        EXPECT_EQ(QString(header[sypohb::ksymbol]).trimmed(), "0308");
        EXPECT_EQ(QString(header[sypohb::doklno]).trimmed(), "");
        EXPECT_EQ(header[sypohb::slevsk], 0);
        EXPECT_EQ(header[sypohb::slevproc], 0_d);
        EXPECT_NE(QString(header[sypohb::slevtyp]).mid(1, 1), "X");
        if (ownPrice)
            EXPECT_EQ(QString(header[sypohb::cena]), "2X");
        else
            EXPECT_NE(QString(header[sypohb::cena]).mid(1, 1), "X") << "the card's price kind does not come";
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
