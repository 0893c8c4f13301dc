#pragma once

#include <QString>

namespace tavelorn {

/// The text between the n-th opening tag <name> and the n-th closing tag </name>, the name's case ignored;
/// empty when either is missing or the closing one comes first. Settings files and the answers of web
/// services are read through it, so it is fuzzed with them.
QString taggedText(const QString& text, const QString& name, int n = 1);

} // namespace tavelorn
