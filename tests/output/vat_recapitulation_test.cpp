/*
 * Writes one document whose lines carry two VAT codes and a blank one, and checks the table that
 * DPHREKAP builds from it. The helper keeps the rows that hold a code, so the sums are compared
 * apart from the table's six-row layout. A second call with an empty document number must still
 * give a table that can be read at row 6, with zero there.
 */
#include "handles/skcisl.h"
#include "handles/skuchb.h"
#include "output/printfunctions/vat_recapitulation.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

class VatRecapitulation : public BooksTest {
protected:
    /// The rows with a code: code, rate, base, VAT and total in the document currency.
    static QStringList rowsOf(const Array& table) {
        QStringList rows;
        for (int row = 1; row <= table.rows(); ++row) {
            if (table.at(row, 1).text().isEmpty())
                continue;
            QStringList cells;
            for (const int column : {1, 2, 7, 8, 9})
                cells << table.at(row, column).toDisplay();
            rows << cells.join(u' ');
        }
        return rows;
    }
};

TEST_F(VatRecapitulation, SumsEachCodeInTheOrderTheItemsBringIt) {
    books.addItem("KAVA", {{skcisl::dphprod, "T12"}});
    // A1 and A2 give T21 a base of 2 × 100 + 300 = 500 and a VAT of 105; KAVA gives T12 50 and 6.
    // The last line's blank code keeps its 10 out of both sums.
    const DocumentNumber sold = books.write("FV", {{"A1", 2, 100},
                                                   {"KAVA", 1, 50},
                                                   {"A2", 1, 300},
                                                   {"A1", 1, 10, "01", {}, {}, {}, {{skuchb::dphkod, ""}}}});
    const Unit unit = books.unitOf(sold);
    const Array table = DPHREKAP(unit, sold);

    EXPECT_EQ(table.rows(), 6);
    EXPECT_EQ(rowsOf(table), (QStringList{"T21 21 500 105 605", "T12 12 50 6 56"}));
    EXPECT_EQ(table.at(1, 3).text(), "Tuzemsko, základní sazba");
    EXPECT_EQ(table.at(1, 4), Value(500_d)) << "in the home currency too";
    EXPECT_EQ(table.at(3, 2), Value("")) << "a row without a code has no rate";
    EXPECT_EQ(table.at(3, 9), Value(0));

    const Array none = DPHREKAP(unit, DocumentNumber());
    EXPECT_TRUE(rowsOf(none).isEmpty());
    EXPECT_EQ(none.at(6, 4), Value(0));
}

} // namespace
} // namespace tavelorn
