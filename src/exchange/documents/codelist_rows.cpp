/*
 * Moves code-list rows between a firm's tables and the lines of an exchange file, steered both
 * ways by the settings of SYEXCI00. Going out, pending rows are encoded, appended to the file and
 * only then stamped with DATEXP. Coming in, a line is decoded, matched to a present row by the
 * setting's key formula and stored if the user's rights allow it. The two directions meet in
 * DATEXP and DATOPRA: an import clears the first and renews the second, so the next export finds
 * the row pending.
 */
#include "exchange/documents/codelist_rows.h"

#include "codelists/lists/code_table.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "handles/syexci.h"
#include "platform/files/files.h"
#include "platform/formula/formula.h"
#include "platform/tables/database.h"
#include "platform/values/clock.h"
#include "platform/values/code_page.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

/// The set of a code list's table is the end of its name.
Unit listUnit(Database& firm, const QString& table) {
    // For a table named SZCISL01 all four sets become 01.
    const QString set = table.right(2);
    return Unit(firm, Sets{set, set, set, set});
}

// Days are compared, not times, and an edit on the day of the export counts as pending, since it
// may have come after it. With DATEXP 5 May, an edit on 5 May is sent again and one on 4 May is
// not. A table without DATOPRA cannot show an edit, so its rows are always pending.
bool isPending(const Record& row) {
    if (!row.has("DATEXP"))
        return true;
    const Date sent = row.value("DATEXP").date();
    return sent.isEmpty() || !row.has("DATOPRA") || sent <= row.value("DATOPRA").dateTime().date();
}

/// One code-list row as its line of the file, in the layout of its code.
QString EXPORTUJCISELNIK(const QString& code, const RecordLayout& layout, const Record& row) {
    return encodeRecord(code, "1000", layout, row);
}

Cursor settings(Database& firm) {
    return Unit(firm, Sets{}).open(syexci::table);
}

} // namespace

void exportCodeLists(Database& firm, const Layouts& layouts, const QString& file) {
    for (const Record& setting : settings(firm).all()) {
        const QString code = setting[syexci::expkod], table = setting[syexci::soubor].trimmed();
        const RecordLayout* layout = layouts.find(code, "1000");
        if (code.isEmpty() || !layout || !firm.has(table))
            continue;
        Cursor rows = firm.open(table);
        // Rows are stamped only after the append below, so a value that is too wide or a failed
        // write leaves this list's rows pending.
        std::vector<RecordNumber> sent;
        QStringList lines;
        for (const Record& row : rows.all()) {
            if (!isPending(row))
                continue;
            lines << EXPORTUJCISELNIK(code, *layout, row);
            sent.push_back(rows.recordNumber());
        }
        if (lines.isEmpty())
            continue;
        appendBytes(file, encode(lines.join("\r\n") + "\r\n"));
        if (!rows.has("DATEXP"))
            continue;
        const Unit unit = listUnit(firm, table);
        for (const RecordNumber number : sent) {
            rows.goTo(number);
            Record row = rows.record();
            row.setValue("DATEXP", Clock::today());
            rows.update(row, WriteContext(unit));
        }
    }
}

std::optional<Record> codeListSetting(Database& firm, const QString& code) {
    // A blank code would otherwise match a setting whose own code is blank.
    if (code.trimmed().isEmpty())
        return std::nullopt;
    for (const Record& setting : settings(firm).all()) {
        if (setting[syexci::expkod] == code.trimmed())
            return setting;
    }
    return std::nullopt;
}

QString ZPRACUJCISLBLOK(ImportRun& run, const Record& setting, const QString& first, BodyLines& lines) {
    const QString code = first.left(4);
    const QString own = setting[syexci::import].trimmed();
    // The setting may name a separate table for import; when that is blank, rows go into the table
    // that the export reads.
    const QString table = own.isEmpty() ? setting[syexci::soubor].trimmed() : own;
    const QString key = setting[syexci::impexpr].trimmed();
    QString line = first;
    if (!run.firm.has(table)) {
        // The block is still read to its end, so the caller goes on with the next block and not
        // with these rows.
        do
            line = lines.next();
        while (!line.isEmpty() && line.startsWith(code));
        return line;
    }
    const Unit unit = listUnit(run.firm, table);
    Cursor rows = run.firm.open(table);
    // The same formula orders the index and makes, from the decoded row, the value sought in it.
    // Without a key no row is ever found, and each accepted line is inserted as new.
    if (!key.isEmpty())
        rows.addIndex("impexpr", Formula(key));
    for (; !line.isEmpty() && line.startsWith(code); line = lines.next()) {
        const RecordLayout* layout = run.layouts.find(code, line.mid(4, 4));
        if (!layout || line.mid(4, 4) != "1000")
            continue;
        Record read = rows.newRecord();
        decodeRecord(line, *layout, read);
        const Value wanted = key.isEmpty() ? Value() : Formula(key).evaluate(read);
        const bool present = !key.isEmpty() && rows.seekValue(wanted);
        if (!mayStoreListRow(rows, present)) {
            ++run.refused;
            run.log("Věta " + wanted.as<QString>().trimmed() + " číselníku " + table +
                    " nebyla naimportována, protože ji uživatel " + session().gaktjmeno.trimmed() +
                    " nemá právo " + (present ? "opravit." : "přidat."));
            continue;
        }
        Record row = present ? rows.record() : rows.newRecord();
        for (const LayoutField& field : *layout) {
            if (row.has(field.target))
                row.setValue(field.target, read.value(field.target));
        }
        // This and DATOPRA are set after the copy loop, since the layout may carry both fields and
        // would bring in the sender's dates.
        if (row.has("DATEXP"))
            row.setValue("DATEXP", Date()); // so that the next export sends it on
        if (const FieldDefinition* changed = row.find("DATOPRA"))
            row.setValue("DATOPRA",
                         changed->type == FieldType::Date ? Value(Clock::today()) : Value(Clock::now()));
        if (present)
            rows.update(row, WriteContext(unit));
        else
            rows.insert(row, WriteContext(unit));
        // A code-list row is no document: a file of nothing else stores it and still answers that nothing
        // was received.
    }
    return line;
}

} // namespace tavelorn
