#pragma once

#include <QString>

#include <vector>

namespace tavelorn::report {

/// The widths, in modules, of the bars and spaces of a Code 128 symbol, a bar first, from its marked text:
/// "B" or "C" first for the code set the symbol starts in, "&F" inside for a switch to code set B and "&D"
/// for one to code set C; every other character is data, two digits a symbol character in code set C, one
/// printable ASCII character in code set B. The start, the check character and the stop are added. Throws
/// Error for a text that the code sets cannot carry.
std::vector<int> code128Widths(const QString& marked);

} // namespace tavelorn::report
