#pragma once

namespace tavelorn {

class Record;
class Window;

/// A control whose data lies in another table and is saved with the window's record: a side list, a long
/// description, additional properties. An editor finds those in its layout by itself.
class CardPart {
public:
    virtual ~CardPart() = default;

    /// Reads what is stored for the card; for one that is not stored yet, it starts empty.
    virtual void load(const Record& card, bool isStored) = 0;
    /// Runs in the card's transaction, after the card was written. A failure throws. The transaction may
    /// still be rolled back, so the part must be able to save the same again.
    virtual void save(const Record& card) = 0;
    virtual bool isUnsaved() const = 0;
};

// For a card that is no `baseedit`: all its parts, in the order of the layout.

/// At the start, and again after a save has been committed.
void loadCardParts(Window& card, bool isStored);
void saveCardParts(Window& card);
bool cardPartsAreModified(const Window& card);

} // namespace tavelorn
