// The administrator's editors of additional properties and of their values: which keys pass, which are
// refused, and the case and width of the codes.

#include "code_lists_test.h"
#include "handles/syprop.h"
#include "handles/sypval.h"

namespace tavelorn {
namespace {

struct PropertyDefinitionKeys : CodeListsTest {
    static QStringList properties() {
        QStringList found;
        for (const Record& row : openTable(syprop::table).all())
            found << row[syprop::cisel] + ":" + row[syprop::vlastn];
        found.sort();
        return found;
    }
    static QStringList values() {
        QStringList found;
        for (const Record& row : openTable(sypval::table).all())
            found << row[sypval::cisel] + ":" + row[sypval::vlastn] + ":" + row[sypval::vkod];
        found.sort();
        return found;
    }
};

// Only the code list is needed: a property without its own code passes; a code list and code given twice, or
// a stored property moved onto another's key, is refused.
TEST_F(PropertyDefinitionKeys, APropertyNeedsItsCodeListAndAFreeKey) {
    openTable(syprop::table)
        .insert({{syprop::cisel, "SKJELO"}, {syprop::vlastn, "BARVA"}, {syprop::popis, "Barva"}});
    user.choose("Správa", "Definice", "Doplňkové vlastnosti").click("Nový");
    EXPECT_EQ(user.title(), "Doplňková vlastnost");
    for (const char* caption : {"Číselník", "Vlastnost", "Popis", "Výběrový vzor", "Přístupové právo"})
        user.sees(caption);
    user.type("popis", "Bez kódu").click("Uložit").sees("Není vyplněn").click("OK");
    user.pick("cisel", "SKJELO").click("Uložit");
    EXPECT_EQ(properties(), QStringList({"SKJELO:", "SKJELO:BARVA"}));

    user.click("Nový").pick("cisel", "SKJELO").type("vlastn", "barvaxxxxxw").press("TAB");
    user.sees("Nejvyšší počet znaků je 10");
    user.type("vlastn", "barva").press("TAB");
    EXPECT_EQ(user.text("vlastn"), "BARVA");
    user.type("popis", "Znovu").click("Uložit").sees("již existuje").click("OK");
    user.type("vlastn", "rozmer").type("popis", "Rozměr").click("Uložit");
    EXPECT_EQ(properties(), QStringList({"SKJELO:", "SKJELO:BARVA", "SKJELO:ROZMER"}));

    user.pick("polozky", "Rozměr").click("Opravit").type("vlastn", "barva").click("Uložit");
    user.sees("již existuje").click("OK");
    EXPECT_EQ(properties(), QStringList({"SKJELO:", "SKJELO:BARVA", "SKJELO:ROZMER"}));
}

// A value code may stand for two properties of one code list, but only once for each.
TEST_F(PropertyDefinitionKeys, AValueCodeIsFreeForAnotherPropertyButOnceForItsOwn) {
    Cursor definitions = openTable(syprop::table);
    definitions.insert({{syprop::cisel, "SKJELO"}, {syprop::vlastn, "BARVA"}, {syprop::popis, "Barva"}});
    definitions.insert({{syprop::cisel, "SKJELO"}, {syprop::vlastn, "ROZMER"}, {syprop::popis, "Rozměr"}});
    openTable(sypval::table)
        .insert({{sypval::cisel, "SKJELO"},
                 {sypval::vlastn, "BARVA"},
                 {sypval::vkod, "M"},
                 {sypval::popis, "modrá"}});
    user.choose("Správa", "Definice", "Hodnoty vlastností").click("Nový");
    EXPECT_EQ(user.title(), "Hodnota vlastnosti");
    user.pick("cisel", "SKJELO").pick("vlastn", "ROZMER").type("vkod", "m").press("TAB");
    EXPECT_EQ(user.text("vkod"), "M");
    user.type("popis", "malý").click("Uložit");
    user.click("Nový")
        .pick("cisel", "SKJELO")
        .pick("vlastn", "BARVA")
        .type("vkod", "m")
        .type("popis", "znovu");
    user.click("Uložit").sees("již existuje").click("OK");
    EXPECT_EQ(values(), QStringList({"SKJELO:BARVA:M", "SKJELO:ROZMER:M"}));
}

} // namespace
} // namespace tavelorn
