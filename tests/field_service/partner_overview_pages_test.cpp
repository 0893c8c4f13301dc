// The pages of the service firm's partner overview: what their buttons do to the partner's contacts, tasks
// and classification, and what they do when there is no row to act on.

#include "core/access/edit_lock.h"
#include "handles/obdocs.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/obtrde.h"
#include "handles/obtrid.h"
#include "handles/sylusk.h"
#include "handles/syukol.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PartnerOverviewPages : public testing::Test {
protected:
    PartnerOverviewPages() {
        shell.logIn();
        books.emplace(session().firm());
        books->addPartner("NOVAK", {{obprtn::nazev, "Novák, s.r.o."}, {obprtn::kodh, "JM"}});
        stock()
            .open(obkont::table)
            .insert({{obkont::prno, "01"}, {obkont::prkod, "NOVAK"}, {obkont::kontakt, "Jana Nováková"}});
        stock()
            .open(syukol::table)
            .insert({{syukol::prno, "01"},
                     {syukol::prkod, "NOVAK"},
                     {syukol::popis, "Zavolat kvůli revizi"},
                     {syukol::vyridil, "Cizí"},
                     {syukol::vyrizeno, DateTime(Date(2026, 1, 5), 9)}});
        stock()
            .open(obdocs::table)
            .insert({{obdocs::prno, "01"},
                     {obdocs::prkod, "NOVAK"},
                     {obdocs::nazev, "Nabídka"},
                     {obdocs::cesta, shell.path() + "/nabidka.pdf"}});
        Cursor nodes = stock().open(obtrid::table);
        nodes.insert({{obtrid::id, "ZAK"}, {obtrid::popis, "Zákazníci"}});
        nodes.insert({{obtrid::id, "PRAHA"}, {obtrid::previd, "ZAK"}, {obtrid::popis, "Praha"}});
        stock()
            .open(obtrde::table)
            .insert({{obtrde::id, "ZAK"}, {obtrde::prno, "01"}, {obtrde::prkod, "NOVAK"}});
    }

    Unit stock() const { return Unit(session().firm(), "SK", session().gskakt); }

    User& openOnNovak() {
        user.choose("Číselníky", "Obchodní", "Přehled partnerů");
        return user.type("hledej.nazev.hodnota", "novak").press("ENTER").pick("hledej.nazev.seznam", "NOVAK");
    }

    void chooseCurrentNodePraha() {
        user.click("Command2")
            .pick("seznam", "Zákazníci")
            .press("RIGHT")
            .pick("seznam", "Praha")
            .click("Vybrat");
        ASSERT_EQ(user.text("akttrid"), "Zákazníci->Praha");
    }

    std::vector<std::pair<QString, QString>> assignments() {
        std::vector<std::pair<QString, QString>> rows;
        for (const Record& row : stock().open(obtrde::table).all().records())
            if (row[obtrde::prkod] == "NOVAK")
                rows.emplace_back(row[obtrde::id].trimmed(), row[obtrde::kontakt].trimmed());
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    Record task() {
        Cursor tasks = stock().open(syukol::table);
        for (const Record& row : tasks.all().records())
            if (row[syukol::prkod] == "NOVAK")
                return row;
        ADD_FAILURE() << "the task is gone";
        return {};
    }

    TestShell shell;
    std::optional<Bookkeeper> books;
    User& user = shell.user;
};

// Region JM lists NOVAK, but under JENZODPOV it is another salesperson's partner: every page is empty and
// each button that acts on a chosen row says that there is none. The buttons go by the names that the
// firm's formulas address them by, the contacts page's print under the letter T.
TEST_F(PartnerOverviewPages, AnotherSalespersonsPartnerLeavesEveryPageEmptyAndNoRowToActOn) {
    Cursor partners = stock().open(obprtn::table, "partner");
    ASSERT_TRUE(partners.seek("01", "NOVAK"));
    partners.update({{obprtn::zodpoved, "Jiná Osoba"}});
    shell.set("REGION", "JM", {"SY"});
    shell.set("JENZODPOV", true, {.module = "OB", .list = "PRTN"});
    shell.set("RUSUKOL", true, {.module = "SY", .list = "UKOL"});
    openOnNovak();
    struct Button {
        const char* name;
        const char* caption;
        bool wantsRow = true;
    };
    const std::pair<const char*, std::vector<Button>> pages[]{
        {"Kontakty",
         {{"info.kontakt.plus", "Přidat", false},
          {"info.kontakt.edit", "Upravit"},
          {"info.kontakt.del", "Zrušit"},
          {"info.kontakt.Command1", "Zatřídit"},
          {"info.kontakt.Command2", "Tisk"}}},
        {"Úkoly",
         {{"info.ukoly.plus", "Přidat", false},
          {"info.ukoly.edit", "Upravit"},
          {"info.ukoly.del", "Vyřídit"},
          {"info.ukoly.rus", "Zrušit"}}},
        {"Dokumenty",
         {{"info.soubory.plus", "Přidat", false},
          {"info.soubory.edit", "Upravit"},
          {"info.soubory.del", "Zrušit"},
          {"info.soubory.Command1", "Ukázat"}}},
        {"Zatřídění",
         {{"info.trid.plus", "Přidat", false},
          {"info.trid.del", "Zrušit"},
          {"info.trid.akt", "Aktuální", false}}},
    };
    const char* grids[]{"info.kontakt.seznam", "info.ukoly.seznam", "info.soubory.seznam",
                        "info.trid.seznam"};
    int index = 0;
    for (const auto& [page, buttons] : pages) {
        user.page(page);
        EXPECT_THAT(user.rows(grids[index++]), IsEmpty()) << page;
        for (const auto& [name, caption, wantsRow] : buttons) {
            SCOPED_TRACE(name);
            EXPECT_EQ(user.text(name), caption);
            if (!wantsRow)
                continue;
            const QStringList windows = user.windows();
            user.click(name).sees("SYMODS 9").click("OK");
            EXPECT_EQ(user.windows(), windows);
        }
        if (QString(page) == "Kontakty") {
            EXPECT_THAT(user.accessKeysInView(), testing::Contains(std::pair{QChar(u't'), QString("Tisk")}));
        }
    }
    EXPECT_EQ(task()[syukol::vyridil], "Cizí") << "nothing resolved";
    EXPECT_EQ(assignments().size(), 1u) << "nothing deleted";
}

// "Vyřídit" asks nothing and stamps the user and the time over another's; twice, the second stamp stands.
// The resolved task stays in the list.
TEST_F(PartnerOverviewPages, ResolvingATaskStampsTheUserAndTimeOverWhateverStoodThere) {
    openOnNovak().page("Úkoly").pickRow("info.ukoly.seznam", 0);
    const DateTime before = Clock::now();
    user.click("info.ukoly.del");
    const Record first = task();
    EXPECT_EQ(first[syukol::vyridil], session().gaktjmeno);
    EXPECT_GE(first[syukol::vyrizeno], before);
    EXPECT_EQ(user.rows("info.ukoly.seznam").size(), 1u) << "a resolved task stays listed";
    user.pickRow("info.ukoly.seznam", 0).click("info.ukoly.del");
    EXPECT_EQ(task()[syukol::vyridil], session().gaktjmeno);
    EXPECT_GE(task()[syukol::vyrizeno], first[syukol::vyrizeno]);
    EXPECT_EQ(user.focus(), "seznam");
}

// "Zrušit" of tasks is there only under RUSUKOL, from the page's next refresh on.
TEST_F(PartnerOverviewPages, CancellingATaskIsOfferedFromTheRefreshAfterTheRightIsGranted) {
    openOnNovak().page("Úkoly");
    EXPECT_FALSE(user.isVisible("info.ukoly.rus"));
    shell.set("RUSUKOL", true, {.module = "SY", .list = "UKOL"});
    user.page("Kontakty").page("Úkoly");
    EXPECT_TRUE(user.isVisible("info.ukoly.rus"));
}

// Without EDIT of the tasks the editor opens its task read-only.
TEST_F(PartnerOverviewPages, WithoutTheRightToEditTasksTheEditorOnlyShowsTheTask) {
    shell.set("EDIT", false, {.module = "SY", .list = "UKOL"});
    openOnNovak().page("Úkoly").pickRow("info.ukoly.seznam", 0).click("info.ukoly.edit");
    EXPECT_EQ(user.title(), "Zpracování úkolu");
    EXPECT_EQ(user.text("popis"), "Zavolat kvůli revizi");
    EXPECT_TRUE(user.isReadOnly("popis") || !user.isEnabled("popis"));
    user.click("Skončit");
    EXPECT_EQ(user.title(), "Přehled partnerů");
    EXPECT_EQ(task()[syukol::popis], "Zavolat kvůli revizi");
}

// The classification page adds a row each time, equal or not, stamped; the contacts page's "Zatřídit"
// adds the contact to the current node once.
TEST_F(PartnerOverviewPages, TheClassificationPageAddsEqualRowsWhileTheContactIsClassifiedOnce) {
    openOnNovak();
    chooseCurrentNodePraha();
    user.page("Zatřídění").click("info.trid.akt").click("info.trid.akt");
    using Row = std::pair<QString, QString>;
    EXPECT_THAT(assignments(), ElementsAre(Row{"PRAHA", ""}, Row{"PRAHA", ""}, Row{"ZAK", ""}));
    for (const Record& row : stock().open(obtrde::table).all().records())
        if (row[obtrde::id].trimmed() == "PRAHA") {
            EXPECT_FALSE(row[obtrde::datopra].isEmpty());
        }
    EXPECT_EQ(user.rows("info.trid.seznam").size(), 3u);
    EXPECT_EQ(user.rows("tridsezn").size(), 2u);

    user.page("Kontakty").pickRow("info.kontakt.seznam", 0);
    user.click("info.kontakt.Command1").click("info.kontakt.Command1");
    EXPECT_THAT(assignments(), ElementsAre(Row{"PRAHA", ""}, Row{"PRAHA", ""}, Row{"PRAHA", "Jana Nováková"},
                                           Row{"ZAK", ""}));
}

// The dialog of "Přidat" on the classification page: a node chosen adds a row, leaving it adds none.
TEST_F(PartnerOverviewPages, ANodeChosenInTheDialogIsAddedAndLeavingItAddsNothing) {
    openOnNovak().page("Zatřídění");
    user.click("info.trid.plus").pick("seznam", "Zákazníci").press("RIGHT").pick("seznam", "Praha");
    user.click("Vybrat");
    using Row = std::pair<QString, QString>;
    EXPECT_THAT(assignments(), ElementsAre(Row{"PRAHA", ""}, Row{"ZAK", ""}));
    user.click("info.trid.plus").click("Skončit");
    EXPECT_EQ(assignments().size(), 2u);
    EXPECT_EQ(user.rows("info.trid.seznam").size(), 2u);
}

// "Zrušit" of a contact asks first; Cancel keeps it, OK removes the row from the page and the table, while
// the contact search keeps its list until it runs again.
TEST_F(PartnerOverviewPages, AContactIsDeletedOnlyWhenConfirmedAndTheSearchListStaysAsItWas) {
    user.choose("Číselníky", "Obchodní", "Přehled partnerů").page("Hledání dle kontaktu");
    user.type("hledej.kontakt.hodnota", "jana").press("ENTER").pickRow("hledej.kontakt.seznam", 0);
    user.page("Kontakty").pickRow("info.kontakt.seznam", 0).click("info.kontakt.del");
    ASSERT_TRUE(user.isAsked("položku zrušit"));
    user.click("Zrušit");
    EXPECT_EQ(user.rows("info.kontakt.seznam").size(), 1u);
    user.pickRow("info.kontakt.seznam", 0).click("info.kontakt.del");
    ASSERT_TRUE(user.isAsked("položku zrušit"));
    user.click("OK");
    EXPECT_THAT(user.rows("info.kontakt.seznam"), IsEmpty());
    EXPECT_THAT(stock().open(obkont::table).all().records(), IsEmpty());
    EXPECT_EQ(user.rows("hledej.kontakt.seznam").size(), 1u);
}

// A task that NOVÁK's live login holds: "Upravit" tells who holds it, the editor shows the task read-only,
// and the mark stays NOVÁK's after the editor is left.
TEST_F(PartnerOverviewPages, ATaskHeldByAnotherLoginOpensReadOnlyAndKeepsItsMark) {
    const QString other = "_OTHER01";
    openTable(sylusk::table).insert({{sylusk::jmeno, "NOVÁK"}, {sylusk::userident, other}});
    const Lock living = holdSessionSign(other);
    {
        Cursor tasks = stock().open(syukol::table);
        for (auto walk = tasks.all(); const Record& row : walk)
            if (row[syukol::prkod] == "NOVAK")
                tasks.update({{syukol::ajmeno, other}});
    }
    openOnNovak().page("Úkoly").pickRow("info.ukoly.seznam", 0).click("info.ukoly.edit");
    user.sees("SYSTEM 6").sees("NOVÁK").click("OK");
    EXPECT_EQ(user.title(), "Zpracování úkolu");
    EXPECT_TRUE(user.isReadOnly("popis") || !user.isEnabled("popis"));
    user.click("Skončit");
    EXPECT_EQ(task()[syukol::ajmeno].trimmed(), other);
}

} // namespace
} // namespace tavelorn
