#include "handles/skrohb.h"
#include "ledger/stock/price_rules.h"
#include "ledger/stock/remainders.h"

namespace tavelorn {
namespace {

struct Place {
    Record record;
    RecordNumber number = 0;
};

/// A piece of a delivery that a corrective delivery took back: its value goes only to its correcting row.
bool isCorrectedPiece(const Record& row) {
    return row[skrohb::cislouc].startsWith(u'-') && row[skrohb::odkazzb].isEmpty();
}

bool isCorrection(const Record& row) {
    return row[skrohb::cislouc].startsWith(u'-');
}

} // namespace

/// How X consumes what is left of a receipt in this run.
class Consumption {
public:
    explicit Consumption(StockRun& run) : run_(run), x_(run.row()) {}

    /// The value of X's quantity taken from the layers of the receipt named in ODKAZZB, or none while X
    /// waits.
    std::optional<Decimal> ofIssue() {
        const std::vector<Place> rows = rowsOf({x_[skrohb::odkazzb]});
        if (rows.empty())
            return std::nullopt;
        auto start = rows.begin();
        if (run_.rowsCarrySerialNumbers() && run_.tracksSerialNumbers(x_)) {
            const auto same = std::ranges::find_if(
                rows, [&](const Place& row) { return row.record[skrohb::scislo] == x_[skrohb::scislo]; });
            if (same != rows.end())
                start = same;
        }
        if (!run_.isPriced(start->record))
            return std::nullopt;
        if (!start->record[skrohb::skstr])
            return start->record[skrohb::skcena];
        return run_.valueOnly() ? fromList() : ofDraw({start, rows.end()});
    }

    /// The value of X taken from the piece that it corrects, or none while X waits. `corrected` is set false
    /// when there is no such piece.
    std::optional<Decimal> ofCorrection(bool& corrected) {
        const std::vector<Place> rows = rowsOf({x_[skrohb::odkazzb], x_[skrohb::cislouc]});
        corrected = !rows.empty();
        if (rows.empty() || !run_.isPriced(rows.front().record))
            return std::nullopt;
        if (rows.front().record[skrohb::skstr])
            return fromLayers(rows, [](const Record&) { return false; });
        return ofCorrectedIssues();
    }

    /// The issue write, or the layer write of a receipt that a correction hands over.
    void write(Decimal value) {
        if (x_[skrohb::skstr])
            run_.writeLayer(value, std::nullopt, LayerKey::WithSerialNumber);
        else
            run_.writeIssue(value);
    }

private:
    std::vector<Place> rowsOf(const KeyPieces& key) {
        Cursor& rows = run_.fifoRows("cislozb");
        std::vector<Place> found;
        for (const Record& row : rows.between(key, key))
            found.push_back({row, rows.recordNumber()});
        return found;
    }

    /// An issue that drew on a layer and was split since, for the invoice items and corrections of its parts,
    /// drew as a whole, and each piece split off took its share of what was left of the value, by quantity.
    /// Its parts are rows of one delivery item that name the receipt; the pieces split off are the older
    /// rows. The first part that the walk reaches takes the whole from the layers, and each part takes its
    /// share in the order in which they were split. Drawn part by part, the layers would give other hellers
    /// than the save did. Parts that one layer does not cover were drawn from several, each by itself.
    std::optional<Decimal> ofDraw(std::span<const Place> layers) {
        const std::vector<Place> parts = partsOfDraw();
        const Remainders::DrawKey key{x_[skrohb::cislozb] + '/' + x_[skrohb::scislo], x_[skrohb::odkazzb]};
        const Remainder* drawn = run_.remainders_->ofDraw(key);
        if (!drawn) {
            Decimal whole;
            for (const Place& part : parts)
                whole += part.record[skrohb::mnoz];
            // A part priced before X without a draw drew by itself, and so do the others: the layer that it
            // left would give them a whole that they never drew.
            const bool drewByItself = std::ranges::any_of(parts, [&](const Place& part) {
                return part.number != run_.walk_.recordNumber() && run_.isPriced(part.record);
            });
            if (parts.size() < 2 || drewByItself || firstRemainderOf(layers) < whole)
                return fromLayers(layers, isCorrectedPiece);
            const std::optional<Decimal> value = fromLayers(layers, isCorrectedPiece, whole);
            if (!value)
                return value;
            run_.remainders_->setDraw(key, {whole, *value});
            drawn = run_.remainders_->ofDraw(key);
        }
        Remainder rest = *drawn;
        for (const Place& part : parts) {
            const Decimal value = rest.take(part.record[skrohb::mnoz]);
            if (part.number == run_.walk_.recordNumber())
                return value;
        }
        return Decimal();
    }

    /// X and the rows that may have been split off one draw with it, in the order of their records.
    std::vector<Place> partsOfDraw() {
        std::vector<Place> parts;
        for (const Place& row : rowsOf({x_[skrohb::cislozb]})) {
            const Record& part = row.record;
            const bool sameDraw = !part[skrohb::skstr] && part[skrohb::odkazzb] == x_[skrohb::odkazzb] &&
                                  part[skrohb::scislo] == x_[skrohb::scislo] &&
                                  !part[skrohb::cisloro].isEmpty();
            // A row that sends back a piece of the receipt takes that piece, not a part of the draw.
            if (sameDraw &&
                !(isCorrection(part) && !rowsOf({part[skrohb::odkazzb], part[skrohb::cislouc]}).empty()))
                parts.push_back(row);
        }
        std::ranges::sort(parts, {}, &Place::number);
        return parts;
    }

    /// What the run has left of the first layer that an issue of the receipt would take from.
    Decimal firstRemainderOf(std::span<const Place> layers) {
        for (const Place& row : layers) {
            const Remainder* left =
                isCorrectedPiece(row.record) ? nullptr : run_.remainders_->ofRow(row.number);
            if (left && left->quantity > 0)
                return left->quantity;
        }
        return 0;
    }

    /// Takes `wanted` (X's quantity by default) from the rows' remainders in their order, passing over those
    /// that `passedOver` names. Waits when a row that it would take from is not priced yet, before taking
    /// anything.
    std::optional<Decimal> fromLayers(std::span<const Place> rows, bool (*passedOver)(const Record&),
                                      std::optional<Decimal> wanted = std::nullopt) {
        std::vector<std::pair<RecordNumber, Decimal>> takes;
        Decimal open = wanted.value_or(x_[skrohb::mnoz]);
        for (const Place& row : rows) {
            if (open <= 0)
                break;
            if (passedOver(row.record))
                continue;
            if (!run_.isPriced(row.record))
                return std::nullopt;
            const Remainder* left = run_.remainders_->ofRow(row.number);
            if (!left || left->quantity <= 0)
                continue;
            const Decimal taken = std::min(open, left->quantity);
            takes.emplace_back(row.number, taken);
            open -= taken;
        }
        Decimal value;
        for (const auto& [number, taken] : takes) {
            value += run_.remainders_->takeFromRow(number, taken);
            run_.source_ = number;
        }
        return value;
    }

    /// The value-only mode takes from the run's list of the receipt instead.
    std::optional<Decimal> fromList() {
        const QString receipt = x_[skrohb::odkazzb];
        const bool bySerialNumber = run_.rowsCarrySerialNumbers() && run_.tracksSerialNumbers(x_);
        const std::optional<Remainders::ListKey> key = run_.remainders_->findInList(
            {receipt, bySerialNumber ? x_[skrohb::scislo] : QString()}, !bySerialNumber || run_.pass() > 30);
        if (!key)
            return std::nullopt;
        for (const Place& row : rowsOf({receipt})) {
            if (key->second.isEmpty() || row.record[skrohb::scislo] == key->second) {
                run_.source_ = row.number;
                break;
            }
        }
        return run_.remainders_->takeFromList(*key, x_[skrohb::mnoz]);
    }

    /// X returns goods that left: what the corrected issue that shares its mark was worth, less what the
    /// returns of that piece priced so far took back. The other corrected pieces of the request are no part
    /// of it: they left at their own value, and whether the walk has reached them yet must not move a heller
    /// from one return to another.
    std::optional<Decimal> ofCorrectedIssues() {
        Decimal value, quantity;
        for (const Record& row : run_.fifoRows("cislopz").startingWith(x_[skrohb::cislopz])) {
            if (!isCorrection(row) || row[skrohb::cislouc] != x_[skrohb::cislouc] || !run_.isPriced(row))
                continue;
            const int sign = row[skrohb::skstr] ? -1 : 1;
            value += sign * row[skrohb::skcena];
            quantity += sign * row[skrohb::mnoz];
        }
        if (x_[skrohb::mnoz] == quantity)
            return value;
        return quantity.isZero() ? Decimal() : (value * x_[skrohb::mnoz] / quantity).rounded(2);
    }

    StockRun& run_;
    const Record x_;
};

Pricing VYDEJZBOZI(StockRun& run) {
    Consumption consumption(run);
    const std::optional<Decimal> value = consumption.ofIssue();
    if (!value)
        return Pricing::Waits;
    consumption.write(*value);
    return Pricing::Done;
}

Pricing OPRAVENEZBOZI(StockRun& run) {
    Consumption consumption(run);
    bool corrected = false;
    const std::optional<Decimal> value = consumption.ofCorrection(corrected);
    if (!corrected)
        return VYDEJZBOZI(run);
    if (!value)
        return Pricing::Waits;
    consumption.write(*value);
    return Pricing::Done;
}

} // namespace tavelorn
