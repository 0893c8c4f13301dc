/*
 * Keeps a document's free texts as rows whose typ holds one type character followed by a sequence
 * character. Reading walks the document's rows in DOKLAD order and picks those of the type.
 * Writing first collects the record numbers of these rows, then overwrites them in order, inserts
 * what does not fit in them and removes those left without text. The long form depends on the
 * fixed piece length in both directions: text is cut by it and padded to it again when joined.
 */
#include "documents/details/descriptions.h"

#include "handles/sydesc.h"

namespace tavelorn {
namespace {

constexpr int pieceLength = descriptionPieceLength;

// Only the first character counts, so "AB" selects the rows of "A". An empty type is a blank,
// which is why the callers compare with the padded field.
QString descriptionType(const QString& type) {
    return type.isEmpty() ? QString(" ") : type.left(1);
}

/// The rows of the type, in key order, for writing.
std::vector<RecordNumber> rowsOfType(Cursor& rows, const DocumentNumber& doklad, const QString& type) {
    // Record numbers are gathered before any write, because writing typ or removing a row could
    // disturb a walk that is still going on in key order.
    std::vector<RecordNumber> found;
    rows.setRange({doklad});
    for (bool more = rows.top(); more; more = rows.next()) {
        if (rows.record().padded(sydesc::typ).startsWith(descriptionType(type)))
            found.push_back(rows.recordNumber());
    }
    return found;
}

// A row that can no longer be reached is inserted anew, so the text is stored either way.
void put(Cursor& rows, std::optional<RecordNumber> row, const DocumentNumber& doklad, const QString& typ,
         const QString& text) {
    if (row && rows.goTo(*row)) {
        rows.update({{sydesc::typ, typ}, {sydesc::popis, text}});
    } else {
        rows.insert({{sydesc::doklad, doklad}, {sydesc::typ, typ}, {sydesc::popis, text}});
    }
}

} // namespace

// The fallback names set 01 for documents, stock, items and accounting alike, so a document whose
// module and unit are not found still gets a usable unit.
Unit descriptionUnit(Database& firm, const DocumentNumber& doklad) {
    if (std::optional<Unit> unit = Unit::find(firm, doklad.module(), doklad.unit()))
        return *unit;
    return Unit(firm, Sets{.documents = "01", .stock = "01", .items = "01", .accounting = "01"});
}

// There is no upper limit: 9 gives "9" and 10 gives ":", the next character.
QChar descriptionSequence(int k) {
    return QChar(u'0' + k);
}

QStringList descriptionRows(const Unit& unit, const DocumentNumber& doklad, const QString& type) {
    QStringList texts;
    for (const Record& row : unit.open(sydesc::table, "DOKLAD").startingWith(doklad)) {
        if (row.padded(sydesc::typ).startsWith(descriptionType(type)))
            texts.append(row[sydesc::popis]);
    }
    return texts;
}

// Pads a shorter text to 200 characters and leaves a longer one whole.
QString descriptionPiece(const Record& row) {
    return QString(row[sydesc::popis]).leftJustified(pieceLength, u' ');
}

QString longDescription(const Unit& unit, const DocumentNumber& doklad, const QString& type) {
    // The blanks that end a piece belong to the text; only those of the whole text go.
    QString text;
    for (const Record& row : unit.open(sydesc::table, "DOKLAD").startingWith(doklad)) {
        if (row.padded(sydesc::typ).startsWith(descriptionType(type)))
            text += descriptionPiece(row);
    }
    // Only blanks are cut, not line breaks. A text of 250 characters comes back as two padded
    // pieces, 400 characters, and loses the last 150 here.
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

void writeLongDescription(const Unit& unit, const DocumentNumber& doklad, const QString& type,
                          const QString& text) {
    Cursor rows = unit.open(sydesc::table, "DOKLAD");
    const std::vector<RecordNumber> existing = rowsOfType(rows, doklad, type);
    // Rounds up: 450 characters give 649 / 200 = 3 pieces, of 200, 200 and 50. An empty text gives
    // 199 / 200 = 0, so the first loop is skipped and the second removes every row of the type.
    const int pieces = (int(text.size()) + pieceLength - 1) / pieceLength;
    for (int k = 0; k < pieces; ++k) {
        const std::optional<RecordNumber> row =
            k < static_cast<int>(existing.size()) ? std::optional(existing[k]) : std::nullopt;
        put(rows, row, doklad, descriptionType(type) + descriptionSequence(k),
            text.mid(k * pieceLength, pieceLength));
    }
    for (std::size_t k = pieces; k < existing.size(); ++k) {
        if (rows.goTo(existing[k]))
            rows.remove();
    }
}

void writeDescriptionLines(const Unit& unit, const DocumentNumber& doklad, const QString& type,
                           const QStringList& lines) {
    Cursor rows = unit.open(sydesc::table, "DOKLAD");
    const std::vector<RecordNumber> existing = rowsOfType(rows, doklad, type);
    // `line` pairs a text with its old row, while `k` numbers the texts that are kept. For "a",
    // "", "c" over three rows, the first gets 0, the second is removed and the third gets 1, so no
    // gap is left in the sequence.
    int k = 0;
    for (int line = 0; line < 5; ++line) {
        // Lines missing from a short list count as empty, so their rows are removed too.
        const QString text = line < lines.size() ? lines[line] : QString();
        if (line < static_cast<int>(existing.size())) {
            if (text.trimmed().isEmpty()) {
                if (rows.goTo(existing[line]))
                    rows.remove();
            } else {
                put(rows, existing[line], doklad, descriptionType(type) + descriptionSequence(k++), text);
            }
        } else if (!text.trimmed().isEmpty()) {
            put(rows, std::nullopt, doklad, descriptionType(type) + descriptionSequence(k++), text);
        }
    }
}

} // namespace tavelorn
