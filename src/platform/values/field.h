#pragma once

#include "platform/values/name.h"
#include "platform/values/value.h"

#include <type_traits>

namespace tavelorn {

/// The name of a field, whatever its type.
class FieldHandle {
public:
    constexpr explicit FieldHandle(const char* name) : name_(name), id_(nameId(name)) {}

    QString name() const { return QString::fromLatin1(name_); }
    constexpr NameId id() const { return id_; }

private:
    const char* name_;
    NameId id_;
};

/// A field's name and its C++ type. It holds no offset, so it works on any row that has such a field.
/// The handles of stored tables are generated from data/tables/.
template <class T>
class Field : public FieldHandle {
public:
    using Type = T;
    using FieldHandle::FieldHandle;
};

/// A new value for one field. A list of them reads {{skstlo::kod, code}, {skstlo::stav, 0}}.
struct Change {
    template <class T>
    Change(Field<T> field, std::type_identity_t<T> value) : field(field.name()), value(std::move(value)) {}

    /// For a field that is known only at run time.
    static Change named(QString field, Value value) { return Change(std::move(value), std::move(field)); }

    QString field;
    Value value;

private:
    explicit Change(Value value, QString field) : field(std::move(field)), value(std::move(value)) {}
};

/// Where a table lives; data/tables/README.md explains the kinds.
enum class TableHome { Main, Start, Firm, Documents, Partners, Stock, Items, Accounting, Unit, None };

/// The six letters that the names of a table's sets begin with: "SKSTLO" for SKSTLO01, SKSTLO02 and so on.
class TableStem {
public:
    constexpr TableStem(const char* stem, TableHome home) : stem_(stem), home_(home) {}

    QString text() const { return QString::fromLatin1(stem_); }
    constexpr TableHome home() const { return home_; }
    /// The table of a set: "SKSTLO01". Set "00" is the one table of a firm or of the installation.
    QString inSet(const QString& set) const { return text() + set; }

private:
    const char* stem_;
    TableHome home_;
};

} // namespace tavelorn
