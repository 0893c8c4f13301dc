#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// A class of the customs tariff, with the supplementary unit that the Intrastat summary reads. Its code may
/// be changed to one that is free.
class skcelked : public baseedit {
public:
    explicit skcelked(const EditorCall& call);

private:
    Layout fields() override;
};

/// A type of quantity prices, which items, tiers, components and devices name. Its code is fixed once saved.
class skcked : public baseedit {
public:
    explicit skcked(const EditorCall& call);

private:
    Layout fields() override;
};

/// A type of task.
class syutyped : public baseedit {
public:
    explicit syutyped(const EditorCall& call);

private:
    Layout fields() override;
};

} // namespace tavelorn
