#pragma once

#include "codelists/editors/baseedit.h"

// What the grids are made from; docs/lists.md tells what the fields mean.

namespace tavelorn {

/// The editor of a view.
class syfded : public baseedit {
public:
    explicit syfded(const EditorCall& call);

private:
    Layout fields() override;
    bool checkRow() override;
    bool descendsFromItself();
};

/// The editor of a view's column.
class syfped : public baseedit {
public:
    explicit syfped(const EditorCall& call);

private:
    Layout fields() override;
    void initform() override;
};

/// The editor of a base field, from which the columns of all views of a table word take their defaults.
class syfned : public baseedit {
public:
    explicit syfned(const EditorCall& call);

private:
    Layout fields() override;
};

/// The editor of the field lists of modules, which no grid reads.
class syfled : public baseedit {
public:
    explicit syfled(const EditorCall& call);

private:
    Layout fields() override;
};

/// The editor of a rule that colours the rows of a view.
class syfseted : public baseedit {
public:
    explicit syfseted(const EditorCall& call);

private:
    Layout fields() override;
    void chooseColor();
};

} // namespace tavelorn
