/*
 * Gathers the movements of ledger lines per document and brings them to the table together. Rows
 * enter as signed postings and add up by group; write then takes one document after another, first
 * its header line, then the differences, and last the causes that have to be summed anew from
 * items and FIFO rows. The accounts remembered for the FIFO rows of an item outlast a write.
 */
#include "rules/posting/pending_lines.h"

#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/uccppl.h"
#include "rules/fifo/fifo_rows.h"
#include "rules/module_kinds.h"
#include "rules/posting/document_lines.h"

namespace tavelorn {
namespace {

// A is left out, as the header line is written apart from these sums.
const QString allCauses = "BCGIJK";

} // namespace

void PendingLines::add(const Postings& postings, int sign) {
    for (const auto& [group, amounts] : postings) {
        // Only the first posting of a group settles expectsLine. Taking away 100 and then adding
        // 120 leaves 20 and still expects a line; if none is found, the cause is summed anew,
        // since a new line of 20 would be wrong.
        const Movement first{.expectsLine = sign < 0 && !amounts.isZero()};
        documents_[group.document]
            .movements.try_emplace(group, first)
            .first->second.difference.add(amounts, sign);
    }
}

void PendingLines::addFifoRow(const Record& row, int sign) {
    add(postingsOf(row), sign);
}

void PendingLines::setDocumentAccount(const QString& item, const QString& account) {
    documentAccounts_[item] = account;
}

void PendingLines::rewriteHeaderLine(const DocumentNumber& document) {
    documents_[document].headerChanged = true;
}

void PendingLines::repost(const DocumentNumber& document) {
    documents_[document].causesToRepost = allCauses;
}

void PendingLines::write() {
    // The map is emptied first, so what is recorded during the writing waits for the next write.
    for (auto& [number, pending] : std::exchange(documents_, {}))
        write(number, pending);
}

void PendingLines::write(const DocumentNumber& number, Document& pending) {
    const std::optional<Cursor> header = books_.header(number);
    if (!header)
        return;
    DocumentLines lines(books_, header->record());

    // A document that gets its A line only now was saved while posting was off.
    const bool isUnposted = (*header)[sypohb::mdcastka].isZero() && (*header)[sypohb::dalcastka].isZero();
    if (pending.headerChanged && lines.writeHeaderLine() && isUnposted)
        pending.causesToRepost = allCauses;

    for (const auto& [group, movement] : pending.movements) {
        // The saver works the exchange difference out again after each write of a paying item.
        const bool mayBeCorrected = group.cause == 'B' && !group.openItem.isEmpty();
        if (movement.difference.isZero() && !mayBeCorrected)
            continue;

        const bool found = lines.find(group);
        if (found ? lines.isCorrected() : movement.expectsLine) {
            pending.causesToRepost += QChar::fromLatin1(group.cause);
        } else if (found) {
            LineAmounts amounts = lines.amounts();
            amounts.add(movement.difference);
            lines.rewrite(group, amounts);
        } else {
            lines.add(group, movement.difference);
        }
    }

    if (!pending.causesToRepost.isEmpty()) {
        lines.replace(pending.causesToRepost, sumAnew(number),
                      [&](const LineGroup& group) { return pending.movements.contains(group); });
    }
}

Postings PendingLines::postingsOf(const Record& fifoRow) {
    if (!isInvoiced(fifoRow))
        return postingsOfFifoRow(books_, fifoRow, {});

    const QString item = fifoRow[skrohb::cislouc];
    // An account set beforehand wins over the stored item, for try_emplace leaves an existing
    // entry alone. The item is read only when there is no entry yet.
    const auto [account, isNew] = documentAccounts_.try_emplace(item);
    if (isNew) {
        Cursor items = books_.unitOf(DocumentNumber(item)).open(skuchb::table, "cislouc");
        items.seek(item);
        account->second = items[skuchb::ucetuct];
    }
    return postingsOfFifoRow(books_, fifoRow, account->second);
}

std::map<LineGroup, LineAmounts> PendingLines::sumAnew(const DocumentNumber& document) {
    std::map<LineGroup, LineAmounts> sums;
    const auto take = [&](const Postings& postings) {
        for (const auto& [group, amounts] : postings) {
            // A FIFO row can post to a delivery note and an invoice at once; only the share of
            // this document is taken.
            if (group.document == document)
                sums[group].add(amounts);
        }
    };

    const Unit& unit = books_.unitOf(document);
    const bool travels = isTravel(unit.moduleRow());
    for (const Record& item :
         unit.open(travels ? uccppl::table : skuchb::table, "cislouc").startingWith(document)) {
        if (!item[skuchb::zruseno])
            take(travels ? postingsOfTravelItem(books_, item) : postingsOfItem(books_, item));
    }
    if (!travels) {
        const QString owner = keepsDeliveries(unit.moduleRow()) ? "cislozb" : "cislouc";
        for (const Record& row : unit.open(skrohb::table, owner).startingWith(document))
            take(postingsOf(row));
    }
    return sums;
}

} // namespace tavelorn
