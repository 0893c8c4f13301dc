/*
 * Brings changes in shipped rows into tables that users also edit, by comparing three states: the
 * rows recorded in SYDODA at the last merge, those shipped now, and those in the table. mergeRows
 * reads the record and builds a Merge, applies it to the sets concerned, and then stores the
 * present rows as the next record. Rows are compared as JSON of the fields that differ from a
 * blank row, and matched by the shipped key.
 */
#include "maintenance/installation/merging_rows.h"

#include "maintenance/installation/last_shipped.h"
#include "maintenance/structure/upgrade.h"
#include "maintenance/structure/whole_tables.h"

#include <QJsonArray>

namespace tavelorn {
namespace {

/// Locking a row, or saving it unchanged, does not make it the user's.
bool isBookkeeping(const QString& field) {
    static const QStringList fields{"NRREC", "AJMENO", "ZADAVAL", "DATZADA", "OPRAVIL", "DATOPRA"};
    return fields.contains(field);
}

/// The fields in which a row differs from a new one, as text. It stays the same when the table gains a field.
QJsonObject contentOf(const Record& row, const Record& blank) {
    QJsonObject content;
    for (int index = 0; index < row.structure().size(); ++index) {
        const QString& field = row.structure()[index].name;
        if (row.at(index) != blank.at(index) && !isBookkeeping(field))
            content.insert(field, row.at(index).toDisplay());
    }
    return content;
}

QJsonObject recordOf(const ShippedTable& table) {
    const Record blank = TableShape::of(table.definition)->newRecord();
    QJsonArray rows;
    for (const Record& row : table.rows.rows)
        rows << contentOf(row, blank);
    // No rows give an empty object, the same as LastShipped::read gives for an unknown subject, so
    // a table that has never shipped rows ends mergeRows at its first comparison.
    return rows.isEmpty() ? QJsonObject() : QJsonObject{{"key", table.rows.key.join(u',')}, {"rows", rows}};
}

/// The step from the rows that were last shipped to the present ones.
class Merge {
public:
    // When a table no longer ships rows at all, the key comes from the old record, as it is still
    // needed to recognise the rows to withdraw. `rows` must be the vector that `now` was made
    // from, because the two are paired by index.
    Merge(const QJsonObject& before, const QJsonObject& now, const std::vector<Record>& rows)
        : key_(upper((now.isEmpty() ? before : now).value("key").toString()).split(u',')) {
        for (const QJsonValue& content : before.value("rows").toArray())
            before_.insert(identityOf(content.toObject()), content.toObject());
        const QJsonArray contents = now.value("rows").toArray();
        for (qsizetype index = 0; index < contents.size(); ++index) {
            const QJsonObject content = contents[index].toObject();
            order_ << identityOf(content);
            now_.insert(order_.back(), {content, rows[index]});
        }
    }

    void applyTo(Cursor table, WithdrawnRows withdrawn) const {
        const Record blank = table.newRecord();
        QSet<QString> present;
        for (const Record& row : table.all()) {
            const QJsonObject content = contentOf(row, blank);
            const QString identity = identityOf(content);
            present << identity;
            // Say row A was shipped with the name x and now has y: a row A still holding x goes to
            // follow and gets y, but one that the user has set to z differs from the record and is
            // left.
            if (const auto last = before_.find(identity); last != before_.end() && *last == content)
                follow(table, identity, withdrawn);
        }
        for (const QString& identity : order_) {
            // An identity that is in the old record but not in the table was deleted or given
            // another key by the user, so it is not inserted again.
            if (!before_.contains(identity) && !present.contains(identity))
                unlessInTheWay([&] { table.insert(now_.find(identity)->row, asSupplied()); });
        }
    }

private:
    struct Shipped {
        QJsonObject content;
        Record row;
    };

    QString identityOf(const QJsonObject& content) const {
        QString identity;
        // The tab keeps the parts apart: without it the keys A, BC and AB, C would both read ABC.
        for (const QString& field : key_)
            identity += content.value(field).toString() + u'\t';
        return identity;
    }

    /// For the current row, which is as it was last shipped.
    void follow(Cursor& table, const QString& identity, WithdrawnRows withdrawn) const {
        const auto shipped = now_.find(identity);
        if (shipped == now_.end()) {
            if (withdrawn == WithdrawnRows::Remove)
                table.remove(asSupplied());
        } else if (shipped->content != before_.value(identity)) {
            const auto takeOver = [&](Record& row) {
                // Goes through the blank fields as well as the filled ones, so a field that has
                // become blank in the shipment is blanked here too.
                for (const FieldDefinition& field : shipped->row.structure().fields()) {
                    if (!isBookkeeping(field.name))
                        row.setValue(field.name, shipped->row.value(field.name));
                }
            };
            unlessInTheWay([&] { table.modify(takeOver, asSupplied()); });
        }
    }

    /// A user's row that has taken the same unique key wins.
    static void unlessInTheWay(const std::function<void()>& write) {
        try {
            write();
        } catch (const StorageError& failure) {
            if (failure.reason != StorageError::Reason::DuplicateKey)
                throw;
        }
    }

    QStringList key_;
    QHash<QString, QJsonObject> before_;
    QHash<QString, Shipped> now_;
    QStringList order_;
};

} // namespace

void mergeRows(Database& database, const ShippedTable& table, WithdrawnRows withdrawn,
               const QStringList& ownSets) {
    LastShipped last(database);
    const QJsonObject before = last.read(table.definition.name), now = recordOf(table);
    if (before == now)
        return;
    const Merge merge(before, now, table.rows.rows);
    const QString& name = table.definition.name;
    QStringList sets = table.ownSet ? QStringList{name} : setsOf(database, name);
    sets.removeIf(
        [&](const QString& set) { return !database.has(set) || (!table.ownSet && ownSets.contains(set)); });
    for (const QString& set : sets)
        merge.applyTo(database.open(set), withdrawn);
    last.write(table.definition.name, now);
}

} // namespace tavelorn
