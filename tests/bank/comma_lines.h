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

/// An item of the numbered comma-separated statement (its fields 1 to 15); what is not given is as the tests'
/// usual item has it.
struct NumberedItem {
    QByteArray amount, side, date = "15012026";
    QByteArray account = "2000145399", transaction = "TX-9", symbol = "00000000000042", specific = "77";
};

inline QByteArray numberedItem(const NumberedItem& item) {
    return line(15, {{1, "2"},
                     {3, item.account},
                     {5, item.transaction},
                     {6, item.date},
                     {7, item.amount},
                     {8, item.side},
                     {9, "19"},
                     {10, "123456"},
                     {11, "0300"},
                     {12, "0308"},
                     {13, item.symbol},
                     {14, item.specific},
                     {15, "\"Alfa, s.r.o.\""}});
}

} // namespace tavelorn::bank::comma
