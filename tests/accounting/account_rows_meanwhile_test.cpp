// The account editor's boxes and switches, and the chart of accounts' actions on a row that another login
// changed or removed meanwhile.

#include "accounting/module.h"
#include "core/messages.h"
#include "handles/syjedn.h"
#include "handles/uctype.h"
#include "support/box_widths.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct AccountRows : EditorsTest {
    AccountRows() : EditorsTest(registerAccounting) {}

    User& openChart() { return user.choose("Číselníky", "Účetní", "Účtový rozvrh"); }
    User& listOnly(const QString& number) { return openChart().type("filtr", number).press("TAB"); }

    /// What another login does to the stored account while this user has the chart open.
    void elsewhere(const QString& number, const std::function<void(Cursor&)>& change) {
        Cursor accounts = openTable(uctype::table, "ucetno");
        ASSERT_TRUE(accounts.seek(number)) << number.toStdString();
        change(accounts);
    }
};

// The number takes ten characters, the name fifty and the distinction one, which is kept in capitals.
TEST_F(AccountRows, ANewAccountsBoxesTakeTheirWidthsAndTheDistinctionIsInCapitals) {
    openChart().click("Nový");
    EXPECT_EQ(user.title(), "Definice účtu");
    expectBoxesTakeTheirWidths(
        user, {{"ucetno", 10, "3119000001"}, {"popis", 50, QString(50, u'ú')}, {"doplntyp", 1, "a", "A"}});
    user.click("Uložit");
    Cursor accounts = openTable(uctype::table, "ucetno");
    ASSERT_TRUE(accounts.seek("3119000001"));
    EXPECT_EQ(accounts[uctype::popis], QString(50, u'ú'));
    EXPECT_EQ(accounts[uctype::doplntyp], "A");
}

// The editor names each field as its table does, on its pages; the budget fields come with a table that has
// them, which the new firm's has.
TEST_F(AccountRows, TheEditorNamesItsFields) {
    openChart().click("Nový");
    const auto seesAll = [&](std::initializer_list<const char*> captions) {
        for (const char* caption : captions)
            user.sees(caption);
    };
    seesAll({"Číslo účtu", "Popis účtu", "Typ účtu", "Povolení účtovat na Má dáti", "Povolení účtovat na Dal",
             "Ruční účtování na Má dáti", "Ruční účtování na Dal", "Vyžadovat středisko",
             "Standardní středisko", "Vyžadovat naplnění projektu", "Standardní projekt"});
    user.page("Saldo a evidence");
    seesAll({"Povolení ručního párování", "Typ vazby", "Modul", "Jednotka", "Způsob vedení účtu",
             "Nedaňový typ účtu", "Rozlišení účtu"});
    user.page("Rozpočtová skladba");
    seesAll({"ODPA", "Položka MD", "Položka DAL", "Úč.znak MD"});
}

// A new account starts blank: no side may be posted, nothing is required, it has no type and no kind; the
// defaults of cost centre and project and the link type open only with what they depend on.
TEST_F(AccountRows, ANewAccountStartsBlankAndItsDefaultsOpenWithTheirRequirement) {
    openChart().click("Nový");
    for (const char* flag : {"md", "dal", "rmd", "rdal", "stredisko", "projekt"})
        EXPECT_FALSE(user.isChecked(flag)) << flag;
    EXPECT_EQ(user.text("ucettyp"), "");
    EXPECT_TRUE(user.isEnabled("ucetno"));

    EXPECT_FALSE(user.isEnabled("stdproj"));
    user.check("projekt");
    EXPECT_TRUE(user.isEnabled("stdproj"));
    user.check("projekt", false);
    EXPECT_FALSE(user.isEnabled("stdproj"));
    user.check("stredisko", false);
    EXPECT_FALSE(user.isEnabled("stdstred"));

    user.page("Saldo a evidence");
    EXPECT_FALSE(user.isChecked("osaldo"));
    EXPECT_EQ(user.text("evid"), "");
    EXPECT_FALSE(user.isEnabled("saldotyp"));
    user.check("osaldo");
    EXPECT_TRUE(user.isEnabled("saldotyp"));
    user.check("osaldo", false);
    EXPECT_FALSE(user.isEnabled("saldotyp"));
}

// The unit list offers the units of the chosen module only, and follows a change of module.
TEST_F(AccountRows, TheUnitListOffersTheChosenModulesUnits) {
    Cursor units = openTable(syjedn::table, "jednno");
    units.insert({{syjedn::modul, "PO"}, {syjedn::jednno, "07"}, {syjedn::nazev, "Pokladna Brno"}});
    const auto unitsOf = [&](const QString& module) {
        QStringList numbers;
        for (const Record& row : units.startingWith(module))
            numbers << row[syjedn::jednno];
        numbers.sort();
        return numbers;
    };
    openChart().click("Nový").page("Saldo a evidence");
    for (const char* module : {"FV", "PO"}) {
        SCOPED_TRACE(module);
        user.pick("modul", module);
        QStringList offered;
        for (const QStringList& row : user.rows("jednno"))
            if (!row.isEmpty() && !row.first().trimmed().isEmpty())
                offered << row.first().trimmed();
        offered.sort();
        EXPECT_EQ(offered, unitsOf(module));
    }
}

// Another login removes the listed account: neither the edit nor the delete finds it any more, and each
// says so rather than acting on another row.
TEST_F(AccountRows, AnAccountRemovedMeanwhileIsNeitherEditedNorDeleted) {
    for (const char* action : {"Opravit", "Smazat"}) {
        SCOPED_TRACE(action);
        Cursor accounts = openTable(uctype::table, "ucetno");
        accounts.insert({{uctype::ucetno, "518901"}, {uctype::popis, "Ostatní služby"}});
        listOnly("518901");
        elsewhere("518901", [](Cursor& row) { row.remove(); });
        user.click(action).sees(messageText("SYMODS", 9)).click("OK");
        EXPECT_EQ(user.title(), "Účtový rozvrh") << "no editor opens";
        EXPECT_FALSE(openTable(uctype::table, "ucetno").seek("518901"));
        user.closeWindow();
    }
}

// Another login removes 518902 while the chart shows it, and the user clicks its row there: the delete is
// for 518902, which is gone, and never for 518903, which the chart reads into its place.
TEST_F(AccountRows, TheAccountClickedIsTheOneDeletedThoughAnotherLoginRemovedItMeanwhile) {
    Cursor accounts = openTable(uctype::table, "ucetno");
    for (const char* number : {"518901", "518902", "518903"})
        accounts.insert({{uctype::ucetno, number}, {uctype::popis, "Služby"}});
    listOnly("5189").press("TAB");
    elsewhere("518902", [](Cursor& row) { row.remove(); });
    user.pick("polozky", "518902").click("Smazat").sees(messageText("SYMODS", 9)).click("OK");
    EXPECT_TRUE(openTable(uctype::table, "ucetno").seek("518901"));
    EXPECT_TRUE(openTable(uctype::table, "ucetno").seek("518903"));
}

// After a delete the chart stands on the account that followed the deleted one.
TEST_F(AccountRows, TheChartStandsOnTheAccountAfterTheDeletedOne) {
    Cursor accounts = openTable(uctype::table, "ucetno");
    for (const char* number : {"518901", "518902", "518903"})
        accounts.insert({{uctype::ucetno, number}, {uctype::popis, "Služby"}});
    listOnly("5189").pick("polozky", "518902").click("Smazat").sees("Opravdu").click("OK");
    const int row = user.currentRow("polozky");
    ASSERT_GE(row, 0);
    EXPECT_EQ(user.rows("polozky")[row].first().trimmed(), "518903");
}

// Another login renames the listed account: the editor shows the account as it is stored now, and saving
// it keeps that name unless the user changes it.
TEST_F(AccountRows, AnAccountChangedMeanwhileIsEditedAsItIsStoredNow) {
    listOnly("502");
    elsewhere("502", [](Cursor& row) { row.update({{uctype::popis, "Spotřeba energie a vody"}}); });
    user.click("Opravit");
    EXPECT_EQ(user.text("popis"), "Spotřeba energie a vody");
    user.check("stredisko").click("Uložit");
    Cursor accounts = openTable(uctype::table, "ucetno");
    ASSERT_TRUE(accounts.seek("502"));
    EXPECT_EQ(accounts[uctype::popis], "Spotřeba energie a vody");
    EXPECT_TRUE(accounts[uctype::stredisko]);
}

// Another login stores the same new number while this user types it: the save is refused, what was typed
// stays, and the other account is the only one of that number.
TEST_F(AccountRows, ANumberThatAnotherUserStoredMeanwhileIsRefused) {
    openChart().click("Nový").type("ucetno", "604100").type("popis", "Tržby moje");
    openTable(uctype::table, "ucetno").insert({{uctype::ucetno, "604100"}, {uctype::popis, "Tržby cizí"}});
    user.click("Uložit").sees(messageText("XXCISL", 2)).click("OK");
    EXPECT_EQ(user.title(), "Definice účtu");
    EXPECT_EQ(user.text("popis"), "Tržby moje");
    EXPECT_EQ(openTable(uctype::table, "ucetno").startingWith(Prefix{"604100"}).count(), 1);
}

// The chart's buttons follow the rights of the list: a new row with INS, deleting with DEL.
TEST_F(AccountRows, TheButtonsFollowTheRightsOfTheList) {
    for (const auto& [right, button] : {std::pair{"INS", "Nový"}, {"DEL", "Smazat"}}) {
        SCOPED_TRACE(right);
        openChart();
        EXPECT_TRUE(user.isVisible(button));
        user.closeWindow();
        firm.set(right, false, {"UC", "TYPE"});
        openChart();
        EXPECT_FALSE(user.isVisible(button) && user.isEnabled(button));
        user.closeWindow();
        firm.set(right, true, {"UC", "TYPE"});
    }
}

} // namespace
} // namespace tavelorn
