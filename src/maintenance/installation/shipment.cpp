/*
 * Turns the data folder into lists of shipped tables, each with its definition under the installed
 * name and its rows. readShipment builds the main list from the table templates, and adds the rows
 * of SYSPRS and TRIDY that follow from those templates and the class names. readSample takes that
 * list and returns the firm tables that a sample has rows for, laid over the template's.
 * fingerprintOf hashes the folder's content, which lets the set-up tell whether anything needs
 * reading at all.
 */
#include "maintenance/installation/shipment.h"

#include "handles/sysprs.h"
#include "handles/tridy.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/storage/table_shape.h"
#include "platform/values/text.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace tavelorn {
namespace {

// With the stem ABCDEF the name is ABCDEF in the start folder, ABCDEF00 in MAIN or for a table of
// home Firm, and ABCDEF01, the first set, for a table with sets. A MAIN stem that is not six
// characters long is used as it stands.
QString installedName(const TableTemplate& table) {
    switch (table.home) {
    case TableHome::Start: return table.stem;
    case TableHome::Main: return table.stem.size() == 6 ? table.stem + "00" : table.stem;
    case TableHome::Firm: return table.stem + "00";
    case TableHome::None: return table.stem;
    default: return table.stem + "01";
    }
}

/// The module whose units are the sets of a table; empty for a table that has no sets.
QString moduleWithSetsOf(const TableTemplate& table) {
    switch (table.home) {
    case TableHome::Documents:
    case TableHome::Partners: return "DO";
    case TableHome::Stock:
    case TableHome::Items: return "SK";
    case TableHome::Accounting: return "UC";
    case TableHome::Unit: return table.stem.left(2);
    default: return {};
    }
}

/// Every table with sets is registered for its module. A row written in data/ only adds the other fields.
void registerUnitTables(ShippedRows& registry, const Record& blank,
                        const std::vector<TableTemplate>& tables) {
    registry.key = {sysprs::prefix.name(), sysprs::soubor.name()};
    for (const TableTemplate& table : tables) {
        const QString module = moduleWithSetsOf(table);
        if (module.isEmpty())
            continue;
        const auto stemOf = [](const Record& row) { return row[sysprs::prefix] + row[sysprs::soubor]; };
        // The stem ABCDEF matches a row with the prefix AB and the soubor CDEF. Without such a row
        // a blank one is appended; with one, its other fields stay, but its module is overwritten
        // by the one worked out here.
        auto row = std::ranges::find(registry.rows, table.stem, stemOf);
        if (row == registry.rows.end())
            row = registry.rows.insert(row, blank);
        row->set({{sysprs::modul, module},
                  {sysprs::prefix, table.stem.left(2)},
                  {sysprs::soubor, table.stem.mid(2)}});
    }
}

void listClasses(ShippedRows& classes, const Record& blank, const QStringList& names) {
    classes.key = {tridy::trida.name()};
    for (const QString& name : names)
        classes.rows.push_back(Record(blank).set(tridy::trida, name));
}

void addFolder(QCryptographicHash& hash, const QString& folder) {
    for (const QString& file : listFiles(folder)) {
        const QByteArray content = readBytes(folder + file);
        // Name and size go in before the content, so that bytes cannot move from one file to the
        // next unnoticed: a file a.toml of 3 bytes gives "a.toml:3:" and then its bytes.
        hash.addData(QString("%1:%2:").arg(file).arg(content.size()).toUtf8());
        hash.addData(content);
    }
    for (const QString& inner : listFolders(folder)) {
        hash.addData((inner + "/").toUtf8());
        addFolder(hash, asFolder(folder + inner));
    }
}

bool hasSets(TableHome home) {
    return home != TableHome::Main && home != TableHome::Start && home != TableHome::Firm &&
           home != TableHome::None;
}

/// The sets of the files <stem>NN.toml of a sample folder. Set 01 is the table's own file, <stem>.toml.
QStringList ownSetsOf(const QString& sampleFolder, const QString& stem) {
    // With the stem abcdef, abcdef02.toml gives 02, while abcdef.toml lacks the digits and is
    // passed over.
    static const QRegularExpression numbered("^[a-z0-9_]{6}([0-9]{2})\\.toml$");
    QStringList sets;
    for (const QString& file : listFiles(sampleFolder, stem + "*.toml")) {
        const QRegularExpressionMatch match = numbered.match(lower(file));
        if (!match.hasMatch() || !lower(file).startsWith(stem))
            continue;
        if (match.captured(1) == u"01")
            throw Error(sampleFolder + file + ": řádky jednotky 01 patří do souboru " + stem + ".toml.");
        sets << match.captured(1);
    }
    return sets;
}

/// The template's rows of the table with those of the sample's file or folder `name`.
ShippedTable withSampleRows(const ShippedTable& table, const QString& sampleFolder, const QString& name) {
    const Record blank = TableShape::of(table.definition)->newRecord();
    const ShippedRows own = readShippedRows(sampleFolder, name, blank);
    ShippedRows rows = table.rows;
    // Without template rows there is no key to match by, so the sample's key serves.
    if (rows.rows.empty())
        rows.key = own.key;
    for (const Record& row : own.rows) {
        const auto same = std::ranges::find(rows.rows, rows.identityOf(row),
                                            [&](const Record& each) { return rows.identityOf(each); });
        // A matching row takes over just the fields that the sample's row fills, so a sample
        // cannot blank a field that the template fills.
        if (same == rows.rows.end())
            rows.rows.push_back(row);
        else
            same->set(row.changesSince(blank));
    }
    return {table.home, table.definition, std::move(rows)};
}

} // namespace

std::vector<ShippedTable> readShipment(const QString& dataFolder, const QStringList& classNames) {
    const std::vector<TableTemplate> tables = readTableTemplates(dataFolder + "tables");
    std::vector<ShippedTable> shipment;
    for (const TableTemplate& table : tables) {
        if (table.home == TableHome::None && !table.shared)
            continue;
        const SharedShape shape = TableShape::of(table.definition.named(installedName(table)));
        const bool isOfFirm = table.home != TableHome::Start && table.home != TableHome::Main;
        const Record blank = shape->newRecord();

        ShippedRows rows = readShippedRows(dataFolder + (isOfFirm ? "template" : "main"), table.stem, blank);
        if (table.stem == sysprs::table.text())
            registerUnitTables(rows, blank, tables);
        else if (table.stem == tridy::table.text())
            listClasses(rows, blank, classNames);
        shipment.push_back({table.home, shape->definition(), std::move(rows)});
    }
    return shipment;
}

QStringList sampleFolders(const QString& dataFolder) {
    const QString samples = asFolder(dataFolder) + "samples";
    return folderExists(samples) ? listFolders(samples) : QStringList();
}

std::vector<ShippedTable> readSample(const QString& sampleFolder, const std::vector<ShippedTable>& shipment) {
    std::vector<ShippedTable> sample;
    for (const ShippedTable& table : shipment) {
        const bool isOfFirm = table.home != TableHome::Start && table.home != TableHome::Main;
        // Undoes installedName: ABCDEF01 gives abcdef. A table of home None has no set number to
        // cut off, so its whole name is taken.
        const QString stem =
            lower(table.home == TableHome::None ? table.definition.name : table.definition.name.left(6));
        if (!isOfFirm)
            continue;
        if (fileExists(sampleFolder + stem + ".toml") || folderExists(sampleFolder + stem))
            sample.push_back(withSampleRows(table, sampleFolder, stem));
        if (hasSets(table.home)) {
            for (const QString& set : ownSetsOf(sampleFolder, stem)) {
                // Starts from the template's rows in `table`, not from those that the sample's
                // <stem>.toml adds, so the file of a set must itself hold whatever it shares with
                // that one beyond the template.
                ShippedTable own = withSampleRows(table, sampleFolder, stem + set);
                own.definition = own.definition.named(upper(stem) + set);
                own.ownSet = true;
                sample.push_back(std::move(own));
            }
        }
    }
    return sample;
}

QString fingerprintOf(const QString& dataFolder, const QStringList& classNames) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    addFolder(hash, dataFolder);
    // Names are hashed in the given order, so the same classes in another order count as a change.
    hash.addData(classNames.join(u' ').toUtf8());
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace tavelorn
