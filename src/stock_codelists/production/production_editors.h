#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// A shift of the production, and who answers for it.
class vysmened : public baseedit {
public:
    explicit vysmened(const EditorCall& call);

private:
    Layout fields() override;
    void initform() override;
};

/// A type of production operation.
class vyprtyed : public baseedit {
public:
    explicit vyprtyed(const EditorCall& call);

private:
    Layout fields() override;
};

} // namespace tavelorn
