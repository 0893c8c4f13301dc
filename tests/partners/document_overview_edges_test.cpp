// The document overview by description at its edges: a contact, task or file that another user removed
// while it was shown, pages without rows, a cancellation not confirmed, and the chosen document kept over
// leaving the window and coming back.

#include "document_overview_firm.h"
#include "handles/obdocs.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/sypohb.h"
#include "handles/syukol.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class DocumentOverviewEdges : public DocumentOverview {
protected:
    User& open() { return user.choose("Číselníky", "Obchodní", "Přehled dokladů podle popisu"); }
};

// Each button that acts on a chosen row of a page finds it gone: it says so and does nothing else.
TEST_F(DocumentOverviewEdges, ARowRemovedMeanwhileIsNotActedOn) {
    struct Case {
        const char* page;
        const char* grid;
        const char* name;
        const char* button;
    };
    const Case cases[]{
        {"Kontakty", "info.kontakt.seznam", "Zdeněk A", "info.kontakt.upravit"},
        {"Kontakty", "info.kontakt.seznam", "Zdeněk B", "info.kontakt.zrusit"},
        {"Kontakty", "info.kontakt.seznam", "Zdeněk C", "info.kontakt.tisk"},
        {"Dokumenty", "info.soubory.seznam", "Ztracený A", "info.soubory.upravit"},
        {"Dokumenty", "info.soubory.seznam", "Ztracený B", "info.soubory.zrusit"},
        {"Dokumenty", "info.soubory.seznam", "Ztracený C", "info.soubory.ukazat"},
    };
    Cursor contacts = books->unit("FV").open(obkont::table);
    Cursor files = books->unit("FV").open(obdocs::table);
    for (const Case& c : cases)
        if (QString(c.page) == "Kontakty")
            contacts.insert({{obkont::prno, "01"}, {obkont::prkod, "CERP"}, {obkont::kontakt, c.name}});
        else
            files.insert({{obdocs::doklad, pump.text()},
                          {obdocs::prno, "01"},
                          {obdocs::prkod, "CERP"},
                          {obdocs::nazev, c.name},
                          {obdocs::cesta, shell.path() + "/ztraceny.pdf"}});
    open();
    search("čerpadl");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const bool contact = QString(c.page) == "Kontakty";
        user.page(c.page).pick(c.grid, c.name);
        Cursor& table = contact ? contacts : files;
        for (auto walk = table.all(); const Record& row : walk)
            if ((contact ? row[obkont::kontakt] : row[obdocs::nazev]) == c.name)
                table.remove();
        const QStringList windows = user.windows();
        user.click(c.button).sees("SYMODS 9").click("OK");
        EXPECT_FALSE(user.isAsked("zrušit")) << "nothing is asked about a row that is gone";
        EXPECT_EQ(user.windows(), windows);
    }
}

// A page brought to the front reads its list again: a contact that another user added while the business
// page was in front is listed.
TEST_F(DocumentOverviewEdges, APageBroughtToTheFrontShowsRowsAddedMeanwhile) {
    open();
    search("čerpadl").page("Kontakty");
    ASSERT_THAT(user.column("info.kontakt.seznam", "Jméno"), ElementsAre("Jana Dvořáková", "Petr Malý"));
    user.page("Obchodní inf.");
    books->unit("FV")
        .open(obkont::table)
        .insert({{obkont::prno, "01"}, {obkont::prkod, "CERP"}, {obkont::kontakt, "Adam Nový"}});
    user.page("Kontakty");
    EXPECT_THAT(user.column("info.kontakt.seznam", "Jméno"),
                ElementsAre("Adam Nový", "Jana Dvořáková", "Petr Malý"));
}

// "Kotel" has neither tasks nor files: their row buttons say that there is no row.
TEST_F(DocumentOverviewEdges, PagesWithoutRowsHaveNoRowToActOn) {
    open();
    search("kotel");
    for (const auto& [page, buttons] :
         {std::pair{"Úkoly", std::vector<const char*>{"info.ukoly.upravit"}},
          {"Dokumenty",
           std::vector<const char*>{"info.soubory.upravit", "info.soubory.zrusit", "info.soubory.ukazat"}}}) {
        user.page(page);
        for (const char* button : buttons) {
            SCOPED_TRACE(button);
            const QStringList windows = user.windows();
            user.click(button).sees("SYMODS 9").click("OK");
            EXPECT_EQ(user.windows(), windows);
        }
    }
}

// A contact's cancellation answered with "Zrušit" leaves the contact listed, unstamped and not deleted.
TEST_F(DocumentOverviewEdges, ACancellationNotConfirmedChangesNothing) {
    open();
    search("čerpadl").page("Kontakty").pickRow("info.kontakt.seznam", 1).click("info.kontakt.zrusit");
    ASSERT_TRUE(user.isAsked("položku zrušit"));
    user.click("Zrušit");
    EXPECT_THAT(user.column("info.kontakt.seznam", "Jméno"), ElementsAre("Jana Dvořáková", "Petr Malý"));
    int kept = 0;
    for (const Record& row : books->unit("FV").open(obkont::table).all().records())
        if (row[obkont::prkod] == "CERP") {
            ++kept;
            EXPECT_TRUE(row[obkont::datopra].isEmpty()) << row[obkont::kontakt].toStdString();
        }
    EXPECT_EQ(kept, 2);
}

// The second document chosen, another window used, and the overview activated again: the same document
// stays chosen, and its partner's contact added meanwhile is shown.
TEST_F(DocumentOverviewEdges, ComingBackKeepsTheChosenDocumentAndShowsRowsAddedMeanwhile) {
    open();
    search("čerpadl").pickRow("seznam", 1).page("Kontakty");
    ASSERT_THAT(user.column("info.kontakt.seznam", "Jméno"), ElementsAre("Eva Žáková"));
    user.click("Přidat");
    ASSERT_NE(user.title(), "Přehled dokladů podle popisu");
    books->unit("FV")
        .open(obkont::table)
        .insert({{obkont::prno, "01"}, {obkont::prkod, "KOVO"}, {obkont::kontakt, "Adam Nový"}});
    user.switchTo("Přehled dokladů podle popisu");
    EXPECT_EQ(user.currentRow("seznam"), 1);
    EXPECT_THAT(user.column("info.kontakt.seznam", "Jméno"), ElementsAre("Adam Nový", "Eva Žáková"));
    user.page("Obchodní inf.");
    EXPECT_EQ(user.text("info.obchod.nazev"), "Kovo & syn");
}

// Backspace struck in the empty search field marks it: a click into the list then leaves the focus in the
// field, and again on a second try; any other key clears the mark, and the field is left as usual. A search
// text with blanks around it finds what the text finds, while a blank inside it counts.
TEST_F(DocumentOverviewEdges, BackspaceInTheEmptySearchHoldsTheFocusUntilAnotherKey) {
    open();
    user.click("hodnota").press("BACKSPACE");
    user.click("seznam");
    EXPECT_EQ(user.focus(), "hodnota") << "the mark holds the field";
    user.click("seznam");
    EXPECT_EQ(user.focus(), "hodnota") << "every attempt, until another key";
    user.press("HOME").click("seznam");
    EXPECT_EQ(user.focus(), "seznam") << "another key cleared the mark";

    search("  čerpadlo,  ");
    EXPECT_EQ(user.rows("seznam").size(), 1u) << "the blanks around are ignored";
    search("čerpadlo ,");
    EXPECT_THAT(user.rows("seznam"), IsEmpty()) << "a blank inside counts";
}

} // namespace
} // namespace tavelorn
