/*
 * Holds one shared pointer without owning it, so the rows must outlive their use here or be
 * replaced first.
 */
#include "platform/formula/row_scope.h"

namespace tavelorn {
namespace {

const RowScope* shared = nullptr;

} // namespace

void setSharedRows(const RowScope* rows) {
    shared = rows;
}

const RowScope* sharedRows() {
    return shared;
}

} // namespace tavelorn
