#pragma once

#include "platform/values/date.h"
#include "platform/values/decimal.h"
#include "platform/values/document_number.h"
#include "platform/values/error.h"
#include "platform/values/text.h"

#include <memory>
#include <variant>

namespace tavelorn {

class Array;
class Object;

/// The letters are those that TYPE() gives in a formula.
enum class ValueType : char {
    Logical = 'L',
    Number = 'N',
    Text = 'C',
    Date = 'D',
    DateTime = 'T',
    Object = 'O',
    Array = 'A',
};

/// For messages: "číslo", "text", "datum".
QString typeName(ValueType type);

/// A value whose type is known only at run time. There is no null: a value that nobody gave is false.
class Value {
public:
    Value() = default;
    template <std::same_as<bool> Logical> // so that no pointer turns into a logical value
    Value(Logical logical) : data_(logical) {}
    Value(int number) : data_(Decimal(number)) {}
    Value(qint64 number) : data_(Decimal(number)) {}
    Value(double) = delete;
    Value(Decimal number) : data_(number) {}
    Value(QString text) : data_(std::move(text)) {}
    Value(const char* text) : data_(QString::fromUtf8(text)) {}
    Value(const DocumentNumber& number) : data_(number.padded()) {}
    Value(Date date) : data_(date) {}
    Value(DateTime moment) : data_(moment) {}
    /// Refers to an object that someone else owns, and notices when it is gone.
    Value(Object* object);
    /// Keeps the object alive.
    Value(std::shared_ptr<Object> object);
    /// Copies of the value share the array.
    Value(Array array);

    /// False, 0, empty text, the empty date or date-time.
    static Value blank(ValueType type);

    ValueType type() const;
    bool is(ValueType wanted) const { return type() == wanted; }
    /// False, 0, blank text, an empty date or an object that is gone.
    bool isEmpty() const;

    // Each of these throws Error when the value has another type. A date and a date-time convert.
    bool logical() const;
    Decimal number() const;
    const QString& text() const;
    Date date() const;
    DateTime dateTime() const;
    /// Null when the object is gone.
    Object* object() const;
    Array& array() const;

    /// The value as one of bool, int, Decimal, QString, DocumentNumber, Date, DateTime or Value. Text comes
    /// without its trailing blanks, as C++ reads it everywhere.
    template <class T>
    T as() const;

    /// As a user would read it: "12,5", "16.03.2026", ".T.".
    QString toDisplay() const;

    /// The same type and content; trailing blanks of text do not count.
    friend bool operator==(const Value& a, const Value& b);

private:
    struct ObjectLink;
    std::variant<bool, Decimal, QString, Date, DateTime, std::shared_ptr<ObjectLink>, std::shared_ptr<Array>>
        data_;
};

// clang-format off
template <> inline bool Value::as() const { return logical(); }
template <> inline int Value::as() const { return number().toInt(); }
template <> inline Decimal Value::as() const { return number(); }
template <> inline QString Value::as() const { return trimmedRight(text()); }
template <> inline DocumentNumber Value::as() const { return DocumentNumber(text()); }
template <> inline Date Value::as() const { return date(); }
template <> inline DateTime Value::as() const { return dateTime(); }
template <> inline Value Value::as() const { return *this; }
// clang-format on

/// The order of keys and sorted results: negative, 0 or positive. Throws Error unless the types match; a date
/// matches a date-time.
int compare(const Value& a, const Value& b);

std::ostream& operator<<(std::ostream& out, const Value& value);

} // namespace tavelorn
