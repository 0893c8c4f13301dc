/*
 * Plays a user at the partner card, from the list's menu through its pages to save or leave, and
 * checks what then stands in the partner, contact and address tables. A test first seeds rows
 * through the fixture's cursors and sets the firm's rights, then acts only through the simulated
 * user, and at the end seeks or refreshes the cursors to read what was stored. The cursors keep
 * their place between steps, so an update without a seek goes to the row inserted last. The
 * messages met on the way are checked and answered in the order the card raises them, because an
 * open question stands between the user and the next step.
 */
#include "core/access/edit_lock.h"
#include "core/context/session.h"
#include "documents/registers/partner_register.h"
#include "handles/listrow.h"
#include "handles/obadre.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/skcsci.h"
#include "handles/ucbank.h"
#include "partner_card_modules.h"
#include "partners/partner_card.h"
#include "support/editors_test.h"
#include "ui/launchers/launchers.h"

namespace tavelorn {
namespace {

// The right DALKONT is on from the start, so the card lists contacts from their own table. The
// tests that need the three fixed contacts of the partner row, or a change between the two, set it
// again before they open the card.
struct PartnerCardTest : EditorsTest {
    PartnerCardTest() : EditorsTest(registerPartnerCard) { firm.set("DALKONT", true, {"OB"}); }

    User& openList() { return user.choose("Číselníky", "Obchodní", "Seznam obchodních partnerů"); }
    // Inserts a customer that the card can save as it stands: the role is ticked and its group
    // filled in, and a save without either is refused. The cursor partners is left on the new row,
    // which the tests use to add fields with a plain update.
    void addPartner(const QString& code, const QString& name) {
        partners.insert({{obprtn::jednno, "01"},
                         {obprtn::kod, code},
                         {obprtn::nazev, name},
                         {obprtn::odberatel, true},
                         {obprtn::okodp, "TUZ"}});
    }
    // Leaves the cursor contacts on the new row, so that a contacts.update straight after it
    // changes this contact and no other.
    void addContact(const QString& code, const QString& name) {
        contacts.insert(
            {{obkont::prno, "01"}, {obkont::prkod, code}, {obkont::typ, "KONTAKT"}, {obkont::kontakt, name}});
    }
    // Reads the names of the partner's contacts that are not cancelled. It opens a cursor of its
    // own for that, so the place of the fixture's contacts cursor is not disturbed. A partner
    // without live contacts gives an empty list.
    std::vector<QString> contactsOf(const QString& code) {
        std::vector<QString> names;
        for (const Record& row : openTable(obkont::table, "partner").startingWith("01", code)) {
            if (!row[obkont::zruseno])
                names.push_back(row[obkont::kontakt]);
        }
        return names;
    }

    Cursor partners = openTable(obprtn::table, "partner");
    Cursor contacts = openTable(obkont::table, "partner");
    Cursor addresses = openTable(obadre::table, "partner");
};

// Outer spaces are dropped, while a space inside becomes an underscore, and letters turn into
// capitals: " ab c/d " gives AB_C_D. The second line puts a different sign between each pair of
// letters, so that a sign missing from the set shows up in its own place. Letters with Czech
// accents, digits and the underscore itself stay.
TEST(PartnerCode, ForbiddenCharactersBecomeUnderscores) {
    EXPECT_EQ(partnerCode(" ab c/d "), "AB_C_D");
    EXPECT_EQ(partnerCode("a+b-c*d\\e|f<g>h#i&j@k{l}m(n)o.p,q?r!s"), "A_B_C_D_E_F_G_H_I_J_K_L_M_N_O_P_Q_R_S");
    EXPECT_EQ(partnerCode("ŽLUŤ_1"), "ŽLUŤ_1");
}

// The contacts and the address are entered while the partner has no row yet, so the save has to
// write them under the code it gives the partner: "alfa s.r.o" becomes ALFA_S_R_O. On the way the
// save is refused twice, first without any role and then for a customer without its group.
TEST_F(PartnerCardTest, ANewCustomerIsSavedWithTwoContactsAndAnAddress) {
    openList().click("Nový partner").type("kod", "alfa s.r.o").type("nazev", "Alfa s.r.o.");
    user.type("ico", "12345678").type("mesto", "Brno");
    user.page("Kontakty")
        .click("Nový kontakt")
        .pick("typ", "KONTAKT")
        .type("kontakt", "Jan Novák")
        .click("Ulož");
    user.click("Nový kontakt").pick("typ", "UCTARNA").type("kontakt", "Eva Malá").click("Ulož");
    user.page("Adresy").click("Přidat").pick("typ", "DODACI").type("nazev", "Sklad Alfa").click("Ulož");
    user.click("Uložit").sees("odběratelem, dodavatelem").click("OK");
    user.page("Odběratel").check("odberatel").click("Uložit").sees("Odběratel nemá").click("OK");
    // Two refused saves must have left no partner behind. The card is still open with everything
    // typed, so only the group is missing for the third try.
    EXPECT_FALSE(partners.seek("01", "ALFA_S_R_O"));
    user.pick("okodp", "TUZ").click("Uložit");

    ASSERT_TRUE(partners.seek("01", "ALFA_S_R_O"));
    EXPECT_EQ(partners[obprtn::nazev], "Alfa s.r.o.");
    EXPECT_EQ(partners[obprtn::okodp], "TUZ");
    // No bank was chosen on this card, and the account kind is stored as 1 all the same.
    EXPECT_EQ(partners[obprtn::butyp], 1);
    EXPECT_EQ(partners[obprtn::ajmeno], "") << "the creator's lock is given up as the card closes";
    EXPECT_EQ(contactsOf("ALFA_S_R_O"), (std::vector<QString>{"Jan Novák", "Eva Malá"}));
    ASSERT_TRUE(addresses.seek("01", "ALFA_S_R_O", "DODACI"));
    EXPECT_EQ(addresses[obadre::nazev], "Sklad Alfa");
    EXPECT_THAT(user.column("polozky", "Kód"), testing::Contains("ALFA_S_R_O"));
}

// Every page tab of the card answers to a letter of its own, and Alt with it shows the page.
TEST_F(PartnerCardTest, EachPageTabHasALetterOfItsOwn) {
    openList().click("Nový partner");
    std::map<QString, QChar> tabs;
    // The keys come as pairs of letter and caption; they are turned round here so that a tab can
    // be looked up by its caption.
    for (const auto& [letter, caption] : user.accessKeys())
        tabs[caption] = letter;
    for (const char* tab : {"Obchodní informace", "Kontakty", "Banka", "Příjemce", "Odběratel", "Dodavatel",
                            "Bilance", "Přirážka", "Adresy"})
        EXPECT_TRUE(tabs.contains(tab)) << tab;
    user.pressAccessKey("Odběratel");
    EXPECT_TRUE(user.isVisible("odberatel"));
    user.pressAccessKey("Obchodní informace");
    EXPECT_TRUE(user.isVisible("nazev"));
    user.click("Skončit");
    // Nothing was typed, so the test does not insist on the question about unsaved changes and
    // answers it only if it comes.
    if (user.isAsked("bez uložení"))
        user.click("OK");
}

// With an empty list both buttons only report that no row is chosen. Further on, "Zrušit" is the
// caption of two buttons: the first click in a line presses the one on the page, and the last
// declines the question. Declining keeps the row and OK takes it out of the list.
TEST_F(PartnerCardTest, AnAddressIsCancelledOnlyWhenThereIsOneAndTheUserAgrees) {
    addPartner("ALFA", "Alfa");
    openList().click("Partner").page("Adresy");
    for (const char* button : {"Upravit", "Zrušit"})
        user.click(button).sees("V seznamu není vybrán řádek").click("OK");
    user.click("Přidat").pick("typ", "DODACI").type("nazev", "Sklad Alfa").click("Ulož");

    user.click("Zrušit").sees("Opravdu chcete vybraný záznam odstranit?").click("Zrušit");
    EXPECT_EQ(user.rows("adresy").size(), 1u);
    user.click("Zrušit").sees("Opravdu chcete vybraný záznam odstranit?").click("OK");
    EXPECT_TRUE(user.rows("adresy").empty());
    user.click("Uložit");
    EXPECT_FALSE(addresses.seek("01", "ALFA", "DODACI")) << "an address added and cancelled in one edit";
}

// Opens the same card from the other menu entry, whose list is the control "partneri" and not
// "polozky"; the new partner has to appear in that list too.
TEST_F(PartnerCardTest, ANewPartnerIsSavedFromTheModulesRegisterToo) {
    user.choose("Číselníky", "Partneři").click("Nový partner").type("kod", "beta").type("nazev", "Beta a.s.");
    user.page("Odběratel").check("odberatel").pick("okodp", "TUZ").click("Uložit");
    ASSERT_TRUE(partners.seek("01", "BETA"));
    EXPECT_THAT(user.column("partneri", "Kód"), testing::Contains("BETA"));
}

// The typed "alfa" meets the stored ALFA because the code is compared in capitals. The refusal
// comes on leaving the box and puts the focus back into it, while a free code lets the focus go
// on.
TEST_F(PartnerCardTest, ATakenCodeIsRefusedOnTheField) {
    addPartner("ALFA", "Alfa");
    openList().click("Nový partner").type("kod", "alfa").press("TAB").sees("již existuje").click("OK");
    EXPECT_EQ(user.focus(), "kod");
    user.type("kod", "beta").press("TAB");
    EXPECT_NE(user.focus(), "kod");
    user.click("Skončit").sees("bez uložení").click("OK");

    // A code that comes with a pasted partner is checked by the save.
    firm.set("KOPYKLIC", true, {"SY"});
    // The first routine picks up the partner of the open card and the second fills the new card
    // with it, code included. Nobody leaves the code box on this path, so its check on leaving
    // does not run and the save has to find the duplicate.
    user.click("Partner").start([] { registry().call("NACTIDBVETU"); }).click("Skončit").sees("bez uložení");
    user.click("OK").click("Nový partner").start([] { registry().call("NAPLNDBVETU"); });
    user.click("Uložit").sees("již existuje").click("OK");
    EXPECT_EQ(user.focus(), "kod");
    EXPECT_EQ(user.text("kod"), "ALFA");
}

// The window is opened directly with the key 01NIKDO, for which there is no row, as when a partner
// vanishes between list and card. The user gets a message, and no card may stay open behind it.
TEST_F(PartnerCardTest, APartnerRemovedMeanwhileOpensNoCard) {
    user.start([] {
        showNamedWindow("_01NIKDO", "obdoklad01", {"OB", "01", 0, "01NIKDO", false, false, false, QString()});
    });
    user.sees("neexistuje").click("OK");
    EXPECT_FALSE(user.title().contains("Doklad"));
}

TEST_F(PartnerCardTest, APartnerThatAnotherLoginEditsOpensOnlyToBeSeen) {
    addPartner("ALFA", "Alfa");
    // Two things together make the partner count as being edited: the other login's sign is held,
    // and ajmeno on the row carries the same name. The sign is kept in a variable that lasts to
    // the end of the test.
    const Lock other = holdSessionSign("_JINY001");
    partners.update({{obprtn::ajmeno, "_JINY001"}});
    openList().click("Partner").sees("upravuje").click("OK");
    EXPECT_TRUE(user.isReadOnly("nazev"));
    EXPECT_FALSE(user.isVisible("uloz"));
    user.page("Kontakty");
    EXPECT_FALSE(user.isVisible("Nový kontakt") || user.isVisible("Zrušit kontakt"));
    user.click("Zavřít");
    // Closing a card that was only looked at must not clear the name of the login that is editing.
    // The refresh reads the row again, so that the check does not see the values the cursor had
    // before.
    partners.refresh();
    EXPECT_EQ(partners[obprtn::ajmeno], "_JINY001");
}

TEST_F(PartnerCardTest, ContactsAndAddressesFollowAChangedCodeWhetherTheCardListsThemOrNot) {
    firm.set("ZMENAKODU", true, {"OB", "PRTN"});
    // The passes build on each other and cannot change places. The first renames ALFA to GAMA with
    // the contacts listed on the card; the second takes the same partner from GAMA to DELTA with
    // the fixed contacts shown instead. That is why only the first seeds rows and opens the list.
    // In both, the contact and the address must move to the new code and leave nothing under the
    // old one.
    for (const auto& [listed, from, to] : {std::tuple{true, "ALFA", "GAMA"}, {false, "GAMA", "DELTA"}}) {
        firm.set("DALKONT", listed, {"OB"});
        if (listed) {
            addPartner(from, "Alfa");
            addContact(from, "Jan Novák");
            addresses.insert({{obadre::prno, "01"}, {obadre::prkod, from}, {obadre::typ, "DODACI"}});
            openList();
        }
        user.click("Partner").type("kod", to).click("Uložit");

        EXPECT_TRUE(partners.seek("01", to));
        EXPECT_FALSE(partners.seek("01", from));
        EXPECT_EQ(contactsOf(to), std::vector<QString>{"Jan Novák"});
        EXPECT_TRUE(contactsOf(from).empty());
        EXPECT_TRUE(addresses.seek("01", to, "DODACI"));
    }
}

// With the fixed contacts shown, the third contact's position field holds a password hash here, so
// its box is hidden, while the second contact's ordinary position stays visible. The save of a
// changed telephone in the same contact must write the hash back unchanged, although the user
// never saw it.
TEST_F(PartnerCardTest, AWebShopLoginShowsNoPasswordHashAndTheSaveKeepsIt) {
    firm.set("DALKONT", false, {"OB"});
    const QString hash = "$argon2id$v=19$m=65536,t=2,p=1$c29sZQ$aGFzaA";
    addPartner("EVA", "Eva Malá");
    partners.seek("01", "EVA");
    partners.update({{obprtn::kontakt2, "EVA"},
                     {obprtn::email2, "EVA@EXAMPLE.CZ"},
                     {obprtn::funkce2, hash},
                     {obprtn::funkce1, "jednatelka"}});
    openList().click("Partner").page("Kontakty");
    EXPECT_FALSE(user.isVisible("funkce2"));
    EXPECT_TRUE(user.isVisible("funkce1"));
    EXPECT_EQ(user.text("email2"), "EVA@EXAMPLE.CZ");
    user.type("telefon2", "777 123 456").click("Uložit");
    ASSERT_TRUE(partners.seek("01", "EVA"));
    EXPECT_EQ(partners[obprtn::telefon2], "777 123 456");
    EXPECT_EQ(partners[obprtn::funkce2], hash);
}

// Changes the name, cancels one contact and adds another, so that each kind of edit has something
// to lose. Declining to leave keeps the typed name; agreeing must drop all three changes and also
// clear the editor's name from the row.
TEST_F(PartnerCardTest, LeavingWithoutSavingWritesNothing) {
    addPartner("ALFA", "Alfa");
    addContact("ALFA", "Jan Novák");
    openList().click("Partner").type("nazev", "Jiný název").page("Kontakty").click("Zrušit kontakt");
    user.click("Nový kontakt").type("kontakt", "Eva Malá").click("Ulož");
    user.click("Skončit").sees("bez uložení").click("Zrušit");
    EXPECT_EQ(user.page("Obchodní informace").text("nazev"), "Jiný název");
    user.click("Skončit").sees("bez uložení").click("OK");

    partners.refresh();
    EXPECT_EQ(partners[obprtn::nazev], "Alfa");
    EXPECT_EQ(partners[obprtn::ajmeno], "");
    EXPECT_EQ(contactsOf("ALFA"), std::vector<QString>{"Jan Novák"});
}

TEST_F(PartnerCardTest, ARetiredPartnerOffersItsDataOnlyWhenAsked) {
    retiredPartners().insert(
        {{obprtn::kod, "OMEGA"}, {obprtn::nazev, "Omega a.s."}, {obprtn::ico, "87654321"}});
    // The name is typed first, so that there is something the register could overwrite. Declined,
    // the offer by code leaves "Psaný" alone; accepted, the offer by company number replaces both
    // the name and the code "jiny".
    openList().click("Nový partner").type("nazev", "Psaný").type("kod", "omega").press("TAB");
    user.sees("dříve vyřazen").click("Zrušit");
    EXPECT_EQ(user.text("nazev"), "Psaný");
    user.type("kod", "jiny").type("ico", "87654321").press("TAB").sees("dříve vyřazen").click("OK");
    EXPECT_EQ(user.text("nazev"), "Omega a.s.");
    EXPECT_EQ(user.text("kod"), "OMEGA") << "the register's code comes with its data";
}

// Paid = fulfilled − credited + used; still to pay = turnover − paid; a credit beyond what was due shows
// negative.
TEST_F(PartnerCardTest, TheBalancePageShowsWhatWasPaidAndWhatIsLeft) {
    addPartner("ALFA", "Alfa");
    // Customer side: paid 500 − 100 + 50 = 450, left 1 210 − 450 = 760. Supplier side has no
    // credit set: paid 300 + 20 = 320, left 300 − 320 = −20.
    partners.update({{obprtn::opohled, 1210},
                     {obprtn::oplneni, 500},
                     {obprtn::opucerp, 100},
                     {obprtn::opupouz, 50},
                     {obprtn::dpohled, 300},
                     {obprtn::dplneni, 300},
                     {obprtn::dpupouz, 20}});
    openList().click("Partner").page("Bilance");
    EXPECT_EQ(user.text("oobrat").trimmed(), "1 210,00");
    EXPECT_EQ(user.text("ouhrazeno").trimmed(), "450,00");
    EXPECT_EQ(user.text("ozbyva").trimmed(), "760,00");
    EXPECT_EQ(user.text("dobrat").trimmed(), "300,00");
    EXPECT_EQ(user.text("duhrazeno").trimmed(), "320,00");
    EXPECT_EQ(user.text("dzbyva").trimmed(), "-20,00");
    user.click("Skončit").sees("bez uložení").click("OK");
}

// Two firms that retired partners of one code leave both in the register; a new card is offered the first.
TEST_F(PartnerCardTest, OfTwoRetiredPartnersWithOneCodeTheFirstRetiredIsOffered) {
    retiredPartners().insert({{obprtn::kod, "OMEGA"}, {obprtn::nazev, "Omega první"}});
    retiredPartners().insert({{obprtn::kod, "OMEGA"}, {obprtn::nazev, "Omega druhá"}});
    // Counts the rows through a fresh cursor to make sure that the second insert did not replace
    // the first; otherwise the offer below would prove nothing about their order.
    Cursor retired = retiredPartners();
    int rows = 0;
    for (retired.top(); !retired.atEnd(); retired.next())
        ++rows;
    EXPECT_EQ(rows, 2);
    openList().click("Nový partner").type("kod", "omega").press("TAB").sees("dříve vyřazen").click("OK");
    EXPECT_EQ(user.text("nazev"), "Omega první");
    user.click("Skončit").sees("bez uložení").click("OK");
}

// An existing partner is offered nothing from the register by its company number; a supplier needs its group;
// the save stamps the editor and leaves the list on the partner saved.
TEST_F(PartnerCardTest, AnEditedPartnerIsStampedAndTheListStandsOnIt) {
    addPartner("ALFA", "Alfa");
    addPartner("BETA", "Beta");
    // The cursor stands on BETA, inserted last, so BETA gets another user as its creator. The save
    // must keep that name and put the session's own user only into the field of the last editor.
    partners.update({{listrow::zadaval, "JINY"}});
    retiredPartners().insert({{obprtn::kod, "OMEGA"}, {obprtn::ico, "87654321"}});
    openList().pick("polozky", "BETA").click("Partner");
    EXPECT_EQ(user.title(), "Doklad : 01BETA");
    user.type("ico", "87654321").press("TAB");
    user.page("Dodavatel").check("dodavatel").click("Uložit").sees("Dodavatel nemá").click("OK");
    EXPECT_EQ(user.focus(), "dkodp");
    user.pick("dkodp", "TUZ").click("Uložit");

    ASSERT_TRUE(partners.seek("01", "BETA"));
    EXPECT_EQ(partners[obprtn::ico], "87654321");
    EXPECT_EQ(partners[obprtn::nazev], "Beta") << "the register's data stayed out";
    EXPECT_EQ(partners[listrow::zadaval], "JINY");
    EXPECT_EQ(partners[listrow::opravil], session().gaktjmeno);
    EXPECT_FALSE(partners.record().value("DATOPRA").isEmpty());
    EXPECT_EQ(user.title(), "Obchodní partneři");
    // Rows count from 0: ALFA is row 0 and BETA row 1.
    EXPECT_EQ(user.currentRow("polozky"), 1);
}

TEST_F(PartnerCardTest, ThePriceTypesAreThoseThePriceTableHasColumnsFor) {
    Cursor prices = openTable(skcsci::table);
    TableDefinition definition = prices.database().definition(prices.tableName());
    // Drops the price columns from CENAD upwards and keeps CENA1 to CENA9 and CENAA to CENAC, as
    // digits and the letters A to C sort before D. The length is tested first, so the fifth
    // character exists when it is read and longer names are left alone. The table is altered
    // before the card opens, and the list then offers an empty choice and twelve types.
    std::erase_if(definition.fields, [](const FieldDefinition& field) {
        return field.name.size() == 5 && field.name.startsWith("CENA") && field.name[4] >= u'D';
    });
    prices.database().alter(definition);
    addPartner("ALFA", "Alfa");
    openList().click("Partner").page("Odběratel");
    QStringList types;
    for (const QStringList& row : user.rows("ocena"))
        types << (row.isEmpty() ? QString() : row.first().trimmed());
    EXPECT_EQ(types, QStringList({"", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C"}));
    user.click("Skončit").sees("bez uložení").click("OK");
}

// A customer unticked keeps its terms, read-only, and is saved without its group being asked for; a bank
// chosen brings its kind.
TEST_F(PartnerCardTest, AnUntickedCustomerKeepsItsTermsAndAForeignBankOpensTheForeignAccount) {
    addPartner("ALFA", "Alfa");
    // The partner is made a supplier with its group as well, so that it still has a role once the
    // customer box is unticked and the save can go through.
    partners.update({{obprtn::dodavatel, true}, {obprtn::dkodp, "TUZ"}, {obprtn::ofob, "EXW"}});
    openTable(ucbank::table)
        .insert({{ucbank::bakod, "DEUT"}, {ucbank::nazev, "Deutsche Bank"}, {ucbank::butyp, 2}});
    openList().click("Partner").page("Odběratel").check("odberatel", false);
    EXPECT_FALSE(user.isEnabled("okodp"));
    EXPECT_FALSE(user.isEnabled("ofob"));
    EXPECT_EQ(user.text("ofob"), "EXW");
    user.page("Banka");
    // The foreign account box opens only with a bank of kind 2, which at the same time closes the
    // domestic one; the kind is stored with the partner.
    EXPECT_FALSE(user.isEnabled("baucet"));
    user.pick("bakod", "DEUT");
    EXPECT_TRUE(user.isEnabled("baucet"));
    EXPECT_FALSE(user.isEnabled("cucet2"));
    user.type("baucet", "DE89370400440532013000").click("Uložit");

    ASSERT_TRUE(partners.seek("01", "ALFA"));
    EXPECT_FALSE(partners[obprtn::odberatel]);
    EXPECT_EQ(partners[obprtn::okodp], "TUZ");
    EXPECT_EQ(partners[obprtn::ofob], "EXW");
    EXPECT_EQ(partners[obprtn::butyp], 2);
    EXPECT_EQ(partners[obprtn::baucet], "DE89370400440532013000");
}

TEST_F(PartnerCardTest, AFixedContactsMailGoesToTheAddressAsTypedBeforeItIsSaved) {
    firm.set("DALKONT", false, {"OB"});
    QStringList mailed;
    // Stands in for the mail routine and notes the address it is given. The button mail2 belongs
    // to the box email1, and nothing has been saved when it is pressed, so the address can only
    // come from the box.
    registry().routine("dokemail", [&mailed](const QString& address) { mailed << address.trimmed(); });
    addPartner("ALFA", "Alfa");
    openList().click("Partner").page("Kontakty").type("email1", "nakup@alfa.cz").click("mail2");
    EXPECT_EQ(mailed, QStringList{"nakup@alfa.cz"});
    user.click("Skončit").sees("bez uložení").click("OK");
}

// Cancelling an address is asked about first; a read-only card lists the live rows by type, with no buttons.
TEST_F(PartnerCardTest, AnAddressIsCancelledOnlyWhenConfirmedAndAReadOnlyCardListsTheLiveRowsByType) {
    addPartner("ALFA", "Alfa");
    for (const auto& [type, name] : {std::pair{"UCTARNA", "Eva"}, {"KONTAKT", "Jan"}, {"OBCHOD", "Zrušený"}})
        contacts.insert(
            {{obkont::prno, "01"}, {obkont::prkod, "ALFA"}, {obkont::typ, type}, {obkont::kontakt, name}});
    // Goes to the contact inserted last, "Zrušený", which the read-only list below must therefore
    // leave out.
    contacts.update({{obkont::zruseno, true}});
    addresses.insert(
        {{obadre::prno, "01"}, {obadre::prkod, "ALFA"}, {obadre::typ, "SKLAD"}, {obadre::nazev, "Sklad"}});
    addresses.insert(
        {{obadre::prno, "01"}, {obadre::prkod, "ALFA"}, {obadre::typ, "DODACI"}, {obadre::nazev, "Dvůr"}});

    openList().click("Partner").page("Adresy").pick("adresy.radky", "Sklad").click("Zrušit");
    user.sees("odstranit").click("Zrušit");
    EXPECT_EQ(user.rows("adresy.radky").size(), 2u);
    user.pick("adresy.radky", "Sklad").click("Zrušit").sees("odstranit").click("OK");
    EXPECT_EQ(user.rows("adresy.radky").size(), 1u);
    user.click("Uložit");
    ASSERT_TRUE(addresses.seek("01", "ALFA", "SKLAD"));
    // An address that was already stored stays in the table and is only marked as cancelled,
    // unlike one added and cancelled within a single edit, which is not written at all.
    EXPECT_TRUE(addresses[obadre::zruseno]);

    firm.set("EDIT", false, {"OB"});
    user.click("Partner").page("Kontakty");
    // Eva was inserted first but Jan is listed first, since KONTAKT sorts before UCTARNA.
    EXPECT_EQ(user.column("kontakty.radky", "Jméno"), (QStringList{"Jan", "Eva"}));
    EXPECT_FALSE(user.isVisible("Nový kontakt"));
    user.page("Adresy");
    EXPECT_EQ(user.rows("adresy.radky").size(), 1u);
    EXPECT_FALSE(user.isVisible("Přidat"));
    user.click("Zavřít");
}

// A unit whose firm keeps no further addresses has no page for them, and still writes its contacts.
TEST_F(PartnerCardTest, WithoutAnAddressTableTheCardHasNoAddressPageAndKeepsItsContacts) {
    // The table is dropped before the card opens, and the fixture's addresses cursor is not used
    // after this. Asking for the missing page then fails in the simulated user, which is the sign
    // that the tab is not there.
    openTable(obkont::table).database().drop(openTable(obadre::table).tableName());
    openList().click("Nový partner").type("kod", "gama");
    EXPECT_THROW(user.page("Adresy"), UserFailure);
    user.page("Kontakty")
        .click("Nový kontakt")
        .pick("typ", "KONTAKT")
        .type("kontakt", "Jan Novák")
        .click("Ulož");
    user.page("Odběratel").check("odberatel").pick("okodp", "TUZ").click("Uložit");
    EXPECT_EQ(contactsOf("GAMA"), std::vector<QString>{"Jan Novák"});
}

TEST_F(PartnerCardTest, APastedPartnerGivesItsContactsToTheNewCode) {
    addPartner("ALFA", "Alfa");
    addContact("ALFA", "Jan Novák");
    addContact("ALFA", "Zrušená");
    // Cancels "Zrušená", the contact inserted last; it must not come back as a live contact of the
    // new partner.
    contacts.update({{obkont::zruseno, true}});
    addresses.insert(
        {{obadre::prno, "01"}, {obadre::prkod, "ALFA"}, {obadre::typ, "DODACI"}, {obadre::nazev, "Dvůr"}});
    firm.set("KOPYKLIC", true, {"SY"});
    openList().click("Partner");
    user.start([] { registry().call("NACTIDBVETU"); }).click("Skončit").sees("bez uložení").click("OK");
    user.click("Nový partner").start([] { registry().call("NAPLNDBVETU"); });
    EXPECT_EQ(user.text("kod"), "ALFA");
    // The pasted code still belongs to the first partner, so it has to be changed before the save.
    // The contacts and the address are then written as copies under BETA, and ALFA keeps its own.
    user.type("kod", "beta").press("TAB").click("Uložit");

    EXPECT_EQ(contactsOf("BETA"), std::vector<QString>{"Jan Novák"});
    EXPECT_EQ(contactsOf("ALFA"), std::vector<QString>{"Jan Novák"});
    ASSERT_TRUE(addresses.seek("01", "BETA", "DODACI"));
    EXPECT_EQ(addresses[obadre::nazev], "Dvůr");
    EXPECT_TRUE(addresses.seek("01", "ALFA", "DODACI")) << "the first partner keeps its own";
}

TEST_F(PartnerCardTest, ARoleIsNeededUnlessARightWaivesItAndTheFirmsCheckMayRefuseSilently) {
    // The right KONTRAKCE names the firm's routine, which gets the name of the card and looks into
    // its unsaved data through a formula. While the telephone is empty it answers false, and the
    // save writes nothing and shows no message to close. BEZZARAZ lets the second save pass with
    // no role ticked.
    registry().routine("MaTelefon", [](const QString& card) {
        return Formula("!EMPTY(" + card + ".dokldata.tel)").holds();
    });
    firm.set("KONTRAKCE", "MaTelefon", {"OB", "PRTN"});
    firm.set("BEZZARAZ", true, {"OB", "PRTN"});
    openList().click("Nový partner").type("kod", "jiny").click("Uložit");
    EXPECT_FALSE(partners.seek("01", "JINY"));
    user.type("tel", "555 123 456").click("Uložit");
    EXPECT_TRUE(partners.seek("01", "JINY"));
}

TEST_F(PartnerCardTest, ASecondPartnerWithTheSameIcoIsToldOfTheFirstAndSaved) {
    addPartner("ALFA", "Alfa");
    partners.update({{obprtn::ico, "12345678"}});
    openList().click("Nový partner").type("kod", "beta").type("ico", "12345678").press("TAB");
    // The duplicate number is only announced: the test goes on without answering anything, and the
    // save is not held up by it.
    EXPECT_THAT(user.notices().join('\n').toStdString(), testing::HasSubstr("partner ALFA"));
    user.page("Odběratel").check("odberatel").pick("okodp", "TUZ").click("Uložit");
    EXPECT_TRUE(partners.seek("01", "BETA"));
}

TEST_F(PartnerCardTest, APageRightLeavesOnlyItsPageReadOnly) {
    // This right restricts when it is on: set to true, it makes the bank page read-only and leaves
    // the other pages open for editing.
    firm.set("BANKA", true, {"OB", "PRTN"});
    addPartner("ALFA", "Alfa");
    openList().click("Partner");
    EXPECT_FALSE(user.isReadOnly("nazev"));
    EXPECT_TRUE(user.page("Banka").isReadOnly("vsymbol"));
    EXPECT_FALSE(user.page("Příjemce").isReadOnly("prnazev"));
    user.click("Skončit").sees("bez uložení").click("OK");
}

} // namespace
} // namespace tavelorn
