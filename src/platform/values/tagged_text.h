#pragma once

#include <QString>

#include <optional>

namespace tavelorn {

/// The text between the n-th opening tag <name> and the n-th closing tag </name>, the name's case ignored;
/// empty when either is missing or the closing one comes first. Settings files and the answers of web
/// services are read through it, so it is fuzzed with them.
QString taggedText(const QString& text, const QString& name, int n = 1);

/// The text with `value` between the tags <name> and </name> where taggedText() finds them, or appended on
/// a line of its own; nothing when the text's tags of that name do not pair (a closing tag before the first
/// opening one, or none after it), or when taggedText() would then not give `value`, as when it holds the
/// closing tag.
std::optional<QString> withTaggedText(const QString& text, const QString& name, const QString& value);

} // namespace tavelorn
