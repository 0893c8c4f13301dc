/*
 * Drives the partner list, the partner card and the customer overview as a user would, and checks
 * which controls appear, open or fill under given rights and table rows. The first fixture inserts
 * two contrasting partners; its tests then set a right or add a row, open the window afterwards
 * and read the state of its controls. Stored results are read back through a cursor that the
 * fixture shares with its tests. The second fixture logs in through a shell of its own and reaches
 * the same list from the partner field of a document.
 */
#include "core/context/shared_tables.h"
#include "documents/module.h"
#include "handles/obobor.h"
#include "handles/obprtn.h"
#include "handles/syedit.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckodp.h"
#include "partners/module.h"
#include "platform/formula/registry.h"
#include "support/editors_test.h"
#include "support/test_shell.h"

namespace tavelorn {
namespace {

using testing::Contains;
using testing::Not;

void registerPartnerWindows(Registry& names) {
    registerDocuments(names);
    registerPartners(names);
}

/// The rights of the partner list and card, each granted and withheld in the firm's rights and seen as the
/// user sees the list and the card.
struct PartnerSwitches : EditorsTest {
    // The cursor member is initialised before this body runs, so the rows go in through it. ALFA
    // has both roles, each with group TUZ, while BETA is given neither. Tests of role fields rely
    // on this contrast.
    PartnerSwitches() : EditorsTest(registerPartnerWindows) {
        partners.insert({{obprtn::jednno, "01"},
                         {obprtn::kod, "ALFA"},
                         {obprtn::nazev, "Alfa s.r.o."},
                         {obprtn::odberatel, true},
                         {obprtn::okodp, "TUZ"},
                         {obprtn::dodavatel, true},
                         {obprtn::dkodp, "TUZ"}});
        partners.insert({{obprtn::jednno, "01"}, {obprtn::kod, "BETA"}, {obprtn::nazev, "Beta a.s."}});
    }

    User& openList() { return user.choose("Číselníky", "Obchodní", "Seznam obchodních partnerů"); }
    // The scope is module OB and its list PRTN; rights set for the whole module or for another
    // list go through firm.set directly. The value may be a flag or, as for DSWTYP, a text.
    void grant(const QString& right, const Value& value) { firm.set(right, value, {"OB", "PRTN"}); }
    /// Opens ALFA's card from the list, which must be the active window.
    User& openAlfa() { return user.pick("polozky", "ALFA").click("Partner"); }
    /// The codes that a combo of the card offers, its first column.
    QStringList codesIn(const QString& combo) {
        QStringList codes;
        // A row without columns gives an empty code, so first() is not called on an empty list.
        for (const QStringList& row : user.rows(combo))
            codes << (row.isEmpty() ? QString() : row.first().trimmed());
        return codes;
    }
    // Fits only a card opened for editing, which asks about leaving unsaved even when the test has
    // typed nothing. A card opened only to be seen is left by Zavřít.
    void leaveCard() { user.click("Skončit").sees("bez uložení").click("OK"); }

    // Ordered by unit and code, so a seek takes both, as in "01", "ALFA". After the card has
    // written, a test seeks or refreshes before it reads a field.
    Cursor partners = openTable(obprtn::table, "partner");
};

TEST_F(PartnerSwitches, APagesRightLeavesOnlyThatPageReadOnly) {
    struct Case {
        QString right, page,
            control; ///< the blocking right, its page and a field there that is editable otherwise
    };
    // BANKA has its own story in PartnerCardTest.APageRightLeavesOnlyItsPageReadOnly; the balance page has no
    // field that could be edited, so its right shows no difference.
    const Case cases[] = {
        {"OBCHOD", "Obchodní informace", "nazev"}, {"KONTAKT", "Kontakty", "kontakt"},
        {"PRIJEM", "Příjemce", "prnazev"},         {"ODBER", "Odběratel", "ofob"},
        {"DODAV", "Dodavatel", "ddoklno"},
    };
    openList();
    for (const Case& row : cases) {
        for (const bool blocked : {false, true}) {
            // These rights work in reverse: granting one takes editing away. With OBCHOD granted,
            // nazev on the trade page becomes read-only.
            grant(row.right, blocked);
            openAlfa();
            const std::string what = row.right.toStdString() + (blocked ? " granted" : " withheld");
            EXPECT_EQ(user.page(row.page).isReadOnly(row.control), blocked) << what;
            // The second look has to be at a page that the right does not govern. For OBCHOD that
            // is Příjemce with prnazev; for the other four it is the trade page with nazev.
            const bool onTradePage = row.page == "Obchodní informace";
            user.page(onTradePage ? "Příjemce" : "Obchodní informace");
            EXPECT_FALSE(user.isReadOnly(onTradePage ? "prnazev" : "nazev")) << what << ": another page";
            leaveCard();
        }
        // Each case must start with no page blocked. If OBCHOD stayed granted, nazev would still
        // be read-only when the KONTAKT case looks at it as its other page.
        grant(row.right, false);
    }
}

TEST_F(PartnerSwitches, DcgnShowsItsFigureOnlyToBeRead) {
    partners.seek("01", "ALFA");
    // Three decimals and a decimal comma are expected on the card, so 1.25 is shown as 1,250.
    partners.update({{obprtn::dcgn, 1.25_d}});
    openList();
    for (const bool shown : {false, true}) {
        grant("DCGN", shown);
        openAlfa();
        EXPECT_EQ(user.isVisible("dcgn"), shown) << shown;
        if (shown) {
            EXPECT_TRUE(user.isReadOnly("dcgn"));
            EXPECT_EQ(user.text("dcgn"), "1,250");
        }
        leaveCard();
    }
}

TEST_F(PartnerSwitches, DlenazvuOffersTheNameFilter) {
    for (const bool shown : {false, true}) {
        grant("DLENAZVU", shown);
        openList();
        EXPECT_EQ(user.isVisible("nazev"), shown) << shown;
        if (shown) {
            // Here nazev is the filter box of the list, not the field of the card. The text bet
            // occurs in Beta a.s. but not in Alfa s.r.o., so BETA alone remains.
            user.type("nazev", "bet").press("TAB");
            EXPECT_THAT(user.column("polozky", "Kód"), testing::ElementsAre("BETA")) << "any case, any part";
        }
        user.closeWindow();
    }
}

TEST_F(PartnerSwitches, DswtypLimitsWhoCanBeResponsible) {
    const int fino = firmRow()[symain::fino];
    Cursor users = openTable(sylusk::table);
    // Both users carry the firm's own fino, so only dsw, SZ against OB, tells them apart once the
    // right is set.
    users.insert({{sylusk::jmeno, "NOVAK"}, {sylusk::fino, fino}, {sylusk::dsw, "SZ"}});
    users.insert({{sylusk::jmeno, "SVOBODA"}, {sylusk::fino, fino}, {sylusk::dsw, "OB"}});
    // Joins the columns of a row into one text. Contains compares whole elements, so a row counts
    // as NOVAK only if nothing else is left in it after trimming.
    const auto offered = [this] {
        QStringList names;
        for (const QStringList& row : user.rows("zodpoved"))
            names << row.join(' ').trimmed();
        return names;
    };

    openList();
    openAlfa().page("Kontakty");
    EXPECT_THAT(offered(), Contains("NOVAK"));
    EXPECT_THAT(offered(), Contains("SVOBODA"));
    leaveCard();

    // Until here the right was not set and both users were offered. The list stays open; it is the
    // card opened next that has to follow the new value.
    grant("DSWTYP", QString("OB"));
    openAlfa().page("Kontakty");
    EXPECT_THAT(offered(), Not(Contains("NOVAK")));
    EXPECT_THAT(offered(), Contains("SVOBODA"));
    user.pick("zodpoved", "SVOBODA").click("Uložit");
    partners.seek("01", "ALFA");
    EXPECT_EQ(partners[obprtn::zodpoved], "SVOBODA");
}

TEST_F(PartnerSwitches, WithoutEditTheListOpensACardOnlyToBeSeen) {
    openList();
    for (const bool edits : {false, true}) {
        firm.set("EDIT", edits, {"OB"});
        openAlfa();
        // Sought while the card is open, because ajmeno holds a name only as long as someone edits
        // the row.
        partners.seek("01", "ALFA");
        EXPECT_EQ(partners[obprtn::ajmeno].isEmpty(), !edits) << "the lock is taken only to edit";
        EXPECT_EQ(user.isVisible("uloz"), edits);
        EXPECT_EQ(user.isReadOnly("nazev"), !edits);
        if (edits)
            leaveCard();
        else
            user.click("Zavřít");
        partners.refresh();
        EXPECT_EQ(partners[obprtn::ajmeno], "") << "and given up as the card closes";
    }
}

TEST_F(PartnerSwitches, AFieldOfTheCardIsOpenOnlyWhileWhatItDependsOnHolds) {
    using Step = std::function<void(User&)>;
    // Prepare brings the card to the starting state, set makes the one change under test, and
    // enabledAfter tells what that change should leave behind.
    struct Case {
        QString page, dependent;
        Step prepare, set; ///< as the user acts on BETA, who is neither customer nor supplier
        bool enabledAfter = true;
    };
    const Step nothing = [](User&) {};
    // Two cases run from open to closed. For oslevproc, prepare ticks the customer and chooses
    // percentages, which opens the field; choosing the discount by document type then closes it.
    // The field vsymbol starts open and a foreign bank closes it.
    const Case cases[] = {
        {"Odběratel", "ofob", nothing, [](User& user) { user.check("odberatel"); }},
        {"Dodavatel", "dfob", nothing, [](User& user) { user.check("dodavatel"); }},
        {"Odběratel", "oslkat", [](User& user) { user.check("odberatel"); },
         [](User& user) { user.click("typ dokl. slevy"); }},
        {"Odběratel", "oslevproc", [](User& user) { user.check("odberatel").click("procenta"); },
         [](User& user) { user.click("typ dokl. slevy"); }, false},
        {"Banka", "baucet", nothing, [](User& user) { user.click("Zahraniční banka"); }},
        {"Banka", "vsymbol", nothing, [](User& user) { user.click("Zahraniční banka"); }, false},
        {"Banka", "bano", nothing, [](User& user) { user.pick("bamodul", "BA"); }},
    };
    openList();
    for (const Case& row : cases) {
        user.pick("polozky", "BETA").click("Partner").page(row.page);
        row.prepare(user);
        const std::string what = row.dependent.toStdString();
        // The state before must be the opposite of the state after, so a field that is permanently
        // open or permanently closed fails its case.
        EXPECT_EQ(user.isEnabled(row.dependent), !row.enabledAfter) << what << " before";
        row.set(user);
        EXPECT_EQ(user.isEnabled(row.dependent), row.enabledAfter) << what << " after";
        // Leaving unsaved drops the ticks, so the next case finds BETA without a role again.
        leaveCard();
    }
}

TEST_F(PartnerSwitches, TheCardOffersOnlyTheGroupsAndModulesThatAreForPartners) {
    openList();
    openAlfa().page("Odběratel");
    // Finding TUZ first shows that the combo is filled; the absence of INTERN alone would also
    // hold for an empty one.
    EXPECT_THAT(codesIn("okodp"), Contains("TUZ"));
    EXPECT_THAT(codesIn("okodp"), Not(Contains("INTERN"))) << "a group without the partner flag";
    user.page("Dodavatel");
    EXPECT_THAT(codesIn("dkodp"), Not(Contains("INTERN")));
    user.page("Banka");
    EXPECT_THAT(codesIn("bamodul"), Contains("BA"));
    EXPECT_THAT(codesIn("bamodul"), Not(Contains("PO"))) << "only modules of the bank kind";
}

// A firm whose accounting groups carry an access formula offers a customer only the groups open to the user;
// the supplier's groups know no access formula.
TEST_F(PartnerSwitches, ACustomersGroupMustBeOpenToTheUserByItsAccessFormula) {
    Cursor groups = openTable(uckodp::table, "kodp");
    // The test adds the PRISTUP column itself: it extends a copy of the definition, alters the
    // table, and opens the cursor again so that the inserts work on the new structure.
    TableDefinition definition = groups.database().definition(groups.tableName());
    definition.fields.push_back(FieldDefinition::parse("PRISTUP", "C 60"));
    groups.database().alter(definition);
    groups = openTable(uckodp::table, "kodp");
    groups.insert(
        {{uckodp::kodp, "ZAVREN"}, {uckodp::partner, true}, Change::named("PRISTUP", QString(".F."))});
    // The formula 1 = 1 holds, so OTEVR is open, while .F. is false and closes ZAVREN. TUZ has no
    // formula and counts as open.
    groups.insert(
        {{uckodp::kodp, "OTEVR"}, {uckodp::partner, true}, Change::named("PRISTUP", QString("1 = 1"))});
    openList();
    openAlfa().page("Odběratel");
    EXPECT_THAT(codesIn("okodp"), Contains("TUZ")) << "an empty formula";
    EXPECT_THAT(codesIn("okodp"), Contains("OTEVR"));
    EXPECT_THAT(codesIn("okodp"), Not(Contains("ZAVREN")));
    user.page("Dodavatel");
    // The same group that was withheld from the customer is offered to the supplier, so its
    // formula plays no part here.
    EXPECT_THAT(codesIn("dkodp"), Contains("ZAVREN"));
}

TEST_F(PartnerSwitches, TheLineOfBusinessIsTypedFreelyUntilTheUnitHasAList) {
    openList();
    openAlfa().page("Kontakty").type("obor", "Pekárny").click("Uložit");
    partners.seek("01", "ALFA");
    EXPECT_EQ(partners[obprtn::obor], "Pekárny");

    // One row is enough to turn the field from free text into a choice. It is inserted between two
    // cards, so the second card opens with the list in place.
    openTable(obobor::table).insert({{obobor::obor, "STAVBY"}, {obobor::popis, "Stavebnictví"}});
    openAlfa().page("Kontakty").pick("obor", "STAVBY").click("Uložit");
    partners.refresh();
    EXPECT_EQ(partners[obprtn::obor], "STAVBY");
}

TEST_F(PartnerSwitches, AHookOfTheNewButtonMayKeepANewPartnerFromBeingWritten) {
    // Registering the routine changes nothing yet: the first new card still opens. Only the syedit
    // row below, which names the routine in validfc for the button VLOZ, lets its false answer
    // stop the second one.
    registry().routine("NEVKLADAT", [] { return false; });
    openList().click("Nový partner");
    EXPECT_EQ(user.title(), "Doklad : OB01");
    leaveCard();

    openTable(syedit::table)
        .insert({{syedit::modul, "OB"},
                 {syedit::soubor, "PRTN"},
                 {syedit::polozka, "VLOZ"},
                 {syedit::typ, "T"},
                 {syedit::validfc, "NEVKLADAT"}});
    user.click("Nový partner");
    EXPECT_EQ(user.title(), "Obchodní partneři");
}

TEST_F(PartnerSwitches, ZmenakoduOpensTheCodeOfAPartnerThatNoDocumentNames) {
    openList();
    for (const bool granted : {false, true}) {
        grant("ZMENAKODU", granted);
        openAlfa();
        EXPECT_EQ(user.isEnabled("kod"), granted) << granted;
        leaveCard();
    }
    openTable(sypohb::table)
        .insert(
            {{sypohb::doklad, DocumentNumber{"FV", "01", 1}}, {sypohb::prno, "01"}, {sypohb::prkod, "ALFA"}});
    // ZMENAKODU is still granted from the last pass of the loop, so the document row just inserted
    // is what closes the code.
    openAlfa();
    EXPECT_FALSE(user.isEnabled("kod")) << "documents still find their partner by the code";
    leaveCard();
}

/// The partner field of a document opens the partner list itself, which starts from the role that the
/// document trades in when its module keeps stock, and keeps to the document's partner unit.
struct DocumentsPartnerList : testing::Test {
    // ALFA is only a customer and DODA only a supplier, both in unit 01. CIZI has both roles but
    // belongs to unit 02, so no role filter would hide it and its absence must come from the unit.
    DocumentsPartnerList() {
        Cursor partners = openTable(obprtn::table);
        for (const auto& [unit, code, customer, supplier] :
             {std::tuple{"01", "ALFA", true, false}, {"01", "DODA", false, true}, {"02", "CIZI", true, true}})
            partners.insert({{obprtn::jednno, unit},
                             {obprtn::kod, code},
                             {obprtn::odberatel, customer},
                             {obprtn::dodavatel, supplier}});
    }
    void keepsStock(const QString& module, bool issklad) {
        Cursor modules = openTable(symods::table, "kod");
        // A failed assertion here returns from this helper only; the test that called it goes on,
        // though it is marked as failed.
        ASSERT_TRUE(modules.seek(module));
        modules.update({{symods::issklad, issklad}});
    }

    // Must stay declared before user, which is initialised from its logIn. Both are ready before
    // the constructor body inserts the partners.
    TestShell shell;
    User& user = shell.logIn();
};

TEST_F(DocumentsPartnerList, StartsFromTheRoleOfAStockDocument) {
    struct Case {
        QStringList menu;
        bool issklad;
        bool customers, suppliers; ///< the roles ticked
        QStringList codes;
    };
    // The third case repeats the first without stock: no role is ticked, and both partners of unit
    // 01 are listed.
    const Case cases[] = {
        {{"Prodej", "Faktury vydané"}, true, true, false, {"ALFA"}},
        {{"Nákup", "Objednávky vydané"}, true, false, true, {"DODA"}},
        {{"Prodej", "Faktury vydané"}, false, false, false, {"ALFA", "DODA"}},
    };
    for (const Case& row : cases) {
        keepsStock(row.menu.last() == "Faktury vydané" ? "FV" : "OV", row.issklad);
        user.choosePath(row.menu).click("Nový doklad");
        if (row.menu.first() == "Prodej")
            user.page("Plátce");
        // No partner has the code X, so leaving the field brings up the list instead of accepting
        // the entry.
        user.type("prkod", "X").press("TAB").sees("Obchodní partneři");
        const std::string what = row.menu.last().toStdString() + (row.issklad ? "" : " without stock");
        EXPECT_EQ(user.isChecked("odberatel"), row.customers) << what;
        EXPECT_EQ(user.isChecked("dodavatel"), row.suppliers) << what;
        EXPECT_EQ(user.column("polozky", "Kód"), row.codes) << what;
        // Closes the partner list, then the unsaved document with its question, then the list of
        // documents, so the next case starts from the menu.
        user.closeWindow().closeWindow().sees("bez uložení").click("OK").closeWindow();
    }
}

/// The customer overview: JENZODPOV hides others' partners in its search, and RUSUKOL offers the cancelling
/// of tasks.
TEST_F(PartnerSwitches, TheOverviewFollowsItsRights) {
    partners.seek("01", "BETA");
    // BETA is given to the logged-in user while ALFA has nobody responsible. With JENZODPOV
    // granted, ALFA disappears from the search and BETA stays.
    partners.update({{obprtn::zodpoved, session().gaktjmeno}});
    for (const bool granted : {false, true}) {
        grant("JENZODPOV", granted);
        // Both rights change in the same pass, yet each is seen in a place of its own: JENZODPOV
        // in the search, RUSUKOL on the page of tasks.
        firm.set("RUSUKOL", granted, {.module = "SY", .list = "UKOL"});
        user.choose("Číselníky", "Obchodní", "Přehled zákazníků");
        const QStringList shown = user.column("hledej.nazev.seznam", "Kód");
        EXPECT_EQ(shown.contains("ALFA"), !granted) << "JENZODPOV " << granted;
        EXPECT_TRUE(shown.contains("BETA"));
        EXPECT_EQ(user.page("Úkoly").isVisible("info.ukoly.zrusit"), granted) << "RUSUKOL " << granted;
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
