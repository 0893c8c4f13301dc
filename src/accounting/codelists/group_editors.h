#pragma once

#include "codelists/editors/baseedit.h"
#include "handles/uckodm.h"

namespace tavelorn {

/// The editor of a document accounting group, which gives a document its VAT codes and its side of the links.
class uckped : public baseedit {
public:
    explicit uckped(const EditorCall& call)
        : baseedit(call, "Definice dokladové účetní skupiny", SaveHook{"UCKODP"}) {}

private:
    Layout fields() override;
};

/// The editor of an item accounting group, which every stock and work item names.
class uckzed : public baseedit {
public:
    explicit uckzed(const EditorCall& call)
        : baseedit(call, "Definice položkové účetní skupiny", SaveHook{"UCKODZ"}) {}

private:
    Layout fields() override;
};

/// The editor of an asset accounting group: the kind of asset and the accounts of its life.
class uckodmed : public baseedit {
public:
    explicit uckodmed(const EditorCall& call)
        : baseedit(call, "Účetní skupina majetku", KeyCheck{uckodm::kodm}) {}

private:
    Layout fields() override;
    int kind() const;
    /// A group that cards belong to keeps its kind, since their depreciation follows from it.
    bool isUsed() const;
};

} // namespace tavelorn
