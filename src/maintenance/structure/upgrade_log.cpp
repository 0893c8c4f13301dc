/*
 * Gathers the lines of an upgrade in memory, in the order of the calls, and appends them to
 * INSTDB.TXT when the log is destroyed. The methods for fields and tags only word their lines;
 * write() sets them in by the kind of line.
 */
#include "maintenance/structure/upgrade_log.h"

#include "core/failures.h"
#include "platform/files/files.h"

namespace tavelorn {
namespace {

/// No field may be null or has a rule of its own, so those places of the line are always the same.
QString described(const FieldDefinition& field) {
    // The formula is filled in last, so a "%1" inside it is not taken for a place to fill.
    return QString("%1(%2,%3)  NOT NULL  ověření  zpráva  DEFAULT %4")
        .arg(QChar(char(field.type)))
        .arg(field.width)
        .arg(field.decimals)
        .arg(field.defaultFormula);
}

QString described(const TagDefinition& tag, const QString& table) {
    return tag.name + " = " + tag.key + " tabulky " + table;
}

} // namespace

UpgradeLog::~UpgradeLog() {
    // An exception must not leave a destructor, which may be running because of another one; that
    // would end the program. A log without lines does not touch the file.
    try {
        if (!text_.isEmpty())
            appendText("INSTDB.TXT", text_);
    } catch (const std::exception& failure) {
        logFailure(failure);
    }
}

void UpgradeLog::write(Indent indent, const QString& text) {
    // The values of Indent are the numbers of spaces. The break comes before the line, so appended
    // text starts on a line of its own.
    text_ += "\r\n" + QString(indent, u' ') + text;
}

void UpgradeLog::fieldAdded(const FieldDefinition& field, const QString& table) {
    write(OfDetail, "Přidání položky " + field.name + " " + described(field) + "  do tabulky " + table);
}

void UpgradeLog::fieldAltered(const FieldDefinition& old, const FieldDefinition& field,
                              const QString& table) {
    write(OfDetail, "Aktualizace položky " + field.name + " z " + described(old) + " tabulky " + table);
    // With a field name of ten characters, 47 spaces put "na" right under the "z" of the line
    // above: 16 + 20 + 10 + 1.
    write(Continued, "na " + described(field));
}

void UpgradeLog::tagDropped(const TagDefinition& tag, const QString& table) {
    const char* what = tag.kind == TagKind::Primary ? "Odstravěn primární klíč " : "Odstravěn index ";
    write(OfDetail, what + described(tag, table));
}

void UpgradeLog::tagCreated(const TagDefinition& tag, const QString& table) {
    const char* what = tag.kind == TagKind::Primary     ? "Vytvořen primární klíč "
                       : tag.kind == TagKind::Candidate ? "Vytvořen kandidatní index "
                                                        : "Vytvořen index ";
    write(OfDetail, what + described(tag, table));
}

} // namespace tavelorn
