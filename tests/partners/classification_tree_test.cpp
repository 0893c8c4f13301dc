// The classification tree as its maintainer works it from the menu: copies of a branch, a copy refused
// inside its own branch, a removed branch, and stored rows whose parents go round in a circle.

#include "handles/obprtn.h"
#include "handles/obtrde.h"
#include "handles/obtrid.h"
#include "partners/classification_tree.h"
#include "platform/formula/registry.h"
#include "support/pdf_text.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

/// "Sever" holds "Brno", which holds "Centrum"; ALFA is in "Sever" and in "Brno".
class ClassificationTree : public testing::Test {
protected:
    // The login comes first, because stock() takes its firm and period from the session.
    ClassificationTree() {
        shell.logIn();
        stock()
            .open(obprtn::table)
            .insert({{obprtn::jednno, "01"}, {obprtn::kod, "ALFA"}, {obprtn::nazev, "Alfa"}});
        // Each node names its parent by key. A blank parent puts it directly under the root
        // "Zatřídění", which has no row of its own.
        addNode("_N1", "", "Sever");
        addNode("_N2", "_N1", "Brno");
        addNode("_N3", "_N2", "Centrum");
        for (const QString node : {"_N1", "_N2"})
            stock()
                .open(obtrde::table)
                .insert({{obtrde::id, node}, {obtrde::prno, "01"}, {obtrde::prkod, "ALFA"}});
    }

    static Unit stock() { return {session().firm(), "SK", session().gskakt}; }
    static void addNode(const QString& id, const QString& parent, const QString& name) {
        stock()
            .open(obtrid::table)
            .insert({{obtrid::id, id}, {obtrid::previd, parent}, {obtrid::popis, name}});
    }
    /// Each node as "name < parent's name", and how many partners it holds.
    static QStringList nodes() {
        // Reads the stored rows, not the window, so it also finds nodes that the tree no longer
        // shows. A "-" stands for a blank parent as well as for one whose row is gone; "Centrum <
        // Brno: 0" is a node under Brno without partners.
        QStringList shown;
        Cursor all = stock().open(obtrid::table, "id");
        Cursor assigned = stock().open(obtrde::table, "id");
        for (const Record& row : all.all().records()) {
            Cursor parent = stock().open(obtrid::table, "id");
            const QString above = parent.seek(row[obtrid::previd]) ? parent[obtrid::popis] : QString("-");
            const auto count = assigned.startingWith(row[obtrid::id]).records().size();
            shown << QString("%1 < %2: %3").arg(row[obtrid::popis], above).arg(count);
        }
        return shown;
    }
    // Leaves the root selected, which is where "Nové zatř." then adds its node. Nodes directly
    // under the root can be picked at once; for a deeper one the tests first press RIGHT on its
    // parent.
    User& openTree() {
        return user.choose("Číselníky", "Obchodní", "Zatřídění partnerů").pick("seznam", "Zatřídění");
    }

    TestShell shell;
    User& user = shell.user;
};

TEST_F(ClassificationTree, CopiesABranchBesideItselfWithItsPartners) {
    openTree().pick("seznam", "Sever").click("Kopie zatř.");
    // Declining the second question keeps the copy beside the original. Its top node takes the
    // name "Nové zatřídění" while the nodes below keep theirs, so three rows become six and
    // "Centrum < Brno: 0" is expected twice, once for each Brno.
    user.sees("Opravdu chcete vytvořit kopii").click("OK").sees("Chcete také přesunout").click("Zrušit");
    EXPECT_THAT(nodes(), UnorderedElementsAre("Sever < -: 1", "Brno < Sever: 1", "Centrum < Brno: 0",
                                              "Nové zatřídění < -: 1", "Brno < Nové zatřídění: 1",
                                              "Centrum < Brno: 0"));
    user.pick("seznam", "Nové zatřídění");
    EXPECT_THAT(user.column("detail", "Kód"), ElementsAre("ALFA"));
    user.click("Skončit");
}

TEST_F(ClassificationTree, AsAPickerItGivesTheChosenKeyABlankForTheRootAndZeroForNothing) {
    // Calls the chooser by its registered name. A caller has to tell three answers apart: a key, a
    // blank text for the root, and the number zero when the window was left without a choice.
    Value chosen;
    const auto pick = [&] { chosen = registry().call("VRATZATRIDENI"); };
    user.start(pick).pick("seznam", "Zatřídění").press("RIGHT").pick("seznam", "Sever").click("Vybrat");
    EXPECT_EQ(chosen.text().trimmed(), "_N1");
    user.start(pick).pick("seznam", "Zatřídění").click("Vybrat");
    EXPECT_EQ(chosen, Value(" "));
    user.start(pick).click("Skončit");
    EXPECT_EQ(chosen, Value(Decimal(0)));
}

TEST_F(ClassificationTree, ACopyIntoAnExistingNodeAssignsItsPartnersThereAgain) {
    openTree().pick("seznam", "Sever").press("RIGHT").pick("seznam", "Brno").click("Kopie zatř.");
    user.sees("Opravdu chcete vytvořit kopii").click("OK").sees("Chcete také přesunout").click("OK");
    user.pick("seznam", "Sever").click("Vybrat").sees("Chcete obsah zkopírovat").click("OK");
    user.click("Skončit");
    // The contents of Brno go into Sever, not Brno itself. Sever already held ALFA and gets it a
    // second time, 1 + 1 = 2, as the copy does not look for partners already there. Centrum, the
    // one node below Brno, gains a twin under Sever.
    EXPECT_THAT(nodes(), UnorderedElementsAre("Sever < -: 2", "Brno < Sever: 1", "Centrum < Brno: 0",
                                              "Centrum < Sever: 0"));
}

// Brno lies below Sever, so a copy of Sever placed there would have itself among its contents. The
// refusal comes after the last confirmation, and the count of three shows that no node was written
// before it.
TEST_F(ClassificationTree, RefusesACopyIntoItsOwnBranch) {
    openTree().pick("seznam", "Sever").click("Kopie zatř.");
    user.sees("Opravdu chcete vytvořit kopii").click("OK").sees("Chcete také přesunout").click("OK");
    user.pick("seznam", "Sever")
        .press("RIGHT")
        .pick("seznam", "Brno")
        .click("Vybrat")
        .sees("Chcete obsah zkopírovat")
        .click("OK");
    user.sees("nelze umístit do něj samého").click("OK").click("Skončit");
    EXPECT_EQ(nodes().size(), 3);
}

TEST_F(ClassificationTree, RemovesABranchButKeepsItsRows) {
    openTree()
        .pick("seznam", "Sever")
        .click("Zrušit")
        .sees("Opravdu chcete zrušit toto zatřídění")
        .click("OK");
    user.click("Skončit");
    openTree();
    // Brno and Centrum are out of sight although their rows remain: Brno still names the removed
    // parent, and a node is reached only through its parent. With a blank parent it would be
    // listed under the root.
    EXPECT_THAT(user.rows("seznam"), ElementsAre(ElementsAre("Zatřídění")));
    user.click("Skončit");
    EXPECT_THAT(nodes(), UnorderedElementsAre("Brno < -: 1", "Centrum < Brno: 0"));
}

TEST_F(ClassificationTree, TheReportMenuPrintsANodeWithEveryNodeBelowIt) {
    stock()
        .open(obprtn::table)
        .insert({{obprtn::jednno, "01"}, {obprtn::kod, "BETA"}, {obprtn::nazev, "Beta"}});
    // BETA goes into the deepest node, so it can be printed only if the report goes below the
    // selected Brno.
    stock().open(obtrde::table).insert({{obtrde::id, "_N3"}, {obtrde::prno, "01"}, {obtrde::prkod, "BETA"}});
    openTree().pick("seznam", "Sever").press("RIGHT").pick("seznam", "Brno");
    user.click("Menu sestav").choose("Partneři vybraného zatřídění a pod ním");
    EXPECT_EQ(user.title(), "Správce tisku");
    const QString file = shell.path() + "/zatrideni.pdf";
    user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
    const QString printed = pdfText(file);
    // Brno holds ALFA and Centrum holds BETA; Sever above them is not printed.
    EXPECT_TRUE(printed.contains("Sever › Brno") && printed.contains("Sever › Brno › Centrum"))
        << printed.toStdString();
    EXPECT_TRUE(printed.indexOf("Alfa") < printed.indexOf("Beta"))
        << "node by node, in the order of the tree";
    // ALFA is assigned to Sever too, so a second "Alfa" would mean that the node above had been
    // printed. The total of 2 is ALFA in Brno and BETA in Centrum.
    EXPECT_EQ(printed.count("Alfa"), 1) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Zatříděno celkem: 2")) << printed.toStdString();
    user.click("Skončit");
}

TEST_F(ClassificationTree, ANewNodeUnderTheRootIsNamedAndListedInTheOrderOfNames) {
    openTree().click("Nové zatř.");
    // Leaving the name box with TAB is what stores the name. The tree is then opened anew, and Jih
    // stands before Sever although it was added later.
    user.pick("seznam", "Nové zatřídění").type("jm", "Jih").press("TAB").click("Skončit");
    EXPECT_THAT(nodes(), testing::Contains("Jih < -: 0")) << "a blank parent";
    openTree();
    EXPECT_THAT(user.rows("seznam"),
                ElementsAre(ElementsAre("Zatřídění"), ElementsAre("Jih"), ElementsAre("Sever")));
    user.click("Skončit");
}

// A firm whose assignments keep their change as a date alone has them stamped with today.
TEST_F(ClassificationTree, AssignmentsAreRemovedOnlyWhenConfirmedAndStampedAsTheirFieldHolds) {
    Cursor assigned = stock().open(obtrde::table);
    // The definition is a copy; changing the field's type reaches the table only through alter.
    TableDefinition definition = assigned.database().definition(assigned.tableName());
    std::ranges::find(definition.fields, "DATOPRA", &FieldDefinition::name)->type = FieldType::Date;
    assigned.database().alter(definition);
    // Assigns ALFA to Brno a second time, so that removing one row can be told from removing the
    // partner from the node: two rows become one.
    stock()
        .open(obtrde::table)
        .insert(
            {{obtrde::id, "_N2"}, {obtrde::prno, "01"}, {obtrde::prkod, "ALFA"}, {obtrde::kontakt, "Jana"}});

    openTree().pick("seznam", "Sever").press("RIGHT").pick("seznam", "Brno");
    EXPECT_EQ(user.rows("detail").size(), 2u);
    user.pickRow("detail", 0).click("Odstranit záznam").sees("položku zrušit").click("Zrušit");
    EXPECT_EQ(user.rows("detail").size(), 2u);
    user.pickRow("detail", 0).click("Odstranit záznam").sees("položku zrušit").click("OK");
    EXPECT_EQ(user.rows("detail").size(), 1u);
    user.pick("seznam", "Sever").click("Odstranit vše").sees("položku zrušit").click("OK");
    EXPECT_TRUE(user.rows("detail").empty());
    user.click("Skončit");
    // "Odstranit vše" empties the selected node alone. Sever loses its one partner, while Brno
    // below it keeps the row left from the single removal.
    EXPECT_THAT(nodes(), UnorderedElementsAre("Sever < -: 0", "Brno < Sever: 1", "Centrum < Brno: 0"));
}

TEST_F(ClassificationTree, TheChooserShowsOnlyTheTreeAndGivesTheChosenNodesKey) {
    Value chosen;
    // The function is called directly here, and its result is assigned when the window closes. The
    // variable is captured by reference, so it is read only after a button has ended the chooser.
    user.start([&chosen] { chosen = VRATZATRIDENI(); });
    EXPECT_FALSE(user.isVisible("detail"));
    user.pick("seznam", "Sever").click("Vybrat");
    EXPECT_EQ(chosen.text().trimmed(), "_N1");
    user.start([&chosen] { chosen = VRATZATRIDENI(); });
    user.pick("seznam", "Zatřídění").click("Vybrat");
    EXPECT_EQ(chosen, Value(QString(" "))) << "the root gives a blank";
    user.start([&chosen] { chosen = VRATZATRIDENI(); });
    user.click("Skončit");
    EXPECT_EQ(chosen, Value(Decimal(0)));
}

TEST_F(ClassificationTree, StopsAtANodeThatIsItsOwnAncestor) {
    // A second row of "Sever" hangs below "Centrum"; following it would never end.
    addNode("_N1", "_N3", "Sever znovu");
    openTree();
    // The two rows are the root and Sever; the nodes below stay folded. The circle runs from Sever
    // through Brno and Centrum back to Sever, so a tree built without a stop would never get as
    // far as showing them.
    EXPECT_EQ(user.rows("seznam").size(), 2u);
    user.click("Skončit");
}

} // namespace
} // namespace tavelorn
