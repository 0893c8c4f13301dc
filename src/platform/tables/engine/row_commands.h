#pragma once

#include <QString>

/// The commands with which an administrator's function moves and changes rows (docs/formulas.md). Each gets
/// the text that follows its leading words.
namespace tavelorn::rowCommands {

void select(const QString& text);
void go(const QString& text);
void skip(const QString& text);
void seek(const QString& text);
void locate(const QString& text);
void replace(const QString& text);
void setOrder(const QString& text);

} // namespace tavelorn::rowCommands
