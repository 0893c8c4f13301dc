#pragma once

#include "platform/storage/table_definition.h"
#include "platform/values/value.h"

namespace tavelorn {

class Database;

/// The width of stock codes that the tables ship with, and that every exchange file keeps whatever the firm's
/// own width: a partner reads its files by it.
inline constexpr int shippedCodeWidth = 15;

/// Whether the table's KOD and its kin are codes of stock or work items; a few tables have codes of their own
/// under that name.
bool keepsStockCodes(const QString& table);
/// Whether the name is one of a stock or work item's code (KOD, KODSEST and their kin).
bool isStockCodeName(const QString& name);
/// Whether a field of the table holds the code of a stock or work item: the fields that a firm keeps at its
/// own code width, KODLEN of its row, when that is wider.
bool isStockCodeField(const QString& table, const FieldDefinition& field);

/// The definition with its stock code fields as wide as `width`, where they are narrower.
TableDefinition withCodeWidth(TableDefinition table, int width);

/// The width that a field of the table has in an exchange file: a stock code keeps the shipped width.
int exchangedWidth(const QString& table, const FieldDefinition& field);
/// Throws Error, naming the code and the field, for a stock code longer than an exchange file holds: cut, it
/// would name another item at the partner's.
void refuseUnexchangeable(const QString& field, const QString& code, int width);
void refuseUnexchangeable(const QString& table, const FieldDefinition& field, const Value& value);

/// The firm's code width as its structure holds it: the widest KOD of its item lists, at least the shipped
/// one.
int codeWidthOf(Database& firm);

} // namespace tavelorn
