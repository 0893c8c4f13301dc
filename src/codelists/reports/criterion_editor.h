#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// A criterion that the report generator offers for a report definition.
class sysped : public baseedit {
public:
    explicit sysped(const EditorCall& call) : baseedit(call, "Definice položky sestavy", KeyCheck{}) {}

private:
    Layout fields() override;
    void initform() override;
};

} // namespace tavelorn
