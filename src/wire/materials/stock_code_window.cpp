/*
 * Picks an existing stock card by code, shows its details and copies them to the shared list of
 * counted materials. The window keeps only the code; cardOf() looks the card up again for each
 * computed field and once more in save().
 */
#include "wire/materials/stock_code_window.h"

#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/skcisl.h"
#include "platform/forms/forms.h"
#include "ui/combos/novecombo.h"
#include "wire/materials/counted_list.h"

namespace tavelorn {
namespace {

constexpr int noCodeMessage = 500;

std::optional<Record> cardOf(const QString& code) {
    Cursor cards = Unit::current().open(skcisl::table, "kod");
    // A blank code is turned away before the seek, so it counts as no card chosen.
    if (code.trimmed().isEmpty() || !cards.seek(code))
        return std::nullopt;
    return cards.record();
}

} // namespace

qvt08::qvt08() : detform("Přidat kód") {}

Layout qvt08::layout() {
    // Makes the getter of a computed field. It reads kod_ when called, so it follows the code
    // chosen at that time and gives an empty text when there is no card.
    const auto ofCard = [this](Field<QString> shown) {
        return [this, shown] {
            const std::optional<Record> card = cardOf(kod_);
            return Value(card ? QString((*card)[shown]) : QString());
        };
    };
    return Column{
        Form{
            {"\\<Kód materiálu",
             field<novecombo>("kod", kod_)
                 .from(Unit::current(), skcisl::table, "kod", {skcisl::kod, skcisl::popis})
                 .isupper()
                 .iprazdne()},
            {"Popis", computed("popis", ofCard(skcisl::popis)).width(40)},
            {"Měrná jednotka", computed("mjedn", ofCard(skcisl::mjedn)).width(6), "QVT kód",
             computed("eankod", ofCard(skcisl::eankod)).width(16)},
        },
        Buttons{spacer(), button("uloz", "\\<Ulož", [this] { save(); }).icon("document-save"),
                button("konec", "\\<Skonči", [this] { close(); }).asCancel()},
    };
}

void qvt08::save() {
    const std::optional<Record> card = cardOf(kod_);
    if (!card) {
        Chyba("QVT", noCodeMessage);
        return;
    }
    // SPEC receives the unit of measure here, while qvt06 puts the typed specification in the same
    // field.
    countedListOf(*this).insert(
        {Change::named("KOD", (*card)[skcisl::kod]), Change::named("POPIS", (*card)[skcisl::popis]),
         Change::named("SPEC", (*card)[skcisl::mjedn]), Change::named("EANKOD", (*card)[skcisl::eankod])});
    close();
}

} // namespace tavelorn
