// The cards of partner units whose layout makes their rows asset groups, workers or contacts: their boxes as
// the user meets them, a row that another login removed or holds before the card opens, and the rights that
// open the code of a stored contact for a change.

#include "core/access/edit_lock.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "documents/registers/partner_register.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "partners/module.h"
#include "support/box_widths.h"
#include "support/editors_test.h"
#include "workflow/module.h"

namespace tavelorn {
namespace {

// The task windows are there as in an installation: a card hides a task button whose window is not.
void registerUnitCardRows(Registry& names) {
    registerDocuments(names);
    registerPartners(names);
    registerWorkflow(names);
}

struct UnitCardRows : EditorsTest {
    UnitCardRows() : EditorsTest(registerUnitCardRows) {
        partners.insert({{obprtn::jednno, "01"},
                         {obprtn::kod, "JAN_NOVAK"},
                         {obprtn::nazev, "Jan Novák"},
                         {obprtn::okodp, "TUZ"}});
    }
    void useLayout(int layout) {
        Cursor units = openTable(syjedn::table, "jednno");
        units.seek("OB", "01");
        units.update({{syjedn::wdno, layout}});
    }
    User& openList() { return user.choose("Číselníky", "Obchodní", "Seznam obchodních partnerů"); }
    User& openNew() { return openList().click("Nový partner"); }
    User& openStored(const QString& code) { return openList().pick("polozky", code).click("Partner"); }
    bool cardIsOpen() { return !user.windows().filter("Doklad : ").isEmpty(); }

    Cursor partners = openTable(obprtn::table, "partner");
};

// A row that another login removed after the list showed it opens no card of any of the three layouts, and
// nothing brings the row back.
TEST_F(UnitCardRows, ARowRemovedMeanwhileOpensNoCard) {
    for (const int layout : {2, 3, 4}) {
        useLayout(layout);
        partners.insert({{obprtn::jednno, "01"}, {obprtn::kod, "ODEJDE"}, {obprtn::nazev, "Odejde"}});
        openList().pick("polozky", "ODEJDE");
        ASSERT_TRUE(partners.seek("01", "ODEJDE"));
        partners.remove();
        user.click("Partner");
        EXPECT_TRUE(user.isAsked("")) << layout << ": says nothing";
        while (user.isAsked(""))
            user.click("OK");
        EXPECT_FALSE(cardIsOpen()) << layout;
        EXPECT_FALSE(partners.seek("01", "ODEJDE")) << layout;
        user.closeWindow();
    }
}

// A row that another login edits opens for reading only: no save, no question on closing, and the other
// login's mark stays on the row.
TEST_F(UnitCardRows, ARowAnotherLoginEditsIsOnlyShownAndKeepsItsMark) {
    const Lock other = holdSessionSign("_JINY001");
    ASSERT_TRUE(partners.seek("01", "JAN_NOVAK"));
    partners.update({{obprtn::ajmeno, "_JINY001"}});
    for (const int layout : {2, 3, 4}) {
        useLayout(layout);
        openStored("JAN_NOVAK").sees("jen prohlížet").click("OK");
        EXPECT_FALSE(user.isVisible("uloz")) << layout;
        EXPECT_TRUE(user.isReadOnly("nazev")) << layout;
        user.click("Zavřít");
        EXPECT_EQ(user.title(), "Obchodní partneři") << layout << ": closes without asking";
        partners.refresh();
        EXPECT_EQ(partners[obprtn::ajmeno], "_JINY001") << layout;
        EXPECT_EQ(partners[obprtn::nazev], "Jan Novák") << layout;
        user.closeWindow();
    }
}

// The asset group's boxes: their captions, the code in upper case and cut at its width of 10, no check as
// the code is left (only the save refuses a used one), and the code of a stored group closed to change.
TEST_F(UnitCardRows, TheAssetGroupsBoxes) {
    useLayout(2);
    openNew();
    EXPECT_EQ(user.title(), "Doklad : OB01");
    user.sees("Kód skupiny majetku").sees("Popis skupiny majetku");
    // One over the code's width of 10 is refused with the width named; the code is shown in upper case.
    user.type("kod", "stroje a bc").press("TAB").sees("Nejvyšší počet znaků je 10");
    EXPECT_EQ(user.text("kod"), "STROJE A BC");
    EXPECT_EQ(user.focus(), "kod");
    user.type("kod", "jan novak").press("TAB");
    EXPECT_NE(user.focus(), "kod") << "the asset group checks its code only as it is saved";
    EXPECT_FALSE(user.isAsked("již existuje"));
    user.type("kod", "lisy").type("nazev", "Lisy").click("Uložit");
    ASSERT_TRUE(partners.seek("01", "LISY"));
    EXPECT_EQ(partners[obprtn::nazev], "Lisy");
    EXPECT_EQ(partners[obprtn::jednno], "01");

    openStored("LISY");
    EXPECT_FALSE(user.isEnabled("kod"));
    EXPECT_EQ(user.text("nazev"), "Lisy");
    user.click("Skončit");
    if (user.isAsked("bez uložení"))
        user.click("OK");
    partners.seek("01", "LISY");
    EXPECT_EQ(partners[obprtn::ajmeno], "") << "closing the stored group gives its mark back";
}

// After a stored row is saved the list stands on it, on the asset-group and the worker card alike.
TEST_F(UnitCardRows, TheListStandsOnTheRowSaved) {
    partners.insert({{obprtn::jednno, "01"}, {obprtn::kod, "ZETA"}, {obprtn::nazev, "Zeta"}});
    partners.insert({{obprtn::jednno, "01"}, {obprtn::kod, "ALFA"}, {obprtn::nazev, "Alfa"}});
    for (const int layout : {2, 3}) {
        useLayout(layout);
        openStored("ZETA").type("nazev", QString("Zeta %1").arg(layout)).click("Uložit");
        const std::vector<QStringList> rows = user.rows("polozky");
        const int current = user.currentRow("polozky");
        ASSERT_TRUE(current >= 0 && current < int(rows.size())) << layout;
        EXPECT_TRUE(rows[current].contains("ZETA")) << layout << " " << rows[current].join("|").toStdString();
        partners.seek("01", "ZETA");
        EXPECT_EQ(partners[obprtn::nazev], QString("Zeta %1").arg(layout));
        EXPECT_EQ(partners[obprtn::ajmeno], "");
        user.closeWindow();
    }
}

// The worker's captions on both pages, and the supplier's accounting group open only while the supplier is
// defined; the customer's terms all closed while the customer is not.
TEST_F(UnitCardRows, TheWorkersBoxesAndTheSupplierDefinition) {
    useLayout(3);
    openNew();
    for (const char* caption :
         {"Kód pracovníka", "Jméno a příjmení", "Ulice", "Město", "PSČ", "Rodné číslo", "Telefon", "e-mail"})
        user.sees(caption);
    user.type("kod", "petr").type("nazev", "Petr Dvořák").page("Doplňkové informace");
    for (const char* caption : {"Definice odběratele", "Účetní skupina", "Doba splatnosti", "Typ platby",
                                "Odběratelské slevy", "Typ odb. ceny", "Definice dodavatele"})
        user.sees(caption);
    for (const char* control :
         {"okodp", "ospllen", "oplatba", "oslevsk", "oslevproc", "ocena", "oslevtyp", "oslkat"})
        EXPECT_FALSE(user.isEnabled(control)) << control << " without the customer's definition";
    EXPECT_FALSE(user.isEnabled("dkodp"));
    user.check("dodavatel");
    EXPECT_TRUE(user.isEnabled("dkodp"));
    user.pick("dkodp", "TUZ").click("Uložit");
    ASSERT_TRUE(partners.seek("01", "PETR"));
    EXPECT_TRUE(partners[obprtn::dodavatel]);
    EXPECT_EQ(partners[obprtn::dkodp], "TUZ");
    EXPECT_FALSE(partners[obprtn::odberatel]);
}

// Choosing the customer's discount kind opens only its own value: percentage for 1, discount type for 2,
// category for 3.
TEST_F(UnitCardRows, TheWorkersDiscountKindOpensItsOwnValue) {
    useLayout(3);
    ASSERT_TRUE(partners.seek("01", "JAN_NOVAK"));
    partners.update({{obprtn::odberatel, true}, {obprtn::oslevsk, 2}, {obprtn::ocena, "1"}});
    openStored("JAN_NOVAK").page("Doplňkové informace");
    const struct {
        const char* kind;
        int stored;
        const char* open;
    } cases[] = {
        {"procenta", 1, "oslevproc"}, {"typ dokl. slevy", 3, "oslkat"}, {"skupina slevy", 2, "oslevtyp"}};
    for (const auto& c : cases) {
        user.click(c.kind);
        for (const char* value : {"oslevproc", "oslevtyp", "oslkat"})
            EXPECT_EQ(user.isEnabled(value), QString(value) == c.open) << c.kind << " " << value;
    }
    user.click("procenta").type("oslevproc", "12,5").click("Uložit");
    partners.refresh();
    EXPECT_EQ(partners[obprtn::oslevsk], 1);
    EXPECT_EQ(partners[obprtn::oslevproc].toString(2), "12.50");
}

// The contact card's title and its three contacts kept on the row, each under its caption and in its own
// columns, and a new partner born with BUTYP 1.
TEST_F(UnitCardRows, TheContactCardKeepsThreeContactsInTheirOwnColumns) {
    useLayout(4);
    firm.set("DALKONT", false, {"OB"});
    openNew();
    EXPECT_EQ(user.title(), "Doklad : OB01");
    user.type("kod", "novak").type("nazev", "Jan Novák").pick("okodp", "TUZ");
    user.page("Kontakty").sees("Kontakt 1").sees("Kontakt 2").sees("Kontakt 3");
    user.type("kontakt", "První").type("funkce", "ředitel").type("tel2", "111").type("email", "a@a.cz");
    user.type("kontakt1", "Druhý").type("funkce1", "účetní").type("telefon1", "222").type("email1", "b@b.cz");
    user.type("kontakt2", "Třetí")
        .type("funkce2", "skladník")
        .type("telefon2", "333")
        .type("email2", "c@c.cz");
    user.click("Uložit");
    ASSERT_TRUE(partners.seek("01", "NOVAK"));
    const std::vector<std::pair<Field<QString>, QString>> stored = {
        {obprtn::kontakt, "První"},    {obprtn::funkce, "ředitel"}, {obprtn::tel2, "111"},
        {obprtn::email, "a@a.cz"},     {obprtn::kontakt1, "Druhý"}, {obprtn::funkce1, "účetní"},
        {obprtn::telefon1, "222"},     {obprtn::email1, "b@b.cz"},  {obprtn::kontakt2, "Třetí"},
        {obprtn::funkce2, "skladník"}, {obprtn::telefon2, "333"},   {obprtn::email2, "c@c.cz"}};
    for (const auto& [column, value] : stored)
        EXPECT_EQ(partners[column], value) << value;
    EXPECT_EQ(partners[obprtn::butyp], 1);
}

// Each contact box takes its column's width (KONTAKT 20, EMAIL 50, EMAIL1 30, EMAIL2 50): one over is refused
// with the width named and the focus kept, the full width is taken. EMAIL2 holds a web-shop customer's whole
// login address, which is as long as EMAIL may be.
TEST_F(UnitCardRows, TheContactBoxesTakeTheirColumnsWidths) {
    useLayout(4);
    firm.set("DALKONT", false, {"OB"});
    openNew().page("Kontakty");
    expectBoxesTakeTheirWidths(user, {{"kontakt", 20, QString(20, 'a')},
                                      {"email", 50, QString(50, 'a')},
                                      {"email1", 30, QString(30, 'a')},
                                      {"email2", 50, QString(50, 'a')}});
}

// A firm without the contacts table: the contact card opens, saves and opens again without contacts.
TEST_F(UnitCardRows, TheContactCardWorksWithoutAContactsTable) {
    useLayout(4);
    firm.set("DALKONT", true, {"OB"});
    firm.database().drop("OBKONT01");
    openNew().type("kod", "bez").type("nazev", "Bez kontaktů").pick("okodp", "TUZ").click("Uložit");
    ASSERT_TRUE(partners.seek("01", "BEZ"));
    EXPECT_EQ(partners[obprtn::nazev], "Bez kontaktů");
    openStored("BEZ").type("nazev", "Stále bez kontaktů").click("Uložit");
    partners.refresh();
    EXPECT_EQ(partners[obprtn::nazev], "Stále bez kontaktů");
    EXPECT_EQ(partners[obprtn::ajmeno], "");
}

// The contact card's task buttons follow the task rights of SY, list UKOL, each its own.
TEST_F(UnitCardRows, TheContactCardsTaskButtonsFollowTheirRights) {
    useLayout(4);
    for (const auto& [right, button] : {std::pair{"DOKLINS", "Nový úkol"}, {"DOKLLOOK", "Přehled úkolů"}}) {
        for (const bool granted : {true, false}) {
            firm.set(right, granted, {"SY", "UKOL"});
            openStored("JAN_NOVAK");
            EXPECT_EQ(user.isVisible(button), granted) << right << " " << granted;
            user.click("Skončit");
            if (user.isAsked("bez uložení"))
                user.click("OK");
            user.closeWindow();
        }
        firm.set(right, true, {"SY", "UKOL"});
    }
}

// A new contact card whose code the register of removed partners holds: declining the question leaves the
// card as typed, confirming it fills the card from the register, and the save stores that.
TEST_F(UnitCardRows, TheContactCardOffersARemovedPartnersData) {
    useLayout(4);
    retiredPartners().insert({{obprtn::kod, "OMEGA"},
                              {obprtn::nazev, "Omega a.s."},
                              {obprtn::ulice, "Dlouhá 5"},
                              {obprtn::komentar, "vrácený"}});
    openNew().type("nazev", "Psaný").type("kod", "omega").press("TAB");
    ASSERT_TRUE(user.isAsked(""));
    user.click("Zrušit");
    EXPECT_EQ(user.text("nazev"), "Psaný");
    EXPECT_EQ(user.text("ulice"), "");
    user.type("kod", "jiny").press("TAB").type("kod", "omega").press("TAB");
    ASSERT_TRUE(user.isAsked(""));
    user.click("OK");
    EXPECT_EQ(user.text("nazev"), "Omega a.s.");
    EXPECT_EQ(user.text("ulice"), "Dlouhá 5");
    user.pick("okodp", "TUZ").click("Uložit");
    ASSERT_TRUE(partners.seek("01", "OMEGA"));
    EXPECT_EQ(partners[obprtn::komentar], "vrácený");
    EXPECT_EQ(partners[obprtn::jednno], "01");
}

// A new contact card saved without a code writes nothing and stays open; a code that the unit holds once
// normalised is refused as the code box is left, and the focus stays there.
TEST_F(UnitCardRows, TheContactCardRefusesAnEmptyOrUsedCode) {
    useLayout(4);
    openNew().type("nazev", "Jiný").pick("okodp", "TUZ").click("Uložit");
    ASSERT_TRUE(user.isAsked(""));
    user.click("OK");
    EXPECT_TRUE(cardIsOpen());
    user.type("kod", "jan.novak").press("TAB").sees("již existuje").click("OK");
    EXPECT_EQ(user.focus(), "kod");
    ASSERT_TRUE(partners.seek("01", "JAN_NOVAK"));
    EXPECT_EQ(partners[obprtn::nazev], "Jan Novák");
    EXPECT_FALSE(partners.seek("01", ""));
}

// The code of a stored contact opens for change only under ZMENAKODU and only while no document names the
// partner; the changed code updates the row in place.
TEST_F(UnitCardRows, TheCodeOfAStoredContactChangesOnlyUnderItsRightAndWithoutDocuments) {
    useLayout(4);
    openStored("JAN_NOVAK");
    EXPECT_FALSE(user.isEnabled("kod")) << "without ZMENAKODU";
    user.click("Skončit");
    if (user.isAsked("bez uložení"))
        user.click("OK");
    user.closeWindow();

    firm.set("ZMENAKODU", true, {"OB", "PRTN"});
    openStored("JAN_NOVAK");
    ASSERT_TRUE(user.isEnabled("kod"));
    user.type("kod", "novak").press("TAB").click("Uložit");
    EXPECT_FALSE(partners.seek("01", "JAN_NOVAK"));
    ASSERT_TRUE(partners.seek("01", "NOVAK"));
    EXPECT_EQ(partners[obprtn::nazev], "Jan Novák");
    user.closeWindow();

    Cursor headers = openTable(sypohb::table);
    WriteContext asStored;
    asStored.servisni_stav = true;
    headers.insert({{sypohb::doklad, DocumentNumber(QString("FV0126000001"))},
                    {sypohb::cislodokl, Decimal(1)},
                    {sypohb::prno, QString("01")},
                    {sypohb::prkod, QString("NOVAK")}},
                   asStored);
    openStored("NOVAK");
    EXPECT_FALSE(user.isEnabled("kod")) << "a partner that a document names keeps its code";
}

} // namespace
} // namespace tavelorn
