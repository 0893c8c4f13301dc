/*
 * Evaluates the relation on the header's record, then moves to the first row under that key
 * prefix.
 */
#include "ui/controls/link_grids.h"

namespace tavelorn {

dokldetgrid::dokldetgrid(Formula relation) : relation_(std::move(relation)) {
    showing({.modul = "SK"});
}

void dokldetgrid::linkTo(const Record& header) {
    if (Cursor* rows = cursor())
        rows->setRange({Prefix{relation_.evaluate(header).text()}}).top();
}

} // namespace tavelorn
