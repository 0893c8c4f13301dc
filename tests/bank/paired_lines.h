#pragma once

#include <QByteArray>
#include <QList>

#include <initializer_list>
#include <utility>

// Lines of the comma-separated pair of files, for the tests of their reader and of the import.

namespace tavelorn::bank::cob {

/// A comma-separated line of twenty fields, those not given empty.
inline QByteArray commaLine(std::initializer_list<std::pair<int, QByteArray>> fields) {
    QList<QByteArray> all(20);
    for (const auto& [n, value] : fields)
        all[n - 1] = value;
    return all.join(',');
}

inline QByteArray balanceLine(const QByteArray& bank, const QByteArray& account, const QByteArray& statement,
                              QList<QByteArray> figures) {
    return commaLine({{1, bank},
                      {2, account},
                      {3, statement},
                      {6, figures[0]},
                      {7, figures[1]},
                      {8, figures[2]},
                      {9, figures[3]}});
}

inline QByteArray turnoverLine(const QByteArray& statement, const QByteArray& counter, const QByteArray& name,
                               const QByteArray& amount, QList<QByteArray> symbols) {
    return commaLine({{1, "\"0800\""},
                      {2, "\"192000145399\""},
                      {3, statement},
                      {4, "03.12.2025"},
                      {6, counter},
                      {7, name},
                      {11, amount},
                      {14, "04.12.25"},
                      {17, symbols[0]},
                      {18, symbols[1]},
                      {19, symbols[2]}});
}

} // namespace tavelorn::bank::cob
