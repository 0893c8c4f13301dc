#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// One year of a fixed asset's tax depreciation.
class ucmdhied : public baseedit {
public:
    explicit ucmdhied(const EditorCall& call);

private:
    Layout fields() override;
};

} // namespace tavelorn
