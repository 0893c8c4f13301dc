#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// The editor of one position in the order in which bank lines look for the documents they pay.
class ucpped : public baseedit {
public:
    explicit ucpped(const EditorCall& call)
        : baseedit(call, "Definice pořadí automatických úhrad", KeyCheck{}) {}

private:
    Layout fields() override;
    void initform() override;
    void ulozakce() override;

    /// Bounds the position by the rows of the chosen side, and places a new row after them.
    void chooseSide();
    int lastPosition() const;
};

} // namespace tavelorn
