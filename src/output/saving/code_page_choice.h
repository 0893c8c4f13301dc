#pragma once

#include "platform/forms/window.h"

namespace tavelorn {

/// "Změna kódové stránky": the code page of an output file, among outputCodePages().
class CodePageChoice : public Window {
public:
    /// The chosen number; 0, which converts nothing, when the user cancels.
    static int choose(int current);

    explicit CodePageChoice(int current);

private:
    Layout layout() override;

    int stranka;
};

} // namespace tavelorn
