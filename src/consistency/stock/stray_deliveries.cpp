/*
 * Finds live deliveries whose key begins with a module that does not keep deliveries and, when
 * repairing, files them under a delivery note. Notes picks the note and remembers the choice, so
 * that further rows of the same source document end up together. rekey then moves the delivery and
 * the rows that refer to it by key.
 */
#include "consistency/documents.h"
#include "consistency/stock/stock.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/skzbhb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"

namespace tavelorn::consistency {
namespace {

// Counted both ways with the ends included: a delivery of the 15th accepts notes from the 1st to
// the 29th of a month that long.
constexpr int daysAround = 14;

/// The delivery notes that a stray row could belong to, read once for all such rows.
class Notes {
public:
    explicit Notes(const Unit& stock) : stock_(stock) {
        Cursor deliveries = stock.open(skzbhb::table, "cislozb");
        for (const Record& note : stock.open(sypohb::table, "doklad").startingWith(Prefix{"DL"})) {
            // If several notes name the same source document, emplace keeps the first.
            bySource_.emplace(note[sypohb::odoklad], note[sypohb::doklad]);
            if (!deliveries.seek(note[sypohb::doklad]))
                empty_.push_back(note);
        }
    }

    /// The note made from the row's document, or else an empty one, which then becomes that.
    std::optional<DocumentNumber> claimFor(Inspection& run, const Record& delivery) {
        // Tried in order: a note already tied to this document, an empty one of the same partner
        // within daysAround, and last an empty one issued on the very day, whoever its partner is.
        const DocumentNumber source(delivery[skzbhb::cislozb]);
        if (const auto known = bySource_.find(source); known != bySource_.end())
            return known->second;

        const Date date = delivery[skzbhb::datusk];
        auto note = std::ranges::find_if(empty_, [&](const Record& one) {
            return one[sypohb::prkod] == delivery[skzbhb::prkod] && one[sypohb::phdat] >= date - daysAround &&
                   one[sypohb::phdat] <= date + daysAround;
        });
        if (note == empty_.end())
            note =
                std::ranges::find_if(empty_, [&](const Record& one) { return one[sypohb::vystdat] == date; });
        if (note == empty_.end())
            return std::nullopt;

        const DocumentNumber number = (*note)[sypohb::doklad];
        Cursor header = stock_.open(sypohb::table, "doklad");
        header.seek(number);
        // The partner is written too, because the search by day alone may have picked a note of
        // another one.
        header.update({{sypohb::odoklad, source}, {sypohb::prkod, delivery[skzbhb::prkod]}}, run.service());
        // Later rows of this document now find the note by its source, and no other document can
        // claim it as empty. `number` was copied out because the erase invalidates the iterator.
        bySource_.emplace(source, number);
        empty_.erase(note);
        return number;
    }

private:
    Unit stock_;
    std::map<DocumentNumber, DocumentNumber> bySource_;
    std::vector<Record> empty_;
};

// The new key is tested through a second cursor, which leaves `delivery` on its row, and before
// the first write, so a clash changes nothing.
void rekey(Inspection& run, const Unit& stock, Cursor& delivery, const QString& newKey) {
    if (delivery.openAgain("cislozb").seek(newKey))
        throw Error("Položka " + newKey + " už existuje.");

    const QString oldKey = delivery[skzbhb::cislozb];
    const auto follow = [&](TableStem table, Field<QString> field) {
        Cursor rows = stock.open(table, field.name());
        // Relies on the index being named after the field that is rewritten.
        for ([[maybe_unused]] const Record& row : rows.startingWith(oldKey))
            rows.update({{field, newKey}}, run.service());
    };
    follow(skrohb::table, skrohb::cislozb);
    follow(skrohb::table, skrohb::odkazzb);
    follow(skschb::table, skschb::cislozb);
    delivery.update({{skzbhb::cislozb, newKey}}, run.service());
}

} // namespace

void checkStrayDeliveries(Inspection& run, const Unit& stock) {
    QStringList deliveryModules;
    for (const Record& module : stock.open(symods::table).all()) {
        if (module[symods::skltyp] == "ZBHB")
            deliveryModules << module[symods::kod];
    }

    // Built at the first stray row under repair, since it reads through the delivery notes; a run
    // that just reports does without it.
    std::optional<Notes> notes;
    Cursor deliveries = liveRows(stock, skzbhb::table, "cislozb");
    for (const Record& delivery : deliveries.all()) {
        const QString key = delivery.padded(skzbhb::cislozb);
        if (deliveryModules.contains(key.left(2)))
            continue;
        run.examine([&] {
            run.report(key + " chybný doklad DL");
            if (!run.repairing())
                return;
            if (!notes)
                notes.emplace(stock);
            // Without a suitable note the finding stays in the report as not corrected.
            if (const std::optional<DocumentNumber> note = notes->claimFor(run, delivery)) {
                // Only the document part of the key is exchanged; what follows it, from
                // DocumentNumber::width on, is kept.
                rekey(run, stock, deliveries, note->padded() + key.mid(DocumentNumber::width));
                run.markCorrected("");
            }
        });
    }
}

} // namespace tavelorn::consistency
