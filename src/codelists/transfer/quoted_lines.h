#pragma once

#include "platform/values/date.h"
#include "platform/values/decimal.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace tavelorn {

/// What an import tells the user at its end: the lines of the file that it did not take over as they
/// stand, each with its number.
class ImportReport {
public:
    void note(int line, const QString& text);
    bool isEmpty() const { return entries_.isEmpty(); }
    /// "Řádek 7: ..."
    const QStringList& entries() const { return entries_; }

    /// Shows the entries in the message of the group IMPORT whose text lists them as `radky`, when there are
    /// any (with the import of the files, text_import.cpp).
    void show(int message = 30) const;

private:
    QStringList entries_;
};

/// A data line of a file of the ordering system. Field n is the text between its (2n-1)th and 2n-th double
/// quote; what stands outside quotes is no field, and a field that the line is too short for is empty. Each
/// conversion tells the report what it could not take over whole.
class QuotedLine {
public:
    QuotedLine(QByteArray bytes, int number, ImportReport& report);

    /// Of the file, counted from 1; a line cut because of its length keeps its number in both parts.
    int number() const { return number_; }
    qsizetype length() const { return bytes_.size(); }
    int quoteCount() const { return int(quotes_.size()); }

    /// From code page 852. Throws Error when it is longer than the width.
    QString code(int field, int width) const;
    /// From code page 852, as it stands.
    QString text(int field) const;
    /// Without blanks, with a decimal comma; reading ends at the first character that belongs to no number,
    /// and nothing readable is 0.
    Decimal number(int field) const;
    /// Day.month.year; an empty or unreadable one is the empty date.
    Date date(int field) const;
    /// Whether it begins with "A" or "a".
    bool flag(int field) const;
    /// Empty for an empty code and one beginning "NON"; otherwise its first letter becomes "T".
    QString vatCode(int field) const;
    /// "ROK" alone is 24 months, "2 ROKY" 24, "1 ROK" 12, and a bare number is months. Throws Error for a
    /// number of months that no whole number holds.
    int warrantyMonths(int field) const;
    /// The bytes as they stand, in the program's code page: currencies, groups and types.
    QString raw(int field) const;

    /// The text without its trailing blanks; throws Error when it is longer than the field that it goes to.
    QString fitting(const QString& text, int width, int field) const;
    /// The first byte below a blank but the tab, which no text of code page 852 holds: a file of another
    /// coding, as UTF-16 with a zero byte in every character.
    std::optional<char> controlCharacter() const;

private:
    QByteArray bytesOf(int field) const;
    Decimal numberIn(const QString& text, int field, bool tell) const;

    QByteArray bytes_;
    int number_;
    ImportReport* report_;
    std::vector<qsizetype> quotes_;
};

/// A file of the ordering system, read line by line as its readers always have: a header line of at most 254
/// bytes and a data line of at most 8,192, the rest of a longer one being the next line.
class QuotedFile {
public:
    /// Throws Error when the file cannot be read.
    explicit QuotedFile(const QString& path);
    /// A file's bytes as they stand.
    explicit QuotedFile(QByteArray bytes);

    qint64 size() const { return bytes_.size(); }
    bool atEnd() const { return position_ >= bytes_.size(); }
    /// The next line without its line end, at most `limit` bytes of it.
    QByteArray nextLine(qsizetype limit);
    /// Of the line read last.
    int lineNumber() const { return lineNumber_; }
    /// Whether the line read last was cut at its limit, its rest being the next line.
    bool cut() const { return continuing_; }
    /// The bytes that the last nextLine() went past, its line end included.
    qsizetype consumed() const { return consumed_; }

private:
    QByteArray bytes_;
    qsizetype position_ = 0;
    qsizetype consumed_ = 0;
    int lineNumber_ = 0;
    bool continuing_ = false;
};

} // namespace tavelorn
