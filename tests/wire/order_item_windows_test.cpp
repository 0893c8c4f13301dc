// The item windows of the wire works' orders as the firm's settings shape them: POLWDNO chooses them, the
// right ZOBRKONEC shows their "Skončit", and a diameter that the code's field cannot hold is refused.

#include "handles/skcisl.h"
#include "support/offered_rights.h"
#include "wire_works.h"

namespace tavelorn {
namespace {

/// A received and an issued order, each with the window of its wire items and the field of a rod's diameter.
struct OrderWindow {
    const char* name;
    QStringList menu;
    QString page, partner, module;
    QString caption, commonCaption, diameter;
};

void PrintTo(const OrderWindow& window, std::ostream* out) {
    *out << window.name;
}

const OrderWindow windows[] = {
    {"Received", {"Prodej", "Objednávky přijaté"}, "Plátce", "PLETIVA", "OP", "Položka objednávky drátu",
     "Detail položky objednávky přijaté", "prumer"},
    {"Issued", {"Nákup", "Objednávky vydané"}, "Dodavatel", "VALCOVNA", "OV", "Položka objednávky materiálu",
     "Detail položky objednávky vydané", "vaprumer"},
};

class OrderItemWindows : public WireWorks, public testing::WithParamInterface<OrderWindow> {
protected:
    void insertItem() {
        const OrderWindow& window = GetParam();
        user.chooseByKeys(window.menu);
        user.click("Nový doklad").page(window.page).type("prkod", window.partner);
        user.click("Vlož");
    }
};

TEST_P(OrderItemWindows, AreChosenByPolwdnoAndWithoutItTheCommonItemWindowOpens) {
    insertItem();
    EXPECT_EQ(user.title(), GetParam().caption);
    user.click("Skončit").click("Skončit").sees("skončit bez uložení").click("OK");

    grantOffered(shell, "POLWDNO", QString(), {.module = GetParam().module});
    insertItem();
    EXPECT_EQ(user.title(), GetParam().commonCaption);
    EXPECT_TRUE(user.isVisible("kod")) << "the stock code is typed, not put together";
}

TEST_P(OrderItemWindows, ShowSkoncitOnlyWithTheRightZobrkonec) {
    insertItem();
    EXPECT_TRUE(user.isVisible("konec")) << "a new firm gives the right";
    user.click("Skončit").click("Skončit").sees("skončit bez uložení").click("OK");

    grantOffered(shell, "ZOBRKONEC", false, {.module = "SY"});
    insertItem();
    EXPECT_FALSE(user.isVisible("konec"));
    user.pictureOfWindow(inRunFolder(QString("item_without_close_%1.png").arg(GetParam().name)));
    user.closeWindow();
    EXPECT_NE(user.title(), GetParam().caption) << "the window's own close box still leaves the item";
}

TEST_P(OrderItemWindows, RefuseADiameterOf100MmAndWriteNothing) {
    insertItem();
    user.type("druh", "V").press("ENTER").type(GetParam().diameter, "100").press("TAB");
    user.click("Ulož").sees("Průměr musí být menší než 100 mm.").click("OK");
    EXPECT_EQ(user.title(), GetParam().caption) << "the window keeps what was typed";
    EXPECT_EQ(user.text(GetParam().diameter), "100,00");
    user.click("Skončit");
    EXPECT_TRUE(user.rows("polozky").empty());
    Cursor cards = books->unit("SK").open(skcisl::table);
    EXPECT_FALSE(cards.locate([](const Record& card) { return QString(card[skcisl::kod]).startsWith("V100"); }));
}

INSTANTIATE_TEST_SUITE_P(Wire, OrderItemWindows, testing::ValuesIn(windows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavelorn
