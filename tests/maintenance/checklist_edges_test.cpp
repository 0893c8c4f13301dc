// The closing checklist as the window keeps it: the rows that each opening brings to the firm's units,
// locations and accounts, and the filter window in which the user marks them.

#include "handles/skjelo.h"
#include "handles/symods.h"
#include "handles/uctype.h"
#include "maintenance/closing_cases.h"
#include "support/box_widths.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

class ChecklistEdges : public ClosingCases {
protected:
    /// Key, state and description of each row of the checklist whose key begins with the prefix, in key
    /// order.
    QStringList rows(const QString& prefix) const {
        QStringList found;
        for (const Record& row : open().open("SYUZAV00").all()) {
            const QString key = row.value("UZAKCE").toDisplay().trimmed();
            if (key.startsWith(prefix))
                found << key + " " + row.value("UZSTAV").toDisplay().trimmed() + " " +
                             row.value("POPIS").toDisplay().trimmed();
        }
        found.sort();
        return found;
    }
    QString description(const QString& key) const {
        for (const Record& row : open().open("SYUZAV00").all())
            if (row.value("UZAKCE").toDisplay().trimmed() == key)
                return row.value("POPIS").toDisplay().trimmed();
        return "(none)";
    }
    void addRow(const QString& key, const QString& state, const QString& text) const {
        Cursor list = open().open("SYUZAV00");
        list.insert(list.newRecord()
                        .setValue("UZAKCE", Value(key))
                        .setValue("UZSTAV", Value(state))
                        .setValue("POPIS", Value(text)));
    }
    void removeRow(const QString& key) const {
        Cursor list = open().open("SYUZAV00");
        if (list.locate([&](const Record& row) { return row.value("UZAKCE").toDisplay().trimmed() == key; }))
            list.remove();
    }
    Record unitRow(const QString& module, const QString& number) const {
        Cursor units = open().open(syjedn::table.inSet("00"), "jednno");
        return units.seek(module, number) ? units.record() : units.newRecord();
    }
    /// The closing window opened and closed again, which brings the checklist up to date.
    void reconcileThroughTheWindow() const {
        User user;
        openTheWindow(user);
        user.click("konec");
    }
    static QStringList entries(User& user) {
        QStringList texts;
        for (const QStringList& row : user.rows("filtr"))
            texts << row.value(0).trimmed();
        return texts;
    }
};

// The first opening describes each row by what it stands for, from the names that the firm gives them.
TEST_F(ChecklistEdges, EachNewRowIsDescribedByWhatItStandsFor) {
    reconcileThroughTheWindow();
    EXPECT_THAT(rows("SY"),
                ElementsAre("SY1FI ANO Uzavření dat a přenos souborů", "SY2UZ ANO Přenos uživatelů",
                            "SY3OB ANO Přenos partnerů", "SY4CI ANO Přenos číselníků"));
    const QString orders = unitRow("OP", "01")[syjedn::nazev].trimmed();
    EXPECT_EQ(description("OBJ01OP01"), "OP 01 " + orders);
    EXPECT_EQ(description("KOM01OP01"), "Komise - OP 01 " + orders);
    EXPECT_EQ(description("HVUC01"), "01 " + unitRow("UC", "01")[syjedn::nazev].trimmed());
    EXPECT_EQ(description("VYR01VY01"), "VY 01 " + unitRow("VY", "01")[syjedn::nazev].trimmed());
    Cursor accounts = Unit(open(), "UC", "01").open(uctype::table, "ucetno");
    ASSERT_TRUE(accounts.seek("211"));
    EXPECT_EQ(description("UC01211"), "01 211 " + accounts[uctype::popis].trimmed());
    Cursor locations = Unit(open(), "SK", "01").open(skjelo::table, "lokace");
    locations.top();
    const QString location = locations[skjelo::lokace].trimmed();
    EXPECT_EQ(description("SKL01" + location),
              "01 " + location + " " + locations[skjelo::loknazev].trimmed());
}

// Each opening brings the rows to the units and accounts as they are now: a new unit of another accounting
// set and a new balance account get their kind's state, an account outside the balance sheet gets none, a
// removed unit loses its row, a removed step comes back; the user's choices and the old descriptions stay,
// and rows of other prefixes are left as they are.
TEST_F(ChecklistEdges, EachOpeningFollowsTheFirmAndLeavesTheRestAsItIs) {
    reconcileThroughTheWindow();
    checklist().setState("SY2UZ", "NE");
    checklist().setState("UC01211", "NE");
    removeRow("SY3OB");
    addRow("SY5DO", "ANO", "Přenos dokladů");
    addRow("SKH0101", "NE", "Druhý sklad");
    addRow("ZZZ", "LOCK", "Cizí řádek");
    const QString oldName = description("UC01211");

    open()
        .open(syjedn::table.inSet("00"))
        .insert({{syjedn::modul, "OP"},
                 {syjedn::jednno, "02"},
                 {syjedn::nazev, "Objednávky Brno"},
                 {syjedn::dono, "02"},
                 {syjedn::skno, "01"},
                 {syjedn::ucno, "02"}});
    Cursor accounts = Unit(open(), "UC", "01").open(uctype::table, "ucetno");
    ASSERT_TRUE(accounts.seek("211"));
    accounts.update({{uctype::popis, "Pokladna přejmenovaná"}});
    accounts.insert({{uctype::ucetno, "212"}, {uctype::popis, "Nová pokladna"}, {uctype::ucettyp, "A"}});
    accounts.insert({{uctype::ucetno, "599"}, {uctype::popis, "Nový náklad"}, {uctype::ucettyp, "N"}});
    Cursor units = open().open(syjedn::table.inSet("00"), "jednno");
    ASSERT_TRUE(units.seek("VY", "01"));
    units.remove();

    reconcileThroughTheWindow();
    EXPECT_THAT(rows("SY"), ElementsAre("SY1FI ANO Uzavření dat a přenos souborů",
                                        "SY2UZ NE Přenos uživatelů", "SY3OB ANO Přenos partnerů",
                                        "SY4CI ANO Přenos číselníků", "SY5DO ANO Přenos dokladů"));
    EXPECT_THAT(rows("OBJ02"), ElementsAre("OBJ02OP02 ANO OP 02 Objednávky Brno"));
    EXPECT_THAT(rows("KOM02"), ElementsAre("KOM02OP02 NE Komise - OP 02 Objednávky Brno"));
    EXPECT_EQ(checklist().state("UC01211"), "NE");
    EXPECT_EQ(description("UC01211"), oldName);
    EXPECT_THAT(rows("UC01212"), ElementsAre("UC01212 ANO 01 212 Nová pokladna"));
    EXPECT_THAT(rows("UC01599"), ElementsAre());
    EXPECT_THAT(rows("VYR"), ElementsAre());
    EXPECT_THAT(rows("SKH"), ElementsAre("SKH0101 NE Druhý sklad"));
    EXPECT_THAT(rows("ZZZ"), ElementsAre("ZZZ LOCK Cizí řádek"));
}

// The steps' filter lists its rows by their descriptions and offers no marking by range; moving through the
// list marks nothing, "Skončit" writes nothing, and "Ulož" writes what the list shows, which the next opening
// shows again.
TEST_F(ChecklistEdges, TheFilterWritesOnlyWhatUlozSaves) {
    User user;
    openTheWindow(user);
    user.type("uzadr", nextFolder).press("TAB").check("udat").click("udatf");
    ASSERT_EQ(user.title(), "Filtr uzávěrky");
    EXPECT_THAT(entries(user), ElementsAre("Uzavření dat a přenos souborů", "Přenos uživatelů",
                                           "Přenos partnerů", "Přenos číselníků"));
    EXPECT_FALSE(user.isVisible("vybrat"));
    EXPECT_FALSE(user.isVisible("nevybrat"));
    const AccessKeyList keys = user.accessKeys();
    EXPECT_THAT(keys, testing::Contains(std::pair(QChar('u'), QString("Ulož"))));

    user.pickRow("filtr", 1).press("DOWN", "UP", "PGDN", "PGUP", "CTRL+DOWN", "CTRL+UP").click("uloz");
    EXPECT_THAT(rows("SY"),
                ElementsAre("SY1FI ANO Uzavření dat a přenos souborů", "SY2UZ ANO Přenos uživatelů",
                            "SY3OB ANO Přenos partnerů", "SY4CI ANO Přenos číselníků"))
        << "moving through the list marks";

    user.click("udatf").pickRow("filtr", 1).press("ENTER").pickRow("filtr", 2).press("ENTER").click("konec");
    ASSERT_EQ(user.title(), "Uzávěrka");
    EXPECT_EQ(checklist().state("SY2UZ"), "ANO");
    EXPECT_EQ(checklist().state("SY3OB"), "ANO");

    user.click("udatf").pickRow("filtr", 2).press("ENTER").click("uloz");
    EXPECT_EQ(checklist().state("SY3OB"), "NE");

    // The orders' filter lists the order rows of the accounting unit, then its consignment rows.
    QStringList orders;
    for (const char* prefix : {"OBJ01", "KOM01"})
        for (const QString& row : rows(prefix))
            orders << row.section(' ', 2);
    ASSERT_GT(orders.size(), 1);
    user.check("uobj").click("uobjf");
    EXPECT_EQ(entries(user), orders);
    user.click("konec").click("konec");
    user.choose("Správa", "Údržba", "Uzávěrka období…");
    user.type("uzadr", nextFolder).press("TAB").check("udat").click("udatf").click("uloz");
    EXPECT_EQ(checklist().state("SY2UZ"), "ANO");
    EXPECT_EQ(checklist().state("SY3OB"), "NE");
    user.click("konec");
}

// The accounts' filter marks by range on its second page, titled by its mode; its boxes take the unit's two
// characters and the account's ten; the unit "0" takes every unit whose number begins with 0; Esc on the
// second page goes back to the list; an entry whose row went meanwhile is passed over.
TEST_F(ChecklistEdges, TheAccountsFilterMarksByRangeAndPassesOverARowThatWent) {
    User user;
    openTheWindow(user);
    user.type("uzadr", nextFolder).press("TAB").check("udat").check("uuc");
    user.click("uucf");
    ASSERT_EQ(user.title(), "Filtr uzávěrky");
    EXPECT_TRUE(user.isVisible("vybrat"));
    EXPECT_TRUE(user.isVisible("nevybrat"));
    const AccessKeyList keys = user.accessKeys();
    EXPECT_THAT(keys, testing::Contains(std::pair(QChar('v'), QString("Vybrat"))));
    EXPECT_THAT(keys, testing::Contains(std::pair(QChar('n'), QString("Nevybrat"))));
    const int listed = int(entries(user).size());
    ASSERT_GT(listed, 2);

    user.click("nevybrat")
        .sees("Zrušení označení položek")
        .sees("Zpracovat účetní jednotky")
        .sees("Zpracovat čísla účtů");
    EXPECT_THAT(user.accessKeys(), testing::Contains(std::pair(QChar('p'), QString("Proveď"))));
    expectBoxesTakeTheirWidths(user, {{"jedn", 2, "01"}, {"lokace", 10, "2111111111"}});
    user.press("ESC");
    EXPECT_EQ(user.title(), "Filtr uzávěrky");
    EXPECT_TRUE(user.isVisible("filtr"));
    user.click("vybrat").sees("Označení položek");
    user.press("ESC");
    EXPECT_TRUE(user.isVisible("filtr"));

    user.click("nevybrat").type("jedn", "0").type("lokace", "").click("proved");
    removeRow("UC01211");
    user.click("uloz");
    EXPECT_EQ(checklist().state("UC01211"), "") << "a row that went meanwhile is written again";
    QStringList states;
    for (const QString& row : rows("UC01"))
        states << row.section(' ', 1, 1);
    EXPECT_EQ(states.size(), listed - 1);
    EXPECT_EQ(states.count("NE"), states.size());
    user.click("konec");
}

// A location whose stock-taking is recorded is carried (ANO); once its mark is cleared, the next opening
// locks its row, and the stock filter lists it as an entry that cannot be chosen, which "Ulož" leaves locked.
TEST_F(ChecklistEdges, ALocationWhoseStockTakingMarkIsClearedIsLockedAtTheNextOpening) {
    Cursor locations = Unit(open(), "SK", "01").open(skjelo::table, "lokace");
    locations.top();
    const QString key = "SKL01" + locations[skjelo::lokace].trimmed();
    locations.update({{skjelo::uzzamek, "I"}});
    reconcileThroughTheWindow();
    ASSERT_EQ(checklist().state(key), "ANO");

    locations.update({{skjelo::uzzamek, ""}});
    User user;
    openTheWindow(user);
    EXPECT_EQ(checklist().state(key), "LOCK");
    user.type("uzadr", nextFolder).press("TAB").check("udat").check("uskl");
    answerTheStockNotice(user);
    user.click("usklf");
    ASSERT_EQ(user.title(), "Filtr uzávěrky");
    user.pickRow("filtr", 0).press("ENTER").click("uloz");
    EXPECT_EQ(checklist().state(key), "LOCK");
    user.click("konec");
}

} // namespace
} // namespace tavelorn
