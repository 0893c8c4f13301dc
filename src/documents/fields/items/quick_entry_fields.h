#pragma once

#include "documents/fields/items/quick_entry.h"
#include "platform/forms/controls/text_box.h"

namespace tavelorn {

/// The code box of quick entry (`polkod` on the quick-entry page): each code adds goods to the document.
/// Beside it stand the quantity box `polmnoz` and the check box `polakt`, which sums equal goods.
class dokpolkod : public TextBox {
public:
    dokpolkod();
    /// Null outside a document's window.
    QuickEntry* quickEntry();

protected:
    Verdict check() override;

private:
    Control* sibling(const QString& name) const;

    std::optional<QuickEntry> quick_;
};

/// The quantity box of quick entry: the last goods get this quantity, and the focus goes back to the code.
class dokpolmnoz : public TextBox {
public:
    dokpolmnoz();

protected:
    Verdict check() override;
};

} // namespace tavelorn
