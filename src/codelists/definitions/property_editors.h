#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// The editor of an additional property that the rows of a code list can have.
class syproped : public baseedit {
public:
    explicit syproped(const EditorCall& call);

private:
    Layout fields() override;
};

/// The editor of a value that such a property may take.
class sypvaled : public baseedit {
public:
    explicit sypvaled(const EditorCall& call);

private:
    Layout fields() override;
};

} // namespace tavelorn
