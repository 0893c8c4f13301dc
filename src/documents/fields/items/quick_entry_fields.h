#pragma once

#include "documents/fields/items/quick_entry.h"
#include "platform/forms/forms.h"

namespace tavelorn {

/// The code box of quick entry (`polkod` on the quick-entry page): each code adds goods to the document.
/// Beside it stand the quantity box `polmnoz` and the check box `polakt`, which sums equal goods.
class dokpolkod : public TextBox {
public:
    dokpolkod();
    /// Null outside a document's window.
    QuickEntry* quickEntry();
    /// Where the document window opens the item window for goods that quick entry could not price.
    dokpolkod& opensItem(std::function<void(const Record& prepared)> open) {
        return openItem_ = std::move(open), *this;
    }
    dokpolkod& quantityRules(QuickEntry::QuantityRules rules) {
        return quantityRules_ = rules, *this;
    }

protected:
    Verdict check() override;

private:
    Control* sibling(const QString& name) const;

    std::optional<QuickEntry> quick_;
    std::function<void(const Record&)> openItem_;
    QuickEntry::QuantityRules quantityRules_;
};

/// The quantity box of quick entry: the last goods get this quantity, and the focus goes back to the code.
class dokpolmnoz : public TextBox {
public:
    dokpolmnoz();

protected:
    Verdict check() override;
};

/// The fields of the quick-entry page (`rychlykod`): the code box, the quantity box and the check box that
/// sums equal goods, in one line, and under them who issued the goods while `showsIssuer`.
Layout quickEntryFields(std::function<void(const Record& prepared)> openItem, Live<bool> showsIssuer,
                        QuickEntry::QuantityRules rules = {});

} // namespace tavelorn
