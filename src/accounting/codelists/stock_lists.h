#pragma once

#include "codelists/editors/baseedit.h"
#include "handles/skdesc.h"
#include "handles/skpore.h"

namespace tavelorn {

/// The editor of a relation of an item to the item that it is modelled on.
class skporeed : public baseedit {
public:
    explicit skporeed(const EditorCall& call)
        : baseedit(call, "Nastavení položkových relací", KeyCheck{skpore::kod, skpore::relkod}) {}

private:
    Layout fields() override;
};

/// The editor of a description that documents copy into their texts.
class skdeed : public baseedit {
public:
    explicit skdeed(const EditorCall& call) : baseedit(call, "Definice popisu", KeyCheck{skdesc::descr}) {}

private:
    Layout fields() override;
};

} // namespace tavelorn
