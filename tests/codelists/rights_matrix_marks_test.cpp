// The tree of a user's rights: which modules it lists for the module box, what its marks write on saving, a
// row that another administrator wrote meanwhile, a user not saved yet, and templates that lead in a circle.

#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/symods.h"
#include "users_test.h"

#include <algorithm>

namespace tavelorn {
namespace {

struct RightsMatrixMarks : UsersTest {
    RightsMatrixMarks() {
        addUser("Základ");
        addUser("Skladník", {{sylusk::vzorpris, "Základ"}});
        give("Základ", "LOOK", "T");
        give("Skladník", "EDIT", "T");
    }
    User& openRights(const QString& module = "sk") {
        return edit("Skladník").type("lmodul", module).click("Nastavit práva");
    }
    /// The names of the modules whose codes begin with the prefix, in the order of their codes.
    static QStringList modulesFrom(const QString& prefix) {
        std::vector<std::pair<QString, QString>> modules;
        for (const Record& row : openTable(symods::table).all()) {
            if (row[symods::kod].startsWith(prefix))
                modules.emplace_back(row[symods::kod], row[symods::jmeno]);
        }
        std::sort(modules.begin(), modules.end());
        QStringList names;
        for (const auto& module : modules)
            names << module.second;
        return names;
    }
    QStringList topNodes() {
        QStringList names;
        for (const QStringList& row : user.rows("seznam"))
            names << row.value(0);
        return names;
    }

    const QString look = "LOOK - Prohlížet skladové lokace", change = "EDIT - Opravovat skladové lokace",
                  add = "INS - Přidávat skladové lokace";
};

// An empty module box lists every module of the module table, one letter those whose codes begin with it.
TEST_F(RightsMatrixMarks, TheModuleBoxChoosesTheModulesByTheBeginningOfTheirCodes) {
    ASSERT_GT(modulesFrom("").size(), modulesFrom("S").size());
    ASSERT_FALSE(modulesFrom("S").isEmpty());
    openRights("");
    EXPECT_EQ(topNodes(), modulesFrom(""));
    user.click("Skonči");
    user.type("lmodul", "s").click("Nastavit práva");
    EXPECT_EQ(topNodes(), modulesFrom("S"));
}

// A value changed and cleared again before saving: the user's own row goes, and for a right the user had no
// row of nothing is written. Saving with no mark writes nothing and closes the tree.
TEST_F(RightsMatrixMarks, AValueChangedAndClearedAgainRemovesOnlyAnOwnRow) {
    openRights().pick("seznam", change).type("hodnota", "F").press("TAB").type("hodnota", "").press("TAB");
    user.pick("seznam", add).type("hodnota", "T").press("TAB").type("hodnota", "").press("TAB");
    user.click("Ulož");
    EXPECT_THAT(rightsOf("Skladník"), ElementsAre());
    EXPECT_THAT(rightsOf("Základ"), ElementsAre("SK JELO LOOK=T"));

    user.click("Nastavit práva").click("Ulož");
    EXPECT_EQ(user.title(), "Detail uživatele");
    EXPECT_THAT(rightsOf("Skladník"), ElementsAre());
}

// Whether a marked row is inserted or updated is decided when saving, so a row that another administrator
// gave the user while the tree stood open is updated, not given twice.
TEST_F(RightsMatrixMarks, ARowWrittenMeanwhileIsUpdatedNotDoubled) {
    openRights().pick("seznam", add).type("hodnota", "T").press("TAB");
    give("Skladník", "INS", "F");
    user.click("Ulož");
    EXPECT_THAT(rightsOf("Skladník"), ElementsAre("SK JELO EDIT=T", "SK JELO INS=T"));
}

// The user's own rows that another administrator deleted while the tree stood open: a changed value is
// given anew, a cleared one finds nothing to remove and nothing else is touched.
TEST_F(RightsMatrixMarks, RowsDeletedMeanwhileAreGivenAnewOrLeftGone) {
    give("Skladník", "DEL", "T");
    openRights().pick("seznam", change).type("hodnota", "F").press("TAB");
    user.pick("seznam", "DEL - Mazat skladové lokace").type("hodnota", "").press("TAB");
    for (const char* right : {"EDIT", "DEL"}) {
        Cursor doomed = openTable(sypris::table, "pravo");
        ASSERT_TRUE(doomed.seek("Skladník", "SK", "", "", "L", "JELO", right)) << right;
        GuardedTransaction transaction(doomed.database());
        MainDele(doomed);
        transaction.commit();
    }
    user.click("Ulož");
    EXPECT_THAT(rightsOf("Skladník"), ElementsAre("SK JELO EDIT=F"));
    EXPECT_THAT(rightsOf("Základ"), ElementsAre("SK JELO LOOK=T"));
}

// In the older way the list of a user's rights keeps the rows whose name is the user's at its full width, so
// that "Sklad" does not list the rights of "Skladník".
TEST_F(RightsMatrixMarks, TheOlderListShowsOnlyTheUsersOwnRightsByTheWholeName) {
    firm.set("OLDPRIS", true, {"SY", "LUSK"});
    addUser("Sklad");
    give("Sklad", "DEL", "T");
    const QStringList listed =
        edit("Sklad").type("lmodul", "sk").click("Nastavit práva").column("polozky", "Právo");
    EXPECT_EQ(user.title(), "Přehled přístupových oprávnění");
    EXPECT_EQ(listed, QStringList({"DEL"}));
}

// The choice of rights exists once: "Nový" while it is open brings it forward and builds no second one.
TEST_F(RightsMatrixMarks, TheChoiceOfRightsIsOpenedOnce) {
    firm.set("OLDPRIS", true, {"SY", "LUSK"});
    edit("Skladník").type("lmodul", "sk").click("Nastavit práva").click("Nový");
    EXPECT_EQ(user.title(), "Výběr položek");
    const QStringList open = user.windows();
    user.switchTo("Přehled přístupových oprávnění").click("Nový");
    EXPECT_EQ(user.windows().size(), open.size());
    EXPECT_EQ(user.title(), "Výběr položek");
}

// A user not in the user table yet: the tree shows the catalogue without values, and what is set is written
// under the name typed in the detail.
TEST_F(RightsMatrixMarks, ANewUserNotSavedYetGetsTheValuesUnderTheTypedName) {
    openUsers().click("Nový").type("jmeno", "Nováček").type("lmodul", "sk").click("Nastavit práva");
    user.pick("seznam", add);
    EXPECT_EQ(user.text("hodnota"), "");
    EXPECT_EQ(user.text("prstav"), "Nezadáno");
    user.type("hodnota", "T").press("TAB").click("Ulož");
    EXPECT_THAT(rightsOf("Nováček"), ElementsAre("SK JELO INS=T"));
}

// Templates that lead back to a user already walked end the walk: the tree opens, and the nearer user's value
// stands.
TEST_F(RightsMatrixMarks, TemplatesInACircleEndTheWalk) {
    Cursor base = rowOf("Základ");
    base.update({{sylusk::vzorpris, "Skladník"}});
    give("Základ", "EDIT", "F");
    openRights().pick("seznam", change);
    EXPECT_EQ(user.text("hodnota"), "T");
    EXPECT_EQ(user.text("prstav"), "Právo uživatele");
    user.pick("seznam", look);
    EXPECT_EQ(user.text("prstav"), "Právo dle vzoru:\n\"Základ\"");
}

} // namespace
} // namespace tavelorn
