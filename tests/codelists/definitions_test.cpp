/*
 * Drives the definition editors the way an administrator does, from the menu through a list to its
 * editor, and then reads the tables behind them with a cursor. A refused save closes only its
 * message, so a test corrects one field in the same editor and saves again. Rows a test needs are
 * inserted before the list is opened. Codes are often typed in small letters and looked up in
 * capitals, which also checks the conversion. The last test leaves the menu aside and runs a
 * toolbar over a scratch table.
 */
#include "code_lists_test.h"
#include "codelists/definitions/list_toolbars.h"
#include "codelists/editors/opening.h"
#include "handles/syerhl.h"
#include "handles/syfdef.h"
#include "handles/syfpdf.h"
#include "handles/syfset.h"
#include "handles/sylusk.h"
#include "handles/symenu.h"
#include "handles/syprav.h"
#include "handles/sypris.h"
#include "handles/syprop.h"
#include "handles/sypval.h"
#include "handles/sysest.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

using testing::Contains;
using testing::Not;

struct Definitions : CodeListsTest {
    User& open(const QString& list) { return user.choose("Správa", "Definice", list); }
    // Dismisses the message but not the editor, so the values typed so far stay and the caller can
    // chain the correction onto the returned user.
    User& saveIsRefused(const QString& reason) { return user.click("Uložit").sees(reason).click("OK"); }
    /// Leaves an editor that has unsaved changes.
    User& giveUp() { return user.click("Skončit").sees("nejsou uloženy").click("OK"); }

    // Collects the first column of the combo's rows, which holds the code, so that a test can
    // compare the choices without picking one.
    QStringList offered(const QString& combo) {
        QStringList codes;
        for (const QStringList& row : user.click(combo).rows(combo))
            codes << row.first();
        // ESC goes out only while the list is down. With the list already closed it would reach
        // the editor itself and start leaving it.
        if (Window::active()->control<ComboBox>(combo).isDroppedDown())
            user.press("ESC");
        return codes;
    }
};

// A key that is taken refuses the save, yet the preview works on the unsaved text: LTRIM(STR(2 +
// 3)) gives "5", so the box reads "Celkem 5".
TEST_F(Definitions, AMessageIsAddedPreviewedAndKeepsItsKey) {
    open("Hlášení").click("Nový");
    EXPECT_EQ(user.text("typ"), "Chyba");
    saveIsRefused("Není vyplněn");
    user.type("skupina", "system").type("cislo", "11").type("popis", R"("Celkem " + LTRIM(STR(2 + 3)))");
    saveIsRefused("již existuje");
    user.click("Ukázka").sees("Celkem 5").click("OK");
    user.type("skupina", "moje")
        .pick("typ", "Dotaz")
        .click("Ukázka")
        .sees("Celkem 5")
        .click("Ne")
        .click("Uložit");

    // The key was typed as "moje" and is sought as "MOJE"; the picked "Dotaz" is stored as its
    // code Q.
    Cursor messages = openTable(syerhl::table, "skcis");
    ASSERT_TRUE(messages.seek("MOJE", 11));
    EXPECT_EQ(messages[syerhl::typ], "Q");
    user.click("Opravit");
    EXPECT_EQ(user.text("skupina"), "MOJE");
    EXPECT_FALSE(user.isEnabled("skupina") || user.isEnabled("cislo"));
    // Saving the stored row unchanged has to end back in the list; finding its own key in the
    // table must not count as a duplicate.
    user.click("Uložit");
    EXPECT_EQ(user.title(), "Hlášení");
}

// One message has the number 12 and no group, the other a group and the number 0. Either half of
// the key is enough to save.
TEST_F(Definitions, AMessageNeedsOnlyOneOfItsKeysAndItsErrorPreviewIsTitledPlainly) {
    open("Hlášení").click("Nový");
    user.type("cislo", "12").type("popis", R"("Bez skupiny")").click("Uložit");
    user.click("Nový").type("skupina", "moje").type("cislo", "0").type("popis", R"("Nulté")");
    user.click("Ukázka").sees("Nulté");
    EXPECT_EQ(user.title(), "Chyba") << "without the group and the number";
    user.click("OK").click("Uložit");

    // The missing group is stored empty and is sought as an empty first part of the key. The type
    // was never picked, so E is what the initial "Chyba" stores.
    Cursor messages = openTable(syerhl::table, "skcis");
    ASSERT_TRUE(messages.seek("", 12));
    EXPECT_EQ(messages[syerhl::typ], "E");
    ASSERT_TRUE(messages.seek("MOJE", 0));
    EXPECT_EQ(messages[syerhl::popis], R"("Nulté")");
}

// Order 10 is occupied and refused, 95 is free. Afterwards nothing may be left at 90, the row's
// former order, which shows that it was moved and not copied.
TEST_F(Definitions, AMenuRowMovesOnlyToAFreePosition) {
    open("Nabídka před přihlášením").pick("polozky", "Konec").click("Opravit").type("poradi", "10");
    saveIsRefused("již existuje").type("poradi", "95");
    user.page("Doplňkové vlastnosti").type("hotkey", "f12").click("Uložit");

    Cursor rows = openTable(symenu::table, "popup");
    ASSERT_TRUE(rows.seek("SYSTEM", 95));
    EXPECT_EQ(rows[symenu::hotkey], "F12");
    EXPECT_FALSE(rows.seek("SYSTEM", 90));
}

// With order 0 the save is refused until a type is given; the row is then found under MOJE and 0.
TEST_F(Definitions, AMenuRowOfOrderNoughtNeedsItsTypeAndIsThenThePopupsOwnRow) {
    open("Nabídka před přihlášením").click("Nový").type("prtext", "Moje").type("poradi", "0");
    saveIsRefused("Není vyplněn").type("typ", "moje").click("Uložit");
    Cursor rows = openTable(symenu::table, "popup");
    ASSERT_TRUE(rows.seek("MOJE", 0));
    EXPECT_EQ(rows[symenu::prtext], "Moje");
}

TEST_F(Definitions, ADefinitionWhoseDescriptionChangesIsMarkedChangedAndCarriedIntoTheCatalogue) {
    // The mark is cleared first, so finding it set later can only come from saving the new
    // description.
    Cursor rights = openTable(syprav::table, "pravo");
    ASSERT_TRUE(rights.seek("SY", "", "BLOKSYMODS"));
    rights.update({{syprav::zmena, false}});
    open("Přístupová práva").pick("polozky", "BLOKSYMODS").click("Opravit");
    EXPECT_FALSE(user.isEnabled("pravo"));
    user.type("popis", "Bez okna modulů").click("Uložit");
    // The editor and the closing list write without this cursor, so it is refreshed before each
    // check.
    rights.refresh();
    EXPECT_TRUE(rights[syprav::zmena]);
    user.press("ESC");
    rights.refresh();
    EXPECT_FALSE(rights[syprav::zmena]) << "carried into the catalogue when the list closed";
}

// The duplicate of SPRAVA is abandoned with its picked type, and a second editor is opened with
// the type left alone. Finding the new right under "L" therefore proves the initial type.
TEST_F(Definitions, ARightStartsLogicalAndIsMarkedChanged) {
    open("Přístupová práva").click("Nový").type("modul", "sy").type("pravo", "sprava").pick("typ", "Text");
    saveIsRefused("již existuje");
    giveUp().click("Nový").type("modul", "sy").type("pravo", "moje").type("Text5", ".T.").click("Uložit");

    Cursor rights = openTable(syprav::table, "pravo");
    ASSERT_TRUE(rights.seek("SY", "", "MOJE", "L"));
    EXPECT_EQ(rights[syprav::init], ".T.");
    EXPECT_TRUE(rights[syprav::zmena]);
}

TEST_F(Definitions, OfAUsersRightOnlyTheValueChanges) {
    // Opens the editor directly on the one row located for list ERHL and right DEL, without going
    // through a menu.
    user.start([] {
        Cursor rights = openTable(sypris::table, "pravo");
        rights.locateFor(Formula("cisl = 'ERHL' .AND. pravo = 'DEL'"));
        openEditor("sypsed", rights);
    });
    EXPECT_EQ(user.text("popis"), "Mazat hlášení");
    for (const char* name : {"modul", "cisl", "pravo", "popis", "typ"})
        EXPECT_FALSE(user.isEnabled(name)) << name;
    // The right has to hold beforehand, otherwise its refusal after the save would prove nothing.
    ASSERT_TRUE(Ispris("DEL", {"SY", "ERHL"}));
    user.type("Text5", ".F.").click("Uložit");
    EXPECT_FALSE(Ispris("DEL", {"SY", "ERHL"}));
}

TEST_F(Definitions, AViewCannotDescendFromItself) {
    // Builds the chain 03 from 02 from 01, where 01 has no ancestor. Both circle checks below are
    // made against it.
    Cursor views = openTable(syfdef::table, "zobrazeni");
    for (const auto& [code, ancestor] :
         {std::pair{"AAAAAA01", ""}, {"AAAAAA02", "AAAAAA01"}, {"AAAAAA03", "AAAAAA02"}})
        views.insert({{syfdef::zobrazeni, code}, {syfdef::predek, ancestor}});

    // The first row is AAAAAA01. It is not offered as its own ancestor, but AAAAAA03 is, and
    // picking that would give 01 from 03 from 02 from 01, so the refusal has to come from
    // following the whole chain at the save.
    open("Zobrazení").pickRow("polozky", 0).click("Opravit");
    EXPECT_THAT(offered("predek"), Not(Contains("AAAAAA01")));
    user.pick("predek", "AAAAAA03");
    saveIsRefused("do kruhu");
    // Under another code it is no longer what the others descend from.
    user.type("zobrazeni", "AAAAAA00").click("Uložit");
    // Now 00 descends from 03, 02 and 01, and no row has the code 01 any more, so the chain ends
    // there.
    ASSERT_TRUE(views.seek("AAAAAA00"));
    EXPECT_EQ(views[syfdef::predek], "AAAAAA03");

    // Nor may a new view be the link that closes a circle.
    user.click("Nový").type("zobrazeni", "AAAAAA01").pick("predek", "AAAAAA00");
    saveIsRefused("do kruhu");
    // The new row would have made 01 from 00 from 03 from 02 from 01. The refused save must leave
    // no row behind.
    EXPECT_FALSE(views.seek("AAAAAA01"));
}

// Two base fields are stored, one for JELO and one for ERHL. The view SYERHL01 is offered only the
// second, so the choice is narrowed by the view's file.
TEST_F(Definitions, AColumnIsOfferedTheBaseFieldsOfItsView) {
    open("Základní položky").click("Nový").type("soubor", "jelo").type("systpole", "adresa").click("Uložit");
    user.click("Nový").type("soubor", "erhl").type("systpole", "delka").click("Uložit").click("Zavřít");

    open("Sloupce zobrazení").click("Nový").pick("zobrazeni", "SYERHL01");
    EXPECT_THAT(offered("systpole"), ElementsAre("DELKA"));
    // A code may also be typed without being among those offered; this one is refused because the
    // view already has such a column.
    user.type("systpole", "cislo");
    saveIsRefused("již existuje");
}

// The key has three parts: view, user and order. Both rules have an empty user, so they differ
// only in the order.
TEST_F(Definitions, AStoredColourRuleKeepsItsKeyOrMovesOnlyToAFreeOrder) {
    Cursor rules = openTable(syfset::table, "zobrazeni");
    for (const char* order : {"1", "2"})
        rules.insert({{syfset::zobrazeni, "SKJELO01"}, {syfset::zpor, order}, {syfset::bpodm, ".T."}});
    open("Barvy řádků").pick("polozky", "2").click("Opravit").type("bpodm", ".F.").click("Uložit");
    ASSERT_TRUE(rules.seek("SKJELO01", "", "2"));
    EXPECT_EQ(rules[syfset::bpodm], ".F.") << "its own key is no duplicate";

    // Moving rule 2 onto 1 meets the other rule; moving it to 3 succeeds and has to vacate 2.
    user.pick("polozky", "2").click("Opravit").type("zpor", "1");
    saveIsRefused("již existuje").type("zpor", "3").click("Uložit");
    EXPECT_TRUE(rules.seek("SKJELO01", "", "3"));
    EXPECT_FALSE(rules.seek("SKJELO01", "", "2"));
}

TEST_F(Definitions, ColourRulesDifferInUserOrOrder) {
    // CIZI is stored with fino 2 so that there is a user the combo must leave out.
    Cursor users = openTable(sylusk::table);
    users.insert({{sylusk::jmeno, "CIZI"}, {sylusk::fino, 2}});
    open("Barvy řádků").click("Nový");
    saveIsRefused("Není vyplněn").pick("zobrazeni", "SKJELO01").type("zpor", "1");
    // The second opening of the colour choice is left with ESC and must keep the colour picked in
    // the first.
    user.click("barv").picksColor({200, 0, 0}).click("barv").press("ESC").click("Uložit");

    user.click("Nový").pick("zobrazeni", "SKJELO01").type("zpor", "1");
    saveIsRefused("již existuje");
    EXPECT_THAT(offered("jmeno"), testing::AllOf(Contains("_SPRAVCE"), Not(Contains("CIZI"))));
    user.pick("jmeno", "_SPRAVCE").click("Uložit");

    Cursor rules = openTable(syfset::table, "zobrazeni");
    // Two rules share the view and the order 1: one without a user, one for _SPRAVCE.
    EXPECT_EQ(rules.startingWith("SKJELO01").count(), 2);
    ASSERT_TRUE(rules.seek("SKJELO01", "", "1"));
    // The colour is kept as one number with red in its lowest part, so {200, 0, 0} is plainly 200.
    EXPECT_EQ(rules[syfset::barva], 200);
}

TEST_F(Definitions, APropertyNeedsOnlyItsCodeListAndAStoredOneMovesOnlyToAFreeKey) {
    Cursor properties = openTable(syprop::table, "vlastnost");
    for (const char* property : {"BARVA", "ODSTIN"})
        properties.insert({{syprop::cisel, "SKJELO"}, {syprop::vlastn, property}});
    // The typed "barva" collides with the stored BARVA, so the comparison is made on the capitals;
    // "ton" is free and the row moves there from ODSTIN.
    open("Doplňkové vlastnosti").pick("polozky", "ODSTIN").click("Opravit").type("vlastn", "barva");
    saveIsRefused("již existuje").type("vlastn", "ton").click("Uložit");
    EXPECT_TRUE(properties.seek("SKJELO", "TON"));
    EXPECT_FALSE(properties.seek("SKJELO", "ODSTIN"));

    user.click("Nový").pick("cisel", "SKJELO").click("Uložit");
    EXPECT_TRUE(properties.seek("SKJELO", "")) << "a property without its own code is accepted";
}

// The code is checked twice, first for being empty and then for being taken, and the description
// typed at the start survives both refusals.
TEST_F(Definitions, AReportSetNeedsAFreeCodeThatStaysOnceStored) {
    open("Definice sestav").click("Nový").type("popis", "Moje sestava");
    saveIsRefused("Není vyplněn").type("sestkod", "ucobrat");
    saveIsRefused("již existuje").type("sestkod", "moje").click("Uložit");
    Cursor sets = openTable(sysest::table, "sestkod");
    ASSERT_TRUE(sets.seek("MOJE"));
    EXPECT_EQ(sets[sysest::popis], "Moje sestava");

    // Once stored, the code is locked, and saving a change elsewhere in the row must not trip over
    // the row's own code.
    user.pick("polozky", "MOJE").click("Opravit");
    EXPECT_FALSE(user.isEnabled("sestkod"));
    user.page("Doplňkové soubory").check("rela1skip").click("Uložit");
    sets.refresh();
    EXPECT_TRUE(sets[sysest::rela1skip]) << "its own code is no duplicate";
}

TEST_F(Definitions, PropertiesAndValuesBelongToOneCodeList) {
    // A property of another code list, there only to be left out of the choices offered for SKJELO
    // below.
    openTable(syprop::table).insert({{syprop::cisel, "SKCISL01"}, {syprop::vlastn, "JINA"}});
    open("Doplňkové vlastnosti").click("Nový").type("vlastn", "barva");
    saveIsRefused("Není vyplněn").pick("cisel", "SKJELO");
    EXPECT_THAT(offered("pravo"), testing::AllOf(Contains("INVENTURA"), Not(Contains("SPRAVA"))));
    user.pick("pravo", "EDIT").click("Uložit").click("Nový").type("cisel", "skjelo").type("vlastn", "barva");
    saveIsRefused("již existuje").type("vlastn", "odstin");
    // Neither JINA, which belongs to SKCISL01, nor the ODSTIN just being entered is offered, only
    // the stored BARVA.
    EXPECT_THAT(offered("vyberci"), ElementsAre("BARVA"));
    user.pick("vyberci", "BARVA").click("Uložit").click("Zavřít");

    // Enters the value "ruda" for a property of SKJELO and presses save without checking the
    // result, so the caller can expect either outcome.
    const auto addRed = [&](const QString& property) {
        user.click("Nový")
            .type("cisel", "SKJELO")
            .pick("vlastn", property)
            .type("vkod", "ruda")
            .click("Uložit");
    };
    open("Hodnoty vlastností");
    // The same value code is accepted under two properties; the third call repeats the first and
    // is refused, which leaves two rows.
    addRed("BARVA");
    addRed("ODSTIN");
    addRed("BARVA");
    user.sees("již existuje").click("OK");
    EXPECT_EQ(openTable(sypval::table).all().count(), 2);
}

TEST_F(Definitions, TheSelectionToolbarMarksOnlyTheListedRows) {
    constexpr Field<QString> kod{"KOD"};
    constexpr Field<bool> zmena{"ZMENA"};
    Cursor rows =
        makeScratchTable({FieldDefinition::parse("KOD", "C 1"), FieldDefinition::parse("ZMENA", "L")}, {});
    for (const char* code : {"A", "B", "C", "D"})
        rows.insert({{kod, code}});
    // The filter takes D out of the list, and the second row, B, becomes the current one from
    // which the toolbar starts.
    rows.setFilter(Formula("kod <> 'D'")).goTo(2);
    // Reads the marks through a separately opened cursor, so that checking them does not move the
    // row the toolbar works on.
    const auto marked = [&] {
        QString codes;
        for (const Record& row : rows.openAgain().all())
            codes += row[zmena] ? row[kod] : "";
        return codes;
    };
    // The toolbar is given no table as an argument. The alias makes the rows selectable as a work
    // area, which is selected just before the window opens.
    const Alias shared{"vyber", rows};
    user.start([] {
        workAreas::select("vyber");
        Window::open<vybrtool>();
    });

    // Marking the whole list must skip the filtered D and leave B as the current row.
    user.click("Command3");
    EXPECT_EQ(marked(), "ABC");
    EXPECT_EQ(rows[kod], "B");
    // Marks and position carry over from one check to the next, so the clicks depend on their
    // order: ABC becomes AB, and AB becomes A.
    user.click("Command2").click("Command5");
    EXPECT_EQ(marked(), "AB");
    user.click("Command4").click("Command1").click("Command5");
    EXPECT_EQ(marked(), "A");
}

} // namespace
} // namespace tavelorn
