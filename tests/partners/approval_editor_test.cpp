// The approvals of partners from the menu: the approver and the day kept from the first save, the partner's
// terms written to the partner under its edit lock, and refused to a user who may not edit partners.

#include "core/access/edit_lock.h"
#include "documents/module.h"
#include "handles/obprtn.h"
#include "handles/obschk.h"
#include "handles/obschz.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skkomo.h"
#include "handles/skzcen.h"
#include "partners/module.h"
#include "platform/values/clock.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

void registerApprovals(Registry& names) {
    registerDocuments(names);
    registerPartners(names);
    registerStockCodeLists(names); // the dialog of a customer price
}

// ALFA starts with a comment of its own, so a test can tell whether a save wrote to the partner or
// left it alone. The cursors below are initialised before the constructor's body runs, which is
// why the body can already insert through them.
struct ApprovalEditor : EditorsTest {
    ApprovalEditor() : EditorsTest(registerApprovals) {
        partners.insert({{obprtn::jednno, "01"},
                         {obprtn::kod, "ALFA"},
                         {obprtn::nazev, "Alfa a.s."},
                         {obprtn::komentar, "stálý zákazník"}});
        openTable(skkomo::table).insert({{skkomo::komodita, "CERPADLA"}, {skkomo::popis, "Čerpadla"}});
    }

    // Ends in the editor of a new approval. A test that needs a stored approval has to go through
    // "Opravit" instead.
    User& openApprovals() {
        return user.choose("Číselníky", "Obchodní", "Schválení pro komodity").click("Nový");
    }

    // The order named here fixes what a seek takes: unit and code for the partner, partner and
    // commodity for an approval.
    Cursor partners = openTable(obprtn::table, "partner");
    Cursor approvals = openTable(obschk::table, "prkod");
    Cursor approvalsOfItems = openTable(obschz::table, "prkod");
};

TEST_F(ApprovalEditor, StoresTheApproverAndWritesThePartnersTerms) {
    openApprovals().pick("prkod", "ALFA").pick("komodita", "CERPADLA");
    EXPECT_EQ(user.text("obchod.nazev"), "Alfa a.s.");
    user.type("komentar", "schválen pro čerpadla").page("Příjemce").type("prmesto", "Blansko");
    user.click("Uložit");

    ASSERT_TRUE(approvals.seek("ALFA", "CERPADLA"));
    EXPECT_EQ(approvals[obschk::schvalil], session().gaktjmeno);
    EXPECT_EQ(approvals[obschk::datschval], Clock::today());
    ASSERT_TRUE(partners.seek("01", "ALFA"));
    EXPECT_EQ(partners[obprtn::komentar], "schválen pro čerpadla");
    EXPECT_EQ(partners[obprtn::prmesto], "Blansko");
    EXPECT_EQ(partners[obprtn::ajmeno], "") << "the partner's lock is given up";

    // Puts another name and day into the stored row behind the editor. If the second save stamped
    // the approval again, EVA would give way to the session's user.
    approvals.update({{obschk::schvalil, "EVA"}, {obschk::datschval, Date(2026, 1, 5)}});
    user.click("Opravit").type("komentar", "znovu").click("Uložit");
    approvals.seek("ALFA", "CERPADLA");
    EXPECT_EQ(approvals[obschk::schvalil], "EVA");
    EXPECT_EQ(approvals[obschk::datschval], Date(2026, 1, 5));
}

TEST_F(ApprovalEditor, LeavesThePartnerToWhomMayEditIt) {
    // The right is taken away before the editor opens. The partner's boxes are then read-only on
    // both pages, yet the approval itself is still stored.
    firm.set("EDIT", false, {"OB"});
    openApprovals().pick("prkod", "ALFA").pick("komodita", "CERPADLA");
    EXPECT_TRUE(user.isReadOnly("komentar"));
    EXPECT_TRUE(user.page("Příjemce").isReadOnly("prmesto"));
    user.click("Uložit");
    EXPECT_TRUE(approvals.seek("ALFA", "CERPADLA"));
    partners.seek("01", "ALFA");
    EXPECT_EQ(partners[obprtn::komentar], "stálý zákazník");
}

TEST_F(ApprovalEditor, WaitsForThePartnerThatAnotherLoginEdits) {
    // The sign is held until the test ends, and the partner's row carries the same sign, so the
    // save meets a partner in another login's hands.
    const Lock other = holdSessionSign("_JINY001");
    partners.seek("01", "ALFA");
    partners.update({{obprtn::ajmeno, "_JINY001"}});
    openApprovals().pick("prkod", "ALFA").pick("komodita", "CERPADLA").type("komentar", "jinak");
    user.click("Uložit").sees("upravuje").click("OK");
    // The refusal covers the whole save: no approval without the partner's terms, and the other
    // login's mark stays in place.
    EXPECT_FALSE(approvals.seek("ALFA", "CERPADLA"));
    partners.refresh();
    EXPECT_EQ(partners[obprtn::komentar], "stálý zákazník");
    EXPECT_EQ(partners[obprtn::ajmeno], "_JINY001");
    // The editor is still open with what was typed, so leaving it asks first.
    user.click("Skončit").sees("bez uložení").click("OK");
}

// The partner chosen last is the one whose terms are written; an approval of no partner writes none.
TEST_F(ApprovalEditor, WritesTheTermsToThePartnerChosenLastAndToNoneWithoutOne) {
    // BETA is picked after ALFA within one unsaved approval, so the name shown and the terms
    // written must follow the second pick. ALFA is read at the end because terms written to the
    // earlier pick would show only there.
    partners.insert({{obprtn::jednno, "01"}, {obprtn::kod, "BETA"}, {obprtn::nazev, "Beta s.r.o."}});
    openApprovals().pick("prkod", "ALFA").pick("komodita", "CERPADLA").pick("prkod", "BETA");
    EXPECT_EQ(user.text("obchod.nazev"), "Beta s.r.o.");
    user.type("komentar", "schválena").page("Odběratel").type("ofob", "EXW").click("Uložit");
    ASSERT_TRUE(approvals.seek("BETA", "CERPADLA"));
    ASSERT_TRUE(partners.seek("01", "BETA"));
    EXPECT_EQ(partners[obprtn::komentar], "schválena");
    EXPECT_EQ(partners[obprtn::ofob], "EXW");
    ASSERT_TRUE(partners.seek("01", "ALFA"));
    EXPECT_EQ(partners[obprtn::komentar], "stálý zákazník");
    EXPECT_EQ(partners[obprtn::ofob], "");

    // With no partner picked there are no prices to list, and the two buttons answer with a
    // message instead of opening a dialog. The approval is stored all the same, under a blank
    // partner code.
    user.click("Nový").pick("komodita", "CERPADLA");
    EXPECT_EQ(user.text("obchod.nazev"), "");
    EXPECT_TRUE(user.page("Ceny").rows("zceny.radky").empty());
    user.click("Upravit ZC").sees("není řádek, který by šlo upravit").click("OK");
    user.click("Zrušit ZC").sees("není vybrán řádek").click("OK");
    user.click("Uložit");
    EXPECT_TRUE(approvals.seek("", "CERPADLA"));
}

// CERP1 has a general price of 1000 and ALFA's own price of 870, both from the same day, while
// HADICE has neither. The amount shown therefore tells which table it was taken from.
struct ApprovalPrices : ApprovalEditor {
    ApprovalPrices() {
        openTable(skcisl::table)
            .insert({{skcisl::kod, "CERP1"}, {skcisl::popis, "Čerpadlo"}, {skcisl::mjedn, "ks"}});
        openTable(skcisl::table)
            .insert({{skcisl::kod, "HADICE"}, {skcisl::popis, "Hadice"}, {skcisl::mjedn, "m"}});
        openTable(skcsci::table)
            .insert({{skcsci::kod, "CERP1"}, {skcsci::platiod, Date(2026, 1, 1)}, {skcsci::cena1, 1000_d}});
        prices.insert({{skzcen::prkod, "ALFA"},
                       {skzcen::kod, "CERP1"},
                       {skzcen::platiod, Date(2026, 1, 1)},
                       {skzcen::cena, 870_d}});
        // The update writes to the row the cursor stands on, so the seek has to come first. ALFA
        // exists by now because the base constructor has run.
        partners.seek("01", "ALFA");
        partners.update({{obprtn::ocena, "1"}});
    }

    /// The prices of ALFA as stored, the cancelled ones left out.
    std::vector<std::pair<QString, Decimal>> storedPrices() {
        // The prices were written through the editor, not through this cursor, so it is refreshed
        // before reading. Rows come in the order of the index, not of entry.
        prices.refresh();
        std::vector<std::pair<QString, Decimal>> live;
        for (const Record& row : prices.startingWith("ALFA"))
            if (!row[skzcen::zruseno])
                live.emplace_back(row[skzcen::kod], row[skzcen::cena]);
        return live;
    }

    Cursor prices = openTable(skzcen::table, "prkod");
};

TEST_F(ApprovalPrices, ThePriceCheckTakesThePartnersOwnPricesOnlyWhenItUsesThem) {
    openApprovals().pick("prkod", "ALFA").pick("komodita", "CERPADLA").page("Ceny");
    const struct {
        bool ownPrices;
        QString item, shown;
    } cases[] = {
        {false, "CERP1", "1 000,00"},
        {true, "CERP1", "870,00"},
        {true, "HADICE", "0,00"}, // no price anywhere
    };
    for (const auto& c : cases) {
        // A click turns the box over, so it is clicked only when its state differs from the case.
        // The first two cases price the same item, which leaves the box as the one cause of 1000
        // against 870.
        if (user.isChecked("ozcena") != c.ownPrices)
            user.click("ozcena");
        user.pick("overovane", c.item);
        EXPECT_EQ(user.text("cenaover").trimmed(), c.shown) << c.item.toStdString() << " " << c.ownPrices;
    }
}

// The list starts with CERP1 at 870. HADICE at 45 and CERP1 at 850 from June make three rows, and
// cancelling row 0 leaves two. The 870 is the price missing from the stored ones, so row 0 was the
// older CERP1 price.
TEST_F(ApprovalPrices, KeepsThePartnersCustomerPricesInTheApproval) {
    openApprovals().pick("prkod", "ALFA").pick("komodita", "CERPADLA").page("Ceny");
    EXPECT_THAT(user.column("zceny.radky", "Kód"), ElementsAre("CERP1"));
    user.click("Nová ZC");
    EXPECT_EQ(user.text("prkod"), "ALFA");
    EXPECT_EQ(user.text("kod"), "") << "a commodity names no item";
    user.type("kod", "HADICE").type("cena", "45").click("Ulož");
    user.click("Nová ZC")
        .type("kod", "CERP1")
        .type("platiod", "01.06.2026")
        .type("cena", "850")
        .click("Ulož");
    user.pickRow("zceny.radky", 0).click("Zrušit ZC");
    EXPECT_EQ(user.rows("zceny.radky").size(), 2u) << "a cancelled price is no longer shown";
    user.click("Uložit");
    EXPECT_THAT(storedPrices(),
                ElementsAre(std::pair{QString("CERP1"), 850_d}, std::pair{QString("HADICE"), 45_d}));
}

TEST_F(ApprovalPrices, AnApprovalOfAnItemPricesThatItem) {
    // The approval is stored beforehand and opened with "Opravit", so the item comes from the
    // approval: neither the price check nor the new price has it typed in.
    approvalsOfItems.insert({{obschz::prkod, "ALFA"}, {obschz::kod, "CERP1"}});
    user.choose("Číselníky", "Obchodní", "Schválení pro zboží").click("Opravit").page("Ceny");
    user.click("Ověření ceny");
    EXPECT_EQ(user.text("cenaover").trimmed(), "1 000,00");
    user.click("Nová ZC");
    EXPECT_EQ(user.text("kod"), "CERP1");
    user.type("cena", "900").click("Ulož").click("Uložit");
    // Asks for the new price alone; what becomes of the 870 that CERP1 already had is not checked
    // here.
    EXPECT_THAT(storedPrices(), testing::Contains(std::pair{QString("CERP1"), 900_d}));
}

} // namespace
} // namespace tavelorn
