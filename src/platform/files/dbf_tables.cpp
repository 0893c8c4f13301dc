#include "platform/files/dbf_tables.h"

#include "platform/values/clock.h"
#include "platform/values/date.h"
#include "platform/values/decimal.h"
#include "platform/values/error.h"
#include "platform/values/output_code_pages.h"
#include "platform/values/text.h"

#include <QDate>

#include <algorithm>
#include <map>

namespace tavelorn {
namespace {

constexpr int headerSize = 32, descriptorSize = 32, memoHeaderSize = 512, memoBlock = 64;

void putLittle(QByteArray& bytes, std::uint32_t value, int size) {
    for (int at = 0; at < size; ++at)
        bytes.append(char((value >> (8 * at)) & 0xFF));
}

void putBig(QByteArray& bytes, std::uint32_t value) {
    for (int at = 3; at >= 0; --at)
        bytes.append(char((value >> (8 * at)) & 0xFF));
}

std::uint32_t little(const QByteArray& bytes, qsizetype at, int size) {
    std::uint32_t value = 0;
    for (int step = size - 1; step >= 0; --step)
        value = (value << 8) | std::uint8_t(bytes[at + step]);
    return value;
}

std::uint32_t big(const QByteArray& bytes, qsizetype at) {
    std::uint32_t value = 0;
    for (int step = 0; step < 4; ++step)
        value = (value << 8) | std::uint8_t(bytes[at + step]);
    return value;
}

/// The text's bytes, of whole characters that fit the width.
QByteArray textBytes(const QString& text, int width, int codePage) {
    QString fitting = text;
    QByteArray bytes = encodeIn(fitting, codePage);
    while (bytes.size() > width) {
        fitting.chop(1);
        bytes = encodeIn(fitting, codePage);
    }
    return bytes;
}

/// Appends a memo text to the FPT file and gives its block number.
std::uint32_t addMemo(QByteArray& memo, const QByteArray& text) {
    if (memo.isEmpty())
        memo = QByteArray(memoHeaderSize, 0);
    const auto block = std::uint32_t(memo.size() / memoBlock);
    putBig(memo, 1);
    putBig(memo, std::uint32_t(text.size()));
    memo += text;
    memo.append((memoBlock - memo.size() % memoBlock) % memoBlock, 0);
    return block;
}

/// A number that its form with the field's decimals would not fit: without a leading zero before the point.
QByteArray withoutLeadingZero(QByteArray bytes) {
    const qsizetype zero = bytes.startsWith('-') ? 1 : 0;
    if (bytes.mid(zero, 2) == "0.")
        bytes.remove(zero, 1);
    return bytes;
}

/// A number in its field's width: with the field's decimals; else exactly, in its shortest form, as another
/// program may have written a number wider than the field's decimals allow; else with as many decimals as
/// fit. Asterisks only when not even its whole part fits.
QByteArray numberBytes(const DbfField& field, const Decimal& number) {
    QByteArray bytes = number.toString(field.decimals).toLatin1();
    if (bytes.size() > field.width)
        bytes = withoutLeadingZero(number.toString().toLatin1());
    for (int places = field.decimals - 1; bytes.size() > field.width && places >= 0; --places)
        bytes = withoutLeadingZero(number.toString(places).toLatin1());
    if (bytes.size() > field.width)
        return QByteArray(field.width, '*');
    return QByteArray(field.width - bytes.size(), ' ') + bytes;
}

/// A field's bytes as its type writes them; a date or a logical value of a field of another width than its
/// type's is not yet fitted to it.
QByteArray typedBytes(const DbfField& field, const Value& value, int codePage, QByteArray* memo) {
    QByteArray bytes;
    switch (field.type) {
    case 'N':
    case 'F': return numberBytes(field, value.number());
    case 'D': return value.date().isEmpty() ? QByteArray(8, ' ') : value.date().toKey().toLatin1();
    case 'L': return value.logical() ? "T" : "F";
    case 'M':
        if (!memo || value.text().isEmpty())
            return field.width == 4 ? QByteArray(4, '\0') : QByteArray(field.width, ' ');
        if (field.width == 4) { // the block number in binary, as such files have it
            putLittle(bytes, addMemo(*memo, encodeIn(value.text(), codePage)), 4);
            return bytes;
        }
        bytes = QByteArray::number(addMemo(*memo, encodeIn(value.text(), codePage)));
        return QByteArray(field.width - bytes.size(), ' ') + bytes;
    default:
        bytes = textBytes(value.text(), field.width, codePage);
        return bytes + QByteArray(field.width - bytes.size(), ' ');
    }
}

/// A field's bytes: exactly its width, or the rows after it would be read from the wrong places.
QByteArray fieldBytes(const DbfField& field, const Value& value, int codePage, QByteArray* memo) {
    return typedBytes(field, value, codePage, memo).leftJustified(field.width, ' ', true);
}

QString memoText(const QByteArray& memo, std::uint32_t block, int codePage) {
    const qsizetype blockSize = (std::uint8_t(memo[6]) << 8) | std::uint8_t(memo[7]);
    const qsizetype at = qsizetype(block) * blockSize;
    if (block == 0 || at + 8 > memo.size())
        return {};
    const qsizetype length = std::min<qsizetype>(big(memo, at + 4), memo.size() - at - 8);
    return decodeFrom(memo.mid(at + 8, length), codePage);
}

Value fieldValue(const DbfField& field, const QByteArray& bytes, int codePage, const QByteArray& memo) {
    switch (field.type) {
    case 'N':
    case 'F': {
        // Digits with a sign and a point, as the format writes them; asterisks and anything else read as 0.
        const QByteArray written = bytes.trimmed();
        const bool plain = std::ranges::all_of(written, [](char c) { return QByteArray("+-.0123456789").contains(c); });
        return Value(written.isEmpty() || !plain ? Decimal()
                                                 : Decimal::parse(written.toStdString()).value_or(Decimal()));
    }
    case 'D': {
        const QDate day = QDate::fromString(QString::fromLatin1(bytes.trimmed()), "yyyyMMdd");
        return Value(day.isValid() ? Date(day.year(), day.month(), day.day()) : Date());
    }
    case 'L': return Value(QByteArray("TtYy").contains(bytes.left(1)) && !bytes.trimmed().isEmpty());
    case 'M': {
        const std::uint32_t block = field.width == 4 ? little(bytes, 0, 4) : bytes.trimmed().toUInt();
        return Value(memo.size() >= memoHeaderSize ? memoText(memo, block, codePage) : QString());
    }
    default: return Value(trimmedRight(decodeFrom(bytes, codePage)));
    }
}

} // namespace

int markedCodePage(unsigned mark) {
    static const std::map<unsigned, int> pages{{0x01, 437}, {0x64, 852}, {0x03, 1252}, {0xC8, 1250}};
    const auto page = pages.find(mark);
    return page == pages.end() ? 0 : page->second;
}

QByteArray writeDbf(const DbfTable& table, const DbfHeader& header, int codePage, QByteArray* memo) {
    int recordSize = 1;
    for (const DbfField& field : table.fields)
        recordSize += field.width;
    const Date today = Clock::today();
    QByteArray file;
    putLittle(file, header.version, 1);
    putLittle(file, std::uint32_t(today.year() - 1900), 1);
    putLittle(file, std::uint32_t(today.month()), 1);
    putLittle(file, std::uint32_t(today.day()), 1);
    putLittle(file, std::uint32_t(table.rows.size()), 4);
    putLittle(file, std::uint32_t(headerSize + int(table.fields.size()) * descriptorSize + 1 + header.backlinkSize), 2);
    putLittle(file, std::uint32_t(recordSize), 2);
    file.append(17, 0);
    putLittle(file, header.codePageMark, 1);
    file.append(2, 0);
    int place = 1;
    for (const DbfField& field : table.fields) {
        const QByteArray name = field.name.toLatin1().left(10);
        file.append(name).append(11 - name.size(), 0).append(field.type);
        putLittle(file, header.fieldPlaces ? std::uint32_t(place) : 0, 4);
        // A text wider than 255 keeps the high byte of its width where a number keeps its decimals.
        const bool longText = field.type == 'C' && field.width > 255;
        putLittle(file, std::uint32_t(field.width), 1);
        putLittle(file, std::uint32_t(longText ? field.width >> 8 : field.decimals), 1);
        file.append(14, 0);
        place += field.width;
    }
    file.append(char(0x0D));
    file.append(header.backlinkSize, 0);
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        file.append(row < table.deleted.size() && table.deleted[row] ? '*' : ' ');
        for (std::size_t at = 0; at < table.fields.size(); ++at)
            file.append(fieldBytes(table.fields[at], table.rows[row][at], codePage, memo));
    }
    file.append(char(0x1A));
    if (memo && !memo->isEmpty()) {
        const auto next = std::uint32_t(memo->size() / memoBlock);
        QByteArray first;
        putBig(first, next);
        memo->replace(0, 4, first);
        (*memo)[6] = char(memoBlock >> 8);
        (*memo)[7] = char(memoBlock & 0xFF);
    }
    return file;
}

DbfTable readDbf(const QByteArray& file, const QByteArray& memo) {
    if (file.size() < headerSize + 1)
        throw Error("Soubor není tabulkou DBF: je příliš krátký.");
    const std::uint32_t count = little(file, 4, 4);
    const qsizetype start = little(file, 8, 2), recordSize = little(file, 10, 2);
    const int codePage = markedCodePage(std::uint8_t(file[29])) ? markedCodePage(std::uint8_t(file[29])) : runningCodePage;
    DbfTable table;
    qsizetype place = 1;
    // The descriptors end at the terminator, or where the header says the rows begin, or with the file.
    const qsizetype descriptorsEnd = std::min(start, file.size());
    for (qsizetype at = headerSize; at + descriptorSize <= descriptorsEnd && file[at] != char(0x0D);
         at += descriptorSize) {
        const QByteArray name = file.mid(at, 11);
        DbfField field{QString::fromLatin1(name.left(name.indexOf('\0') < 0 ? 11 : name.indexOf('\0'))).toUpper(),
                       file[at + 11], std::uint8_t(file[at + 16]), std::uint8_t(file[at + 17])};
        if (field.type == 'C' && field.decimals > 0) // a text wider than 255 keeps its high byte here
            field.width += 256 * field.decimals, field.decimals = 0;
        table.fields.push_back(field);
        place += field.width;
    }
    if (table.fields.empty() || place != recordSize || start + qsizetype(count) * recordSize > file.size())
        throw Error("Soubor není tabulkou DBF, nebo je poškozený.");
    for (std::uint32_t row = 0; row < count; ++row) {
        qsizetype at = start + qsizetype(row) * recordSize;
        table.deleted.push_back(file[at] == '*');
        std::vector<Value> values;
        ++at;
        for (const DbfField& field : table.fields) {
            values.push_back(fieldValue(field, file.mid(at, field.width), codePage, memo));
            at += field.width;
        }
        table.rows.push_back(std::move(values));
    }
    return table;
}

} // namespace tavelorn
