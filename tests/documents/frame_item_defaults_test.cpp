#include "documents/framework/document_opening.h"
#include "documents/framework/item_save.h"
#include "handles/card_fields.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "pricing/amounts/vat.h"
#include "pricing/card.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/terms.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

/// A new order received of unit OP01 and a new issued invoice, written as their windows would, with 20
/// pieces of A1 in stock at location 01.
class FrameItemDefaults : public BooksTest {
protected:
    FrameItemDefaults() {
        books.write("FP", {{"A1", 20, 100}});
        for (EditedDocument* doc : {&order, &invoice}) {
            tavelorn::nactinova(*doc);
            doc->header().set(sypohb::prkod, "ALFA").set(sypohb::prno, doc->unit().partnerUnit());
            doc->header().set(sypohb::kodp, "TUZ");
            doc->newCopies();
        }
    }

    /// An item of 10 pieces of A1 on the order, reserved as the unit's default level puts it.
    Record orderedItem() {
        Record row = newItem(order);
        row.set(skpzhb::kod, "A1").set(skpzhb::mnoz, 10).set(skpzhb::djcena, 100).set(skpzhb::mnreze, 10);
        const Card card = cardOf(order.unit(), row);
        row.set(skpzhb::dphkod, URCIDPH(order.unit(), order.header()[sypohb::dphkod], false, card.row));
        PLNCENU(order.unit(), row, currencyOf(order.header()));
        return row;
    }

    /// The levels of the saved item: permitted, blocked, reserved, ordered.
    std::vector<Decimal> levelsAfterSaving(std::optional<bool> mark, std::optional<Decimal> quantity) {
        Record row = orderedItem();
        EditedItem entry{order, row};
        entry.povolpouprave = mark;
        entry.povomn = quantity;
        EXPECT_TRUE(ulozpol(entry));
        return {row[skpzhb::mnpovo], row[skpzhb::mnblok], row[skpzhb::mnreze], row[skpzhb::mnobje]};
    }

    EditedDocument order{books.unit("OP")};
    EditedDocument invoice{books.unit("FV")};
};

TEST_F(FrameItemDefaults, SavingAnOrderItemPermitsItOnlyWithTheRightAndTheMark) {
    using L = std::vector<Decimal>;
    EXPECT_EQ(levelsAfterSaving(true, std::nullopt), L({0, 0, 10, 0})) << "without POVOLPOUPR";
    firm.set("POVOLPOUPR", true, placeOf(order.unit()));
    EXPECT_EQ(levelsAfterSaving(false, std::nullopt), L({0, 0, 10, 0})) << "the mark is off";
    EXPECT_EQ(levelsAfterSaving(true, std::nullopt), L({10, 0, 0, 0})) << "all that is not delivered";
    EXPECT_EQ(levelsAfterSaving(true, 4_d), L({4, 0, 6, 0})) << "the window's quantity";
    EXPECT_EQ(levelsAfterSaving(true, 15_d), L({10, 0, 0, 0})) << "at most what is left";
}

TEST_F(FrameItemDefaults, ANewItemGoesToALocationWhereTheUserMayIssueGoods) {
    const RightPlace first{.module = "SK", .unit = invoice.unit().sets().stock, .location = "01"};
    EXPECT_EQ(newItem(invoice)[skpzhb::lokace], "01");
    firm.set("DODOBCHVYD", false, first);
    EXPECT_EQ(newItem(invoice)[skpzhb::lokace], "02");
    firm.set("DODOBCHVYD", false, {.module = "SK", .unit = invoice.unit().sets().stock, .location = "02"});
    EXPECT_EQ(newItem(invoice)[skpzhb::lokace], "01") << "none is granted";
    // A receipt goes by the other right.
    invoice.header().set(sypohb::skstr, true);
    firm.set("DODOBCHPRI", false, first);
    EXPECT_EQ(newItem(invoice)[skpzhb::lokace], "02");
}

} // namespace
} // namespace tavelorn
