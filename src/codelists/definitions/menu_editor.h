#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// The editor of a menu row, of the firm's menus and of the one before login alike.
class sypped : public baseedit {
public:
    explicit sypped(const EditorCall& call) : baseedit(call, "Menu design", SaveHook{"SYPOPU"}) {}

private:
    Layout fields() override;
    bool checkRow() override;
};

} // namespace tavelorn
