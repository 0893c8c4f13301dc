/*
 * Turns a changed row into movements of ledger lines, queued in the pending lines of the books.
 * Items and FIFO rows give their old side with sign -1 and their new side with 1, so what stays
 * the same cancels out. A header queues its own line and, when fields that its lines depend on
 * have changed, a repost; the line of a removed header is cancelled at once.
 */
#include "rules/posting/posting.h"

#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "rules/fifo/fifo_rows.h"
#include "rules/module_kinds.h"
#include "rules/posting/document_lines.h"
#include "rules/posting/pending_lines.h"

namespace tavelorn {

void postHeader(Books& books, const RowChange& header) {
    const bool changesAllLines =
        header.alters({sypohb::ucetno, sypohb::ucstr, sypohb::mena, sypohb::kurzmn, sypohb::prno,
                       sypohb::prkod, sypohb::stredisko, sypohb::projekt}) ||
        (header.alters({sypohb::phdat}) && (*header.old)[sypohb::phdat].isEmpty());
    // alters is false for a new or removed header, hence the two tests before it.
    const bool changesOwnLine = !header.old || !header.row || changesAllLines ||
                                header.alters({sypohb::castka, sypohb::devcastka, sypohb::phdat});
    if (!changesOwnLine)
        return;

    const DocumentNumber document = header.latest()[sypohb::doklad];
    const Record& module = books.unitOf(document).moduleRow();
    if (!hasItems(module))
        return; // whoever saves such a document posts it
    if (module[symods::uchlav] && header.row)
        books.lines().rewriteHeaderLine(document);
    else if (module[symods::uchlav])
        DocumentLines(books, *header.old).cancelHeaderLine();
    if (changesAllLines && (!keepsRequests(module) || isProduction(module)))
        books.lines().repost(document);
}

void postItem(Books& books, const RowChange& item) {
    PendingLines& lines = books.lines();
    for (const auto& [row, sign] : item.sides())
        lines.add(postingsOfItem(books, row), sign);
    if (!item.old)
        return;

    // The item's FIFO rows have posted against its old account, which the stored row no longer tells.
    const QString key = (*item.old)[skuchb::cislouc];
    lines.setDocumentAccount(key, (*item.old)[skuchb::ucetuct]);
    if (!item.alters({skuchb::ucetuct}))
        return;
    // The rows are taken off under the old account and put back under the new one. A value of 400
    // moves the old account's line by -400 and the new one's by 400, while the PROTIUCET line nets
    // to 0.
    const FifoRows rows = fifoRows(books, "cislouc", {key});
    for (const FifoRow& row : rows)
        lines.addFifoRow(row, -1);
    lines.setDocumentAccount(key, (*item.row)[skuchb::ucetuct]);
    for (const FifoRow& row : rows)
        lines.addFifoRow(row, 1);
}

void postTravelItem(Books& books, const RowChange& item) {
    for (const auto& [row, sign] : item.sides())
        books.lines().add(postingsOfTravelItem(books, row), sign);
}

// The list of fields has to hold those that postingsOfFifoRow reads; with one left out, a change
// of it alone would not reach the ledger.
void postFifoRow(Books& books, const RowChange& row) {
    // Drawing on a layer changes only what is left of it.
    if (row.old && row.row &&
        !row.alters({skrohb::cislopz, skrohb::cislouc, skrohb::cislozb, skrohb::skstr, skrohb::datum,
                     skrohb::skcena, skrohb::uccena, skrohb::ucetskl, skrohb::protiucet}))
        return;
    for (const auto& [fifoRow, sign] : row.sides())
        books.lines().addFifoRow(fifoRow, sign);
}

} // namespace tavelorn
