/*
 * Swaps the session's working date on construction and keeps the old one for the destructor to
 * restore.
 */
#include "core/context/working_date_scope.h"

#include "core/context/session.h"

#include <utility>

namespace tavelorn {

WorkingDateScope::WorkingDateScope(Date date) : previous_(std::exchange(session().gdatum, date)) {}

WorkingDateScope::~WorkingDateScope() {
    session().gdatum = previous_;
}

} // namespace tavelorn
