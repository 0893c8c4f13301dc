// An approval of a partner opened while another login edits it: shown only.

#include "core/access/edit_lock.h"
#include "documents/module.h"
#include "handles/obprtn.h"
#include "handles/obschk.h"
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

struct ApprovalViewMode : EditorsTest {
    ApprovalViewMode() : EditorsTest(registerApprovalRows) {
        openTable(obprtn::table)
            .insert({{obprtn::jednno, "01"}, {obprtn::kod, "ALFA"}, {obprtn::nazev, "Alfa a.s."}});
        openTable(skkomo::table).insert({{skkomo::komodita, "CERPADLA"}, {skkomo::popis, "Čerpadla"}});
    }
};

// By hand: the approval of ALFA is held by another login (_JINY001). "Opravit" tells that it can only be
// shown and opens the editor in view mode: the partner's data are still shown, every bound box is read-only
// or disabled, the approval and the partner's comment cannot be changed, and closing writes nothing: the row
// keeps the other login's mark and no approver.
TEST_F(ApprovalViewMode, ShowsThePartnerAndChangesNothing) {
    const Lock other = holdSessionSign("_JINY001");
    Cursor approvals = openTable(obschk::table, "prkod");
    approvals.insert({{obschk::prkod, "ALFA"}, {obschk::komodita, "CERPADLA"}, {obschk::ajmeno, "_JINY001"}});
    user.choose("Číselníky", "Obchodní", "Schválení pro komodity").click("Opravit");
    ASSERT_TRUE(user.isAsked(""));
    user.click("OK");
    while (user.isAsked(""))
        user.click("OK");
    EXPECT_EQ(user.title(), "Schvalení partnera");
    EXPECT_EQ(user.text("obchod.nazev"), "Alfa a.s.");
    for (const char* box : {"prkod", "komentar"})
        EXPECT_TRUE(user.isReadOnly(box) || !user.isEnabled(box)) << box;
    user.page("Ceny");
    EXPECT_TRUE(user.isReadOnly("ozcena") || !user.isEnabled("ozcena"));
    EXPECT_FALSE(user.isVisible("uloz"));
    user.closeWindow();
    while (user.isAsked(""))
        user.click("OK");
    ASSERT_TRUE(approvals.seek("ALFA"));
    EXPECT_EQ(approvals[obschk::ajmeno], "_JINY001");
    EXPECT_EQ(approvals[obschk::schvalil], "");
}

} // namespace
} // namespace tavelorn
