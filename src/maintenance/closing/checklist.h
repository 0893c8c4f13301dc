#pragma once

#include <QString>

#include <vector>

namespace tavelorn {

class Database;

/// The closing checklist of a firm, SYUZAV00: one row for each step of the first group, each order,
/// consignment and production unit, stock location, balance account and result of an accounting unit, each
/// marked "ANO" (carry), "NE" or "LOCK" (fixed). The carry-overs carry only what it marks "ANO"; a missing
/// row counts as not to carry. It is the open firm's own and keeps the user's choices from one closing to the
/// next.
class ClosingChecklist {
public:
    struct Row {
        QString key; ///< trimmed
        QString state;
        QString description;
    };

    explicit ClosingChecklist(Database& firm);

    /// The state of the row with that key, which is padded as stored; empty when there is none.
    QString state(const QString& key) const;
    bool carries(const QString& key) const { return state(key) == "ANO"; }
    /// The rows whose key begins so, in key order.
    std::vector<Row> rows(const QString& prefix) const;
    /// Of a row that exists; one that has gone meanwhile is passed over.
    void setState(const QString& key, const QString& state) const;

    /// Brings the rows up to date with the firm's modules, units, locations and accounts. A row that stays
    /// keeps the user's state and its description; the first step is locked once the firm has a next one.
    void reconcile(bool hasNextFirm) const;

private:
    Database* firm_;
};

} // namespace tavelorn
