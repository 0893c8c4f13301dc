#pragma once

#include "platform/forms/color.h"
#include "platform/values/structure.h"

#include <optional>

namespace tavelorn {

enum class Alignment { Left, Center, Right };

/// A cell of a grid or a list as the user sees it.
struct ShownCell {
    /// By the mask if there is one, or else in Czech format with the decimals of the field.
    static ShownCell of(const Value& value, const QString& mask = {}, const FieldDefinition* field = nullptr);
    static ShownCell failed(const QString& reason);

    QString text;
    Alignment alignment = Alignment::Left;
    std::optional<bool> mark; ///< a logical value, drawn in place of the text
    std::optional<Color> color;
    QString failure;       ///< why it has no value
    bool isSwitch = false; ///< the user can flip its mark
};

struct ShownRow {
    std::vector<ShownCell> cells;
    std::optional<Color> textColor;
    std::optional<Color> backColor;
    std::optional<bool> checked; ///< a check box before the first cell
    bool selected = false;
    QString failure; ///< why it lacks its colours
};

} // namespace tavelorn
