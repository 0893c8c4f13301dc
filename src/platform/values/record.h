#pragma once

#include "platform/values/field.h"
#include "platform/values/structure.h"

#include <QList>
#include <QStringList>

#include <vector>

namespace tavelorn {

using Changes = std::vector<Change>;

/// The values of one row, detached from any table. Copying is cheap: copies share their values until one is
/// changed. Every value is fitted to its field as it is set, so a record can always be stored.
///
/// Reading or setting a field that the record lacks throws Error; has() asks first.
class Record {
public:
    /// Without fields.
    Record();
    /// Every field blank.
    explicit Record(SharedStructure structure);
    /// For a store that reads rows: the values are taken as they are, one per field.
    Record(SharedStructure structure, QList<Value> fittedValues);

    const Structure& structure() const { return *structure_; }
    const SharedStructure& sharedStructure() const { return structure_; }

    template <class T>
    T operator[](Field<T> field) const {
        if constexpr (std::is_same_v<T, QString>)
            return at(indexOf(field)).text(); // only a memo has trailing blanks, and it keeps them
        else
            return at(indexOf(field)).template as<T>();
    }

    template <class T>
    Record& set(Field<T> field, std::type_identity_t<T> value) {
        setAt(indexOf(field), Value(std::move(value)));
        return *this;
    }
    Record& set(const Changes& changes);
    Record& add(Field<Decimal> field, Decimal amount) { return set(field, (*this)[field] + amount); }

    bool has(FieldHandle field) const { return structure_->indexOf(field.id()) >= 0; }
    /// The text filled with blanks to the width of its field.
    QString padded(FieldHandle field) const { return paddedAt(indexOf(field)).text(); }
    const FieldDefinition& definition(FieldHandle field) const { return (*structure_)[indexOf(field)]; }

    // Fields that are known only at run time.
    bool has(const QString& name) const { return structure_->indexOf(name) >= 0; }
    /// Null when there is no such field.
    const FieldDefinition* find(const QString& name) const;
    const Value& value(const QString& name) const;
    Record& setValue(const QString& name, const Value& value);

    // Fields by their position in the structure.
    const Value& at(int index) const { return values_[index]; }
    /// The value as formulas and keys see it: text is filled to the field's width.
    Value paddedAt(int index) const;
    void setAt(int index, const Value& value);

    /// Takes the value of every field that `other` has under the same name and with a type that fits.
    Record& copyFrom(const Record& other);
    /// What turns `earlier` into this record: its fields that differ there.
    Changes changesSince(const Record& earlier) const;
    /// Makes every field blank.
    void clear();

    /// The same field names with the same values.
    friend bool operator==(const Record& a, const Record& b);

private:
    int indexOf(FieldHandle field) const;
    int indexOf(const QString& name) const;

    SharedStructure structure_;
    QList<Value> values_;
};

std::ostream& operator<<(std::ostream& out, const Record& record);

} // namespace tavelorn
