#pragma once

#include "consistency/module.h"
#include "core/writes/write_context.h"
#include "platform/formula/registry.h"
#include "support/books_test.h"

namespace tavelorn {

/// A new firm whose rows a test writes past the database rules, to give a consistency test something to find.
class PlantedRows : public BooksTest {
protected:
    PlantedRows() { damage.replica = true; }

    /// On the first row with this key, in the stock set of the firm's units.
    Cursor row(TableStem table, const QString& tag, const KeyPieces& key) const {
        Cursor rows = books.unit("SK").open(table, tag);
        if (!rows.seekKey(key))
            throw Error("No such row in " + table.text());
        return rows;
    }
    void plant(Cursor row, const Changes& changes) const { row.update(changes, damage); }
    void plantNew(TableStem table, const Changes& changes) const {
        books.unit("SK").open(table).insert(changes, damage);
    }

    TestResult run(ConsistencyTest test, const TestOptions& options = {}) const {
        return runConsistencyTest(test, firm.database(), options);
    }
    /// What the run logged, a line each, with runs of blanks as one blank.
    static QStringList simpleLines(const QString& report) {
        QStringList lines;
        for (const QString& line : report.split("\r\n", Qt::SkipEmptyParts))
            lines << line.simplified();
        return lines;
    }
    /// The lines that hold this text.
    static QStringList linesWith(const QString& report, const QString& text) {
        return simpleLines(report).filter(text);
    }

    WriteContext damage;
};

/// A number of a log line: right-aligned in twelve characters, "3,00".
inline QString n12(const QString& figure) {
    return QString("%1").arg(figure, 12);
}

} // namespace tavelorn
