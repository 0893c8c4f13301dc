// The product code and the account of a document header at the keys: the product code needs a target
// location first and takes fifteen characters in capitals; an unknown account is refused with the chart.

#include "core/messages.h"
#include "documents/fields/header/cost_controls.h"
#include "handles/sypohb.h"
#include "handles/uctype.h"
#include "support/box_widths.h"
#include "windows_test_set.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// The product fields of an assembly on a window of their own.
class ProductHeader : public mainform, public DocumentHolder {
public:
    explicit ProductHeader(EditedDocument& doc)
        : mainform("Hlavička kompletace", "JM0100000000"), doc_(doc) {}
    EditedDocument& document() override { return doc_; }

private:
    Layout layout() override {
        Record& header = doc_.header();
        return Form{
            {"Na lokaci", field(header, sypohb::zlokace)},
            {"Výrobek", field<dokkodsest>(header, sypohb::kodsest)},
            {"Popis", field(header, sypohb::popsest)},
            {"Účet", field<dokucetno>(header, sypohb::ucetno)},
        };
    }

    EditedDocument& doc_;
};

class ProductFields : public WindowsTest {
protected:
    ProductFields() {
        books.addItem("ABCDEFGHIJKLMNO");
        document_ = std::make_unique<EditedDocument>(books.unit("JM"));
        document().windowName = "JM0100000000";
        document().editace = true;
        document().newCopies();
        document().header().set({{sypohb::vystdat, Date(2026, 3, 2)}, {sypohb::phdat, Date(2026, 3, 2)}});
        user.start([this] { Window::open<ProductHeader>(document()); });
    }
};

// Worked by hand: without a target location the product cannot be entered, POLOZKY 52 says why.
TEST_F(ProductFields, TheProductNeedsATargetLocationFirst) {
    user.click("kodsest");
    EXPECT_EQ(user.notice(), messageText("POLOZKY", 52));
    EXPECT_NE(user.focus(), "kodsest");
}

TEST_F(ProductFields, TheProductCodeTakesFifteenCharactersInCapitals) {
    user.type("zlokace", "01").press("TAB");
    expectBoxesTakeTheirWidths(user, {{"kodsest", 15, "abcdefghijklmno", "ABCDEFGHIJKLMNO"}});
    EXPECT_EQ(document().header()[sypohb::kssest], 1_d) << "a known product is one piece to begin with";
}

// An unknown product offers the goods list and is refused with POLOZKY 23, the focus staying.
TEST_F(ProductFields, AnUnknownProductOffersTheGoodsList) {
    user.type("zlokace", "01").press("TAB");
    user.type("kodsest", "NIC").press("TAB");
    EXPECT_THAT(user.windows(), testing::Contains("Číselník zboží"));
    if (user.windows().contains("Číselník zboží"))
        user.switchTo("Číselník zboží").click("Zavřít").switchTo("Hlavička kompletace");
    EXPECT_THAT(user.notices(), testing::Contains(messageText("POLOZKY", 23)));
    EXPECT_EQ(user.focus(), "kodsest");
}

// An account that the chart lacks is refused with POLOZKY 23 after the chart is offered; one that it has is
// taken. The account takes ten characters.
TEST_F(ProductFields, AnAccountMustBeInTheChart) {
    openTable(uctype::table).insert({{uctype::ucetno, "1234567890"}});
    user.type("ucetno", "9999").press("TAB");
    if (user.windows().contains("Účetní osnova"))
        user.switchTo("Účetní osnova").click("Zavřít").switchTo("Hlavička kompletace");
    EXPECT_THAT(user.notices(), testing::Contains(messageText("POLOZKY", 23)));
    EXPECT_EQ(user.focus(), "ucetno");
    expectBoxesTakeTheirWidths(user, {{"ucetno", 10, "1234567890"}});
}

} // namespace
} // namespace tavelorn
