/*
 * Puts the boxes for an item's discount, surcharge, VAT code, gross price and price level in front
 * of the rules that price it. A box finds the edited item through its window, and its check hands
 * that item to a function that decides the verdict. The gross-price and price-level boxes also
 * keep some state, to tell a user's choice from a value they showed themselves. The document's
 * discount box works on the header instead and may start a re-pricing of the items.
 */
#include "documents/fields/items/term_fields.h"

#include "core/access/rights.h"
#include "documents/fields/items/item_terms.h"
#include "handles/card_fields.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/ucdphk.h"
#include "platform/forms/prompter.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "platform/values/array.h"
#include "pricing/card.h"
#include "pricing/terms.h"

namespace tavelorn {
namespace {

using namespace skpzhb;

// Throws where there is no edited item, so callers can use the reference without a test.
EditedItem& entryOf(const Control& control) {
    EditedItem* entry = editedItemOf(control.window());
    if (!entry)
        throw Error("Pole položky stojí mimo okno položky.");
    return *entry;
}

/// A price type with a suffix carries a surcharge in place of the discount.
/// A price type with a modifier other than the partner's own prices marks up instead of discounting. The type
/// is read as the pricing reads it: a stored "B " comes back as "B", which has no modifier.
Field<Decimal> discountField(const Record& header) {
    return PriceType::of(header[sypohb::cena]).marksUp() ? sypohb::naprik : sypohb::slevproc;
}

} // namespace

polsleva::polsleva() {
    mask("9999.99");
}

Verdict polsleva::check() {
    return acceptDiscount(entry(), {.fromField = true});
}

polsnc::polsnc() {
    mask("9999999.99");
}

Verdict polsnc::check() {
    return acceptSurcharge(entry());
}

poldphkod::poldphkod() {
    items([this] {
        Cursor codes = entry().unit().open(ucdphk::table, "dphkod");
        // Only codes flagged for the item's side are listed, md for a true ucstr and dal for a
        // false one; a record without that field gets them all.
        if (item().has(ucstr)) {
            const bool debit = item()[ucstr];
            codes.setTest([debit](const Record& row) { return debit ? row[ucdphk::md] : row[ucdphk::dal]; });
        }
        return Items::of(codes, {ucdphk::dphkod, ucdphk::popis});
    });
    clearable();
}

Verdict poldphkod::check() {
    return acceptVatCode(entry(), {.fromField = true, .grossEntry = entry().bezdph.value_or(false)});
}

polsdph::polsdph() {
    setCaption("vč.DPH");
}

void polsdph::onPlaced() {
    setVisible(
        [this] { return !window().isReadOnly() && !Ispris("BLOKSDPH", placeOf(entryOf(*this).unit())); });
}

void polsdph::onRefresh() {
    EditedItem& entry = entryOf(*this);
    const QString key = entry.item[typ] + entry.item[kod];
    if (key != klic_) {
        zmena_ = false;
        klic_ = key;
    }
    // An item with skstr set, of type NE or without a code is not looked up, and the box keeps
    // what it held.
    if (!zmena_ && !entry.item[skstr] && entry.item[typ].trimmed() != u"NE" && !entry.item[kod].isEmpty()) {
        const Card card = cardOf(entry.unit(), entry.item);
        const bool gross = card.row.has(card_fields::sdph) && card.row[card_fields::sdph];
        setValue(gross);
        entry.cenavcdph = gross;
    }
    CheckBox::onRefresh();
}

Verdict polsdph::check() {
    // Marked before the verdict is known, so that the next refresh does not put the card's setting
    // back over the choice.
    zmena_ = true;
    return acceptGrossPrice(entryOf(*this), value().logical());
}

poltypceny::poltypceny() {
    columns({ListColumn(12), ListColumn(12)});
    items([this] {
        std::vector<Value> cells;
        for (const PriceLevel& level : priceLevels(entryOf(*this))) {
            cells.push_back(level.level);
            cells.push_back(level.price.toString(3).rightJustified(12));
        }
        // The flat list is cut into rows of two cells: three levels make six cells and so three
        // rows.
        return Items::of(Array(cells, 2));
    });
}

void poltypceny::onEnter() {
    ComboBox::onEnter();
    const Decimal price = entryOf(*this).item[djcena];
    const std::vector<PriceLevel> levels = priceLevels(entryOf(*this));
    Value chosen = QString();
    // The loop runs to the end, so among levels of equal price the last wins: with 100, 120 and
    // 120 and a unit price of 120, the third is shown. A price that fits no level leaves the box
    // empty.
    for (const PriceLevel& level : levels) {
        if (level.price == price)
            chosen = level.level;
    }
    setValue(chosen);
    puvodni_ = chosen;
}

Verdict poltypceny::check() {
    // Passing through the box leaves the item as it is; only a level other than the one shown at
    // entering is applied.
    if (value() == puvodni_)
        return true;
    for (const PriceLevel& level : priceLevels(entryOf(*this))) {
        if (Value(level.level) == value())
            return choosePriceLevel(entryOf(*this), level);
    }
    return true;
}

dokslevproc::dokslevproc() {
    mask("999.99");
}

void dokslevproc::onPlaced() {
    bind(typedOver(
        [this]() -> Value {
            auto* holder = dynamic_cast<DocumentHolder*>(&window().mainOfSet());
            if (!holder)
                return Decimal(0);
            const Record& header = holder->document().header();
            return header[discountField(header)];
        },
        typed_));
}

void dokslevproc::onLeave() {
    typed_.reset();
    TextBox::onLeave();
}

// The header gets the value before any question, so an early return keeps the new discount and
// skips only the re-pricing. Typing 5 goes straight to AKTDOKLCENY; typing 0 gets there only if
// NEPREP0SL is off, a live item exists and the user answers Ok.
Verdict dokslevproc::check() {
    auto* holder = dynamic_cast<DocumentHolder*>(&window().mainOfSet());
    if (!holder)
        return true;
    EditedDocument& document = holder->document();
    const Decimal typed = value().as<Decimal>();
    document.header().set(discountField(document.header()), typed);
    if (typed.isZero() && Ispris("NEPREP0SL", placeOf(document.unit())))
        return true;
    // Asking whether to re-price a document that has no items only puzzles the user.
    if (typed.isZero() && !document.hasLiveItems())
        return true;
    if (typed.isZero() && prompter().ask({.text = "Chcete přepočítat položkové ceny",
                                          .title = "Dotaz",
                                          .icon = MessageIcon::Question,
                                          .buttons = {Answer::Ok, Answer::Cancel},
                                          .defaultButton = Answer::Cancel}) != Answer::Ok)
        return true;
    registry().call("AKTDOKLCENY", {document.windowName, Date(), typed});
    return true;
}

} // namespace tavelorn
