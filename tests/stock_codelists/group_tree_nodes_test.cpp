// The nodes of the item group tree, as they are keyed and labelled from the group rows and the item cards.

#include "group_tree_fixture.h"

namespace tavelorn {
namespace {

struct GroupTreeNodes : GroupTreeFixture {
    void item(const QString& code, const QString& name, bool group = true, const QString& accounting = {}) {
        items.insert({{skcisl::kod, code},
                      {skcisl::popis, name},
                      {skcisl::rozklad, group},
                      {skcisl::kodz, accounting}});
    }
};

// Keys spell the path from the top with trimmed codes; a top-level group without a description is shown by
// its code; a member without an item card is no node at the top nor below; a group in two groups is a node in
// each. The kept tree, filled by the first build, gives the same nodes.
TEST_F(GroupTreeNodes, KeysSpellThePathAndTextsComeFromTheCards) {
    item("A", "Stroje");
    item("B", "Brusky");
    item("C", "Úhlové");
    item("BEZ", "");
    item("D", "Dílna");
    for (const auto& [group, member] : std::vector<std::pair<QString, QString>>{{"", "A"},
                                                                                {"", "BEZ"},
                                                                                {"", "DUCH"},
                                                                                {"", "D"},
                                                                                {"A", "B"},
                                                                                {"A", "NIKDO"},
                                                                                {"B", "C"},
                                                                                {"D", "B"}})
        addMember(members, group, member);
    const QStringList tree{"#A=Stroje", "#A|B=Brusky", "#A|B|C=Úhlové", "#BEZ=BEZ",
                           "#D=Dílna",  "#D|B=Brusky", "#D|B|C=Úhlové"};
    EXPECT_THAT(built(TreeSource::Kept), testing::ElementsAreArray(tree));
    EXPECT_THAT(built(TreeSource::Kept), testing::ElementsAreArray(tree)) << "from the kept tree";
    EXPECT_THAT(built(TreeSource::Tables), testing::ElementsAreArray(tree));
    EXPECT_EQ(groupOfNode("#A|B|C"), "C");
    EXPECT_EQ(groupOfNode("#BEZ"), "BEZ");
}

// A build from the tables keeps nothing: the first build that keeps the tree after it still reads the tables
// as they are then, and only later ones are served from what it kept.
TEST_F(GroupTreeNodes, ABuildFromTheTablesKeepsNothing) {
    item("A", "Stroje");
    addMember(members, "", "A");
    EXPECT_THAT(built(TreeSource::Tables), ElementsAre("#A=Stroje"));
    item("B", "Brusky");
    addMember(members, "", "B");
    EXPECT_THAT(built(TreeSource::Kept), ElementsAre("#A=Stroje", "#B=Brusky"));
    item("C", "Cirkulárky");
    addMember(members, "", "C");
    EXPECT_THAT(built(TreeSource::Kept), ElementsAre("#A=Stroje", "#B=Brusky"));
}

} // namespace
} // namespace tavelorn
