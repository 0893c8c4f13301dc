#include "documents/fields/items/quantity_field.h"

#include "handles/skpzhb.h"
#include "handles/skuchb.h"

namespace tavelorn {

polmnoz::polmnoz() {
    mask("99999999.999");
}

std::vector<Value> polmnoz::hookArguments() {
    std::vector<Value> arguments = ItemTextBox::hookArguments();
    if (keepsDistribution_)
        arguments.push_back(Decimal(1));
    return arguments;
}

bool polmnoz::showsReturned() {
    const EditedItem* entry = isPlaced() ? editedItemOf(window()) : nullptr;
    return entry && entry->item.has(skuchb::oprcislo) && !entry->item[skuchb::oprcislo].isEmpty();
}

void polmnoz::onPlaced() {
    ItemTextBox::onPlaced();
    // The hooks and the checks see the item's own quantity; only what the user reads and types turns.
    const auto turned = [this](const Value& value) {
        return showsReturned() && value.is(ValueType::Number) ? Value(-value.as<Decimal>()) : value;
    };
    bind({.read = [this, turned]() -> std::optional<Value> {
              const EditedItem* entry = isPlaced() ? editedItemOf(window()) : nullptr;
              if (!entry || !entry->item.has(skpzhb::mnoz))
                  return std::nullopt;
              return turned(Value(entry->item[skpzhb::mnoz]));
          },
          .write =
              [this, turned](const Value& value) {
                  if (EditedItem* entry = isPlaced() ? editedItemOf(window()) : nullptr)
                      entry->item.setValue("mnoz", turned(value));
              },
          .definition = [this]() -> const FieldDefinition* {
              const EditedItem* entry = isPlaced() ? editedItemOf(window()) : nullptr;
              return entry ? entry->item.find("mnoz") : nullptr;
          }});
    // Bound so, the field no longer follows the window's record by itself, nor its being read-only.
    setReadOnly([this] { return isPlaced() && window().isReadOnly(); });
}

void polmnoz::onEnter() {
    const bool again = isInEntry();
    const Value before = entry().puvodni;
    ItemTextBox::onEnter();
    if (!showsReturned())
        return;
    // The entry remembers the item's own quantity, with its sign, as the checks compare it.
    if (again) {
        item().setValue("mnoz", before);
        entry().puvodni = before;
        refresh();
    } else {
        entry().puvodni = Value(item()[skpzhb::mnoz]);
    }
}

void polmnoz::onLeave() {
    ItemTextBox::onLeave();
    if (item().has(skpzhb::ucstr) && worksFast(entry()))
        moveFocusTo(*this, {"uloz"});
}

} // namespace tavelorn
