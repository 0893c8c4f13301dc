/*
 * Writes the selected alias as XML, with a row element for each combination of related rows that
 * meets the condition. The walk moves the work areas themselves: skipRelated steps them, and
 * writeAlias then reads the record on which each alias stands. The selected alias is left at its
 * end.
 */
#include "platform/report/xml.h"

#include "platform/tables/cursor.h"
#include "platform/tables/work_areas.h"
#include "platform/values/error.h"
#include "platform/values/structure.h"

#include <QFile>
#include <QXmlStreamWriter>

namespace tavelorn::report {
namespace {

QString xmlText(const Value& value, const FieldDefinition& field) {
    switch (value.type()) {
    case ValueType::Logical: return value.logical() ? "true" : "false";
    case ValueType::Number: return value.number().toString(field.decimals);
    case ValueType::Date:
        // Month and day are padded to two digits, so 5 March 2024 gives 2024-03-05; an empty date
        // gives empty text.
        if (const Date date = value.date(); !date.isEmpty())
            return QString("%1-%2-%3")
                .arg(date.year())
                .arg(date.month(), 2, 10, QChar(u'0'))
                .arg(date.day(), 2, 10, QChar(u'0'));
        return {};
    case ValueType::Text: return value.text().trimmed();
    default: return value.toDisplay();
    }
}

/// An alias and, inside its element, nothing more: the related aliases follow it as siblings, so that a
/// reader finds every table of the row at one depth.
void writeAlias(QXmlStreamWriter& xml, const QString& alias) {
    const Cursor& rows = workAreas::get(alias);
    xml.writeStartElement(alias.toLower());
    // An alias at its end has no record to read; its element is still written, but empty.
    if (!rows.atEnd()) {
        const Record& row = rows.record();
        for (int field = 0; field < row.structure().size(); ++field)
            xml.writeTextElement(row.structure()[field].name.toLower(),
                                 xmlText(row.at(field), row.structure()[field]));
    }
    xml.writeEndElement();
    // Depth first: if A has the children B and C, and B has D, the order is A, B, D, C.
    for (const Relation& relation : workAreas::relations(alias))
        writeAlias(xml, relation.child);
}

} // namespace

void writeDataXml(const QString& path, const RunOptions& options) {
    const QString alias = workAreas::selected();
    // Checked before the file is opened, because opening empties an existing one.
    if (alias.isEmpty())
        throw Error("Pro výstup dat není vybrána žádná tabulka.");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QString("Soubor %1 nelze zapsat.").arg(path));
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("data");
    xml.writeAttribute("alias", alias.toUpper());
    Cursor& rows = workAreas::get(alias);
    rows.top();
    for (bool more = !rows.atEnd(); more; more = workAreas::skipRelated(alias)) {
        if (!options.condition.evaluate().logical())
            continue;
        xml.writeStartElement("row");
        writeAlias(xml, alias);
        xml.writeEndElement();
    }
    rows.goToEnd();
    xml.writeEndElement();
    xml.writeEndDocument();
    // The writer only remembers a failed write, and flush brings out what the file still buffers,
    // so both are asked before the output counts as written.
    if (xml.hasError() || !file.flush())
        throw Error(QString("Soubor %1 nelze zapsat.").arg(path));
}

} // namespace tavelorn::report
