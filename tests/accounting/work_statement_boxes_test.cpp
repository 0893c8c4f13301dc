// The work statement's and the country's windows: their captions, the reasons offered, the limits of the
// working time and the widths of the country's codes.

#include "accounting/module.h"
#include "core/context/session.h"
#include "handles/syvyka.h"
#include "handles/uccpn1.h"
#include "handles/uccpze.h"
#include "handles/ucstre.h"
#include "support/box_widths.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct WorkStatementBoxes : EditorsTest {
    WorkStatementBoxes() : EditorsTest(registerAccounting) {
        Cursor centres = Unit(session().firm(), {.accounting = session().gucakt}).open(ucstre::table);
        centres.insert({{ucstre::stredisko, "VYR"}, {ucstre::popis, "Výroba"}});
        firm.set("STREDISKO", "VYR", {"UC"});
    }
};

// The day ends at 24: a working time beyond it is not stored.
TEST_F(WorkStatementBoxes, ShowsItsCaptionsAndReasonsAndEndsTheDayAt24) {
    user.choose("Číselníky", "Servisní", "Výkazy pracovní doby").click("Nový");
    EXPECT_EQ(user.title(), "Výkaz pracovní doby");
    for (const char* caption : {"Datum", "Důvod", "Pracovní doba", "Začátek", "Konec",
                                "Přesčas po skončení pracovní doby", "Služba", "Komentář", "Středisko"})
        user.sees(caption);
    user.click("typ");
    const std::vector<QStringList> reasons = user.rows("typ");
    user.press("ESC");
    const QStringList captions{"Servis",         "Bez servisu", "Volno",          "Dovolená",
                               "Náhradní volno", "Nemocenská",  "Služební cesta", "Zkrácená prac.doba"};
    ASSERT_EQ(reasons.size(), captions.size());
    for (int code = 0; code < captions.size(); ++code) {
        EXPECT_TRUE(reasons[code].contains(captions[code])) << reasons[code].join("|").toStdString();
        EXPECT_TRUE(reasons[code].contains(QString::number(code))) << reasons[code].join("|").toStdString();
    }

    user.type("datum", "03.03.2026").pick("typ", "Servis").type("zacatekpr", "0").type("konecpr", "24,5");
    user.press("TAB");
    if (user.focus() == "konecpr")
        user.type("konecpr", "24").press("TAB");
    user.type("koment", QString(200, u'k')).click("Uložit");
    Cursor rows = openTable(syvyka::table, "datum");
    ASSERT_TRUE(rows.seek(Date(2026, 3, 3)));
    EXPECT_LE(rows[syvyka::konecpr], 24_d);
    EXPECT_EQ(rows[syvyka::typ], "0");
    EXPECT_EQ(rows[syvyka::koment], QString(200, u'k'));
}

// The country's code takes ten characters in upper case, its description fifty, its customs code two.
TEST_F(WorkStatementBoxes, ACountryTakesItsWidths) {
    user.choose("Číselníky", "Účetní", "Země").click("Nový");
    EXPECT_EQ(user.title(), "Definice země");
    for (const char* caption : {"Kód země", "Popis", "Kód pro celní účely", "Číslo pro celní účely"})
        user.sees(caption);
    expectBoxesTakeTheirWidths(user,
                               {
                                   {"zeme", 10, "nova zeme1", "NOVA ZEME1"},
                                   {"popis", 50, "Republika Nové Země a přilehlých ostrovů v Pacifik", ""},
                                   {"celkod", 2, "nz", "NZ"},
                               });
    user.type("celnum", "554").click("Uložit");
    Cursor countries = openTable(uccpze::table, "zeme");
    ASSERT_TRUE(countries.seek("NOVA ZEME1"));
    EXPECT_EQ(countries[uccpze::celkod], "NZ");
}

// An allowance abroad: its captions, the currency in capitals, and an amount of nine whole digits and two
// decimals, the largest its mask takes.
TEST_F(WorkStatementBoxes, AnAllowanceTakesItsCurrencyInCapitalsAndItsLargestAmount) {
    user.choose("Číselníky", "Účetní", "Zahraniční cestovní náhrady").click("Nový");
    EXPECT_EQ(user.title(), "Definice zahraniční náhrady");
    for (const char* caption : {"Datum počátku platnosti", "Země", "Měna", "Výše náhrady"})
        user.sees(caption);
    user.type("zeme", "IT").type("datum", "1.2.2026").type("mena", "eur").press("TAB");
    EXPECT_EQ(user.text("mena"), "EUR");
    user.type("nahrada", "999999999,99").click("Uložit");
    Cursor rows = openTable(uccpn1::table, "zeme");
    bool found = false;
    for (const Record& row : rows.all()) {
        if (row[uccpn1::zeme] == u"IT" && row[uccpn1::datum] == Date(2026, 2, 1)) {
            found = true;
            EXPECT_EQ(row[uccpn1::mena], "EUR");
            EXPECT_EQ(row[uccpn1::nahrada], 999999999.99_d);
        }
    }
    EXPECT_TRUE(found);
}

} // namespace
} // namespace tavelorn
