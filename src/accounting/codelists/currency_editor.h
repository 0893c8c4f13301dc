#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// The editor of a currency.
class ucmeed : public baseedit {
public:
    explicit ucmeed(const EditorCall& call) : baseedit(call, "Definice měny", SaveHook{"UCMENY"}) {}

private:
    Layout fields() override;
    void initform() override;
};

} // namespace tavelorn
