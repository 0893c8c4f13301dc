#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// A threshold of a volume discount: from which document total on a category gives which percentage.
class sksted : public baseedit {
public:
    explicit sksted(const EditorCall& call);

private:
    Layout fields() override;
};

} // namespace tavelorn
