/*
 * Links invoice items to the stock rows of their request, whichever of invoice and delivery comes
 * first. Invoicing marks delivered rows with the item and stores waiting rows for the remainder;
 * matching later replaces waiting quantity with delivered rows that have no invoice. The portions
 * are the shared state: takePieces removes what it covers, and what is left still has to be
 * placed.
 */
#include "rules/fifo/invoicing.h"

#include "handles/skuchb.h"
#include "rules/fifo/valuation.h"

namespace tavelorn {
namespace {

/// What is not delivered yet stays in `portions`.
void invoiceDelivered(Books& books, const QString& request, const QString& item, Portions& portions) {
    FifoRows uninvoiced = fifoRows(books, "pzuc", {request, ""});
    // The stable sort keeps the key's order among rows of the same date.
    std::ranges::stable_sort(uninvoiced, {}, [](const FifoRow& row) { return row[skrohb::datum]; });
    for (auto& [row, number] : takePieces(books, uninvoiced, portions, Taking::DrawnFirst))
        changeFifoRow(books, row, {{skrohb::cislouc, item}, {skrohb::uccena, row[skrohb::skcena]}});
}

} // namespace

void invoiceGoods(Books& books, const Record& item, Portions portions) {
    if (portions.empty())
        return;
    invoiceDelivered(books, item[skuchb::cislopz], item[skuchb::cislouc], portions);
    for (const auto& [number, quantity] : portions) {
        insertFifoRow(books, newFifoRow(books, item)
                                 .set({{skrohb::cislouc, item[skuchb::cislouc]},
                                       {skrohb::scislo, number},
                                       {skrohb::mnoz, quantity},
                                       {skrohb::datum, item[skuchb::datusk]},
                                       {skrohb::ucetskl, books.context().roucetskl},
                                       {skrohb::protiucet, books.context().roucetznc}}));
    }
}

void uninvoiceGoods(Books& books, const Record& item, Portions portions) {
    if (portions.empty())
        return;
    FifoRows rows = fifoRows(books, "cislouc", {item[skuchb::cislouc]});
    // Descending order puts true before false, so waiting rows lead, then delivered ones from the
    // newest back.
    std::ranges::sort(rows, std::greater(), [](const FifoRow& row) {
        return std::tuple(!isDelivered(row), row[skrohb::datum], row.number);
    });
    for (auto& [row, number] : takePieces(books, rows, portions, Taking::OpenFirst)) {
        // A delivered piece records a movement of goods and must stay; a waiting one exists only
        // for the invoice.
        if (isDelivered(row))
            changeFifoRow(books, row, {{skrohb::cislouc, {}}, {skrohb::uccena, 0}});
        else
            removeFifoRow(books, row);
    }
}

void matchWaitingRows(Books& books, const QString& request) {
    QStringList items;
    for (FifoRow& waiting : fifoRows(books, "pzzb", {request, ""})) {
        const QString item = waiting[skrohb::cislouc];
        Portions rest = portionsOf({waiting});
        invoiceDelivered(books, request, item, rest);
        // If 10 wait and 6 are found delivered, `rest` keeps 4 and `matched` is 6. Those 6 now
        // stand on delivered rows, so they are removed here and 4 wait on.
        if (const Decimal matched = waiting[skrohb::mnoz] - quantityOf(rest); matched > 0) {
            removeFifoRow(books, splitOff(books, waiting, matched));
            items << item;
        }
    }
    // An item with several waiting rows is revalued once, after all rows are matched.
    items.removeDuplicates();
    for (const QString& item : items)
        revalueItem(books, item);
}

Changes waitingAgain(const Record& row) {
    // An issue has no value until it draws; a receipt keeps its share of the invoice.
    return {{skrohb::cislozb, {}}, {skrohb::odkazzb, {}},
            {skrohb::skcena, 0},   {skrohb::zbyva, 0},
            {skrohb::zbcena, 0},   {skrohb::uccena, row[skrohb::skstr] ? row[skrohb::uccena] : 0}};
}

} // namespace tavelorn
