/*
 * Checks the header fields that steer costs: the default cost centre, its passing on to the items,
 * the product quantity and the rounding that a payment type brings. The functions are called
 * directly on a unit, a document being edited or plain values. Most tests change the data step by
 * step and ask again, so the order of their steps matters.
 */
#include "documents/fields/header/cost_fields.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/ucplat.h"
#include "header_test_support.h"

namespace tavelorn {
namespace {

class CostFields : public HeaderTest {};

TEST_F(CostFields, TheDefaultCostCentre) {
    const Unit invoices = books.unit("FV");
    // The sources are added from the weakest to the strongest, so each new one must displace the
    // last: the setting's S9, then the source order's S2, then the unit's own S1. `invoices` was
    // taken before the unit changed, and S1 must still show through it.
    EXPECT_EQ(defaultCostCentre(invoices, {}), "") << "with none of the three it stays empty";
    firm.set("STREDISKO", QString("S9"), {"UC"});
    EXPECT_EQ(defaultCostCentre(invoices, {}), "S9");

    books.addRate("EUR", Date(2026, 3, 1), 25);
    const DocumentNumber order = books.write("OP", {{"A1", 1, 10}}, {.fields = {{sypohb::stredisko, "S2"}}});
    EXPECT_EQ(defaultCostCentre(invoices, order), "S2");
    books.changeUnit("FV", {{syjedn::stredisko, "S1"}});
    EXPECT_EQ(defaultCostCentre(invoices, order), "S1");

    QString given = "S7";
    EXPECT_TRUE(W_STREDIS(given, order));
    EXPECT_EQ(given, "S7") << "a cost centre that is there stays";
}

TEST_F(CostFields, ANewCostCentreMovesTheItemsThatHadTheOldOne) {
    EditedDocument invoice = newDocument("FV");
    invoice.newCopies();
    for (const QString centre : {"A", "", "C"}) {
        Record item = invoice.items().newRecord();
        item.set(skuchb::cislouc, invoice.nextItemKey()).set(skuchb::stredisko, centre);
        invoice.addItem(item);
    }
    const auto centres = [&] {
        QStringList all;
        for (const Record& item : invoice.items().all())
            all << item[skuchb::stredisko];
        return all.join(',');
    };
    // Items without a cost centre move together with those that had the old one: "A,,C" becomes
    // "B,B,C". C was chosen separately and stays.
    pushToItems(invoice, skuchb::stredisko, "A", "B");
    EXPECT_EQ(centres(), "B,B,C");
    pushToItems(invoice, skuchb::stredisko, "B", "E");
    EXPECT_EQ(centres(), "E,E,C");
}

TEST_F(CostFields, TheProductQuantity) {
    books.write("FP", {{"A1", 5, 100}});
    const auto told = [&] { return user.notices().size(); };
    // The purchase left 5 pieces of A1 at location 01. Zero, 6 pieces and the unbought A2 are
    // refused, exactly 5 pass, and without a location even 6 pass. A refusal gives exactly one
    // notice, an acceptance none.
    const struct {
        Decimal quantity;
        QString location;
        QString product;
        bool accepted;
    } cases[] = {
        {0, "01", "A1", false}, {6, "01", "A1", false}, {1, "01", "A2", false},
        {5, "01", "A1", true},  {6, "", "A1", true},
    };
    for (const auto& c : cases) {
        const std::size_t before = told();
        EXPECT_EQ(V_KSSEST(c.quantity, c.product, c.location), c.accepted)
            << c.quantity << " " << c.product.toStdString() << " at " << c.location.toStdString();
        EXPECT_EQ(told(), before + (c.accepted ? 0 : 1));
    }
}

TEST_F(CostFields, APaymentTypeSwitchesRoundingOnButNeverOff) {
    Cursor payments = books.unit("UC").open(ucplat::table, "platba");
    payments.insert({{ucplat::platba, "HOTOVE"}, {ucplat::zaokrdokl, true}});
    EditedDocument invoice = newDocument("FV");
    invoice.header().set(sypohb::platba, "HOTOVE");
    takePaymentType(invoice);
    EXPECT_TRUE(invoice.header()[sypohb::prrozl]);
    // No row was entered for PREVOD, so nothing asks for rounding, yet the true that HOTOVE set
    // must remain.
    invoice.header().set(sypohb::platba, "PREVOD");
    takePaymentType(invoice);
    EXPECT_TRUE(invoice.header()[sypohb::prrozl]);
}

} // namespace
} // namespace tavelorn
