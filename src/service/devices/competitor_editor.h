#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// A record of a competitor's equipment in the list of all of them (`szkonked`, "Konkurence"). Choosing the
/// related document files the record under that document's partner.
class szkonked : public baseedit {
public:
    explicit szkonked(const EditorCall& call) : baseedit(call, "Konkurence", KeyCheck{}) {}

private:
    Layout fields() override;
};

/// A kind of device that competitors supply, in their catalogue (`szkcied`, "Zařízení konkurence").
class szkcied : public baseedit {
public:
    explicit szkcied(const EditorCall& call);

private:
    Layout fields() override;
};

} // namespace tavelorn
