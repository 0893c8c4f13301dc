/*
 * Saves one asset card through MainIns, adds a tax depreciation row for 2026 under its number,
 * then prints the card with MADOKL01 and looks for its values in the text.
 */
#include "accounting/module.h"
#include "core/writes/row_writes.h"
#include "documents/saving/item_kind.h"
#include "handles/ucmdhi.h"
#include "handles/ucmevi.h"
#include "output/printed_documents.h"

namespace tavelorn {
namespace {

using AssetCardPrint = PrintedDocuments;

TEST_F(AssetCardPrint, TheCardShowsItsValuesAndItsTaxPlan) {
    registerAccounting(registry()); // the plan of tax depreciation
    const Unit assets = books.unit("MA");
    Cursor cards = openHeaders(assets);
    // The document number is read from the record that MainIns returns, so the card has to be
    // saved first: the tax row, the print and the expected heading all use this number.
    const DocumentNumber card = MainIns(cards,
                                        cards.newRecord().set({{ucmevi::popmaj, "CNC frézka"},
                                                               {ucmevi::kodm, "MOVITE"},
                                                               {ucmevi::ucetpor, "022"},
                                                               {ucmevi::ucetopr, "082"},
                                                               {ucmevi::ucetodp, "551"},
                                                               {ucmevi::ucporobr, 120000_d},
                                                               {ucmevi::ucoprobr, -22000_d},
                                                               {ucmevi::ucodp, 22000_d},
                                                               {ucmevi::datuved, Date(2026, 1, 15)},
                                                               {ucmevi::danzp, "ROV"},
                                                               {ucmevi::dansk, "2"},
                                                               {ucmevi::dodp, 13200_d}}),
                                        WriteContext(assets))[ucmevi::doklad];
    // The row is tied to the card by its document number. The tax depreciation of 13 200 differs
    // from the book depreciation of 22 000, so the print cannot pass with one in place of the
    // other.
    assets.open(ucmdhi::table)
        .insert({{ucmdhi::doklad, card},
                 {ucmdhi::rok, 2026},
                 {ucmdhi::dodp, 13200_d},
                 {ucmdhi::dvstup, 120000_d}});
    const QString text = printed(card, "MADOKL01");
    EXPECT_TRUE(hasLine(text, "Karta majetku č. " + numberOf(card))) << text.toStdString();
    EXPECT_TRUE(hasLine(text, "CNC frézka"));
    EXPECT_TRUE(hasLine(text, "Účetní skupina MOVITE Středisko"));
    EXPECT_TRUE(hasLine(text, "Pořizovací cena 120 000,00 Oprávky -22 000,00"));
    // The accumulated depreciation is stored as a negative amount, so the book value left is 120
    // 000 - 22 000 = 98 000.
    EXPECT_TRUE(hasLine(text, "Odpisy letos 22 000,00 Účetní zůstatková cena 98 000,00"));
    // Year, base and depreciation of the row inserted above, here with a decimal point and no
    // grouping of thousands, unlike the card's own amounts.
    EXPECT_TRUE(hasLine(text, "2026 | 120000.00 | 13200.00")) << text.toStdString();
}

} // namespace
} // namespace tavelorn
