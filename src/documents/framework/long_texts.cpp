/*
 * Moves a document's long texts between the `desc` list in memory and the rows of SYDESC. Loading
 * and storing each decide first whether the block is one text cut over rows or one row per text,
 * from the storage asked for, the right DETPOPBLOK, and the rows or texts themselves. In the split
 * form the position characters count from '!' where the block may also be kept whole and from '0'
 * elsewhere, so `nactidesc` and the two storing functions must keep choosing the first character
 * alike. Windows reach the same list through `exposeLongTexts`.
 */
#include "documents/framework/long_texts.h"

#include "core/access/rights.h"
#include "core/writes/row_writes.h"
#include "documents/details/descriptions.h"
#include "handles/sydesc.h"
#include "platform/files/files.h"

namespace tavelorn {
namespace {

constexpr int pieceLength = 200;

bool isWholeBlock(const Unit& unit) {
    return Ispris("DETPOPBLOK", placeOf(unit));
}

} // namespace

std::vector<Record> blockRows(const Unit& unit, const DocumentNumber& number, const QString& block) {
    std::vector<Record> rows;
    if (number.isEmpty())
        return rows;
    Cursor texts = unit.open(sydesc::table, "doklad");
    for (const Record& row : texts.startingWith(number, Prefix{block.left(1)}))
        rows.push_back(row);
    return rows;
}

namespace {

// Padded first, because a blank position may be trimmed from the stored type, which would then
// have no second character.
QChar positionOf(const Record& row) {
    return row.padded(sydesc::typ).at(1);
}

// Texts are numbered from 1 and the list from 0, so desc11 is element 10; `property` must lie
// between 1 and `lastProperty`.
QString& text(EditedDocument& document, int property) {
    return document.desc[property - 1];
}

int lastProperty(const EditedDocument& document) {
    return int(document.desc.size());
}

// Handles `count` + 1 texts, each tied to its own position: with block "B", start 11, count 4 and
// first '0', desc11 goes to type "B0" and desc15 to "B4". An empty text between filled ones leaves
// a gap in the positions, which `storeClosedUp` does not.
void storeSplit(EditedDocument& document, const QString& block, int start, int count, QChar first,
                Cursor& texts) {
    const QString letter = block.left(1).isEmpty() ? " " : block.left(1);
    for (int i = 0; i <= count && start + i <= lastProperty(document); ++i) {
        const QString value = text(document, start + i);
        const QString typ = letter + QChar(first.unicode() + i);
        const bool stored = texts.seek(document.number(), typ);
        // An emptied text removes its row, and an empty text that never had one writes nothing.
        if (stored && value.isEmpty())
            MainDele(texts);
        else if (stored)
            MainEdit(texts, Record(texts.record()).set(sydesc::popis, value));
        else if (!value.isEmpty())
            MainIns(texts, texts.newRecord()
                               .set(sydesc::doklad, document.number())
                               .set(sydesc::typ, typ)
                               .set(sydesc::popis, value));
    }
}

/// The rows are taken in key order and each gets the sequence character of the texts filled before it, so no
/// row is renamed to a character that a later row still holds.
void storeClosedUp(EditedDocument& document, const QString& block, int start, int count, QChar first,
                   Cursor& texts) {
    const QString letter = block.left(1).isEmpty() ? " " : block.left(1);
    // Collected before the first write, since the loop changes the very key by which the rows are
    // ordered and found.
    const std::vector<Record> rows = blockRows(document.unit(), document.number(), letter);
    std::size_t row = 0;
    int filled = 0;
    for (int i = 0; i <= count && start + i <= lastProperty(document); ++i) {
        const QString value = text(document, start + i);
        // Numbered by the texts filled so far, not by `i`. With rows A0, A1, A2 and the second
        // text emptied, A0 stays, A1 is deleted, and the third row is renamed from A2 to A1, which
        // is free by then.
        const QString typ = letter + QChar(first.unicode() + filled);
        // A row that another user removed meanwhile is written anew.
        if (row < rows.size() && texts.seek(document.number(), rows[row++].padded(sydesc::typ))) {
            if (value.isEmpty()) {
                MainDele(texts);
                continue;
            }
            MainEdit(texts, Record(texts.record()).set(sydesc::typ, typ).set(sydesc::popis, value));
            ++filled;
        } else if (!value.isEmpty()) {
            MainIns(texts, texts.newRecord()
                               .set(sydesc::doklad, document.number())
                               .set(sydesc::typ, typ)
                               .set(sydesc::popis, value));
            ++filled;
        }
    }
}

} // namespace

// An empty or blank block gives PRACE, and a letter other than A and B gives INFO.
QString defaultTextFile(const Unit& unit, const QString& block) {
    const QString letter = block.left(1).trimmed();
    const QString kind = letter.isEmpty() ? "PRACE"
                         : letter == u"A" ? "STZAR"
                         : letter == u"B" ? "POPIS"
                                          : "INFO";
    return unit.module() + unit.number() + kind + ".TXT";
}

void nactidesc(EditedDocument& document, const QString& block, int start, int count, TextStorage storage,
               const DocumentNumber& from) {
    const Unit& unit = document.unit();
    const DocumentNumber number = from.isEmpty() ? document.number() : from;
    const std::vector<Record> rows = blockRows(unit, number, block);
    // A new document has no rows yet: it keeps the texts that its source document gave it.
    if (rows.empty() && document.isNew()) {
        // The whole file goes into the first text alone, cut to 200 * 5 = 1000 characters; the
        // texts after it are not touched.
        if (const QString file = defaultTextFile(unit, block); fileExists(file))
            text(document, start) = readText(file).left(pieceLength * 5);
        return;
    }
    // Cleared before the rows are looked at, so a text without a row does not keep what was loaded
    // earlier.
    for (int i = 0; i <= count && start + i <= lastProperty(document); ++i)
        text(document, start + i).clear();
    if (rows.empty())
        return;
    // Under Derived a row at position '!' is the sign of a split block, because the split form
    // counts from there when DETPOPBLOK is on.
    const bool split =
        storage == TextStorage::Derived
            ? std::ranges::any_of(rows, [](const Record& row) { return positionOf(row) == u'!'; })
            : storage == TextStorage::Split;
    const bool whole = storage == TextStorage::Whole || isWholeBlock(unit);
    if (whole && !split) {
        text(document, start) = longDescription(unit, number, block);
        return;
    }
    const QChar first = whole ? u'!' : u'0';
    // Rows with a blank position carry no number, so they fill the texts in turn from `start`.
    int next = start, fromBlank = 0;
    for (const Record& row : rows) {
        const QChar position = positionOf(row);
        // With start 11 and first '0', position '3' gives desc14. A character below `first` gives
        // a number below `start`, which the range test further down drops.
        int property = position == u' ' ? next++ : start + (position.unicode() - first.unicode());
        // Ends the walk once more blank rows have come than the block has texts, so they do not
        // run into the texts of the next block.
        if (position == u' ' && ++fromBlank > count + 1)
            break;
        if (property >= start && property <= lastProperty(document))
            text(document, property) = row[sydesc::popis];
    }
}

void exposeLongTexts(ScriptObject& window, std::function<EditedDocument*()> document) {
    // A document that keeps a product specification has texts beyond the twentieth; the others show them
    // empty and keep nothing written to them.
    for (int k = 0; k < exposedLongTexts; ++k) {
        // `document` is called at each read and write, so the window follows whichever document it
        // edits at that moment and never holds on to one that has gone.
        window.property({QString("desc%1").arg(k + 1),
                         [document, k] {
                             const EditedDocument* edited = document();
                             return Value(edited && k < edited->desc.size() ? edited->desc[k] : QString());
                         },
                         [document, k](const Value& value) {
                             if (EditedDocument* edited = document(); edited && k < edited->desc.size())
                                 edited->desc[k] = value.isEmpty() ? QString() : value.text();
                         }});
    }
}

void ulozdesc(EditedDocument& document, const QString& block, int start, int count, TextStorage storage) {
    bool split = storage == TextStorage::Split;
    if (storage == TextStorage::Derived) {
        // One text is enough only while the texts after the first are empty. With DETPOPBLOK on,
        // desc1 alone is stored whole, but desc1 and desc2 together go to rows at '!' and the
        // character after it.
        for (int i = 1; i <= count && start + i <= lastProperty(document); ++i)
            split = split || !text(document, start + i).isEmpty();
    }
    Cursor texts = document.unit().open(sydesc::table, "doklad");
    const bool whole = storage == TextStorage::Whole || isWholeBlock(document.unit());
    // A block asked for as Whole always comes this way, since `split` is then never set; its
    // further texts are not stored.
    if (whole && !split)
        writeLongDescription(document.unit(), document.number(), block, text(document, start));
    else
        storeSplit(document, block, start, count, whole ? u'!' : u'0', texts);
}

// Chooses the form as `ulozdesc` does under Derived; only the split form is closed up.
void ulozdescClosedUp(EditedDocument& document, const QString& block, int start, int count) {
    bool split = false;
    for (int i = 1; i <= count && start + i <= lastProperty(document); ++i)
        split = split || !text(document, start + i).isEmpty();
    Cursor texts = document.unit().open(sydesc::table, "doklad");
    const bool whole = isWholeBlock(document.unit());
    if (whole && !split)
        writeLongDescription(document.unit(), document.number(), block, text(document, start));
    else
        storeClosedUp(document, block, start, count, whole ? u'!' : u'0', texts);
}

} // namespace tavelorn
