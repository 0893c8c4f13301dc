/*
 * Works out which stretch of an index's keys can hold the rows that meet some conditions.
 * keyBounds() feeds each condition to an Analysis, which keeps the comparisons with a constant and
 * then turns them into limits on the key's bytes. A text key is walked piece by piece, as long as
 * the bytes of each piece are wholly known; another key is taken as one value. What is not
 * understood adds no limit, so the range is then merely wider.
 */
#include "platform/tables/key_conditions.h"

#include "platform/formula/functions/built_in.h"
#include "platform/values/code_page.h"
#include "platform/values/czech.h"

namespace tavelorn {
namespace {

using Kind = Syntax::Kind;
using Operator = Syntax::Operator;
using Piece = KeyFormula::Piece;

/// `term` compared with `value`. Strict inequalities count as loose ones, which lets only a few keys more in.
struct Comparison {
    // BeginsWith and Equals both become a prefix; they differ in textBytes(), where only Equals
    // pads the value to the full width.
    enum class Test { BeginsWith, Equals, AtLeast, AtMost };

    const Syntax* term;
    Test test;
    Value value;
};
using Test = Comparison::Test;

/// What the comparisons say of the bytes of a key from one piece on.
struct Limits {
    Key prefix; ///< they begin with this
    std::optional<Key> lowest;
    std::optional<Key> highest; ///< they are below this or begin with it

    // Of two prefixes the longer stays: AB and then ABC leaves ABC. If they contradict each other
    // one is ignored, and the test of the rows settles it.
    void add(Test test, const Key& bytes) {
        if (test == Test::AtLeast)
            lowest = std::max(lowest.value_or(bytes), bytes);
        else if (test == Test::AtMost)
            highest = std::min(highest.value_or(bytes), bytes);
        else if (bytes.size() > prefix.size())
            prefix = bytes;
    }

    // `fixed` is what the earlier pieces settled. With fixed 01, lowest A and highest C, the range
    // runs from 01A to the end of the keys that begin with 01C.
    KeyRange after(const Key& fixed) const {
        KeyRange keys =
            fixed.isEmpty() && prefix.isEmpty() ? KeyRange() : KeyRange::startingWith(fixed + prefix);
        if (lowest)
            keys = keys.intersected({.from = fixed + *lowest});
        if (highest)
            keys = keys.intersected({.before = KeyRange::startingWith(fixed + *highest).before});
        return keys;
    }
};

// An inequality turns round when the constant is on the left: 5 < KOD becomes AtLeast 5. With `=`,
// only a constant on the right may be a mere beginning of the term.
std::optional<Test> testOf(Operator op, bool termIsLeft) {
    switch (op) {
    case Operator::Equal: return termIsLeft ? Test::BeginsWith : Test::Equals;
    case Operator::Same: return Test::Equals;
    case Operator::Less:
    case Operator::LessOrEqual: return termIsLeft ? Test::AtMost : Test::AtLeast;
    case Operator::Greater:
    case Operator::GreaterOrEqual: return termIsLeft ? Test::AtLeast : Test::AtMost;
    default: return std::nullopt;
    }
}

bool isCall(const Syntax& node, QStringView name, std::size_t arguments) {
    return node.kind == Kind::Call && node.name == name && node.operands.size() == arguments;
}

class Analysis {
public:
    Analysis(const KeyFormula& key, const Structure& structure, const OperandOf& operandOf)
        : key_(key), pieces_(key.pieces()), structure_(structure), operandOf_(operandOf) {}

    void addCondition(const Syntax& condition) {
        const std::vector<Syntax>& operands = condition.operands;
        if (isCall(condition, u"BETWEEN", 3)) {
            addComparison(operands[0], Test::AtLeast, operands[1]);
            addComparison(operands[0], Test::AtMost, operands[2]);
        } else if (condition.kind == Kind::Binary && testOf(condition.op, true)) {
            if (!addComparison(operands[0], *testOf(condition.op, true), operands[1]))
                addComparison(operands[1], *testOf(condition.op, false), operands[0]);
        }
    }

    KeyBounds bounds() const { return key_.type() == ValueType::Text ? textBounds() : valueBounds(); }

private:
    bool addComparison(const Syntax& term, Test test, const Syntax& other) {
        std::optional<Value> value = operandOf_(other).constant;
        if (value)
            comparisons_.push_back({&term, test, std::move(*value)});
        // Still true after the move, which takes the value's content but leaves the optional
        // engaged.
        return value.has_value();
    }

    /// For a key that is one number, date or logical value.
    KeyBounds valueBounds() const {
        Limits limits;
        for (const Comparison& each : comparisons_) {
            if (each.value.is(key_.type()) && matches(*each.term, key_.formula().syntax()))
                limits.add(each.test, KeyFormula::ofValue(each.value));
        }
        return {limits.after({}), limits.prefix.isEmpty() ? 0 : int(pieces_.size())};
    }

    KeyBounds textBounds() const {
        Key fixed;
        Limits limits;
        int piece = 0;
        // For LOKACE+KOD, two and five wide, LOKACE = '01' fills the first piece, so 01 goes to
        // `fixed`. KOD >= 'A' then gives a lower limit but no prefix, and the walk stops: the
        // range starts at 01A, ends with the keys of 01, and has one fixed piece.
        for (; piece < std::ssize(pieces_); ++piece) {
            addLimits(piece, limits);
            const int width = pieces_[piece].width;
            if (pieces_[piece].form == Piece::Form::Other || limits.prefix.size() < width)
                break;
            fixed += limits.prefix.left(width);
            // A prefix longer than the piece runs on into the next one. The other limits are
            // dropped, as the bytes that they bounded are now fixed.
            limits = {.prefix = limits.prefix.mid(width)};
        }
        return {limits.after(fixed), piece};
    }

    void addLimits(int index, Limits& limits) const {
        const Piece& piece = pieces_[index];
        Limits numbers;
        for (const Comparison& each : comparisons_) {
            // An Operand has -1 for what is no field, so without the first test a piece whose own
            // field is -1 would match it.
            const bool onField = piece.field >= 0 && operandOf_(*each.term).field == piece.field;
            // Raising to capitals keeps equality but may change the order, so an UPPER() piece
            // takes no inequality on its field.
            const bool isEquality = each.test == Test::BeginsWith || each.test == Test::Equals;
            if (each.value.is(ValueType::Text)) {
                if (const int width = widthCovered(*each.term, index))
                    limits.add(each.test, textBytes(each.value.text(), each.test, width));
                else if (onField && piece.form == Piece::Form::Upper && isEquality)
                    limits.add(each.test, textBytes(upper(each.value.text()), each.test, piece.width));
            } else if (onField && piece.form == Piece::Form::Dtos) {
                if (each.value.is(ValueType::Date) || each.value.is(ValueType::DateTime))
                    limits.add(each.test, encode(each.value.date().toKey()));
            } else if (onField && piece.form == Piece::Form::Str && each.value.is(ValueType::Number)) {
                const Key bytes =
                    encode(czech::fixedNumber(each.value.number(), piece.width, piece.decimals));
                if (isEquality)
                    limits.add(each.test, bytes);
                else if (sortsAsNumber(piece, each.value.number()))
                    numbers.add(each.test, bytes);
            }
        }
        // The keys of negative numbers lie anywhere, so an upper limit is of use only beside a lower one.
        if (numbers.lowest)
            limits.add(Test::AtLeast, *numbers.lowest);
        // At five wide, an upper limit of 3 ends at '    3', yet -5 is written '   -5', sorts
        // after it and would be lost. A lower limit, here 0 or more, already rules such rows out.
        if (numbers.lowest && numbers.highest)
            limits.add(Test::AtMost, *numbers.highest);
    }

    static Key textBytes(const QString& text, Test test, int width) {
        if (test == Test::Equals)
            return encode(padded(text, width));
        // Cutting to the width and trimming the blanks of a lower limit can only let more keys in.
        return encode(test == Test::AtLeast ? trimmedRight(text.left(width)) : text.left(width));
    }

    /// Whether STR() writes `limit` and all greater values of the field in full.
    bool sortsAsNumber(const Piece& piece, Decimal limit) const {
        const FieldDefinition& field = structure_[piece.field];
        // At five wide without decimals 250 passes, while 123456 needs six characters and gives no
        // limit. The two tests of the field make sure that greater values fit as well.
        return limit >= 0 && limit.toString(piece.decimals).size() <= piece.width &&
               field.width <= piece.width && field.decimals == piece.decimals;
    }

    /// How many bytes of the key, from piece `first` on, are the text of `term`; 0 when it is something else.
    int widthCovered(const Syntax& term, int first) const {
        if (isCall(term, u"LEFT", 2)) {
            const std::optional<Value> length = operandOf_(term.operands[1]).constant;
            if (!length || !length->is(ValueType::Number) || length->number() < 1)
                return 0;
            // LEFT(LOKACE+KOD, 3) over pieces of two and five gives 3, the lesser of 7 and 3.
            return std::min(Decimal(widthCovered(term.operands[0], first)), length->number()).toInt();
        }
        int width = 0;
        std::size_t piece = first;
        // Parts of a sum are matched with successive pieces, and the first mismatch ends the
        // count, since only an unbroken beginning fixes the key's bytes.
        for (const Syntax* part : term.chain(Operator::Plus)) {
            if (piece == pieces_.size() || pieces_[piece].form == Piece::Form::Other ||
                !matches(*part, pieces_[piece].formula.syntax()))
                break;
            width += pieces_[piece++].width;
        }
        return width;
    }

    bool matches(const Syntax& node, const Syntax& ofKey) const {
        return meansTheSame(node, ofKey, structure_, operandOf_);
    }

    const KeyFormula& key_;
    const std::vector<Piece>& pieces_;
    const Structure& structure_;
    const OperandOf& operandOf_;
    std::vector<Comparison> comparisons_;
};

} // namespace

KeyBounds keyBounds(const KeyFormula& key, const Structure& structure,
                    std::span<const Syntax* const> conditions, const OperandOf& operandOf) {
    Analysis analysis(key, structure, operandOf);
    for (const Syntax* condition : conditions)
        analysis.addCondition(*condition);
    return analysis.bounds();
}

bool mayReadAnything(const Syntax& node) {
    if (node.kind != Kind::Call)
        return node.kind == Kind::MethodCall;
    // A call with no built-in behind it may do anything. IIF and ICASE pass by name, even without
    // `compute`.
    const bool onlyComputes =
        node.builtIn && (node.builtIn->compute || node.name == u"IIF" || node.name == u"ICASE");
    return !onlyComputes;
}

bool meansTheSame(const Syntax& node, const Syntax& ofKey, const Structure& structure,
                  const OperandOf& operandOf) {
    if (ofKey.kind == Kind::Name) {
        // Fields are compared by index through operandOf(), not by spelling, so a like-named field
        // of another table does not match.
        const int field = structure.indexOf(ofKey.id);
        return field >= 0 && operandOf(node).field == field;
    }
    const bool comparable = ofKey.kind == Kind::Literal || ofKey.kind == Kind::Unary ||
                            ofKey.kind == Kind::Binary || ofKey.kind == Kind::Call;
    return comparable && node.kind == ofKey.kind && node.op == ofKey.op && node.name == ofKey.name &&
           node.value == ofKey.value &&
           std::ranges::equal(node.operands, ofKey.operands, [&](const Syntax& a, const Syntax& b) {
               return meansTheSame(a, b, structure, operandOf);
           });
}

} // namespace tavelorn
