// The asset cards that a purchase keeps after its save, run as the save runs it: by the name that the
// after-save setting gives, with the saved number lent to it.

#include "asset_purchase_fixture.h"
#include "handles/ucmevi.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// Machines of the group posted to 022, the acquisition account of the asset group MOVITE.
struct CardsAfterSave : AssetPurchaseFixture {
    void afterSave(const Value& saved) {
        const Scope lent{{"_Ulozeny_Doklad", saved}};
        registry().call("KARTYDHM", {});
    }
    std::vector<Record> cards() const { return books.unit("FP").open(ucmevi::table).all().records(); }
};

// Two machines for 20 000 without VAT: 10 000 each. Lowered to no machine at all, both cards are cancelled
// whole (no price per piece is worked for 0) and none is added.
TEST_F(CardsAfterSave, AnItemOfNoPiecesCancelsItsCardsWhole) {
    const DocumentNumber invoice = books.write("FP", {{.kod = "STROJ", .mnoz = 2, .net = 20000}});
    afterSave(invoice.text());
    ASSERT_EQ(cards().size(), 2u);
    EXPECT_EQ(cards()[0][ucmevi::porcena], 10000_d);
    EXPECT_EQ(cards()[1][ucmevi::porcena], 10000_d);

    ASSERT_TRUE(books.edit(invoice, 0, 0, 0_d));
    afterSave(invoice.text());
    ASSERT_EQ(cards().size(), 2u);
    for (const Record& card : cards()) {
        EXPECT_EQ(card[ucmevi::popmaj], "STORNO");
        EXPECT_EQ(card[ucmevi::vcislo], "");
        EXPECT_EQ(card[ucmevi::porcena], 0_d);
        EXPECT_EQ(card[ucmevi::doklpor].text().trimmed(), "");
        EXPECT_EQ(card[ucmevi::kodm], "");
        EXPECT_EQ(card[ucmevi::datpor], Date());
        EXPECT_EQ(card[ucmevi::datuved], Date());
        EXPECT_EQ(card[ucmevi::datprev], Date());
    }
}

// A number that names no document, or no number at all, makes and changes nothing.
TEST_F(CardsAfterSave, AMissingDocumentMakesNoCard) {
    const DocumentNumber invoice = books.write("FP", {{.kod = "STROJ", .mnoz = 1, .net = 5000}});
    afterSave(invoice.text());
    ASSERT_EQ(cards().size(), 1u);
    const QString lastFree = invoice.text().left(4) + "99999999";
    for (const Value& saved : {Value(lastFree), Value(QString()), Value(5_d)}) {
        EXPECT_NO_THROW(afterSave(saved)) << saved.text().toStdString();
        EXPECT_EQ(cards().size(), 1u) << saved.text().toStdString();
    }
    EXPECT_EQ(cards()[0][ucmevi::popmaj], "STROJ");
    EXPECT_EQ(cards()[0][ucmevi::vcislo], invoice.itemKey(1));
}

} // namespace
} // namespace tavelorn
