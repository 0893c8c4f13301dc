#pragma once

#include "platform/storage/table_definition.h"

namespace tavelorn {

/// INSTDB.TXT, which tells what upgrades did to databases. The lines are appended when the scope ends, so
/// they are there after a failure too.
class UpgradeLog {
public:
    enum Indent { OfDatabase = 8, OfTable = 12, OfDetail = 16, Continued = 47 };

    UpgradeLog() = default;
    UpgradeLog(const UpgradeLog&) = delete;
    UpgradeLog& operator=(const UpgradeLog&) = delete;
    ~UpgradeLog();

    void write(Indent indent, const QString& text);

    void fieldAdded(const FieldDefinition& field, const QString& table);
    void fieldAltered(const FieldDefinition& old, const FieldDefinition& field, const QString& table);
    void tagDropped(const TagDefinition& tag, const QString& table);
    void tagCreated(const TagDefinition& tag, const QString& table);

private:
    QString text_;
};

} // namespace tavelorn
