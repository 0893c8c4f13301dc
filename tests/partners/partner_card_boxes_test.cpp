// The boxes of the partner card as the user types into them: how much each takes, which are written in
// capitals, and the captions of the three fixed contacts that stand in for the contact list.

#include "handles/obprtn.h"
#include "handles/uccpze.h"
#include "partner_card_modules.h"
#include "support/editors_test.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct PartnerCardBoxes : EditorsTest {
    PartnerCardBoxes() : EditorsTest(registerPartnerCard) {
        partners.insert({{obprtn::jednno, "01"},
                         {obprtn::kod, "ALFA"},
                         {obprtn::nazev, "Alfa"},
                         {obprtn::ico, "11111111"},
                         {obprtn::odberatel, true},
                         {obprtn::okodp, "TUZ"}});
    }
    User& openCard() {
        return user.choose("Číselníky", "Obchodní", "Seznam obchodních partnerů")
            .pick("polozky", "ALFA")
            .click("Partner");
    }
    void leave() {
        user.click("Skončit");
        if (user.isAsked("bez uložení"))
            user.click("OK");
    }

    Cursor partners = openTable(obprtn::table, "partner");
};

// Each box holds at most as many characters as its field: one more typed is either not taken, or not let out
// of the box until it fits.
TEST_F(PartnerCardBoxes, EachBoxTakesTheWidthOfItsField) {
    firm.set("DALKONT", false, {"OB"});
    struct Box {
        const char* page;
        const char* control;
        int width;
    };
    const Box boxes[] = {
        {"Obchodní informace", "nazev", 70},
        {"Obchodní informace", "ulice", 70},
        {"Obchodní informace", "mesto", 30},
        {"Obchodní informace", "psc", 10},
        {"Obchodní informace", "stat", 30},
        {"Obchodní informace", "dic", 15},
        {"Obchodní informace", "tel", 20},
        {"Obchodní informace", "fax", 20},
        {"Obchodní informace", "komentar", 100},
        {"Kontakty", "kontakt", 20},
        {"Kontakty", "funkce", 20},
        {"Kontakty", "tel2", 20},
        {"Kontakty", "email", 50},
        {"Kontakty", "kontakt1", 20},
        {"Kontakty", "telefon1", 20},
        {"Kontakty", "email1", 30},
        {"Kontakty", "kontakt2", 20},
        {"Banka", "ksymbol", 10},
        {"Banka", "vsymbol", 10},
        {"Příjemce", "prnazev", 70},
        {"Příjemce", "prmesto", 30},
        {"Příjemce", "prpsc", 10},
        {"Příjemce", "eankod", 20},
        {"Odběratel", "ofob", 30},
        {"Odběratel", "omisto", 30},
        {"Odběratel", "odoklno", 20},
        {"Dodavatel", "ddoklno", 20},
    };
    openCard();
    QStringList taken, widths;
    for (const Box& box : boxes) {
        user.page(box.page);
        const QChar letter = QString(box.control).startsWith("email") ? u'a' : u'x';
        user.type(box.control, QString(letter).repeated(box.width + 1)).press("TAB");
        const bool held = user.text(box.control).size() <= box.width || user.focus() == box.control;
        taken << QString("%1 %2").arg(box.control).arg(held ? box.width : user.text(box.control).size());
        widths << QString("%1 %2").arg(box.control).arg(box.width);
        user.type(box.control, QString(letter)); // so that nothing over its width holds the focus
    }
    EXPECT_EQ(taken, widths);
    leave();
}

// The code is written in capitals and takes ten characters.
TEST_F(PartnerCardBoxes, TheCodeTakesTenCapitals) {
    openCard();
    leave();
    user.click("Nový partner").type("kod", "abcdefghij");
    EXPECT_EQ(user.text("kod"), "ABCDEFGHIJ");
    user.type("k").press("TAB");
    EXPECT_TRUE(user.text("kod") == "ABCDEFGHIJ" || user.focus() == "kod") << "an eleventh is not taken";
    leave();
}

// The company number is ten digits shown with their leading zeros: 4567 typed and left reads 0000004567, on a
// stored partner's card too (its 11111111 reads 0011111111).
TEST_F(PartnerCardBoxes, TheCompanyNumberShowsItsLeadingZeros) {
    openCard();
    EXPECT_EQ(user.text("ico"), "0011111111");
    user.type("ico", "4567").press("TAB");
    EXPECT_EQ(user.text("ico"), "0000004567");
    leave();
}

// Without the contact list the page shows three fixed contacts, in rows "Kontakt 1" to "Kontakt 3" under the
// headings of name, position, telephone and e-mail; what is typed into the third row is stored in its fields.
TEST_F(PartnerCardBoxes, TheThreeFixedContactsStandInRowsOfTheirOwn) {
    firm.set("DALKONT", false, {"OB"});
    openCard().page("Kontakty");
    for (const char* caption :
         {"Kontakt 1", "Kontakt 2", "Kontakt 3", "Kontaktní osoba", "Funkce", "Telefon", "e-mail"})
        user.sees(caption);
    user.type("kontakt2", "Eva Malá").type("funkce2", "účetní").type("telefon2", "777 111 222");
    user.type("email2", "eva@alfa.cz").click("Uložit");
    ASSERT_TRUE(partners.seek("01", "ALFA"));
    EXPECT_EQ(partners[obprtn::kontakt2], "Eva Malá");
    EXPECT_EQ(partners[obprtn::funkce2], "účetní");
    EXPECT_EQ(partners[obprtn::telefon2], "777 111 222");
    EXPECT_EQ(partners[obprtn::email2], "eva@alfa.cz");
}

// The partner row keeps the widths that documents and the register of retired partners rely on (the third
// contact's position and e-mail, which also hold a web-shop login and its password hash, are left out).
TEST_F(PartnerCardBoxes, ThePartnerRowHasTheWidthsOfItsFields) {
    ASSERT_TRUE(partners.seek("01", "ALFA"));
    const Record row = partners.record();
    QStringList differ;
    for (const auto& [name, width] : std::vector<std::pair<QString, int>>{
             {"KOD", 10},      {"NAZEV", 70},    {"ULICE", 70},   {"MESTO", 30},    {"PSC", 10},
             {"STAT", 30},     {"ICO", 10},      {"TEL", 20},     {"FAX", 20},      {"KOMENTAR", 100},
             {"KODSKUP", 20},  {"KODH", 20},     {"KONTAKT", 20}, {"FUNKCE", 20},   {"TEL2", 20},
             {"EMAIL", 50},    {"KONTAKT1", 20}, {"FUNKCE1", 20}, {"TELEFON1", 20}, {"EMAIL1", 30},
             {"KONTAKT2", 20}, {"TELEFON2", 20}, {"KSYMBOL", 10}, {"SSYMBOL", 10},  {"VSYMBOL", 10},
             {"BAUCET", 35},   {"PRNAZEV", 70},  {"PRULICE", 70}, {"PRMESTO", 30},  {"PRPSC", 10},
             {"PRSTAT", 30},   {"EANKOD", 20},   {"OKODP", 6},    {"OPLATBA", 10},  {"OFOB", 30},
             {"OMISTO", 30},   {"OPROJEKT", 10}, {"ODOKLNO", 20}, {"DDOKLNO", 20}}) {
        const FieldDefinition* field = row.find(name);
        if (!field || field->width != width)
            differ << QString("%1 %2 where %3").arg(name).arg(field ? field->width : -1).arg(width);
    }
    EXPECT_THAT(differ, testing::IsEmpty());
}

// Shift+3 in either country box offers the firm's countries as code and name, and the chosen one's name goes
// into the box.
TEST_F(PartnerCardBoxes, TheCountryBoxesOfferTheListOfCountries) {
    firm.database().open("UCCPZE01").insert({{uccpze::zeme, "SK"}, {uccpze::popis, "Slovensko"}});
    openCard();
    for (const auto& [page, box] : {std::pair{"Obchodní informace", "stat"}, {"Příjemce", "prstat"}}) {
        user.page(page).click(box).press("SHIFT+3").pick("seznam", "SK - Slovensko").click("Vybrat");
        EXPECT_EQ(user.text(box), "Slovensko") << box;
    }
    user.click("Uložit");
    ASSERT_TRUE(partners.seek("01", "ALFA"));
    EXPECT_EQ(partners[obprtn::stat], "Slovensko");
    EXPECT_EQ(partners[obprtn::prstat], "Slovensko");
}

// The number boxes of the terms take their largest value and refuse one over it: the largest typed is stored
// as typed; one over it is not taken, or is held in its box until the user types a value that fits, and never
// reaches the row.
TEST_F(PartnerCardBoxes, TheTermsTakeTheirLargestValueAndNotOneOver) {
    partners.seek("01", "ALFA");
    partners.update({{obprtn::dodavatel, true}, {obprtn::dkodp, "TUZ"}});
    struct Spinner {
        const char* page;
        const char* control;
        Field<int> field;
        int largest;
    };
    const Spinner spinners[] = {
        {"Odběratel", "ospllen", obprtn::ospllen, 1000}, {"Odběratel", "operiod", obprtn::operiod, 999},
        {"Odběratel", "okm", obprtn::okm, 100000},       {"Dodavatel", "dspllen", obprtn::dspllen, 1000},
        {"Dodavatel", "dperiod", obprtn::dperiod, 999},
    };
    for (const int over : {0, 1}) {
        SCOPED_TRACE(over);
        openCard();
        for (const Spinner& box : spinners) {
            const QString typed = QString::number(box.largest + over);
            user.page(box.page).type(box.control, typed).press("TAB");
            if (over == 1 && user.focus() == box.control)
                user.type(box.control, "1").press("TAB"); // held in its box: the user types a value that fits
        }
        user.click("Uložit");
        ASSERT_TRUE(partners.seek("01", "ALFA"));
        for (const Spinner& box : spinners) {
            if (over == 0)
                EXPECT_EQ(partners[box.field], box.largest) << box.control;
            else
                EXPECT_NE(partners[box.field], box.largest + over) << box.control;
        }
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
