/*
 * Enters items into an FV document through ulozpol to see which settings refuse them, then fills
 * documents from a partner to see whose delivery address they get. The cases of the first test
 * share the fixture's document and stock, so they depend on what earlier cases left set. The
 * second test opens its own document for each unit.
 */
#include "documents/fields/header/partner_fill.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/item_operations.h"
#include "documents/framework/item_save.h"
#include "handles/obprtn.h"
#include "handles/skjelo.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "pricing/amounts/vat.h"
#include "pricing/card.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/terms.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

/// What the stock code lists and the rights close for the items of a document, set in the firm's data and
/// seen as an issued invoice's item is saved as its window saves it.
class CodeListSwitches : public BooksTest {
protected:
    CodeListSwitches() {
        // 100 pieces at location 02 leave ample stock for the single pieces the cases sell, so a
        // refusal comes from the location.
        books.write("FP", {{"A1", 100, 100, "02"}});
        nactinova(doc);
        doc.header().set(sypohb::prkod, "ALFA").set(sypohb::prno, doc.unit().partnerUnit());
        doc.header().set(sypohb::kodp, "TUZ");
        doc.newCopies();
    }

    /// Enters goods A1 at location 02 as the item's controls would fill it.
    bool enterAtSecondLocation() {
        Record row = newItem(doc);
        // Built before the fields are filled, though ulozpol is handed only this entry: it has to
        // see what is set on the row afterwards.
        EditedItem entry{doc, row};
        row.set(skuchb::kod, "A1").set(skuchb::lokace, "02").set(skuchb::mnoz, 1).set(skuchb::djcena, 200);
        // The card is looked up from the row, so the goods and location must already be in it.
        row.set(skuchb::dphkod,
                URCIDPH(doc.unit(), doc.header()[sypohb::dphkod], false, cardOf(doc.unit(), row).row));
        PLNCENU(doc.unit(), row, currencyOf(doc.header()));
        return ulozpol(entry);
    }

    void lock(const QString& location, bool locked) const {
        firm.set("ZAMEK", locked, {.module = "SK", .unit = "01", .location = location});
    }

    // Initialised before the constructor's body runs, so the document exists before the receipt is
    // written.
    EditedDocument doc{books.unit("FV")};
};

TEST_F(CodeListSwitches, AClosedLocationTakesNoNewItem) {
    const struct {
        const char* how;
        std::function<void()> close;
        bool refused;
    } cases[]{
        {"open", [] {}, false},
        {"the right ZAMEK at another location", [this] { lock("01", true); }, false},
        {"the right ZAMEK at this location", [this] { lock("02", true); }, true},
        {"the annual stock-taking done",
         [this] {
             // Last on purpose: the loop reopens the locks between cases but does not take this
             // mark back.
             Cursor locations = books.unit("SK").open(skjelo::table, "lokace");
             locations.seek("02");
             locations.update({{skjelo::uzzamek, "I"}});
         },
         true},
    };
    for (const auto& c : cases) {
        // Clears the previous case's right; otherwise the lock on 02 would carry over.
        lock("01", false);
        lock("02", false);
        c.close();
        if (c.refused)
            user.expect("Lokace je uzavřena");
        EXPECT_EQ(enterAtSecondLocation(), !c.refused) << c.how;
        user.verify();
    }
}

// The firm's receipt address stands in for the partner's delivery address where goods come to the firm.
TEST_F(CodeListSwitches, GoodsReceivedAreDeliveredToTheFirmsStore) {
    // The firm has a receipt name but no receipt town, and BETA likewise, so the towns expected
    // are the main ones, Kolín and Brno.
    openTable(symain::table).update({{symain::prnazev, "Externí sklad"}, {symain::mesto, "Kolín"}});
    books.addPartner(
        "BETA", {{obprtn::nazev, "Beta s.r.o."}, {obprtn::prnazev, "Sklad Beta"}, {obprtn::mesto, "Brno"}});
    for (const auto& [module, name, town] : {std::tuple{"FP", "Externí sklad", "Kolín"},
                                             {"OV", "Externí sklad", "Kolín"},
                                             {"FV", "Sklad Beta", "Brno"}}) {
        EditedDocument document(books.unit(module));
        // The fill comes after these fields, since it reads the partner's unit from the header.
        document.header()
            .set(sypohb::skstr, document.unit().row()[syjedn::skstr] == 1)
            .set(sypohb::prno, document.unit().partnerUnit())
            .set(sypohb::prkod, "BETA");
        fillFromPartner(document, {.code = "BETA", .unit = document.header()[sypohb::prno], .changed = true});
        EXPECT_EQ(document.header()[sypohb::prnazev], name) << module;
        EXPECT_EQ(document.header()[sypohb::prmesto], town)
            << module << ": an empty field falls back to the main one";
    }
}

} // namespace
} // namespace tavelorn
