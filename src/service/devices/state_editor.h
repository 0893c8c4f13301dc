#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// The definition of a service state (`szsted`, "Definice servisního stavu"): its place in the sequence, the
/// right and the actions of entering it, and what follows it. A change of its place renumbers the other
/// states, so that the sequence keeps no gaps and no doubles. Its code is its key: an empty or a taken one is
/// refused, since documents find their state by it.
class szsted : public baseedit {
public:
    explicit szsted(const EditorCall& call);

private:
    Layout fields() override;
    void initform() override;
    void ulozakce() override;
};

} // namespace tavelorn
