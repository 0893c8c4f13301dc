#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// The editor of the definition of a right or setting.
class sypred : public baseedit {
public:
    explicit sypred(const EditorCall& call)
        : baseedit(call, "Detail definice přístupového oprávnění", SaveHook{"SYPRAV"}) {}

protected:
    using baseedit::baseedit;

    /// The form of a right, whose value is in this field.
    Layout rightForm(Field<QString> value);

private:
    Layout fields() override;
    void initform() override;
};

/// The editor of the value that one user has of one right.
class sypsed : public sypred {
public:
    explicit sypsed(const EditorCall& call)
        : sypred(call, "Detail uživatelského přístupového oprávnění", KeyCheck{}) {}

private:
    Layout fields() override;
    void initform() override;
};

} // namespace tavelorn
