#include "stock/transfers/replaced_items.h"

#include "core/access/rights.h"
#include "documents/saving/lowered_deliveries.h"
#include "handles/row_marks.h"
#include "handles/skpzhb.h"
#include "rules/stock/requests.h"

namespace tavelorn {
namespace {

struct CopyRow {
    RecordNumber inCopy = 0;
    Record values;
};

bool isIssue(const Record& row) {
    return QString(row[skpzhb::typ]).trimmed() == u"SK" && !row[skpzhb::skstr];
}

/// A transfer's items all go to its destination, which the window gives a new one only as it is saved.
bool replaces(const Record& replacement, const Record& stored) {
    return replacement[skpzhb::kod] == stored[skpzhb::kod] &&
           replacement[skpzhb::lokace] == stored[skpzhb::lokace] &&
           replacement[skpzhb::mnoz] < stored[skpzhb::mnoz];
}

/// The stored rows of the cancelled items that delivered goods, and the new items, of the copy's issues.
std::pair<std::vector<CopyRow>, std::vector<CopyRow>> cancelledAndNew(EditedDocument& document,
                                                                      Cursor& copy) {
    Cursor stored = document.unit().open(skpzhb::table, "cislopz");
    std::vector<CopyRow> cancelled, added;
    for (const Record& row : copy.all()) {
        if (!row[row_marks::zmena] || !isIssue(row))
            continue;
        const bool isStored = stored.seek(row[skpzhb::cislopz]);
        if (row[row_marks::zruseno] && isStored && stored[skpzhb::dodano] > 0)
            cancelled.push_back({copy.recordNumber(), stored.record()});
        else if (!row[row_marks::zruseno] && !isStored)
            added.push_back({copy.recordNumber(), row});
    }
    return {cancelled, added};
}

/// The cancelled item comes back with the replacement's quantity and prices, on the levels that what is left
/// of its deliveries leaves, and the replacement goes.
void keep(EditedDocument& document, Cursor& copy, const CopyRow& cancelled, const CopyRow& replacement) {
    Cursor stored = document.unit().open(skpzhb::table, "cislopz");
    stored.seek(cancelled.values[skpzhb::cislopz]);
    Record kept = stored.record();
    resizeRequest(document.unit(), kept, replacement.values[skpzhb::mnoz]);
    copy.goTo(cancelled.inCopy);
    copy.modify([&](Record& row) {
        for (Field<Decimal> field :
             {skpzhb::mnoz, skpzhb::dodano, skpzhb::mnobje, skpzhb::mnreze, skpzhb::mnblok, skpzhb::mnpovo})
            row.set(field, kept[field]);
        for (Field<Decimal> field : {skpzhb::djcena, skpzhb::dcena, skpzhb::cena, skpzhb::dcenadph,
                                     skpzhb::cenadph, skpzhb::distmnoz})
            row.set(field, replacement.values[field]);
        row.set(row_marks::zruseno, false).set(row_marks::zmena, true);
    });
    // Never stored, it is left out of the save.
    copy.goTo(replacement.inCopy);
    copy.modify([](Record& row) { row.set(row_marks::zruseno, true); });
}

void setAside(Cursor& copy, std::vector<RecordNumber>& aside, RecordNumber row) {
    copy.goTo(row);
    copy.modify([](Record& changed) { changed.set(row_marks::zmena, false); });
    aside.push_back(row);
}

} // namespace

std::vector<RecordNumber> keepReplacedItems(EditedDocument& document, SaveOutcome& outcome) {
    std::vector<RecordNumber> aside;
    if (!document.hasCopies() ||
        !(document.itemOptions.DEL_DODACI_LIST || Ispris("DELDODL", placeOf(document.unit()))))
        return aside;
    // Serial numbers go with the rows that they were typed on.
    if (Cursor* numbers = document.serialNumbers(); numbers && numbers->openAgain().top())
        return aside;
    Cursor copy = document.items().openAgain();
    auto [cancelled, added] = cancelledAndNew(document, copy);
    // Taken back, the save leaves the copy's rows as the user left them, so that it can be saved again.
    std::vector<CopyRow> asTyped;
    for (const std::vector<CopyRow>* rows : {&cancelled, &added}) {
        for (const CopyRow& row : *rows) {
            copy.goTo(row.inCopy);
            asTyped.push_back({row.inCopy, copy.record()});
        }
    }
    if (!cancelled.empty())
        outcome.undos.push_back([&document, asTyped] {
            Cursor rows = document.items().openAgain();
            for (const CopyRow& row : asTyped) {
                rows.goTo(row.inCopy);
                rows.update(row.values);
            }
        });
    for (const CopyRow& item : cancelled) {
        const auto replacement = std::ranges::find_if(
            added, [&](const CopyRow& row) { return replaces(row.values, item.values); });
        if (replacement == added.end())
            continue;
        const Decimal quantity = replacement->values[skpzhb::mnoz];
        if (quantity < item.values[skpzhb::dodano]) {
            const SaveResult lowered = lowerDeliveriesTo(document.unit(), item.values, quantity);
            if (!lowered.ok()) {
                reportFailures(document.unit().firm(), lowered, placeOf(document.unit(), "SK"));
                outcome.failedSteps << "nahrazene";
                setAside(copy, aside, item.inCopy);
                setAside(copy, aside, replacement->inCopy);
                added.erase(replacement);
                continue;
            }
        }
        keep(document, copy, item, *replacement);
        added.erase(replacement);
    }
    return aside;
}

void markChangedAgain(EditedDocument& document, const std::vector<RecordNumber>& setAside) {
    Cursor copy = document.items().openAgain();
    for (const RecordNumber row : setAside) {
        copy.goTo(row);
        copy.modify([](Record& changed) { changed.set(row_marks::zmena, true); });
    }
}

} // namespace tavelorn
