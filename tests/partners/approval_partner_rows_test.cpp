// The approvals of partners and the partner row behind them: the two editors' titles, the partners offered,
// a partner found by its code in any unit, and one that another login removed while the approval was open.

#include "documents/module.h"
#include "handles/obprtn.h"
#include "handles/obschk.h"
#include "handles/obschz.h"
#include "handles/skcisl.h"
#include "handles/skkomo.h"
#include "partners/module.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

void registerApprovalRows(Registry& names) {
    registerDocuments(names);
    registerPartners(names);
    registerStockCodeLists(names);
}

struct ApprovalPartnerRows : EditorsTest {
    ApprovalPartnerRows() : EditorsTest(registerApprovalRows) {
        partners.insert({{obprtn::jednno, "01"}, {obprtn::kod, "ALFA"}, {obprtn::nazev, "Alfa a.s."}});
        partners.insert({{obprtn::jednno, "02"}, {obprtn::kod, "GAMA"}, {obprtn::nazev, "Gama s.r.o."}});
        openTable(skkomo::table).insert({{skkomo::komodita, "CERPADLA"}, {skkomo::popis, "Čerpadla"}});
        openTable(skcisl::table)
            .insert({{skcisl::kod, "CERP1"}, {skcisl::popis, "Čerpadlo"}, {skcisl::mjedn, "ks"}});
    }
    User& openCommodities() { return user.choose("Číselníky", "Obchodní", "Schválení pro komodity"); }

    Cursor partners = openTable(obprtn::table, "partner");
    Cursor approvals = openTable(obschk::table, "prkod");
    Cursor approvalsOfItems = openTable(obschz::table, "prkod");
};

TEST_F(ApprovalPartnerRows, EachEditorHasItsTitle) {
    openCommodities().click("Nový");
    EXPECT_EQ(user.title(), "Schvalení partnera");
    user.click("Skončit");
    if (user.isAsked(""))
        user.click("OK");
    user.closeWindow();
    user.choose("Číselníky", "Obchodní", "Schválení pro zboží").click("Nový");
    EXPECT_EQ(user.title(), "Schválení partnera");
}

// The list offers the partners of unit 01 alone; a stored approval of a partner of another unit still shows
// that partner, found by its code.
TEST_F(ApprovalPartnerRows, OffersUnit01AndFindsAStoredPartnerByItsCodeAlone) {
    approvals.insert({{obschk::prkod, "GAMA"}, {obschk::komodita, "CERPADLA"}});
    openCommodities().click("Nový");
    EXPECT_THROW(user.pick("prkod", "GAMA"), UserFailure) << "a partner of unit 02 is not offered";
    user.click("Skončit");
    if (user.isAsked(""))
        user.click("OK");

    user.click("Opravit");
    ASSERT_EQ(user.text("prkod"), "GAMA");
    EXPECT_EQ(user.text("obchod.nazev"), "Gama s.r.o.");
}

// Where unit 01 and another unit both hold the code, the approval names the partner of unit 01, which the
// list offers: that one is shown and written, and the other keeps its comment.
TEST_F(ApprovalPartnerRows, ACodeThatUnit01AlsoHoldsNamesItsPartner) {
    partners.insert({{obprtn::jednno, "01"}, {obprtn::kod, "GAMA"}, {obprtn::nazev, "Gama Praha"}});
    approvals.insert({{obschk::prkod, "GAMA"}, {obschk::komodita, "CERPADLA"}});
    openCommodities().click("Opravit");
    EXPECT_EQ(user.text("obchod.nazev"), "Gama Praha");
    user.type("komentar", "schváleno").click("Uložit");
    while (user.isAsked(""))
        user.click("OK");
    ASSERT_TRUE(partners.seek("01", "GAMA"));
    EXPECT_EQ(partners[obprtn::komentar], "schváleno");
    ASSERT_TRUE(partners.seek("02", "GAMA"));
    EXPECT_EQ(partners[obprtn::komentar], "");
}

// A partner that another login removed while its approval was open: the approval is stored, and the
// partner is not written back into being.
TEST_F(ApprovalPartnerRows, APartnerRemovedMeanwhileIsNotBroughtBack) {
    approvals.insert({{obschk::prkod, "ALFA"}, {obschk::komodita, "CERPADLA"}});
    openCommodities().click("Opravit");
    EXPECT_EQ(user.text("obchod.nazev"), "Alfa a.s.");
    ASSERT_TRUE(partners.seek("01", "ALFA"));
    partners.remove();
    user.type("komentar", "po odstranění").click("Uložit");
    while (user.isAsked(""))
        user.click("OK");
    ASSERT_TRUE(approvals.seek("ALFA", "CERPADLA"));
    EXPECT_EQ(approvals[obschk::schvalil], session().gaktjmeno);
    partners.refresh();
    EXPECT_FALSE(partners.seek("01", "ALFA"));
    EXPECT_TRUE(partners.seek("02", "GAMA"));
}

// An approval that another login deleted after the list showed it opens no editor and is not written again.
TEST_F(ApprovalPartnerRows, AnApprovalRemovedMeanwhileOpensNoEditor) {
    approvals.insert({{obschk::prkod, "ALFA"}, {obschk::komodita, "CERPADLA"}});
    openCommodities();
    ASSERT_TRUE(approvals.seek("ALFA", "CERPADLA"));
    approvals.remove();
    user.click("Opravit");
    while (user.isAsked(""))
        user.click("OK");
    EXPECT_EQ(user.title(), "Schválení partnerů pro komodity");
    EXPECT_FALSE(approvals.seek("ALFA", "CERPADLA"));
}

} // namespace
} // namespace tavelorn
