#include "rules/fifo/draw_moves.h"

#include "core/writes/guarded_transaction.h"
#include "handles/skjelo.h"
#include "rules/fifo/fifo_rows.h"
#include "rules/fifo/layers.h"

#include <map>

namespace tavelorn {
namespace {

/// What is left of an open layer while the moves are planned.
struct OpenLayer {
    QString receipt;
    Decimal left;
    Decimal value;
    bool taken = false;
};

/// A part of a draw, and the layer that it now draws on.
struct Piece {
    RecordNumber layer;
    Decimal quantity;
    Decimal value;
};

struct Move {
    Record draw;
    RecordNumber number;
    std::vector<Piece> pieces;
};

/// Works out every move before anything is written, so that a move that does not fit writes nothing.
class Plan {
public:
    Plan(const Unit& stock, const QStringList& receipts, Takers takers)
        : stock_(stock), receipts_(receipts), takers_(takers) {}

    /// What of the draws the other layers have no room for; nothing when the draws may not move at all.
    std::optional<Decimal> make() {
        Cursor draws = stock_.open(skrohb::table, "odkazzb");
        for (const QString& receipt : receipts_) {
            Decimal drawn;
            for (const Record& row : draws.startingWith(receipt)) {
                if (row[skrohb::odkazzb] != receipt)
                    continue;
                // A correction takes back goods of this very receipt, which no other layer holds.
                if (row[skrohb::skstr] || isCorrection(row))
                    return std::nullopt;
                drawn += row[skrohb::mnoz];
                moves_.push_back({row, draws.recordNumber(), {}});
            }
            if (drawn != drawnOf(receipt))
                return std::nullopt; // the books do not add up, and moving would not mend them
        }
        Decimal shortfall;
        for (Move& move : moves_)
            shortfall += place(move);
        return shortfall;
    }

    void write() const {
        GuardedTransaction transaction(stock_.firm());
        WriteContext asLeft;
        asLeft.servisni_stav = true; // a layer only tells what is left of it
        Cursor rows = stock_.open(skrohb::table);
        for (const auto& [number, layer] : layers_) {
            if (!layer.taken)
                continue;
            rows.goTo(number);
            rows.update({{skrohb::zbyva, layer.left}, {skrohb::zbcena, layer.value}}, asLeft);
        }
        for (const Move& move : moves_)
            write(rows, move);
        Cursor whole = stock_.open(skrohb::table, "cislozb");
        for (const QString& receipt : receipts_) {
            for (const Record& layer : whole.startingWith(receipt)) {
                if (layer[skrohb::skstr] && layer[skrohb::cislozb] == receipt &&
                    layer[skrohb::zbyva] != layer[skrohb::mnoz])
                    whole.update(
                        {{skrohb::zbyva, layer[skrohb::mnoz]}, {skrohb::zbcena, layer[skrohb::skcena]}},
                        asLeft);
            }
        }
        transaction.commit();
    }

private:
    Decimal drawnOf(const QString& receipt) const {
        Decimal drawn;
        for (const Record& layer : stock_.open(skrohb::table, "cislozb").startingWith(receipt)) {
            if (layer[skrohb::skstr] && layer[skrohb::cislozb] == receipt)
                drawn += layer[skrohb::mnoz] - layer[skrohb::zbyva];
        }
        return drawn;
    }

    /// Splits the draw over the layers that may take it, in their order; what none has room for.
    Decimal place(Move& move) {
        Decimal rest = move.draw[skrohb::mnoz];
        for (RecordNumber number : takersOf(move.draw)) {
            OpenLayer& layer = layers_.at(number);
            if (rest <= 0)
                break;
            if (layer.left <= 0)
                continue;
            const Decimal quantity = std::min(rest, layer.left);
            const Decimal value = share(layer.value, quantity, layer.left);
            layer.left -= quantity;
            layer.value -= value;
            layer.taken = true;
            rest -= quantity;
            move.pieces.push_back({number, quantity, value});
        }
        return std::max(rest, Decimal());
    }

    /// The open layers that a draw may move to: of its own serial number first and then of none where the
    /// stock is kept by number, of any otherwise.
    std::vector<RecordNumber> takersOf(const Record& draw) {
        const std::optional<Unit> issuer = Unit::of(stock_.firm(), DocumentNumber(draw[skrohb::cislopz]));
        const bool byNumber = isKeptByNumber(issuer.value_or(stock_), stock_.open(skjelo::table), draw);
        const Direction direction = takers_ == Takers::Latest ? Direction::Descending : Direction::Ascending;
        std::vector<RecordNumber> found;
        const auto gather = [&](Cursor layers, auto... key) {
            for (const Record& layer : layers.startingWith(key..., "T", "A")) {
                if (receipts_.contains(layer[skrohb::cislozb]) || layer[skrohb::zbyva] <= 0)
                    continue;
                layers_.try_emplace(
                    layers.recordNumber(),
                    OpenLayer{layer[skrohb::cislozb], layer[skrohb::zbyva], layer[skrohb::zbcena]});
                found.push_back(layers.recordNumber());
            }
        };
        const QString location = draw[skrohb::lokace], code = draw[skrohb::kod];
        if (!byNumber)
            gather(stock_.open(skrohb::table, "fifo", direction), location, code);
        else {
            if (!draw[skrohb::scislo].isEmpty())
                gather(stock_.open(skrohb::table, "scfifo", direction), location, code, draw[skrohb::scislo]);
            gather(stock_.open(skrohb::table, "scfifo", direction), location, code, QString());
        }
        return found;
    }

    void write(Cursor& rows, const Move& move) const {
        const Record& draw = move.draw;
        // What an invoice posts of its goods is what they drew; otherwise the posted value is shared out.
        std::vector<Decimal> quantities;
        for (const Piece& piece : move.pieces)
            quantities.push_back(piece.quantity);
        const std::vector<Decimal> posted = shares(draw[skrohb::uccena], quantities);
        const bool invoiced = isInvoiced(draw);
        for (std::size_t at = 0; at < move.pieces.size(); ++at) {
            const Piece& piece = move.pieces[at];
            Record moved = draw;
            moved.set({{skrohb::mnoz, piece.quantity},
                       {skrohb::skcena, piece.value},
                       {skrohb::uccena, invoiced ? piece.value : posted[at]},
                       {skrohb::odkazzb, layers_.at(piece.layer).receipt}});
            if (at == 0) {
                rows.goTo(move.number);
                rows.update(moved, WriteContext(stock_));
            } else {
                rows.insert(moved.set(skrohb::cisloro, QString()), WriteContext(stock_));
            }
        }
    }

    const Unit& stock_;
    const QStringList& receipts_;
    Takers takers_;
    std::vector<Move> moves_;
    std::map<RecordNumber, OpenLayer> layers_;
};

} // namespace

bool moveDrawsElsewhere(const Unit& stock, const QStringList& receipts, Takers takers) {
    Plan plan(stock, receipts, takers);
    const std::optional<Decimal> shortfall = plan.make();
    if (!shortfall || *shortfall > 0)
        return false;
    plan.write();
    return true;
}

std::optional<Decimal> drawsWithoutRoom(const Unit& stock, const QStringList& receipts, Takers takers) {
    return Plan(stock, receipts, takers).make();
}

} // namespace tavelorn
