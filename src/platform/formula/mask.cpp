/*
 * Formats a value by a mask in two stages. Mask first splits the text into options and picture,
 * then shown() picks the treatment by the value's type: numbers fill the picture from the right,
 * texts from the left, and other values use their ordinary display form. Last, masked() applies
 * the options that work on finished text: capitals, alignment and trimming. An option without a
 * picture, such as "@Z", still works, because shown() handles an empty picture separately.
 */
#include "platform/formula/mask.h"

#include "platform/values/czech.h"

namespace tavelorn {
namespace {

/// "@ZL 999" has the options "ZL" and the picture "999".
struct Mask {
    explicit Mask(const QString& text) : picture(trimmedRight(text)) {
        if (picture.startsWith(u'@')) {
            options = upper(picture.section(u' ', 0, 0));
            picture = picture.section(u' ', 1);
        }
    }

    bool has(char option) const { return options.contains(QLatin1Char(option)); }

    QString options;
    QString picture;
};

bool isDigitPlace(QChar place) {
    return place == u'9' || place == u'#';
}

bool isSeparator(QChar place) {
    return place == u' ' || place == u',';
}

/// The part of a picture before the point, filled from the right; nothing when the number does not fit.
std::optional<QString> wholePart(QString picture, QString digits, bool negative, bool zeros) {
    const auto places = std::ranges::count_if(picture, isDigitPlace);
    // A lone zero gives way when the picture has no place for it, or only one that the minus sign
    // needs; otherwise 0.5 in ".99" would count as not fitting.
    if (digits == u"0" && places < 1 + negative)
        digits.clear(); // ",50" and "-,50"
    // The minus sign needs a place of its own, so the zeros stop one short: -5 in "999" gives -05.
    if (zeros)
        digits = digits.rightJustified(places - negative, u'0');
    if (negative)
        digits.prepend(u'-');

    // From the right, -234 in "9 999" uses up the three nines, then the sign takes the separator's
    // place, giving " -234". With a digit still to come the separator becomes a space, so 1234
    // gives "1 234".
    for (auto place = picture.rbegin(); place != picture.rend(); ++place) {
        if (isDigitPlace(*place) || (isSeparator(*place) && digits == u"-")) {
            *place = digits.isEmpty() ? u' ' : digits.back();
            digits.chop(digits.isEmpty() ? 0 : 1);
        } else if (isSeparator(*place)) {
            *place = u' ';
        }
    }
    // Digits or a sign left over mean the number is too wide, and the caller then shows asterisks
    // instead of a shortened number.
    return digits.isEmpty() ? std::optional(picture) : std::nullopt;
}

QString maskedNumber(Decimal number, const Mask& mask) {
    constexpr int mostDecimals = 30;
    const qsizetype point = mask.picture.indexOf(u'.');
    QString fraction = point < 0 ? QString() : mask.picture.mid(point);
    const int decimals = std::min<qsizetype>(std::ranges::count_if(fraction, isDigitPlace), mostDecimals);

    // Rounding comes before the zero test, so 0.004 in "@Z 9.99" counts as zero and is left blank.
    number = number.rounded(decimals);
    if (mask.has('Z') && number.isZero())
        return QString(mask.picture.size(), u' ');

    const QString digits = number.abs().toString(decimals);
    const auto whole = wholePart(mask.picture.chopped(fraction.size()), digits.section(u'.', 0, 0),
                                 number.sign() < 0, mask.has('L'));
    if (!whole)
        return QString(mask.picture.size(), u'*');

    const QString decimalDigits = digits.section(u'.', 1);
    qsizetype next = 0;
    for (QChar& place : fraction) {
        // Decimal places beyond the available digits, such as those past the limit above, are
        // filled with zeros.
        if (isDigitPlace(place))
            place = next < decimalDigits.size() ? decimalDigits[next++] : u'0';
    }
    // The fraction begins with the picture's point, which is shown as a decimal comma.
    if (!fraction.isEmpty())
        fraction[0] = u',';
    return *whole + fraction;
}

QString maskedText(const QString& text, const Mask& mask) {
    const QString capitals = upper(text);
    QString result = mask.picture;
    qsizetype next = 0;
    for (QChar& place : result) {
        const bool takesCharacter = QStringView(u"9#XxAaNn!").contains(place);
        if (takesCharacter)
            place = next >= text.size() ? u' ' : place == u'!' ? capitals[next] : text[next];
        // Without R a fixed character of the picture stands over one character of the text and
        // hides it: ABC12 in "XXX-99" gives "ABC-2 ". With R it is inserted, giving "ABC-12".
        if (takesCharacter || !mask.has('R'))
            ++next;
    }
    return result;
}

QString shown(const Value& value, const Mask& mask) {
    if (!mask.picture.isEmpty() && value.is(ValueType::Number))
        return maskedNumber(value.number(), mask);
    if (value.is(ValueType::Text))
        return mask.picture.isEmpty() ? value.text() : maskedText(value.text(), mask);
    if (value.is(ValueType::DateTime) && mask.has('D'))
        return czech::date(value.date());
    // Numbers reach this line only without a picture, so a zero under a bare "@Z" becomes an empty
    // text, not a row of spaces.
    return mask.has('Z') && value.isEmpty() ? QString() : value.toDisplay();
}

} // namespace

QString masked(const Value& value, const QString& maskText) {
    const Mask mask(maskText);
    QString text = shown(value, mask);
    if (mask.has('!'))
        text = upper(text);
    // Moves the text to the left edge but keeps its width, so "  5" becomes "5  "; T, applied
    // afterwards, removes that padding again.
    if (mask.has('B'))
        text = trimmedLeft(text).leftJustified(text.size());
    return mask.has('T') ? trimmedLeft(trimmedRight(text)) : text;
}

} // namespace tavelorn
