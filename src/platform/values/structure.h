#pragma once

#include "platform/values/name.h"
#include "platform/values/value.h"

#include <QList>

#include <memory>
#include <vector>

namespace tavelorn {

enum class FieldType : char {
    Text = 'C',    ///< of a fixed width
    Memo = 'M',    ///< text of any length, never padded or trimmed
    Number = 'N',  ///< the width counts the sign, the point and the decimals
    Integer = 'I', ///< a number without decimals that C++ reads as int
    Logical = 'L',
    Date = 'D',
    DateTime = 'T',
};

struct FieldDefinition {
    QString name; ///< upper case
    FieldType type = FieldType::Text;
    int width = 0;
    int decimals = 0;
    QString defaultFormula; ///< gives the field's value in a new row; empty for a blank

    /// From a type as data/tables/ writes it: "C 10", "N 14,2", "I 3", "L", "D", "T", "M". Throws Error.
    static FieldDefinition parse(const QString& name, const QString& type);
    QString typeText() const;

    ValueType valueType() const;
    /// Whether fitted() takes values of that type.
    bool accepts(ValueType offered) const;
    /// Whether a number, rounded to the decimals, fits the width, so that fitted() takes it.
    bool holds(const Decimal& number) const;

    /// The value as the field holds it: text is cut to the width and loses its trailing blanks, a character
    /// outside code page 1250 becomes "?", a number is rounded to the decimals, a date and a date-time
    /// convert. Throws Error, naming the field, for another type and for a number that does not fit.
    Value fitted(const Value& value) const;

    bool operator==(const FieldDefinition&) const = default;
};

/// The ordered fields of a row. It never changes, and all rows of a table share one.
class Structure {
public:
    /// Throws Error when two fields have the same name.
    static std::shared_ptr<const Structure> of(std::vector<FieldDefinition> fields);

    const std::vector<FieldDefinition>& fields() const { return fields_; }
    int size() const { return static_cast<int>(fields_.size()); }
    const FieldDefinition& operator[](int index) const { return fields_[index]; }

    /// -1 when there is no such field.
    int indexOf(NameId name) const { return slots_[slotOf(name)].index; }
    int indexOf(QStringView name) const { return indexOf(nameId(name)); }

    /// The blank value of every field, shared by the rows that begin blank until one is written.
    const QList<Value>& blanks() const { return blanks_; }

private:
    struct Slot {
        NameId name{};
        int index = -1;
    };

    explicit Structure(std::vector<FieldDefinition> fields);

    /// The slot that holds the name, or the free one where it belongs.
    std::size_t slotOf(NameId name) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = (static_cast<std::uint64_t>(name) >> 20) & mask;
        while (slots_[slot].index >= 0 && slots_[slot].name != name)
            slot = (slot + 1) & mask;
        return slot;
    }

    std::vector<FieldDefinition> fields_;
    QList<Value> blanks_;
    std::vector<Slot> slots_; // an open hash table: every field read goes through it
};

using SharedStructure = std::shared_ptr<const Structure>;

} // namespace tavelorn
