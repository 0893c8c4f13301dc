#pragma once

#include "ui/windows/mainform.h"

#include <array>

namespace tavelorn {

/// "Ředění barev" (`korvaredeni`): a screen ink diluted with up to three thinners, saved as an assembly of
/// its own whose product is the ink in its new quantity and whose components are the ink in its quantity
/// before and the thinners. A refused assembly leaves the window open with what was typed.
class korvaredeni : public mainform {
public:
    explicit korvaredeni(const QString& name);

private:
    /// A code with what its stock item shows beside it.
    struct Item {
        QString code;
        QString description;
        QString unit;
        Decimal quantity;
    };

    Layout layout() override;
    bool init() override;

    TextBox& codeField(const QString& name, Item& item);
    Button& pickButton(const QString& name);
    TextBox& quantityField(const QString& name, Decimal& value);
    /// Fills the description and unit of a known code; an unknown one opens the list of inks.
    Verdict takeCode(const QString& name, Item& item);
    void pick(const QString& name, const QString& caption);
    void save();

    QString location_;
    Item ink_;
    Decimal newQuantity_;
    std::array<Item, 3> thinners_;
};

} // namespace tavelorn
