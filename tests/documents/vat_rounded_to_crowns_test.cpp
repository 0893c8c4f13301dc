#include "core/context/unit.h"
#include "documents/checks/document_vat.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/ucdphk.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAreArray;

/// An issued invoice in crowns whose VAT of T21 is rounded to whole crowns over the document.
class VatRoundedToCrowns : public BooksTest {
protected:
    VatRoundedToCrowns() {
        Cursor codes = firm.unit("UC").open(ucdphk::table, "dphkod");
        EXPECT_TRUE(codes.seek("T21"));
        codes.update({{ucdphk::doklzaokrdph, true}, {ucdphk::doklplm, 0_d}});
    }

    EditedDocument invoice() {
        EditedDocument made(firm.unit("FV"));
        made.newCopies();
        return made;
    }

    /// One line of a net amount and its VAT, the same in home and document currency.
    static void line(EditedDocument& document, Decimal net, Decimal vat, const QString& typ = "SK",
                     const QString& kod = "A1") {
        Record row = document.items().newRecord();
        row.set({{skuchb::cislouc, document.nextItemKey()},
                 {skuchb::typ, typ},
                 {skuchb::kod, kod},
                 {skuchb::dphkod, "T21"},
                 {skuchb::cena, net + vat},
                 {skuchb::cenadph, vat},
                 {skuchb::dcena, net + vat},
                 {skuchb::dcenadph, vat}});
        document.addItem(row);
    }

    /// "VAT net" of each line in the copy's order, in home currency; the document currency must agree.
    static std::vector<std::string> lines(EditedDocument& document) {
        std::vector<std::string> shown;
        for (const Record& row : document.items().clone().all()) {
            EXPECT_EQ(row[skuchb::dcenadph], row[skuchb::cenadph]);
            EXPECT_EQ(row[skuchb::dcena], row[skuchb::cena]);
            shown.push_back((row[skuchb::cenadph].toString(2) + " " +
                             (row[skuchb::cena] - row[skuchb::cenadph]).toString(2))
                                .toStdString());
        }
        return shown;
    }
};

// Three lines of 9.62 carry 2.02 each, 6.06 together; the document's base of 28.86 has 6.0606 of VAT, 6
// crowns rounded, so −0.06 is shared: −0.02 to each, and their bases stay. One line of 14.24
// carries 2.99; 14.24 × 0.21 = 2.9904 gives 3 crowns, and the line alone takes the 0.01.
TEST_F(VatRoundedToCrowns, TheDifferenceToWholeCrownsIsSharedByTheLines) {
    EditedDocument three = invoice();
    for (int i = 0; i < 3; ++i)
        line(three, 9.62_d, 2.02_d);
    const Decimal before = three.totals.dokldph;
    KONTRDOKLDPH(three);
    EXPECT_THAT(lines(three), ElementsAreArray({"2.00 9.62", "2.00 9.62", "2.00 9.62"}));
    EXPECT_EQ(three.totals.dokldph, before - 0.06_d);

    EditedDocument one = invoice();
    line(one, 14.24_d, 2.99_d);
    KONTRDOKLDPH(one);
    EXPECT_THAT(lines(one), ElementsAreArray({"3.00 14.24"}));
}

// Two lines of 9.62 with 2.02 and a rounding line (text "ZAOKROUHLENI") of 0.48 with 0.10: the base of 19.72
// has 4.1412 of VAT, 4 crowns, against 4.14 on the lines, so −0.14 is shared.
class VatRoundingLine : public VatRoundedToCrowns {
protected:
    std::vector<std::string> shared(bool totalRounded) {
        books.changeUnit("FV", {{syjedn::zaokrdokl, totalRounded}, {syjedn::zaokrkod, ""}});
        EditedDocument document = invoice();
        line(document, 9.62_d, 2.02_d);
        line(document, 9.62_d, 2.02_d);
        line(document, 0.48_d, 0.10_d, "NE", "ZAOKROUHLENI");
        KONTRDOKLDPH(document);
        return lines(document);
    }
};

// With the total rounded, the rounding line takes no share: −0.07 to each of the two.
TEST_F(VatRoundingLine, CountsButTakesNoShareWhileTheTotalIsRounded) {
    EXPECT_THAT(shared(true), ElementsAreArray({"1.95 9.62", "1.95 9.62", "0.10 0.48"}));
}

// Without rounding of the total there is no rounding line, and the text line of that name shares with the
// others: −0.14 / 3 = −0.05, −0.09 / 2 = −0.05 (a half away from zero), and the last what is left, −0.04.
TEST_F(VatRoundingLine, IsALineLikeAnyOtherWhereTheTotalIsNotRounded) {
    EXPECT_THAT(shared(false), ElementsAreArray({"1.97 9.62", "1.97 9.62", "0.06 0.48"}));
}

} // namespace
} // namespace tavelorn
