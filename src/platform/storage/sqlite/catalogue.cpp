/*
 * Keeps the definitions of a store's tables in the SQLite file itself, beside the data that they
 * describe. install() lays out the catalogue in a new file and stamps it with two numbers, which
 * verify() compares when asked. add() writes a definition as one row for the table and one for
 * each field and tag, numbered by position, and find() puts it together again in that order. add()
 * and remove() run several statements and begin no transaction of their own, so a change is whole
 * only inside one that the caller holds.
 */
#include "platform/storage/sqlite/catalogue.h"

namespace tavelorn::sqlite {
namespace {

constexpr int applicationId = 0x5456'4c4e; // "TVLN"
// Compared for equality, so raising it makes verify() refuse every file stamped before.
constexpr int formatVersion = 1;

// The store's table gets its single row here, since setComment() only updates. The keys by table
// and position keep a table's fields together in their order.
constexpr const char* catalogueTables = R"(
    CREATE TABLE catalogue$store (comment TEXT NOT NULL);
    INSERT INTO catalogue$store VALUES ('');
    CREATE TABLE catalogue$tables (name TEXT PRIMARY KEY, free INTEGER NOT NULL) WITHOUT ROWID;
    CREATE TABLE catalogue$fields (
        table_name TEXT, position INTEGER, name TEXT NOT NULL, type TEXT NOT NULL, width INTEGER NOT NULL,
        decimals INTEGER NOT NULL, default_formula TEXT NOT NULL,
        PRIMARY KEY (table_name, position)) WITHOUT ROWID;
    CREATE TABLE catalogue$tags (
        table_name TEXT, position INTEGER, name TEXT NOT NULL, key_formula TEXT NOT NULL, kind TEXT NOT NULL,
        PRIMARY KEY (table_name, position)) WITHOUT ROWID;
)";

/// Field types and tag kinds are stored as their letters.
template <class Enum>
QString letterOf(Enum value) {
    return QChar::fromLatin1(static_cast<char>(value));
}

char letterAt(const Run& run, int column, std::string_view letters, const Connection& connection) {
    const std::string_view text = run.bytes(column);
    // The length is checked as well because find() looks for substrings: "MN" occurs in "CMNILDT"
    // and an empty text is found anywhere, yet neither is one letter.
    if (text.size() != 1 || letters.find(text) == std::string_view::npos)
        throw connection.error(StorageError::Reason::Damaged, "neznámý typ pole nebo indexu");
    return text.front();
}

} // namespace

void Catalogue::install() {
    // Tables and stamps are committed together, so no file carries the stamp without its
    // catalogue. The journal mode comes after COMMIT because SQLite cannot switch to WAL inside a
    // transaction.
    connection_.execute(QString("BEGIN; PRAGMA application_id = %1; PRAGMA user_version = %2; %3 COMMIT;"
                                "PRAGMA journal_mode = WAL")
                            .arg(applicationId)
                            .arg(formatVersion)
                            .arg(catalogueTables));
}

void Catalogue::verify() {
    // Goes first, as the version number means something only in a file of this program. A SQLite
    // file never stamped has 0 here and is refused.
    if (connection_.integer("PRAGMA application_id") != applicationId)
        throw connection_.error(StorageError::Reason::Damaged, "soubor neobsahuje data tohoto programu");
    if (connection_.integer("PRAGMA user_version") != formatVersion)
        throw connection_.error(StorageError::Reason::Other, "patří jiné verzi programu");
}

QStringList Catalogue::tableNames() {
    QStringList names;
    for (Run run(connection_.statement("SELECT name FROM catalogue$tables ORDER BY name")); run.step();)
        names << run.text(0);
    return names;
}

std::optional<TableDefinition> Catalogue::find(const QString& table) {
    Run entry(connection_.statement("SELECT free FROM catalogue$tables WHERE name = ?"));
    if (!entry.bind(table).step())
        return std::nullopt;
    TableDefinition definition{.name = table, .free = entry.integer(0) != 0};

    Run field(
        connection_.statement("SELECT name, type, width, decimals, default_formula FROM catalogue$fields "
                              "WHERE table_name = ? ORDER BY position"));
    for (field.bind(table); field.step();) {
        definition.fields.push_back({field.text(0), FieldType{letterAt(field, 1, "CMNILDT", connection_)},
                                     static_cast<int>(field.integer(2)), static_cast<int>(field.integer(3)),
                                     field.text(4)});
    }
    Run tag(connection_.statement(
        "SELECT name, key_formula, kind FROM catalogue$tags WHERE table_name = ? ORDER BY position"));
    for (tag.bind(table); tag.step();)
        definition.tags.push_back({tag.text(0), tag.text(1), TagKind{letterAt(tag, 2, "PCO", connection_)}});
    return definition;
}

void Catalogue::add(const TableDefinition& definition) {
    const QString& table = definition.name;
    Run(connection_.statement("INSERT INTO catalogue$tables VALUES (?, ?)"))
        .bind(table)
        .bind(definition.free)
        .step();

    // Positions start at 1 and follow the vector: three fields get 1, 2 and 3. Tags are counted
    // anew.
    for (int position = 0; const FieldDefinition& field : definition.fields) {
        Run run(connection_.statement("INSERT INTO catalogue$fields VALUES (?, ?, ?, ?, ?, ?, ?)"));
        run.bind(table).bind(++position).bind(field.name).bind(letterOf(field.type));
        run.bind(field.width).bind(field.decimals).bind(field.defaultFormula).step();
    }
    for (int position = 0; const TagDefinition& tag : definition.tags) {
        Run run(connection_.statement("INSERT INTO catalogue$tags VALUES (?, ?, ?, ?, ?)"));
        run.bind(table).bind(++position).bind(tag.name).bind(tag.key).bind(letterOf(tag.kind)).step();
    }
}

// No foreign keys link the three tables, so each is cleared by name. Rows left behind would clash
// with the positions of a later table of the same name. An unknown name deletes nothing.
void Catalogue::remove(const QString& table) {
    for (const char* sql :
         {"DELETE FROM catalogue$tables WHERE name = ?", "DELETE FROM catalogue$fields WHERE table_name = ?",
          "DELETE FROM catalogue$tags WHERE table_name = ?"})
        Run(connection_.statement(sql)).bind(table).step();
}

QString Catalogue::comment() {
    Run run(connection_.statement("SELECT comment FROM catalogue$store"));
    return run.step() ? run.text(0) : QString();
}

void Catalogue::setComment(const QString& comment) {
    Run(connection_.statement("UPDATE catalogue$store SET comment = ?")).bind(comment).step();
}

} // namespace tavelorn::sqlite
