#include "platform/values/record.h"

#include <algorithm>
#include <ostream>

namespace tavelorn {
namespace {

const SharedStructure& noFields() {
    static const SharedStructure structure = Structure::of({});
    return structure;
}

[[noreturn]] void noSuchField(const QString& name) {
    throw Error(QString("Pole %1 neexistuje.").arg(upper(name)));
}

/// Stricter than Value's own equality, because the trailing blanks of a memo are part of it.
bool sameContent(const Value& a, const Value& b) {
    return a.is(ValueType::Text) && b.is(ValueType::Text) ? a.text() == b.text() : a == b;
}

} // namespace

Record::Record() : structure_(noFields()) {}

Record::Record(SharedStructure structure) : structure_(std::move(structure)) {
    clear();
}

Record::Record(SharedStructure structure, QList<Value> fittedValues)
    : structure_(std::move(structure)), values_(std::move(fittedValues)) {
    if (values_.size() != structure_->size())
        throw Error("Počet hodnot neodpovídá počtu polí záznamu.");
}

Record& Record::set(const Changes& changes) {
    for (const Change& change : changes)
        setValue(change.field, change.value);
    return *this;
}

const FieldDefinition* Record::find(const QString& name) const {
    const int index = structure_->indexOf(name);
    return index < 0 ? nullptr : &(*structure_)[index];
}

const Value& Record::value(const QString& name) const {
    return at(indexOf(name));
}

Record& Record::setValue(const QString& name, const Value& value) {
    setAt(indexOf(name), value);
    return *this;
}

Value Record::paddedAt(int index) const {
    const FieldDefinition& field = (*structure_)[index];
    if (field.type == FieldType::Text)
        return tavelorn::padded(at(index).text(), field.width);
    return at(index);
}

void Record::setAt(int index, const Value& value) {
    values_[index] = (*structure_)[index].fitted(value);
}

Record& Record::copyFrom(const Record& other) {
    if (structure_ == other.structure_)
        return *this = other;
    // A table made in the shape of another, as a report's result, takes its rows whole.
    if (structure_->fields() == other.structure_->fields()) {
        values_ = other.values_;
        return *this;
    }
    for (int index = 0; index < structure_->size(); ++index) {
        const FieldDefinition& field = (*structure_)[index];
        const int source = other.structure_->indexOf(field.name);
        if (source >= 0 && field.accepts(other.at(source).type()))
            setAt(index, other.at(source));
    }
    return *this;
}

Changes Record::changesSince(const Record& earlier) const {
    Changes changes;
    for (int index = 0; index < structure_->size(); ++index) {
        const QString& name = (*structure_)[index].name;
        const int before = structure_ == earlier.structure_ ? index : earlier.structure_->indexOf(name);
        if (before < 0 || !sameContent(at(index), earlier.at(before)))
            changes.push_back(Change::named(name, at(index)));
    }
    return changes;
}

void Record::clear() {
    values_ = structure_->blanks();
}

int Record::indexOf(FieldHandle field) const {
    const int index = structure_->indexOf(field.id());
    if (index < 0)
        noSuchField(field.name());
    return index;
}

int Record::indexOf(const QString& name) const {
    const int index = structure_->indexOf(name);
    if (index < 0)
        noSuchField(name);
    return index;
}

bool operator==(const Record& a, const Record& b) {
    if (a.values_.size() != b.values_.size())
        return false;
    if (a.structure_ != b.structure_)
        return a.changesSince(b).empty();
    if (a.values_.isSharedWith(b.values_))
        return true;
    return std::ranges::equal(a.values_, b.values_, sameContent);
}

std::ostream& operator<<(std::ostream& out, const Record& record) {
    out << '{';
    for (int index = 0; index < record.structure().size(); ++index)
        out << (index > 0 ? ", " : "") << record.structure()[index].name.toStdString() << ": "
            << record.at(index);
    return out << '}';
}

} // namespace tavelorn
