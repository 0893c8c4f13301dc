#pragma once

#include "platform/formula/formula.h"
#include "platform/values/record.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace tavelorn {

/// Keys are bytes and compare as such.
using Key = QByteArray;

/// Asks for the keys that begin with this text, where a plain text asks for a whole piece. It is not padded,
/// may run over several pieces, and comes last.
struct Prefix {
    QString text;
};

/// One piece of a key as a caller gives it: the plain value, which the key then writes its own way.
struct KeyPiece {
    template <class T>
    requires std::constructible_from<Value, const T&> KeyPiece(const T& value) : value(value) {}
    KeyPiece(Prefix prefix) : value(std::move(prefix.text)), isPrefix(true) {}
    /// In a wider piece, such as the key of an item, it is the prefix.
    KeyPiece(const DocumentNumber& number) : value(number), isDocument(true) {}

    Value value;
    bool isPrefix = false;
    bool isDocument = false;
};

using KeyPieces = std::vector<KeyPiece>;

/// The keys from `from` up to, but not including, `before`. A missing end is open.
struct KeyRange {
    std::optional<Key> from;
    std::optional<Key> before;

    static KeyRange startingWith(const Key& prefix);
    static KeyRange nothing() { return {Key(), Key()}; }
    bool contains(const Key& key) const;
    KeyRange intersected(const KeyRange& other) const;
};

class KeyPieceMemo;

/// A key formula made ready for one structure. It gives the key of a row, and the keys that a caller's pieces
/// stand for. Text is in code page 1250; a key that is a number, a date or a logical value is written so that
/// its bytes sort as the values do.
class KeyFormula {
public:
    /// One operand of the formula's "+": KOD, STR(CISLO,3), DTOS(DATUM), UPPER(NAZEV) or any other.
    struct Piece {
        enum class Form { Plain, Upper, Str, Dtos, Other };

        Form form = Form::Other;
        int field = -1; ///< its index in the structure; -1 for Form::Other
        int width = 0;  ///< 0 when the piece is not text, or when its length varies, as that of TRIM() does
        int decimals = 0;
        Formula formula;
        /// For Form::Other: the fields that it reads, when it reads nothing else, so that it stays the same
        /// while they do. Empty when it may read anything.
        std::optional<std::vector<int>> fields;
        /// For such a piece, what it gave for the last few values of those fields.
        KeyPieceMemo* memo = nullptr;
    };

    /// Throws Error when the formula cannot be evaluated on a row of `structure`.
    KeyFormula(const Formula& formula, const SharedStructure& structure);

    const Formula& formula() const { return formula_; }
    const std::vector<Piece>& pieces() const { return pieces_; }
    /// The type of the formula's value.
    ValueType type() const { return type_; }

    Key of(const Record& row) const;
    /// Whether two rows may have different keys, where `differs` tells, by field, whether their fields
    /// differ: only the pieces that read one that differs are worked out, for both rows. A text field that
    /// stands in the key as it is moves it whenever it differs.
    bool moves(const Record& before, const Record& after, const std::vector<bool>& differs) const;
    /// The key for a value of the whole formula.
    static Key ofValue(const Value& value);

    /// The keys whose leading pieces are `given`. Text is padded to its piece's width, and raised for an
    /// UPPER() piece; a number or date for a STR() or DTOS() piece is written as those would. A value that no
    /// key can hold gives a range without keys, at the place where it would sort. Throws Error for too many
    /// pieces or a wrong type.
    KeyRange range(const KeyPieces& given) const;

private:
    KeyRange valueRange(const KeyPieces& given) const;
    Key prefixKey(QString text, std::size_t firstPiece) const;
    QString textFor(const Piece& piece, const Value& value) const;
    Error misuse(const QString& reason) const;

    Formula formula_;
    std::vector<Piece> pieces_;
    ValueType type_ = ValueType::Text;
};

} // namespace tavelorn
