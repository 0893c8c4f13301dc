#pragma once

#include <QString>

#include <compare>
#include <iosfwd>

namespace tavelorn {

/// Twelve characters: module (2), unit (2) and an eight-digit serial. All twelve, blank ones too, are the
/// prefix of the keys of the document's items, so the empty number never finds another document's rows.
class DocumentNumber {
public:
    static constexpr int width = 12;

    DocumentNumber() = default;
    /// The first twelve characters, so the key of an item gives the number of its document.
    explicit DocumentNumber(const QString& text);
    DocumentNumber(const QString& module, const QString& unit, int serial);

    bool isEmpty() const { return text_.isEmpty(); }
    /// Without trailing blanks.
    const QString& text() const { return text_; }
    QString padded() const;

    QString module() const;
    QString unit() const;
    /// 0 when the last eight characters are not digits.
    int serial() const;

    /// The twenty-character key of this document's item `number`.
    QString itemKey(int number) const;
    /// Whether `key` is the key of one of this document's items.
    bool owns(const QString& key) const { return DocumentNumber(key) == *this; }
    /// The number as a cancelled row carries it.
    DocumentNumber lowered() const;

    bool operator==(const DocumentNumber&) const = default;
    std::weak_ordering operator<=>(const DocumentNumber& other) const;

private:
    QString text_;
};

std::ostream& operator<<(std::ostream& out, const DocumentNumber& number);

} // namespace tavelorn
