/*
 * Keeps one SYDODA row per subject, found by predmet, with its JSON as compact text; read gives an
 * empty object for a subject or table that is absent, whereas write needs the table to exist,
 * which is why the set-up upgrades tables before it records anything.
 */
#include "maintenance/installation/last_shipped.h"

#include "handles/sydoda.h"
#include "maintenance/structure/whole_tables.h"

#include <QJsonDocument>

namespace tavelorn {

QJsonObject LastShipped::read(const QString& subject) const {
    if (!database_.has(sydoda::table.inSet("00")))
        return {};
    Cursor shipped = database_.open(sydoda::table.inSet("00"), "predmet");
    return shipped.seek(subject) ? QJsonDocument::fromJson(shipped[sydoda::obsah].toUtf8()).object()
                                 : QJsonObject();
}

void LastShipped::write(const QString& subject, const QJsonObject& content) {
    const Changes row{
        {sydoda::predmet, subject},
        {sydoda::obsah, QString::fromUtf8(QJsonDocument(content).toJson(QJsonDocument::Compact))}};
    Cursor shipped = database_.open(sydoda::table.inSet("00"), "predmet");
    if (shipped.seek(subject))
        shipped.update(row, asSupplied());
    else
        shipped.insert(row, asSupplied());
}

} // namespace tavelorn
