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
        return run_.valueOnly() ? fromList() : fromLayers({start, rows.end()}, isCorrectedPiece);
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

    /// Takes X's quantity from the rows' remainders in their order, passing over those that `passedOver`
    /// names. Waits when a row that it would take from is not priced yet, before taking anything.
    std::optional<Decimal> fromLayers(std::span<const Place> rows, bool (*passedOver)(const Record&)) {
        std::vector<std::pair<RecordNumber, Decimal>> takes;
        Decimal open = x_[skrohb::mnoz];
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
