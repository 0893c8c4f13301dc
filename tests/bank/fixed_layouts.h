#pragma once

#include "bank/reader_run.h"

#include <QByteArray>

// Records of the fixed-position formats, for the tests of their readers and of the import.

namespace tavelorn::bank {

/// A record of 473 bytes and its line end.
inline QByteArray record475(std::initializer_list<std::pair<int, QByteArray>> pieces) {
    return record(473, pieces) + "\r\n";
}

/// An amount in fifteen characters, right aligned.
inline QByteArray amount15(const char* amount) {
    return QByteArray(amount).rightJustified(15);
}

struct RfgLine {
    const char* side;
    const char* amount;
    const char* balance;
    QByteArray name, counterAccount, symbol, laterSymbol;
    QByteArray key = "CZK4410   ";

    operator QByteArray() const {
        QByteArray line = record(104, {{1, key},
                                       {39, "00042"},
                                       {57, "20251215"},
                                       {73, side},
                                       {75, amount15(amount)},
                                       {90, amount15(balance)}});
        const QByteArray fields[] = {"", "", "", "", "", "",     name,       counterAccount,
                                     "", "", "", "", "", symbol, laterSymbol};
        for (const QByteArray& field : fields)
            line += '\x04' + field;
        return line;
    }
};

} // namespace tavelorn::bank
