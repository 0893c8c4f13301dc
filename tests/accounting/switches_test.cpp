/*
 * Checks how a flag, a filled field, a named function or a dependent row changes what the
 * accounting code lists let the user enter. The tests work through the editors as a user does, and
 * change tables directly where the deciding value lies in another list. Editors are opened anew
 * after such a change, so that they show its effect. An editor left with unsaved input asks before
 * it closes, and the tests answer with OK before closing the list under it.
 */
#include "accounting/module.h"
#include "handles/symods.h"
#include "handles/uckodm.h"
#include "handles/ucmevi.h"
#include "platform/formula/registry.h"
#include "support/editors_test.h"
#include "support/offered_rights.h"

namespace tavelorn {
namespace {

using testing::Contains;
using testing::Not;

/// The flags of rows, of this code list or of another, that decide what an accounting editor lets the user
/// enter, each set as the user sets it or in the firm's data.
struct AccountingSwitches : EditorsTest {
    AccountingSwitches() : EditorsTest(registerAccounting) {}

    // Leaves the new row's editor open above its list, so a caller has two windows to close.
    User& openNew(const QStringList& menu) {
        return user.choosePath(QStringList{"Číselníky"} + menu).click("Nový");
    }
    QStringList codesIn(const QString& combo) {
        QStringList codes;
        // The code is the first column, trimmed so that padding does not spoil a comparison; a row
        // without cells gives an empty code, as first() needs at least one.
        for (const QStringList& row : user.rows(combo))
            codes << (row.isEmpty() ? QString() : row.first().trimmed());
        return codes;
    }
};

TEST_F(AccountingSwitches, AFieldIsOpenOnlyWhileTheFieldItDependsOnIsSet) {
    struct Case {
        QStringList menu;
        QString control, dependent;
        std::function<void(User&, bool)> set; ///< sets or clears the control as the user does
    };
    // Shared by the two lists whose control is modul; DEL empties the field again.
    const auto module = [](User& user, bool set) {
        if (set)
            user.pick("modul", "PO");
        else
            user.click("modul").press("DEL");
    };
    const Case cases[] = {
        {{"Účetní", "Typy plateb"}, "modul", "jednno", module},
        {{"Účetní", "Pořadí automatických úhrad"}, "modul", "jednno", module},
        {{"Účetní", "Měny"},
         "bamodul",
         "bano",
         [](User& user, bool set) {
             if (set)
                 user.pick("bamodul", "BA");
             else
                 user.click("bamodul").press("DEL");
         }},
        {{"Skladové", "Měrné jednotky"},
         "zbozi",
         "balik",
         [](User& user, bool set) { user.check("zbozi", set); }},
        {{"Účetní", "Položky finančních analýz"},
         "ucetno",
         "typakce",
         [](User& user, bool set) { user.type("ucetno", set ? "311" : "").press("TAB"); }},
    };
    // The dependent field is read before, while and after the control is set, so one that opens
    // but does not close again is caught too.
    for (const Case& row : cases) {
        openNew(row.menu);
        const std::string what = row.menu.last().toStdString();
        EXPECT_FALSE(user.isEnabled(row.dependent)) << what;
        row.set(user, true);
        EXPECT_TRUE(user.isEnabled(row.dependent)) << what;
        row.set(user, false);
        EXPECT_FALSE(user.isEnabled(row.dependent)) << what << ", cleared again";
        // Set once more, so that the editor holds a change and its close brings up the question
        // that OK answers.
        row.set(user, true);
        user.closeWindow().sees("").click("OK").closeWindow();
    }
}

// Each list checks a row before its save with the function that its own catalogue row names, and keeps a row
// that the function refuses unsaved.
TEST_F(AccountingSwitches, EachListChecksARowWithTheFunctionItsCatalogueRowNames) {
    int asked = 0;
    // The comma counts the call and then yields false, so every row put to this function is
    // refused.
    registry().routine("Odmitni", [&asked](const QString&) { return ++asked, false; });
    const struct {
        QStringList menu;
        const char *list, *key, *value;
    } lists[] = {
        {{"Účetní", "Dokladové účetní skupiny"}, "KODP", "kodp", "ZKOUS"},
        {{"Účetní", "Nákladové skupiny náhrad"}, "KODN", "kodn", "ZKOUSKA"},
        {{"Účetní", "Dopravní prostředky"}, "CPDO", "doprava", "ZKOUSKA"},
        {{"Účetní", "Tuzemské cestovní náhrady"}, "CPNA", "datum", "01.01.2030"},
    };
    // The reference matters: the count below takes each row's position from its address within the
    // array, which a copy would not have.
    for (const auto& each : lists) {
        grantOffered(firm, "KONTRAKCE", QString("Odmitni"), {"UC", each.list});
        openNew(each.menu).type(each.key, each.value).click("Uložit");
        // One call per save: the first list is at position 0 and expects 1, the fourth expects 4.
        EXPECT_EQ(asked, &each - lists + 1) << each.list;
        user.closeWindow().sees("").click("OK").closeWindow();
    }
}

TEST_F(AccountingSwitches, APaymentTypeNamesOnlyAModuleThatPaysWithoutStock) {
    openNew({"Účetní", "Typy plateb"});
    EXPECT_THAT(codesIn("modul"), Contains("PO"));
    EXPECT_THAT(codesIn("modul"), Not(Contains("PP"))) << "direct sale keeps stock";
    EXPECT_THAT(codesIn("modul"), Not(Contains("FV"))) << "an invoice does not pay";
    user.closeWindow().closeWindow();

    Cursor modules = openTable(symods::table, "kod");
    ASSERT_TRUE(modules.seek("PP"));
    // Clearing the stock flag is the one change between the two openings, so it alone explains why
    // PP is now offered.
    modules.update({{symods::issklad, false}});
    openNew({"Účetní", "Typy plateb"});
    EXPECT_THAT(codesIn("modul"), Contains("PP"));
}

TEST_F(AccountingSwitches, AnAssetGroupKeepsItsKindWhileACardBelongsToIt) {
    openTable(uckodm::table).insert({{uckodm::kodm, "STROJE"}, {uckodm::typm, 1}});
    // The unused case has to come first, because the card inserted in the second turn stays.
    for (const bool used : {false, true}) {
        if (used) {
            // The card belongs to an asset unit, so that unit is in force for the insert and its
            // scope ends with this block, before the menu is used.
            const UnitScope assets(Unit(firm.database(), "MA", "01"));
            openTable(ucmevi::table).insert({{ucmevi::kodm, "STROJE"}});
        }
        user.choose("Číselníky", "Účetní", "Účetní skupiny majetku")
            .pick("polozky", "STROJE")
            .click("Opravit");
        EXPECT_EQ(user.isEnabled("typm"), !used) << used;
        user.closeWindow().closeWindow();
    }
}

} // namespace
} // namespace tavelorn
