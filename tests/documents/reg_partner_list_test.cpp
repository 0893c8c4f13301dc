// The list of the partners of one partner unit, as menus and the partner fields of documents open it.

#include "codelists/module.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "documents/registers/partner_register.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "partners/module.h"
#include "partners/partner_list.h"
#include "platform/formula/formula.h"
#include "rules/module.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/code_lists.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class PartnerListTest : public testing::Test {
protected:
    PartnerListTest() {
        // The roles and codes are chosen to tell the conditions apart: AB is a customer, ABC a
        // supplier, AB1 and XAB both. XAB contains AB without beginning with it, and unit 02 has
        // an AB of its own that must not slip into the lists of 01.
        for (const auto& [unit, code, customer, supplier] :
             std::vector<std::tuple<QString, QString, bool, bool>>{{"01", "AB", true, false},
                                                                   {"01", "AB1", true, true},
                                                                   {"01", "ABC", false, true},
                                                                   {"01", "XAB", true, true},
                                                                   {"02", "AB", true, true}})
            openTable(obprtn::table)
                .insert({{obprtn::jednno, unit},
                         {obprtn::kod, code},
                         {obprtn::nazev, "Firma " + code + " a syn"},
                         {obprtn::odberatel, customer},
                         {obprtn::dodavatel, supplier}});
    }
    // The filter is the text of a formula, evaluated by the list; start is the code from which the
    // list should begin, empty for none.
    std::shared_ptr<PartnerList> open(const QString& filter, const QString& start = {}) {
        user.start([=] {
            GENCISLCLAS("obprtn", {.code = "OBPRTN",
                                   .caption = "Obchodní partneři",
                                   .unit = "01",
                                   .tag = "PARTNER",
                                   .filter = filter,
                                   .keyField = "KOD",
                                   .start = start});
        });
        // Returns the first partner list among the open windows, or null if the launcher opened
        // none. Close one list before opening the next.
        for (const auto& window : Window::all()) {
            if (const auto found = std::dynamic_pointer_cast<PartnerList>(window))
                return found;
        }
        return nullptr;
    }
    QStringList codes() { return user.column("polozky", "Kód"); }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerPartners}};
    User user;
};

TEST_F(PartnerListTest, TheFilterTextNamesTheUnitAndThePanelNarrowsIt) {
    // The launcher is told unit 01 while the filter names 02. The filter decides: obno becomes 02
    // and just that unit's AB is listed.
    const auto list = open("JEDNNO+KOD=\"02\"");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->obno, "02");
    EXPECT_THAT(codes(), ElementsAre("AB"));
    user.closeWindow();

    const auto first = open("JEDNNO+KOD=\"01\"");
    EXPECT_THAT(codes(), ElementsAre("AB", "AB1", "ABC", "XAB"));
    user.check("bykodu").type("kod", "AB");
    EXPECT_THAT(codes(), ElementsAre("AB", "AB1", "ABC")) << "XAB does not begin with AB";
    // The two boxes are joined by "and", together with the code that is still ticked: AB and ABC
    // have one role each, XAB has both but the wrong beginning, and AB1 remains.
    user.check("odberatel").check("dodavatel");
    EXPECT_THAT(codes(), ElementsAre("AB1")) << "both roles at once";
    // Pasted into the text of a condition, these characters would close the string and add a true
    // value. Compared as a plain value they match no code, so the list is empty.
    user.check("odberatel", false).check("dodavatel", false).type("kod", "A\"+.T.+\"");
    EXPECT_TRUE(codes().isEmpty()) << "what was typed is a value, not a part of the condition";
}

// The pickers of other windows name the unit by a variable lent only while the list is being opened.
TEST_F(PartnerListTest, AUnitNamedByALentVariableStaysTheListsUnitWhenItsQueryRunsAgain) {
    user.start([] {
        // The variable lives as long as this object, which ends with the lambda, right after the
        // launcher returns.
        const Scope lent{{"prno_seznamu", "02"}};
        GENCISLCLAS("obprtn", {.code = "OBPRTN",
                               .caption = "Obchodní partneři",
                               .unit = "01",
                               .tag = "PARTNER",
                               .filter = "JEDNNO+KOD=prno_seznamu",
                               .keyField = "KOD"});
    });
    EXPECT_THAT(codes(), ElementsAre("AB"));
    // Ticking the box runs the query again when prno_seznamu is gone, so the list must have kept
    // the value 02 itself. AB of 02 is a customer and stays listed.
    user.check("odberatel");
    EXPECT_THAT(codes(), ElementsAre("AB"));
}

TEST_F(PartnerListTest, TheCompanyNumberFilterTakesTheNumbersThatBeginWithTheTypedDigits) {
    Cursor partners = openTable(obprtn::table, "partner");
    // XAB's number holds 123 further on but begins with 9, so it tells a search by the beginning
    // from a search anywhere. AB is left without a number.
    for (const auto& [code, ico] : {std::pair{"AB1", "12345678"}, {"ABC", "12399999"}, {"XAB", "91234567"}}) {
        ASSERT_TRUE(partners.seek("01", code));
        partners.update({{obprtn::ico, ico}});
    }
    open("JEDNNO+KOD=\"01\"");
    EXPECT_FALSE(user.isEnabled("ico")) << "until its box is ticked";
    user.check("byico").type("ico", "123");
    EXPECT_THAT(codes(), ElementsAre("AB1", "ABC"));
    user.type("ico", "1234");
    EXPECT_THAT(codes(), ElementsAre("AB1"));
    // Without the tick the typed digits no longer count, and AB, which has no number, is back.
    user.check("byico", false);
    EXPECT_THAT(codes(), ElementsAre("AB", "AB1", "ABC", "XAB"));
}

// A list of unit 02 writes its new partners in 02; a card already open is brought forward, under the one
// lock.
TEST_F(PartnerListTest, ANewPartnerGoesToTheListsUnitAndAnOpenCardIsOnlyBroughtForward) {
    // The new unit is a copy of 01 with another number, so it has whatever settings a card needs.
    // The asserted seek makes sure that the copy is taken from the right row.
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("OB", "01"));
    Record second = units.record();
    second.set(syjedn::jednno, "02");
    units.insert(second);
    open("JEDNNO+KOD=\"02\"");
    user.click("Nový partner").type("kod", "nova").type("nazev", "Nová");
    // The supplier's fields are on a page of their own, which has to be turned to before they can
    // be filled.
    user.page("Dodavatel").check("dodavatel").pick("dkodp", "TUZ").click("Uložit");
    Cursor partners = openTable(obprtn::table, "partner");
    // The code was typed as "nova" and is stored in capitals.
    EXPECT_TRUE(partners.seek("02", "NOVA"));
    EXPECT_FALSE(partners.seek("01", "NOVA"));

    user.switchTo("Obchodní partneři").pickRow("polozky", 0).click("Partner");
    const QString card = user.title();
    ASSERT_TRUE(partners.seek("02", "AB"));
    // The open card is marked by a name in ajmeno. The value is kept here to show that the second
    // click neither clears nor replaces it.
    const QString lock = partners[obprtn::ajmeno];
    EXPECT_FALSE(lock.isEmpty());
    user.switchTo("Obchodní partneři").click("Partner");
    EXPECT_EQ(user.title(), card);
    // The card works on the row on its own, so this cursor has to read it again before the lock is
    // compared.
    partners.refresh();
    EXPECT_EQ(partners[obprtn::ajmeno], lock);
    // Leaving without saving must also give up the lock, or the partner would stay blocked for
    // others.
    user.click("Skončit").sees("bez uložení").click("OK");
    partners.refresh();
    EXPECT_EQ(partners[obprtn::ajmeno], "");
}

TEST_F(PartnerListTest, AStartCodeThatNoPartnerHasStartsFromTheNearest) {
    // No partner is ABX. The nearest beginning that some partner has is AB, and the list opens
    // with that code ticked and filled in, as if the user had typed it.
    const auto list = open("JEDNNO+KOD=\"01\"", "ABX");
    EXPECT_TRUE(list->bykodu);
    EXPECT_EQ(list->kod, "AB");
    EXPECT_THAT(codes(), ElementsAre("AB", "AB1", "ABC"));
}

TEST_F(PartnerListTest, OnlyAPartnerThatNoDocumentNamesIsRemoved) {
    WriteContext asStored;
    asStored.servisni_stav = asStored.replica = true;
    // The header names AB1 by its code, without a partner unit, and that is enough to keep the
    // partner.
    openTable(sypohb::table)
        .insert({{sypohb::doklad, DocumentNumber("OP0100000001")}, {sypohb::prkod, "AB1"}}, asStored);
    openTable(obkont::table).insert({{obkont::prno, "01"}, {obkont::prkod, "ABC"}, {obkont::kontakt, "Jan"}});
    open("JEDNNO+KOD=\"01\"");
    // Row 1, AB1, is refused, so the rows stay as they were and row 0 is still AB.
    user.pickRow("polozky", 1).click("Smazat").sees("uveden na dokladech").click("OK");
    user.pickRow("polozky", 0).click("Smazat").sees("vyřadit").click("OK");
    EXPECT_THAT(codes(), ElementsAre("AB1", "ABC", "XAB"));

    // The first removal of the installation makes the register; the grid stands on the row that followed.
    Database::at("MAIN\\").drop("OBPRTN00");
    // With AB gone the rows are AB1, ABC and XAB, so row 1 is now ABC. Once it is removed, XAB
    // moves up into row 1, where the grid is expected to stand.
    user.pickRow("polozky", 1).click("Smazat").sees("vyřadit").click("OK");
    EXPECT_THAT(codes(), ElementsAre("AB1", "XAB"));
    EXPECT_EQ(user.currentRow("polozky"), 1);
    Cursor retired = retiredPartners();
    ASSERT_TRUE(retired.seek("ABC"));
    EXPECT_EQ(retired.record().value("NAZEV").text(), "Firma ABC a syn");
    EXPECT_TRUE(openTable(obkont::table, "partner").seek("01", "ABC")) << "its contacts stay";
}

} // namespace
} // namespace tavelorn
