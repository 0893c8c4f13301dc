#include "handles/skstab.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct DiscountScaleFields : EditorsTest {
    DiscountScaleFields() : EditorsTest(registerStockCodeLists) {}
    User& addRow() { return user.choose("Číselníky", "Obchodní", "Objemové slevy").click("Nový"); }
};

// The threshold takes 0 to 999999999 and the percent -999 to 9999: a value beyond either bound keeps the user
// in its field, one at the bound goes on and is stored. The threshold cannot go below zero, so its box takes
// no minus sign at all.
TEST_F(DiscountScaleFields, KeepTheirCaptionsAndRanges) {
    addRow();
    EXPECT_EQ(user.title(), "Definice slevy");
    for (const char* caption : {"Typ dokl. slevy", "Dokladová cena", "Sleva"})
        user.sees(caption);
    user.pick("slkat", "OBJEM");
    struct Case {
        const char *field, *beyond, *bound;
    };
    for (const auto& [field, beyond, bound] :
         {Case{"cena", "1000000000", "999999999"}, Case{"slevproc", "-1000", "-999"},
          Case{"slevproc", "10000", "9999"}}) {
        SCOPED_TRACE(QString("%1 %2").arg(field, beyond).toStdString());
        user.type(field, beyond).press("TAB");
        EXPECT_EQ(user.focus(), field) << "a value beyond the bound is let through";
        user.type(field, bound).press("TAB");
        EXPECT_NE(user.focus(), field) << "the bound itself is refused";
    }
    user.type("cena", "-1");
    EXPECT_EQ(user.text("cena"), "1") << "the threshold takes a minus sign";
    user.type("cena", "999999999").click("Uložit");
    Cursor scale = openTable(skstab::table);
    ASSERT_TRUE(scale.locate([](const Record& row) { return row[skstab::slkat].trimmed() == u"OBJEM"; }));
    EXPECT_EQ(scale[skstab::cena], Decimal(999999999));
    EXPECT_EQ(scale[skstab::slevproc], Decimal(9999));
}

} // namespace
} // namespace tavelorn
