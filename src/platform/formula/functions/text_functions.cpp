/*
 * Cuts, pads, searches, replaces and classifies text. Positions count from 1 in the language but
 * from 0 in QString, so the functions convert between the two, and a search gives 0 when it finds
 * nothing. Repeating, padding, replacing and inserting check the length of the result against the
 * limits. In the table at the end, several names share one function with another setting.
 */
#include "platform/files/paths.h"
#include "platform/formula/engine/limits.h"
#include "platform/formula/functions/built_in.h"
#include "platform/formula/mask.h"
#include "platform/values/code_page.h"

namespace tavelorn {
namespace {

/// A count of characters; a negative one is none.
int lengthAt(Arguments a, std::size_t index) {
    const int length = std::max(a.whole(index), 0);
    limits::checkTextLength(length);
    return length;
}

Value substring(Arguments a) {
    const int start = a.whole(1);
    if (start < 1)
        return "";
    // mid() takes -1 as all the rest, so a negative count is raised to 0 first. SUBSTR("abcdef",
    // 3, 2) is mid(2, 2), "cd".
    return a.text(0).mid(start - 1, a.has(2) ? std::max(a.whole(2), 0) : -1);
}

Value replicate(Arguments a) {
    const int times = std::max(a.whole(1), 0);
    limits::checkTextLength(a.text(0).size() * times);
    return a.text(0).repeated(times);
}

/// PADL, PADC and PADR: `halves` of the filling go before the text.
Value pad(Arguments a, int halves) {
    const int width = lengthAt(a, 1);
    // Cutting to the width first keeps the filling from being negative. PADC("abc", 8) has 5 to
    // fill: 5 * 1 / 2 = 2 go in front and leftJustified() adds the other 3 behind.
    const QString text = (a[0].is(ValueType::Text) ? a.text(0) : a[0].toDisplay()).left(width);
    // The added blank is the filling when the third argument is missing or empty, and guarantees
    // front() a character.
    const QChar fill = (a.text(2, {}) + u' ').front();
    return (QString((width - text.size()) * halves / 2, fill) + text).leftJustified(width, fill);
}

/// Where the sought text occurs for the n-th time, from 1; 0 when it does not.
Value position(Arguments a, Qt::CaseSensitivity sensitivity) {
    // Each search begins one character after the last find, so finds may overlap: AT("aa", "aaaa",
    // 2) is 2. An empty sought text or a number below 1 skips the loop, and -1 + 1 gives 0.
    qsizetype found = -1;
    for (int left = a.text(0).isEmpty() ? 0 : a.whole(2, 1); left > 0; --left) {
        found = a.text(1).indexOf(a.text(0), found + 1, sensitivity);
        if (found < 0)
            break;
    }
    return found + 1;
}

Value positionFromRight(Arguments a) {
    qsizetype found = a.text(1).size();
    if (a.text(0).isEmpty() || a.whole(2, 1) < 1)
        return 0;
    // A find at 0 must end the search, since lastIndexOf() would take -1 as the last character and
    // begin again. RAT("a", "banana", 2) finds 5, then 3, and gives 4.
    for (int left = a.whole(2, 1); left > 0 && found >= 0; --left)
        found = found == 0 ? -1 : a.text(1).lastIndexOf(a.text(0), found - 1);
    return found + 1;
}

/// STRTRAN(text, sought, replacement, first occurrence, how many)
Value replaceText(Arguments a) {
    if (a.text(1).isEmpty())
        return a[0];
    const QString replacement = a.text(2, {});
    // 64 bits keep first + count from overflowing.
    const qint64 first = std::max(a.whole(3, 1), 1);
    const int count = a.whole(4, -1);

    QString result;
    qint64 occurrence = 0;
    // The text is cut at each occurrence, and before every piece but the first goes the
    // replacement or the sought text again. STRTRAN("a-b-c-d", "-", "+", 2, 1) replaces where 2 <=
    // occurrence < 3 and gives "a-b+c-d". A negative count sets no upper end.
    for (const QStringView piece : QStringView(a.text(0)).split(a.text(1))) {
        if (occurrence > 0)
            result +=
                occurrence >= first && (count < 0 || occurrence < first + count) ? replacement : a.text(1);
        result += piece;
        limits::checkTextLength(result.size());
        ++occurrence;
    }
    return result;
}

Value replaceCharacters(Arguments a) {
    QString result;
    for (const QChar character : a.text(0)) {
        // The place in the second argument picks the character from the third; one without a
        // counterpart is dropped: CHRTRAN("abc", "ab", "x") is "xc".
        const qsizetype index = a.text(1).indexOf(character);
        if (index < 0)
            result += character;
        else if (index < a.text(2).size())
            result += a.text(2)[index];
    }
    return result;
}

/// STUFF(text, start, length, replacement)
Value stuff(Arguments a) {
    // STUFF("abcdef", 2, 3, "X") keeps left(1), adds X and goes on with mid(4): "aXef".
    const qsizetype start = std::max(a.whole(1), 1) - 1;
    limits::checkTextLength(a.text(0).size() + a.text(3).size());
    return a.text(0).left(start) + a.text(3) + a.text(0).mid(start + std::max(a.whole(2), 0));
}

Value proper(Arguments a) {
    QString result = lower(a.text(0));
    const QString capitals = upper(result);
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (i == 0 || result[i - 1] == u' ')
            result[i] = capitals[i];
    }
    return result;
}

// Separators in a row count as one and make no empty words: "a,,b" with "," has two.
QStringList words(const QString& text, const QString& separators) {
    QStringList found;
    bool inWord = false;
    for (const QChar character : text) {
        const bool wasInWord = std::exchange(inWord, !separators.contains(character));
        if (inWord && wasInWord)
            found.back() += character;
        else if (inWord)
            found << character;
    }
    return found;
}

QChar firstCharacter(Arguments a) {
    // A null QChar is no digit or letter and has no case, so the IS functions give false for empty
    // text.
    return a.text(0).isEmpty() ? QChar() : a.text(0).front();
}

Value character(Arguments a) {
    return decode(QByteArray(1, static_cast<char>(a.wholeWithin(0, 0, 255))));
}

Value characterCode(Arguments a) {
    // The cast keeps codes from 128 up from turning negative.
    return a.text(0).isEmpty() ? 0 : static_cast<unsigned char>(encode(a.text(0).left(1)).at(0));
}

constexpr auto whiteSpace = " \t\r\n";

constexpr BuiltIn functions[] = {
    {"LEN", 1, 1, [](Arguments a) -> Value { return a.text(0).size(); }},
    {"UPPER", 1, 1, [](Arguments a) -> Value { return upper(a.text(0)); }},
    {"LOWER", 1, 1, [](Arguments a) -> Value { return lower(a.text(0)); }},
    {"PROPER", 1, 1, proper},
    {"TRIM", 1, 1, [](Arguments a) -> Value { return trimmedRight(a.text(0)); }},
    {"RTRIM", 1, 1, [](Arguments a) -> Value { return trimmedRight(a.text(0)); }},
    {"LTRIM", 1, 1, [](Arguments a) -> Value { return trimmedLeft(a.text(0)); }},
    {"ALLTRIM", 1, 1, [](Arguments a) -> Value { return trimmedLeft(trimmedRight(a.text(0))); }},
    {"LEFT", 2, 2, [](Arguments a) -> Value { return a.text(0).left(std::max(a.whole(1), 0)); }},
    {"RIGHT", 2, 2, [](Arguments a) -> Value { return a.text(0).right(std::max(a.whole(1), 0)); }},
    {"SUBSTR", 2, 3, substring},
    {"SPACE", 1, 1, [](Arguments a) -> Value { return QString(lengthAt(a, 0), u' '); }},
    {"REPLICATE", 2, 2, replicate},
    {"PADR", 2, 3, [](Arguments a) { return pad(a, 0); }},
    {"PADC", 2, 3, [](Arguments a) { return pad(a, 1); }},
    {"PADL", 2, 3, [](Arguments a) { return pad(a, 2); }},
    {"AT", 2, 3, [](Arguments a) { return position(a, Qt::CaseSensitive); }},
    {"ATC", 2, 3, [](Arguments a) { return position(a, Qt::CaseInsensitive); }},
    {"RAT", 2, 3, positionFromRight},
    {"OCCURS", 2, 2,
     [](Arguments a) -> Value { return a.text(0).isEmpty() ? 0 : a.text(1).count(a.text(0)); }},
    {"LIKE", 2, 2,
     [](Arguments a) -> Value { return matchesMask(trimmedRight(a.text(1)), trimmedRight(a.text(0))); }},
    {"STRTRAN", 2, 5, replaceText},
    {"CHRTRAN", 3, 3, replaceCharacters},
    {"STUFF", 4, 4, stuff},
    {"GETWORDCOUNT", 1, 2,
     [](Arguments a) -> Value { return words(a.text(0), a.text(1, whiteSpace)).size(); }},
    {"GETWORDNUM", 2, 3,
     [](Arguments a) -> Value {
         // value() gives an empty text for a number outside the list; widening before the
         // subtraction keeps the smallest int from overflowing.
         return words(a.text(0), a.text(2, whiteSpace)).value(qsizetype(a.whole(1)) - 1);
     }},
    {"CHR", 1, 1, character},
    {"ASC", 1, 1, characterCode},
    {"ISDIGIT", 1, 1, [](Arguments a) -> Value { return firstCharacter(a).isDigit(); }},
    {"ISALPHA", 1, 1, [](Arguments a) -> Value { return firstCharacter(a).isLetter(); }},
    {"ISUPPER", 1, 1, [](Arguments a) -> Value { return firstCharacter(a).isUpper(); }},
    {"ISLOWER", 1, 1, [](Arguments a) -> Value { return firstCharacter(a).isLower(); }},
    {"TRANSFORM", 1, 2, [](Arguments a) -> Value { return masked(a[0], a.text(1, {})); }},
};

} // namespace

std::span<const BuiltIn> textFunctions() {
    return functions;
}

} // namespace tavelorn
