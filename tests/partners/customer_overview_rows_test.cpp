// The customer overview with partners that another login removes or changes while they are listed, its page
// of business data, and its close button.

#include "core/access/edit_lock.h"
#include "core/context/session.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/syukol.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class CustomerOverviewRows : public testing::Test {
protected:
    CustomerOverviewRows() {
        shell.logIn();
        books.emplace(session().firm());
        books->addPartner("CERP", {{obprtn::nazev, "Čerpadla Brno a.s."},
                                   {obprtn::ico, "12345678"},
                                   {obprtn::dic, "CZ12345678"},
                                   {obprtn::kodskup, "VIP"},
                                   {obprtn::okodp, "TUZ"},
                                   {obprtn::obor, "Stroje"},
                                   {obprtn::zodpoved, "NOVAK"},
                                   {obprtn::komentar, "Platí vždy včas."}});
    }
    Cursor partner(const QString& code) {
        Cursor row = books->unit("FV").open(obprtn::table, "partner");
        EXPECT_TRUE(row.seek("01", code));
        return row;
    }
    void elsewhere(const QString& code, const std::function<void(Cursor&)>& change) {
        Cursor row = partner(code);
        GuardedTransaction transaction(row.database());
        change(row);
        transaction.commit();
    }
    User& open() {
        user.choose("Číselníky", "Obchodní", "Přehled zákazníků");
        return user.type("hledej.nazev.hodnota", "cerpadla").press("ENTER").pickRow("hledej.nazev.seznam", 0);
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// The page shows the chosen partner's identifiers, its responsible user, its first group as the customer
// code, its line of business and its accounting group as its type, each under its caption, none of them to be
// typed in.
TEST_F(CustomerOverviewRows, TheBusinessPageShowsThePartnersDataUnderItsCaptions) {
    open();
    for (const char* caption : {"IČ", "DIČ", "Zodpovídá", "Zákaznický kód", "Obor", "Typ"})
        user.sees(caption);
    const std::pair<const char*, const char*> boxes[] = {{"obchod.nazev", "Čerpadla Brno a.s."},
                                                         {"obchod.ico", "12345678"},
                                                         {"obchod.dic", "CZ12345678"},
                                                         {"obchod.zodpoved", "NOVAK"},
                                                         {"obchod.zakkod", "VIP"},
                                                         {"obchod.obor", "Stroje"},
                                                         {"obchod.kodp", "TUZ"},
                                                         {"obchod.koment", "Platí vždy včas."}};
    for (const auto& [box, value] : boxes) {
        EXPECT_EQ(user.text(box), value) << box;
        EXPECT_TRUE(user.isReadOnly(box)) << box;
    }
}

// The partner listed was removed by another login: "Upravit" opens no card and takes no lock.
TEST_F(CustomerOverviewRows, APartnerRemovedMeanwhileOpensNoCard) {
    open();
    const QString title = user.title();
    elsewhere("CERP", [](Cursor& row) { MainDele(row); });
    user.click("hledej.nazev.upravit");
    if (user.isAsked("mezitím"))
        user.click("OK");
    EXPECT_EQ(user.title(), title);
    EXPECT_FALSE(user.windows().join(' ').contains("Doklad"));
}

// The partner's name changed elsewhere after it was listed: the card opened from the list shows it as it
// stands now, and its save keeps what the other wrote except what the user changed.
TEST_F(CustomerOverviewRows, APartnerChangedMeanwhileOpensAsItStandsNow) {
    open();
    elsewhere("CERP", [](Cursor& row) { row.update({{obprtn::nazev, "Čerpadla Morava a.s."}}); });
    user.click("hledej.nazev.upravit");
    EXPECT_EQ(user.text("nazev"), "Čerpadla Morava a.s.");
    user.type("komentar", "Platí pozdě.").click("Uložit");
    Cursor row = partner("CERP");
    EXPECT_EQ(row[obprtn::nazev], "Čerpadla Morava a.s.");
    EXPECT_EQ(row[obprtn::komentar], "Platí pozdě.");
    EXPECT_EQ(row[obprtn::ajmeno], "") << "the card gave its lock back";
}

// The close button at the bottom of the window closes it.
TEST_F(CustomerOverviewRows, TheCloseButtonClosesTheWindow) {
    open().click("Zavřít");
    EXPECT_FALSE(user.windows().contains("Přehled zákazníků"));
}

// A contact or a task of the shown partner that another login removed after the page listed it: each button
// that acts on the chosen row says that the row is gone and writes nothing, no editor or detail opens and no
// print is made. The hand working: the partner CERP has one contact and one task; each case lists them,
// removes the chosen one elsewhere (marked deleted, as the overview's own "Zrušit" does it) and clicks.
TEST_F(CustomerOverviewRows, AContactOrATaskRemovedMeanwhileIsNotActedOn) {
    shell.set("RUSUKOL", true, {.module = "SY", .list = "UKOL"});
    const Unit unit = books->unit("FV");
    struct Case {
        const char* page;
        const char* grid;
        const char* button;
        bool task;
    };
    const Case cases[] = {
        {"Kontakty", "info.kontakt.seznam", "info.kontakt.upravit", false},
        {"Kontakty", "info.kontakt.seznam", "info.kontakt.zrusit", false},
        {"Kontakty", "info.kontakt.seznam", "info.kontakt.tisk", false},
        {"Úkoly", "info.ukoly.seznam", "info.ukoly.upravit", true},
        {"Úkoly", "info.ukoly.seznam", "info.ukoly.vyridit", true},
        {"Úkoly", "info.ukoly.seznam", "info.ukoly.zrusit", true},
    };
    open();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.button);
        Cursor table = row.task ? unit.open(syukol::table) : unit.open(obkont::table);
        if (row.task)
            table.insert({{syukol::prno, "01"},
                          {syukol::prkod, "CERP"},
                          {syukol::popis, "Zavolat"},
                          {syukol::termin, DateTime(Date(2026, 5, 3), 8)}});
        else
            table.insert(
                {{obkont::prno, "01"}, {obkont::prkod, "CERP"}, {obkont::kontakt, "Jana Dvořáková"}});
        user.page(row.page);
        ASSERT_EQ(user.rows(row.grid).size(), 1u);
        user.pickRow(row.grid, 0);
        const QStringList windows = user.windows();
        {
            GuardedTransaction transaction(table.database());
            MainDele(table);
            transaction.commit();
        }
        user.click(row.button).sees("SYMODS 9").click("OK");
        EXPECT_FALSE(user.isAsked("zrušit")) << "nothing is asked about a row that is gone";
        EXPECT_EQ(user.windows(), windows) << "no editor, detail or print opens";
        table.refresh();
        EXPECT_TRUE(table.isDeleted());
        if (row.task) {
            EXPECT_EQ(table[syukol::vyridil], "") << "a removed task is not resolved";
        }
        user.switchTo("Přehled zákazníků");
    }
}

// CERP has neither orders nor invoices: "Doklad" and "Tisk" of both pages say there is no row and open
// nothing; "Nový doklad" offers the units in "Výběr typu dokladu", and leaving that picker makes no document.
TEST_F(CustomerOverviewRows, TheDocumentPagesWithoutARowOpenNothing) {
    open();
    for (const auto& [page, prefix] : {std::pair{"Objednávky", "info.op."}, {"Faktury", "info.fv."}}) {
        SCOPED_TRACE(page);
        user.page(page);
        ASSERT_TRUE(user.rows(QString(prefix) + "seznam").empty());
        const QStringList windows = user.windows();
        for (const char* button : {"doklad", "tisk"}) {
            user.click(QString(prefix) + button).sees("SYMODS 9").click("OK");
            EXPECT_EQ(user.windows(), windows) << button;
        }
        user.click(QString(prefix) + "novy");
        EXPECT_EQ(user.title(), "Výběr typu dokladu");
        user.closeWindow();
        EXPECT_EQ(user.windows(), windows) << "no document comes of a picker left";
    }
}

// The user's region JM: the partner search takes partners whose regions contain it, the contact search only
// those whose regions begin with it. CERP's regions "SM,JM" contain JM without beginning with it, KOVO's "JM"
// begins with it; each has one contact.
TEST_F(CustomerOverviewRows, TheRegionIsContainedForPartnersAndBeginsForContacts) {
    books->addPartner("KOVO", {{obprtn::nazev, "Kovo Zlín"}, {obprtn::kodh, "JM"}});
    books->addPartner("ZETA", {{obprtn::nazev, "Zeta Ostrava"}, {obprtn::kodh, "SM"}});
    Cursor partners = partner("CERP");
    partners.update({{obprtn::kodh, "SM,JM"}});
    Cursor contacts = books->unit("FV").open(obkont::table);
    for (const auto& [code, name] :
         {std::pair{"CERP", "Jana Dvořáková"}, {"KOVO", "Karel Kovář"}, {"ZETA", "Zdeněk"}})
        contacts.insert({{obkont::prno, "01"}, {obkont::prkod, code}, {obkont::kontakt, name}});
    shell.set("REGION", "JM", {"SY"});
    user.choose("Číselníky", "Obchodní", "Přehled zákazníků");
    QStringList found = user.column("hledej.nazev.seznam", "Kód");
    found.sort();
    EXPECT_EQ(found, QStringList({"CERP", "KOVO"}));
    user.page("Hledání dle kontaktu");
    EXPECT_EQ(user.column("hledej.kontakt.seznam", "Jméno"), QStringList{"Karel Kovář"});
}

// Another login took CERP's card for editing after the overview listed it: "Upravit" says who holds it, opens
// the card only to be seen, and leaves the other's lock in place when the card closes.
TEST_F(CustomerOverviewRows, APartnerThatAnotherLoginTookMeanwhileOpensOnlyToBeSeen) {
    open();
    const Lock other = holdSessionSign("_JINY001");
    elsewhere("CERP", [](Cursor& row) { row.update({{obprtn::ajmeno, "_JINY001"}}); });
    user.click("hledej.nazev.upravit").sees("upravuje").click("OK");
    EXPECT_TRUE(user.isReadOnly("nazev"));
    EXPECT_FALSE(user.isVisible("uloz"));
    user.click("Zavřít");
    EXPECT_EQ(partner("CERP")[obprtn::ajmeno], "_JINY001");
}

// CERP's task, listed on the tasks page, is taken for editing by another login: "Upravit" says who holds it,
// opens the task editor without its save, and leaves the other's lock in place.
TEST_F(CustomerOverviewRows, ATaskThatAnotherLoginTookMeanwhileOpensOnlyToBeSeen) {
    Cursor task = books->unit("FV").open(syukol::table);
    task.insert({{syukol::prno, "01"},
                 {syukol::prkod, "CERP"},
                 {syukol::popis, "Zavolat"},
                 {syukol::termin, DateTime(Date(2026, 5, 3), 8)}});
    open().page("Úkoly").pickRow("info.ukoly.seznam", 0);
    const Lock other = holdSessionSign("_JINY001");
    {
        GuardedTransaction transaction(task.database());
        task.update({{syukol::ajmeno, "_JINY001"}});
        transaction.commit();
    }
    user.click("info.ukoly.upravit").sees("upravuje").click("OK");
    EXPECT_EQ(user.title(), "Zpracování úkolu");
    EXPECT_FALSE(user.isVisible("uloz"));
    user.click("Skončit");
    task.refresh();
    EXPECT_EQ(task[syukol::ajmeno], "_JINY001");
}

// Jana's telephone changes elsewhere after the contacts page listed her: her detail shows the new number, and
// its save of another field keeps it.
TEST_F(CustomerOverviewRows, AContactChangedMeanwhileOpensAsItStandsNow) {
    Cursor contact = books->unit("FV").open(obkont::table);
    contact.insert({{obkont::prno, "01"},
                    {obkont::prkod, "CERP"},
                    {obkont::kontakt, "Jana Dvořáková"},
                    {obkont::telefon, "541 000 111"}});
    open().page("Kontakty").pickRow("info.kontakt.seznam", 0);
    {
        GuardedTransaction transaction(contact.database());
        contact.update({{obkont::telefon, "777 000 999"}});
        transaction.commit();
    }
    user.click("info.kontakt.upravit");
    EXPECT_EQ(user.text("telefon"), "777 000 999");
    user.type("funkce", "nákupčí").click("Ulož");
    contact.refresh();
    EXPECT_EQ(contact[obkont::telefon], "777 000 999");
    EXPECT_EQ(contact[obkont::funkce], "nákupčí");
}

} // namespace
} // namespace tavelorn
