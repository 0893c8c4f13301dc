/*
 * Turns typed text into a value and a value into the text shown, under the limits of mask, length,
 * decimals and range. admitted() decides which text the box takes, completing it where the mask
 * has literals, and type() keeps that text beside the value stored for it. As long as that value
 * stands, text() gives the typed text, and otherwise formatted() builds it anew. commitInput()
 * parses the typed text once more and either writes the value or complains and keeps the text.
 * Spinner steps go through the same type() and commitInput() as typing does.
 */
#include "platform/forms/controls/fields.h"
#include "platform/forms/keys.h"
#include "platform/forms/prompter.h"
#include "platform/forms/window.h"
#include "platform/formula/mask.h"
#include "platform/values/code_page.h"
#include "platform/values/czech.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

/// The two halves of "@Z 999.99".
struct MaskParts {
    // Without "@" the whole mask is the pattern. "@R 99-99" splits at the first blank into "@R"
    // and "99-99", and "@!" alone leaves the pattern empty.
    explicit MaskParts(const QString& mask)
        : functions(mask.startsWith(u'@') ? mask.section(u' ', 0, 0).toUpper() : QString()),
          pattern(mask.startsWith(u'@') ? mask.section(u' ', 1) : mask) {}

    static bool isPlace(QChar c) { return QStringView(u"9#AXN!").contains(c); }
    static int digits(QStringView part) { return part.count(u'9') + part.count(u'#'); }

    /// Text is typed as it is stored, so without the literals that "@R" only shows.
    QString typedPattern() const {
        // "@R 999 99" gives "99999", while "999 99" without the R keeps its blank as part of the
        // stored text.
        QString typed = pattern;
        if (functions.contains(u'R'))
            typed.removeIf([](QChar c) { return !isPlace(c); });
        return typed;
    }
    int decimals() const { return digits(pattern.section(u'.', 1)); }
    // The decimal point takes one character, but grouping blanks take none: "999 999.99" has 8
    // digits and gives 9.
    int numberLength() const { return digits(pattern) + (decimals() > 0); }

    QString functions;
    QString pattern;
};

bool suitsPlace(QChar c, QChar place) {
    switch (place.unicode()) {
    case u'9': return c.isDigit();
    case u'#': return c.isDigit() || c == u' ' || c == u'-' || c == u'+';
    case u'A': return c.isLetter();
    case u'N': return c.isLetterOrNumber();
    // X and ! take any character. A literal also ends here, having already been matched by the
    // caller.
    default: return true;
    }
}

/// The text with the pattern's literals filled in; nothing when a character does not suit its place.
std::optional<QString> fittedToPattern(const QString& text, const QString& pattern) {
    QString fitted;
    for (QChar c : text) {
        // Asked anew each time, as fitted grows. Past the end of the pattern it answers X, which
        // ends the loop below and lets longer text through; the length is checked elsewhere.
        const auto place = [&] {
            return fitted.size() < pattern.size() ? pattern[fitted.size()] : QChar(u'X');
        };
        // With "99/99", the text "123" gets its "/" only when the 3 arrives and becomes "12/3". A
        // "/" that was typed stands for itself and is not doubled.
        while (!MaskParts::isPlace(place()) && place() != c)
            fitted += place();
        if (!suitsPlace(c, place()))
            return std::nullopt;
        fitted += place() == u'!' ? upper(QString(c)) : QString(c);
    }
    return fitted;
}

/// Text fitted to the pattern and typed only in part, completed with the pattern's literals and blanks in its
/// empty places, as the mask's separators belong to the stored text.
QString completedToPattern(const QString& text, const QString& pattern) {
    const bool literals = !std::ranges::all_of(pattern, MaskParts::isPlace);
    // Blank text stays blank, so an empty field does not turn into bare separators. Text that does
    // not fit gives an empty optional, which also differs from the text, and is returned
    // untouched.
    if (!literals || isBlank(text) || text.size() >= pattern.size() || fittedToPattern(text, pattern) != text)
        return text;
    QString completed = text;
    // "12" under "99/99" becomes "12/" and two blanks.
    for (qsizetype at = text.size(); at < pattern.size(); ++at)
        completed += MaskParts::isPlace(pattern[at]) ? QChar(u' ') : pattern[at];
    return completed;
}

/// A date may be typed on the number pad: with commas, or as "1603", "160326" or "16032026".
QString withDatePoints(QString text) {
    // The last group first tries two digits and falls back to four when more follow, so "160326"
    // becomes "16.03.26" and "16032026" becomes "16.03.2026". "1603" becomes "16.03." with the
    // year left out. A time after a blank is not touched.
    static const QRegularExpression digits(R"(^\s*(\d\d)(\d\d)(\d\d|\d{4})?(?=\s|$))");
    return text.replace(u',', u'.').replace(digits, R"(\1.\2.\3)");
}

bool isDigits(const QString& text) {
    return !text.isEmpty() && std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

template <class T>
std::optional<Value> asValue(const std::optional<T>& parsed) {
    return parsed ? std::optional(Value(*parsed)) : std::nullopt;
}

} // namespace

// clang-format off
TextBox& TextBox::upper() { upper_ = true; return *this; }
TextBox& TextBox::leadingZeros() { leadingZeros_ = true; invalidate(); return *this; }
TextBox& TextBox::zerosShown(int storedDigits) { zerosShown_ = storedDigits; invalidate(); return *this; }
TextBox& TextBox::hidden(Live<bool> condition) { hidden_ = std::move(condition); invalidate(); return *this; }
TextBox& TextBox::mask(const QString& mask) { mask_ = mask; invalidate(); return *this; }
TextBox& TextBox::length(int characters) { length_ = characters; invalidate(); return *this; }
TextBox& TextBox::decimals(int places) { decimals_ = places; invalidate(); return *this; }
TextBox& TextBox::lines(int count) { lines_ = count; invalidateLayout(); return *this; }
TextBox& TextBox::takesTabs() { takesTabs_ = true; return *this; }
// The lowest must come first, as std::clamp needs its bounds in order. Nothing is redrawn, since
// the range limits input and not what is shown.
TextBox& TextBox::range(Decimal lowest, Decimal highest) { range_ = {lowest, highest}; return *this; }
// clang-format on

int TextBox::length() const {
    const ValueType type = value().type();
    // Dates have fixed lengths, as in "16.03.2026" and "16.03.2026 14:30:00", whatever the mask or
    // the field says.
    if (type == ValueType::Date || type == ValueType::DateTime)
        return type == ValueType::Date ? 10 : 19;

    const MaskParts parts(mask_);
    const int ofMask = type == ValueType::Number ? parts.numberLength() : parts.typedPattern().size();
    const int asked = length_.value_or(ofMask);
    const FieldDefinition* field = definition();
    const int ofField = field && field->type != FieldType::Memo ? field->width : 0;
    // When both limits are known the smaller holds: length 12 over a field of width 8 gives 8.
    // When one is 0 the other holds, and 0 for both means no limit.
    return asked && ofField ? std::min(asked, ofField) : std::max(asked, ofField);
}

// The box's own setting goes before the mask and the mask before the field. An empty result means
// that numbers are not rounded.
std::optional<int> TextBox::decimals() const {
    if (decimals_)
        return decimals_;
    if (const MaskParts parts(mask_); !parts.pattern.isEmpty())
        return parts.decimals();
    const FieldDefinition* field = definition();
    return field ? std::optional(field->decimals) : std::nullopt;
}

int TextBox::lines() const {
    const FieldDefinition* field = definition();
    return lines_.value_or(field && field->type == FieldType::Memo ? 4 : 1);
}

// Typed text counts only while the value is still the one stored with it. A value set from
// elsewhere thus puts the typed text out of use without anyone clearing it.
bool TextBox::isTyping() const {
    return typed_ && typed_->stored == value();
}

QString TextBox::text() const {
    return isTyping() ? typed_->text : formatted();
}

QString TextBox::formatted() const {
    const Value shown = value();
    if (shown.is(ValueType::Text)) {
        // With length 6, a stored "42" is shown as "000042". Text with anything but the digits 0
        // to 9 is shown as stored.
        if (const QString digits = shown.text().trimmed(); zerosShown_ && isDigits(digits))
            return digits.rightJustified(length(), u'0');
        return shown.text();
    }
    if (!shown.is(ValueType::Number))
        return shown.toDisplay().trimmed();

    const Decimal number = shown.number();
    const int places = decimals().value_or(number.toString().section(u'.', 1).size());
    // Negative numbers take the ordinary way, as zeros filled in from the left would stand before
    // the minus.
    if (leadingZeros_ && number >= 0)
        return czech::plainNumber(number, places).rightJustified(length(), u'0');
    // The mask is the picture: its blanks, and only those, group the digits.
    if (!mask_.isEmpty())
        return masked(shown, mask_).trimmed();
    // A whole number is more often a year or a serial than an amount.
    return places ? czech::number(number, places) : czech::plainNumber(number, 0);
}

std::optional<QString> TextBox::admitted(const QString& text) const {
    // Must also match input that is only begun, such as "-" or "12,". The Unicode option lets \s
    // take the no-break space too.
    static const QRegularExpression number(R"(^\s*-?[\d\s]*([,.][\d\s]*)?$)",
                                           QRegularExpression::UseUnicodePropertiesOption);
    // Checks only the characters and a length of up to 24; whether it is a real date is decided in
    // parsed().
    static const QRegularExpression date(R"(^[\d\s.,:/-]{0,24}$)");
    // The keyboard takes a box that cannot go below zero no lower either.
    if (range_ && range_->first >= 0 && text.trimmed().startsWith(u'-') && value().type() != ValueType::Text)
        return std::nullopt;
    switch (value().type()) {
    case ValueType::Text: return admittedText(text);
    case ValueType::Number:
        // A mask of whole numbers takes no decimal comma: rounding what was typed would store another number.
        if (!MaskParts(mask_).pattern.isEmpty() && decimals() == 0 &&
            (text.contains(u',') || text.contains(u'.')))
            return std::nullopt;
        // A point typed on the number pad becomes a comma: "1.5" turns into "1,5".
        return number.match(text).hasMatch() ? std::optional(QString(text).replace(u'.', u','))
                                             : std::nullopt;
    case ValueType::Date:
    case ValueType::DateTime: return date.match(text).hasMatch() ? std::optional(text) : std::nullopt;
    default: return std::nullopt;
    }
}

void TextBox::tellTooLong() const {
    prompter().notify(complaint());
}

std::optional<QString> TextBox::admittedText(QString text) const {
    // A password goes into a hash or a seal whole, never into a field of code page 1250.
    if (!isHidden() && !std::ranges::all_of(text, [](QChar c) { return canEncode(c); }))
        return std::nullopt;
    const MaskParts parts(mask_);
    if (upper_ || parts.functions.contains(u'!'))
        text = tavelorn::upper(text);

    // A value that came from elsewhere and breaks the rules can still be shortened.
    const bool shortened = text.size() < this->text().size() && this->text().startsWith(text);
    // Literals are filled in only ahead of a further character, so deleting the "/" from "12/"
    // leaves "12" and does not bring it back.
    const std::optional<QString> fitted = fittedToPattern(text, parts.typedPattern());
    if (!fitted)
        return shortened ? std::optional(text) : std::nullopt;
    // Text that does not fit stays in the box as typed, and the box is not left until it fits: cutting it
    // would store another text than the user meant.
    if (!fitsIn(*fitted) && !shortened)
        tellTooLong();
    return fitted;
}

bool TextBox::fitsIn(const QString& text) const {
    return !length() || text.size() <= length();
}

std::optional<Value> TextBox::parsed(const QString& text) const {
    switch (value().type()) {
    case ValueType::Number: return parsedNumber(text);
    case ValueType::Date: return asValue(czech::parseDate(withDatePoints(text)));
    case ValueType::DateTime: return asValue(czech::parseDateTime(withDatePoints(text)));
    default:
        // Length is the only ground on which text is refused here, and complaint() counts on that.
        if (!fitsIn(text))
            return std::nullopt;
        // "7" in a box of length 4 is stored as "0007", while a blank box stays blank.
        if (leadingZeros_ && !isBlank(text))
            return text.trimmed().rightJustified(length(), u'0');
        if (QString digits = text.trimmed(); zerosShown_ && isDigits(digits)) {
            // Undoes the zeros added by formatted(), down to the number of digits that are stored:
            // "000042" becomes "42" for 1 and "0042" for 4. "0000" for 1 keeps one zero.
            while (digits.size() > *zerosShown_ && digits.startsWith(u'0'))
                digits.remove(0, 1);
            return digits;
        }
        const QString completed = completedToPattern(text, MaskParts(mask_).typedPattern());
        // When the added literals and blanks would exceed the length, the text is stored as typed.
        return fitsIn(completed) ? completed : text;
    }
}

std::optional<Value> TextBox::parsedNumber(const QString& text) const {
    std::optional<Decimal> number = czech::parseNumber(text);
    if (!number)
        return std::nullopt;
    const std::optional<int> places = decimals();
    // Rounded before the checks, so that they judge the number that would be stored: with two
    // places and a highest of 9.99, 9,996 becomes 10 and is refused.
    if (places)
        number = number->rounded(*places);
    // A number out of range is refused here, not moved to the nearest bound. The length is
    // measured on the number written out, not on the typed text.
    if (withinRange(*number) != *number ||
        (length() && number->toString(places.value_or(0)).size() > length()))
        return std::nullopt;
    return *number;
}

Decimal TextBox::withinRange(Decimal number) const {
    return range_ ? std::clamp(number, range_->first, range_->second) : number;
}

// Finds the reason by testing again, so it is meant to be asked only after parsed() or the length
// check has refused the text.
QString TextBox::complaint() const {
    if (value().is(ValueType::Text))
        return QString("Text je příliš dlouhý. Nejvyšší počet znaků je %1.").arg(length());
    if (!value().is(ValueType::Number))
        return value().is(ValueType::Date) ? "Neplatné datum." : "Neplatné datum nebo čas.";
    // The order matters: the range is named only once the text is known to be a number.
    if (!czech::parseNumber(text()))
        return "Neplatné číslo.";
    if (!range_)
        return "Číslo se do pole nevejde.";
    return QString("Zadejte číslo od %1 do %2.")
        .arg(Value(range_->first).toDisplay(), Value(range_->second).toDisplay());
}

void TextBox::type(const QString& text) {
    run([&] {
        // The value from before the first key is carried through the whole typing. With 5 in a box
        // that takes up to 20, "12" stores 12, but "123" is refused and stores 5 again while the
        // box still shows "123".
        const Value before = isTyping() ? typed_->before : value();
        if (!isCostlyToWrite())
            store(parsed(text).value_or(before));
        // Reads the value back after storing, as isTyping() compares with what is really held.
        // Where writing is costly nothing was stored, so this is the old value and commitInput()
        // does the writing.
        typed_ = Typed{text, before, value()};
        notifyChange();
    });
}

void TextBox::click() {
    if (clicked_)
        run(clicked_);
}

bool TextBox::onKey(QKeyCombination key) {
    // Tab is the text's own here, so the way on is the one that a text of tabs leaves free.
    if (!keepsTabs() || !isKey(key, "CTRL+TAB"))
        return false;
    window().focus().step(1);
    return true;
}

bool TextBox::commitInput() {
    if (!isTyping())
        return true;
    // Parsed again, as type() may have stored nothing yet or put back the earlier value.
    const std::optional<Value> meant = parsed(typed_->text);
    if (!meant) {
        prompter().notify(complaint());
        return false;
    }
    setValue(*meant);
    return true;
}

// The same test as in commitInput(), but without a message and without writing.
bool TextBox::holdsRefusedInput() const {
    return isTyping() && !parsed(typed_->text);
}

TextBox& computed(const QString& name, std::function<Value()> compute) {
    return field(name).boundTo(Binding::computed(std::move(compute)));
}

Spinner& Spinner::increment(Decimal amount) {
    increment_ = amount;
    return *this;
}

Spinner& Spinner::spinRange(Decimal lowest, Decimal highest) {
    // Limits only the steps; a typed number may go beyond it, up to the box's own range().
    spinRange_ = {lowest, highest};
    return *this;
}

void Spinner::spin(int steps) {
    // Typed text is committed first, so that the step starts from it. If it is refused, it stays
    // in the box and no step is made.
    if (isReadOnly() || !commitInput())
        return;
    const Value now = value();
    const Decimal amount = increment_ * steps;
    if (now.is(ValueType::Number)) {
        Decimal next = now.number() + amount;
        if (spinRange_)
            next = std::clamp(next, spinRange_->first, spinRange_->second);
        // The box's own range has the last word after the spin range. With a step of 5 and a spin
        // range up to 12, 9 goes to 14 and is held at 12.
        type(czech::plainNumber(withinRange(next), decimals().value_or(6)));
    } else if (now.is(ValueType::Date))
        type(czech::date(now.date() + amount.toInt()));
    // A stepped value that the box refuses, such as one too long for it, is dropped.
    if (!commitInput())
        dropInput();
}

bool Spinner::onKey(QKeyCombination key) {
    if (TextBox::onKey(key))
        return true;
    // UP gives 1, DOWN gives -1 and other keys 0. UP and DOWN are used up even when spin() does
    // nothing, as in a read-only box.
    const int steps = isKey(key, "UP") - isKey(key, "DOWN");
    if (steps)
        spin(steps);
    return steps != 0;
}

} // namespace tavelorn
