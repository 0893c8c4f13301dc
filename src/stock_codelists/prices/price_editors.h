#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// A tier of a category of quantity prices: from which quantity it applies and how its price is made.
class skcted : public baseedit {
public:
    explicit skcted(const EditorCall& call);

private:
    Layout fields() override;
    void initform() override;

    /// A level of one digit, which the row keeps as text.
    Layout level(Field<QString> handle, const QString& name);
};

/// A promotional price or discount of a stock item between two dates.
class skacened : public baseedit {
public:
    explicit skacened(const EditorCall& call);

private:
    Layout fields() override;

    /// Takes an item's code, bar code or a customer's code of it; for anything else the goods list is
    /// offered.
    Verdict resolveCode();
};

} // namespace tavelorn
