#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// The editor of an account of the chart.
class uctyed : public baseedit {
public:
    explicit uctyed(const EditorCall& call) : baseedit(call, "Definice účtu", SaveHook{"UCTYPE"}) {}

private:
    Layout fields() override;
    Layout postingPage();
    Layout openItemsPage();
    Layout budgetPage();

    bool isHeading() const;
    bool hasModule() const;
};

} // namespace tavelorn
