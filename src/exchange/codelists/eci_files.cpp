/*
 * Moves code lists between the firm's tables and DBF data, as the SYEXCI settings direct. On the
 * way out takeRows picks fields and rows, and the result becomes either a block of an exchange
 * file or a DBF file of its own. On the way in eciBlocks cuts the file into blocks, settingFor
 * finds the setting of each, and merge writes the rows by the setting's key expression. DATEXP
 * links the two directions: it records when a row was sent, and isTaken decides by it whether the
 * row goes out again.
 */
#include "exchange/codelists/eci_files.h"

#include "core/context/stock_code_width.h"
#include "core/context/unit.h"
#include "core/writes/row_writes.h"
#include "core/writes/write_context.h"
#include "exchange/codelists/row_rights.h"
#include "exchange/files/dbf_rows.h"
#include "exchange/files/frame.h"
#include "handles/secret_fields.h"
#include "handles/syexci.h"
#include "platform/files/dbf_tables.h"
#include "platform/files/files.h"
#include "platform/formula/formula.h"
#include "platform/tables/database.h"
#include "platform/values/clock.h"
#include "platform/values/error.h"
#include "platform/values/text.h"

#include <algorithm>

namespace tavelorn {
namespace {

constexpr int nameWidth = 10, lengthWidth = 10;

/// The fields that say who wrote a row and when, which each installation keeps for itself.
const QStringList bookkeeping{"ZADAVAL", "DATZADA", "OPRAVIL", "DATOPRA", "DATEXP", "AJMENO", "NRREC"};

// The last two characters of the table name are its set, given here in all four places: a name
// ending in 01 gives 01 four times.
Unit listUnit(Database& firm, const QString& table) {
    const QString set = table.right(2);
    return Unit(firm, Sets{set, set, set, set});
}

Date dayOf(const Value& value) {
    return value.is(ValueType::DateTime) ? value.dateTime().date() : value.date();
}

/// The fields that a setting sends: all but the bookkeeping ones, all but those after EXCEPT, or those named;
/// never a secret, which this installation's key seals or which gives a login away.
std::vector<FieldDefinition> chosenFields(const QString& table, const Structure& structure,
                                          const QString& list) {
    // Case and spaces in the list do not matter: "kod, popis" names KOD and POPIS, and "EXCEPT
    // kod" gives the fields other than KOD. The exclusions below still apply to a field that is
    // named outright.
    const QString given = list.trimmed().toUpper();
    const bool except = given.startsWith("EXCEPT ");
    const QStringList named =
        (except ? given.mid(7) : given).split(u',', Qt::SkipEmptyParts).replaceInStrings(" ", "");
    std::vector<FieldDefinition> fields;
    for (int i = 0; i < structure.size(); ++i) {
        const FieldDefinition& field = structure[i];
        const bool listed = named.contains(field.name);
        if (bookkeeping.contains(field.name) || field.type == FieldType::Memo ||
            isSecretField(table, field.name) ||
            (given.isEmpty() ? false
             : except        ? listed
                             : !listed))
            continue;
        fields.push_back(field);
    }
    return fields;
}

/// Whether a mode of new ("N") or new and changed ("A") rows takes the row.
bool isTaken(const QString& mode, const Record& row) {
    // A row never sent is always taken. For mode A, whole days are compared: a row sent on the
    // 10th goes again if changed on the 10th or later, but not if changed on the 9th. The day of
    // creation counts only when there is no day of change.
    const Date sent = dayOf(row.value("DATEXP"));
    if (sent.isEmpty())
        return true;
    if (mode == u"N")
        return false;
    const Date changed = row.has("DATOPRA") ? dayOf(row.value("DATOPRA")) : Date();
    const Date made = row.has("DATZADA") ? dayOf(row.value("DATZADA")) : Date();
    return changed.isEmpty() ? !made.isEmpty() && made >= sent : changed >= sent;
}

/// The rows of the setting's table that `mode` takes, in the setting's fields, appended to `file`. Rows taken
/// by the modes of new or changed rows are marked as sent.
void takeRows(Database& firm, const Record& setting, const QString& mode, DbfTable& file) {
    const QString table = setting[syexci::soubor].trimmed();
    Cursor rows = firm.open(table);
    // In other modes, or when the table has no DATEXP, the condition alone decides and no row is
    // marked as sent.
    const bool byDate = (mode == u"N" || mode == u"A") && rows.has("DATEXP");
    QString condition = setting[syexci::exppodm].trimmed();
    // The condition may be written with a leading FOR, which is not part of the formula: "FOR
    // STAV>0" is evaluated as "STAV>0".
    if (condition.startsWith("FOR ", Qt::CaseInsensitive))
        condition = condition.mid(4).trimmed();
    const std::optional<Formula> meets =
        condition.isEmpty() ? std::nullopt : std::optional(Formula(condition));
    const std::vector<FieldDefinition> fields =
        chosenFields(table, rows.newRecord().structure(), setting[syexci::exppole]);
    // A file that already has columns keeps them, so appended rows fit the old layout; a column
    // that the table lacks gets an empty value. The setting's fields matter only for a new file,
    // where text widths are held to the 1 to 254 that a DBF text field can have.
    if (file.fields.empty()) {
        for (const FieldDefinition& field : fields) {
            DbfField exchanged = dbfField(field);
            if (exchanged.type == 'C')
                exchanged.width = std::clamp(exchangedWidth(table, field), 1, 254);
            file.fields.push_back(exchanged);
        }
    }
    std::vector<RecordNumber> taken;
    for (const Record& row : rows.all()) {
        if ((meets && !meets->evaluate(row).logical()) || (byDate && !isTaken(mode, row)))
            continue;
        std::vector<Value>& values = file.rows.emplace_back();
        for (const DbfField& field : file.fields) {
            const Value& value = row.has(field.name) ? row.value(field.name) : Value();
            if (field.type == 'C' && keepsStockCodes(table) && isStockCodeName(field.name) &&
                value.is(ValueType::Text))
                refuseUnexchangeable(field.name, value.text(), field.width);
            // A time of day is cut off, leaving the date alone.
            values.push_back(value.is(ValueType::DateTime) ? Value(value.dateTime().date()) : value);
        }
        file.deleted.push_back(false);
        taken.push_back(rows.recordNumber());
    }
    if (byDate) {
        const Unit unit = listUnit(firm, table);
        // Marking waits until the walk over the rows has ended, because it moves the same cursor
        // and changes the rows being walked.
        for (const RecordNumber number : taken) {
            rows.goTo(number);
            rows.modify([](Record& row) { row.setValue("DATEXP", Clock::today()); }, WriteContext(unit));
        }
    }
}

QByteArray blockOf(Database& firm, const Record& setting) {
    DbfTable file;
    takeRows(firm, setting, setting[syexci::exportovat].trimmed(), file);
    const QByteArray body = writeDbf(file, {.codePageMark = 0x64}, 852);
    // The block's header is the table name in 10 characters and the body's length in bytes,
    // right-aligned in 10; eciBlocks reads the same two widths.
    return padded(setting[syexci::soubor], nameWidth).toLatin1() +
           QString::number(body.size()).rightJustified(lengthWidth, u' ').toLatin1() + body;
}

/// Rows that the user may not write are left, as the list's buttons would not let them, and named in `left`.
void merge(Database& firm, const Record& setting, const DbfTable& received, QStringList* left,
           ReceivedRowRights& rights, bool asSent = false) {
    const QString table = setting[syexci::soubor].trimmed();
    const Formula key(setting[syexci::impexpr].trimmed());
    const Unit unit = listUnit(firm, table);
    Cursor rows = firm.open(table);
    // The index is built on the same expression that is evaluated on the received row, so
    // seekValue can tell whether the row exists here.
    rows.addIndex("impexpr", key);
    for (std::size_t index = 0; index < received.rows.size(); ++index) {
        Record read = rows.newRecord();
        takeDbfRow(read, received, index);
        const Value wanted = key.evaluate(read);
        const bool present = rows.seekValue(wanted);
        // Asked while the cursor still stands where seekValue left it, on the existing row if
        // there is one.
        if (!rights.allow(rows, read, present)) {
            if (left)
                *left << table + " " + wanted.as<QString>().trimmed() +
                             (present ? ": větu nemáte právo opravit" : ": větu nemáte právo přidat");
            continue;
        }
        // An existing row is the starting point, so fields that the file does not carry keep their
        // values here. Received bookkeeping and secret fields are passed over even if the sender
        // put them in.
        Record row = present ? rows.record() : rows.newRecord();
        for (const DbfField& field : received.fields) {
            if (row.has(field.name) && !bookkeeping.contains(field.name) && !isSecretField(table, field.name))
                row.setValue(field.name, read.value(field.name));
        }
        // Stamped before the block below, so that the dates set there are the ones that stand.
        stampChanged(row);
        if (asSent) {
            // So that the next export of changed rows does not send the row back.
            if (row.has("DATOPRA"))
                row.setValue("DATOPRA", DateTime(Clock::today() - 1));
            if (row.has("DATEXP"))
                row.setValue("DATEXP", Clock::today());
        }
        if (present) {
            rows.update(row, WriteContext(unit));
        } else {
            stampCreated(row);
            rows.insert(row, WriteContext(unit));
        }
    }
}

// The first setting with this name in its import field wins. One without a key expression is
// skipped, since merge could not match rows by it.
std::optional<Record> settingFor(Database& firm, const QString& name) {
    for (const Record& setting : Unit(firm, Sets{}).open(syexci::table).all()) {
        if (setting[syexci::import].trimmed() == name.trimmed() &&
            !setting[syexci::impexpr].trimmed().isEmpty())
            return setting;
    }
    return std::nullopt;
}

} // namespace

void writeJournalCodeList(Database& firm, const Record& setting, const QString& path) {
    const QString mode = setting[syexci::expkod1].trimmed();
    // Appending makes sense only where sent rows are marked; in the other cases the whole list is
    // taken again and replaces the file.
    const bool appends =
        (mode == u"N" || mode == u"A") && firm.open(setting[syexci::soubor].trimmed()).has("DATEXP");
    DbfTable file = appends && fileExists(path) ? readDbf(readBytes(path)) : DbfTable();
    // Brings the deletion marks to one per row before takeRows adds a row and a mark together.
    file.deleted.resize(file.rows.size(), false);
    takeRows(firm, setting, mode, file);
    writeBytes(path, writeDbf(file, {.codePageMark = 0x64}, 852));
}

bool mergeReceivedCodeList(Database& firm, const QString& name, const DbfTable& received, QStringList* left) {
    const std::optional<Record> setting = settingFor(firm, name);
    if (!setting || !firm.has((*setting)[syexci::soubor].trimmed()))
        return false;
    // Passing true as the last argument makes merge date the rows as already sent, which
    // readCodeLists does not do.
    ReceivedRowRights rights(firm);
    merge(firm, *setting, received, left, rights, true);
    return true;
}

std::optional<std::vector<EciBlock>> eciBlocks(const QByteArray& file) {
    qsizetype at = 0;
    // The two letters alone do not prove a frame, since a block's table name could begin with
    // them; the third byte and the length must fit too. Otherwise the blocks are read from the
    // first byte. A frame that OVERIMPSB turns down rejects the whole file.
    if (file.startsWith("EE") || file.startsWith("ES")) {
        if (file.size() >= frameLength && file[2] == 5) {
            if (!OVERIMPSB(file, "ECI"))
                return std::nullopt;
            at = frameLength;
        }
    }
    std::vector<EciBlock> blocks;
    // A block at 0 with length 123 has its table in bytes 20 to 142, and the next block starts at
    // 143. A length that is no number, is negative or runs past the end rejects the file. An empty
    // file gives an empty list, not a failure.
    while (at < file.size()) {
        bool number = false;
        const qsizetype length = file.mid(at + nameWidth, lengthWidth).trimmed().toLongLong(&number);
        const qsizetype start = at + nameWidth + lengthWidth;
        if (!number || length < 0 || start + length > file.size())
            return std::nullopt;
        blocks.push_back({QString::fromLatin1(file.mid(at, nameWidth)), file.mid(start, length)});
        at = start + length;
    }
    return blocks;
}

void writeCodeLists(Database& firm, const QString& file, bool withoutFrame) {
    QByteArray body;
    for (const Record& setting : Unit(firm, Sets{}).open(syexci::table).all()) {
        if (!setting[syexci::exportovat].trimmed().isEmpty() && firm.has(setting[syexci::soubor].trimmed()))
            body += blockOf(firm, setting);
    }
    // What the file already holds stays in front of the new blocks, so a caller that wants a fresh
    // file has to remove it first.
    const QByteArray before = fileExists(file) ? readBytes(file) : QByteArray();
    const QByteArray content = before + body;
    writeBytes(file, withoutFrame ? content : frameOf(content, *frameKindFor("ECI")) + content);
}

bool readCodeLists(Database& firm, const QByteArray& file, QStringList* left) {
    const std::optional<std::vector<EciBlock>> blocks = eciBlocks(file);
    if (!blocks)
        return false;
    // The tables are all read before the first row is merged, so a damaged block near the end
    // leaves the firm's data untouched. Blocks without a usable setting or table are passed over
    // and not named in left.
    std::vector<std::pair<Record, DbfTable>> merged;
    for (const EciBlock& block : *blocks) {
        const std::optional<Record> setting = settingFor(firm, block.name);
        if (!setting || !firm.has((*setting)[syexci::soubor].trimmed()))
            continue;
        try {
            merged.emplace_back(*setting, readDbf(block.table));
        } catch (const Error&) {
            return false;
        }
    }
    ReceivedRowRights rights(firm);
    for (const auto& [setting, table] : merged)
        merge(firm, setting, table, left, rights);
    return true;
}

} // namespace tavelorn
