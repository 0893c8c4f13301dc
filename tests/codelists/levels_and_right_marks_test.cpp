// The level that a user's save gives, the change marks of right definitions carried into the catalogue, and
// the folder of a new firm.

#include "core/access/edit_lock.h"
#include "core/messages.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/symods.h"
#include "handles/syprav.h"
#include "handles/syprfi.h"
#include "maintenance/module.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "users_test.h"

#include <QDir>

namespace tavelorn {
namespace {

using LevelsAndRightMarks = UsersTest;

// A template's depth grows by one in two digits, past nine too; a user without a template is given the letter
// after the highest level of all firms, another firm's included.
TEST_F(LevelsAndRightMarks, TheLevelFollowsTheTemplateOrTheHighestLevelOfAllFirms) {
    addUser("Devátý", {{sylusk::uzlevel, "B09"}});
    addUser("Cizí", {{sylusk::fino, 2}, {sylusk::uzlevel, "E02"}});
    openUsers().click("Nový").type("jmeno", "Desátý").pick("vzorpris", "Devátý").click("Uložit");
    EXPECT_EQ(rowOf("Desátý")[sylusk::uzlevel], "B10");
    user.click("Nový").type("jmeno", "Nejvyšší").click("Uložit");
    EXPECT_EQ(rowOf("Nejvyšší")[sylusk::uzlevel], "F");
}

struct RightMarks : UsersTest {
    static void define(const QString& right, const QString& initial, const QString& module = "SK") {
        Cursor definitions = openTable(syprav::table);
        if (definitions.locate([&](const Record& row) { return row[syprav::pravo] == right; }))
            definitions.update({{syprav::init, initial}, {syprav::zmena, true}});
        else
            definitions.insert({{syprav::modul, module},
                                {syprav::cisl, "ZNAC"},
                                {syprav::pravo, right},
                                {syprav::typ, "L"},
                                {syprav::init, initial},
                                {syprav::zmena, true}});
    }
    /// The catalogue rows of the test's definitions: "UPRAVA 01 01=F".
    static QStringList catalogue() {
        QStringList rows;
        for (const Record& row : openTable(syprfi::table).all()) {
            if (row[syprfi::cisl] == u"ZNAC")
                rows << (row[syprfi::pravo] + " " + row[syprfi::jednno] + " " + row[syprfi::level])
                                .simplified() +
                            "=" + row[syprfi::init];
        }
        rows.sort();
        return rows;
    }
    User& closeDefinitions() {
        return user.start([] { runCommand("GENCISL('SYPRAV', 'Práva', '00', 'pravo')"); }).click("Zavřít");
    }
};

// A definition changed again rewrites the rows it made, one each, with its new initial value.
TEST_F(RightMarks, ADefinitionChangedAgainRewritesItsRows) {
    define("UPRAVA", "T");
    closeDefinitions();
    EXPECT_THAT(catalogue(), ElementsAre("UPRAVA 01 01=T", "UPRAVA 01=T", "UPRAVA=T"));
    define("UPRAVA", "F");
    closeDefinitions();
    EXPECT_THAT(catalogue(), ElementsAre("UPRAVA 01 01=F", "UPRAVA 01=F", "UPRAVA=F"));
}

// A module that keeps no locations gets the module-wide row and one row per unit, and no location rows.
TEST_F(RightMarks, AModuleWithoutLocationsGetsNoLocationRows) {
    Cursor modules = openTable(symods::table, "kod");
    ASSERT_TRUE(modules.seek("FV"));
    ASSERT_FALSE(modules[symods::isloc]);
    define("FAKTURY", "T", "FV");
    closeDefinitions();
    EXPECT_THAT(catalogue(), ElementsAre("FAKTURY 01=T", "FAKTURY=T"));
}

// A module without units gets no catalogue row, and its definition's mark is cleared all the same.
TEST_F(RightMarks, AModuleWithoutUnitsOnlyLosesItsMark) {
    Cursor units = openTable(syjedn::table);
    for (const Record& row : units.all()) {
        if (row[syjedn::modul] == u"SK")
            units.remove();
    }
    define("BEZJEDN", "T");
    closeDefinitions();
    EXPECT_THAT(catalogue(), testing::IsEmpty());
    Cursor definitions = openTable(syprav::table);
    ASSERT_TRUE(definitions.locate([](const Record& row) { return row[syprav::pravo] == u"BEZJEDN"; }));
    EXPECT_FALSE(definitions[syprav::zmena]);
}

// The overview of a user's rights exists once; asked for another user, it shows that user's rights, never
// those of the user it showed before, whose rights the administrator would otherwise change by mistake.
TEST_F(RightMarks, TheOverviewAskedForAnotherUserShowsThatUsersRightsOnce) {
    firm.set("OLDPRIS", true, {"SY", "LUSK"});
    addUser("Prvni");
    addUser("Druhy");
    give("Prvni", "DEL", "T");
    give("Druhy", "EDIT", "T");
    edit("Prvni").type("lmodul", "sk").click("Nastavit práva");
    EXPECT_EQ(user.column("polozky", "Právo"), QStringList({"DEL"}));
    user.switchTo("Detail uživatele").click("Skončit");
    edit("Druhy").type("lmodul", "sk").click("Nastavit práva");
    EXPECT_EQ(user.title(), "Přehled přístupových oprávnění");
    EXPECT_EQ(user.column("polozky", "Právo"), QStringList({"EDIT"}));
    EXPECT_EQ(user.windows().count("Přehled přístupových oprávnění"), 1);
}

// The older edit of the firm row, while another session holds the row, opens read-only after that session's
// message, and leaves that session's lock in place.
TEST_F(RightMarks, TheFirmRowHeldByAnotherSessionOpensReadOnly) {
    const Lock otherLogin = holdSessionSign("JINY0001");
    openTable(symain::table).update({{symain::ajmeno, "JINY0001"}});
    user.start([] { registry().call("EdiMain"); }).sees(messageText("SYSTEM", 6)).click("OK");
    EXPECT_FALSE(user.isEnabled("nazev") && !user.isReadOnly("nazev"));
    user.press("ESC");
    EXPECT_EQ(openTable(symain::table).record()[symain::ajmeno], "JINY0001");
}

struct NewFirmFolder : UsersTest {
    NewFirmFolder() { registerMaintenance(registry()); }
    User& newFirm(const QString& folder) {
        user.choose("Správa", "Firmy").click("Nový").type("nazev", "Druhá s.r.o.").type("ico", "1234567");
        return user.page("Externí sklad").page("Systémové informace").type("pathf", folder).click("Uložit");
    }
};

// A folder that holds a firm's database already is refused with its message and left as it was, and relative
// paths still start from the program's folder; an existing folder without a database takes the new firm.
TEST_F(NewFirmFolder, AFolderWithADatabaseIsRefusedAndOneWithoutTaken) {
    const QString data = firm.path() + "/DATA", full = firm.path() + "/PLNA";
    makeFolder(full);
    for (const QString& name : QDir(data).entryList(QDir::Files))
        writeBytes(full + "/" + name, readBytes(data + "/" + name));
    const QStringList stored = QDir(full).entryList(QDir::Files);
    ASSERT_FALSE(stored.isEmpty());
    const QString here = QDir::currentPath();
    newFirm("plna").sees(messageText("XXCISL", 8)).click("OK");
    EXPECT_EQ(QDir::currentPath(), here);
    EXPECT_EQ(QDir(full).entryList(QDir::Files), stored);
    EXPECT_EQ(openTable(symain::table).all().count(), 1);

    makeFolder(firm.path() + "/PRAZDNA");
    writeText(firm.path() + "/PRAZDNA/poznamky.txt", "jen text");
    user.type("pathf", "prazdna").click("Uložit").click("Zavřít").sees("Firma je založena").click("OK");
    EXPECT_EQ(QDir::currentPath(), here);
    EXPECT_EQ(openTable(symain::table).all().count(), 2);
}

} // namespace
} // namespace tavelorn
