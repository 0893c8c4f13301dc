// The order of the stock item editor's pages: seven always, then those that the settings add, in their order.

#include "handles/skcisl.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct ItemEditorPageOrder : EditorsTest {
    ItemEditorPageOrder() : EditorsTest(registerStockCodeLists) {
        openTable(skcisl::table)
            .insert({{skcisl::kod, "A"},
                     {skcisl::popis, "Áčko"},
                     {skcisl::kodz, "ZBOZI"},
                     {skcisl::mjedn, "ks"}});
    }
    QStringList pagesOf(const QStringList& settings, bool existing) {
        for (const QString& setting : settings)
            firm.set(setting, true, {"SK", "CISL"});
        user.choose("Číselníky", "Skladové", "Číselník zboží").click(existing ? "Opravit" : "Nový");
        return user.pages();
    }
    const QStringList fixed{"Základní informace", "Ceny", "Slevy", "Nákup", "S/N", "Rozklad", "Ostatní"};
};

// With every setting: the seven, the information page (its caption is the program's), "Popisy", "Obrázky"
// twice and "Dokumenty"; for a new item as for an existing one.
TEST_F(ItemEditorPageOrder, TheOptionalPagesFollowTheSevenInTheirOrder) {
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "existing" : "new");
        const QStringList pages =
            pagesOf({"BRUNA", "CISLPOPIS", "CISLIMG", "CISLIMG1", "CISLDOCS"}, existing);
        ASSERT_EQ(pages.size(), 12) << pages.join(", ").toStdString();
        EXPECT_EQ(pages.mid(0, 7), fixed);
        EXPECT_FALSE(fixed.contains(pages[7])) << pages[7].toStdString();
        EXPECT_EQ(pages.mid(8), QStringList({"Popisy", "Obrázky", "Obrázky", "Dokumenty"}));
        user.closeWindow();
    }
}

// Without the settings only the seven; with the documents and the second pictures alone, those two behind
// them.
TEST_F(ItemEditorPageOrder, ASettingThatIsOffLeavesItsPageOut) {
    EXPECT_EQ(pagesOf({}, true), fixed);
    user.closeWindow();
    EXPECT_EQ(pagesOf({"CISLDOCS", "CISLPOPIS"}, true), fixed + QStringList({"Popisy", "Dokumenty"}));
}

} // namespace
} // namespace tavelorn
