#include "platform/storage/sqlite/key_splices.h"

namespace tavelorn::sqlite {
namespace {

using Form = KeyFormula::Piece::Form;

/// Whether the piece reads a field that the change sets.
bool readsOneThatDiffers(const KeyFormula::Piece& piece, const std::vector<bool>& differs) {
    if (piece.field >= 0)
        return differs[piece.field];
    return !piece.fields || std::ranges::any_of(*piece.fields, [&](int field) { return differs[field]; });
}

/// Unlike ==, it minds trailing blanks, which a key may keep.
bool isSame(const Value& a, const Value& b) {
    return a.type() == b.type() && (a.is(ValueType::Text) ? a.text() == b.text() : a == b);
}

} // namespace

KeySplicer::KeySplicer(SharedShape shape)
    : shape_(std::move(shape)), pieces_(shape_->definition().tags.size()) {}

KeySplicer::Piece* KeySplicer::alone(int tag, int piece) {
    std::vector<std::optional<Piece>>& pieces = pieces_[tag];
    const std::vector<KeyFormula::Piece>& whole = shape_->key(tag).pieces();
    if (pieces.empty())
        pieces.resize(whole.size());
    std::optional<Piece>& made = pieces[piece];
    if (!made) {
        const KeyFormula::Piece& original = whole[piece];
        Piece alone;
        try {
            alone.formula.emplace(original.formula, shape_->structure());
        } catch (const Error&) {
        }
        // Alone it must be the same one piece, padded or not as it is in the whole key.
        const std::optional<KeyFormula>& formula = alone.formula;
        const bool same = formula && formula->type() == ValueType::Text && formula->pieces().size() == 1 &&
                          formula->pieces().front().form == original.form &&
                          formula->pieces().front().field == original.field &&
                          formula->pieces().front().width == original.width;
        if (!same)
            alone.formula.reset();
        if (original.field >= 0)
            alone.fields = {original.field};
        else if (original.fields && !original.fields->empty())
            alone.fields = *original.fields;
        made.emplace(std::move(alone));
    }
    return made->formula ? &*made : nullptr;
}

Key KeySplicer::bytesOf(Piece& piece, const Record& row) {
    constexpr std::size_t kept = 2; // as the rows are stored, and as they change
    if (piece.fields.empty())
        return piece.formula->of(row);
    for (const Piece::Known& known : piece.known) {
        const bool same = std::ranges::equal(piece.fields, known.read, [&](int field, const Value& value) {
            return isSame(row.at(field), value);
        });
        if (same)
            return known.bytes;
    }
    Piece::Known known;
    for (const int field : piece.fields)
        known.read.push_back(row.at(field));
    known.bytes = piece.formula->of(row);
    if (piece.known.size() < kept)
        return piece.known.emplace_back(std::move(known)).bytes;
    Piece::Known& oldest = piece.known[std::exchange(piece.next, (piece.next + 1) % kept)];
    oldest = std::move(known);
    return oldest.bytes;
}

void KeySplicer::move(KeyMove& move, int tag, const Record& stored, const Record& changed,
                      const std::vector<bool>& differs) {
    move.splices.clear();
    move.bytes.resize(0);
    const KeyFormula& key = shape_->key(tag);
    const auto whole = [&] {
        move.splices.clear();
        move.bytes = key.of(changed);
    };
    if (key.type() != ValueType::Text)
        return whole();
    const std::vector<KeyFormula::Piece>& pieces = key.pieces();
    int offset = 0;
    // Whether `offset` is where the piece begins in the stored key: a piece of any form but Other is cut or
    // padded to its width, and another one is known to fill it only where it is worked out.
    bool placed = true;
    for (int at = 0; at < std::ssize(pieces); ++at) {
        const KeyFormula::Piece& piece = pieces[at];
        if (!readsOneThatDiffers(piece, differs)) {
            placed &= piece.form != Form::Other && piece.width > 0;
            offset += piece.width;
            continue;
        }
        KeySplicer::Piece* const formula = placed && piece.width > 0 ? alone(tag, at) : nullptr;
        if (!formula)
            return whole();
        const Key now = bytesOf(*formula, changed);
        if (now.size() != piece.width ||
            (piece.form == Form::Other && bytesOf(*formula, stored).size() != piece.width))
            return whole();
        if (!move.splices.empty() && move.splices.back().offset + move.splices.back().width == offset)
            move.splices.back().width += piece.width; // one stretch with the piece before it
        else
            move.splices.push_back({offset, piece.width});
        move.bytes += now;
        offset += piece.width;
    }
    if (move.splices.empty())
        whole();
}

} // namespace tavelorn::sqlite
