#pragma once

#include <QString>

#include <optional>

namespace tavelorn {

/// The text between the n-th opening tag <name> and the n-th closing tag </name>, the name's case ignored;
/// empty when either is missing or the closing one comes first. Settings files and the answers of web
/// services are read through it, so it is fuzzed with them.
QString taggedText(const QString& text, const QString& name, int n = 1);

/// The text with `value` between the tags <name> and </name> where taggedText() finds them, or appended on
/// a line of its own; nothing when taggedText() would then not give `value`, as when an opening tag has no
/// closing one after it or the value holds the closing tag.
std::optional<QString> withTaggedText(const QString& text, const QString& name, const QString& value);

} // namespace tavelorn
