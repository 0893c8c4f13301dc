/*
 * Keeps an item's work text in up to four pieces of 50 characters and builds the document's log
 * from such texts. workText joins the pieces and writeWorkText cuts a text back into them, both
 * finding a piece through isPiece. loggedWork only returns the new log, for a key such as
 * workLineKey gives; storing it is left to the caller.
 */
#include "service/items/work_log.h"

#include "core/access/rights.h"
#include "handles/skkomp.h"
#include "platform/values/czech.h"

namespace tavelorn {
namespace {

constexpr int pieceLength = 50, pieceCount = 4, firstRow = 1000;
constexpr QChar lineEnd = u'\r', hardSpace = QChar(0xa0);

/// Blanks off both ends, but not the line ends that part the log's lines.
QString withoutBlanks(const QString& text) {
    // trimmed() would also take the carriage return that ends the last line, and the line appended
    // next would run on from it.
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

bool isPiece(const Record& row, const QString& itemKey, int piece) {
    return row[skkomp::cislopz].trimmed() == itemKey.trimmed() && row[skkomp::detno] == firstRow + piece;
}

} // namespace

bool logsWork(const Unit& unit) {
    return upper(IsprisText("POLWDNO", placeOf(unit)).trimmed()) == u"K1";
}

QString workText(EditedDocument& document, const QString& itemKey, bool stored) {
    Cursor* copy = document.components();
    // Without a working copy reading falls back on the stored rows, whereas writeWorkText throws.
    Cursor rows = stored || !copy ? document.unit().open(skkomp::table, "CISLOPZ") : copy->clone();
    QString text;
    for (int piece = 0; piece < pieceCount; ++piece) {
        const bool found = rows.locate(
            [&](const Record& row) { return !row[skkomp::zruseno] && isPiece(row, itemKey, piece); });
        // A missing piece counts as 50 blanks, so that later ones keep their place: with pieces 0
        // and 2 alone, the latter still starts at 100.
        text +=
            found ? rows[skkomp::koment].leftJustified(pieceLength, u' ', true) : QString(pieceLength, u' ');
    }
    return text.trimmed();
}

void writeWorkText(EditedDocument& document, const QString& itemKey, const QString& text) {
    Cursor* copy = document.components();
    if (!copy)
        throw Error("Doklad nemá pracovní kopii rozkladu položek.");
    // Padded or cut to exactly 200 characters; a text of 120 fills pieces 0 and 1, puts 20
    // characters into piece 2 and leaves piece 3 blank.
    const QString whole = text.leftJustified(workTextLength, u' ', true);
    Cursor rows = copy->clone();
    for (int piece = 0; piece < pieceCount; ++piece) {
        const QString part = whole.mid(piece * pieceLength, pieceLength);
        // Cancelled rows match here too, unlike in workText, so a piece that is filled again
        // revives its row instead of inserting a second one with the same DETNO.
        const bool found = rows.locate([&](const Record& row) { return isPiece(row, itemKey, piece); });
        if (!part.trimmed().isEmpty() && found)
            rows.update({{skkomp::koment, part}, {skkomp::zmena, true}, {skkomp::zruseno, false}});
        else if (!part.trimmed().isEmpty())
            rows.insert({{skkomp::cislopz, itemKey},
                         {skkomp::detno, firstRow + piece},
                         {skkomp::koment, part},
                         {skkomp::zmena, true}});
        else if (found)
            rows.update({{skkomp::zmena, true}, {skkomp::zruseno, true}});
    }
}

QString workLineKey(const Date& date, const QString& user) {
    return czech::date(date) + hardSpace + u'-' + hardSpace + user.trimmed();
}

QString loggedWork(const QString& log, const QString& key, const QString& work) {
    const QString line = key + " - " + work.trimmed() + lineEnd;
    const qsizetype at = log.indexOf(key);
    if (at < 0)
        return withoutBlanks(log) + line;
    const qsizetype end = log.indexOf(lineEnd, at);
    // A last line without its carriage return has nothing after it; otherwise the old line end is
    // skipped, as the new line brings its own.
    const QString after = end < 0 ? QString() : log.mid(end + 1);
    return withoutBlanks(log.left(at)) + line + after;
}

} // namespace tavelorn
