#pragma once

#include <QByteArray>
#include <QList>

#include <initializer_list>
#include <utility>

// Lines of the comma-separated formats, for the tests of their readers and of the import.

namespace tavelorn::bank::comma {

/// A line of `count` comma-separated fields, of which the numbered ones are given, ended by CR LF.
inline QByteArray line(int count, std::initializer_list<std::pair<int, QByteArray>> given) {
    QList<QByteArray> fields(count);
    for (const auto& [number, value] : given)
        fields[number - 1] = value;
    return fields.join(',') + "\r\n";
}

} // namespace tavelorn::bank::comma
