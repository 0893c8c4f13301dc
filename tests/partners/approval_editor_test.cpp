// The approvals of partners from the menu: the approver and the day kept from the first save, the partner's
// terms written to the partner under its edit lock, and refused to a user who may not edit partners.

#include "core/access/edit_lock.h"
#include "documents/module.h"
#include "handles/obprtn.h"
#include "handles/obschk.h"
#include "handles/skkomo.h"
#include "partners/module.h"
#include "platform/values/clock.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

void registerApprovals(Registry& names) {
    registerDocuments(names);
    registerPartners(names);
}

struct ApprovalEditor : EditorsTest {
    ApprovalEditor() : EditorsTest(registerApprovals) {
        partners.insert({{obprtn::jednno, "01"},
                         {obprtn::kod, "ALFA"},
                         {obprtn::nazev, "Alfa a.s."},
                         {obprtn::komentar, "stálý zákazník"}});
        openTable(skkomo::table).insert({{skkomo::komodita, "CERPADLA"}, {skkomo::popis, "Čerpadla"}});
    }

    User& openApprovals() {
        return user.choose("Číselníky", "Obchodní", "Schválení pro komodity").click("Nový");
    }

    Cursor partners = openTable(obprtn::table, "partner");
    Cursor approvals = openTable(obschk::table, "prkod");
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

    approvals.update({{obschk::schvalil, "EVA"}, {obschk::datschval, Date(2026, 1, 5)}});
    user.click("Opravit").type("komentar", "znovu").click("Uložit");
    approvals.seek("ALFA", "CERPADLA");
    EXPECT_EQ(approvals[obschk::schvalil], "EVA");
    EXPECT_EQ(approvals[obschk::datschval], Date(2026, 1, 5));
}

TEST_F(ApprovalEditor, LeavesThePartnerToWhomMayEditIt) {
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
    const Lock other = holdSessionSign("_JINY001");
    partners.seek("01", "ALFA");
    partners.update({{obprtn::ajmeno, "_JINY001"}});
    openApprovals().pick("prkod", "ALFA").pick("komodita", "CERPADLA").type("komentar", "jinak");
    user.click("Uložit").sees("upravuje").click("OK");
    EXPECT_FALSE(approvals.seek("ALFA", "CERPADLA"));
    partners.refresh();
    EXPECT_EQ(partners[obprtn::komentar], "stálý zákazník");
    EXPECT_EQ(partners[obprtn::ajmeno], "_JINY001");
    user.click("Skončit").sees("bez uložení").click("OK");
}

} // namespace
} // namespace tavelorn
