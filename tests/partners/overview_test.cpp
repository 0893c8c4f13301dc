// The customer overview and the classification as a salesperson uses them: the search box, and the prints,
// each from its window's button through the print manager into a PDF: the business data of the partner
// shown, one contact of it, and the partners of a classification node.

#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/obtrid.h"
#include "partners/classification_tree.h"
#include "support/bookkeeper.h"
#include "support/pdf_text.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Gives each test a logged-in user and two contrasting partners besides ALFA: CERP with a delivery
// address, a note and two contacts, and KOVO with a name and a town only. The tests tell a right
// print from a wrong one by these differences.
class PartnerWindows : public testing::Test {
protected:
    PartnerWindows() {
        // The login has to come first, because the bookkeeper is built from the firm of the
        // session.
        shell.logIn();
        books.emplace(session().firm());
        books->addPartner("CERP", {{obprtn::nazev, "Čerpadla Brno a.s."},
                                   {obprtn::ulice, "Křenová 12"},
                                   {obprtn::mesto, "Brno"},
                                   {obprtn::psc, "602 00"},
                                   {obprtn::prnazev, "Sklad Modřice"},
                                   {obprtn::prmesto, "Modřice"},
                                   {obprtn::komentar, "Platí vždy včas."}});
        // No delivery address and no note: the print has to say that the address is the same as
        // the seat, and to leave the note's heading out.
        books->addPartner("KOVO", {{obprtn::nazev, "Kovo & syn"}, {obprtn::mesto, "Zlín"}});
        // Both contacts carry the number and code of CERP, which tie them to that partner. Their
        // order matters too: row 1 of the contact list is expected to be Petr Malý.
        Cursor contacts = books->unit("FV").open(obkont::table);
        for (const auto& [name, telephone] :
             {std::pair{"Jana Dvořáková", "541 000 111"}, std::pair{"Petr Malý", "541 000 222"}})
            contacts.insert({{obkont::prno, "01"},
                             {obkont::prkod, "CERP"},
                             {obkont::kontakt, name},
                             {obkont::funkce, "nákupčí"},
                             {obkont::telefon, telephone}});
    }

    /// The text of what the print manager in front prints into a PDF.
    std::string printed(const QString& name) {
        // The name makes a file of its own for each print, so a test that prints several times
        // does not read an earlier result. The print manager must already be open, which the
        // caller sees to by clicking a print button.
        const QString file = shell.path() + "/" + name + ".pdf";
        user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
        return pdfText(file).toStdString();
    }

    // Declared before the reference to its user and before the books, so it is built first and
    // destroyed last.
    TestShell shell;
    User& user = shell.user;
    // Optional because it can be built only in the constructor's body, after the login.
    std::optional<Bookkeeper> books;
};

TEST_F(PartnerWindows, TheOverviewPrintsThePartnerShownAndOneContact) {
    // Right after opening, the first partner of the list is the one shown and printed.
    user.choose("Číselníky", "Obchodní", "Přehled zákazníků").click("obchod.tisk");
    EXPECT_EQ(user.title(), "Správce tisku");
    // ALFA is not one of the partners added above; it stands first in the list without any search.
    EXPECT_THAT(printed("prvni"), HasSubstr("Partner 01 / ALFA"));

    // The search ignores case and diacritics: "cerpadla" finds "Čerpadla Brno a.s.". Picking the
    // row makes that partner the one shown, and the print follows it.
    user.type("hledej.nazev.hodnota", "cerpadla").press("ENTER").pickRow("hledej.nazev.seznam", 0);
    user.click("obchod.tisk");
    const std::string business = printed("obchodni");
    EXPECT_THAT(business, HasSubstr("Partner 01 / CERP"));
    EXPECT_THAT(business, HasSubstr("Čerpadla Brno a.s."));
    // The postal code and the town are two fields of the partner, printed together on one line.
    EXPECT_THAT(business, HasSubstr("602 00 Brno"));
    EXPECT_THAT(business, HasSubstr("Sklad Modřice"));
    EXPECT_THAT(business, HasSubstr("Platí vždy včas."));

    user.type("hledej.nazev.hodnota", "kovo").press("ENTER").pickRow("hledej.nazev.seznam", 0);
    user.click("obchod.tisk");
    const std::string other = printed("kovo");
    EXPECT_THAT(other, HasSubstr("Partner 01 / KOVO"));
    EXPECT_THAT(other, HasSubstr("shodná se sídlem"));
    EXPECT_THAT(other, Not(HasSubstr("POZNÁMKA")));

    // KOVO was shown last, so CERP has to be found again before its contacts can be listed.
    user.type("hledej.nazev.hodnota", "cerpadla").press("ENTER").pickRow("hledej.nazev.seznam", 0);
    user.page("Kontakty").pickRow("info.kontakt.seznam", 1).click("info.kontakt.tisk");
    const std::string contact = printed("kontakt");
    EXPECT_THAT(contact, HasSubstr("Petr Malý"));
    EXPECT_THAT(contact, HasSubstr("541 000 222"));
    EXPECT_THAT(contact, HasSubstr("Čerpadla Brno a.s."));
    EXPECT_THAT(contact, Not(HasSubstr("Jana Dvořáková"))) << "only the chosen contact prints";
}

TEST_F(PartnerWindows, BackspaceInTheEmptiedSearchBoxListsEveryPartnerAndStaysThere) {
    user.choose("Číselníky", "Obchodní", "Přehled zákazníků");
    const QString box = "hledej.nazev.hodnota";
    user.type(box, "kovo").press("ENTER");
    EXPECT_THAT(user.column("hledej.nazev.seznam", "Kód"), ElementsAre("KOVO"));
    // The box is already empty when the key is pressed, so Backspace has no character to delete;
    // it brings back the whole list instead and must not move the focus.
    user.type(box, "").press("BACKSPACE");
    // The order is not that of the codes: CERP, whose name begins with "Č", comes after KOVO. The
    // next test relies on the same order when it picks row 1 for KOVO.
    EXPECT_THAT(user.column("hledej.nazev.seznam", "Kód"), ElementsAre("ALFA", "KOVO", "CERP"));
    EXPECT_EQ(user.focus(), "hodnota");
    user.type(box, "cerp").press("ENTER");
    EXPECT_THAT(user.column("hledej.nazev.seznam", "Kód"), ElementsAre("CERP"));

    user.page("Hledání dle kontaktu").type("hledej.kontakt.hodnota", "malý").press("ENTER");
    EXPECT_EQ(user.rows("hledej.kontakt.seznam").size(), 1u);
    user.type("hledej.kontakt.hodnota", "").press("BACKSPACE");
    // This page lists contacts and not partners, so the full list is the two contacts of CERP.
    EXPECT_EQ(user.rows("hledej.kontakt.seznam").size(), 2u);
    EXPECT_EQ(user.focus(), "hodnota");
}

// Each search page keeps its own row while the other is in front, and shows its partner again on return.
TEST_F(PartnerWindows, ASearchPageLeftAndEnteredAgainStandsOnItsRow) {
    // Row 1 is KOVO here, while row 1 of the contacts belongs to CERP. As the two pages stand on
    // different partners, the name shown after each switch tells whether the partner followed the
    // page.
    user.choose("Číselníky", "Obchodní", "Přehled zákazníků").pickRow("hledej.nazev.seznam", 1);
    EXPECT_EQ(user.text("obchod.nazev"), "Kovo & syn");
    user.page("Hledání dle kontaktu").pickRow("hledej.kontakt.seznam", 1);
    EXPECT_EQ(user.text("obchod.nazev"), "Čerpadla Brno a.s.");
    user.page("Hledání dle partnera");
    EXPECT_EQ(user.currentRow("hledej.nazev.seznam"), 1);
    EXPECT_EQ(user.text("obchod.nazev"), "Kovo & syn");
    user.page("Hledání dle kontaktu");
    EXPECT_EQ(user.currentRow("hledej.kontakt.seznam"), 1);
    EXPECT_EQ(user.text("obchod.nazev"), "Čerpadla Brno a.s.");
}

TEST_F(PartnerWindows, TheClassificationPrintsThePartnersOfTheSelectedNode) {
    const Unit stock(session().firm(), "SK", session().gskakt);
    // The new node is made below the selected one and is called "Nové zatřídění" until it is
    // renamed.
    user.choose("Číselníky", "Obchodní", "Zatřídění partnerů")
        .pick("seznam", "Zatřídění")
        .click("Nové zatř.");
    // TAB leaves the name field before the button is used. The second node goes below the renamed
    // one, keeps its default name and gets no partner.
    user.pick("seznam", "Nové zatřídění").type("jm", "Jižní Morava").press("TAB").click("Nové zatř.");
    user.click("Skončit");
    Cursor nodes = stock.open(obtrid::table, "popis");
    ASSERT_TRUE(nodes.locate([](const Record& row) { return row[obtrid::popis] == "Jižní Morava"; }));
    const QString region = nodes[obtrid::id];
    // Three assignments to one node: CERP as a whole, one contact of CERP, and a code that no
    // partner has. The print shows the first as "celý partner", the second by the contact's name,
    // and counts 2 of the 3.
    assignToNode(stock, region, "01", "CERP");
    assignToNode(stock, region, "01", "CERP", "Petr Malý");
    assignToNode(stock, region, "01", "ZMIZEL");

    user.choose("Číselníky", "Obchodní", "Zatřídění partnerů").pick("seznam", "Zatřídění").click("Tisk");
    // A node prints only what is assigned to it directly: CERP hangs one level lower and must not
    // show up under the root.
    EXPECT_THAT(printed("koren"), Not(HasSubstr("Čerpadla"))) << "the root holds no partner";
    // RIGHT opens the branch so that the node below can be picked. Its heading gives the path from
    // the parent, which tells it from other nodes with the default name.
    user.pick("seznam", "Jižní Morava").press("RIGHT").pick("seznam", "Nové zatřídění").click("Tisk");
    EXPECT_THAT(printed("prazdny"), HasSubstr("Jižní Morava › Nové zatřídění"));

    user.pick("seznam", "Jižní Morava").click("Tisk");
    const std::string text = printed("morava");
    EXPECT_THAT(text, HasSubstr("Jižní Morava"));
    EXPECT_THAT(text, HasSubstr("celý partner"));
    EXPECT_THAT(text, HasSubstr("Petr Malý"));
    EXPECT_THAT(text, HasSubstr("Zatříděno: 2")) << "an assignment whose partner is gone is left out";
}

} // namespace
} // namespace tavelorn
