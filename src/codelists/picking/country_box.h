#pragma once

#include "platform/forms/controls/fluent.h"
#include "platform/forms/controls/text_box.h"

#include <functional>

namespace tavelorn {

class Database;

/// A country: Shift+3 picks it by name from a firm's list of countries, when the firm has one. Without the
/// list the key is typed as usual.
class CountryBox : public Fluent<CountryBox, TextBox> {
public:
    /// The firm whose list is offered, where that is not the current unit's; nothing falls back to it.
    CountryBox& countriesOf(std::function<Database*()> firm);

protected:
    bool onKey(QKeyCombination key) override;

private:
    std::function<Database*()> firm_;
};

} // namespace tavelorn
