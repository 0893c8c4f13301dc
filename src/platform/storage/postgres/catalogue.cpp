/*
 * Builds the SQL that creates a store's schema and catalogue, and turns table definitions into
 * JSON text and back. fieldsText() and tagsText() write each field or tag as an array whose
 * elements are known by position alone, and definitionFrom() reads the same positions. A change of
 * order, count or type letter must therefore be made on both sides, or definitions already stored
 * can no longer be read.
 */
#include "platform/storage/postgres/catalogue.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tavelorn::postgres {
namespace {

QString compact(const QJsonArray& array) {
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Malformed JSON parses to a null document, which is not an array, so it ends as nullopt just as a
// JSON object would.
std::optional<QJsonArray> arrayIn(const QString& text) {
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    return document.isArray() ? std::optional(document.array()) : std::nullopt;
}

} // namespace

// The search path is switched right after the schema is made, so that the unqualified tables after
// it land there.
QString installSql(const QString& schema) {
    return QString(R"(
        CREATE SCHEMA %1;
        SET search_path TO %1;
        CREATE TABLE "catalogue$store" (
            format integer NOT NULL, comment text NOT NULL, commits bigint NOT NULL, structure bigint NOT NULL);
        INSERT INTO "catalogue$store" VALUES (%2, '', 0, 0);
        CREATE TABLE "catalogue$tables" (
            name text COLLATE "C" PRIMARY KEY, generation bigint NOT NULL, free boolean NOT NULL,
            fields text NOT NULL, tags text NOT NULL, last_commit bigint NOT NULL DEFAULT 0);
        CREATE TABLE "catalogue$retired" (name text PRIMARY KEY, retired xid8 NOT NULL);
    )")
        .arg(quoted(schema))
        .arg(formatVersion);
}

QString fieldsText(const TableDefinition& definition) {
    QJsonArray fields;
    for (const FieldDefinition& field : definition.fields)
        fields.append(QJsonArray{field.name, QString(QChar::fromLatin1(static_cast<char>(field.type))),
                                 field.width, field.decimals, field.defaultFormula});
    return compact(fields);
}

QString tagsText(const TableDefinition& definition) {
    QJsonArray tags;
    for (const TagDefinition& tag : definition.tags)
        tags.append(QJsonArray{tag.name, tag.key, QString(QChar::fromLatin1(static_cast<char>(tag.kind)))});
    return compact(tags);
}

std::optional<TableDefinition> definitionFrom(const QString& name, bool free, const QString& fields,
                                              const QString& tags) {
    const std::optional<QJsonArray> fieldRows = arrayIn(fields);
    const std::optional<QJsonArray> tagRows = arrayIn(tags);
    if (!fieldRows || !tagRows)
        return std::nullopt;
    TableDefinition definition{.name = name, .free = free};
    for (const QJsonValue& row : *fieldRows) {
        const QJsonArray field = row.toArray();
        const QString type = field.at(1).toString();
        // The length is tested besides contains(), which would also accept an empty string or
        // "MN", a run within the list. A row that is not an array reads as an empty one and fails
        // the size test.
        if (field.size() != 5 || type.size() != 1 || !QString("CMNILDT").contains(type))
            return std::nullopt;
        definition.fields.push_back({field.at(0).toString(), FieldType{type.front().toLatin1()},
                                     field.at(2).toInt(), field.at(3).toInt(), field.at(4).toString()});
    }
    for (const QJsonValue& row : *tagRows) {
        const QJsonArray tag = row.toArray();
        const QString kind = tag.at(2).toString();
        if (tag.size() != 3 || kind.size() != 1 || !QString("PCO").contains(kind))
            return std::nullopt;
        definition.tags.push_back(
            {tag.at(0).toString(), tag.at(1).toString(), TagKind{kind.front().toLatin1()}});
    }
    return definition;
}

} // namespace tavelorn::postgres
