#include "platform/values/value.h"

#include "platform/values/array.h"
#include "platform/values/czech.h"
#include "platform/values/object.h"

#include <ostream>

namespace tavelorn {
namespace {

[[noreturn]] void wrongType(ValueType wanted, ValueType found) {
    throw Error(
        QString("Nesouhlasí typ: očekává se %1, ale hodnota je %2.").arg(typeName(wanted), typeName(found)));
}

template <class T>
int order(const T& a, const T& b) {
    const auto result = a <=> b;
    return result < 0 ? -1 : result > 0;
}

bool sameText(QStringView a, QStringView b) {
    if (a.size() < b.size())
        std::swap(a, b);
    // Not startsWith(), for which a null text does not begin with an empty one.
    return a.first(b.size()) == b &&
           std::ranges::all_of(a.sliced(b.size()), [](QChar c) { return c == u' '; });
}

bool sameCells(const Array& a, const Array& b) {
    // An array may hold itself, so inner arrays are the same only when they are one.
    return a.columns() == b.columns() && std::ranges::equal(a, b, [](const Value& x, const Value& y) {
               return x.is(ValueType::Array) && y.is(ValueType::Array) ? &x.array() == &y.array() : x == y;
           });
}

} // namespace

QString typeName(ValueType type) {
    switch (type) {
    case ValueType::Logical: return "logická hodnota";
    case ValueType::Number: return "číslo";
    case ValueType::Text: return "text";
    case ValueType::Date: return "datum";
    case ValueType::DateTime: return "datum a čas";
    case ValueType::Object: return "objekt";
    case ValueType::Array: return "pole hodnot";
    }
    return {};
}

struct Value::ObjectLink {
    Object* object = nullptr;
    std::weak_ptr<void> lifetime;
    std::shared_ptr<Object> owned;
};

Value::Value(Object* object)
    : data_(std::make_shared<ObjectLink>(
          ObjectLink{object, object ? object->lifetime() : std::weak_ptr<void>()})) {}

Value::Value(std::shared_ptr<Object> object) : Value(object.get()) {
    std::get<std::shared_ptr<ObjectLink>>(data_)->owned = std::move(object);
}

Value::Value(Array array) : data_(std::make_shared<Array>(std::move(array))) {}

Value Value::blank(ValueType type) {
    switch (type) {
    case ValueType::Logical: return false;
    case ValueType::Number: return Decimal();
    case ValueType::Text: return QString();
    case ValueType::Date: return Date();
    case ValueType::DateTime: return DateTime();
    case ValueType::Object: return static_cast<Object*>(nullptr);
    case ValueType::Array: return Array();
    }
    return {};
}

ValueType Value::type() const {
    using enum ValueType;
    static constexpr ValueType ofAlternative[] = {Logical, Number, Text, Date, DateTime, Object, Array};
    return ofAlternative[data_.index()];
}

bool Value::isEmpty() const {
    switch (type()) {
    case ValueType::Logical: return !logical();
    case ValueType::Number: return number().isZero();
    case ValueType::Text: return isBlank(text());
    case ValueType::Date:
    case ValueType::DateTime: return date().isEmpty();
    case ValueType::Object: return object() == nullptr;
    case ValueType::Array: return false;
    }
    return false;
}

bool Value::logical() const {
    if (const auto* held = std::get_if<bool>(&data_))
        return *held;
    wrongType(ValueType::Logical, type());
}

Decimal Value::number() const {
    if (const auto* held = std::get_if<Decimal>(&data_))
        return *held;
    wrongType(ValueType::Number, type());
}

const QString& Value::text() const {
    if (const auto* held = std::get_if<QString>(&data_))
        return *held;
    wrongType(ValueType::Text, type());
}

Date Value::date() const {
    if (const auto* held = std::get_if<Date>(&data_))
        return *held;
    if (const auto* held = std::get_if<DateTime>(&data_))
        return held->date();
    wrongType(ValueType::Date, type());
}

DateTime Value::dateTime() const {
    if (const auto* held = std::get_if<DateTime>(&data_))
        return *held;
    if (const auto* held = std::get_if<Date>(&data_))
        return DateTime(*held);
    wrongType(ValueType::DateTime, type());
}

Object* Value::object() const {
    if (const auto* link = std::get_if<std::shared_ptr<ObjectLink>>(&data_))
        return (*link)->lifetime.expired() ? nullptr : (*link)->object;
    wrongType(ValueType::Object, type());
}

Array& Value::array() const {
    if (const auto* held = std::get_if<std::shared_ptr<Array>>(&data_))
        return **held;
    wrongType(ValueType::Array, type());
}

QString Value::toDisplay() const {
    switch (type()) {
    case ValueType::Logical: return logical() ? ".T." : ".F.";
    case ValueType::Number: return number().toString().replace(u'.', u',');
    case ValueType::Text: return text();
    case ValueType::Date: return czech::date(date());
    case ValueType::DateTime: return czech::dateTime(dateTime());
    case ValueType::Object:
    case ValueType::Array: break;
    }
    return u'(' + typeName(type()) + u')';
}

bool operator==(const Value& a, const Value& b) {
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case ValueType::Text: return sameText(a.text(), b.text());
    case ValueType::Object: return a.object() == b.object();
    case ValueType::Array: return sameCells(a.array(), b.array());
    default: return a.data_ == b.data_;
    }
}

int compare(const Value& a, const Value& b) {
    switch (a.type()) {
    case ValueType::Logical: return order(a.logical(), b.logical());
    case ValueType::Number: return order(a.number(), b.number());
    case ValueType::Text: return compareText(a.text(), b.text());
    case ValueType::Date:
    case ValueType::DateTime: return order(a.dateTime(), b.dateTime());
    case ValueType::Object:
    case ValueType::Array: break;
    }
    throw Error(QString("Nesouhlasí typ: %1 nelze řadit.").arg(typeName(a.type())));
}

std::ostream& operator<<(std::ostream& out, const Value& value) {
    switch (value.type()) {
    case ValueType::Number: return out << value.number();
    case ValueType::Text: return out << '"' << value.text().toStdString() << '"';
    case ValueType::Date: return out << value.date();
    case ValueType::DateTime: return out << value.dateTime();
    default: return out << value.toDisplay().toStdString();
    }
}

} // namespace tavelorn
