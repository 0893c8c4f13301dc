// The key picker "Výběr klíče" over the item group tree, as a formula asks for it by its routine.

#include "group_members.h"
#include "handles/skcisl.h"
#include "platform/formula/formula.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

/// NAR (tools) and ELEK (electrics, with an accounting group) at the top; below NAR the group RUC with a
/// member of its own, the set SADA (an accounting group, members of its own) and the plain item KLADIVO.
struct GroupKeyPicker : EditorsTest {
    GroupKeyPicker() : EditorsTest(registerStockCodeLists) {
        item("NAR", "Nářadí", true, "");
        item("ELEK", "Elektro", true, "ZBOZI");
        item("RUC", "Ruční nářadí", true, "");
        item("SADA", "Sada klíčů", true, "ZBOZI");
        item("KLADIVO", "Kladivo", false, "ZBOZI");
        for (const auto& [group, member] : std::vector<std::pair<QString, QString>>{{"", "NAR"},
                                                                                    {"", "ELEK"},
                                                                                    {"NAR", "RUC"},
                                                                                    {"NAR", "SADA"},
                                                                                    {"NAR", "KLADIVO"},
                                                                                    {"RUC", "KLADIVO"},
                                                                                    {"SADA", "KLADIVO"}})
            addMember(members, group, member);
    }
    void item(const QString& code, const QString& name, bool group, const QString& accounting) {
        items.insert({{skcisl::kod, code},
                      {skcisl::popis, name},
                      {skcisl::upopis, upper(name)},
                      {skcisl::rozklad, group},
                      {skcisl::kodz, accounting}});
    }
    /// What the routine gives its caller once the user has ended the picker with the button.
    QString picked(const QString& node, const QString& button, bool openAndGoDown = false) {
        QString result = "unanswered";
        user.start([&] { result = Formula("VRATSKVKUSKLIC()").evaluate().text(); });
        EXPECT_EQ(user.title(), "Výběr klíče");
        if (!node.isEmpty())
            user.pick("strom", node);
        if (openAndGoDown) {
            user.press("RIGHT", "DOWN");
            EXPECT_EQ(user.rows("strom"),
                      (std::vector<QStringList>{{"Elektro"}, {"Nářadí"}, {"Ruční nářadí"}}));
        }
        user.click(button);
        EXPECT_TRUE(user.windows().filter("Výběr klíče").isEmpty());
        return result;
    }

    Cursor items = openTable(skcisl::table, "kod");
    Cursor members = openTable(skvkus::table, "kod");
};

// Worked by hand: the tops are NAR and ELEK (ELEK although it has an accounting group); below NAR only RUC
// is a node (SADA has an accounting group, KLADIVO is no group). NAR opened, the tree reads Elektro, Nářadí,
// Ruční nářadí (the rows of a level walked in the tag's order, ELEK before NAR). "Vybrat" on "Ruční nářadí"
// gives RUC, on "Elektro" ELEK, each padded to the width of the group code; "Skončit" gives empty text.
TEST_F(GroupKeyPicker, GivesThePickedGroupsCodeOrNothing) {
    const QString hand = picked("Nářadí", "Vybrat", true);
    const QString electrics = picked("Elektro", "Vybrat");
    EXPECT_EQ(hand.trimmed(), "RUC");
    EXPECT_EQ(electrics.trimmed(), "ELEK");
    EXPECT_EQ(hand.size(), electrics.size()) << "both padded to the width of the group code";
    EXPECT_GT(hand.size(), 4);
    EXPECT_EQ(picked("Nářadí", "Skončit"), "");
    EXPECT_EQ(picked("", "Skončit"), "");
}

} // namespace
} // namespace tavelorn
