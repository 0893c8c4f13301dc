// The small windows of a partner's contact and address: their captions, what each box takes, and a new one
// left by "Skonči", which adds nothing.

#include "handles/obadre.h"
#include "handles/obkont.h"
#include "partner_card_fixture.h"

namespace tavelorn {
namespace {

struct ContactDetails : PartnerCardFixture {
    struct Box {
        const char* box;
        int width;
        QString typed;
    };
    /// Each box refuses one character more than its width, as every box refuses it, and takes its width.
    void fill(const std::vector<Box>& boxes) {
        for (const Box& box : boxes) {
            SCOPED_TRACE(box.box);
            ASSERT_EQ(box.typed.size(), box.width);
            user.type(box.box, box.typed + "w")
                .press("TAB")
                .sees(QString("Nejvyšší počet znaků je %1").arg(box.width));
            EXPECT_EQ(user.focus(), box.box);
            user.type(box.box, box.typed).press("TAB");
            EXPECT_EQ(user.text(box.box), box.typed);
        }
    }
};

TEST_F(ContactDetails, AContactShowsItsCaptionsAndTakesItsWidths) {
    openCard().page("Kontakty").click("Nový kontakt");
    EXPECT_EQ(user.title(), "Kontakt");
    for (const char* caption :
         {"Typ", "Jméno", "Telefon", "Funkce", "Fax", "Jiný", "E-mail", "Mobil", "Heslo"})
        user.sees(caption);
    // The firm's contact table has the other connection and the outside login, so both are shown.
    EXPECT_TRUE(user.isVisible("jiny"));
    EXPECT_TRUE(user.isVisible("userid"));
    EXPECT_TRUE(user.isVisible("heslo"));
    const QString forty = "Ing. Jana Nováková, vedoucí nákupu a log";
    const QString fifty = "jana.novakova.nakup@velkoobchod-alfa-brno.example";
    fill({{"kontakt", 40, forty},
          {"telefon", 40, "+420 777 123 456, +420 543 210 987 l. 12"},
          {"funkce", 40, forty},
          {"fax", 40, "+420 543 210 988, +420 543 210 989 l. 13"},
          {"jiny", 50, fifty + "z"},
          {"email", 50, fifty + "z"},
          {"mobil", 40, "+420 777 123 456, +420 608 111 222 soukr"}});
    user.click("Skonči");
    EXPECT_NE(user.title(), "Kontakt") << "back in the card";
    user.click("Uložit");
    EXPECT_EQ(openTable(obkont::table).all().count(), 0) << "the contact left adds nothing";
}

TEST_F(ContactDetails, AnAddressTakesItsWidthsAndANewOneLeftAddsNothing) {
    const int before = openTable(obadre::table).all().count();
    openCard().page("Adresy").click("Přidat");
    EXPECT_EQ(user.title(), "Adresa");
    for (const char* caption : {"Typ", "Název", "Ulice", "Město", "PSČ", "Stát"})
        user.sees(caption);
    fill({{"nazev", 70, QString(60, u'N') + " Sklad Alf"},
          {"mesto", 30, "Brno-Královo Pole, Medlánky 12"},
          {"psc", 10, "612 00 BRN"},
          {"stat", 30, "Česká republika, Jihomoravský."}});
    user.click("Skonči").click("Uložit");
    EXPECT_EQ(openTable(obadre::table).all().count(), before);
}

} // namespace
} // namespace tavelorn
