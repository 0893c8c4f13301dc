// The buttons of the partner card's contact list: their letters, what they say without a chosen contact, and
// a cancel that asks nothing and reaches the table only with the card's save.

#include "documents/module.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "partners/module.h"
#include "support/editors_test.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

void registerCard(Registry& names) {
    registerDocuments(names);
    registerPartners(names);
}

struct PartnerContactButtons : EditorsTest {
    PartnerContactButtons() : EditorsTest(registerCard) {
        firm.set("DALKONT", true, {"OB"});
        openTable(obprtn::table)
            .insert({{obprtn::jednno, "01"},
                     {obprtn::kod, "ALFA"},
                     {obprtn::nazev, "Alfa"},
                     {obprtn::odberatel, true},
                     {obprtn::okodp, "TUZ"}});
    }
    User& openContacts() {
        return user.choose("Číselníky", "Obchodní", "Seznam obchodních partnerů")
            .pick("polozky", "ALFA")
            .click("Partner")
            .page("Kontakty");
    }
};

TEST_F(PartnerContactButtons, HaveTheirLettersAndWantAChosenContact) {
    openContacts();
    std::map<QString, QChar> letters;
    for (const auto& [letter, caption] : user.accessKeysInView())
        letters[caption] = letter.toLower();
    EXPECT_EQ(letters["Nový kontakt"], u'o');
    EXPECT_EQ(letters["Upravit kontakt"], u'p');
    EXPECT_EQ(letters["Zrušit kontakt"], u'i');
    for (const char* button : {"Upravit kontakt", "Zrušit kontakt"})
        user.click(button).sees("SKCISL 3").click("OK");
    user.click("Skončit");
    if (user.isAsked("bez uložení"))
        user.click("OK");
}

// Jan is cancelled at once, with no question; the table still has him live until the card is saved, and then
// keeps his row with the cancel mark.
TEST_F(PartnerContactButtons, ACancelAsksNothingAndWaitsForTheSave) {
    Cursor contacts = openTable(obkont::table, "partner");
    contacts.insert(
        {{obkont::prno, "01"}, {obkont::prkod, "ALFA"}, {obkont::typ, "KONTAKT"}, {obkont::kontakt, "Jan"}});
    openContacts().pick("kontakty.radky", "Jan").click("Zrušit kontakt");
    EXPECT_FALSE(user.isAsked("odstranit"));
    EXPECT_TRUE(user.rows("kontakty.radky").empty());
    contacts.refresh();
    EXPECT_FALSE(contacts[obkont::zruseno]);
    user.click("Uložit");
    contacts.refresh();
    EXPECT_FALSE(contacts.isDeleted());
    EXPECT_TRUE(contacts[obkont::zruseno]);
}

} // namespace
} // namespace tavelorn
