/*
 * Declares the cost centre editor, which adds a caption, a save hook and its fields.
 */
#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// A cost centre.
class ucsted : public baseedit {
public:
    explicit ucsted(const EditorCall& call) : baseedit(call, "Definice střediska", SaveHook{"UCSTRE"}) {}

private:
    Layout fields() override;
};

} // namespace tavelorn
