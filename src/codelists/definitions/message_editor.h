#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// The editor of a message that Chyba() shows.
class syehed : public baseedit {
public:
    explicit syehed(const EditorCall& call)
        : baseedit(call, "Definice chybového hlášení", SaveHook{"SYERHL"}) {}

private:
    Layout fields() override;
    Layout actions() override;
    void initform() override;
    bool checkRow() override;
};

} // namespace tavelorn
