// The windows over the item group tree and the filtered item list, acting on a row that another login deleted
// while the user stood on it: each action is refused with the message that the row is gone, and the rest
// stays.

#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "group_members.h"
#include "handles/skcisl.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

using namespace testing;

const QString goneRow = "Není vybrán žádný záznam, nebo jej mezitím někdo odstranil.";

struct GroupTreeRows : EditorsTest {
    GroupTreeRows() : EditorsTest(registerStockCodeLists) {}
    /// NARADI at the top holds K1 and K2.
    void makeTree() {
        goods.insert({{skcisl::kod, "NARADI"},
                      {skcisl::popis, "Nářadí"},
                      {skcisl::rozklad, true},
                      {skcisl::aktivni, true}});
        for (const char* code : {"K1", "K2"})
            goods.insert({{skcisl::kod, code}, {skcisl::aktivni, true}, {skcisl::kodz, "ZBOZI"}});
        addMember(members, "", "NARADI");
        addMember(members, "NARADI", "K1");
        addMember(members, "NARADI", "K2");
    }
    static void deleteElsewhere(Cursor& row) {
        GuardedTransaction transaction(row.database());
        MainDele(row);
        transaction.commit();
    }
    /// Empties both tables for the next case, as the user has closed the window.
    void clear() {
        for (Cursor* table : {&goods, &members})
            while (table->top())
                deleteElsewhere(*table);
    }
    bool isMember(const QString& group, const QString& item) {
        return members.locate([&](const Record& row) {
            return row[skvkus::kod].trimmed() == group && row[skvkus::kompkod].trimmed() == item;
        });
    }

    Cursor goods = openTable(skcisl::table, "kod");
    Cursor members = openTable(skvkus::table, "kod");
};

// K1's membership of NARADI is deleted; K1's card and K2's membership stay.
TEST_F(GroupTreeRows, AMemberDeletedMeanwhileIsNotActedOn) {
    for (const char* menu : {"Strom skupin zboží", "Zboží ve stromu skupin"}) {
        for (const char* action : {"Opravit", "Smazat", "Přehled"}) {
            if (QString(menu) == "Strom skupin zboží" && QString(action) == "Přehled")
                continue; // that window has no overview
            SCOPED_TRACE(QString(menu) + " " + action);
            makeTree();
            user.choose("Číselníky", "Skladové", menu);
            if (QString(menu) == "Strom skupin zboží")
                user.pick("polozky", "NARADI").click(">");
            else
                user.pick("seznam", "Nářadí");
            user.pick("polozky", "K1");
            const QString title = user.title();
            ASSERT_TRUE(isMember("NARADI", "K1"));
            deleteElsewhere(members);
            user.click(action).sees(goneRow).click("OK");
            EXPECT_EQ(user.title(), title);
            EXPECT_TRUE(goods.seek("K1"));
            EXPECT_TRUE(isMember("NARADI", "K2"));
            user.closeWindow();
            clear();
        }
    }
}

// Without JENVETEV the top's blank group, trimmed, is the beginning of every group: the list opens on every
// member in the order of groups and codes.
TEST_F(GroupTreeRows, WithoutTheOwnBranchRightTheTreeListOpensOnEveryMember) {
    makeTree();
    firm.set("JENVETEV", false, {"SK", "VKUS"});
    user.choose("Číselníky", "Skladové", "Zboží ve stromu skupin");
    QStringList codes;
    for (const QStringList& row : user.rows("polozky"))
        codes << row.value(0);
    EXPECT_THAT(codes, ElementsAre("NARADI", "K1", "K2"));
}

// The filtered item list shows K1, whose card another login deleted.
TEST_F(GroupTreeRows, AnItemDeletedMeanwhileIsNotActedOnInTheFilteredList) {
    for (const char* action : {"Opravit", "Smazat", "Přehled"}) {
        SCOPED_TRACE(action);
        makeTree();
        user.choose("Číselníky", "Skladové", "Zboží s výběrem").pick("polozky", "K1");
        const QString title = user.title();
        ASSERT_TRUE(goods.seek("K1"));
        deleteElsewhere(goods);
        user.click(action).sees(goneRow).click("OK");
        EXPECT_EQ(user.title(), title);
        EXPECT_TRUE(goods.seek("K2"));
        user.closeWindow();
        clear();
    }
}

} // namespace
} // namespace tavelorn
