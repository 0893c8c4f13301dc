// The administrator's editors of menu rows and of right definitions, as reached from the menu: their
// captions, what each box takes, the keys they refuse, and what a saved definition leaves marked for the
// catalogue.

#include "code_lists_test.h"
#include "handles/sypopu.h"
#include "handles/syprav.h"
#include "support/box_widths.h"

namespace tavelorn {
namespace {

struct MenuAndRightEditors : CodeListsTest {
    User& openMenuRows() { return user.choose("Správa", "Definice", "Nabídky firmy"); }
    User& openDefinitions() { return user.choose("Správa", "Definice", "Přístupová práva"); }

    void fill(const std::vector<BoxWidth>& boxes) { expectBoxesTakeTheirWidths(user, boxes); }
    static Record definition(const QString& module, const QString& list, const QString& right) {
        for (const Record& row : openTable(syprav::table).all()) {
            if (row[syprav::modul] == module && row[syprav::cisl] == list && row[syprav::pravo] == right)
                return row;
        }
        ADD_FAILURE() << "no definition " << right.toStdString();
        return openTable(syprav::table).newRecord();
    }
};

TEST_F(MenuAndRightEditors, AMenuRowShowsItsPagesAndTakesItsWidthsAndCase) {
    openMenuRows().click("Nový");
    EXPECT_EQ(user.title(), "Menu design");
    for (const char* caption :
         {"Typ menu", "Poradí nabídky", "Popis nabídky", "Výkonná akce", "Popis prístupu", "Doplňkový popis"})
        user.sees(caption);
    fill({{"pristup", 100, "ispris(" + QString(92, u'x') + ")", "ISPRIS(" + QString(92, u'X') + ")"}});
    user.page("Doplňkové vlastnosti");
    for (const char* caption : {"X pozice", "Y pozice", "Horká klávesa", "Relativní nabídka"})
        user.sees(caption);
    fill({
        {"hotkey", 20, "ctrl+shift+alt+f12ab", "CTRL+SHIFT+ALT+F12AB"},
    });
}

// The type of a menu row, and the pop-up that an item names in its "Relativní nabídka", are kept in upper
// case, ten characters as the installed menus' own types (CISOSTATNI) need.
TEST_F(MenuAndRightEditors, TheMenuTypeTakesTenCharacters) {
    openMenuRows().click("Nový");
    fill({{"typ", 10, "cisostatni", "CISOSTATNI"}});
    user.page("Doplňkové vlastnosti");
    fill({{"relpop", 10, "cisostatni", "CISOSTATNI"}});
}

// An empty type with order 0 is no key; a type with order 0 is the pop-up's own row; an existing row moved to
// another row's pair is refused, and nothing is written.
TEST_F(MenuAndRightEditors, AMenuRowNeedsItsTypeAndAFreePair) {
    Cursor rows = openTable(sypopu::table);
    rows.insert({{sypopu::typ, "ZKOUSKA"}, {sypopu::poradi, 1}, {sypopu::prtext, "První položka"}});
    rows.insert({{sypopu::typ, "ZKOUSKA"}, {sypopu::poradi, 2}, {sypopu::prtext, "Druhá položka"}});
    openMenuRows().click("Nový").type("poradi", "0").click("Uložit").sees("Není vyplněn").click("OK");
    user.type("typ", "zkouska").type("prtext", "Zkouška").click("Uložit");
    QStringList pairs;
    for (const Record& row : openTable(sypopu::table, "popup").startingWith("ZKOUSKA "))
        pairs << QString("%1:%2").arg(row[sypopu::typ]).arg(int(row[sypopu::poradi]));
    EXPECT_EQ(pairs, QStringList({"ZKOUSKA:0", "ZKOUSKA:1", "ZKOUSKA:2"}));

    user.pick("polozky", "Druhá položka").click("Opravit").type("poradi", "1").click("Uložit");
    user.sees("již existuje").click("OK");
    EXPECT_EQ(user.title(), "Menu design");
    QStringList after;
    for (const Record& row : openTable(sypopu::table, "popup").startingWith("ZKOUSKA "))
        after << QString("%1:%2").arg(row[sypopu::typ]).arg(int(row[sypopu::poradi]));
    EXPECT_EQ(after, pairs);
}

// A new definition starts as logical and is saved marked as changed; a stored one keeps its key fixed, and a
// changed description marks it too.
TEST_F(MenuAndRightEditors, ADefinitionStartsLogicalAndEverySaveMarksItChanged) {
    openDefinitions().click("Nový");
    EXPECT_EQ(user.title(), "Detail definice přístupového oprávnění");
    for (const char* caption :
         {"Modul", "Číselník", "Právo", "Popis práva", "Typ práva", "Počáteční hodnota"})
        user.sees(caption);
    fill({{"modul", 2, "sk", "SK"}, {"cisl", 4, "jelo", "JELO"}, {"pravo", 10, "zkus_prava", "ZKUS_PRAVA"}});
    user.type("popis", "Zkouška práva").click("Uložit");
    Record saved = definition("SK", "JELO", "ZKUS_PRAVA");
    ASSERT_EQ(saved[syprav::pravo], "ZKUS_PRAVA");
    EXPECT_EQ(saved[syprav::typ], "L");
    EXPECT_TRUE(saved[syprav::zmena]);

    user.click("Zavřít");
    EXPECT_FALSE(definition("SK", "JELO", "ZKUS_PRAVA")[syprav::zmena]) << "carried into the catalogue";
    openDefinitions();
    user.pick("polozky", "Zkouška práva").click("Opravit");
    for (const char* key : {"modul", "cisl", "pravo"})
        EXPECT_FALSE(user.isEnabled(key)) << key;
    user.type("popis", "Zkouška práva, opravená").click("Uložit");
    saved = definition("SK", "JELO", "ZKUS_PRAVA");
    EXPECT_EQ(saved[syprav::popis], "Zkouška práva, opravená");
    EXPECT_TRUE(saved[syprav::zmena]);
}

} // namespace
} // namespace tavelorn
