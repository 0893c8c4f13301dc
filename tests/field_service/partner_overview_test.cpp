// The service firm's partner overview as its staff use it by keyboard: a partner found by its folded name,
// its pages filled, classified into the current node, and its recorded files opened.

#include "handles/obdocs.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/obtrde.h"
#include "handles/obtrid.h"
#include "handles/syukol.h"
#include "platform/forms/images.h"
#include "platform/tables/work_areas.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <QFile>
#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PartnerOverviewWindow : public testing::Test {
protected:
    PartnerOverviewWindow() {
        shell.logIn();
        books.emplace(session().firm());
        books->addPartner("NOVAK", {{obprtn::nazev, "Novák, s.r.o."},
                                    {obprtn::mesto, "Brno"},
                                    {obprtn::odberatel, true},
                                    {obprtn::dodavatel, false}});
        books->addPartner(
            "DUMBYT", {{obprtn::nazev, "Dům & byt"}, {obprtn::odberatel, true}, {obprtn::dodavatel, true}});
        books->addPartner(
            "AKCE",
            {{obprtn::nazev, "Akce 100% sleva_jaro"}, {obprtn::odberatel, false}, {obprtn::dodavatel, true}});
        books->addPartner("ZRUSEN", {{obprtn::nazev, "Novák zrušený"}});
        Cursor partners = stock().open(obprtn::table, "partner");
        partners.seek("01", "ZRUSEN");
        partners.remove();

        Cursor contacts = stock().open(obkont::table);
        contacts.insert({{obkont::prno, "01"}, {obkont::prkod, "NOVAK"}, {obkont::kontakt, "Jana Nováková"}});
        contacts.insert({{obkont::prno, "01"},
                         {obkont::prkod, "NOVAK"},
                         {obkont::kontakt, "Jan Novák starší"},
                         {obkont::zruseno, true}});
        stock()
            .open(syukol::table)
            .insert(
                {{syukol::prno, "01"}, {syukol::prkod, "NOVAK"}, {syukol::popis, "Zavolat kvůli revizi"}});
        offer = shell.path() + "/nabidka.pdf";
        QFile file(offer);
        file.open(QIODevice::WriteOnly);
        file.write("%PDF-1.4\n");
        Cursor files = stock().open(obdocs::table);
        files.insert({{obdocs::prno, "01"},
                      {obdocs::prkod, "NOVAK"},
                      {obdocs::nazev, "Nabídka"},
                      {obdocs::cesta, offer}});
        files.insert({{obdocs::prno, "01"},
                      {obdocs::prkod, "NOVAK"},
                      {obdocs::nazev, "Smlouva"},
                      {obdocs::cesta, shell.path() + "/smlouva.pdf"}});
        Cursor nodes = stock().open(obtrid::table);
        nodes.insert({{obtrid::id, "ZAK"}, {obtrid::popis, "Zákazníci"}});
        nodes.insert({{obtrid::id, "PRAHA"}, {obtrid::previd, "ZAK"}, {obtrid::popis, "Praha"}});
    }

    Unit stock() const { return Unit(session().firm(), "SK", session().gskakt); }

    User& search(const QString& text) { return user.type("hledej.nazev.hodnota", text).press("ENTER"); }

    std::vector<QString> found() {
        std::vector<QString> codes;
        for (const QString& code : user.column("hledej.nazev.seznam", "Kód"))
            codes.push_back(code);
        return codes;
    }

    int assignmentsOf(const QString& node, const QString& code) {
        int count = 0;
        for (const Record& row : stock().open(obtrde::table, "id").startingWith(node).records())
            count += row[obtrde::prkod] == code && row[obtrde::kontakt].isEmpty();
        return count;
    }

    TestShell shell;
    std::optional<Bookkeeper> books;
    QString offer;
    User& user = shell.user;
};

TEST_F(PartnerOverviewWindow, FindsPartnersByTheirFoldedNameAndNeverThoseDeleted) {
    user.choose("Číselníky", "Obchodní", "Přehled partnerů");
    EXPECT_EQ(user.title(), "Přehled partnerů");
    EXPECT_THAT(found(), testing::Not(testing::Contains("ZRUSEN")))
        << "an empty text lists no deleted partner";
    const std::pair<const char*, std::vector<QString>> cases[]{
        {"novak", {"NOVAK"}},       // "Novák, s.r.o." folds to NOVAKSRO
        {"novaks", {"NOVAK"}},      // the comma and the full stops go
        {"  novaksro ", {"NOVAK"}}, // the text is trimmed
        {"NOVÁK", {}},              // the typed text is not folded
        {"novak s", {}},            // a blank inside it counts
        {"mab", {"DUMBYT"}},        // "&" reads as A
        {"dům", {}},
        {"%", {"AKCE"}}, // signs are looked for as they stand
        {"_", {"AKCE"}},
        {"?", {}},
    };
    for (const auto& [text, codes] : cases) {
        search(text);
        EXPECT_EQ(found(), codes) << text;
    }
    user.type("hledej.nazev.hodnota", "").press("BACKSPACE");
    EXPECT_THAT(found(), testing::Not(testing::Contains("ZRUSEN")));
    EXPECT_EQ(user.focus(), "hodnota");
}

TEST_F(PartnerOverviewWindow, ChoosingAPartnerFillsItsPagesAndClassifiesItOnceIntoTheCurrentNode) {
    user.choose("Číselníky", "Obchodní", "Přehled partnerů");
    search("novak").pickRow("hledej.nazev.seznam", 0);
    EXPECT_EQ(user.text("info.obchod.nazev"), "Novák, s.r.o.");
    EXPECT_EQ(user.text("info.obchod.mesto"), "Brno");
    user.page("Kontakty");
    EXPECT_THAT(user.column("info.kontakt.seznam", "Jméno"), ElementsAre("Jana Nováková"))
        << "a cancelled contact is not listed";
    user.page("Úkoly");
    EXPECT_EQ(user.rows("info.ukoly.seznam").size(), 1u);
    user.page("Dokumenty");
    EXPECT_EQ(user.rows("info.soubory.seznam").size(), 2u);

    // Without a current node "Zatřídit" has nowhere to classify to.
    user.click("Zatřídit");
    EXPECT_EQ(assignmentsOf("PRAHA", "NOVAK"), 0);
    user.click("Command2").pick("seznam", "Zákazníci").press("RIGHT").pick("seznam", "Praha").click("Vybrat");
    EXPECT_EQ(user.text("akttrid"), "Zákazníci->Praha");
    EXPECT_THAT(user.rows("tridsezn"), IsEmpty());
    user.click("Zatřídit").click("Zatřídit");
    EXPECT_EQ(assignmentsOf("PRAHA", "NOVAK"), 1);
    EXPECT_EQ(user.rows("tridsezn").size(), 1u);
    user.page("Zatřídění");
    EXPECT_THAT(user.column("info.trid.seznam", "Zatřídění"), ElementsAre("Praha"));
    user.picture(inRunFolder("prehled_partneru.png"));
}

TEST_F(PartnerOverviewWindow, AContactChosenShowsItsWholePartnerAndNoCancelledContactIsFound) {
    user.choose("Číselníky", "Obchodní", "Přehled partnerů").page("Hledání dle kontaktu");
    // The name is compared folded, without its accents.
    user.type("hledej.kontakt.hodnota", "novak").press("ENTER");
    EXPECT_THAT(user.column("hledej.kontakt.seznam", "Jméno"), ElementsAre("Jana Nováková"));
    user.pickRow("hledej.kontakt.seznam", 0);
    EXPECT_EQ(user.text("info.obchod.nazev"), "Novák, s.r.o.");
    user.page("Dokumenty");
    EXPECT_EQ(user.rows("info.soubory.seznam").size(), 2u) << "the partner's files, not only the contact's";
}

TEST_F(PartnerOverviewWindow, ShowOpensARecordedFileInItsProgramAndTellsOfAMissingOne) {
    std::vector<QString> opened;
    const FileOpenerScope recording([&](const QString& path) {
        opened.push_back(path);
        return true;
    });
    user.choose("Číselníky", "Obchodní", "Přehled partnerů");
    search("novak").pickRow("hledej.nazev.seznam", 0).page("Dokumenty");
    const auto rows = user.column("info.soubory.seznam", "Název dokumentu");
    const int offerRow = rows[0] == "Nabídka" ? 0 : 1;
    user.pickRow("info.soubory.seznam", offerRow).click("info.soubory.Command1");
    EXPECT_THAT(opened, ElementsAre(offer)) << "the path reaches the program as it stands";
    user.pickRow("info.soubory.seznam", 1 - offerRow).click("info.soubory.Command1");
    user.sees("Dokument nebyl nalezen.").click("OK");
    EXPECT_EQ(opened.size(), 1u);
}

/// The beginning of a Windows program: a DOS header that points at a PE header.
QByteArray windowsProgram() {
    QByteArray bytes(0x84, '\0');
    bytes.replace(0, 2, "MZ");
    bytes[0x3c] = char(0x80);
    bytes.replace(0x80, 4, QByteArray("PE\0\0", 4));
    return bytes;
}

/// A file that the desktop would run rather than show is refused by its name, whatever the name says it is,
/// and the desktop is never asked; a document stays a document when its disk marks every file executable.
TEST_F(PartnerOverviewWindow, ShowRefusesAProgramOrALauncherRecordedAsADocument) {
    struct Case {
        const char* name;
        QByteArray content;
        bool executable;
        bool opens;
    };
    const Case cases[]{
        {"uklid.sh", "#!/bin/sh\ntouch spusteno\n", true, false},
        {"Faktura.DESKTOP", "[Desktop Entry]\nType=Application\nExec=touch spusteno\n", false, false},
        {"zastupce", "# Zástupce\n\n[Desktop Entry]\nExec=touch spusteno\n", false, false},
        {"cenik.pdf", "#!/bin/sh\ntouch spusteno\n", false, false},
        {"priloha",
         QByteArray("\x7f"
                    "ELF\2\1\1\0",
                    8),
         false, false},
        {"navod", "touch spusteno\n", true, false},
        {"instalace.MSI", "", false, false},
        {"tisk", windowsProgram(), false, false},
        {"sken.PDF", "%PDF-1.4\n", true, true},
        {"mzdy", "MZDY;leden\n", false, true},
    };
    std::vector<QString> opened;
    const FileOpenerScope recording([&](const QString& path) {
        opened.push_back(path);
        return true;
    });
    Cursor files = stock().open(obdocs::table);
    for (const Case& each : cases) {
        const QString path = shell.path() + "/" + each.name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(each.content);
        file.close();
        if (each.executable)
            file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
        files.insert({{obdocs::prno, "01"},
                      {obdocs::prkod, "NOVAK"},
                      {obdocs::nazev, each.name},
                      {obdocs::cesta, path}});
    }
    user.choose("Číselníky", "Obchodní", "Přehled partnerů");
    search("novak").pickRow("hledej.nazev.seznam", 0).page("Dokumenty");
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const QString path = shell.path() + "/" + each.name;
        const int row = int(user.column("info.soubory.seznam", "Název dokumentu").indexOf(each.name));
        ASSERT_GE(row, 0);
        user.pickRow("info.soubory.seznam", row).click("info.soubory.Command1");
        if (each.opens) {
            ASSERT_FALSE(opened.empty());
            EXPECT_EQ(opened.back(), path);
        } else {
            user.sees("Soubor " + path + " nelze otevřít").click("OK");
        }
    }
    EXPECT_EQ(opened, (std::vector<QString>{shell.path() + "/sken.PDF", shell.path() + "/mzdy"}));
}

/// The page lists what its dialog has just written, a file recorded and one renamed alike.
TEST_F(PartnerOverviewWindow, AFileIsRecordedRenamedAndCancelledFromThePartnersPage) {
    using testing::UnorderedElementsAre;
    const auto stored = [this] {
        std::vector<QString> names;
        for (const Record& file : stock().open(obdocs::table, "partner").startingWith("01").records())
            names.push_back(file[obdocs::nazev]);
        return names;
    };
    const auto listed = [this] { return user.column("info.soubory.seznam", "Název dokumentu"); };
    user.choose("Číselníky", "Obchodní", "Přehled partnerů");
    search("novak").pickRow("hledej.nazev.seznam", 0).page("Dokumenty");
    user.click("info.soubory.plus");
    user.type("cesta", offer).type("nazev", "Ceník").click("Ulož");
    EXPECT_THAT(stored(), UnorderedElementsAre("Nabídka", "Smlouva", "Ceník"));
    EXPECT_THAT(listed(), UnorderedElementsAre("Nabídka", "Smlouva", "Ceník"));

    user.pickRow("info.soubory.seznam", int(listed().indexOf("Smlouva"))).click("info.soubory.edit");
    user.type("nazev", "Smlouva o servisu").click("Ulož");
    EXPECT_THAT(stored(), UnorderedElementsAre("Nabídka", "Smlouva o servisu", "Ceník"));
    EXPECT_THAT(listed(), UnorderedElementsAre("Nabídka", "Smlouva o servisu", "Ceník"));

    user.pickRow("info.soubory.seznam", int(listed().indexOf("Smlouva o servisu")))
        .click("info.soubory.del")
        .sees("")
        .click("OK");
    EXPECT_THAT(listed(), UnorderedElementsAre("Nabídka", "Ceník"));
    EXPECT_THAT(stored(), UnorderedElementsAre("Nabídka", "Ceník"));
}

TEST_F(PartnerOverviewWindow, UnderTheRightPartnerTypesTheSearchKeepsToCustomersOrSuppliers) {
    shell.set("PRTNTYP", true, {.module = "OB", .list = "PRTN"});
    user.choose("Číselníky", "Obchodní", "Přehled partnerů");
    search("a");
    user.check("odberatel");
    EXPECT_THAT(found(), testing::Contains("NOVAK"));
    EXPECT_THAT(found(), testing::Not(testing::Contains("AKCE")));
    user.check("dodavatel");
    EXPECT_THAT(found(), testing::Contains("DUMBYT")) << "both ticked: customer and supplier at once";
    EXPECT_THAT(found(), testing::Not(testing::Contains("NOVAK")));
    EXPECT_THAT(found(), testing::Not(testing::Contains("AKCE")));
    user.check("odberatel", false);
    EXPECT_THAT(found(), testing::Contains("AKCE"));
    EXPECT_THAT(found(), testing::Not(testing::Contains("NOVAK")));
}

/// A new partner is made in a unit that the user may add partners to, one new card of a unit at a time.
TEST_F(PartnerOverviewWindow, ANewPartnerIsMadeInAUnitThatTheUserMayAddTo) {
    user.choose("Číselníky", "Obchodní", "Přehled partnerů").click("hledej.nazev.plus");
    EXPECT_EQ(user.title(), "Výběr typu partnera");
    EXPECT_THAT(user.column("seznam", "Jednotka"), ElementsAre("01"));
    user.pick("seznam", "01").click("Vybrat");
    EXPECT_EQ(user.text("kod"), "");
    EXPECT_FALSE(user.isReadOnly("nazev"));
    user.switchTo("Přehled partnerů").click("hledej.nazev.plus").pick("seznam", "01").click("Vybrat");
    EXPECT_EQ(user.text("kod"), "") << "the open card comes forward";
    user.closeWindow();
    if (user.isAsked("bez uložení"))
        user.click("OK");
    EXPECT_EQ(user.title(), "Přehled partnerů") << "one card only";

    shell.set("INS", false, {.module = "OB", .unit = "01"});
    user.click("hledej.nazev.plus");
    EXPECT_THAT(user.rows("seznam"), IsEmpty()) << "no unit to add partners to";
    user.closeWindow();
}

/// The whole errand by the keyboard: the partner found, the current node chosen in the tree, the partner
/// classified into it twice, and its offer opened.
TEST_F(PartnerOverviewWindow, AServiceClerkClassifiesAPartnerAndOpensItsOfferByTheKeyboard) {
    std::vector<QString> opened;
    const FileOpenerScope recording([&](const QString& path) {
        opened.push_back(path);
        return true;
    });
    const auto tabTo = [&](const QString& name) {
        for (int step = 0; step < 40 && user.focus() != name; ++step)
            user.press("TAB");
        ASSERT_EQ(user.focus(), name);
        user.press("ENTER");
    };
    user.chooseByKeys({"Číselníky", "Obchodní", "Přehled partnerů"});
    EXPECT_EQ(user.focus(), "hodnota");
    user.type("novak").press("ENTER");
    EXPECT_EQ(found(), std::vector<QString>{"NOVAK"});
    EXPECT_EQ(user.text("info.obchod.nazev"), "Novák, s.r.o.");

    tabTo("command2");
    user.press("DOWN", "RIGHT", "DOWN").pressAccessKey("Vybrat");
    EXPECT_EQ(user.text("akttrid"), "Zákazníci->Praha");
    user.pressAccessKey("Zatřídit").pressAccessKey("Zatřídit");
    EXPECT_EQ(assignmentsOf("PRAHA", "NOVAK"), 1);

    user.page("Dokumenty");
    const int offerRow = user.column("info.soubory.seznam", "Název dokumentu")[0] == "Nabídka" ? 0 : 1;
    user.pickRow("info.soubory.seznam", offerRow);
    tabTo("command1");
    EXPECT_THAT(opened, ElementsAre(offer));
}

// "Akce" works on the partner chosen in the search: its card, a task for it, the classification tree.
TEST_F(PartnerOverviewWindow, TheActionsWorkOnThePartnerChosen) {
    user.choose("Číselníky", "Obchodní", "Přehled partnerů");
    search("novak").pickRow("hledej.nazev.seznam", 0);
    user.click("Akce").choose("Karta partnera");
    EXPECT_EQ(user.text("kod"), "NOVAK");
    user.closeWindow();
    if (user.isAsked("bez uložení"))
        user.click("OK");
    user.switchTo("Přehled partnerů").click("Akce").choose("Nový úkol");
    EXPECT_EQ(user.text("prkod"), "NOVAK");
    user.closeWindow();
    if (user.isAsked("bez uložení"))
        user.click("OK");
    user.switchTo("Přehled partnerů").click("Akce").choose("Zatřídění partnerů");
    EXPECT_EQ(user.title(), "Zatřídění");
}

// The partner's contacts stand by their names: one of a kind does not stand after those of none.
TEST_F(PartnerOverviewWindow, ThePartnersContactsStandByName) {
    stock()
        .open(obkont::table)
        .insert({{obkont::prno, "01"},
                 {obkont::prkod, "NOVAK"},
                 {obkont::typ, "TECH"},
                 {obkont::kontakt, "Adam Zelený"}});
    user.choose("Číselníky", "Obchodní", "Přehled partnerů");
    search("novak").page("Kontakty");
    EXPECT_THAT(user.column("info.kontakt.seznam", "Jméno"), ElementsAre("Adam Zelený", "Jana Nováková"));
    user.click("info.kontakt.plus").type("kontakt", "Bohumil Král").click("Ulož");
    EXPECT_THAT(user.column("info.kontakt.seznam", "Jméno"),
                ElementsAre("Adam Zelený", "Bohumil Král", "Jana Nováková"))
        << "a contact saved in its dialog takes its place at once";
}

// The captions of the searches and of the partner's business data are the firm's to rename in its caption
// table; what it does not rename keeps the system's caption. The buttons of the search, of the business page
// and of the window go by the names that the firm's formulas address them by, and "Zavřít" closes the
// window.
TEST_F(PartnerOverviewWindow, TheControlsGoByTheirNamesAndTheLabelsTakeTheCaptionsThatTheFirmGivesThem) {
    Cursor partners = stock().open(obprtn::table, "partner");
    ASSERT_TRUE(partners.seek("01", "NOVAK"));
    partners.update({{obprtn::kodskup, "SKUPINA"}});
    Database& main = Database::at("MAIN\\");
    main.create({"SYCAPT00",
                 {{"CONTROLID", FieldType::Text, 20},
                  {"CAPTION", FieldType::Text, 50},
                  {"WINCAPT", FieldType::Text, 50}},
                 {{"CONTROLID", "CONTROLID"}}});
    const Field<QString> controlid{"CONTROLID"}, caption{"CAPTION"};
    Cursor captions = main.open("SYCAPT00");
    for (const auto& [control, text] :
         {std::pair{"LFOBKONTAKT", "Osoba"}, {"LFOBZAKKOD", "Skupina zákazníka"}})
        captions.insert({{controlid, control}, {caption, text}});
    workAreas::add("sycapt", main.open("SYCAPT00", "CONTROLID"));

    user.choose("Číselníky", "Obchodní", "Přehled partnerů");
    search("novak");
    EXPECT_EQ(user.text("hledej.nazev.lfobnazev"), "Název");
    EXPECT_EQ(user.text("info.obchod.lfobzakkod"), "Skupina zákazníka");
    EXPECT_EQ(user.text("info.obchod.zakkod"), "SKUPINA");
    EXPECT_EQ(user.text("info.obchod.lfobico"), "IČ");
    const std::pair<const char*, const char*> controls[]{
        {"hledej.nazev.plus", "Přidat"},          {"hledej.nazev.edit", "Upravit"},
        {"hledej.nazev.Command1", "Zatřídit"},    {"info.obchod.Command1", "Tisk"},
        {"Label1", "Aktuální zatřídění"},         {"Command2", "..."},
        {"Label2", "Obsah aktuálního zatřídění"}, {"Command3", "Akce"},
    };
    for (const auto& [name, shown] : controls)
        EXPECT_EQ(user.text(name), shown) << name;
    // T belongs to the main menu bar's "Účetnictví", which keeps its letter in every window, so the business
    // print answers to the next letter of its caption that nothing else in view has.
    EXPECT_THAT(user.accessKeysInView(), testing::Contains(std::pair{QChar(u'k'), QString("Tisk")}));
    user.page("Hledání dle kontaktu");
    EXPECT_EQ(user.text("hledej.kontakt.lfobkontakt"), "Osoba");
    // With the search by contact and the tasks in front, the window's own Command1 is the only one in view.
    user.page("Úkoly");
    EXPECT_EQ(user.text("Command1"), "Zavřít");
    user.click("Command1");
    EXPECT_FALSE(user.windows().contains("Přehled partnerů"));
    workAreas::close("sycapt");
}

} // namespace
} // namespace tavelorn
