// The service firm's partner overview at its edges: the region and the responsibility that narrow what a
// clerk sees, a partner removed by another user while it is shown, a contact whose partner is gone, and the
// partner card opened with or without the right to edit it.

#include "core/access/edit_lock.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/obtrde.h"
#include "handles/obtrid.h"
#include "handles/sylusk.h"
#include "support/bookkeeper.h"
#include "support/pdf_text.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PartnerOverviewEdges : public testing::Test {
protected:
    PartnerOverviewEdges() {
        shell.logIn();
        books.emplace(session().firm());
        books->addPartner("NOVAK", {{obprtn::nazev, "Novák, s.r.o."},
                                    {obprtn::mesto, "Brno"},
                                    {obprtn::kodh, "XJM"},
                                    {obprtn::zodpoved, "Jiná Osoba"}});
        books->addPartner("DUMBYT", {{obprtn::nazev, "Dům & byt"},
                                     {obprtn::mesto, "Jihlava"},
                                     {obprtn::kodh, "JMK"},
                                     {obprtn::zodpoved, session().gaktjmeno}});
        books->addPartner("AKCE", {{obprtn::nazev, "Akce jaro"}, {obprtn::kodh, "PR"}});
        Cursor contacts = stock().open(obkont::table);
        for (const auto& [code, name] : {std::pair{"NOVAK", "Jana Nováková"},
                                         {"DUMBYT", "Petr Dub"},
                                         {"AKCE", "Eva Akcová"},
                                         {"ZTRACEN", "Ota Sirotek"}})
            contacts.insert({{obkont::prno, "01"}, {obkont::prkod, code}, {obkont::kontakt, name}});
        Cursor nodes = stock().open(obtrid::table);
        nodes.insert({{obtrid::id, "ZAK"}, {obtrid::popis, "Zákazníci"}});
        nodes.insert({{obtrid::id, "PRAHA"}, {obtrid::previd, "ZAK"}, {obtrid::popis, "Praha"}});
    }

    Unit stock() const { return Unit(session().firm(), "SK", session().gskakt); }

    User& open() { return user.choose("Číselníky", "Obchodní", "Přehled partnerů"); }

    User& search(const QString& text) { return user.type("hledej.nazev.hodnota", text).press("ENTER"); }

    QStringList found() { return user.column("hledej.nazev.seznam", "Kód"); }

    void removePartner(const QString& code) {
        Cursor partners = stock().open(obprtn::table, "partner");
        ASSERT_TRUE(partners.seek("01", code));
        partners.remove();
    }

    int assignmentsOf(const QString& node, const QString& code) {
        int count = 0;
        for (const Record& row : stock().open(obtrde::table, "id").startingWith(node).records())
            count += row[obtrde::prkod] == code;
        return count;
    }

    TestShell shell;
    std::optional<Bookkeeper> books;
    User& user = shell.user;
};

// Region JM: the partners whose region code holds JM anywhere (XJM, JMK), but only the contacts of partners
// whose code begins with it (JMK). Under JENZODPOV a partner of another salesperson still shows its
// business data, while its contacts stay hidden; the clerk's own partner shows its contact.
TEST_F(PartnerOverviewEdges, TheRegionNarrowsPartnersAnywhereContactsAtTheStartAndOthersPagesStayEmpty) {
    shell.set("REGION", "JM", {"SY"});
    shell.set("JENZODPOV", true, {.module = "OB", .list = "PRTN"});
    open();
    EXPECT_THAT(found(), ElementsAre("DUMBYT", "NOVAK")) << "by name; AKCE is of region PR";
    user.page("Hledání dle kontaktu");
    EXPECT_THAT(user.column("hledej.kontakt.seznam", "Jméno"), ElementsAre("Petr Dub"))
        << "XJM does not begin with JM";
    user.page("Hledání dle partnera");
    search("novak").pick("hledej.nazev.seznam", "NOVAK");
    EXPECT_EQ(user.text("info.obchod.nazev"), "Novák, s.r.o.");
    EXPECT_EQ(user.text("info.obchod.zodpoved"), "Jiná Osoba");
    user.page("Kontakty");
    EXPECT_THAT(user.rows("info.kontakt.seznam"), IsEmpty()) << "another salesperson's partner";
    user.page("Hledání dle partnera");
    search("dumabyt").pick("hledej.nazev.seznam", "DUMBYT");
    user.page("Kontakty");
    EXPECT_THAT(user.column("info.kontakt.seznam", "Jméno"), ElementsAre("Petr Dub"));
}

// Without the right only the clerk's own partners' pages show; the search itself is not narrowed by the
// responsibility when a region is set, and with neither setting it lists every partner.
TEST_F(PartnerOverviewEdges, WithNeitherRegionNorResponsibilityEveryPartnerAndItsContactsShow) {
    open();
    EXPECT_THAT(found(), ElementsAre("ALFA", "AKCE", "DUMBYT", "NOVAK"))
        << "the firm's own ALFA too, by name";
    user.pick("hledej.nazev.seznam", "NOVAK").page("Kontakty");
    EXPECT_THAT(user.column("info.kontakt.seznam", "Jméno"), ElementsAre("Jana Nováková"));
}

// A partner that another user removed while it stands in the list: "Upravit" says that the row is gone, as
// the pages' buttons do for a vanished row, and opens no card; nothing brings the partner back.
TEST_F(PartnerOverviewEdges, APartnerRemovedMeanwhileIsReportedGoneAndOpensNoCard) {
    open();
    search("novak").pick("hledej.nazev.seznam", "NOVAK");
    removePartner("NOVAK");
    const QStringList windowsBefore = user.windows();
    user.click("hledej.nazev.edit").sees("SYMODS 9").click("OK");
    EXPECT_EQ(user.title(), "Přehled partnerů");
    EXPECT_EQ(user.windows(), windowsBefore);
    EXPECT_FALSE(stock().open(obprtn::table, "partner").seek("01", "NOVAK"))
        << "no card wrote the partner again";
}

// "Zatřídit" on a partner removed meanwhile says that the row is gone and writes no assignment.
TEST_F(PartnerOverviewEdges, APartnerRemovedMeanwhileIsReportedGoneAndNotClassified) {
    open();
    search("novak").pick("hledej.nazev.seznam", "NOVAK");
    user.click("Command2").pick("seznam", "Zákazníci").press("RIGHT").pick("seznam", "Praha").click("Vybrat");
    ASSERT_EQ(user.text("akttrid"), "Zákazníci->Praha");
    removePartner("NOVAK");
    user.click("Zatřídit").sees("SYMODS 9").click("OK");
    EXPECT_EQ(assignmentsOf("PRAHA", "NOVAK"), 0);
    EXPECT_THAT(user.rows("tridsezn"), IsEmpty());
    EXPECT_FALSE(stock().open(obprtn::table, "partner").seek("01", "NOVAK"));
}

// "Skončit" in the node dialog keeps the current node and its path.
TEST_F(PartnerOverviewEdges, LeavingTheNodeDialogWithoutAChoiceKeepsTheCurrentNode) {
    open();
    search("novak").pick("hledej.nazev.seznam", "NOVAK");
    user.click("Command2").pick("seznam", "Zákazníci").press("RIGHT").pick("seznam", "Praha").click("Vybrat");
    user.click("Zatřídit");
    ASSERT_EQ(user.rows("tridsezn").size(), 1u);
    user.click("Command2").click("Skončit");
    EXPECT_EQ(user.text("akttrid"), "Zákazníci->Praha");
    EXPECT_EQ(user.rows("tridsezn").size(), 1u);
}

// A contact whose partner no longer exists: the business page goes blank rather than keep the partner
// shown before.
TEST_F(PartnerOverviewEdges, AContactWhosePartnerIsGoneBlanksTheBusinessPage) {
    open();
    ASSERT_EQ(user.text("info.obchod.nazev"), "ALFA") << "the first partner by name is current";
    user.page("Hledání dle kontaktu").type("hledej.kontakt.hodnota", "sirotek").press("ENTER");
    ASSERT_THAT(user.column("hledej.kontakt.seznam", "Jméno"), ElementsAre("Ota Sirotek"));
    user.pickRow("hledej.kontakt.seznam", 0);
    EXPECT_EQ(user.text("info.obchod.nazev"), "");
    EXPECT_EQ(user.text("info.obchod.mesto"), "");
}

// The contact search folds the contact's name as the partner search folds the partner's: "Jana Nováková"
// reads JANANOVAKOVA, and the typed text is only trimmed and upper-cased.
TEST_F(PartnerOverviewEdges, TheContactSearchLooksInTheFoldedNameOfTheContact) {
    open().page("Hledání dle kontaktu");
    const std::pair<const char*, QStringList> cases[]{
        {"nova", {"Jana Nováková"}},
        {"jananovakova", {"Jana Nováková"}},
        {"  akcova ", {"Eva Akcová"}},
        {"novák", {}},
        {"jana n", {}},
    };
    for (const auto& [text, names] : cases) {
        user.type("hledej.kontakt.hodnota", text).press("ENTER");
        EXPECT_EQ(user.column("hledej.kontakt.seznam", "Jméno"), names) << text;
    }
}

// The card opened by "Upravit" is editable only under the right EDIT of the partners' unit; asked for again,
// the open card comes forward, one window.
TEST_F(PartnerOverviewEdges, ThePartnerCardIsEditableOnlyUnderTheRightAndOpensOnce) {
    for (const bool mayEdit : {true, false}) {
        shell.set("EDIT", mayEdit, {.module = "OB", .unit = "01"});
        open();
        search("dumabyt").pick("hledej.nazev.seznam", "DUMBYT").click("hledej.nazev.edit");
        EXPECT_EQ(user.text("kod"), "DUMBYT") << mayEdit;
        EXPECT_EQ(user.isReadOnly("nazev") || !user.isEnabled("nazev"), !mayEdit) << mayEdit;
        const QString card = user.title();
        user.switchTo("Přehled partnerů").click("hledej.nazev.edit");
        EXPECT_EQ(user.title(), card) << mayEdit;
        EXPECT_EQ(user.windows().count(card), 1) << mayEdit;
        user.closeWindow();
        if (user.isAsked("bez uložení"))
            user.click("OK");
        user.switchTo("Přehled partnerů").closeWindow();
    }
}

// "Vybrat" on the root of the node dialog, "Zatřídění", leaves no current node: the path is empty and so is
// the list of the node's members, which held NOVAK under Zákazníci->Praha.
TEST_F(PartnerOverviewEdges, TheRootChosenInTheNodeDialogLeavesNoCurrentNode) {
    open();
    search("novak").pick("hledej.nazev.seznam", "NOVAK");
    user.click("Command2").pick("seznam", "Zákazníci").press("RIGHT").pick("seznam", "Praha").click("Vybrat");
    user.click("Zatřídit");
    ASSERT_EQ(user.rows("tridsezn").size(), 1u);
    user.click("Command2").pick("seznam", "Zatřídění").click("Vybrat");
    EXPECT_EQ(user.text("akttrid"), "");
    EXPECT_TRUE(user.rows("tridsezn").empty());
}

// DUMBYT held by NOVÁK's live login: "Upravit" tells who holds it and the card opens read-only, though the
// user may edit partners; left, the row is still NOVÁK's.
TEST_F(PartnerOverviewEdges, APartnerHeldByAnotherLoginOpensItsCardReadOnly) {
    shell.set("EDIT", true, {.module = "OB", .unit = "01"});
    const QString other = "_OTHER01";
    openTable(sylusk::table).insert({{sylusk::jmeno, "NOVÁK"}, {sylusk::userident, other}});
    const Lock living = holdSessionSign(other);
    const auto holder = [] {
        Cursor partners = openTable(obprtn::table);
        for (const Record& row : partners.all())
            if (row[obprtn::kod] == "DUMBYT")
                return QString(row[obprtn::ajmeno]).trimmed();
        return QString();
    };
    {
        Cursor partners = openTable(obprtn::table);
        for (auto walk = partners.all(); const Record& row : walk)
            if (row[obprtn::kod] == "DUMBYT")
                partners.update({{obprtn::ajmeno, other}});
    }
    ASSERT_EQ(holder(), other);
    open();
    search("dumabyt").pick("hledej.nazev.seznam", "DUMBYT").click("hledej.nazev.edit");
    user.sees("SYSTEM 6").sees("NOVÁK").click("OK");
    EXPECT_EQ(user.text("kod"), "DUMBYT");
    EXPECT_TRUE(user.isReadOnly("nazev") || !user.isEnabled("nazev"));
    user.closeWindow();
    if (user.isAsked("bez uložení"))
        user.click("OK");
    EXPECT_EQ(holder(), other);
}

// "Tisk" on the business page prints NOVAK as the page shows it: its name and town, and its unit and code.
TEST_F(PartnerOverviewEdges, TheBusinessPagePrintsThePartnerAsShown) {
    open();
    search("novak").pick("hledej.nazev.seznam", "NOVAK");
    ASSERT_EQ(user.text("info.obchod.nazev"), "Novák, s.r.o.");
    user.page("Obchodní inf.").click("info.obchod.Command1");
    ASSERT_EQ(user.title(), "Správce tisku");
    const QString file = shell.path() + "/partner.pdf";
    user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains("Novák, s.r.o.")) << text.toStdString();
    EXPECT_TRUE(text.contains("Brno")) << text.toStdString();
    EXPECT_TRUE(text.contains("Partner 01 / NOVAK")) << text.toStdString();
}

} // namespace
} // namespace tavelorn
