/*
 * Keeps one long text as rows of up to 200 characters, ordered by a character from the space to
 * the tilde. load() joins them and remembers the text and the code, and save() cuts the text up
 * again if either has changed since.
 */
#include "codelists/locations/long_description.h"

#include "handles/skjlde.h"

namespace tavelorn {
namespace {

constexpr int pieceWidth = 200;
constexpr char16_t firstPiece = u' ', lastPiece = u'~';

} // namespace

LongDescription::LongDescription(const Unit& unit, TableStem table) : pieces_(unit.open(table, "lokace")) {
    // The codes 32 to 126 give 95 pieces, so 95 * 200 = 19,000 characters fit.
    named("desclok").lines(4).length((lastPiece - firstPiece + 1) * pieceWidth);
}

void LongDescription::load(const Record& location, bool isStored) {
    loadedFor_ = location[skjlde::lokace];
    QString text;
    if (isStored) {
        // Padded, so that a piece stored without its trailing spaces does not pull the next one
        // forward.
        for (const Record& piece : pieces_.startingWith(loadedFor_))
            text += piece.padded(skjlde::popis);
    }
    setValue(loaded_ = trimmedRight(text));
}

void LongDescription::save(const Record& location) {
    const QString code = location[skjlde::lokace];
    if (!isUnsaved() && code == loadedFor_)
        return;
    const QString text = value().text();
    // A text of 450 characters fills three pieces, the last with 50. Further stored pieces are
    // emptied, not deleted, and the loop ends at the first that is neither stored nor needed.
    for (char16_t typ = firstPiece; typ <= lastPiece; ++typ) {
        const QString piece = text.mid((typ - firstPiece) * pieceWidth, pieceWidth);
        if (pieces_.seek(code, QString(QChar(typ))))
            pieces_.update({{skjlde::popis, piece}});
        else if (!piece.isEmpty())
            pieces_.insert(
                {{skjlde::lokace, code}, {skjlde::typ, QString(QChar(typ))}, {skjlde::popis, piece}});
        else
            break;
    }
}

} // namespace tavelorn
