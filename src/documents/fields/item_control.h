#pragma once

#include "documents/fields/document_field.h"
#include "documents/fields/edited_item.h"

namespace tavelorn {

/// A field of the item window, checked by the hook of stem `XXPZHB` and its own name, which is given the
/// item window's path. The entry memory is the item window's, shared by all its fields.
template <class Base>
class ItemControl : public DocumentField<Base> {
protected:
    EditedItem& entry() const {
        EditedItem* entry = editedItemOf(this->window());
        if (!entry)
            throw Error("Pole položky stojí mimo okno položky.");
        return *entry;
    }
    Record& item() const { return entry().item; }

    QString stem() const override { return "XXPZHB"; }
    std::vector<Value> hookArguments() override { return {itemWindowPath(entry().document)}; }
    Value& entryMemory() override { return entry().puvodni; }

    /// A hook may have spread, priced or converted a value before it refused it. What it did to the rest of
    /// the item is taken back, so that the value the entry began with, typed again, finds the item that it
    /// left; the field itself keeps what the hook left in it, such as a code it emptied.
    Verdict check() override {
        const Record before = item();
        const Verdict verdict = DocumentField<Base>::check();
        if (!verdict) {
            const QString own = this->name();
            const std::optional<Value> left =
                item().has(own) ? std::optional(item().value(own)) : std::nullopt;
            item() = before;
            if (left)
                item().setValue(own, *left);
        }
        return verdict;
    }
};

/// A value that a control shows computed, and that the user may type over until the focus leaves.
Binding typedOver(std::function<Value()> compute, std::optional<Value>& typed);

/// Whether the user works fast in this document (`ZRYCHLENI`): Enter goes from the code to the quantity and
/// from there to Save. Only for items that do not stand on the accounting side.
bool worksFast(const EditedItem& entry);

/// Takes the focus to the first of these that the window of `from` has: first beside `from`, then on the
/// page `cena` of the frame `detaily`. False when there is none.
bool moveFocusTo(Control& from, const QStringList& names);

using ItemTextBox = ItemControl<TextBox>;
using ItemComboBox = ItemControl<ComboBox>;

/// An item field that shows a figure of the item which is no field of it (`dcenabez`, `ucjcena`, `dn`).
class ShownItemBox : public ItemTextBox {
protected:
    virtual Value shown() const = 0;
    void onPlaced() override {
        ItemTextBox::onPlaced();
        bind(typedOver([this] { return isPlaced() && editedItemOf(window()) ? shown() : Value(Decimal(0)); },
                       typed_));
    }
    void onLeave() override {
        typed_.reset();
        ItemTextBox::onLeave();
    }

private:
    std::optional<Value> typed_;
};

} // namespace tavelorn
