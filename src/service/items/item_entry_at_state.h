#pragma once

#include "service/items/items_at_state.h"

namespace tavelorn {

class Registry;

/// The items of a service document entered at a state, without opening the document ("Zadání položek
/// dokladu"): the device, the customer and the repair read-only above a list of the items, which open in the
/// item window that the module's POLWDNO names. "Ulož" checks the serial numbers and the function that
/// KKELMDOKL names, and stores the items as the document's save would. The state change that opened it
/// holds the document's edit lock; it goes on only when the items were saved or accepted.
class naplnpols : public ItemsAtState {
public:
    /// Shows the window for the document and waits: true when the items were saved or accepted. Nothing when
    /// the document is not in its unit's headers, and no window comes into being.
    static std::optional<bool> vratpols(const DocumentNumber& doklad, const QString& state);

    /// The state is the one being entered; it is not used.
    naplnpols(const QString& name, const DocumentNumber& doklad, const QString& state);

    /// "Ulož": the checks, then the items are stored and the window closes. A refusal keeps it as it is.
    void uloz();

private:
    Layout layout() override;
    QString captionText() const override;
    bool initmodul() override;

    int itemCount();
    /// The function that KKELMDOKL names, given the window's name: empty lets the items pass.
    Value documentCheck();
    void store();
};

/// Registers the window and VRATPOLS (document, state), which shows it and answers whether the state change
/// may go on: true when the items were saved or accepted, or when there is no such document.
void registerItemEntryAtState(Registry& names);

} // namespace tavelorn
