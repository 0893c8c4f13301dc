#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// Sets and clears the mark of the annual stock-taking, which closes a location to stock movements.
class skried : public baseedit {
public:
    explicit skried(const EditorCall& call) : baseedit(call, "Roční inventura lokace", KeyCheck{}) {}

private:
    Layout fields() override;
    void mark(bool done);

    bool justMarked_ = false; // the particulars of a stored mark cannot be changed
};

} // namespace tavelorn
