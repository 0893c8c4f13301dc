#pragma once

#include "platform/forms/layout.h"

#include <functional>

namespace tavelorn {

/// The members of a stock list's window that its "Vybrat dle kódu / popisu" row edits.
struct CodeOrTextSearch {
    bool& bykodu;
    QString& kod;
    bool& bypopisu;
    QString& popis;
    bool& libovolna; ///< the description anywhere in the item's, not only at its start
};

/// The row "Vybrat dle kódu … popisu … Libovolná část", which searches again whenever a choice changes or a
/// typed value is left. The code's box is `codeWidth` wide, or as wide as the code already typed.
Layout codeOrTextRow(CodeOrTextSearch search, int codeWidth, const std::function<void()>& rerun);

} // namespace tavelorn
