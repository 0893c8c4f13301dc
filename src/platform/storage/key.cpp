#include "platform/storage/key.h"

#include "platform/formula/syntax.h"
#include "platform/values/code_page.h"
#include "platform/values/czech.h"

#include <QtEndian>

#include <unordered_map>

namespace tavelorn {
namespace {

using Piece = KeyFormula::Piece;
using Form = Piece::Form;

constexpr int defaultStrWidth = 10;
constexpr int dtosWidth = 8;
constexpr int widestText = 255;

Key bigEndian(quint32 number) {
    Key key(sizeof number, Qt::Uninitialized);
    qToBigEndian(number, key.data());
    return key;
}

/// The sign, the position of the point, the significant digits and an end mark. All but the sign are inverted
/// in a negative number, so that the greater magnitude comes first.
Key numberKey(Decimal number) {
    if (number.isZero())
        return "0";
    Key digits = number.abs().toString().toLatin1();
    qsizetype point = digits.indexOf('.');
    if (point < 0)
        point = digits.size();
    digits.remove(point, 1);
    for (; digits.startsWith('0'); --point)
        digits.remove(0, 1);

    Key magnitude = bigEndian(static_cast<quint32>(point) + 0x8000'0000) + digits + '\0';
    if (number.sign() > 0)
        return '>' + magnitude;
    for (char& byte : magnitude)
        byte = static_cast<char>(~byte);
    return '-' + magnitude;
}

/// No keys, right behind those that begin with `prefix`.
KeyRange nothingAfter(const Key& prefix) {
    const Key place = KeyRange::startingWith(prefix).before.value_or(prefix + Key(widestText, '\xff'));
    return {place, place};
}

/// The keys that have nothing but blanks behind `text`.
KeyRange withAnyPadding(Key text) {
    while (text.endsWith(' '))
        text.chop(1);
    return {text, text + Key(widestText, ' ') + '!'};
}

bool isCallOf(const Syntax& node, const char* function) {
    return node.kind == Syntax::Kind::Call && node.name == QLatin1String(function) && !node.operands.empty();
}

/// The index of the field that the node names, or -1.
int fieldOf(const Syntax& node, const Formula& formula, const Structure& structure) {
    return node.kind == Syntax::Kind::Name && !formula.bound(node.name) ? structure.indexOf(node.id) : -1;
}

/// An argument that is written as a small whole number; `omitted` when the call has none, otherwise -1.
int literalArgument(const Syntax& call, std::size_t index, int omitted) {
    if (index >= call.operands.size())
        return omitted;
    const Syntax& argument = call.operands[index];
    if (argument.kind != Syntax::Kind::Literal || !argument.value.is(ValueType::Number))
        return -1;
    const Decimal number = argument.value.number();
    return number.isWhole() && number.abs() <= widestText ? number.toInt() : -1;
}

/// A row in which nothing is blank or short.
Record filledRow(const SharedStructure& structure) {
    Record row(structure);
    for (int i = 0; i < structure->size(); ++i) {
        const FieldDefinition& field = (*structure)[i];
        switch (field.valueType()) {
        case ValueType::Text: row.setAt(i, QString(std::max(field.width, 1), u'X')); break;
        case ValueType::Logical: row.setAt(i, true); break;
        case ValueType::Number: row.setAt(i, field.width - field.decimals > 2 ? 11 : 0); break;
        default: row.setAt(i, Date(2000, 12, 31));
        }
    }
    return row;
}

/// The length of a text formula's value, or 0 when a blank row and a filled one disagree.
int measuredWidth(const Formula& formula, const SharedStructure& structure) {
    const qsizetype width = formula.evaluate(Record(structure)).text().size();
    return formula.evaluate(filledRow(structure)).text().size() == width ? static_cast<int>(width) : 0;
}

/// Functions whose value depends on nothing but their arguments: a key piece made of them and of fields
/// changes only with those fields.
bool isPure(const Syntax& call) {
    static const QStringList pure{"IIF",  "LEFT",  "RIGHT",   "SUBSTR", "SPACE", "UPPER", "LOWER",
                                  "STR",  "DTOS",  "TRIM",    "RTRIM",  "LTRIM", "ALLTRIM", "PADR",
                                  "PADL", "EMPTY", "YEAR",    "MONTH",  "DAY"};
    return call.builtIn && pure.contains(call.name);
}

/// The fields that a piece reads, when it reads nothing but fields, literals and pure functions of them.
std::optional<std::vector<int>> fieldsRead(const Formula& formula, const Syntax& piece,
                                           const Structure& structure) {
    std::vector<int> fields;
    bool onlyThose = true;
    piece.forEach([&](const Syntax& node) {
        switch (node.kind) {
        case Syntax::Kind::Literal:
        case Syntax::Kind::Unary:
        case Syntax::Kind::Binary: break;
        case Syntax::Kind::Call: onlyThose &= isPure(node); break;
        case Syntax::Kind::Name:
            if (const int field = fieldOf(node, formula, structure); field >= 0)
                fields.push_back(field);
            else
                onlyThose = false;
            break;
        default: onlyThose = false;
        }
    });
    return onlyThose ? std::optional(std::move(fields)) : std::nullopt;
}

/// The same type and content, trailing blanks of text included.
bool isSame(const Value& a, const Value& b) {
    return a.type() == b.type() && (a.is(ValueType::Text) ? a.text() == b.text() : a == b);
}

} // namespace

/// What a piece that reads nothing but fields gave for the last few values of them. A write of many rows meets
/// the same few again and again, in the rows as stored and as changed, and the formula costs far more than a
/// look here. The value depends on nothing but the named fields, so one memo serves every table whose key has
/// the piece.
class KeyPieceMemo {
public:
    /// The piece's text for the row: the one remembered for the same values of its fields, or else worked out
    /// and remembered in place of the oldest.
    const QString& textOf(const Piece& piece, const Record& row) {
        const std::vector<int>& fields = *piece.fields;
        for (const Entry& entry : entries_) {
            const bool same = std::ranges::equal(
                fields, entry.read, [&](int field, const Value& value) { return isSame(row.at(field), value); });
            if (same)
                return entry.text;
        }
        Entry entry;
        entry.read.reserve(fields.size());
        for (const int field : fields)
            entry.read.push_back(row.at(field));
        entry.text = piece.formula.evaluate(row).text();
        if (entries_.size() < size) {
            entries_.push_back(std::move(entry));
            return entries_.back().text;
        }
        Entry& oldest = entries_[std::exchange(next_, (next_ + 1) % size)];
        oldest = std::move(entry);
        return oldest.text;
    }

private:
    struct Entry {
        std::vector<Value> read;
        QString text;
    };
    static constexpr std::size_t size = 4;
    std::vector<Entry> entries_;
    std::size_t next_ = 0;
};

namespace {

/// The memo of a piece that reads nothing but fields, found once when the key is made ready.
KeyPieceMemo* memoOf(const Formula& piece) {
    static std::unordered_map<QString, KeyPieceMemo> memos; // by the piece's formula, and never let go
    return &memos[piece.text()];
}

/// The text of a piece other than a field's own, from its memo when it reads nothing but fields.
QString otherPieceText(const Piece& piece, const Record& row) {
    return piece.memo ? piece.memo->textOf(piece, row) : piece.formula.evaluate(row).text();
}

Piece textPiece(const Formula& key, const Syntax& node, const SharedStructure& structure) {
    const Formula formula = key.part(node);
    const bool isCall = node.kind == Syntax::Kind::Call && !node.operands.empty();
    const int index = fieldOf(isCall ? node.operands[0] : node, key, *structure);
    if (index >= 0) {
        const FieldDefinition& field = (*structure)[index];
        if (field.type == FieldType::Text && (!isCall || isCallOf(node, "UPPER")))
            return {isCall ? Form::Upper : Form::Plain, index, field.width, 0, formula};
        if (isCallOf(node, "DTOS"))
            return {Form::Dtos, index, dtosWidth, 0, formula};
        const int width = literalArgument(node, 1, defaultStrWidth);
        const int decimals = literalArgument(node, 2, 0);
        if (isCallOf(node, "STR") && width > 0 && decimals >= 0)
            return {Form::Str, index, width, decimals, formula};
    }
    std::optional<std::vector<int>> fields = fieldsRead(key, node, *structure);
    KeyPieceMemo* const memo = fields ? memoOf(formula) : nullptr;
    return {Form::Other, -1, measuredWidth(formula, structure), 0, formula, std::move(fields), memo};
}

/// Each character is one byte of the key, so a piece is put into it as it is encoded, cut or padded to its
/// width.
void appendPiece(Key& key, const Piece& piece, const Record& row) {
    if (piece.form == Form::Other) {
        appendEncoded(key, otherPieceText(piece, row));
        return;
    }
    const qsizetype end = key.size() + piece.width;
    const Value& value = row.at(piece.field);
    switch (piece.form) {
    case Form::Upper: appendEncoded(key, upper(value.text())); break;
    case Form::Str: appendEncoded(key, czech::fixedNumber(value.number(), piece.width, piece.decimals)); break;
    case Form::Dtos: appendEncoded(key, value.date().toKey()); break;
    default: appendEncoded(key, value.text());
    }
    key.resize(end, ' ');
}

bool isRaised(const Piece& piece) {
    return piece.form == Form::Upper || isCallOf(piece.formula.syntax(), "UPPER");
}

bool isMoment(ValueType type) {
    return type == ValueType::Date || type == ValueType::DateTime;
}

} // namespace

KeyRange KeyRange::startingWith(const Key& prefix) {
    Key next = prefix;
    while (next.endsWith('\xff'))
        next.chop(1);
    if (next.isEmpty())
        return {prefix, std::nullopt};
    next.back() = static_cast<char>(next.back() + 1);
    return {prefix, next};
}

bool KeyRange::contains(const Key& key) const {
    return (!from || key >= *from) && (!before || key < *before);
}

KeyRange KeyRange::intersected(const KeyRange& other) const {
    KeyRange both = *this;
    if (other.from && (!from || *other.from > *from))
        both.from = other.from;
    if (other.before && (!before || *other.before < *before))
        both.before = other.before;
    return both;
}

KeyFormula::KeyFormula(const Formula& formula, const SharedStructure& structure) : formula_(formula) {
    if (formula.isEmpty())
        throw Error("Klíč indexu nesmí být prázdný.");
    type_ = formula.evaluate(Record(structure)).type();
    if (type_ == ValueType::Object || type_ == ValueType::Array)
        throw misuse("klíčem může být jen text, číslo, datum nebo logická hodnota");

    if (type_ == ValueType::Text) {
        for (const Syntax* node : formula.syntax().chain(Syntax::Operator::Plus))
            pieces_.push_back(textPiece(formula, *node, structure));
    } else {
        const int field = fieldOf(formula.syntax(), formula, *structure);
        pieces_.push_back({field >= 0 ? Form::Plain : Form::Other, field, 0, 0, formula});
    }
}

Key KeyFormula::of(const Record& row) const {
    if (type_ != ValueType::Text) {
        const int field = pieces_.front().field;
        return ofValue(field >= 0 ? row.at(field) : formula_.evaluate(row));
    }
    Key key;
    key.reserve(64);
    for (const Piece& piece : pieces_)
        appendPiece(key, piece, row);
    return key;
}

bool KeyFormula::moves(const Record& before, const Record& after, const std::vector<bool>& differs) const {
    const auto readsOneThatDiffers = [&](const Piece& piece) {
        if (piece.field >= 0)
            return bool(differs[piece.field]);
        return !piece.fields || std::ranges::any_of(*piece.fields, [&](int field) { return differs[field]; });
    };
    if (type_ != ValueType::Text)
        return readsOneThatDiffers(pieces_.front()) && of(before) != of(after);
    Key was;
    Key is;
    for (const Piece& piece : pieces_) {
        if (!readsOneThatDiffers(piece))
            continue;
        if (piece.form == Form::Plain)
            return true;
        // Texts that differ may still be encoded alike, which costs only a needless move.
        if (piece.form == Form::Other) {
            if (otherPieceText(piece, before) != otherPieceText(piece, after))
                return true;
            continue;
        }
        was.clear();
        is.clear();
        appendPiece(was, piece, before);
        appendPiece(is, piece, after);
        if (was != is)
            return true;
    }
    return false;
}

Key KeyFormula::ofValue(const Value& value) {
    switch (value.type()) {
    case ValueType::Number: return numberKey(value.number());
    case ValueType::Logical: return value.logical() ? "T" : "F";
    case ValueType::Date: return bigEndian(value.date().dayNumber());
    case ValueType::DateTime:
        return bigEndian(value.date().dayNumber()) + bigEndian(value.dateTime().secondsOfDay());
    default: return encode(value.text());
    }
}

KeyRange KeyFormula::range(const KeyPieces& given) const {
    if (given.empty())
        return {};
    if (given.size() > pieces_.size())
        throw misuse("hledá se podle více hodnot, než má klíč částí");
    if (type_ != ValueType::Text)
        return valueRange(given);

    Key key;
    bool lengthVaries = false;
    for (std::size_t i = 0; i < given.size(); ++i) {
        const Piece& piece = pieces_[i];
        const Value& value = given[i].value;
        const bool isLast = i + 1 == given.size();
        if (given[i].isPrefix && !isLast)
            throw misuse("za začátkem klíče už nemůže být další hodnota");
        if (given[i].isPrefix || (isLast && given[i].isDocument && piece.width > DocumentNumber::width))
            return KeyRange::startingWith(key + prefixKey(value.text(), i));

        const QString text = textFor(piece, value);
        if (value.is(ValueType::Number) && text.startsWith(u'*'))
            return value.number().sign() > 0 ? nothingAfter(key) : KeyRange{key, key};
        if (piece.width > 0 && text.size() > piece.width)
            return nothingAfter(key + encode(text.left(piece.width)));
        key += encode(piece.width > 0 ? padded(text, piece.width) : text);
        lengthVaries |= piece.width == 0;
    }
    const bool isWhole = given.size() == pieces_.size();
    return isWhole && lengthVaries ? withAnyPadding(key) : KeyRange::startingWith(key);
}

KeyRange KeyFormula::valueRange(const KeyPieces& given) const {
    const Value& value = given.front().value;
    if (!value.is(type_) && !(isMoment(type_) && isMoment(value.type())))
        throw misuse("hledaná hodnota má jiný typ");
    switch (type_) {
    case ValueType::Date: return KeyRange::startingWith(ofValue(value.date()));
    case ValueType::DateTime: return KeyRange::startingWith(ofValue(value.dateTime()));
    default: return KeyRange::startingWith(ofValue(value)); // no such key begins another
    }
}

Key KeyFormula::prefixKey(QString text, std::size_t firstPiece) const {
    qsizetype start = 0;
    for (std::size_t i = firstPiece; i < pieces_.size() && start < text.size(); ++i) {
        const qsizetype width = pieces_[i].width > 0 ? pieces_[i].width : text.size();
        if (isRaised(pieces_[i]))
            text.replace(start, width, upper(text.mid(start, width)));
        start += width;
    }
    return encode(text);
}

/// Without trailing blanks.
QString KeyFormula::textFor(const Piece& piece, const Value& value) const {
    if (value.is(ValueType::Text))
        return trimmedRight(isRaised(piece) ? upper(value.text()) : value.text());
    if (piece.form == Form::Str && value.is(ValueType::Number))
        return czech::fixedNumber(value.number(), piece.width, piece.decimals);
    if (piece.form == Form::Dtos && isMoment(value.type()))
        return value.date().toKey();
    throw misuse("hledaná hodnota má jiný typ");
}

Error KeyFormula::misuse(const QString& reason) const {
    return Error(QString("Klíč %1: %2.").arg(formula_.text(), reason));
}

} // namespace tavelorn
