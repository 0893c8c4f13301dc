#pragma once

#include "platform/values/date.h"
#include "platform/values/decimal.h"
#include "platform/values/error.h"

#include <QByteArray>

#include <bit>
#include <cstdint>

namespace tavelorn {

/// Builds the bytes of a binary file, lowest byte first, as every format of the save-output window has them.
class LittleEndian {
public:
    LittleEndian& u8(unsigned value) { return bytes_.append(char(value & 0xFF)), *this; }
    LittleEndian& u16(unsigned value) { return u8(value).u8(value >> 8); }
    LittleEndian& u32(std::uint32_t value) { return u16(value & 0xFFFF).u16(value >> 16); }
    LittleEndian& f64(double value) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        return u32(std::uint32_t(bits)).u32(std::uint32_t(bits >> 32));
    }
    LittleEndian& bytes(QByteArrayView bytes) { return bytes_.append(bytes), *this; }
    /// So many copies of one byte.
    LittleEndian& fill(qsizetype count, char byte = 0) { return bytes_.append(count, byte), *this; }

    qsizetype size() const { return bytes_.size(); }
    const QByteArray& data() const { return bytes_; }
    QByteArray& data() { return bytes_; }

private:
    QByteArray bytes_;
};

/// The day number of the spreadsheets, which count 1900 as a leap year: 1 is 1 January 1900, and every day
/// from 1 March 1900 on is its distance from 30 December 1899.
inline int spreadsheetDay(Date date) {
    return date - Date(1899, 12, 30);
}

/// The nearest double, the only kind of number that the spreadsheets store.
inline double spreadsheetNumber(Decimal number) {
    return number.toString().toDouble();
}

/// A spreadsheet holds so many rows and columns at most.
inline void requireFits(int rows, int columns, int rowLimit, int columnLimit) {
    if (rows > rowLimit || columns > columnLimit)
        throw Error(QString("Soubor tohoto typu pojme nejvýš %1 řádků a %2 sloupců, výstup jich má %3 a %4.")
                        .arg(rowLimit)
                        .arg(columnLimit)
                        .arg(rows)
                        .arg(columns));
}

} // namespace tavelorn
