/*
 * Follows the asset cards of one invoice while its item changes from three pieces to two, then to
 * four, and is at last cancelled. Each step first writes the invoice and then calls
 * cardsFromDocument, which brings the cards into line with it; the whole card table is compared
 * after each step.
 */
#include "accounting/assets/cards_from_document.h"
#include "asset_purchase_fixture.h"
#include "handles/sypohb.h"
#include "handles/ucmevi.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// Machines bought as work items of a group posted to 022, the acquisition account of the asset group
/// MOVITE, and cleaning posted to 518, which no asset group uses.
struct CardsFromDocument : AssetPurchaseFixture {
    CardsFromDocument() { books.addWork("UKLID"); }

    // The cleaning item is on the invoice so that the exact lists in the test also prove that it
    // gets no card.
    DocumentNumber buy(Decimal pieces) {
        const DocumentNumber invoice =
            books.write("FP", {{.kod = "STROJ", .mnoz = pieces, .net = 30000}, {"UKLID", 1, 500}});
        cardsFromDocument(firm.database(), invoice);
        return invoice;
    }
    void change(const DocumentNumber& invoice, Decimal pieces) {
        // The total stays at 30,000, so the price per piece is 15,000 for two and 7,500 for four.
        // Pieces must not be zero, as it divides.
        ASSERT_TRUE(books.edit(invoice, 0, pieces, 30000 / pieces));
        cardsFromDocument(firm.database(), invoice);
    }
    /// Description and acquisition price of every card, in their stored order.
    std::vector<std::string> cards() const {
        std::vector<std::string> found;
        for (const Record& card : books.unit("FP").open(ucmevi::table).all())
            found.push_back(
                QString("%1 %2").arg(card[ucmevi::popmaj], card[ucmevi::porcena].toString(2)).toStdString());
        return found;
    }
};

TEST_F(CardsFromDocument, ACardPerPieceFollowsTheItemAndIsNeverDeleted) {
    const DocumentNumber invoice = buy(3);
    EXPECT_THAT(cards(), ElementsAre("STROJ 10000.00", "STROJ 10000.00", "STROJ 10000.00"));
    const Record first = books.unit("FP").open(ucmevi::table).all().records().front();
    EXPECT_EQ(first[ucmevi::doklpor], invoice);
    EXPECT_EQ(first[ucmevi::kodm], "MOVITE");
    EXPECT_EQ(first[ucmevi::ucetopr], "082");
    EXPECT_EQ(first[ucmevi::vcislo], invoice.itemKey(1));
    EXPECT_EQ(first[ucmevi::datpor], books.header(invoice)[sypohb::phdat]);
    EXPECT_EQ(first[ucmevi::datuved], first[ucmevi::datpor]);
    EXPECT_EQ(first[ucmevi::datprev], first[ucmevi::datpor]);
    EXPECT_TRUE(DocumentNumber(first[ucmevi::doklad]).module() == "MA");

    change(invoice, 2);
    EXPECT_THAT(cards(), ElementsAre("STROJ 15000.00", "STROJ 15000.00", "STORNO 0.00"));
    // The two live cards are repriced and two new ones are added after the cancelled one, which
    // makes five rows for four pieces.
    change(invoice, 4);
    EXPECT_THAT(cards(), ElementsAre("STROJ 7500.00", "STROJ 7500.00", "STORNO 0.00", "STROJ 7500.00",
                                     "STROJ 7500.00"))
        << "a cancelled card is not brought back";

    ASSERT_TRUE(books.cancel(invoice, 0));
    cardsFromDocument(firm.database(), invoice);
    EXPECT_THAT(cards(),
                ElementsAre("STORNO 0.00", "STORNO 0.00", "STORNO 0.00", "STORNO 0.00", "STORNO 0.00"));
}

} // namespace
} // namespace tavelorn
