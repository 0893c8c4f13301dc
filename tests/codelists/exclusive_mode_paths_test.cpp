// The roads of the exclusive mode that start from a shared firm or from a request left pending: taken alone
// at once, given back after the answer yes, and a request of another administrator found on opening.

#include "core/access/edit_lock.h"
#include "users_test.h"

namespace tavelorn {
namespace {

struct ExclusiveModePaths : UsersTest {
    ExclusiveModePaths() {
        rowOf("_SPRAVCE").update({{sylusk::status, "A"}});
        addUser("Doma", {{sylusk::status, "A"}, {sylusk::userident, "_SPADL"}});
        addUser("Pracuje", {{sylusk::status, "P"}, {sylusk::userident, "_PRACUJE"}});
        addUser("Prošlý", {{sylusk::status, "E"}});
        addUser("Vzor", {{sylusk::status, "D"}});
        addUser("Jinde", {{sylusk::fino, 2}});
    }
    /// The states of the firm's administrator and of the five above, in that order.
    static QString states() {
        QString all;
        for (const char* name : {"_SPRAVCE", "Doma", "Pracuje", "Prošlý", "Vzor"})
            all += rowOf(name)[sylusk::status];
        Cursor elsewhere = openTable(sylusk::table, "jmeno");
        EXPECT_TRUE(elsewhere.seek("Jinde", 2));
        return all + elsewhere[sylusk::status];
    }
    User& openMode() { return user.choose("Správa", "Výhradní režim…"); }
};

// Nobody else logged in (Doma's session sign is left behind but held by no one): the firm is taken alone at
// once, without a question; the expired and the template user keep their states, another firm's user too.
TEST_F(ExclusiveModePaths, TheRequesterAloneTakesTheFirmAtOnce) {
    openMode();
    EXPECT_EQ(user.title(), "Nastavení výhradního/sdíleného režimu");
    QStringList listed;
    for (const QStringList& row : user.rows("uzivatele"))
        listed << row;
    EXPECT_THAT(listed, testing::IsSupersetOf({"Doma", "Pracuje", "Prošlý", "Vzor"}));
    EXPECT_THAT(listed, testing::Not(testing::Contains("Jinde"))) << "a user of another firm";
    EXPECT_TRUE(user.isEnabled("Výhradní"));
    EXPECT_FALSE(user.isEnabled("Sdílený"));
    user.click("Výhradní");
    EXPECT_EQ(states(), "VUUEDP");
    EXPECT_FALSE(user.isEnabled("Výhradní"));
    EXPECT_TRUE(user.isEnabled("Sdílený"));
    user.click("Sdílený");
    EXPECT_EQ(states(), "APPEDP");
    EXPECT_TRUE(user.isEnabled("Výhradní"));
    EXPECT_FALSE(user.isEnabled("Sdílený"));
}

// After the answer yes the request stays pending: "Sdílený" is enabled though the requester is not "V", and
// it gives back "A" to who works and "P" to who does not, the requester's own state untouched but for "V".
TEST_F(ExclusiveModePaths, APendingRequestIsWithdrawnByShared) {
    Lock working = holdSessionSign("_PRACUJE");
    openMode().click("Výhradní").sees("ještě pracují").click("OK");
    EXPECT_EQ(states(), "ACFEDP");
    EXPECT_TRUE(user.isEnabled("Sdílený"));
    EXPECT_TRUE(user.isEnabled("Výhradní"));
    user.click("Sdílený");
    EXPECT_EQ(states(), "APAEDP");
    EXPECT_FALSE(user.isEnabled("Sdílený"));
}

// A request that another administrator left pending enables "Sdílený" as soon as the window opens.
TEST_F(ExclusiveModePaths, ARequestOfAnotherAdministratorEnablesSharedOnOpening) {
    rowOf("Doma").update({{sylusk::status, "C"}});
    openMode();
    EXPECT_TRUE(user.isEnabled("Sdílený"));
    EXPECT_TRUE(user.isEnabled("Výhradní"));
    user.click("Sdílený");
    EXPECT_EQ(states(), "APPEDP");
}

} // namespace
} // namespace tavelorn
