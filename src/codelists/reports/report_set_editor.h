#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// A report set of the report generator: its base table and condition, two related tables, the formulas
/// that build, sum, detail and export its result.
class syseed : public baseedit {
public:
    explicit syseed(const EditorCall& call) : baseedit(call, "Definice sestavy", SaveHook{"SYSEST"}) {}

private:
    Layout fields() override;
    Layout basePage();
    Layout relatedPage();
    Layout formulaPage();
};

} // namespace tavelorn
