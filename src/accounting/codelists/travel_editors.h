#pragma once

#include "codelists/editors/baseedit.h"
#include "handles/uccpn1.h"
#include "handles/uccpna.h"
#include "handles/uccptp.h"

namespace tavelorn {

/// The editor of a type of travel compensation, which each item of a travel order has.
class uccptped : public baseedit {
public:
    explicit uccptped(const EditorCall& call)
        : baseedit(call, "Typy cestovních náhrad", KeyCheck{uccptp::typ}) {}

private:
    Layout fields() override;
    /// Only one type is preset for new items.
    void ulozakce() override;
};

/// The editor of the home travel rates that hold from a day on.
class uccpnaed : public baseedit {
public:
    explicit uccpnaed(const EditorCall& call) : baseedit(call, "Definice náhrad", KeyCheck{uccpna::datum}) {}

private:
    Layout fields() override;
};

/// The editor of the daily meal allowance of a country abroad, valid from a day on.
class uccpn1ed : public baseedit {
public:
    explicit uccpn1ed(const EditorCall& call)
        : baseedit(call, "Definice zahraniční náhrady", KeyCheck{uccpn1::zeme, uccpn1::datum}) {}

private:
    Layout fields() override;
};

} // namespace tavelorn
