/*
 * Drives the list of users and the window for exclusive mode as a person would, and checks the
 * user rows that result. The first group covers adding, editing, renaming and deleting: which
 * level and status a user gets, which templates are offered or refused, and what follows a user's
 * name into other rows. The second group plays through taking the firm alone and giving it back,
 * reading the status letters of the users after each step. Rows are planted directly in the table
 * and read back from it, so the windows are tested against what is really stored.
 */
#include "users_test.h"

#include "core/access/edit_lock.h"
#include "core/access/known_users.h"
#include "core/access/secrets.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "support/sealed_secret.h"

namespace tavelorn {
namespace {

using Users = UsersTest;

TEST_F(Users, ANewOneCanLogInAndIsOneLevelBelowTheTemplate) {
    addUser("Účetní", {{sylusk::uzlevel, "B03"}});
    // The login name loses its accents, but only the plain letters are raised: "šárka" is stored
    // as "saRKA". Level B04 is one deeper than the template's B03.
    openUsers().click("Nový").type("jmeno", "Šárka").type("uzjmeno", "šárka").type("lheslo", "tajne");
    user.pick("vzorpris", "Účetní").type("lpfxpw", "Cert 1").click("Uložit");

    // Taken before the second edit, so that the stored passwords can be compared with it
    // afterwards.
    const Record added = rowOf("Šárka").record();
    EXPECT_EQ(added[sylusk::uzjmeno], "saRKA");
    EXPECT_EQ(added[sylusk::uzlevel], "B04");
    EXPECT_EQ(added[sylusk::status], "P");
    EXPECT_THAT(added[sylusk::heslo].toStdString(), testing::StartsWith("$argon2id$"));
    // The password was typed as "tajne" and is found as "TAJNE": its case does not count.
    EXPECT_EQ(findUserRows("Šárka", "TAJNE").size(), 1u);
    // Unlike the login password, which is kept as a hash, the certificate's has to be readable
    // again, with its case and blank intact.
    EXPECT_EQ(storedSecret(added, sylusk::pfxpw), "Cert 1");
    expectGivesNothingAway(added[sylusk::pfxpw], "Cert 1");
    EXPECT_THAT(user.column("polozky", "Stav"), testing::Contains("Jen přístupový vzor"));

    // After saving, the list stands on the new user, so "Opravit" opens that one without a pick.
    user.click("Opravit").type("email", "s@firma.cz").click("Uložit");
    EXPECT_EQ(rowOf("Šárka")[sylusk::heslo], added[sylusk::heslo]) << "untouched passwords stay";
    EXPECT_EQ(rowOf("Šárka")[sylusk::pfxpw], added[sylusk::pfxpw]);

    // Without a template the level is a bare C with no depth. An empty password is stored as
    // empty, not as the hash of an empty text.
    user.click("Nový").type("jmeno", "Sám").click("Uložit");
    EXPECT_EQ(rowOf("Sám")[sylusk::uzlevel], "C");
    EXPECT_EQ(rowOf("Sám")[sylusk::heslo], "");
}

// A user added while the administrator holds the firm alone waits for the firm to be shared again; a template
// of a bare level gives the first depth below it, and one of another firm none.
TEST_F(Users, ANewOneWaitsOutExclusiveModeAndTakesTheLevelBelowItsTemplate) {
    // Status V makes the logged-in user the holder of the firm, which is why Eva below gets C, not
    // the usual P.
    rowOf(session().gaktjmeno).update({{sylusk::status, "V"}});
    addUser("Vedoucí", {{sylusk::uzlevel, "A"}});
    openUsers().click("Nový").type("jmeno", "Eva").pick("vzorpris", "Vedoucí").click("Uložit");
    EXPECT_EQ(rowOf("Eva")[sylusk::uzlevel], "A01");
    EXPECT_EQ(rowOf("Eva")[sylusk::status], "C");

    // Cizí exists only in firm 2, so Host's template leads nowhere here. Saving an unrelated field
    // must leave D05 as it is and not derive a level from the foreign B.
    addUser("Host", {{sylusk::uzlevel, "D05"}, {sylusk::vzorpris, "Cizí"}});
    addUser("Cizí", {{sylusk::fino, 2}, {sylusk::uzlevel, "B"}});
    edit("Host").type("email", "h@firma.cz").click("Uložit");
    EXPECT_EQ(rowOf("Host")[sylusk::uzlevel], "D05") << "a template of another firm is not this one's";
    EXPECT_EQ(rowOf("Host")[sylusk::status], "P") << "a stored user keeps its status";
}

// A stored user may take as its template a user of another level, or of its own level no deeper than itself.
TEST_F(Users, AStoredUserIsOfferedTemplatesOfOtherLevelsOrNoDeeperThanItself) {
    // Petr at B02 is the measure: Ana at B01 is of the same letter and less deep, Bob at B03 is
    // deeper, and Cyril at C05 is of another letter, where depth does not matter. Cizí would fit
    // by level but belongs to firm 2.
    addUser("Petr", {{sylusk::uzlevel, "B02"}});
    addUser("Ana", {{sylusk::uzlevel, "B01"}});
    addUser("Bob", {{sylusk::uzlevel, "B03"}});
    addUser("Cyril", {{sylusk::uzlevel, "C05"}});
    addUser("Cizí", {{sylusk::fino, 2}, {sylusk::uzlevel, "A01"}});
    edit("Petr").click("vzorpris");
    // Reads the first column of the open drop-down list, which holds the names.
    QStringList offered;
    for (const QStringList& row : user.rows("vzorpris"))
        offered << row.value(0);
    // Closes the list without choosing, so Petr's template stays as it was.
    user.press("ESC");
    EXPECT_THAT(offered, testing::IsSupersetOf({"Ana", "Cyril"}));
    for (const char* name : {"Bob", "Petr", "Cizí"})
        EXPECT_THAT(offered, testing::Not(testing::Contains(name))) << name;
    EXPECT_LT(offered.indexOf("Ana"), offered.indexOf("Cyril")) << "in the order of levels";
}

TEST_F(Users, BothNamesAreUniqueWithinAFirm) {
    addUser("Cizí", {{sylusk::fino, 2}, {sylusk::uzjmeno, "CIZI"}});
    // The user of firm 2 is not listed.
    EXPECT_THAT(openUsers().column("polozky", "Jméno uživatele"), ElementsAre("- Správce", "_SPRAVCE"));

    user.click("Nový").type("lheslo", "x").click("Uložit").sees("Není vyplněn").click("OK");
    user.type("jmeno", "_SPRAVCE").click("Uložit").sees("již existuje").click("OK");
    // Opening the rights runs the same check as saving, so rights cannot be set under a name that
    // belongs to someone else.
    user.click("Nastavit práva").sees("již existuje").click("OK");
    // The name Cizí is free in firm 1, so this time only the login name is refused, and the focus
    // goes to that field.
    user.type("jmeno", "Cizí").type("uzjmeno", "správce").click("Uložit").sees("jiný uživatel").click("OK");
    EXPECT_EQ(user.focus(), "uzjmeno");
    user.type("uzjmeno", "cizi").click("Uložit");
    // The same login exists in firm 2, so the search is limited to firm 1. The password "x", typed
    // before the first refusal, has survived all of them.
    EXPECT_EQ(findUserRows("cizi", "x", 1).size(), 1u);
}

TEST_F(Users, ACycleOfTemplatesIsRefused) {
    // C has B as its template and B has A, so giving A the template C would close the circle. C is
    // still on offer, being of another level, and the refusal comes on saving.
    addUser("A", {{sylusk::uzlevel, "B"}});
    addUser("B", {{sylusk::uzlevel, "C01"}, {sylusk::vzorpris, "A"}});
    addUser("C", {{sylusk::uzlevel, "C02"}, {sylusk::vzorpris, "B"}});
    edit("A").pick("vzorpris", "C").click("Uložit").sees("vzor nelze použít").click("OK");
    // A new name typed in the same form must not hide the circle: the chain still ends at the
    // stored A.
    user.type("jmeno", "Jinak").click("Uložit").sees("vzor nelze použít").click("OK");
    EXPECT_EQ(rowOf("A")[sylusk::vzorpris], "");
}

TEST_F(Users, RightsAndHeirsFollowARenamedUserAndGoWithADeletedOne) {
    // Puts this session's sign on the administrator, so that the attempt to delete that user is
    // refused as one who is logged in.
    rowOf("_SPRAVCE").update({{sylusk::userident, session().gaktzamek}});
    addUser("Vzor");
    addUser("Dědic", {{sylusk::vzorpris, "Vzor"}});
    give("Vzor", "LOOK", "T");
    give("Dědic", "DEL", "T");

    edit("Vzor").type("jmeno", "Skladník").click("Uložit");
    EXPECT_THAT(rightsOf("Skladník"), ElementsAre("SK JELO LOOK=T"));
    EXPECT_THAT(rightsOf("Vzor"), ElementsAre());
    // The heir refers to its template by name, so a rename that left this field alone would cut
    // the heir off from the inherited rights.
    EXPECT_EQ(rowOf("Dědic")[sylusk::vzorpris], "Skladník");

    // The list still stands on the renamed user, who cannot go while Dědic uses it as a template.
    user.click("Smazat").sees("vzorem uživatele Dědic").click("OK");
    user.pick("polozky", "_SPRAVCE").click("Smazat").sees("přihlášen").click("OK");
    user.pick("polozky", "Dědic").click("Smazat").sees("Opravdu").click("OK");
    // At the end means that the search found no such row.
    EXPECT_TRUE(rowOf("Dědic").atEnd());
    EXPECT_THAT(rightsOf("Dědic"), ElementsAre());
}

TEST_F(Users, FoldersAreStoredRelativeAndMissingOnesAreAskedFor) {
    makeFolder("export");
    makeFolder("prijem");
    // A full path inside the start folder is stored as the part below it, in capitals and with a
    // closing backslash. The start folder itself leaves an empty text.
    edit("_SPRAVCE").type("pathexp", resolvePath("export")).type("patht", startFolder());
    // No folder "neni" exists, so leaving the field asks for one, and the folder chosen replaces
    // what was typed.
    user.type("pathimp", "neni").press("TAB").picksFile(resolvePath("prijem")).click("Uložit");
    EXPECT_EQ(rowOf("_SPRAVCE")[sylusk::pathexp], "EXPORT\\");
    EXPECT_EQ(rowOf("_SPRAVCE")[sylusk::pathimp], "PRIJEM\\");
    EXPECT_EQ(rowOf("_SPRAVCE")[sylusk::patht], "");
}

struct ExclusiveMode : UsersTest {
    // Two users are marked as working, but only the sign _PRACUJE is ever held by a test. _SPADL
    // stands for a session that ended without signing off. Zakázán is blocked, and Jinde belongs
    // to another firm, so neither may change.
    ExclusiveMode() {
        rowOf("_SPRAVCE").update({{sylusk::status, "A"}});
        addUser("Doma", {{sylusk::status, "A"}, {sylusk::userident, "_SPADL"}});
        addUser("Pracuje", {{sylusk::status, "A"}, {sylusk::userident, "_PRACUJE"}});
        addUser("Zakázán", {{sylusk::status, "B"}});
        addUser("Jinde", {{sylusk::fino, 2}});
    }

    /// Of the template, the administrator, and the four above.
    static QString states() {
        // One letter per row in table order, so the position tells the user: in "DAPABP" the third
        // is Doma and the fourth Pracuje.
        QString all;
        for (const Record& row : openTable(sylusk::table).all())
            all += row[sylusk::status];
        return all;
    }
};

TEST_F(ExclusiveMode, WaitsForThoseWhoWorkAndIsGivenBack) {
    // The sign counts as held for as long as this lock lives.
    Lock working = holdSessionSign("_PRACUJE");
    user.choose("Správa", "Výhradní režim…");
    EXPECT_FALSE(user.isEnabled("Sdílený"));
    user.click("Výhradní").sees("ještě pracují").click("Zrušit");
    // Cancelling keeps one effect: nobody holds Doma's sign, so its A has been put right to P.
    EXPECT_EQ(states(), "DAPABP");
    EXPECT_FALSE(user.isEnabled("Sdílený"));

    user.click("Výhradní").sees("ještě pracují").click("OK");
    // Confirming makes the idle Doma wait with C and marks the working Pracuje with F, while the
    // administrator keeps A until the firm is really taken.
    EXPECT_EQ(states(), "DACFBP");
    EXPECT_THAT(user.column("uzivatele", "Stav"), testing::Contains("Pracuje, po odhlášení blokován"));
    EXPECT_TRUE(user.isEnabled("Sdílený"));

    // Assigning an empty lock releases the sign, as if Pracuje had logged off, so the next click
    // goes through without a question.
    working = {};
    user.click("Výhradní");
    // The administrator holds the firm with V and the two others are shut out with U. The blocked
    // B and the P of the other firm stay.
    EXPECT_EQ(states(), "DVUUBP");
    EXPECT_FALSE(user.isEnabled("Výhradní"));

    // Closing the window does not give the firm back: the user added next still comes in as C.
    user.click("Skončit");
    openUsers().click("Nový").type("jmeno", "Nový").click("Uložit");
    EXPECT_EQ(states(), "DVUUBPC");
    user.choose("Správa", "Výhradní režim…").click("Sdílený").click("Skončit");
    // Sharing turns both U and the newcomer's C into P, and the holder's V back into A. The
    // blocked user stays blocked.
    EXPECT_EQ(states(), "DAPPBPP");
}

// A user of a state that the two buttons leave alone (here one not offered in pick lists) keeps the state,
// but no more comes in than any other while the firm is held or being taken alone.
TEST_F(ExclusiveMode, KeepsOutAUserWhoseStateItLeavesAlone) {
    addUser("Skrytý", {{sylusk::status, "M"}});
    // Reads the row afresh at each call, so every check sees the status that is stored at that
    // moment.
    const auto refusal = [] { return loginRefusal(rowOf("Skrytý").record()); };
    EXPECT_EQ(refusal(), 0);
    {
        // The block ends the life of the lock, so the click after it finds nobody working and
        // takes the firm.
        Lock working = holdSessionSign("_PRACUJE");
        user.choose("Správa", "Výhradní režim…").click("Výhradní").sees("ještě pracují").click("OK");
        // The status stays M throughout, so the refusals below have to come from the state of the
        // firm and not from the user's own row.
        EXPECT_EQ(rowOf("Skrytý")[sylusk::status], "M");
        EXPECT_EQ(refusal(), 22) << "while the firm is being taken alone";
        EXPECT_EQ(loginRefusal(rowOf("_SPRAVCE").record()), 0) << "the requester may come back to finish";
    }
    user.click("Výhradní");
    EXPECT_EQ(rowOf("_SPRAVCE")[sylusk::status], "V");
    EXPECT_EQ(rowOf("Skrytý")[sylusk::status], "M");
    EXPECT_EQ(refusal(), 22) << "while the firm is held alone";
    EXPECT_EQ(loginRefusal(rowOf("_SPRAVCE").record()), 0) << "the holder comes in";
    user.click("Sdílený");
    EXPECT_EQ(rowOf("Skrytý")[sylusk::status], "M");
    EXPECT_EQ(refusal(), 0);
}

} // namespace
} // namespace tavelorn
