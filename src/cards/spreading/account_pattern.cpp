/*
 * Splits the text once, on construction, and then compares each code with the beginnings in a
 * case-sensitive way.
 */
#include "cards/spreading/account_pattern.h"

#include <algorithm>

namespace tavelorn {

AccountPattern::AccountPattern(const QString& text) : entries_(text.trimmed().split(',')) {}

bool AccountPattern::matches(const QString& code) const {
    return std::ranges::any_of(entries_, [&](const QString& entry) { return code.startsWith(entry); });
}

} // namespace tavelorn
