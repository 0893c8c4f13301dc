/*
 * Opens the code lists of the accounting and stock menus and checks the rules of their editors:
 * which fields are open, which values are refused, and what is stored. Most tests take the same
 * path, from the menu to the list, into the editor by Nový or Opravit, then Uložit, and compare
 * the table row with what was typed or picked. A refused save leaves the editor open, so a test
 * confirms the message and corrects the same row. The tables come partly filled, and several tests
 * rely on rows such as account 311 or VAT code T21 being there.
 */
#include "accounting/module.h"
#include "core/writes/write_context.h"
#include "handles/skkusy.h"
#include "handles/ucckur.h"
#include "handles/uccpn1.h"
#include "handles/uccpna.h"
#include "handles/uccptp.h"
#include "handles/uccpze.h"
#include "handles/ucdphk.h"
#include "handles/uckohb.h"
#include "handles/ucmeny.h"
#include "handles/ucmevi.h"
#include "handles/ucpplt.h"
#include "handles/uctype.h"
#include "handles/ucvdph.h"
#include "handles/ucvdps.h"
#include "handles/vkcisl.h"
#include "handles/vkzsle.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {
namespace {

using testing::IsEmpty;

// Adds the accounting module to the shared editor fixture, which supplies the user and the test
// firm.
struct BooksLists : EditorsTest {
    BooksLists() : EditorsTest(registerAccounting) {}

    User& openList(const QString& prompt) { return user.choose("Číselníky", "Účetní", prompt); }

    bool exists(const QString& number) { return openTable(uctype::table, "ucetno").seek(number); }
    // A missing number is reported but does not stop the test, since EXPECT_TRUE is not fatal and
    // the function has to return a record.
    Record account(const QString& number) {
        Cursor accounts = openTable(uctype::table, "ucetno");
        EXPECT_TRUE(accounts.seek(number)) << number.toStdString();
        return accounts.record();
    }

    /// The positions of one side, in the order of the rows' modules.
    QStringList positions(const QString& side) {
        QStringList found;
        // The index poradi begins with the side, so the prefix selects one side. A row reads as
        // module and position, for example FV:1.
        for (const Record& row : openTable(ucpplt::table, "poradi").startingWith(side))
            found << row[ucpplt::modul] + ":" + QString::number(row[ucpplt::poradi]);
        return found;
    }
};

TEST_F(BooksLists, EveryEditorChecksItsRow) {
    EXPECT_THAT(missingSaveHooks(), IsEmpty());
}

// Each entry pairs a menu path with the title that the editor must show for a new row. A list
// added to the menu is covered only once it has an entry here.
TEST_F(BooksLists, EveryListOpensFromTheMenuWithItsEditor) {
    const QList<std::pair<QStringList, QString>> lists{
        {{"Účetní", "Účtový rozvrh"}, "Definice účtu"},
        {{"Účetní", "Kódy DPH"}, "Definice kódu DPH"},
        {{"Účetní", "Výkazy DPH"}, "Výkazy DPH"},
        {{"Účetní", "Součty výkazů DPH"}, "Součty položek výkazů DPH"},
        {{"Účetní", "Měny"}, "Definice měny"},
        {{"Účetní", "Kurzy pro výpočet cla"}, "Kurz pro výpočet cla"},
        {{"Účetní", "Banky"}, "Definice banky"},
        {{"Účetní", "Typy plateb"}, "Definice typu platby"},
        {{"Účetní", "Pořadí automatických úhrad"}, "Definice pořadí automatických úhrad"},
        {{"Účetní", "Dokladové účetní skupiny"}, "Definice dokladové účetní skupiny"},
        {{"Účetní", "Položkové účetní skupiny"}, "Definice položkové účetní skupiny"},
        {{"Účetní", "Projekty"}, "Definice projektu"},
        {{"Účetní", "Země"}, "Definice země"},
        {{"Účetní", "Typy cestovních náhrad"}, "Typy cestovních náhrad"},
        {{"Účetní", "Tuzemské cestovní náhrady"}, "Definice náhrad"},
        {{"Účetní", "Zahraniční cestovní náhrady"}, "Definice zahraniční náhrady"},
        {{"Účetní", "Účetní skupiny majetku"}, "Účetní skupina majetku"},
        {{"Účetní", "Karty majetku"}, "Definice majetku"},
        {{"Skladové", "Měrné jednotky"}, "Definice položky číselníku měrných jednotek"},
        {{"Skladové", "Položkové relace"}, "Nastavení položkových relací"},
        {{"Skladové", "Definované popisy"}, "Definice popisu"},
        {{"Obchodní", "Typy slev"}, "Kód slevy"},
    };
    for (const auto& [prompts, editor] : lists) {
        user.choosePath(QStringList{"Číselníky"} + prompts).click("Nový");
        EXPECT_EQ(user.title(), editor) << prompts.join(" / ").toStdString();
        // The first close leaves the editor, the second the list, so that the next path starts
        // from the menu again.
        user.closeWindow().closeWindow();
    }
}

// Three saves in turn: without a number, with 311, which the chart already has, and with the free
// number 311900. Only the last one is stored.
TEST_F(BooksLists, AnAccountNeedsANumberOfItsOwn) {
    openList("Účtový rozvrh").click("Nový").click("Uložit").sees("Není vyplněn").click("OK");
    user.type("ucetno", "311").type("popis", "Odběratelé").click("Uložit").sees("již existuje").click("OK");
    user.type("ucetno", "311900").pick("ucettyp", "Aktivní").check("md").check("stredisko");
    EXPECT_TRUE(user.isEnabled("stdstred"));
    user.click("Uložit");
    EXPECT_TRUE(account("311900")[uctype::md]);
    // The field is picked by its label Aktivní but holds the letter A.
    EXPECT_EQ(account("311900")[uctype::ucettyp], "A");

    user.type("filtr", "3119").press("TAB");
    EXPECT_THAT(user.column("polozky", "Účet"), ElementsAre("311900"));
    user.click("Opravit");
    // The number is the key of the account and is closed once the account exists, so the later
    // save changes only the other fields.
    EXPECT_FALSE(user.isEnabled("ucetno"));
    user.type("popis", "Odběratelé ostatní").click("Uložit");
    EXPECT_EQ(account("311900")[uctype::popis], "Odběratelé ostatní") << "its own number is no duplicate";
}

// The budget fields come with a table that has them; an account opened only to be seen offers no save.
TEST_F(BooksLists, TheBudgetPageFollowsTheTableAndAnAccountOnlySeenHasNoSave) {
    openList("Účtový rozvrh").type("filtr", "501").press("TAB").click("Opravit").page("Rozpočtová skladba");
    EXPECT_TRUE(user.isVisible("odpa"));
    // Both windows are closed before the table loses its fields. The list and editor opened below
    // are then built on the altered definition.
    user.closeWindow().closeWindow();

    Cursor accounts = openTable(uctype::table);
    TableDefinition definition = accounts.database().definition(accounts.tableName());
    std::erase_if(definition.fields, [](const FieldDefinition& field) {
        return QStringList{"ODPA", "POLMD", "POLDAL", "UZMD", "UZDAL"}.contains(field.name);
    });
    accounts.database().alter(definition);
    // With EDIT switched off for this table, the account is entered through Detail instead of
    // Opravit.
    firm.set("EDIT", false, {"UC", "TYPE"});
    openList("Účtový rozvrh").type("filtr", "501").press("TAB").click("Detail");
    // The page is gone from the editor altogether, and asking for it throws.
    EXPECT_THROW(user.page("Rozpočtová skladba"), UserFailure);
    EXPECT_EQ(user.text("ucetno"), "501");
    EXPECT_TRUE(user.isReadOnly("popis"));
    EXPECT_FALSE(user.isVisible("Uložit"));
}

/// Stands for a document with an account field, from which the chart is opened.
struct Posting : mainform {
    // The name uctovani is the first part of the target path that the picker below is given. If
    // one is renamed, the other has to follow, or the picked account does not reach this window.
    Posting() : mainform("Účtování", "uctovani") { property("dokldata", record()); }
    Layout layout() override { return field("ucetno", ucetno); }
    QString ucetno;
};

TEST_F(BooksLists, AnAccountFieldPicksFromTheAccountsItBegins) {
    const auto posting = Window::create<Posting>();
    user.start([&] { posting->show(); });
    // The field's beginning goes in as start and becomes the list's filter, which the user may
    // then change or clear.
    user.start([] {
        GENCISLCLAS("uctype", {.code = "UCTYPE",
                               .caption = "Účty",
                               .unit = "01",
                               .tag = "ucetno",
                               .target = "uctovani.form1.ucetno.value",
                               .keyField = "UCETNO",
                               .start = "31"});
    });
    EXPECT_EQ(user.text("filtr"), "31");
    EXPECT_THAT(user.column("polozky", "Účet"), ElementsAre("311", "314", "314100", "314200", "315"));
    user.type("filtr", "").press("TAB");
    EXPECT_GT(user.column("polozky", "Účet").size(), 100);
    user.type("filtr", "3141").press("TAB").pick("polozky", "314100").click("Vybrat");
    // Vybrat writes the key of the chosen row into the field that the target names.
    EXPECT_EQ(posting->ucetno, "314100");
}

// Two rules about closed fields. A heading, here Dlouhodobý majetek, has its sides closed. For an
// ordinary account, the module decides which fields are open, and the kind of evidence decides
// whether vykod is shown at all.
TEST_F(BooksLists, AHeadingKeepsItsSidesAndAModuleTakesTheMatching) {
    openList("Účtový rozvrh").type("filtr", "0").press("TAB").pick("polozky", "Dlouhodobý majetek");
    user.click("Opravit");
    EXPECT_FALSE(user.isEnabled("md"));
    EXPECT_FALSE(user.isEnabled("rdal"));
    user.closeWindow().type("filtr", "501").press("TAB").click("Opravit");
    user.page("Saldo a evidence");
    EXPECT_TRUE(user.isEnabled("osaldo"));
    EXPECT_FALSE(user.isEnabled("jednno"));
    // Choosing a module turns the page round: osaldo and nedanovy close and jednno opens. Clearing
    // it with DEL has to open the first two again, so the state must be worked out on each change
    // and not only when the editor opens.
    user.pick("modul", "FV");
    EXPECT_FALSE(user.isEnabled("osaldo"));
    EXPECT_FALSE(user.isEnabled("nedanovy"));
    EXPECT_TRUE(user.isEnabled("jednno"));
    user.click("modul").press("DEL");
    EXPECT_TRUE(user.isEnabled("osaldo"));
    EXPECT_TRUE(user.isEnabled("nedanovy"));
    EXPECT_FALSE(user.isVisible("vykod"));
    user.pick("evid", "Nedokončená výroba po zakázkách");
    EXPECT_TRUE(user.isVisible("vykod"));
}

// Covers the three outcomes of a deletion: 501 is refused for its journal line, 121 is refused as
// reserved, and 502, which nothing holds, goes after a confirmation.
TEST_F(BooksLists, AnAccountThatTheBooksOrAModuleUseStays) {
    Cursor lines = openTable(uckohb::table);
    // This cancelled line is the only one that the test adds for 501, so the refusal shows that
    // the check does not skip cancelled lines.
    lines.insert({{uckohb::ucetno, "501"}, {uckohb::zruseno, true}});
    openList("Účtový rozvrh")
        .type("filtr", "501")
        .press("TAB")
        .click("Smazat")
        .sees("účetním deníku")
        .click("OK");
    EXPECT_TRUE(exists("501")) << "a cancelled line counts too";
    user.type("filtr", "121").press("TAB").click("Smazat").sees("vyhrazen").click("OK");
    EXPECT_TRUE(exists("121"));
    user.type("filtr", "502").press("TAB").click("Smazat").sees("Opravdu").click("OK");
    EXPECT_FALSE(exists("502"));
}

TEST_F(BooksLists, AVatCodeIsUniqueWithItsComponent) {
    openList("Kódy DPH").click("Nový");
    EXPECT_EQ(user.page("Složený kód DPH").text("cproc"), "100,00");
    EXPECT_EQ(user.page("Základní informace").text("plm"), "1");
    // The code is typed in small letters and still collides with T21. Without a component the pair
    // is taken; with the component T12 the same code becomes a new key.
    user.type("dphkod", "t21").click("Uložit").sees("již existuje").click("OK");
    user.page("Složený kód DPH").pick("cdphkod", "T12");
    // The document rounding opens only when doklzaokrdph is ticked; picking a component is not
    // enough.
    EXPECT_FALSE(user.isEnabled("doklplm"));
    user.check("doklzaokrdph");
    EXPECT_TRUE(user.isEnabled("doklplm"));
    // Both roundings are picked by label and stored as a number of decimal places: 1 000 becomes
    // -3. The step of 5 has no such number and is kept as 0.5.
    user.pick("doklplm", "5").page("Základní informace").pick("plm", "1 000").click("Uložit");

    Cursor codes = openTable(ucdphk::table, "sdphkod");
    // The key has two parts, so the seek needs both; T21 alone could land on the row without a
    // component.
    ASSERT_TRUE(codes.seek("T21", "T12"));
    EXPECT_EQ(codes[ucdphk::doklplm], 0.5_d);
    EXPECT_EQ(codes[ucdphk::plm], -3);
    user.click("Opravit");
    EXPECT_EQ(user.page("Složený kód DPH").text("doklplm"), "5");
}

// Positions on a side run from 1 without gaps, and each save renumbers the neighbours. Side T
// starts as FV, ZP, OP. FP put at 2 pushes ZP to 3 and OP to 4. OP moved from 4 to 1 pushes the
// other three down by one. FV moved from 2 to 4 pulls FP up to 2 and ZP up to 3.
TEST_F(BooksLists, PositionsOfAutomaticPaymentsMakeRoomAndCloseGaps) {
    openList("Pořadí automatických úhrad").click("Nový");
    EXPECT_EQ(user.text("poradi"), "4") << "after the last of side T";
    user.type("poradi", "2").pick("modul", "FP").click("Uložit");
    EXPECT_THAT(positions("T"), ElementsAre("FV:1", "FP:2", "ZP:3", "OP:4"));
    user.pick("polozky", "OP").click("Opravit").type("poradi", "1").click("Uložit");
    EXPECT_THAT(positions("T"), ElementsAre("OP:1", "FV:2", "FP:3", "ZP:4"));
    // Side F has the same numbers and also a row for FP, so it shows that the renumbering stays
    // within one side.
    EXPECT_THAT(positions("F"), ElementsAre("BP:1", "FP:2", "ZV:3", "OV:4"));
    user.pick("polozky", "FV").click("Opravit").type("poradi", "4").click("Uložit");
    EXPECT_THAT(positions("T"), ElementsAre("OP:1", "FP:2", "ZP:3", "FV:4")) << "the later ones move up";
}

TEST_F(BooksLists, OnlyOneTravelTypeIsPreset) {
    openList("Typy cestovních náhrad").click("Nový").type("typ", "pr").check("prefer").click("Uložit");
    Cursor types = openTable(uccptp::table, "typ");
    QStringList preset;
    // The whole table is read, not just the new row: a mark left on another type would appear as a
    // second element.
    for (const Record& type : types.all())
        if (type[uccptp::prefer])
            preset << type[uccptp::typ];
    EXPECT_THAT(preset, ElementsAre("PR"));
}

TEST_F(BooksLists, ACustomsRateIsOnePerCurrencyAndDay) {
    // The working date is set before the editor opens. Neither of the two new rates has its date
    // typed, and they collide until the second is moved to 3 March.
    session().gdatum = Date(2026, 3, 2);
    openList("Kurzy pro výpočet cla").click("Nový").type("mena", "EUR").type("stred", "24,5").click("Uložit");
    user.click("Nový").type("mena", "EUR").click("Uložit").sees("již existuje").click("OK");
    user.type("datum", "3.3.2026").click("Uložit");
    EXPECT_EQ(openTable(ucckur::table, "kurz").all().count(), 2);
}

TEST_F(BooksLists, AnAllowanceAbroadIsOnePerCountryAndDayInAForeignCurrency) {
    // The table comes with rows of its own, so they are counted first and the two saved allowances
    // are checked as an increase.
    const int shipped = openTable(uccpn1::table, "zeme").all().count();
    openList("Zahraniční cestovní náhrady").click("Nový").type("zeme", "IT").click("Uložit");
    user.sees("Není vyplněn").click("OK");
    user.type("datum", "1.1.2026");
    std::vector<QStringList> offered = user.rows("mena");
    // This has to come before the next check, because none_of is also true for an empty list and
    // would pass if no currency were offered.
    ASSERT_TRUE(std::ranges::any_of(offered, [](const QStringList& row) { return row.value(0) == "EUR"; }));
    EXPECT_TRUE(std::ranges::none_of(offered, [](const QStringList& row) { return row.value(0) == "Kč"; }))
        << "the home currency is no rate abroad";
    user.type("mena", "EUR").type("nahrada", "45").click("Uložit");
    user.click("Nový")
        .type("zeme", "IT")
        .type("datum", "1.1.2026")
        .click("Uložit")
        .sees("již existuje")
        .click("OK");
    // Another day is enough to make the key new; the country may stay the same.
    user.type("datum", "1.7.2026").click("Uložit");
    EXPECT_EQ(openTable(uccpn1::table, "zeme").all().count(), shipped + 2);
}

// The customs number is a code of three characters, letters as well as digits, kept in capitals.
TEST_F(BooksLists, ACountrysCustomsNumberTakesLettersInCapitals) {
    openList("Země").click("Nový").type("zeme", "xk").type("popis", "Kosovo").type("celkod", "xk");
    user.type("celnum", "ab1");
    EXPECT_EQ(user.text("celnum"), "AB1");
    // The fourth character is refused while typing, before any save, so the value is typed again
    // before Uložit.
    user.type("celnum", "ab12").sees("Nejvyšší počet znaků je 3");
    user.type("celnum", "ab1").click("Uložit");
    Cursor countries = openTable(uccpze::table, "zeme");
    ASSERT_TRUE(countries.seek("XK"));
    EXPECT_EQ(countries[uccpze::celnum], "AB1");
}

// The second half depends on the first: the allowance picks the country IS, which has just been
// saved.
TEST_F(BooksLists, ACountryIsStoredInCapitalsAndAnAllowanceNeedsItsCountry) {
    openList("Země").click("Nový").type("zeme", "is").type("popis", "Island").type("celkod", "is");
    user.type("celnum", "352").click("Uložit");
    Cursor countries = openTable(uccpze::table, "zeme");
    ASSERT_TRUE(countries.seek("IS"));
    EXPECT_EQ(countries[uccpze::celkod], "IS");
    user.closeWindow();

    // Only the date is filled in, so the refusal can come from the missing country, and the title
    // shows that the editor is still open.
    openList("Zahraniční cestovní náhrady").click("Nový").type("datum", "1.1.2026").click("Uložit");
    user.sees("Není vyplněn").click("OK");
    EXPECT_EQ(user.title(), "Definice zahraniční náhrady") << "nothing is saved without the country";
    user.pick("zeme", "IS").type("nahrada", "45").click("Uložit");
    Cursor allowances = openTable(uccpn1::table, "zeme");
    ASSERT_TRUE(allowances.seek("IS"));
    EXPECT_EQ(allowances[uccpn1::nahrada], 45);
}

// The choice between Domácí and Zahraniční opens exactly one of the fields cucet3 and baident. A
// new bank starts as domestic, and switching there and back has to restore that state.
TEST_F(BooksLists, ABankTakesASortCodeOrAnIdentification) {
    openList("Banky").click("Nový");
    EXPECT_TRUE(user.isEnabled("cucet3"));
    EXPECT_FALSE(user.isEnabled("baident"));
    user.click("Zahraniční");
    EXPECT_FALSE(user.isEnabled("cucet3"));
    EXPECT_TRUE(user.isEnabled("baident"));
    user.click("Domácí");
    EXPECT_TRUE(user.isEnabled("cucet3"));
}

TEST_F(BooksLists, GroupsOfferWhatSuitsTheirKind) {
    openList("Položkové účetní skupiny").click("Nový").check("zbozi");
    EXPECT_FALSE(user.isEnabled("vykon"));
    EXPECT_FALSE(user.isEnabled("iporizeni"));
    EXPECT_TRUE(user.isEnabled("ucetskl"));
    // Closing the changed editor brings up a question, which is answered before the list itself
    // can be closed.
    user.closeWindow().sees("").click("OK").closeWindow();

    // With no kind chosen, the acquisition account is closed. The kinds are then clicked one after
    // another in the same editor, so each click has to close what the previous kind opened as well
    // as open its own fields.
    openList("Účetní skupiny majetku").click("Nový");
    EXPECT_FALSE(user.isEnabled("ucetpor"));
    user.click("Nákladový majetek");
    EXPECT_TRUE(user.isEnabled("ucetpor"));
    EXPECT_FALSE(user.isEnabled("ucetodp"));
    user.click("Pronajatý majetek");
    EXPECT_FALSE(user.isEnabled("ucetpor"));
    user.click("Dlouhodobý daňový majetek");
    EXPECT_TRUE(user.isEnabled("ucetvdoz"));
    EXPECT_TRUE(user.isEnabled("mesice"));
}

TEST_F(BooksLists, AVatStatementRoundsInThousandsAndItsSumRowsNeedRows) {
    openList("Výkazy DPH")
        .click("Nový")
        .type("vykazdph", "dph2026")
        .type("maxr", "60")
        .pick("zaokr", "1 000");
    // After the save, the list stands on the new row, so Opravit reopens it without a search. The
    // field shows the label again, though the table holds -3.
    user.click("Uložit").click("Opravit");
    EXPECT_EQ(user.text("zaokr"), "1 000");
    user.closeWindow().closeWindow();
    Cursor statements = openTable(ucvdph::table, "vykazdph");
    ASSERT_TRUE(statements.seek("DPH2026"));
    EXPECT_EQ(statements[ucvdph::zaokr], -3);

    // A sum row needs the number of the row that it adds up. The same statement, row and summed
    // row are then saved twice, and both are kept: unlike most lists here, this one has no unique
    // key to defend.
    openList("Součty výkazů DPH").click("Nový").pick("vykazdph", "DPH2026").type("radek", "3");
    user.click("Uložit").sees("Není vyplněn").click("OK").type("sumrad", "10").click("Uložit");
    user.click("Nový").pick("vykazdph", "DPH2026").type("radek", "3").type("sumrad", "10").click("Uložit");
    EXPECT_EQ(openTable(ucvdps::table, "vyur").startingWith("DPH2026").count(), 2) << "sum rows may repeat";
}

// The rounding to fives is stored as a half and shown again as it was chosen.
TEST_F(BooksLists, ACurrencysRoundingToFivesIsStoredAsAHalf) {
    // The currency code takes the first character of the label, so the two rounds use XY5 and XY0
    // and do not collide.
    for (const auto& [label, stored] : {std::pair{"5", 0.5_d}, {"0.5", 1.5_d}}) {
        openList("Měny").click("Nový").type("mena", "XY" + QString(label).left(1)).pick("zaokr", label);
        user.click("Uložit");
        Cursor currencies = openTable(ucmeny::table, "mena");
        ASSERT_TRUE(currencies.seek("XY" + QString(label).left(1)));
        EXPECT_EQ(currencies[ucmeny::zaokr], stored) << label;
        user.pick("polozky", "XY" + QString(label).left(1)).click("Opravit");
        // Reading the label back checks the way from the stored number to the choice: 0.5 has to
        // show as 5, and 1.5 as 0.5.
        EXPECT_EQ(user.text("zaokr"), label);
        user.closeWindow().closeWindow();
    }
}

// An asset group's kind stays as it is once a card belongs to the group.
TEST_F(BooksLists, AnAssetGroupThatACardUsesKeepsItsKind) {
    openList("Účetní skupiny majetku")
        .click("Nový")
        .type("kodm", "STROJE")
        .click("Dlouhodobý daňový majetek");
    user.click("Uložit");
    // The kind can still be changed at this point. Without this check, the closed field at the end
    // could have another cause than the card.
    EXPECT_TRUE(user.click("Opravit").isEnabled("Nákladový majetek"));
    user.closeWindow();
    WriteContext asStored;
    asStored.servisni_stav = asStored.replica = true;
    openTable(ucmevi::table)
        .insert({{ucmevi::doklad, DocumentNumber("MA0100000001")}, {ucmevi::kodm, "STROJE"}}, asStored);
    // The editor is opened anew because the card was inserted after it was closed; the same group
    // now has its kind locked.
    user.click("Opravit");
    EXPECT_FALSE(user.isEnabled("Nákladový majetek"));
}

// A purchase VAT code is posted to a VAT account that takes the debit side.
TEST_F(BooksLists, AVatCodeOffersTheVatAccountsOfItsSide) {
    // Each of the other two accounts differs from 343901 in one respect: 343902 is a VAT account
    // on the credit side, and 343903 takes the debit side without being a VAT account. Each
    // condition is thus tested alone.
    Cursor accounts = openTable(uctype::table, "ucetno");
    accounts.insert({{uctype::ucetno, "343901"}, {uctype::evid, "PH"}, {uctype::md, true}});
    accounts.insert({{uctype::ucetno, "343902"}, {uctype::evid, "PH"}, {uctype::dal, true}});
    accounts.insert({{uctype::ucetno, "343903"}, {uctype::md, true}});
    openList("Kódy DPH").click("Nový").check("md");
    QStringList offered;
    // A row without columns is taken as an empty text, because first() must not be called on an
    // empty list.
    for (const QStringList& row : user.rows("ucetno"))
        offered << (row.isEmpty() ? QString() : row.first().trimmed());
    // Contains is used instead of a full comparison, so the chart may offer VAT accounts of its
    // own beside these.
    EXPECT_THAT(offered, testing::Contains("343901"));
    EXPECT_THAT(offered, testing::Not(testing::Contains("343902"))) << "credit side only";
    EXPECT_THAT(offered, testing::Not(testing::Contains("343903"))) << "no VAT account";
}

// A distribution unit must be a unit of stock items; a payment type names a unit only with its module
// (the paying documents' modules, here the cash desk).
TEST_F(BooksLists, FieldsThatDependOnAnotherOpenOnlyWithIt) {
    openTable(skkusy::table).insert({{skkusy::mjedn, "pal"}, {skkusy::zbozi, true}, {skkusy::balik, true}});
    user.choose("Číselníky", "Skladové", "Měrné jednotky").pick("polozky", "pal").click("Opravit");
    EXPECT_TRUE(user.isEnabled("balik"));
    // Unticking zbozi closes balik but does not clear it, so the saved unit keeps the mark that it
    // had before.
    user.check("zbozi", false);
    EXPECT_FALSE(user.isEnabled("balik"));
    user.click("Uložit");
    Cursor units = openTable(skkusy::table, "mjedn");
    ASSERT_TRUE(units.seek("pal"));
    EXPECT_TRUE(units[skkusy::balik]) << "an earlier mark stays";
    user.closeWindow();

    // A payment type starts without a module, and jednno stays closed until one is picked.
    openList("Typy plateb").click("Nový");
    EXPECT_FALSE(user.isEnabled("jednno"));
    user.pick("modul", "PO");
    EXPECT_TRUE(user.isEnabled("jednno"));
}

TEST_F(BooksLists, SmallListsRefuseAnEmptyOrRepeatedKey) {
    user.choose("Číselníky", "Skladové", "Položkové relace").click("Nový").type("kod", "");
    user.click("Uložit").sees("Není vyplněn").click("OK");
    user.closeWindow().closeWindow();

    // A domestic allowance is one per date. The second new row with 1 January is refused, and it
    // is saved after its date becomes 1 July.
    openList("Tuzemské cestovní náhrady").click("Nový").type("datum", "1.1.2026").type("strav2", "140");
    user.click("Uložit")
        .click("Nový")
        .type("datum", "1.1.2026")
        .click("Uložit")
        .sees("již existuje")
        .click("OK");
    user.type("datum", "1.7.2026").click("Uložit");
    // Counting by the prefix 2026 leaves out rows of other years that the table may already hold.
    EXPECT_EQ(openTable(uccpna::table, "datum").startingWith(Prefix{"2026"}).count(), 2);

    // Renaming an existing row is checked like adding one: the code cz is compared without regard
    // to case and belongs to another country.
    openList("Země").click("Opravit").type("zeme", "cz").click("Uložit").sees("již existuje").click("OK");
}

TEST_F(BooksLists, ACustomerDiscountStartsWithTheItemAndTheWorkingDate) {
    registerStockCodeLists(registry()); // whose items own the customers' discounts
    session().gdatum = Date(2026, 4, 1);
    Cursor work = openTable(vkcisl::table, "kod");
    work.insert({{vkcisl::kod, "MONTAZ"}});
    // The cursor stands on the item just inserted, and the card opens for it. The side list is
    // linked by the item's code, which is why the new discount below shows MONTAZ in a closed
    // field.
    openCard(work, []() -> Layout {
        return sideList("zslevy", openTable(vkzsle::table, "kod"))
            .linked(vkzsle::kod, vkcisl::kod)
            .editedIn("zslevydet");
    });
    user.click("zslevy.novy");
    EXPECT_EQ(user.text("kod"), "MONTAZ");
    EXPECT_FALSE(user.isEnabled("kod"));
    EXPECT_EQ(user.text("platiod"), "01.04.2026");
    // Two buttons with similar names do different things: Ulož only hands the discount back to the
    // item's card, and Uložit on that card writes the item together with its discounts.
    user.type("sleva", "5").click("Ulož");
    EXPECT_EQ(openTable(vkzsle::table).all().count(), 0) << "the discount is written with the item";
    user.click("Uložit");
    Cursor discounts = openTable(vkzsle::table, "kod");
    ASSERT_TRUE(discounts.seek("MONTAZ"));
    EXPECT_EQ(discounts[vkzsle::sleva], 5);
    EXPECT_EQ(discounts[vkzsle::platiod], Date(2026, 4, 1));
}

} // namespace
} // namespace tavelorn
