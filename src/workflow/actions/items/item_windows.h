#pragma once

#include "workflow/actions/items/item_list_window.h"

namespace tavelorn {

/// "Nastavení typů": the invoicing type of each item of a service document, which decides the unit that
/// invoices it.
class nastavskp : public ItemListWindow {
public:
    explicit nastavskp(const DocumentNumber& doklad);

private:
    Layout layout() override;
    /// The intervention types that name a unit to invoice in.
    Items invoicingTypes() const;
};

/// "Kontrola naplnění cen": every received stock item gets the code of the item whose price applies to it,
/// and is priced anew from that item's price level 8.
class nastavprijceny : public ItemListWindow {
public:
    /// Shows the window and waits. True at once when the document has no received stock items; nothing when
    /// the window did not come into being.
    static std::optional<bool> vratplneni(const DocumentNumber& doklad);

    explicit nastavprijceny(const DocumentNumber& doklad);

    /// "Uložit": every row needs its code, STAVY 34.
    void save();

private:
    Layout layout() override;
    bool init() override;
    /// "SROT", the row's own code and the codes related to it.
    Items modelCodes();
    /// Prices the current row from the chosen item's level 8.
    void priceFrom(const QString& code);

    bool naplneno_ = false;
};

/// Whether a row of the items is a received stock item.
bool isReceivedStock(const Record& item);

} // namespace tavelorn
