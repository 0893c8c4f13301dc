#pragma once

#include <QString>

namespace tavelorn {

class Registry;

/// The text that a layout's bar-code object draws as a Code 128 symbol: pairs of digits packed into code
/// set C, everything else in code set B, "B" or "C" first for the set that the symbol starts in and "&F",
/// "&D" where it switches to B or C. Leading and trailing blanks are dropped.
QString Kod128(const QString& text);

/// `Kod128`, for the fields of layouts.
void registerBarcodeText(Registry& names);

} // namespace tavelorn
