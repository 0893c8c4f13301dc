// What the seller's layouts of a service intervention do apart from the others: the paying customer of an
// event checked by its own rules, an event's planned item cancelled whatever was delivered of it, and the
// bank of a seller's case chosen from all the banks of its module.

#include "core/messages.h"
#include "documents/framework/item_save.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "service/documents/service_saving.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class SellerVariants : public testing::Test {
protected:
    SellerVariants() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 10));
        service_desk::stockGrinders(books);
        books.addPartner("PORADATEL", {{obprtn::ulice, "Náměstí 1"}, {obprtn::mesto, "Brno"}});
        // A customer known only to the trade, with no posting group of its own.
        books.addPartner(
            "HOST",
            {{obprtn::okodp, QString()}, {obprtn::kontakt, "Petr Host"}, {obprtn::prulice, "Dodací 9"}});
        firm.set("POVOLKOD", true, {"SZ"});
    }

    void layout(int number) { books.changeUnit("SZ", {{syjedn::wdno, number}, {syjedn::dobavyr, 14}}); }

    DocumentNumber last() {
        Cursor headers = openHeaders(firm.unit("SZ"));
        headers.seekLast(Prefix{QString("SZ01")});
        return DocumentNumber(headers[sypohb::doklad]);
    }

    void save() { service_desk::save(user); }

    void addItem(const QString& code, const QString& quantity) {
        service_desk::addPricedItem(user, code, quantity);
    }

    /// Two banks of the module BA, the second kept from payments elsewhere.
    void addBanks() {
        Cursor units = openTable(syjedn::table, "jednno");
        for (const auto& [number, name] : {std::pair{"07", "Banka Jih"}, std::pair{"08", "Banka Sever"}})
            units.insert({{syjedn::modul, "BA"},
                          {syjedn::jednno, number},
                          {syjedn::nazev, name},
                          {syjedn::banazev, QString(name) + " a.s."},
                          {syjedn::ucet2, 1234567890 + QString(number).toInt()},
                          {syjedn::ucet3, 800}});
        firm.set("BLOKPLUCET", true, {.module = "BA", .unit = "08"});
    }

    /// How many times the user has been told in passing that a partner is not in the list.
    qsizetype toldUnknown() { return user.notices().count(messageText("POLOZKY", 66)); }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

// The event's customer: a code that the partners lack opens their list, is told and emptied, and holds the
// focus; a partner without a posting group is taken with his contact, and the organiser's address stays.
TEST_F(SellerVariants, AnEventChecksItsCustomerByItsOwnRules) {
    layout(95);
    user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    user.page("Pořadatel").type("ucel", "PORADATEL").press("TAB");
    user.page("Zákazník/Plátce").retype("prkod", "NEZNAMY").press("TAB");
    EXPECT_EQ(user.title(), "Obchodní partneři");
    user.closeWindow();
    EXPECT_THAT(user.notice().toStdString(), testing::HasSubstr("není v seznamu obchodních partnerů"));
    EXPECT_EQ(user.focus(), "prkod");
    EXPECT_EQ(user.text("prkod"), "");

    user.retype("prkod", "HOST").press("TAB");
    EXPECT_NE(user.focus(), "prkod");
    // Emptied again, it is refused as unknown; a customer not yet entered could be passed over.
    user.tabTo("prkod").press("CTRL+A").press("DELETE").press("TAB");
    EXPECT_EQ(user.title(), "Obchodní partneři");
    user.closeWindow();
    EXPECT_EQ(user.focus(), "prkod");
    user.retype("prkod", "HOST").press("TAB");
    EXPECT_EQ(user.text("nazev"), "HOST");
    EXPECT_EQ(user.text("kosoba"), "Petr Host");
    EXPECT_EQ(user.page("Pořadatel").text("prulice"), "Náměstí 1") << "the place is the organiser's";
    addItem("MLYNEK", "1");
    save();
    EXPECT_EQ(books.header(last())[sypohb::prkod], "HOST");
    EXPECT_EQ(books.request(last())[skpzhb::prkod], "HOST");

    // A seller's case of another layout asks the posting group of its customer.
    layout(4);
    user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    user.page("Zákazník").retype("prkod", "HOST").press("TAB");
    EXPECT_EQ(user.title(), "Obchodní partneři");
    user.closeWindow();
    EXPECT_EQ(user.text("prkod"), "");
}

// An event's customer or organiser left empty, or typed as a code that the partners lack, opens the list of
// the document's partner unit and is told in passing, with no box to confirm; the code is emptied and keeps
// the focus, what the partner found before filled stays, and a partner chosen in the list comes into the
// code.
TEST_F(SellerVariants, AnUnknownCustomerOrOrganiserOpensThePartnerList) {
    books.addPartner("CIZI", {{obprtn::jednno, "02"}});
    layout(95);
    user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    const struct {
        const char* page;
        const char* code;
        const char* name;
        const char* partner;
    } fields[] = {{"Zákazník/Plátce", "prkod", "nazev", "HOST"},
                  {"Pořadatel", "ucel", "prnazev", "PORADATEL"}};
    for (const auto& [page, code, name, partner] : fields) {
        SCOPED_TRACE(code);
        // Passed over before anything was entered: no partner has an empty code.
        qsizetype told = toldUnknown();
        user.page(page);
        ASSERT_EQ(user.focus(), code);
        user.press("TAB");
        ASSERT_EQ(user.title(), "Obchodní partneři");
        EXPECT_EQ(toldUnknown(), told + 1);
        EXPECT_THAT(user.column("polozky", "Kód"), testing::Contains("HOST"));
        EXPECT_THAT(user.column("polozky", "Kód"), testing::Not(testing::Contains("CIZI")))
            << "a partner of another partner unit";
        user.pick("polozky", partner).click("Vybrat");
        EXPECT_EQ(user.text(code), partner);
        EXPECT_EQ(user.text(name), partner);

        for (const QString typed : {"NEZNAMY", ""}) {
            SCOPED_TRACE(typed.toStdString());
            told = toldUnknown();
            user.type(code, typed).press("TAB");
            ASSERT_EQ(user.title(), "Obchodní partneři");
            EXPECT_EQ(toldUnknown(), told + 1);
            user.closeWindow();
            EXPECT_EQ(user.focus(), code);
            EXPECT_EQ(user.text(code), "");
            EXPECT_EQ(user.text(name), partner) << "what the partner filled stays";
            user.retype(code, partner).press("TAB");
            EXPECT_NE(user.focus(), code);
        }
    }
    EXPECT_EQ(user.page("Zákazník/Plátce").text("nazev"), "HOST");
}

// The customer and organiser chosen in the lists that unknown codes opened are those saved, the organiser
// with the address of his card.
TEST_F(SellerVariants, ThePartnersChosenInTheListsAreSaved) {
    layout(95);
    user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    user.page("Zákazník/Plátce").retype("prkod", "HO").press("TAB");
    ASSERT_EQ(user.title(), "Obchodní partneři");
    user.pick("polozky", "HOST").click("Vybrat");
    user.page("Pořadatel").retype("ucel", "PORAD").press("TAB");
    ASSERT_EQ(user.title(), "Obchodní partneři");
    user.pick("polozky", "PORADATEL").click("Vybrat");
    EXPECT_EQ(user.text("ucel"), "PORADATEL");
    addItem("MLYNEK", "1");
    save();
    const Record header = books.header(last());
    EXPECT_EQ(header[sypohb::prkod], "HOST");
    EXPECT_EQ(header[sypohb::nazev], "HOST");
    EXPECT_EQ(header[sypohb::ucel], "PORADATEL");
    EXPECT_EQ(header[sypohb::prnazev], "PORADATEL");
    EXPECT_EQ(header[sypohb::prulice], "Náměstí 1");
    EXPECT_EQ(header[sypohb::prmesto], "Brno");
}

// The event's customer is credit-checked whenever the field is left, under KREDITINFO: ALFA owes 605 overdue
// with no limit, HOST nothing. Over the limit the user is asked, or under KREDITBLOK refused; a refusal keeps
// the focus, a pass is remembered and not asked again.
TEST_F(SellerVariants, AnEventChecksTheCreditOfItsPayingCustomer) {
    books.write("FV", {{"MLYNEK", 1, 500}},
                {.partner = "ALFA", .fields = {{sypohb::spldat, Date(2026, 3, 2)}}});
    layout(95);
    struct Case {
        const char* what;
        bool checked, blocking;
        bool confirmed;
        bool taken;
    };
    const Case cases[] = {
        {"not checked without the right", false, false, true, true},
        {"asked and declined", true, false, false, false},
        {"asked and confirmed", true, false, true, true},
        {"refused under KREDITBLOK", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        firm.set("KREDITINFO", c.checked, {"SZ"});
        firm.set("KREDITBLOK", c.blocking, {"SZ"});
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        user.page("Zákazník/Plátce").retype("prkod", "HOST").press("TAB");
        EXPECT_EQ(user.text("nazev"), "HOST") << "a customer who owes nothing is not asked about";
        user.tabTo("prkod").retype("prkod", "ALFA");
        if (c.checked) {
            user.press("TAB").sees(c.blocking ? "POZOR!" : "překročil nastavený kredit");
            user.click(c.confirmed ? "OK" : "Zrušit");
        } else {
            user.press("TAB");
        }
        EXPECT_EQ(user.focus() == "prkod", !c.taken);
        EXPECT_EQ(user.text("nazev"), c.taken ? "ALFA" : "HOST");
        if (c.taken) {
            // Left again, the customer passed is not asked about twice.
            user.tabTo("prkod").press("TAB");
            addItem("MLYNEK", "1");
            save();
            EXPECT_EQ(books.header(last())[sypohb::prkod], "ALFA");
        }
        user.closeWindow();
        if (user.isAsked("bez uložení") || user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
        user.closeWindow();
    }
}

// An event's item goes although some of it was delivered; the others offered to go with it stay where
// something was delivered or invoiced, and the user is told so.
TEST_F(SellerVariants, AnEventsItemIsCancelledWhateverWasDelivered) {
    layout(95);
    firm.set("SKUPDEL", true, {"SK"});
    user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    user.page("Zákazník/Plátce").retype("prkod", "ALFA").press("TAB");
    for (const char* quantity : {"3", "2", "1"})
        addItem("MLYNEK", quantity);
    save();
    const DocumentNumber event = last();
    Cursor items = firm.unit("SZ").open(skpzhb::table, "cislopz");
    for (int row : {0, 1}) {
        ASSERT_TRUE(items.seek(books.request(event, row)[skpzhb::cislopz]));
        items.update({{skpzhb::dodano, 1}});
    }

    user.pickRow("doklady", 0).click("Detail").click("Opravit");
    user.pickRow("polozky", 0).click("Zruš").sees("Opravdu chcete položku zrušit").click("OK");
    user.sees("zrušit i všechny ostatní").click("OK").sees("Některé položky zrušit nešlo").click("OK");
    EXPECT_EQ(user.column("polozky", "Množství").size(), 1u) << "the delivered second item stays";
    user.click("Uložit");
    const auto live = [&] {
        int count = 0;
        for (const Record& row : firm.unit("SZ").open(skpzhb::table, "cislopz").startingWith(event))
            count += row[skpzhb::zruseno] ? 0 : 1;
        return count;
    };
    EXPECT_EQ(live(), 1);
}

// An event's items are written with its header and with the invoiced figures they carry; an item that the
// window changed keeps what another user's invoice wrote on it meanwhile.
TEST_F(SellerVariants, AnEventKeepsTheInvoicedFiguresThatItLeftAlone) {
    layout(95);
    user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    user.page("Zákazník/Plátce").retype("prkod", "ALFA").press("TAB");
    addItem("MLYNEK", "3");
    save();
    const DocumentNumber event = last();

    user.pickRow("doklady", 0).click("Detail").click("Opravit");
    Cursor items = firm.unit("SZ").open(skpzhb::table, "cislopz");
    ASSERT_TRUE(items.seek(books.request(event)[skpzhb::cislopz]));
    items.update({{skpzhb::mnozuc, 1}, {skpzhb::ucena, 605}, {skpzhb::dodano, 1}});
    user.pickRow("polozky", 0).click("Edituj").page("Cena").retype("neuctmn", "4").press("TAB");
    user.click("Ulož").click("Uložit");
    const Record item = books.request(event);
    EXPECT_EQ(item[skpzhb::mnozuc], 1_d);
    EXPECT_EQ(item[skpzhb::ucena], 605_d);
    EXPECT_EQ(item[skpzhb::dodano], 1_d);
    EXPECT_EQ(item[skpzhb::mnoz], 4_d) << "what was typed";
}

// Saved without a window, an event stores the invoiced figures that its new item carries, as its work items
// are invoiced by what the window typed; a seller's case starts them at zero, for the invoices to count.
TEST_F(SellerVariants, AnEventStoresTheInvoicedFiguresItsItemsCarry) {
    for (const bool event : {true, false}) {
        SCOPED_TRACE(event);
        EditedDocument doc(firm.unit("SZ"));
        doc.newCopies();
        doc.header()
            .set(sypohb::prno, doc.unit().partnerUnit())
            .set(sypohb::prkod, "ALFA")
            .set(sypohb::mena, "Kč")
            .set(sypohb::kurzmn, 1)
            .set(sypohb::vystdat, Date(2026, 3, 10))
            .set(sypohb::phdat, Date(2026, 3, 24));
        Record item = newItem(doc);
        item.set(skpzhb::kod, "MLYNEK").set(skpzhb::mnoz, 2).set(skpzhb::dcena, 1210).set(skpzhb::cena, 1210);
        item.set(skpzhb::mnozuc, 1).set(skpzhb::ucena, 605);
        doc.addItem(item);
        ASSERT_TRUE(serviceSaving(false, false, event).save(doc).complete());
        const Record stored = books.request(doc.number());
        EXPECT_EQ(stored[skpzhb::mnozuc], event ? 1_d : 0_d);
        EXPECT_EQ(stored[skpzhb::ucena], event ? 605_d : 0_d);
    }
}

// A seller's case may be paid to any bank of the module, whose name stands in the description, also over the
// model's description of a case that shows a device.
TEST_F(SellerVariants, ASellersCaseTakesAnyBankOfTheModule) {
    addBanks();
    for (const int number : {4, 5}) {
        SCOPED_TRACE(number);
        layout(number);
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        if (number == 5)
            user.page("Zařízení").type("popsest", "Kávovar X200").press("TAB");
        user.page("Zákazník").retype("prkod", "ALFA").press("TAB");
        user.page("Platba").pick("bamodul", "BA").pick("bano", "08");
        user.picture(inRunFolder(QString("si/sz_layout%1_bank.png").arg(number)));
        EXPECT_EQ(user.text("cucet2"), "1234567898");
        addItem("MLYNEK", "1");
        save();
        const Record header = books.header(last());
        EXPECT_EQ(header[sypohb::bano], "08");
        EXPECT_EQ(header[sypohb::popsest], "Banka Sever a.s.");
    }
}

} // namespace
} // namespace tavelorn
