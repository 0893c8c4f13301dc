// The work item editor's pages, captions and box widths, and the captions of the item lists' filter panel.

#include "handles/vkcisl.h"
#include "stock_codelists/module.h"
#include "support/box_widths.h"
#include "support/driver/widget_search.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

using namespace testing;

struct WorkItemBoxes : EditorsTest {
    WorkItemBoxes() : EditorsTest(registerStockCodeLists) {}
    QStringList texts() { return allTexts(reachableWindows().first()); }
};

TEST_F(WorkItemBoxes, ShowsItsPagesAndTheirCaptions) {
    user.choose("Číselníky", "Skladové", "Výkony").click("Nový");
    EXPECT_TRUE(user.title().contains("Definice položky číselníku výkonů")) << user.title();
    EXPECT_THAT(texts(), IsSupersetOf({"Kód výkonu", "Popis", "Účetní skupina", "Kódy DPH", "nákupní",
                                       "prodejní", "Měrná jednotka", "Aktuální položka číselníku",
                                       "Středisko", "Zadal", "Opravil"}));
    user.page("Ceny");
    EXPECT_THAT(texts(), IsSupersetOf({"Nákupní cena", "Prodejní cena brána včetně DPH",
                                       "Přehled prodejních cen (PC)", "Přehled zákaznických cen (ZC)"}));
    EXPECT_TRUE(texts().join(" ").contains("Veškeré prodejní ceny jsou uvedeny v")) << texts().join("|");
    user.page("Slevy");
    EXPECT_THAT(texts(), IsSupersetOf({"Neslevňovat v rámci dokl. slevy", "Používat množstevní cenu",
                                       "Přehled prodejních slev (PS)", "Přehled zákaznických slev (ZS)"}));
    user.page("Jiná specifikace");
    EXPECT_THAT(texts(), IsSupersetOf({"Země původu", "Celní klasifikace", "Kód zásoby", "SKP", "Třída",
                                       "Zákazník", "Jednotka", "Kód", "Identifikační čárový kód", "Hmotnost",
                                       "Změna účetní strany"}));
    EXPECT_NO_THROW(user.page("Ostatní"));
}

// Each box of the other specification takes its width and one more character is refused as too long: the
// country, customs class and statistical class 15, the class 10 and the bar code 16.
TEST_F(WorkItemBoxes, TheOtherSpecificationTakesItsWidths) {
    user.choose("Číselníky", "Skladové", "Výkony").click("Nový").page("Jiná specifikace");
    const QString digits = "1234567890123456";
    expectBoxesTakeTheirWidths(user, {{"zemep", 15, digits.left(15)},
                                      {"celklas", 15, digits.left(15)},
                                      {"jkpov", 15, digits.left(15)},
                                      {"trida", 10, digits.left(10)},
                                      {"eankod", 16, digits}});
}

// The panel's five columns; the switch of a row is hidden without VYBERDLE.
TEST_F(WorkItemBoxes, TheFilterPanelShowsItsColumnsAndTheResetTicked) {
    user.choose("Číselníky", "Skladové", "Zboží s výběrem");
    EXPECT_THAT(user.headers("filtr"), IsSupersetOf({"Položka výběru", "Typ výběru", "Hodnota", "Opak"}));
    EXPECT_THAT(user.headersInView("filtr"), Not(Contains("Aktivace")));
    EXPECT_TRUE(user.isChecked("reset"));
    EXPECT_THAT(texts(), Contains("Reset při aktivaci"));
    user.closeWindow();
    firm.set("VYBERDLE", true, {"SK", "CISL"});
    user.choose("Číselníky", "Skladové", "Zboží s výběrem");
    EXPECT_THAT(user.headersInView("filtr"), Contains("Aktivace"));
}

} // namespace
} // namespace tavelorn
