/*
 * Plays a user's keys and picks on combo boxes, list boxes and a tree, and checks both what is
 * shown and what reaches the bound variable. A test builds its control, hands it to show(), which
 * puts it in a window ahead of the field "dalsi", and then acts through User. Focus on "dalsi"
 * therefore means that the control has let the user go.
 */
#include "platform/forms/lists/sample.h"
#include "platform/values/array.h"

namespace tavelorn::lists_sample {
namespace {

using testing::ElementsAre;

TEST(ComboBox, ShowsOneColumnAndStoresAnother) {
    User user;
    int kind = 2, checks = 0;
    auto& combo = field<ComboBox>("druh", kind).shownColumn(1).clearable();
    // The array is read two cells to a row, so column 0 holds the stored number and column 1 the
    // text shown: kind 2 appears as "Výdej".
    combo.items(Items::of(Array({1, "Příjem", 2, "Výdej", 3, "Převod"}, 2)));
    show(user, combo.valid([&] { return ++checks, kind != 3; }));
    EXPECT_EQ(user.text("druh"), "Výdej");
    EXPECT_THAT(user.rows("druh")[2], ElementsAre("3", "Převod"));
    EXPECT_THAT([&] { user.pick("druh", "Dar"); },
                testing::ThrowsMessage<UserFailure>(testing::HasSubstr("1 | Příjem\n2 | Výdej")));

    // The refused choice costs one check and leaves kind at 2; "Příjem" costs the second, and the
    // TAB after it adds none.
    EXPECT_EQ(user.pick("druh", "Převod").text("druh"), "Výdej") << "a refused choice goes back";
    EXPECT_EQ(user.pick("druh", "Příjem").press("TAB").focus(), "dalsi");
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(checks, 2) << "leaving does not ask again";

    // The letters lead to "Převod", whose 3 the validation refuses, so the tab does not get out.
    // DEL then empties the box, which an int stores as 0.
    EXPECT_EQ(user.type("druh", "pře\t").focus(), "druh");
    EXPECT_EQ(user.press("DEL").text("druh"), "");
    EXPECT_EQ(kind, 0);
}

TEST(ComboBox, ReadsItsCursorOnlyWhenAndAsFarAsNeeded) {
    User user;
    Cursor table = goods(2000);
    int loads = 0;
    QString chosen = code(2), name;
    auto& combo = field<ComboBox>("kod", chosen).items([&] {
        return ++loads, Items::of(table, {kod, nazev});
    });
    show(user, combo.valid([&] { name = combo.chosenItem()->record[nazev]; }));
    EXPECT_EQ(user.text("kod"), code(2));
    // The stored code is itself the shown column, so the box can display it without asking for its
    // items.
    EXPECT_EQ(loads, 0);

    user.press("ALT+DOWN", "DOWN", "ENTER");
    EXPECT_EQ(chosen, code(3));
    EXPECT_EQ(name, "Zboží 3");
    EXPECT_LT(combo.items().countRead(), 500);
    // Reading the list must not move the caller's cursor, which goods() left on the first row.
    EXPECT_EQ(table[kod], code(1));
}

TEST(ComboBox, AValidationCanNarrowTheListAndDropItDown) {
    User user;
    Cursor table = goods(30);
    QString typed;
    auto& combo = field<ComboBox>("kod", typed).editable();
    combo.upper();
    show(user, combo.valid([&] {
        if (table.seek(typed))
            return true;
        // The range goes on a clone, so that the next seek still searches the whole table. With
        // K0002 typed, the list holds K00020 to K00029, ten rows; DOWN from K00024 then gives
        // K00025, which the seek finds.
        combo.items(Items::of(table.clone().setRange({Prefix{typed}}), {kod})).dropDown();
        return false;
    }));

    user.type("k0002\n");
    EXPECT_EQ(user.rows("kod").size(), 10);
    EXPECT_EQ(user.type("k00024").press("DOWN", "TAB").focus(), "dalsi");
    EXPECT_EQ(typed, code(25));
}

TEST(ComboBox, AMaskSaysWhatMayBeTypedAsInATextBox) {
    User user;
    QString number;
    auto& combo = field<ComboBox>("doklad", number).editable();
    combo.items(Items::of(Array({"UD01", "UD02"}, 1))).mask("XXXX99999999");
    show(user, combo);
    // The mask takes four characters and eight digits. The x comes fifth, where a digit belongs,
    // and is dropped, which leaves eleven characters of the twelve.
    user.type("doklad", "ud01x0000007");
    EXPECT_EQ(user.text("doklad"), "ud010000007") << "a letter where a digit belongs is not taken";
    user.type("doklad", "UD0100000012345").sees("Nejvyšší počet znaků je 12");
    EXPECT_EQ(user.text("doklad"), "UD0100000012345") << "what does not fit is not cut";
    EXPECT_EQ(user.press("TAB").focus(), "doklad");
}

TEST(ListBox, RowsAreMarkedAndMovedWithTheirMarks) {
    User user;
    auto& list = field<ListBox>("sloupce").checkable().movable().items({"Kód", "Název", "Cena"});
    show(user, list);

    // Cena starts at index 2, so two moves bring it to the top and the third changes nothing. DOWN
    // then moves the selection to Kód, while the mark stays with Cena at index 0.
    user.pick("sloupce", "Cena").press("SPACE", "CTRL+UP", "CTRL+UP", "CTRL+UP", "DOWN");
    EXPECT_THAT(user.rows("sloupce"),
                ElementsAre(ElementsAre("Cena"), ElementsAre("Kód"), ElementsAre("Název")));
    EXPECT_THAT(list.checkedIndexes(), ElementsAre(0));
    EXPECT_EQ(list.value(), "Kód");
    EXPECT_EQ(user.type("n").text("sloupce"), "Název");
}

TEST(ListBox, SelectsSeveralRows) {
    User user;
    auto& list = field<ListBox>("zbozi").multiple().items(Items::of(goods(5), {kod, cena}));
    show(user, list.columns({0, {"Cena", 10}}));

    // The price 2 001,00 is at index 1, and the two extensions select 1 to 3. The move with
    // Control takes index 2 out again and keeps the others.
    user.pick("zbozi", "2 001,00").press("SHIFT+DOWN", "SHIFT+DOWN");
    list.moveTo(2, Qt::ControlModifier);
    EXPECT_THAT(list.selectedIndexes(), ElementsAre(1, 3));
    EXPECT_THAT(user.headers("zbozi"), ElementsAre("Cena"));
}

TEST(Tree, LoadsBranchesOnceAndKeepsTheSelectionInView) {
    User user;
    QStringList told;
    auto& tree = field<Tree>("prava").columns({"Právo"});
    tree.addNode("", "SK", "Sklady").lazy = true;
    tree.addNode("", "UC", "Účetnictví");
    tree.changed([&] { told << tree.value().text(); }).toggled([&](TreeNode& node) {
        told << "x" + node.key();
    });
    show(user, tree.loadChildren(
                   [&](TreeNode& node) { tree.addNode(node.key(), "EDIT", "Úpravy").checked = false; }));

    // The branch is opened twice. Were its children loaded again, addNode would throw for the
    // second EDIT, as it does below for UC.
    user.pick("prava", "Sklady").press("RIGHT", "LEFT", "RIGHT", "DOWN", "SPACE");
    EXPECT_THAT(user.column("prava", "Právo"), ElementsAre("Sklady", "Úpravy", "Účetnictví"));
    EXPECT_EQ(tree.node("EDIT")->checked, true);

    // Collapsing SK hides the selected EDIT, so the selection passes to SK and is told as a change
    // before UC is picked.
    user.start([&] { tree.collapse("SK"); }).pick("prava", "Účetnictví");
    EXPECT_THAT(told, ElementsAre("SK", "EDIT", "xEDIT", "SK", "UC"));

    user.start([&] { tree.removeNode("SK"); });
    EXPECT_EQ(tree.node("EDIT"), nullptr);
    EXPECT_EQ(user.text("prava"), "Účetnictví");
    EXPECT_THROW(tree.addNode("", "UC", "Podruhé"), Error);
    EXPECT_THROW(tree.addNode("SK", "NOVY", "Bez rodiče"), Error);
}

} // namespace
} // namespace tavelorn::lists_sample
