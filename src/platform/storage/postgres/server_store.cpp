// Finding, making, opening and removing a store on a server through its pointer file.

#include "platform/files/files.h"
#include "platform/files/group_files.h"
#include "platform/files/paths.h"
#include "platform/storage/postgres/catalogue.h"
#include "platform/storage/postgres/pointer.h"
#include "platform/storage/postgres/postgres_store.h"
#include "platform/storage/server_logins.h"
#include "platform/storage/store_support.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace tavelorn {
namespace postgres {
namespace {

using Reason = StorageError::Reason;

// Starts with "#", so readPointer passes over it when the file is read back.
constexpr const char* pointerHeading = "# Tabulky této složky jsou na databázovém serveru.\n";

// Only lower-case ASCII letters, digits and underscores of the name survive, so "Sklad 2" gives
// "sklad2_" and eight hex digits. The random part, padded with zeros on the left, keeps stores of
// like names apart and leaves a usable name even when nothing of the given one survives.
QString newSchemaName(const QString& name) {
    return name.toLower().remove(QRegularExpression("[^a-z0-9_]")) + u'_' +
           QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, u'0');
}

} // namespace

Pointer readPointer(const QString& path) {
    Pointer pointer;
    const QString text = onFiles(path, [&] { return QString::fromUtf8(readBytes(path)); });
    for (const QString& line : text.split(u'\n')) {
        // Split at the first equals sign only, so a value may hold more of them: "server = host=a"
        // gives "host=a". When a name comes twice, the later line wins.
        const qsizetype equals = line.indexOf(u'=');
        if (line.trimmed().startsWith(u'#') || equals < 0)
            continue;
        const QString name = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (name == "server")
            pointer.server = value;
        else if (name == "schema")
            pointer.schema = value;
    }
    // We make the names of this form, and none other goes into a statement.
    if (!QRegularExpression("^[a-z0-9_]{1,60}$").match(pointer.schema).hasMatch())
        throw storeError(Reason::Damaged, path, "chybí v něm platné jméno schématu");
    return pointer;
}

// Gives the folder joined with the first pointer file listed, or nothing when the folder does not
// exist or holds none.
std::optional<QString> pointerIn(const QString& folder) {
    const QStringList files =
        folderExists(folder) ? listFiles(folder, QString("*") + pointerSuffix) : QStringList();
    return files.isEmpty() ? std::nullopt : std::optional(asFolder(folder) + files.front());
}

std::unique_ptr<Store> openPointed(const QString& pointerPath) {
    const Pointer pointer = readPointer(pointerPath);
    return std::make_unique<PostgresStore>(pointer.server, pointerPath, pointer.schema);
}

void removePointed(const QString& pointerPath) {
    const Pointer pointer = readPointer(pointerPath);
    // The schema goes before the file. If the server refuses, the pointer stays and the removal
    // can be tried again; if only the file's removal fails, IF EXISTS lets a second run pass over
    // the schema already gone.
    Connection(pointer.server, pointerPath)
        .execute("DROP SCHEMA IF EXISTS " + quoted(pointer.schema) + " CASCADE");
    onFiles(pointerPath, [&] { removeFile(pointerPath); });
}

} // namespace postgres

std::unique_ptr<Store> createServerStore(const QString& folder, const QString& server, const QString& name) {
    using namespace postgres;
    if (const std::optional<QString> existing = storeNameIn(folder))
        throw StorageError(Reason::Other, QString("Ve složce %1 už je databáze %2.").arg(folder, *existing));
    const QString path = asFolder(folder) + upper(name) + pointerSuffix;
    checkServerAddress(server, path);

    const QString schema = newSchemaName(name);
    {
        // One transaction, so that a failure in the install or the grants stops before COMMIT and
        // leaves no half-made schema.
        Connection connection(server, path);
        connection.execute("BEGIN;" + installSql(schema) + schemaGrantsSql(schema) + "COMMIT");
    }
    // Written only after the schema is committed, so a pointer never names one that was not made.
    onFiles(path, [&] {
        makeGroupFolder(folder);
        writeBytes(resolvePath(path),
                   (QString(pointerHeading) + "server = " + server + "\nschema = " + schema + "\n").toUtf8());
    });
    // Reads back the file just written, so a new store passes the same check of its schema name as
    // one opened later.
    return openPointed(path);
}

} // namespace tavelorn
