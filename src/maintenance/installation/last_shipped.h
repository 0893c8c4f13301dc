#pragma once

#include "platform/tables/database.h"

#include <QJsonObject>

namespace tavelorn {

/// What the set-up last brought into a database, by subject: the rows of a table, the layouts, the
/// fingerprint. It is kept in that very database, in SYDODA, so the two are always of one version, in a copy
/// or a backup too.
class LastShipped {
public:
    explicit LastShipped(Database& database) : database_(database) {}

    /// Empty when nothing was.
    QJsonObject read(const QString& subject) const;
    void write(const QString& subject, const QJsonObject& content);

    QString fingerprint() const { return read("OTISK").value("data").toString(); }
    void setFingerprint(const QString& fingerprint) { write("OTISK", {{"data", fingerprint}}); }

    /// The folder of a further template that a firm took its starting rows from; empty for VZOR\.
    QString rowsFolder() const { return read("VZOR").value("data").toString(); }
    void setRowsFolder(const QString& folder) { write("VZOR", {{"data", folder}}); }

private:
    Database& database_;
};

} // namespace tavelorn
