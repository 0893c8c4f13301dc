#include "handles/obadre.h"
#include "handles/obprtn.h"
#include "partner_card_modules.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

// Partner ALFA of unit 01 with a store address and a yard address.
struct AddressDetails : EditorsTest {
    AddressDetails() : EditorsTest(registerPartnerCard) {
        openTable(obprtn::table, "partner")
            .insert({{obprtn::jednno, "01"},
                     {obprtn::kod, "ALFA"},
                     {obprtn::nazev, "Alfa"},
                     {obprtn::odberatel, true},
                     {obprtn::okodp, "TUZ"}});
        addresses.insert({{obadre::prno, "01"},
                          {obadre::prkod, "ALFA"},
                          {obadre::typ, "SKLAD"},
                          {obadre::nazev, "Sklad"}});
        addresses.insert({{obadre::prno, "01"},
                          {obadre::prkod, "ALFA"},
                          {obadre::typ, "DODACI"},
                          {obadre::nazev, "Dvůr"}});
    }

    User& openAddresses() {
        return user.choose("Číselníky", "Obchodní", "Seznam obchodních partnerů")
            .click("Partner")
            .page("Adresy");
    }
    QString storedName(const QString& type) {
        addresses.refresh();
        EXPECT_TRUE(addresses.seek("01", "ALFA", type));
        return addresses[obadre::nazev];
    }

    Cursor addresses = openTable(obadre::table, "partner");
};

// The card has one detail window at a time, and a detail left without its save keeps nothing of what was
// typed into it, whether another row's detail or a new row's comes next.
TEST_F(AddressDetails, ADetailLeftWithoutItsSaveKeepsNothingAndOneIsOpenAtATime) {
    openAddresses().pick("adresy.radky", "Sklad").click("Upravit").type("nazev", "Sklad přepsaný");
    EXPECT_EQ(user.windows().count("Adresa"), 1);
    user.click("Skonči").pick("adresy.radky", "Dvůr").click("Upravit");
    EXPECT_EQ(user.text("nazev"), "Dvůr");
    EXPECT_EQ(user.windows().count("Adresa"), 1);
    user.type("nazev", "Dvůr nový").click("Ulož");
    EXPECT_THAT(user.column("adresy.radky", "Název"), testing::UnorderedElementsAre("Sklad", "Dvůr nový"));

    user.pick("adresy.radky", "Sklad").click("Upravit").type("nazev", "Sklad znovu");
    user.click("Skonči").click("Přidat");
    EXPECT_EQ(user.text("nazev"), "") << "a new row's detail";
    user.click("Skonči").click("Uložit");
    EXPECT_EQ(storedName("SKLAD"), "Sklad");
    EXPECT_EQ(storedName("DODACI"), "Dvůr nový");
}

} // namespace
} // namespace tavelorn
