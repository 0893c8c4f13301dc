#pragma once

#include "platform/values/record.h"

namespace tavelorn {

/// A field's value as a message carries it: a text with "/>" as "|>" and a double quote as "˝", trimmed; a
/// number with the field's decimals; ".T." or ".F."; a date as 25.03.2009 and a moment as 25.03.2009
/// 14:05:09, with blanks for the digits of an empty one.
QString messageValue(const FieldDefinition& field, const Value& value);
/// The texts of a document's descriptions: the same replacements, but not trimmed.
QString messageText(const QString& text);

/// A moment as messages write it: 25.03.2009 14:05:09.
QString messageMoment(DateTime moment);
/// The moment of a client's reference; an empty or unreadable one is the empty moment, before every other.
DateTime referenceMoment(const QString& reference);

/// The row as one element of that name: every field in its table's order, empty ones too.
QString rowElement(const QString& name, const Record& row);
/// Writes the row as one element into the answer being written.
void ZAPIS_XML_VETU(const QString& name, const Record& row);

/// Sets the fields of `record` that the attributes name, each read by the field's own type. Names the record
/// lacks, memo fields, and values that do not read in the field's type are passed over.
void NACTI_XML_POLE(QStringView attributes, Record& record);
/// Reads the first element of that name in `text` (found outside quoted values) into `record`; a record of a
/// missing element stays as it was.
void NACTI_XML_DATA(const QString& name, QStringView text, Record& record);

} // namespace tavelorn
