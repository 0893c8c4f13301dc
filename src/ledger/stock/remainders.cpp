/*
 * Keeps what is left of receipts in three maps, each paired with a list of the entries its changes
 * replaced. Every change notes the old entry before it touches the map, so a commit only forgets
 * the notes, while a rollback puts them back. A mark is just the lengths of the three lists, and
 * it holds only until the next commit empties them.
 */
#include "ledger/stock/remainders.h"

namespace tavelorn {
namespace {

template <class Map>
void remember(Map& map, const typename Map::key_type& key,
              std::vector<std::pair<typename Map::key_type, std::optional<Remainder>>>& before) {
    const auto found = map.find(key);
    // An absent key is noted as nullopt, which tells restore to erase the entry rather than to
    // leave an empty one.
    before.emplace_back(key, found == map.end() ? std::nullopt : std::optional(found->second));
}

template <class Map, class Before>
void restore(Map& map, Before& before, std::size_t mark = 0) {
    // Newest first: a key changed twice has two notes, and the older one must be written last.
    for (; before.size() > mark; before.pop_back()) {
        auto& undo = before.back();
        if (undo.second)
            map[undo.first] = *undo.second;
        else
            map.erase(undo.first);
    }
}

} // namespace

Decimal Remainder::take(Decimal wanted) {
    const Decimal taken = std::min(wanted, quantity);
    if (taken <= 0)
        return 0;
    // Of 3 pieces worth 10.00, taking 1 gives 3.33 and leaves 6.67; taking the other 2 gives
    // exactly 6.67, so rounding never loses a heller.
    const Decimal part = taken == quantity ? value : (value * taken / quantity).rounded(2);
    quantity -= taken;
    value -= part;
    return part;
}

void Remainders::setRow(RecordNumber row, Decimal quantity, Decimal value) {
    remember(rows_, row, rowsBefore_);
    rows_[row] = {quantity, value};
}

const Remainder* Remainders::ofRow(RecordNumber row) const {
    const auto found = rows_.find(row);
    return found == rows_.end() ? nullptr : &found->second;
}

Decimal Remainders::takeFromRow(RecordNumber row, Decimal wanted) {
    remember(rows_, row, rowsBefore_);
    // A row without an entry gets an empty one, from which nothing can be taken.
    return rows_[row].take(wanted);
}

void Remainders::addToList(const ListKey& key, Decimal quantity, Decimal value) {
    remember(list_, key, listBefore_);
    Remainder& entry = list_[key];
    entry.quantity += quantity;
    entry.value += value;
}

std::optional<Remainders::ListKey> Remainders::findInList(const ListKey& key, bool anyNumber) const {
    if (list_.contains(key))
        return key;
    if (!anyNumber)
        return std::nullopt;
    // The search lands on the receipt's first entry or, when it has none, on a later receipt's,
    // hence the check of the delivery item.
    const auto first = list_.lower_bound({key.first, QString()});
    if (first == list_.end() || first->first.first != key.first)
        return std::nullopt;
    return first->first;
}

Decimal Remainders::takeFromList(const ListKey& key, Decimal wanted) {
    remember(list_, key, listBefore_);
    return list_[key].take(wanted);
}

void Remainders::setDraw(const DrawKey& key, Remainder drawn) {
    remember(draws_, key, drawsBefore_);
    draws_[key] = drawn;
}

const Remainder* Remainders::ofDraw(const DrawKey& key) const {
    const auto found = draws_.find(key);
    return found == draws_.end() ? nullptr : &found->second;
}

void Remainders::commit() {
    rowsBefore_.clear();
    listBefore_.clear();
    drawsBefore_.clear();
}

void Remainders::rollBack() {
    restore(rows_, rowsBefore_);
    restore(list_, listBefore_);
    restore(draws_, drawsBefore_);
}

void Remainders::rollBackTo(const Mark& mark) {
    restore(rows_, rowsBefore_, mark.rows);
    restore(list_, listBefore_, mark.list);
    restore(draws_, drawsBefore_, mark.draws);
}

} // namespace tavelorn
