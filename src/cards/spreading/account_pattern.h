#pragma once

#include <QStringList>

namespace tavelorn {

/// A list of code beginnings as the spreading's fields hold them, parted by commas: "5011,5181". The text is
/// trimmed as a whole, its entries are taken as they stand, so that a blank after a comma belongs to the next
/// entry. A code matches when it begins with an entry; an empty entry, and so an empty list, matches every
/// code.
class AccountPattern {
public:
    explicit AccountPattern(const QString& text);

    bool matches(const QString& code) const;

private:
    QStringList entries_;
};

} // namespace tavelorn
