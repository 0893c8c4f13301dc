#pragma once

#include <QString>

#include <map>
#include <set>

namespace tavelorn {

/// The header fields that a page may hide and show, by their control names.
extern const std::set<QString> layoutFields;

/// Applies the header layout file `provozy.ini` to a page of a plant: each section of the page that applies
/// to the plant hides the header fields and shows those that its lines name, under their captions. `shown`
/// starts with all fields shown; captions stay from earlier plants until a line gives another. No text of the
/// file does anything but choose among the fixed fields.
void applyHeaderLayout(const QString& file, int page, const QString& plant, std::set<QString>& shown,
                       std::map<QString, QString>& captions);

} // namespace tavelorn
