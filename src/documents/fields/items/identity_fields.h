#pragma once

#include "documents/fields/item_control.h"
#include "platform/forms/controls/button.h"

namespace tavelorn {

// The first fields of an item window, which say what the item is.

/// `typ`: the item's type, chosen from the rows that the item window gives.
class poltyp : public ItemComboBox {};

/// `kod`: the item's code, found by its code, bar code or a partner's code.
class polkod : public ItemTextBox {
public:
    polkod();
    /// The next entry comes from the picker, so that a chosen code counts as a change (`zcisel`).
    void comesFromPicker() { zcisel_ = true; }

protected:
    bool keepsAccepted() const override { return true; }
    void onEnter() override;
    Verdict check() override;
    Verdict checkAfterHook() override;
    void onLeave() override;
    /// The user goes to the type first, whatever the code is: the code is let go unchecked, and is checked
    /// as a change the next time the field is left.
    bool goesToType() const;
    /// Marks the code accepted; the picker beside the field is passed over.
    Verdict accept();

private:
    bool zcisel_ = false;
    bool passedOver_ = false;
};

/// `popis`: the item's description. Typed on an item without a code, the hook looks the code list up by it;
/// a description that the hook took stays when the field gets the focus back. As wide as the item table's
/// POPIS.
class polpopis : public ItemTextBox {
public:
    polpopis();

protected:
    bool keepsAccepted() const override { return true; }
    void onRefresh() override;
};

/// `lokace`: the stock location of goods; a text item has none.
class pollokace : public ItemComboBox {
public:
    pollokace();

protected:
    bool mayEnter() override;
};

/// The item's bar code, shown under the right ZOBREAN.
class poleankod : public TextBox {
public:
    poleankod();

protected:
    void onPlaced() override;
};

/// The picker of the code (`polcisel`): it writes the chosen code into the code field, which then checks it.
class polcisel : public Button {
public:
    polcisel();

protected:
    bool mayEnter() override;
    void onClick() override;
};

} // namespace tavelorn
