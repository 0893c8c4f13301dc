/*
 * Offers a discount that depends on a document's total volume and applies it on consent.
 * KONTRDOKLSLEV finds the category, earnedDiscount sums the lines and looks up the band, and only
 * after the user's yes are the header and the lines changed. The lines are read and written
 * through cursors opened again from the caller's.
 */
#include "pricing/lines/volume_discount.h"

#include "core/messages.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skskat.h"
#include "handles/skstab.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/formula/variables.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/lines/line_defaults.h"
#include "pricing/prices/applicable_rows.h"

namespace tavelorn {
namespace {

using namespace skuchb;

/// Empty for a partner that has discounts of another kind.
QString volumeCategory(const Unit& unit, const Record& header, bool marksUp) {
    // A mark-up ignores the partner's kind of discount. Otherwise Volume prefers the partner's own
    // category to the unit's, None uses the unit's, and another kind gives no category, so nothing
    // is earned.
    Cursor partners = unit.open(obprtn::table, "partner");
    partners.seek(header[sypohb::prno], header[sypohb::prkod]);
    const auto kind = DiscountKind(partners[obprtn::oslevsk]);
    const QString ofUnit = unit.row()[syjedn::slkat], ofPartner = partners[obprtn::oslkat];
    if (marksUp || kind == DiscountKind::Volume)
        return ofPartner.isEmpty() ? ofUnit : ofPartner;
    return kind == DiscountKind::None ? ofUnit : QString();
}

/// The sum of the lines before their discounts.
Decimal volumeOf(const Cursor& items, bool withoutVat) {
    Decimal volume;
    for (const Record& line : items.openAgain().all()) {
        // Dividing by the remaining percentage undoes the discount: 90 at 10 % counts as 100. A
        // line at 100 % cannot be undone, as the divisor would be 0, and is left out.
        if (!line[zruseno] && line[sleva] != 100)
            volume += (line[dcena] - (withoutVat ? line[dcenadph] : 0)) * 100 / (100 - line[sleva]);
    }
    return volume;
}

// Answers 0 for an empty or unknown category and for a volume without a band; the caller takes 0
// as nothing to offer. The category's bezdph decides whether the volume is counted without VAT.
Decimal earnedDiscount(const Unit& unit, const QString& category, const Cursor& items) {
    Cursor categories = unit.open(skskat::table, "slkat");
    if (category.isEmpty() || !categories.seek(category))
        return 0;
    const std::optional<Record> band =
        rowAtThreshold(unit.open(skstab::table, "kategorie"), category, skstab::cena,
                       volumeOf(items, categories[skskat::bezdph]));
    return band ? (*band)[skstab::slevproc] : 0;
}

void discountLines(const Unit& unit, const Record& header, const Cursor& items, Decimal discount) {
    const bool perDistributionUnit = isPricedPerDistributionUnit(unit, header);
    Cursor lines = items.openAgain();
    for (Record line : lines.all()) {
        const Card card = cardOf(unit, line);
        // Cancelled lines, cards marked prijem and the rounding line keep their discount and
        // amounts.
        if (line[zruseno] || card.row[skcisl::prijem] || isRoundingLine(unit, line))
            continue;
        // The discount must be on the line before PLNCENU, which derives the amounts from it.
        line.set(sleva, discount).set(zmena, true);
        PLNCENU(unit, line, currencyOf(header), {card.row[skcisl::sdph], perDistributionUnit});
        // A return has a positive quantity here, and negative amounts.
        if (line[skstr] != line[ucstr]) {
            for (const Field<Decimal> amount : {dcena, dcenadph, cena, cenadph})
                line.set(amount, -line[amount]);
        }
        lines.update(line);
    }
}

} // namespace

bool KONTRDOKLSLEV(const Unit& unit, Record& header, const Cursor& items) {
    const PriceType priceType = PriceType::of(header[sypohb::cena]);
    // Only issues priced from column 0, 1 or an unnamed one are considered.
    if (header[sypohb::skstr] || !QStringList{"", "0", "1"}.contains(priceType.column))
        return false;
    const Decimal discount = earnedDiscount(unit, volumeCategory(unit, header, priceType.marksUp()), items);
    // Because 0 ends here, a discount already given is not taken back when the volume falls too
    // low to earn any.
    if (discount.isZero() || (!priceType.marksUp() && discount == header[sypohb::slevproc]))
        return false;

    // The message reads objemsleva while it is shown, so the scope must still be alive when Chyba
    // runs. The figure is passed as text with a decimal comma, 7.5 as 7,5.
    Scope lent{{"objemsleva", discount.toString().replace(u'.', u',')}};
    if (!Chyba("ULOZENI", 29))
        return false;
    header.set(priceType.marksUp() ? sypohb::naprik : sypohb::slevproc, discount);
    discountLines(unit, header, items, discount);
    return true;
}

} // namespace tavelorn
