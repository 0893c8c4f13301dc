/*
 * Tests codes against comma-separated beginnings; an empty text still yields one empty entry,
 * which every code matches.
 */
#include "cards/spreading/code_list.h"

#include <algorithm>

namespace tavelorn {

CodeList::CodeList(const QString& text) : entries_(text.trimmed().split(',')) {}

bool CodeList::matches(const QString& code) const {
    return std::ranges::any_of(entries_, [&](const QString& entry) { return code.startsWith(entry); });
}

} // namespace tavelorn
