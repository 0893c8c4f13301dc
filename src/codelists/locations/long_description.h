#pragma once

#include "codelists/details/card_part.h"
#include "core/context/unit.h"
#include "platform/forms/controls/text_box.h"

namespace tavelorn {

/// The box `desclok`: the long description of a location, which SKJLDE or VKJLDE keeps in pieces.
class LongDescription : public TextBox, public CardPart {
public:
    LongDescription(const Unit& unit, TableStem table);

    void load(const Record& location, bool isStored) override;
    void save(const Record& location) override;
    bool isUnsaved() const override { return value() != loaded_; }

private:
    Cursor pieces_;
    Value loaded_;
    QString loadedFor_; // the location's code
};

} // namespace tavelorn
