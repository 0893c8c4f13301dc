// The delivery address of an issued invoice at the keys: the partner's other addresses offered and stored by
// the "+" button under JINEADRESY, and the country picked by its name.

#include "core/context/session.h"
#include "handles/obadre.h"
#include "handles/obprtn.h"
#include "handles/uccpze.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class HeaderAddressesWindow : public testing::Test {
protected:
    HeaderAddressesWindow() {
        shell.logIn();
        shell.set("JINEADRESY", true, {.module = "FV"});
        books.emplace(session().firm());
        books->addPartner("BETA");
    }

    User& newInvoice() {
        user.choose("Prodej", "Faktury vydané").click("Nový doklad");
        user.page("Plátce").type("prkod", "ALFA").press("TAB");
        return user.page("Příjemce");
    }
    User& deliverTo(const QString& name, const QString& street, const QString& postcode) {
        return user.type("prnazev", name).type("prulice", street).type("prpsc", postcode).press("TAB");
    }

    /// The other addresses of ALFA that are not cancelled.
    int storedAddresses() {
        int count = 0;
        for (const Record& row : openTable(obadre::table).all())
            count += row[obadre::prkod] == u"ALFA" && !row[obadre::zruseno];
        return count;
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// Worked by hand: the first click stores the address; the second finds it; the same address typed with other
// blanks and capitals is the same; only a cancelled row of it does not count, so then a new row is stored.
TEST_F(HeaderAddressesWindow, AnAddressIsStoredOnceWhateverItsBlanksAndCapitals) {
    newInvoice();
    deliverTo("Sklad Alfa", "Dlouhá 5", "602 00").click("adrplus");
    EXPECT_EQ(storedAddresses(), 1);
    user.click("adrplus");
    EXPECT_EQ(storedAddresses(), 1);
    deliverTo("SKLAD  alfa", "dlouhá5", "60200").click("adrplus");
    EXPECT_EQ(storedAddresses(), 1);

    Cursor rows = openTable(obadre::table);
    for (bool more = rows.top(); more; more = rows.next())
        rows.update(Record(rows.record()).set(obadre::zruseno, true));
    user.click("adrplus");
    EXPECT_EQ(storedAddresses(), 1) << "a new row beside the cancelled one";
}

// The list offers the addresses of the header's partner alone, and the chosen one becomes the delivery
// address.
TEST_F(HeaderAddressesWindow, TheOtherAddressesAreThoseOfThePartner) {
    Cursor rows = openTable(obadre::table);
    rows.insert({{obadre::prno, books->unit("FV").partnerUnit()},
                 {obadre::prkod, "ALFA"},
                 {obadre::typ, "SKLAD"},
                 {obadre::nazev, "Alfa sklad"},
                 {obadre::ulice, "Polní 1"},
                 {obadre::mesto, "Brno"},
                 {obadre::psc, "61200"}});
    rows.insert({{obadre::prno, books->unit("FV").partnerUnit()},
                 {obadre::prkod, "BETA"},
                 {obadre::typ, "SKLAD"},
                 {obadre::nazev, "Beta sklad"}});
    newInvoice().click("adresy");
    EXPECT_THAT(user.rows("adresy"),
                testing::ElementsAre(QStringList({"SKLAD", "Alfa sklad", "Polní 1", "Brno"})));
    user.pick("adresy", "Alfa sklad").press("TAB");
    EXPECT_EQ(user.text("prnazev"), "Alfa sklad");
    EXPECT_EQ(user.text("prulice"), "Polní 1");
    EXPECT_EQ(user.text("prmesto"), "Brno");
}

// Worked by hand: BETA's card names Jana (111) and Petr (no telephone). The contact list offers both; Petr
// chosen leaves Jana's telephone that the partner brought; a name typed that the list lacks is kept, its
// telephone as it was.
TEST_F(HeaderAddressesWindow, TheContactsOfTheCardAndATypedName) {
    books->addPartner("GAMA", {{obprtn::kontakt, "Jana"}, {obprtn::tel, "111"}, {obprtn::kontakt2, "Petr"}});
    user.choose("Prodej", "Faktury vydané").click("Nový doklad");
    user.page("Plátce").type("prkod", "GAMA").press("TAB");
    ASSERT_EQ(user.text("kosoba"), "Jana");
    ASSERT_EQ(user.text("kontakt"), "111");
    user.click("kosoba");
    EXPECT_EQ(user.rows("kosoba").size(), 2u);
    user.pick("kosoba", "Petr").press("TAB");
    EXPECT_EQ(user.text("kosoba"), "Petr");
    EXPECT_EQ(user.text("kontakt"), "111");
    user.type("kosoba", "Karel").press("TAB");
    EXPECT_EQ(user.text("kosoba"), "Karel");
    EXPECT_EQ(user.text("kontakt"), "111");
}

// Shift with 3 in a country field offers the countries; the one chosen stands there by its name, and a list
// closed without a choice leaves the field empty.
TEST_F(HeaderAddressesWindow, ACountryIsPickedByItsName) {
    openTable(uccpze::table).insert({{uccpze::zeme, "ZL"}, {uccpze::popis, "Zemlandie"}});
    newInvoice();
    user.type("prstat", "x").press("SHIFT+3");
    user.pick("seznam", "ZL - Zemlandie").click("Vybrat");
    EXPECT_EQ(user.text("prstat"), "Zemlandie");
    user.press("SHIFT+3").click("Skončit");
    EXPECT_EQ(user.text("prstat"), "");
}

} // namespace
} // namespace tavelorn
