#include "users_test.h"

#include "codelists/editors/baseedit.h"
#include "codelists/properties/vlastnosti.h"
#include "handles/symods.h"
#include "handles/syprop.h"
#include "handles/sypval.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {
namespace {

/// A location with its additional properties.
struct LocationCard : baseedit {
    explicit LocationCard(const EditorCall& call) : baseedit(call, "Karta", KeyCheck{skjelo::lokace}) {}
    Layout fields() override {
        return Column{Form{{"Kód", field(skjelo::lokace)}},
                      Pages{Page{"Vlastnosti", make<vlastnosti>("SKJELO", skjelo::lokace)}}};
    }
};

/// Rights and settings of the list window and its editors, each set in the firm's rights as the administrator
/// sets it, and seen on the window that the user opens.
struct Switches : UsersTest {
    Switches() { registerEditor<LocationCard>(registry(), "vlcard"); }

    User& openList(const QString& code, const QString& tag, const QString& editor = {}) {
        return user.start(
            [=] { GENCISLCLAS("sycisl", {.code = code, .unit = "01", .tag = tag, .editor = editor}); });
    }
    static void defineProperty(const QString& code, const QString& text, const QString& right = {}) {
        openTable(syprop::table)
            .insert({{syprop::cisel, "SKJELO"},
                     {syprop::vlastn, code},
                     {syprop::popis, text},
                     {syprop::pravo, right}});
        openTable(sypval::table)
            .insert({{sypval::cisel, "SKJELO"},
                     {sypval::vlastn, code},
                     {sypval::vkod, "X"},
                     {sypval::popis, "hodnota"}});
    }
};

TEST_F(Switches, ListButtonsFollowTheRightsOfTheirList) {
    struct Case {
        const char* code;
        const char* tag;
        std::vector<std::pair<const char*, bool>> rights;
        const char* button;
        bool shown;
    };
    const Case cases[]{
        {"SKJELO", "lokace", {{"EDIT", false}, {"LOOK", false}}, "edituj", false},
        {"SKJELO", "lokace", {{"EDIT", false}, {"LOOK", true}}, "edituj", true},
        // The links of posting groups follow from the groups: they are never added or deleted by hand.
        {"UCPRKD", "kod", {{"INS", true}, {"DEL", true}}, "vloz", false},
        {"UCPRKD", "kod", {{"INS", true}, {"DEL", true}}, "zrus", false},
        {"UCKODP", "kodp", {{"INS", true}, {"DEL", true}}, "vloz", true},
        {"UCKODP", "kodp", {{"INS", true}, {"DEL", true}}, "zrus", true},
    };
    for (const Case& c : cases) {
        const QString list = QString(c.code).mid(2);
        for (const auto& [right, value] : c.rights)
            firm.set(right, value, {QString(c.code).left(2), list});
        openList(c.code, c.tag, "skjled");
        EXPECT_EQ(user.isVisible(c.button), c.shown) << c.code << ' ' << c.button;
        user.click("Zavřít");
    }
}

TEST_F(Switches, WhoMayNeitherLookNorEditOpensNoRowFromTheList) {
    firm.set("EDIT", false, {"SK", "JELO"});
    for (const bool mayLook : {false, true}) {
        firm.set("LOOK", mayLook, {"SK", "JELO"});
        openList("SKJELO", "lokace", "skjled").doubleClickRow("polozky", 0);
        EXPECT_EQ(user.windows().size(), mayLook ? 2 : 1) << mayLook;
        if (mayLook)
            user.click("Zavřít");
        user.click("Zavřít");
    }
}

TEST_F(Switches, PropertiesAreOrderedByCodeOnlyWithTheRightKody) {
    defineProperty("A", "Zeď");
    defineProperty("B", "Brána");
    for (const bool byCode : {false, true}) {
        firm.set("KODY", byCode, {"SK", "JELO"});
        openList("SKJELO", "lokace", "vlcard").click("Opravit").page("Vlastnosti");
        EXPECT_EQ(user.column("vlastn", "Vlastnost"),
                  byCode ? QStringList({"Zeď", "Brána"}) : QStringList({"Brána", "Zeď"}));
        user.click("Skončit").click("Zavřít");
    }
}

TEST_F(Switches, APropertyWithARightIsSetOnlyByWhoHoldsIt) {
    defineProperty("TREZOR", "Trezor", "TREZOR");
    for (const bool holds : {false, true}) {
        firm.set("TREZOR", holds, {"SK", "JELO"});
        openList("SKJELO", "lokace", "vlcard").click("Opravit").page("Vlastnosti").pick("vlastn", "Trezor");
        EXPECT_EQ(user.isEnabled("vlkod"), holds);
        user.click("Skončit").click("Zavřít");
    }
}

TEST_F(Switches, TheUnitsOfAModuleThatKeepsNoneCannotBeAdded) {
    for (const char* kept : {"U", ""}) {
        Cursor modules = openTable(symods::table, "kod");
        ASSERT_TRUE(modules.seek("FV"));
        modules.update({{symods::jednupr, kept}});
        user.choose("Správa", "Jednotky").type("modul", "FV").press("TAB");
        EXPECT_EQ(user.isVisible("vloz"), QString(kept).isEmpty()) << kept;
        user.type("modul", "SK").press("TAB");
        EXPECT_TRUE(user.isVisible("vloz"));
        user.click("Zavřít");
    }
}

TEST_F(Switches, AUserAddedDuringExclusiveModeIsBlocked) {
    for (const char* state : {"A", "V"}) {
        rowOf("_SPRAVCE").update({{sylusk::status, state}});
        const QString name = QString("Nový ") + state;
        openUsers()
            .click("Nový")
            .type("jmeno", name)
            .type("uzjmeno", name)
            .type("lheslo", "x")
            .click("Uložit");
        EXPECT_EQ(rowOf(name)[sylusk::status], state == QString("V") ? "C" : "P") << state;
        user.click("Zavřít");
    }
}

} // namespace
} // namespace tavelorn
