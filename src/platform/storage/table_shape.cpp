/*
 * Turns a table definition into a fixed shape with upper-case names and with its key and default
 * formulas ready to evaluate. The way in is of(), which checks the names and the number of primary
 * tags before the constructor builds the structure and, on it, a key formula for each tag.
 */
#include "platform/storage/table_shape.h"

namespace tavelorn {
namespace {

/// Letters, digits, the underscore and the `marks`.
void checkName(const QString& name, const char* ofWhat, QStringView marks = {}) {
    const auto isAllowed = [&](QChar c) { return c.isLetterOrNumber() || c == u'_' || marks.contains(c); };
    if (name.isEmpty() || !std::ranges::all_of(name, isAllowed))
        throw Error(QString("„%1“ není platné jméno %2.").arg(name, ofWhat));
}

void raiseAndCheckNames(TableDefinition& table) {
    table.name = upper(table.name);
    checkName(table.name, "tabulky", u" .-~#&()+");
    for (FieldDefinition& field : table.fields) {
        field.name = upper(field.name);
        checkName(field.name, "pole");
    }
    QStringList tagNames;
    for (TagDefinition& tag : table.tags) {
        tag.name = upper(tag.name);
        checkName(tag.name, "indexu");
        // Both names are upper case by now, so "Kod" and "KOD" clash.
        if (tagNames.contains(tag.name))
            throw Error(QString("Tabulka %1 má dva indexy jménem %2.").arg(table.name, tag.name));
        tagNames << tag.name;
    }
}

} // namespace

SharedShape TableShape::of(TableDefinition definition) {
    raiseAndCheckNames(definition);
    if (std::ranges::count(definition.tags, TagKind::Primary, &TagDefinition::kind) > 1)
        throw Error(QString("Tabulka %1 má více než jeden primární klíč.").arg(definition.name));
    return SharedShape(new TableShape(std::move(definition)));
}

// The structure is built from definition_, not from the parameter already moved from, so
// definition_ must stay declared before structure_. keys_ gets one entry for each tag in the same
// order, which lets key() use the tag's index.
TableShape::TableShape(TableDefinition definition)
    : definition_(std::move(definition)), structure_(Structure::of(definition_.fields)) {
    for (const TagDefinition& tag : definition_.tags) {
        try {
            keys_.emplace_back(Formula(tag.key), structure_);
        } catch (const Error& error) {
            throw Error(
                QString("Index %1 tabulky %2 má chybný klíč. %3").arg(tag.name, name(), error.message()));
        }
    }
    for (int i = 0; i < structure_->size(); ++i) {
        if (const QString& text = definition_.fields[i].defaultFormula; !isBlank(text))
            defaults_.emplace_back(i, Formula(text));
    }
}

int TableShape::tagIndex(const QString& name) const {
    for (std::size_t i = 0; i < definition_.tags.size(); ++i) {
        const QString& candidate = definition_.tags[i].name;
        if (candidate.size() == name.size() && candidate.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// Defaults run in field order on the row as filled so far. If A defaults to 5 and a later B to A +
// 1, B gets 6; with B first, it would read a blank A.
Record TableShape::newRecord() const {
    Record record(structure_);
    for (const auto& [field, formula] : defaults_)
        record.setAt(field, formula.evaluate(record));
    return record;
}

} // namespace tavelorn
