/*
 * Matches file names to a fixed list of journaled tables and turns a row's key into text and back.
 * journalKey pads each field to its width and seekJournalKey cuts the text at the same widths, so
 * both rely on the order of keyFields.
 */
#include "exchange/journal/journaled_tables.h"

#include "platform/tables/cursor.h"

#include <QRegularExpression>

namespace tavelorn {

const std::vector<JournaledTable>& journaledTables() {
    static const std::vector<JournaledTable> tables{
        {"OBPRTN", "partner", {"JEDNNO", "KOD"}},
        {"SKCISL", "kod", {"KOD"}},
        {"VKCISL", "kod", {"KOD"}},
        {"SYPOHB", "doklad", {"DOKLAD"}},
        {"SYDESC", "doklad", {"DOKLAD", "TYP"}},
        {"SKPZHB", "cislopz", {"CISLOPZ"}},
        {"SKUCHB", "cislouc", {"CISLOUC"}},
        {"SKZBHB", "cislozb", {"CISLOZB"}},
        {"SKROHB", "cisloro", {"CISLORO"}},
        {"UCKOHB", "ident", {"IDENT"}},
    };
    return tables;
}

const JournaledTable* journaledTable(const QString& soubor) {
    const QString name = soubor.trimmed().toUpper();
    // A six-letter stem and a two-character set number: "SKPZHB01" passes, a bare "SKPZHB" does
    // not.
    if (name.size() != 8)
        return nullptr;
    for (const JournaledTable& table : journaledTables()) {
        if (name.startsWith(table.stem))
            return &table;
    }
    return nullptr;
}

QString journalKey(const JournaledTable& table, const Record& row) {
    QString key;
    for (const QString& field : table.keyFields)
        key += row.paddedAt(row.structure().indexOf(field)).text();
    return key;
}

bool seekJournalKey(Cursor& rows, const JournaledTable& table, const QString& idvety) {
    // The blank record is there for its field widths: with widths 3 and 5 the pieces start at 0
    // and 3.
    const Record blank = rows.newRecord();
    KeyPieces pieces;
    int at = 0;
    for (const QString& field : table.keyFields) {
        const int width = blank.find(field)->width;
        pieces.emplace_back(idvety.mid(at, width));
        at += width;
    }
    rows.orderBy(table.tag);
    return rows.seekKey(pieces);
}

bool isPlainTableFile(const QString& name) {
    // Neither a slash nor a second dot can match, which refuses names with a path.
    static const QRegularExpression plain("^[A-Za-z0-9_]{1,10}\\.[Dd][Bb][Ff]$");
    return plain.match(name).hasMatch();
}

} // namespace tavelorn
