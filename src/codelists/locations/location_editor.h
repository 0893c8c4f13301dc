#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// The editor of a stock location.
class skjled : public baseedit {
public:
    explicit skjled(const EditorCall& call)
        : baseedit(call, "Definice skladové lokace", SaveHook{"SKJELO"}) {}

private:
    Layout fields() override;
    Layout systemPage();
    Layout tradePage();
    void chooseExternalFile();
};

} // namespace tavelorn
