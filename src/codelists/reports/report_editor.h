#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// A row of the report catalogue: one modification of a report, and the way to its layout.
class syreed : public baseedit {
public:
    explicit syreed(const EditorCall& call) : baseedit(call, "Definice reportu", SaveHook{"SYREPO"}) {}

private:
    Layout fields() override;
    Layout actions() override;
    void initform() override;

    /// A report or labels, not a text.
    bool needsDesigner() const;
    void editLayout();
};

} // namespace tavelorn
