#pragma once

#include "ui/grids/maingrid.h"

namespace tavelorn {

/// The grid of a page that lists what is linked to a document.
class dokldetgrid : public maingrid {
public:
    dokldetgrid() : dokldetgrid("DOKLAD") {}

    /// For a grid over a whole table: shows only the rows whose key, in its present order, begins with the
    /// document's.
    void linkTo(const Record& header);

protected:
    explicit dokldetgrid(Formula relation);

private:
    Formula relation_;
};

/// The same for its payments, which are kept by account and document.
class doklplatgrid : public dokldetgrid {
public:
    doklplatgrid() : dokldetgrid("UCETNO+DOKLAD") {}
};

} // namespace tavelorn
