#pragma once

#include "platform/formula/syntax.h"
#include "platform/storage/key.h"

#include <functional>
#include <span>

namespace tavelorn {

/// What a node of a condition is for the rows of one table. With neither member it is anything else.
struct Operand {
    /// Its index in the structure, when the node is a field of the table.
    int field = -1;
    /// Its value, when that is the same for all the table's rows.
    std::optional<Value> constant;
};

using OperandOf = std::function<Operand(const Syntax& node)>;

struct KeyBounds {
    /// It holds every row that meets the conditions and may hold others, so they must still be tested.
    KeyRange range;
    /// How many leading pieces of the key have one value throughout the range.
    int fixedPieces = 0;

    bool narrows() const { return range.from || range.before; }
};

/// The keys that conditions joined by .AND. allow; Syntax::chain() takes a condition apart. It understands
/// =, ==, <, <=, >, >= and BETWEEN() between a constant and the leading pieces of the key: their fields, the
/// pieces as the key writes them (UPPER(NAZEV), LOKACE+KOD), or LEFT() of those.
KeyBounds keyBounds(const KeyFormula& key, const Structure& structure,
                    std::span<const Syntax* const> conditions, const OperandOf& operandOf);

/// Whether the node is a call of something that may look at more than its arguments, such as a work area.
bool mayReadAnything(const Syntax& node);

/// Whether a node of a condition means the same as one of a key formula.
bool meansTheSame(const Syntax& node, const Syntax& ofKey, const Structure& structure,
                  const OperandOf& operandOf);

} // namespace tavelorn
