// The list of the partners of one partner unit, as menus and the partner fields of documents open it.

#include "codelists/module.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "handles/obprtn.h"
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
    const auto list = open("JEDNNO+KOD=\"02\"");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->obno, "02");
    EXPECT_THAT(codes(), ElementsAre("AB"));
    user.closeWindow();

    const auto first = open("JEDNNO+KOD=\"01\"");
    EXPECT_THAT(codes(), ElementsAre("AB", "AB1", "ABC", "XAB"));
    user.check("bykodu").type("kod", "AB");
    EXPECT_THAT(codes(), ElementsAre("AB", "AB1", "ABC")) << "XAB does not begin with AB";
    user.check("odberatel").check("dodavatel");
    EXPECT_THAT(codes(), ElementsAre("AB1")) << "both roles at once";
    user.check("odberatel", false).check("dodavatel", false).type("kod", "A\"+.T.+\"");
    EXPECT_TRUE(codes().isEmpty()) << "what was typed is a value, not a part of the condition";
}

TEST_F(PartnerListTest, AStartCodeThatNoPartnerHasStartsFromTheNearest) {
    const auto list = open("JEDNNO+KOD=\"01\"", "ABX");
    EXPECT_TRUE(list->bykodu);
    EXPECT_EQ(list->kod, "AB");
    EXPECT_THAT(codes(), ElementsAre("AB", "AB1", "ABC"));
}

TEST_F(PartnerListTest, OnlyAPartnerThatNoDocumentNamesIsRemoved) {
    WriteContext asStored;
    asStored.servisni_stav = asStored.replica = true;
    openTable(sypohb::table)
        .insert({{sypohb::doklad, DocumentNumber("OP0100000001")}, {sypohb::prkod, "AB1"}}, asStored);
    open("JEDNNO+KOD=\"01\"");
    user.pickRow("polozky", 1).click("Smazat").sees("uveden na dokladech").click("OK");
    user.pickRow("polozky", 0).click("Smazat").sees("vyřadit").click("OK");
    EXPECT_THAT(codes(), ElementsAre("AB1", "ABC", "XAB"));
}

} // namespace
} // namespace tavelorn
