// The classification tree with an assignment that another login removed meanwhile, the name box, the
// questions that name their node, and what the chooser leaves out.

#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/obprtn.h"
#include "handles/obtrde.h"
#include "handles/obtrid.h"
#include "partners/classification_tree.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// "Sever" under the root, with ALFA assigned to it.
class ClassificationRows : public testing::Test {
protected:
    ClassificationRows() {
        shell.logIn();
        stock()
            .open(obprtn::table)
            .insert({{obprtn::jednno, "01"}, {obprtn::kod, "ALFA"}, {obprtn::nazev, "Alfa"}});
        stock()
            .open(obtrid::table)
            .insert({{obtrid::id, "_N1"}, {obtrid::previd, ""}, {obtrid::popis, "Sever"}});
        stock()
            .open(obtrde::table)
            .insert({{obtrde::id, "_N1"}, {obtrde::prno, "01"}, {obtrde::prkod, "ALFA"}});
    }
    static Unit stock() { return {session().firm(), "SK", session().gskakt}; }
    static QString nameOfNode() {
        Cursor nodes = stock().open(obtrid::table, "id");
        return nodes.seek("_N1") ? nodes[obtrid::popis] : QString("(none)");
    }
    User& openTree() {
        return user.choose("Číselníky", "Obchodní", "Zatřídění partnerů").pick("seznam", "Zatřídění");
    }

    TestShell shell;
    User& user = shell.user;
};

// ALFA's assignment is listed under "Sever" when another login removes it; "Odstranit záznam" then says the
// row is gone and asks nothing.
TEST_F(ClassificationRows, AnAssignmentRemovedMeanwhileIsNotAskedAbout) {
    openTree().pick("seznam", "Sever");
    ASSERT_EQ(user.rows("detail").size(), 1u);
    user.pickRow("detail", 0);
    {
        Cursor assigned = stock().open(obtrde::table);
        ASSERT_TRUE(assigned.locate([](const Record& row) { return row[obtrde::prkod] == "ALFA"; }));
        GuardedTransaction transaction(assigned.database());
        MainDele(assigned);
        transaction.commit();
    }
    user.click("Odstranit záznam").sees("SYMODS 9").click("OK");
    EXPECT_FALSE(user.isAsked("položku zrušit"));
    user.click("Skončit");
}

// The questions before a copy and a removal end with the node's name and a question mark.
TEST_F(ClassificationRows, TheQuestionsNameTheirNode) {
    openTree().pick("seznam", "Sever").click("Kopie zatř.").sees("Sever?").click("Zrušit");
    user.pick("seznam", "Sever").click("Zrušit").sees("Opravdu chcete zrušit toto zatřídění").sees("Sever?");
    user.click("Zrušit").click("Skončit");
    EXPECT_EQ(nameOfNode(), "Sever") << "both declined";
}

// The name box holds a hundred characters; an emptied name is not stored, nor is the root's.
TEST_F(ClassificationRows, TheNameBoxHoldsAHundredAndAnEmptyNameIsNotStored) {
    openTree().pick("seznam", "Sever").type("jm", QString("n").repeated(101)).press("TAB");
    EXPECT_TRUE(user.text("jm").size() <= 100 || user.focus() == "jm") << "a hundred and first is not taken";
    user.type("jm", "Sever a západ").press("TAB");
    EXPECT_EQ(nameOfNode(), "Sever a západ");
    user.pick("seznam", "Sever a západ").type("jm", "").press("TAB");
    EXPECT_EQ(nameOfNode(), "Sever a západ");
    user.pick("seznam", "Zatřídění").type("jm", "Kořen").press("TAB").click("Skončit");
    EXPECT_EQ(stock().open(obtrid::table).all().records().size(), 1u) << "the root is not a row";
    openTree();
    EXPECT_EQ(user.rows("seznam").front().front(), "Zatřídění");
    user.click("Skončit");
}

// The chooser shows the tree alone: neither the list of partners nor its three buttons.
TEST_F(ClassificationRows, TheChooserLeavesOutTheListsButtons) {
    user.start([] { VRATZATRIDENI(); });
    for (const char* button : {"detail", "Odstranit záznam", "Odstranit vše", "Menu sestav"})
        EXPECT_FALSE(user.isVisible(button)) << button;
    for (const char* button : {"Nové zatř.", "Zrušit", "Kopie zatř.", "Tisk", "Vybrat", "Skončit"})
        EXPECT_TRUE(user.isVisible(button)) << button;
    user.click("Skončit");
}

} // namespace
} // namespace tavelorn
