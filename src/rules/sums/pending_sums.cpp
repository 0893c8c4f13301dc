/*
 * Gathers additions to sum rows in memory, one Differences for each table and key, until write()
 * stores them, so that many changes to one row cost one modification.
 */
#include "rules/sums/pending_sums.h"

namespace tavelorn {

Differences& Differences::add(Field<Decimal> field, Decimal amount) {
    const auto known =
        std::ranges::find(amounts_, field.id(), [](const auto& entry) { return entry.first.id(); });
    if (known == amounts_.end())
        amounts_.emplace_back(field, amount);
    else
        known->second += amount;
    return *this;
}

Differences& Differences::replace(Field<Decimal> field, Decimal amount) {
    // After adding 5, replacing with 2 leaves 2; a later add() still counts on top.
    std::erase_if(amounts_, [&](const auto& entry) { return entry.first.id() == field.id(); });
    amounts_.emplace_back(field, amount);
    return *this;
}

bool Differences::isZero() const {
    return std::ranges::all_of(amounts_, [](const auto& entry) { return entry.second.isZero(); });
}

void Differences::addTo(Record& row) const {
    for (const auto& [field, amount] : amounts_) {
        if (row.has(field))
            row.add(field, amount);
    }
}

Differences& PendingSums::of(SumRow row) {
    // The tag and whenMissing are not part of the name: the first caller's SumRow stays, and later
    // ones for the same table and key only get its differences.
    const QString name = row.table + u'\n' + row.key.join(u'\n');
    return rows_.try_emplace(name, std::move(row), Differences()).first->second.second;
}

Differences& PendingSums::ofHeader(const DocumentNumber& document) {
    Differences*& known = headers_[document.text()];
    if (!known)
        known = &of({books_.headerTableOf(document), "doklad", {document.text()}});
    return *known;
}

void PendingSums::write() {
    // These pointers lead into rows_, which is emptied next, so they must go first. Differences
    // added during the loop land in the fresh map and wait for another call.
    headers_.clear();
    for (const auto& [name, entry] : std::exchange(rows_, {})) {
        const SumRow& target = entry.first;
        const Differences& differences = entry.second;
        // Zero differences still matter with whenMissing, as the row may have to be created.
        if (target.table.isEmpty() || (differences.isZero() && target.whenMissing.empty()))
            continue;

        Cursor rows = books_.firm().open(target.table, target.tag);
        if (rows.seekKey(KeyPieces(target.key.begin(), target.key.end()))) {
            if (!differences.isZero())
                rows.modify([&](Record& row) { differences.addTo(row); }, books_.derived());
        } else if (!target.whenMissing.empty()) {
            Record first = rows.newRecord().set(target.whenMissing);
            differences.addTo(first);
            rows.insert(first, books_.derived());
        }
    }
}

} // namespace tavelorn
