#pragma once

#include "platform/storage/table_shape.h"

namespace tavelorn::sqlite {

/// A stretch of a stored key: `width` bytes from `offset`.
struct Splice {
    int offset = 0;
    int width = 0;

    bool operator==(const Splice&) const = default;
};

/// How a rewrite moves one key of a row: by new bytes in the stretches of the pieces that it changes, which
/// rows that differ in the key's other pieces share, or else by the whole new key.
struct KeyMove {
    /// Empty for the whole key.
    std::vector<Splice> splices;
    /// The whole new key, or the new bytes of the stretches one after the other.
    Key bytes;

    bool operator==(const KeyMove&) const = default;
};

/// Works out the moves of a table's keys. A piece's stretch is known where every piece before it has a width
/// that it always fills, and the piece fills its own in the stored row and in the changed one.
class KeySplicer {
public:
    explicit KeySplicer(SharedShape shape);

    /// For a tag whose key the change moves, with `differs` telling by field which fields the change sets.
    void move(KeyMove& move, int tag, const Record& stored, const Record& changed,
              const std::vector<bool>& differs);

private:
    /// A piece alone, and what it gave for the last few values of the fields that it reads: the rows of a set
    /// mostly share them.
    struct Piece {
        std::optional<KeyFormula> formula;
        std::vector<int> fields; // empty where it may read anything else
        struct Known {
            std::vector<Value> read;
            Key bytes;
        };
        std::vector<Known> known;
        std::size_t next = 0;
    };

    /// A piece as a key of its own, which gives the piece's bytes; null where it does not give them as the
    /// whole key would.
    Piece* alone(int tag, int piece);
    Key bytesOf(Piece& piece, const Record& row);

    SharedShape shape_;
    std::vector<std::vector<std::optional<Piece>>> pieces_; // by tag and piece, once made
};

} // namespace tavelorn::sqlite
