// An issued invoice saved under OPAKUJNOVY: the same window starts the next one, empty and at zero.

#include "handles/sypohb.h"
#include "stocked_firm_fixture.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct IssuedInvoiceNextDocument : StockedFirmFixture {};

/// Two pieces at 200 Kč: 484,00 saved; the next invoice shows 0,00 and no line before its first item.
TEST_F(IssuedInvoiceNextDocument, TheNextInvoiceStartsEmptyAtZero) {
    firm.set("OPAKUJNOVY", true, {.module = "FV"});
    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA").press("TAB");
    user.click("Vlož").type("kod", "A1").page("Cena").type("dphkod", "T21").type("mnoz", "2");
    user.type("djcena", "200").click("Ulož").click("Skončit");
    EXPECT_EQ(user.text("doklcena"), "484,00");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");

    Cursor headers = openHeaders(books.unit("FV"));
    ASSERT_TRUE(headers.seekLast(Prefix{"FV01"}));
    EXPECT_EQ(headers[sypohb::devcastka], 484_d);

    EXPECT_TRUE(user.title().contains("Nový doklad")) << "the same window, a new invoice";
    EXPECT_EQ(user.text("doklcena"), "0,00");
    EXPECT_EQ(user.text("dokldph"), "0,00");
    EXPECT_EQ(user.text("celkcena"), "0,00");
    EXPECT_TRUE(user.rows("polozky").empty());
    user.closeWindow();
    if (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
}

} // namespace
} // namespace tavelorn
