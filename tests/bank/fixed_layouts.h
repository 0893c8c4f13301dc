#pragma once

#include "bank/import/statement_file.h"
#include "bank/reader_run.h"
#include "platform/files/files.h"
#include "support/temporary_folder.h"

#include <QByteArray>

// Records of the fixed-position formats, for the tests of their readers and of the import.

namespace tavelorn::bank {

/// The unit of the account 19-2000145399/0100, keyed CZK4410 in the files, its last statement of 30 November
/// 2025.
inline BankUnit ownUnit() {
    BankUnit unit;
    unit.prefix = 19;
    unit.number = 2000145399;
    unit.bankCode = 100;
    unit.accountKey = "CZK4410";
    unit.lastStatement = Date(2025, 11, 30);
    unit.workingDate = Date(2025, 12, 20);
    return unit;
}

/// A file of these bytes, as the user chooses it.
struct ChosenFile {
    explicit ChosenFile(const QByteArray& bytes) : path(folder.path() + "/vypis.txt") {
        writeBytes(path, bytes);
    }

    TemporaryFolder folder;
    QString path;
};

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

/// An item ("52") of the fixed-record statement; what is not given is as the tests' usual item has it.
struct KbeItem {
    QByteArray code, amount, name;
    QByteArray ownNumber = "2000145399", symbol = "0001234567", specific = "  00000012", date = "20251216";
};

inline QByteArray kbeItem(const KbeItem& item) {
    return record475({{1, "52"},
                      {8, "000019"},
                      {14, item.ownNumber},
                      {24, "000035"},
                      {30, "1234567890"},
                      {40, "0000100"},
                      {47, item.code},
                      {51, item.amount},
                      {87, "IGNORED-XX:PARTREF0000000000042"},
                      {128, item.symbol},
                      {138, "0000000308"},
                      {148, item.specific},
                      {176, item.date},
                      {440, item.name}});
}

} // namespace tavelorn::bank
