// The document overview by description: documents found by a piece of their description, and for the chosen
// one its partner as the document records it, the partner's contacts, and the document's tasks and files.

#include "document_overview_firm.h"
#include "handles/obdocs.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/sypohb.h"
#include "handles/syukol.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <QFile>
#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The firm and the search are in document_overview_firm.h.

TEST_F(DocumentOverview, FindsDocumentsByAPieceOfTheirDescriptionInCapitalsWithAccentsKept) {
    user.choose("Číselníky", "Obchodní", "Přehled dokladů podle popisu");
    EXPECT_EQ(user.title(), "Přehled dokladů podle popisu");
    EXPECT_THAT(user.rows("seznam"), IsEmpty()) << "an empty text finds nothing";
    search("  čerpadl  ");
    EXPECT_THAT(user.column("seznam", "Popis"),
                ElementsAre("Oprava ČERPADLA v kotelně", "Nové čerpadlo, montáž"));
    search("cerpadl");
    EXPECT_THAT(user.rows("seznam"), IsEmpty()) << "accents count";
    search("v k");
    EXPECT_THAT(user.column("seznam", "Popis"), ElementsAre("Oprava ČERPADLA v kotelně"))
        << "blanks inside the text count";
}

TEST_F(DocumentOverview, TheChosenDocumentShowsItsPartnerContactsTasksAndFiles) {
    user.choose("Číselníky", "Obchodní", "Přehled dokladů podle popisu");
    search("čerpadl");
    EXPECT_EQ(user.text("info.obchod.nazev"), "Čerpadla Brno a.s.");
    EXPECT_EQ(user.text("info.obchod.mesto"), "Brno-Židenice") << "as the document records it";
    EXPECT_EQ(user.text("info.obchod.kodp"), "VO") << "from the partner, as documents do not carry it";
    user.page("Kontakty");
    EXPECT_THAT(user.column("info.kontakt.seznam", "Jméno"), ElementsAre("Jana Dvořáková", "Petr Malý"));

    // A contact cancelled is stamped with the time and goes.
    user.pickRow("info.kontakt.seznam", 1).click("info.kontakt.zrusit").sees("").click("OK");
    EXPECT_THAT(user.column("info.kontakt.seznam", "Jméno"), ElementsAre("Jana Dvořáková"));

    // A file added belongs to the document, and a file that is not on the disk is told.
    user.page("Dokumenty").click("info.soubory.pridat");
    user.type("cesta", shell.path() + "/nabidka.pdf").type("nazev", "Nabídka").click("Ulož");
    Cursor files = books->unit("FV").open(obdocs::table, "doklad");
    ASSERT_TRUE(files.seek(pump.text()));
    EXPECT_EQ(files[obdocs::prkod], "CERP");
    EXPECT_THAT(user.column("info.soubory.seznam", "Název dokumentu"), ElementsAre("Nabídka"));
    user.click("info.soubory.ukazat").sees("Dokument nebyl nalezen.").click("OK");

    // The second document is another partner's: the pages follow the row.
    user.pickRow("seznam", 1);
    EXPECT_THAT(user.rows("info.soubory.seznam"), IsEmpty());
    user.page("Obchodní inf.");
    EXPECT_EQ(user.text("info.obchod.nazev"), "Kovo & syn");
    user.page("Kontakty");
    EXPECT_THAT(user.column("info.kontakt.seznam", "Jméno"), ElementsAre("Eva Žáková"));
}

TEST_F(DocumentOverview, ATaskAddedHereBelongsToTheDocumentAndItsPartner) {
    user.choose("Číselníky", "Obchodní", "Přehled dokladů podle popisu");
    search("kotel").pickRow("seznam", 1).page("Úkoly").click("info.ukoly.pridat");
    EXPECT_EQ(user.title(), "Zpracování úkolu");
    user.type("popis", "Zavolat kvůli termínu montáže").click("Uložit");
    Cursor tasks = books->unit("FV").open(syukol::table, "doklad");
    ASSERT_TRUE(tasks.top());
    EXPECT_EQ(tasks[syukol::prkod], "KOVO");
    EXPECT_EQ(user.rows("info.ukoly.seznam").size(), 1u);
    user.click("info.ukoly.vyridit");
    tasks.refresh();
    EXPECT_FALSE(tasks[syukol::vyrizeno].isEmpty());
    user.pickRow("seznam", 0);
    EXPECT_THAT(user.rows("info.ukoly.seznam"), IsEmpty()) << "the other document has no task";
}

TEST_F(DocumentOverview, ATaskOpenedByWhomMayNotEditItKeepsNoEditMark) {
    user.choose("Číselníky", "Obchodní", "Přehled dokladů podle popisu");
    search("kotel").page("Úkoly").click("info.ukoly.pridat");
    user.type("popis", "Zavolat kvůli termínu montáže").click("Uložit");
    shell.set("EDIT", false, {.module = "SY", .list = "UKOL"});
    user.click("info.ukoly.upravit");
    EXPECT_EQ(user.title(), "Zpracování úkolu");
    user.closeWindow();
    Cursor tasks = books->unit("FV").open(syukol::table, "doklad");
    ASSERT_TRUE(tasks.top());
    EXPECT_EQ(tasks[syukol::ajmeno], "") << "the editor, told it holds none, gives none back";
}

TEST_F(DocumentOverview, OpensThePartnerCardReadOnlyForWhomMayNotEditPartners) {
    shell.set("EDIT", false, {"OB"});
    user.choose("Číselníky", "Obchodní", "Přehled dokladů podle popisu");
    search("kotel");
    user.click("Upravit");
    EXPECT_EQ(user.text("kod"), "CERP");
    EXPECT_TRUE(user.isReadOnly("nazev"));
}

// One new card per partner unit: a second "Přidat" brings the open one forward.
TEST_F(DocumentOverview, ANewPartnerCardOfTheUnitIsOpenedOnce) {
    user.choose("Číselníky", "Obchodní", "Přehled dokladů podle popisu").click("Přidat");
    EXPECT_EQ(user.title(), "Doklad : OB01");
    EXPECT_EQ(user.text("kod"), "");
    user.switchTo("Přehled dokladů podle popisu").click("Přidat");
    EXPECT_EQ(user.title(), "Doklad : OB01");
    EXPECT_EQ(user.windows().count("Doklad : OB01"), 1);
}

TEST_F(DocumentOverview, AFileOfTheDocumentIsRenamedAndCancelledFromItsPage) {
    Cursor files = books->unit("FV").open(obdocs::table, "doklad");
    files.insert({{obdocs::prno, "01"},
                  {obdocs::prkod, "CERP"},
                  {obdocs::doklad, pump.text()},
                  {obdocs::nazev, "Nabídka"},
                  {obdocs::cesta, shell.path() + "/nabidka.pdf"}});
    user.choose("Číselníky", "Obchodní", "Přehled dokladů podle popisu");
    search("čerpadl").page("Dokumenty");
    user.pickRow("info.soubory.seznam", 0).click("info.soubory.upravit");
    user.type("nazev", "Nabídka opravy").click("Ulož");
    EXPECT_THAT(user.column("info.soubory.seznam", "Název dokumentu"), ElementsAre("Nabídka opravy"));
    ASSERT_TRUE(files.seek(pump.text()));
    EXPECT_EQ(files[obdocs::nazev], "Nabídka opravy");

    user.click("info.soubory.zrusit").sees("").click("OK");
    EXPECT_THAT(user.rows("info.soubory.seznam"), IsEmpty());
    EXPECT_FALSE(files.seek(pump.text()));
}

// The contacts stand by their names whatever their kinds; the files of the document by when they were
// changed, the latest first, whatever order they were recorded in.
TEST_F(DocumentOverview, ContactsStandByNameAndFilesTheLatestChangedFirst) {
    books->unit("FV")
        .open(obkont::table)
        .insert({{obkont::prno, "01"},
                 {obkont::prkod, "CERP"},
                 {obkont::typ, "NAKUP"},
                 {obkont::kontakt, "Božena Nová"}});
    Cursor files = books->unit("FV").open(obdocs::table, "doklad");
    for (const auto& [name, month] : {std::pair{"Starý", 1}, std::pair{"Nový", 3}, std::pair{"Střední", 2}})
        files.insert({{obdocs::prno, "01"},
                      {obdocs::prkod, "CERP"},
                      {obdocs::doklad, pump.text()},
                      {obdocs::nazev, name},
                      {obdocs::datopra, DateTime(Date(2026, month, 10), 9, 0, 0)}});
    user.choose("Číselníky", "Obchodní", "Přehled dokladů podle popisu");
    search("čerpadl").page("Kontakty");
    EXPECT_THAT(user.column("info.kontakt.seznam", "Jméno"),
                ElementsAre("Božena Nová", "Jana Dvořáková", "Petr Malý"))
        << "a contact of a kind does not stand after those of none";
    user.page("Dokumenty");
    EXPECT_THAT(user.column("info.soubory.seznam", "Název dokumentu"),
                ElementsAre("Nový", "Střední", "Starý"));
}

/// The right that counts is that of the partner's own unit, not of the unit the user works in.
TEST_F(DocumentOverview, OpensThePartnerCardForEditingByTheRightOfThePartnersUnit) {
    session().setCurrentUnit("OB", "02");
    shell.set("EDIT", false, {.module = "OB", .unit = "02"});
    shell.set("EDIT", true, {.module = "OB", .unit = "01"});
    user.choose("Číselníky", "Obchodní", "Přehled dokladů podle popisu");
    search("kotel").click("Upravit");
    EXPECT_EQ(user.text("kod"), "CERP");
    EXPECT_FALSE(user.isReadOnly("nazev")) << "the partner's unit 01 allows editing";
    user.press("ESC");
    if (user.isAsked("Opravdu chcete skončit bez uložení?"))
        user.sees("Opravdu chcete skončit bez uložení?").click("OK");

    shell.set("EDIT", true, {.module = "OB", .unit = "02"});
    shell.set("EDIT", false, {.module = "OB", .unit = "01"});
    user.click("Upravit");
    EXPECT_TRUE(user.isReadOnly("nazev")) << "the unit worked in does not lend its right";
}

// Worked by hand: the partners' table of files holds 12 rows of KOVO; a file added to the pump's order is
// the 13th row, so its row number is 13, and its identifier is ten characters beginning with "_".
TEST_F(DocumentOverview, AFileAddedToTwelveTakesTheRowNumberThirteen) {
    Cursor files = books->unit("FV").open(obdocs::table, "doklad");
    for (int row = static_cast<int>(files.all().count()); row < 12; ++row)
        files.insert(
            {{obdocs::prno, "01"}, {obdocs::prkod, "KOVO"}, {obdocs::nazev, QString("Soubor %1").arg(row)}});
    user.choose("Číselníky", "Obchodní", "Přehled dokladů podle popisu");
    search("čerpadl").page("Dokumenty").click("info.soubory.pridat");
    user.type("nazev", "Nabídka").click("Ulož");
    ASSERT_TRUE(files.seek(pump.text()));
    EXPECT_EQ(files[obdocs::nrrec], 13);
    const QString id = files[obdocs::id];
    EXPECT_TRUE(id.startsWith('_') && id.size() == 10) << id.toStdString();
}

} // namespace
} // namespace tavelorn
