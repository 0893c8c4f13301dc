// An advance saved without a window: the amount it asks is what a payment of it finds open, and a new one
// takes its number as its variable symbol.

#include "bank/module.h"
#include "bank/payments/advance_document.h"
#include "documents/framework/document_opening.h"
#include "handles/sypohb.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

class Advance : public BooksTest {
protected:
    Advance() { registerBank(registry()); }

    // Saves an advance for ALFA and returns it with its number. The save is checked with EXPECT
    // because ASSERT cannot be used in a function that returns a value, so a failed save is
    // reported but the test goes on.
    EditedDocument asked(Decimal amount, const QString& symbol = {}) {
        EditedDocument advance(firm.unit("ZP"));
        nactinova(advance);
        advance.header().set({{sypohb::prkod, QString("ALFA")},
                              {sypohb::prno, advance.unit().partnerUnit()},
                              {sypohb::fdevcastka, amount},
                              {sypohb::vsymbol, symbol}});
        EXPECT_TRUE(zadoklad01::advanceSaving().save(advance).saved());
        return advance;
    }
};

TEST_F(Advance, ABankLineSavedForItPaysIt) {
    const EditedDocument advance = asked(1000);
    // The amount was entered as fdevcastka; the save has to carry it over to devcastka.
    EXPECT_EQ(books.header(advance.number())[sypohb::devcastka], 1000_d);

    EditedDocument line(firm.unit("BA"));
    nactinova(line);
    // The line names the advance in odoklad, and saving it has to raise the advance's devuhraz to
    // the full 1000.
    line.header().set({{sypohb::prkod, QString("ALFA")},
                       {sypohb::prno, line.unit().partnerUnit()},
                       {sypohb::odoklad, advance.number()},
                       {sypohb::ucstr, true},
                       {sypohb::devcastka, 1000_d}});
    ASSERT_TRUE(DocumentSaving::standard().save(line).saved());
    EXPECT_EQ(books.header(advance.number())[sypohb::devuhraz], 1000_d);
    expectPostings(line.number(), {"A Dr 221 1000.00", "Z Cr 324100 1000.00 {}"}, advance.number());
}

TEST_F(Advance, ANewOneWithoutASymbolTakesItsUnitAndSerial) {
    const EditedDocument plain = asked(100);
    // An empty symbol is replaced by the document number without its two module letters, so it
    // begins with the unit, 01. A typed symbol such as 555 is kept.
    EXPECT_EQ(books.header(plain.number())[sypohb::vsymbol], plain.number().text().mid(2, 10));
    EXPECT_EQ(plain.number().text().mid(2, 2), "01");
    const EditedDocument typed = asked(100, "555");
    EXPECT_EQ(books.header(typed.number())[sypohb::vsymbol], "555");
}

} // namespace
} // namespace tavelorn
