/*
 * Sets a right, a setting, a stored row or a public variable, opens the window that depends on it,
 * and checks what the user sees or what is stored. Most tests run one window through several
 * values of its switch and close it after each round, so that the next opening reads the new
 * value. Lists are started through their launcher, which lets a test name the editor, while
 * administration windows are reached through the menu. Two tests look behind the windows: the
 * partner card is replaced by a small form whose arguments are recorded, and the import's file
 * dialog by a scripted prompter.
 */
#include "users_test.h"

#include "codelists/editors/baseedit.h"
#include "codelists/launchers/imports.h"
#include "codelists/properties/vlastnosti.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/syprop.h"
#include "handles/sypval.h"
#include "handles/tridy.h"
#include "handles/vkcisl.h"
#include "platform/files/files.h"
#include "support/scripted_prompter.h"
#include "ui/launchers/code_lists.h"
#include "ui/launchers/documents.h"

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

/// Stands for the partner card, whose class lies above this folder.
struct PartnerCard : mainform {
    explicit PartnerCard(const QString& caption) : mainform(caption) {}
    Layout layout() override { return field("text"); }
};

/// Rights and settings of the list window and its editors, each set in the firm's rights as the administrator
/// sets it, and seen on the window that the user opens.
struct Switches : UsersTest {
    // The lists know their editor by name alone, so vlcard has to be registered before a test
    // opens a row with it.
    Switches() { registerEditor<LocationCard>(registry(), "vlcard"); }

    // Without an editor the list still opens, which is enough for the tests that never open a row.
    User& openList(const QString& code, const QString& tag, const QString& editor = {}) {
        return user.start(
            [=] { GENCISLCLAS("sycisl", {.code = code, .unit = "01", .tag = tag, .editor = editor}); });
    }
    // Stores the property together with one value, X, under the same list and code. The right is
    // the name of the one a user must hold to set the property; left empty, it asks for none.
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
        // Rights stay set from one case to the next, so each case gives every right its result
        // depends on.
        std::vector<std::pair<const char*, bool>> rights;
        const char* button;
        bool shown;
    };
    // For UCPRKD the rights to insert and delete are granted and the buttons must still be hidden;
    // UCKODP with the same rights shows them, so the list itself makes the difference.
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
        // Rights are kept by module and list: SKJELO gives SK and JELO.
        const QString list = QString(c.code).mid(2);
        for (const auto& [right, value] : c.rights)
            firm.set(right, value, {QString(c.code).left(2), list});
        // No row is opened here, so one editor name serves the lists of every case.
        openList(c.code, c.tag, "skjled");
        EXPECT_EQ(user.isVisible(c.button), c.shown) << c.code << ' ' << c.button;
        user.click("Zavřít");
    }
}

// EDIT is refused throughout, so LOOK alone decides. Without it the double click leaves the list
// as the single window; with it the editor is the second.
TEST_F(Switches, WhoMayNeitherLookNorEditOpensNoRowFromTheList) {
    firm.set("EDIT", false, {"SK", "JELO"});
    for (const bool mayLook : {false, true}) {
        firm.set("LOOK", mayLook, {"SK", "JELO"});
        openList("SKJELO", "lokace", "skjled").doubleClickRow("polozky", 0);
        EXPECT_EQ(user.windows().size(), mayLook ? 2 : 1) << mayLook;
        // The editor lies over the list and has to be closed first; the next click then closes the
        // list.
        if (mayLook)
            user.click("Zavřít");
        user.click("Zavřít");
    }
}

TEST_F(Switches, PropertiesAreOrderedByCodeOnlyWithTheRightKody) {
    // The codes and the texts sort in opposite ways, so the orders cannot be confused: by code A,
    // B gives Zeď, Brána, and by text Brána comes first.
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
        // The property is listed and can be picked in both rounds; what the missing right locks is
        // the box of its value.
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
        // The same window is turned to another module, so the button has to follow the module
        // typed and not the one it was first shown for.
        user.type("modul", "SK").press("TAB");
        EXPECT_TRUE(user.isVisible("vloz"));
        user.click("Zavřít");
    }
}

TEST_F(Switches, TheUnitAdministrationShowsAUnitOnlyToWhoMayLookAtUnits) {
    // With EDIT refused in both rounds, the detail button can depend on LOOK alone.
    firm.set("EDIT", false, {"SY", "JEDN"});
    for (const bool mayLook : {false, true}) {
        firm.set("LOOK", mayLook, {"SY", "JEDN"});
        user.choose("Správa", "Správa jednotek");
        EXPECT_EQ(user.isVisible("detail"), mayLook) << mayLook;
        user.click("Zavřít");
    }
}

// Public variables that hook functions and the item lists leave for every list window.
TEST_F(Switches, AListIsModalWhileTavelornModalExists) {
    for (const bool declared : {false, true}) {
        if (declared)
            variables::assign("TAVELORN_MODAL", "A");
        openList("SKJELO", "lokace");
        EXPECT_EQ(Window::named("PSKJELOOBJ")->isModal(), declared);
        user.click("Zavřít");
    }
    // The variable is public and its mere existence makes lists modal, so it must not outlive the
    // test.
    variables::release("TAVELORN_MODAL");
}

TEST_F(Switches, AListReturnsToThePreviousCode) {
    for (const char* code : {"A1", "B1", "C1"})
        openTable(vkcisl::table).insert({{vkcisl::kod, code}});
    // In key order A1, B1, C1 are rows 0, 1, 2, so B1 puts the list on row 1. X9 is not among
    // them, and the list stays on its first row.
    for (const auto& [previous, row] : {std::pair{"B1", 1}, {"X9", 0}}) {
        variables::assign("PREDCHOZI_KOD", previous);
        openList("VKCISL", "kod");
        EXPECT_EQ(user.currentRow("polozky"), row) << previous;
        EXPECT_EQ(variables::exists("PREDCHOZI_KOD"), row != 0) << "a code that is not listed is forgotten";
        user.click("Zavřít");
    }
}

TEST_F(Switches, AUserAddedDuringExclusiveModeIsBlocked) {
    // The status of _SPRAVCE stands for the mode in force: under A the new user is stored with P,
    // under V with C.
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

TEST_F(Switches, APartnersCardFollowsTheRightsOfPartnersAndTheirUnit) {
    // Collects the arguments of each card opened, the latest last, so that a case can read its own
    // from the back.
    std::vector<std::vector<Value>> opened;
    for (const QString layout : {"01", "03"}) {
        // The layout is captured by copy because it changes with the loop, while the record of
        // arguments is shared by both classes and outlives them.
        registry().objectClass("obdoklad" + layout, [&, layout](std::span<Value> arguments) {
            opened.emplace_back(arguments.begin(), arguments.end());
            return Window::createForName<PartnerCard>("obdoklad" + layout);
        });
    }
    // Unit 02 has layout 3, so a partner unit of 02 must lead to obdoklad03.
    openTable(syjedn::table).insert({{syjedn::modul, "OB"}, {syjedn::jednno, "02"}, {syjedn::wdno, 3}});
    openTable(tridy::table).insert({{tridy::trida, "OBDOKLAD03"}}); // the card of layout 3 is installed
    openTable(obprtn::table).insert({{obprtn::jednno, "01"}, {obprtn::kod, "ALFA"}});

    struct Case {
        bool mayEdit;
        QString partnerUnit; ///< the setting JEDNAKT of partners
        QString card;        ///< the class, by the layout of the partner unit
        bool readOnly;
    };
    // An empty JEDNAKT leaves the unit from the key 01ALFA, hence 01 and obdoklad01; the setting
    // 02 takes its place in both the class and the third argument.
    for (const Case& c : {Case{true, "", "obdoklad01", false}, Case{false, "", "obdoklad01", true},
                          Case{true, "02", "obdoklad03", false}}) {
        firm.set("EDIT", c.mayEdit, {"OB"});
        firm.set("JEDNAKT", c.partnerUnit, {"OB"});
        user.start([] { GENOBDOKLAD("01ALFA"); });
        ASSERT_THAT(user.windows(), ElementsAre(c.card)) << c.partnerUnit.toStdString();
        const std::vector<Value>& arguments = opened.back();
        EXPECT_EQ(arguments[2], Value(c.partnerUnit.isEmpty() ? "01" : c.partnerUnit));
        EXPECT_EQ(arguments[5], Value(c.readOnly));
        Cursor partner = openTable(obprtn::table, "partner");
        partner.seek("01", "ALFA");
        // Opening the card for editing must fill ajmeno in the partner's row, and opening it
        // read-only must leave it empty.
        EXPECT_EQ(partner[obprtn::ajmeno].isEmpty(), c.readOnly);
        user.closeWindow();
        // The row is released before the next round, since the read-only case after an editable
        // one expects ajmeno to be empty again.
        OdemkniD(partner);
    }
}

TEST_F(Switches, ANewUnitTakesItsSidesAndOverpaymentFromItsModule) {
    Cursor modules = openTable(symods::table, "kod");
    ASSERT_TRUE(modules.seek("PO"));
    for (const auto& [stockSide, overpaid] : {std::pair{0, false}, {2, true}}) {
        // The module is changed before the new unit is begun, because the unit takes over the
        // values its module has at that time.
        modules.update(
            {{symods::stavstr, stockSide}, {symods::skstr, stockSide}, {symods::preplatek, overpaid}});
        user.choose("Správa", "Správa jednotek").pick("modul", "PO").click("Nová jednotka");
        // Each round needs a number of its own, as the unit of the first one stays stored: side 0
        // gives 02 and side 2 gives 04.
        const QString number = QString::number(stockSide + 2).rightJustified(2, '0');
        user.type("jednno", number).type("wdno", "1").click("Uložit").click("Zavřít");
        const Record unit = firm.unit("PO", number).row();
        EXPECT_EQ(unit[syjedn::stavstr], stockSide);
        EXPECT_EQ(unit[syjedn::skstr], stockSide);
        EXPECT_EQ(unit[syjedn::preplatek], overpaid);
    }
}

TEST_F(Switches, AnImportStartsInTheUsersImportFolderOrWhereItsPointerLeads) {
    makeFolder("PRIJEM");
    makeFolder("JINDE");
    struct Case {
        QString pathimp;
        QString pointer; ///< what IMPNAVI.PAT in that folder says
        QString shown;   ///< the folder that the file dialog starts in
    };
    // The file dialog is seen by its title and folder together, so only a folder that is passed can be told.
    for (const Case& c : {Case{"PRIJEM", "", "PRIJEM\\"}, Case{"PRIJEM", "ZDRCESTA:JINDE", "JINDE\\"}}) {
        rowOf("_SPRAVCE").update({{sylusk::pathimp, c.pathimp}});
        // The file is removed for the case without a pointer. Otherwise the pointer stands on the
        // second line, after an unrelated one, so the import has to search for ZDRCESTA and cannot
        // just take the first line.
        if (c.pointer.isEmpty())
            removeFile("PRIJEM\\IMPNAVI.PAT");
        else
            writeText("PRIJEM\\IMPNAVI.PAT", "jiný řádek\n" + c.pointer + "\n");
        ScriptedPrompter script;
        // The script answers the dialog with no file, so the import must end there without a
        // message. For ZDRCESTA:JINDE the dialog has to start in JINDE\, with the backslash added.
        script.expectInput("Ceník | " + c.shown, std::nullopt);
        IMPCISL("Ceník", "");
        script.verify();
        EXPECT_TRUE(script.messages().empty()) << c.pathimp.toStdString();
    }
}

} // namespace
} // namespace tavelorn
