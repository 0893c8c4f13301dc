/*
 * Opens code lists, modules, partners' cards and documents through their launcher commands and
 * checks the class of the window, the arguments it is made with and the value returned. Commands
 * run as formulas leave their value in result, while created gathers the arguments of the windows
 * made. The rights LOOK and EDIT are set in firm before the command or click that depends on them.
 */
#include "ui/launchers/launchers.h"

#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/tridy.h"
#include "ui/controls/grid_buttons.h"
#include "ui/controls/table_member.h"
#include "ui/launchers/documents.h"
#include "ui_test.h"

namespace tavelorn {
namespace {

using testing::_;
using testing::ElementsAre;
using Values = std::vector<Value>;

struct Launchers : UiTest {
    // Returns the user so that a message raised by the formula can be read and answered in the
    // same chain, as after GENMODUL('DO').
    User& run(const QString& formula) {
        return user.start([this, formula] { result = Formula(formula).evaluate(); });
    }

    /// Opens a window whose current grid has one row, with a document in DOKLAD and a blank SALDO.
    std::shared_ptr<SampleWindow> openList() {
        Cursor rows = makeScratchTable(
            {FieldDefinition::parse("DOKLAD", "C 20"), FieldDefinition::parse("SALDO", "C 12")});
        // The first twelve of these twenty characters, FV0120260001, are the key that the document
        // opens under; FV in it is the module and 01 the unit.
        rows.insert(Changes{Change::named("DOKLAD", "FV012026000100000001")});
        Grid& list = grid("radky").over(std::move(rows)).columns({column("Doklad", Formula("doklad"))});
        list.property("hlklic", hlklic);
        const auto window =
            open("Seznam", "seznam",
                 Column{list, make<DetailButton>().named("detail"), make<sdoklad>("SALDO").named("ssaldo"),
                        make<sdoklad>("CISLOZB").named("sdodak")});
        // The buttons work on the row of the grid named here, so it is set before the refresh that
        // follows.
        session().ggrid = list.path();
        user.start([window] { window->refresh(); });
        return window;
    }

    // The grid's property follows this member, so a test can still change the key field after
    // openList, as the last one does with nrrec.
    QString hlklic = "DOKLAD";
};

// The object's name is P, the table and OBJ. The second GENCISL finds PSKKUSYOBJ already open, so
// created keeps one entry, with the first caption.
TEST_F(Launchers, ACodeListOpensOnceWithItsDefaults) {
    pretendClass("sycisl");
    pretendClass("zbozi");
    run("GENCISL('SKKUSY', 'Jednotky', 0, 'kod', '', '', '', 'okno.kod')");
    run("GENCISL('SKKUSY', 'Jiný nadpis')");
    EXPECT_THAT(created, ElementsAre(Values{"PSKKUSYOBJ", "DATA\\SKKUSY00.dbf", "kod", "", "", "Jednotky",
                                            "okno.kod", "kod", "", false, "''"}));

    run("GENCISLCLAS('zbozi', 'SKCISL', '', '02', 'kod', '', 'JINA\\', '', '', '', 'a', .T., '', , 'L1')");
    EXPECT_EQ(result, Value("PSKCISLOBJ"));
    EXPECT_EQ(created.back(), (Values{"PSKCISLOBJ", "JINA\\SKCISL02.dbf", "kod", "", "", "", "", "", "a",
                                      true, "''", Date(), "L1", ""}));
    refuses = true;
    run("GENCISLCLAS('zbozi', 'VKCISL')");
    EXPECT_EQ(result, Value(""));
}

TEST_F(Launchers, AModuleOpensAnotherWindowEachTime) {
    pretendClass("evsumodul");
    run("GENMODUL('FV')");
    run("GENMODUL('FV')");
    EXPECT_EQ(user.windows().size(), 2);
    EXPECT_THAT(created.back(), ElementsAre(_, Value("FV"), Value("01")));
    run("GENMODUL('DO')").sees("není ve firmě k dispozici").click("OK");

    for (const QString module : {"FV", "FP", "XY"})
        firm.set("LOOK", module != "FP", {module});
    // FP fails for want of LOOK, and XY fails although it has LOOK and is the current unit. Below,
    // FV fails too once the current unit has no number.
    session().setCurrentUnit("XY", "01");
    EXPECT_TRUE(KONTRMODUL("FV"));
    EXPECT_FALSE(KONTRMODUL("FP") || KONTRMODUL("XY"));
    session().setCurrentUnit("FV", "");
    EXPECT_FALSE(KONTRMODUL("FV"));
}

TEST_F(Launchers, APartnersCardGetsTheLockOnlyWhenItOpens) {
    pretendClass("obdoklad01");
    firm.set("EDIT", true, {"OB"});
    Cursor partner = openTable(obprtn::table);
    for (const QString code : {"A+1", "A-1"})
        partner.insert({{obprtn::jednno, "01"}, {obprtn::kod, code}});

    // A refused opening must leave the partner's lock holder blank, or the card would look held
    // with no window to release it.
    refuses = true;
    run("GENOBDOKLAD('01A-1')");
    EXPECT_EQ(partner[obprtn::ajmeno], "");

    refuses = false;
    // Four calls give two windows: the third returns to the card of A-1, and 01A, only the
    // beginning of a code, opens nothing. That A+1 and A-1 get separate windows shows that their
    // signs are not merged in the name.
    for (const QString key : {"01A-1", "01A+1", "01A-1", "01A"})
        user.start([key] { GENOBDOKLAD(key); });
    EXPECT_EQ(user.windows().size(), 2);
    EXPECT_EQ(partner[obprtn::ajmeno], session().gaktzamek);
    EXPECT_THAT(created.back(), ElementsAre(_, "OB", "01", 0, "01A+1", false, 0, 0, ""));
}

// The card is of the layout of the partner unit that the user works in, and read-only without the right EDIT;
// the "/" of its code is spelt in its name by its character code, so that "B/2" and "B-2" have cards apart.
TEST_F(Launchers, APartnersCardHasTheLayoutOfTheUsersPartnerUnitAndNeedsTheRightToEdit) {
    pretendClass("obdoklad02");
    openTable(tridy::table).insert({{tridy::trida, "OBDOKLAD02"}});
    Cursor units = openTable(syjedn::table, "jednno");
    if (units.seek("OB", "03"))
        units.update({{syjedn::wdno, 2}});
    else
        units.insert({{syjedn::modul, "OB"}, {syjedn::jednno, "03"}, {syjedn::wdno, 2}});
    firm.set("JEDNAKT", "03", {"OB"});
    firm.set("EDIT", false, {"OB"});
    Cursor partner = openTable(obprtn::table);
    partner.insert({{obprtn::jednno, "01"}, {obprtn::kod, "B/2"}});

    run("GENOBDOKLAD('01B/2')");
    EXPECT_EQ(result, Value(true));
    EXPECT_EQ(user.title(), "obdoklad02");
    EXPECT_THAT(created.back(), ElementsAre("_01B_2F_2", "OB", "03", 0, "01B/2", true, 0, 0, ""));
    EXPECT_EQ(partner[obprtn::ajmeno], "");
    run("GENOBDOKLAD('01NIKDO')");
    EXPECT_EQ(result, Value(true)) << "a partner not found opens nothing";
    EXPECT_EQ(created.size(), 1);
}

// The unit's wdno picks the class only if tridy lists it: 77 gives fvdoklad01 until FVDOKLAD77 is
// inserted. A module without a class of its own, XY, falls back to evdoklad01.
TEST_F(Launchers, ADocumentsClassFollowsItsUnit) {
    Cursor unit = openTable(syjedn::table, "jednno");
    unit.seek("FV", "01");
    unit.update({{syjedn::wdno, 77}});
    EXPECT_EQ(documentClass("FV", "01"), "fvdoklad01");
    openTable(tridy::table).insert({{tridy::trida, "FVDOKLAD77"}});
    EXPECT_EQ(documentClass("FV", "01"), "fvdoklad77");
    EXPECT_EQ(documentClass("XY", "01"), "evdoklad01");
}

TEST_F(Launchers, TheButtonsOpenTheDocumentsOfTheCurrentRow) {
    pretendClass("fvdoklad01");
    firm.set("LOOK", false, {"FV"});
    firm.set("EDIT", false, {"FV"});
    openList();
    // The list has no CISLOZB field, so this button is disabled, whereas SALDO is there but blank,
    // so its button answers with a message.
    EXPECT_FALSE(user.isEnabled("sdodak"));
    user.click("ssaldo").sees("související záznam").click("OK");
    user.click("detail").sees("nemáte právo").click("OK");

    firm.set("LOOK", true, {"FV"});
    user.click("detail").switchTo("Seznam").click("detail");
    EXPECT_EQ(user.title(), "fvdoklad01");
    // One entry after two clicks on detail: the second brought back the open window. The closing
    // true means read-only, as EDIT is denied.
    EXPECT_THAT(created, ElementsAre(Values{"FV0120260001", "FV", "01", 0, "FV0120260001", true}));
}

TEST_F(Launchers, ADocumentWhoseWindowWasClosedOpensInANewOneEditableUnderEdit) {
    pretendClass("fvdoklad01");
    firm.set("LOOK", true, {"FV"});
    firm.set("EDIT", true, {"FV"});
    const auto list = openList();
    user.click("detail");
    EXPECT_EQ(user.title(), "fvdoklad01");
    user.closeWindow();
    session().ggrid = list->control("radky").path(); // a plain grid, which does not take it back by itself
    user.click("detail");
    EXPECT_THAT(created, ElementsAre(Values{"FV0120260001", "FV", "01", 0, "FV0120260001", false},
                                     Values{"FV0120260001", "FV", "01", 0, "FV0120260001", false}));
}

TEST_F(Launchers, AListOverAQueryEditsTheRowOfItsTable) {

    const auto window = openList();
    window->method("dokledit", [&](const QString& alias, const QString& name, const QString& key) {
        result = workAreas::get(alias)[syjedn::modul] + name + key;
    });

    Cursor numbered =
        makeScratchTable({FieldDefinition::parse("NRREC", "I 9"), FieldDefinition::parse("MODUL", "C 2")},
                         {{"NRREC", "NRREC"}});
    numbered.insert({{syjedn::modul, "AA"}, Change::named("NRREC", 1)});
    numbered.insert({{syjedn::modul, "BB"}, Change::named("NRREC", 2)});
    soubor table(numbered.openAgain());
    soubor found(numbered.clone());
    hlklic = "nrrec";
    window->property({"aktali", table.soubali()});
    window->control("radky").property({"zdrojali", found.soubali()});
    user.click("detail");
    // BB is the MODUL of the row with NRREC 2, read through the alias handed to dokledit; the
    // window's name and the key field follow it.
    EXPECT_EQ(result, Value("BBseznamNRREC"));
}

} // namespace
} // namespace tavelorn
