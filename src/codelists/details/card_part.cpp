/*
 * Finds the controls of a window that also implement CardPart and hands them its record to load or
 * save; a part that throws while saving stops those after it.
 */
#include "codelists/details/card_part.h"

#include "platform/forms/window.h"

namespace tavelorn {
namespace {

std::vector<CardPart*> partsOf(const Window& card) {
    std::vector<CardPart*> parts;
    for (Control* control : card.content().all()) {
        // CardPart is not derived from Control, so a runtime cast has to tell.
        if (auto* part = dynamic_cast<CardPart*>(control))
            parts.push_back(part);
    }
    return parts;
}

} // namespace

void loadCardParts(Window& card, bool isStored) {
    for (CardPart* part : partsOf(card))
        part->load(card.record(), isStored);
}

void saveCardParts(Window& card) {
    for (CardPart* part : partsOf(card))
        part->save(card.record());
}

bool cardPartsAreModified(const Window& card) {
    return std::ranges::any_of(partsOf(card), &CardPart::isUnsaved);
}

} // namespace tavelorn
