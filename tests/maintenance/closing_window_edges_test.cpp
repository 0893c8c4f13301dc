// The closing window as its user meets it: its captions and letters, the groups that open one another, the
// checks that refuse a run before anything is written, and what it shows again of a next firm that exists.

#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/szcisl.h"
#include "handles/uckodp.h"
#include "handles/uctype.h"
#include "maintenance/closing_cases.h"
#include "maintenance/firms/new_firm.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

class ClosingWindowEdges : public ClosingCases {};

// Without a next firm only the period's three boxes and the chooser take anything; Esc closes the window.
TEST_F(ClosingWindowEdges, OnlyThePeriodIsOpenAtFirst) {
    User user;
    user.start([] { GENMENU("MAIN", {.bar = true}); });
    user.choose("Správa", "Údržba", "Uzávěrka období…").sees("SYSTEM 105").click("OK");
    EXPECT_NE(user.title(), "Uzávěrka");
    workAlone();
    user.choose("Správa", "Údržba", "Uzávěrka období…");
    ASSERT_EQ(user.title(), "Uzávěrka");

    for (const char* control : {"ucjedn", "ucetrozv", "kodp", "ucethv", "udat", "uobj", "uskl", "uuc", "uhv",
                                "unv", "udatf", "uobjf", "usklf", "uucf", "unvf"})
        EXPECT_TRUE(isShut(user, control)) << control;
    for (const char* control : {"uzdat", "uzadr", "pocident"})
        EXPECT_FALSE(isShut(user, control)) << control;
    EXPECT_TRUE(user.isVisible("vpathf"));
    EXPECT_TRUE(user.isEnabled("vpathf"));

    user.press("ESC");
    EXPECT_FALSE(user.windows().contains("Uzávěrka")) << "Esc leaves the window open";
}

// The series' start is a box of eight digits: it takes the largest of them, refuses a ninth and takes no
// sign.
TEST_F(ClosingWindowEdges, TheSeriesStartTakesEightDigitsAndNoSign) {
    User user;
    openTheWindow(user);
    user.type("pocident", "99999999").press("TAB");
    EXPECT_EQ(user.text("pocident"), "99999999");
    user.type("pocident", "100000000").press("TAB").sees("Zadejte číslo od 0 do 99999999.");
    EXPECT_EQ(user.focus(), "pocident") << "a ninth digit is let through";
    user.type("pocident", "-1").press("TAB");
    EXPECT_EQ(user.text("pocident"), "1");
    user.click("konec");
}

// Each caption answers to its own letter; a letter that the menu bar beside the window has moves to another
// one, which neither the menu bar nor another caption has. A caption over a box that is shut has no letter
// to act on, so the groups are opened first: the data and the result ticked, and the closing document's
// group and account left for the user, as they are while the units name none.
TEST_F(ClosingWindowEdges, ItsCaptionsKeepTheirLetters) {
    User user;
    user.start([] {
        for (Cursor units = openTable(syjedn::table); [[maybe_unused]] const Record& unit : units.all())
            units.update({{syjedn::kodp, ""}});
    });
    openTheWindow(user);
    user.type("uzadr", nextFolder).press("TAB");
    user.check("udat");
    user.check("uhv");
    for (const char* control : {"ucjedn", "kodp", "ucetrozv", "ucethv"})
        ASSERT_FALSE(isShut(user, control)) << control;
    const struct {
        char letter;
        const char* caption;
    } letters[] = {
        {'d', "Firmu uzavřít k datu"},
        {'a', "Adresář pouzávěrkových dat"},
        {'n', "Počáteční nastavení číselných řad"},
        {'u', "Uzavřít data a přenést uživatele a číselníky"},
        {'o', "Přenos nevyřízených objednávek"},
        {'k', "Přenos skladů"},
        {'r', "Přenos zůstatků rozvahových účtů"},
        {'v', "Přenos hospodářského výsledku"},
        {'j', "Přenášená"},
        {'i', "Účetní skupina uzávěrkového dokladu"},
        {'e', "Uzávěrkový účet rozvažný"},
        {'h', "Účet pro přenos hospodářského výsledku"},
        {'p', "Spustit"},
        {'s', "Skončit"},
    };
    const AccessKeyList keys = user.accessKeys();
    QString menuLetters;
    for (const auto& [letter, caption] : user.menuBarKeys())
        menuLetters += letter.toLower();
    QString taken;
    for (const auto& each : letters) {
        SCOPED_TRACE(each.caption);
        const auto found = std::find_if(keys.begin(), keys.end(), [&](const auto& key) {
            return key.second.trimmed().startsWith(QString::fromUtf8(each.caption));
        });
        if (found == keys.end()) {
            ADD_FAILURE() << "the caption has no letter";
            continue;
        }
        const QChar letter = found->first.toLower();
        if (menuLetters.contains(QChar(each.letter)))
            EXPECT_FALSE(menuLetters.contains(letter));
        else
            EXPECT_EQ(letter, QChar(each.letter));
        EXPECT_FALSE(taken.contains(letter)) << "two captions share a letter";
        taken += letter;
    }
    user.click("konec");
}

// The data group opens only for a date and a folder; ticked, it opens the other groups, and each group's
// filter, and the result's account, follow their own option.
TEST_F(ClosingWindowEdges, EachOptionOpensItsFilterAndTheDataGroupOpensTheRest) {
    User user;
    openTheWindow(user);
    user.type("uzadr", nextFolder).press("TAB");
    EXPECT_TRUE(user.isEnabled("udat"));
    user.type("uzdat", "").press("TAB");
    EXPECT_FALSE(user.isEnabled("udat")) << "the data group is offered without a closing date";
    user.type("uzdat", "31.12.2026").press("TAB");
    ASSERT_TRUE(user.isEnabled("udat"));

    user.check("udat");
    for (const char* control : {"ucjedn", "udatf", "uobj", "uskl", "uuc", "uhv", "unv"})
        EXPECT_TRUE(user.isEnabled(control)) << control;
    if (user.text("ucetrozv").isEmpty()) {
        EXPECT_FALSE(isShut(user, "ucetrozv"));
    }
    for (const char* control : {"uobjf", "usklf", "uucf", "unvf", "ucethv"})
        EXPECT_TRUE(isShut(user, control)) << control;

    const struct {
        const char* option;
        const char* follower;
    } followers[] = {
        {"uobj", "uobjf"}, {"uskl", "usklf"}, {"uuc", "uucf"}, {"unv", "unvf"}, {"uhv", "ucethv"}};
    for (const auto& each : followers) {
        SCOPED_TRACE(each.option);
        user.check(each.option);
        answerTheStockNotice(user);
        EXPECT_FALSE(isShut(user, each.follower));
        user.check(each.option, false);
        answerTheStockNotice(user);
        EXPECT_TRUE(isShut(user, each.follower));
    }
    user.check("udat", false);
    for (const char* control : {"ucjedn", "udatf", "uobj", "uskl", "uuc", "uhv", "unv"})
        EXPECT_TRUE(isShut(user, control)) << control;
    user.click("konec");
}

// The closing account is one of the balance sheet, an asset or a liability, and the result goes to a
// liability only; each is offered with its name.
TEST_F(ClosingWindowEdges, TheAccountsOfferedAreThoseOfTheBalanceSheet) {
    QStringList balance, liabilities;
    for (const Record& account : Unit(open(), "UC", "01").open(uctype::table, "ucetno").all()) {
        const QString kind = account[uctype::ucettyp].trimmed();
        const QString shown = account[uctype::ucetno].trimmed() + " " + account[uctype::popis].trimmed();
        if (kind == "A" || kind == "P")
            balance << shown;
        if (kind == "P")
            liabilities << shown;
    }
    ASSERT_FALSE(liabilities.isEmpty());
    ASSERT_NE(balance.size(), liabilities.size());
    User user;
    openTheWindow(user);
    user.type("uzadr", nextFolder).press("TAB").check("udat").check("uhv");
    const auto offered = [&](const QString& combo) {
        QStringList accounts;
        for (const QStringList& row : user.rows(combo))
            accounts << (row.value(0).trimmed() + " " + row.value(1).trimmed());
        return accounts;
    };
    EXPECT_EQ(offered("ucetrozv"), balance);
    EXPECT_EQ(offered("ucethv"), liabilities);
    user.click("konec");
}

// The firm has no production unit, so the checklist holds no row of production: its filter opens nothing
// and the window stays in use; another group's filter opens as ever.
TEST_F(ClosingWindowEdges, AFilterOfNoRowsOpensNothing) {
    Cursor units = open().open(syjedn::table.inSet("00"));
    for (units.top(); !units.atEnd(); units.next()) {
        if (units[syjedn::modul].trimmed() == "VY")
            units.remove();
    }
    User user;
    openTheWindow(user);
    user.type("uzadr", nextFolder).press("TAB").check("udat").check("unv").click("unvf");
    EXPECT_EQ(user.title(), "Uzávěrka");
    EXPECT_FALSE(user.windows().contains("Filtr uzávěrky"));
    user.check("unv", false).click("udatf");
    EXPECT_EQ(user.title(), "Filtr uzávěrky");
    user.press("ESC");
    EXPECT_EQ(user.title(), "Uzávěrka");
    user.click("konec");
}

// Every check is made before the progress window, in the order of the groups, and a refused run writes
// nothing: the first step stays to be done and the next folder gets no store.
TEST_F(ClosingWindowEdges, ARunLackingAGroupOrAnAccountIsRefusedBeforeAnythingIsWritten) {
    noGroupAnywhere();
    User user;
    openTheWindow(user);
    user.type("uzadr", nextFolder).press("TAB").check("udat");
    ASSERT_EQ(user.text("kodp"), "");
    ASSERT_EQ(user.text("ucetrozv"), "");

    // The closing date is checked before the groups.
    user.check("uobj").type("uzdat", "").click("akce").sees("UZAV 6").click("OK");
    user.type("uzdat", "31.12.2026").press("TAB");
    if (!user.isChecked("udat"))
        user.check("udat");

    const struct {
        const char* option;
        const char* message;
    } cases[] = {
        {"uobj", "UZAV 9"},
        {"unv", "UZAV 9"},
        {"uuc", "UZAV 10"},
    };
    user.check("uobj", false);
    for (const auto& each : cases) {
        SCOPED_TRACE(each.option);
        user.check(each.option).click("akce").sees(each.message).click("OK");
        EXPECT_EQ(user.title(), "Uzávěrka");
        user.check(each.option, false);
    }
    // With the result's account chosen, the closing account is still missing.
    user.check("uhv").pick("ucethv", "431").click("akce").sees("UZAV 10").click("OK");
    user.check("uhv", false);

    EXPECT_EQ(checklist().state("SY1FI"), "ANO");
    EXPECT_FALSE(storeNameIn(nextFolder));
    Cursor firms = openTable(symain::table, "fino");
    ASSERT_TRUE(firms.seek(session().gfino));
    EXPECT_EQ(firms.record()[symain::nextfino], 0);
    user.click("konec");
}

// A run of no group passes over every step: nothing is written, and the window stays open for the next.
TEST_F(ClosingWindowEdges, ARunOfNoGroupWritesNothingAndLeavesTheWindowOpen) {
    User user;
    openTheWindow(user);
    const int rows = firmRows();
    user.click("akce");
    if (user.isAsked("dokončena"))
        user.click("OK");
    EXPECT_EQ(user.title(), "Uzávěrka");
    EXPECT_EQ(firmRows(), rows);
    EXPECT_EQ(checklist().state("SY1FI"), "ANO");
    EXPECT_FALSE(user.isReadOnly("uzadr"));
    EXPECT_TRUE(user.isVisible("vpathf"));
    user.click("konec");
}

// The folder chooser has its title, and a folder below the program's comes back relative to it.
TEST_F(ClosingWindowEdges, TheChosenFolderIsTakenRelativeToTheProgram) {
    QDir(startFolder()).mkpath("NOVA2027");
    User user;
    openTheWindow(user);
    user.click("vpathf");
    EXPECT_EQ(user.title(), "Vybrat cestu k datovým souborům");
    user.picksFile(asFolder(startFolder()) + "NOVA2027");
    EXPECT_EQ(user.text("uzadr"), "NOVA2027\\");
    user.type("uzadr", nextFolder.chopped(1)).press("TAB");
    EXPECT_EQ(user.text("uzadr"), nextFolder.chopped(1) + "\\") << "a folder is given its closing backslash";
    user.click("konec");
    QDir(asFolder(startFolder()) + "NOVA2027").removeRecursively();
}

// Opened again after the next firm was made, the window shows its period and folder locked; a run of the
// data group makes no second firm but carries the users again, and afterwards the accounts show what the
// next firm's unit holds, not what the user picked for a step that did not run.
TEST_F(ClosingWindowEdges, WithANextFirmTheFirstStepIsPassedOverAndTheNextFirmsAccountsAreShown) {
    checklist().reconcile(false);
    GENFIRMU(session().gfino, {closing, nextFolder, 20270001});
    Cursor firms = openTable(symain::table, "fino");
    ASSERT_TRUE(firms.seek(session().gfino));
    const int nextNumber = firms.record()[symain::nextfino];
    ASSERT_NE(nextNumber, 0);
    ASSERT_TRUE(firms.seek(nextNumber));
    firms.update({{symain::hlavfi, "Upraveno v novém roce"}});
    {
        Cursor units = Database::at(nextFolder).open(syjedn::table.inSet("00"), "jednno");
        ASSERT_TRUE(units.seek("UC", "01"));
        units.update({{syjedn::platba, ""}, {syjedn::fob, ""}});
    }
    const int rows = firmRows();
    const Record me = userRow();
    openTable(sylusk::table)
        .insert({{sylusk::jmeno, "NOVAK"},
                 {sylusk::fino, me[sylusk::fino]},
                 {sylusk::status, "P"},
                 {sylusk::uzlevel, me[sylusk::uzlevel]}});

    User user;
    openTheWindow(user);
    EXPECT_EQ(checklist().state("SY1FI"), "LOCK");
    EXPECT_EQ(user.text("uzdat"), "31.12.2026");
    EXPECT_EQ(user.text("uzadr"), nextFolder);
    EXPECT_EQ(user.text("pocident"), "20270001");
    for (const char* control : {"uzdat", "uzadr", "pocident"})
        EXPECT_TRUE(isShut(user, control)) << control;
    EXPECT_FALSE(user.isVisible("vpathf"));
    for (const char* control : {"ucjedn", "udat", "uobj", "uskl", "uuc", "uhv", "unv"})
        EXPECT_TRUE(user.isEnabled(control)) << control;
    EXPECT_EQ(user.text("ucetrozv"), "");
    EXPECT_FALSE(isShut(user, "ucetrozv"));

    user.check("udat").pick("ucetrozv", "702").click("akce");
    if (user.isAsked("dokončena"))
        user.click("OK");
    EXPECT_EQ(user.title(), "Uzávěrka");
    EXPECT_EQ(firmRows(), rows) << "the next firm is made again";
    ASSERT_TRUE(firms.seek(nextNumber));
    EXPECT_EQ(firms.record()[symain::hlavfi].trimmed(), "Upraveno v novém roce");
    EXPECT_EQ(firms.record()[symain::startdat], Date(2027, 1, 1));
    int carried = 0;
    for (const Record& row : openTable(sylusk::table).all())
        carried += row[sylusk::jmeno].trimmed() == "NOVAK" && row[sylusk::fino] == nextNumber;
    EXPECT_EQ(carried, 1) << "the users are not carried again";
    EXPECT_EQ(user.text("ucetrozv"), "") << "the window keeps an account that the next firm does not hold";
    EXPECT_EQ(user.text("ucethv"), "");
    user.click("konec");
}

// The accounting unit is chosen among the units of UC, each shown with its name, and the closing document's
// group among the groups of the current accounting unit, each with its description; the group is open to a
// choice while none is proposed.
TEST_F(ClosingWindowEdges, TheUnitsAndGroupsOfferedAreThoseOfTheAccounts) {
    noGroupAnywhere();
    QStringList units, groups;
    for (const Record& unit : open().open(syjedn::table.inSet("00"), "jednno").all())
        if (unit[syjedn::modul].trimmed() == "UC")
            units << unit[syjedn::jednno].trimmed() + " " + unit[syjedn::nazev].trimmed();
    for (const Record& group : Unit(open(), "UC", "01").open(uckodp::table, "kodp").all())
        groups << group[uckodp::kodp].trimmed() + " " + group[uckodp::popis].trimmed();
    ASSERT_FALSE(units.isEmpty());
    ASSERT_FALSE(groups.isEmpty());
    User user;
    openTheWindow(user);
    user.type("uzadr", nextFolder).press("TAB").check("udat").check("uskl");
    answerTheStockNotice(user);
    const auto offered = [&](const QString& combo) {
        QStringList shown;
        for (const QStringList& row : user.rows(combo))
            shown << (row.value(0).trimmed() + " " + row.value(1).trimmed());
        return shown;
    };
    EXPECT_EQ(offered("ucjedn"), units);
    EXPECT_EQ(offered("kodp"), groups);
    user.click("konec");
}

// Series that would start from nought are asked about (UZAV 8); confirmed, the run goes on and makes the
// next firm, from 1.1.2027, and the period's boxes are shut behind it.
TEST_F(ClosingWindowEdges, SeriesFromNoughtAreAskedAboutAndConfirmedTheNextFirmIsMade) {
    User user;
    openTheWindow(user);
    user.type("uzadr", nextFolder).press("TAB").check("udat").type("pocident", "0").press("TAB");
    user.click("akce").sees("Číselné řady nového období začnou od nuly").click("OK");
    if (user.isAsked("dokončena"))
        user.click("OK");
    Cursor firms = openTable(symain::table, "fino");
    ASSERT_TRUE(firms.seek(session().gfino));
    const int nextNumber = firms.record()[symain::nextfino];
    ASSERT_NE(nextNumber, 0) << "the run stops at the question";
    ASSERT_TRUE(firms.seek(nextNumber));
    EXPECT_EQ(firms.record()[symain::startdat], Date(2027, 1, 1));
    EXPECT_EQ(checklist().state("SY1FI"), "LOCK");
    for (const char* control : {"uzdat", "uzadr", "pocident"})
        EXPECT_TRUE(isShut(user, control)) << control;
    EXPECT_FALSE(user.isVisible("vpathf"));
    user.click("konec");
}

// With the users', partners' and code lists' rows at NE, the data group makes the next firm and carries none
// of them: the next firm has no user, no partner and no account of the closed year's chart.
TEST_F(ClosingWindowEdges, AStepWhoseRowIsNotMarkedIsPassedOver) {
    checklist().reconcile(false);
    for (const char* step : {"SY2UZ", "SY3OB", "SY4CI"})
        checklist().setState(step, "NE");
    open().open(obprtn::table.inSet("01")).insert({{obprtn::jednno, "01"}, {obprtn::kod, "NOVAK"}});
    ASSERT_GT(Unit(open(), "UC", "01").open(uctype::table).rowCount(), 0);
    User user;
    openTheWindow(user);
    user.type("uzadr", nextFolder).press("TAB").check("udat").click("akce");
    if (user.isAsked("dokončena"))
        user.click("OK");
    Cursor firms = openTable(symain::table, "fino");
    ASSERT_TRUE(firms.seek(session().gfino));
    const int nextNumber = firms.record()[symain::nextfino];
    ASSERT_NE(nextNumber, 0);
    int users = 0;
    for (const Record& row : openTable(sylusk::table).all())
        users += row[sylusk::fino] == nextNumber;
    EXPECT_EQ(users, 0) << "the users are carried";
    Database& next = Database::at(nextFolder);
    EXPECT_EQ(next.open(obprtn::table.inSet("01")).rowCount(), 0) << "the partners are carried";
    EXPECT_EQ(Unit(next, "UC", "01").open(uctype::table).rowCount(), 0) << "the code lists are carried";
    user.click("konec");
}

// The vending machine AUT1 of the register goes into the next firm with the code lists only when the
// checklist marks the machines' row SY5DO: a first closing with the row marked NE makes the next firm without
// it, a second one after the row is marked ANO brings it.
TEST_F(ClosingWindowEdges, TheVendingMachinesGoWithTheCodeListsOnlyWhenTheirRowIsMarked) {
    Unit(open(), "SZ", "01")
        .open(szcisl::table)
        .insert({{szcisl::vcislo, "AUT1"}, {szcisl::popis, "Automat"}});
    const auto mark = [&](const QString& state) {
        Cursor list = open().open("SYUZAV00");
        if (list.locate([](const Record& row) { return row.value("UZAKCE").text().trimmed() == "SY5DO"; }))
            list.update(Record(list.record()).setValue("UZSTAV", Value(state)));
        else
            list.insert(list.newRecord()
                            .setValue("UZAKCE", Value("SY5DO"))
                            .setValue("UZSTAV", Value(state))
                            .setValue("POPIS", Value("Přenos automatů")));
    };
    const auto carried = [&] {
        return Unit(Database::at(nextFolder), "SZ", "01").open(szcisl::table, "vcislo").seek("AUT1");
    };
    const auto runTheClosing = [&](bool first) {
        User user;
        openTheWindow(user);
        if (first)
            user.type("uzadr", nextFolder).press("TAB");
        user.check("udat").click("akce");
        for (int answered = 0; answered < 4 && user.isAsked(""); ++answered)
            user.click("OK");
        user.click("konec");
    };
    mark("NE");
    runTheClosing(true);
    ASSERT_TRUE(folderExists(nextFolder));
    EXPECT_FALSE(carried()) << "SY5DO NE";
    mark("ANO");
    runTheClosing(false);
    EXPECT_TRUE(carried()) << "SY5DO ANO";
}

// Working on 30.12.2026 in a firm whose folder holds the year twice, ROK2026\DATA2026\, the next period's
// folder is proposed with both replaced: ROK2027\DATA2027\, to close on 31.12.2026, series from 20270001.
TEST_F(ClosingWindowEdges, TheProposedFolderHasEveryYearOfTheFirmsFolderReplaced) {
    const int fino =
        createFirm({.name = "Rok 2026 s.r.o.", .folder = "ROK2026\\DATA2026", .firstDay = {2026, 1, 1}});
    session().gfino = fino;
    session().gpathf = "ROK2026\\DATA2026\\";
    openFirmTables();
    workAreas::get("main").locate([fino](const Record& firm) { return firm[symain::fino] == fino; });
    User user;
    openTheWindow(user);
    EXPECT_EQ(user.text("uzadr"), "ROK2027\\DATA2027\\");
    EXPECT_EQ(user.text("uzdat"), "31.12.2026");
    EXPECT_EQ(user.text("pocident"), "20270001");
    user.click("konec");
}

// The program's folder is taken off a typed folder only as it is written, letter case and all: typed in
// capitals it is another folder, kept whole (in the system's own separators) with its closing one.
TEST_F(ClosingWindowEdges, TheProgramsFolderIsTakenOffOnlyInItsOwnLetterCase) {
    const QString program = asFolder(startFolder()).replace('/', '\\');
    ASSERT_NE(program.toUpper(), program);
    User user;
    openTheWindow(user);
    user.type("uzadr", program + "NOVA").press("TAB");
    EXPECT_EQ(user.text("uzadr"), "NOVA\\");
    user.type("uzadr", program.toUpper() + "NOVA").press("TAB");
    EXPECT_EQ(user.text("uzadr").replace('/', '\\'), program.toUpper() + "NOVA\\");
    user.click("konec");
}

// The window opens while no unit names a group, so none is proposed. The internal documents' unit 01 is
// then given its group; ticking the stock fills the empty group with it.
TEST_F(ClosingWindowEdges, TickingTheStockFillsAnEmptyGroupFromTheInternalDocumentsUnit) {
    Cursor units = open().open(syjedn::table.inSet("00"), "jednno");
    ASSERT_TRUE(units.seek("ID", "01"));
    QString group = units[syjedn::kodp].trimmed();
    if (group.isEmpty()) {
        Cursor groups = Unit(open(), "UC", "01").open(uckodp::table, "kodp");
        groups.top();
        group = groups[uckodp::kodp].trimmed();
    }
    ASSERT_FALSE(group.isEmpty());
    noGroupAnywhere();
    User user;
    openTheWindow(user);
    user.type("uzadr", nextFolder).press("TAB").check("udat");
    ASSERT_EQ(user.text("kodp"), "");
    ASSERT_TRUE(units.seek("ID", "01"));
    units.update({{syjedn::kodp, group}});
    user.check("uskl");
    answerTheStockNotice(user);
    EXPECT_EQ(user.text("kodp").trimmed(), group);
    user.click("konec");
}

// The firm has a second accounting unit, 02, and its next firm holds for it the closing account 702, a group
// and the result's account 431, while its unit 01 holds none. Opened, the window shows unit 01's (none);
// choosing unit 02 shows 02's, and choosing 01 again shows none again.
TEST_F(ClosingWindowEdges, ChoosingAnotherAccountingUnitShowsWhatTheNextFirmHoldsForIt) {
    {
        Cursor units = open().open(syjedn::table.inSet("00"), "jednno");
        ASSERT_TRUE(units.seek("UC", "01"));
        units.insert(Record(units.record())
                         .set({{syjedn::jednno, "02"}, {syjedn::nazev, "Pobočka"}, {syjedn::nrrec, 0}}));
    }
    registry().call("aktjedn", {Value("DATA\\")});
    Cursor groups = Unit(open(), "UC", "01").open(uckodp::table, "kodp");
    groups.top();
    const QString group = groups[uckodp::kodp].trimmed();
    ASSERT_FALSE(group.isEmpty());
    checklist().reconcile(false);
    GENFIRMU(session().gfino, {closing, nextFolder, 20270001});
    {
        Cursor units = Database::at(nextFolder).open(syjedn::table.inSet("00"), "jednno");
        ASSERT_TRUE(units.seek("UC", "01"));
        units.update({{syjedn::platba, ""}, {syjedn::fob, ""}});
        ASSERT_TRUE(units.seek("UC", "02"));
        units.update({{syjedn::platba, "702"}, {syjedn::kodp, group}, {syjedn::fob, "431"}});
    }
    User user;
    openTheWindow(user);
    ASSERT_EQ(user.text("ucjedn").trimmed(), "01");
    EXPECT_EQ(user.text("ucetrozv"), "");
    EXPECT_EQ(user.text("ucethv"), "");
    user.pick("ucjedn", "02");
    EXPECT_EQ(user.text("ucetrozv").trimmed(), "702");
    EXPECT_EQ(user.text("kodp").trimmed(), group);
    EXPECT_EQ(user.text("ucethv").trimmed(), "431");
    user.pick("ucjedn", "01");
    EXPECT_EQ(user.text("ucetrozv"), "");
    EXPECT_EQ(user.text("ucethv"), "");
    user.click("konec");
}

} // namespace
} // namespace tavelorn
