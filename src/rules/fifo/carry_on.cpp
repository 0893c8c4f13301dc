#include "rules/fifo/carry_on.h"

#include "handles/skpzhb.h"
#include "handles/symods.h"
#include "rules/fifo/layers.h"
#include "rules/fifo/portions.h"
#include "rules/fifo/valuation.h"

namespace tavelorn {
namespace {

/// Moved rows of the requests that receive, in the order in which the re-posting prices them.
FifoRows receiptsOf(Books& books, const std::vector<Record>& requests) {
    FifoRows rows;
    for (const Record& request : requests) {
        for (FifoRow& row : movedRowsOf(books, request[skpzhb::cislopz])) {
            if (row[skrohb::skstr] && !row[skrohb::mnoz].isZero())
                rows.push_back(std::move(row));
        }
    }
    std::ranges::sort(
        rows, {}, [](const FifoRow& row) { return std::pair(row[skrohb::cislozb], row[skrohb::cisloro]); });
    return rows;
}

/// Gives a receipt its value; answers whether something drew on it, so that it must be drawn again. What drew
/// on it is priced again as the re-posting prices it, also when the receipt was lowered after it was drawn
/// on: a save stores what the re-posting of the same documents gives.
bool revalue(Books& books, FifoRow& row, Decimal value) {
    if (row[skrohb::skcena] == value)
        return false;
    const bool untouched =
        row[skrohb::zbyva] == row[skrohb::mnoz] && row[skrohb::zbcena] == row[skrohb::skcena];
    if (untouched) {
        changeFifoRow(books, row, {{skrohb::skcena, value}, {skrohb::zbcena, value}});
        return false;
    }
    changeFifoRow(books, row, {{skrohb::skcena, value}});
    return true;
}

/// Each receipt takes what the issuing half had sent by its delivery, less what earlier receipts took.
QStringList carryOnTransfer(Books& books, const QString& issuing, const std::vector<Record>& receiving) {
    const FifoRows sentRows = movedRowsOf(books, issuing);
    QStringList drawn;
    Decimal takenValue, takenQuantity;
    for (FifoRow& row : receiptsOf(books, receiving)) {
        const QString delivery = row[skrohb::cislozb];
        const bool keysTellOrder = std::ranges::any_of(
            sentRows, [&](const FifoRow& sent) { return sent[skrohb::cislozb] < delivery; });
        Decimal sentValue, sentQuantity;
        for (const FifoRow& sent : sentRows) {
            if (!sent[skrohb::mnoz].isZero() && (!keysTellOrder || sent[skrohb::cislozb] < delivery)) {
                sentValue += sent[skrohb::skcena];
                sentQuantity += sent[skrohb::mnoz];
            }
        }
        const Decimal quantity = row[skrohb::mnoz];
        const Decimal leftValue = sentValue - takenValue, leftQuantity = sentQuantity - takenQuantity;
        if (sentQuantity <= 0)
            return drawn;
        const Decimal value = leftQuantity.isZero()      ? Decimal()
                              : quantity == leftQuantity ? leftValue
                                                         : share(leftValue, quantity, leftQuantity);
        if (revalue(books, row, value))
            drawn << delivery;
        takenValue += value;
        takenQuantity += quantity;
    }
    return drawn;
}

/// What the issues drew, less what earlier receipts took, shared by the planned value still to come.
QStringList carryOnAssembly(Books& books, const DocumentNumber& assembly,
                            const std::vector<Record>& receiving) {
    Decimal cost;
    for (const FifoRow& row : movedRowsOf(books, assembly)) {
        if (!row[skrohb::skstr] && row[skrohb::cislouc].isEmpty())
            cost += row[skrohb::skcena];
    }
    QHash<QString, Decimal> priced;
    QStringList drawn;
    for (FifoRow& row : receiptsOf(books, receiving)) {
        Decimal planned;
        std::optional<Decimal> price;
        for (const Record& request : receiving) {
            const QString key = request[skpzhb::cislopz];
            planned += (request[skpzhb::mnoz] - priced.value(key)) * request[skpzhb::djcena];
            if (key == row[skrohb::cislopz])
                price = request[skpzhb::djcena];
        }
        // A row whose request is gone keeps its value.
        const Decimal own = row[skrohb::mnoz] * price.value_or(0);
        const Decimal value = !price           ? row[skrohb::skcena]
                              : planned == own ? cost
                                               : share(cost, own, planned);
        if (revalue(books, row, value))
            drawn << row[skrohb::cislozb];
        cost -= value;
        priced[row[skrohb::cislopz]] += row[skrohb::mnoz];
    }
    return drawn;
}

/// The stock requests of the document that receive: for a transfer only those that the issuing item sends.
std::vector<Record> receivingRequests(Books& books, const QString& issuing, bool transfer) {
    std::vector<Record> requests;
    Cursor cursor = books.open(skpzhb::table, "cislopz");
    for (const Record& request : cursor.startingWith(DocumentNumber(issuing))) {
        const bool sent = !transfer || request[skpzhb::cislopr] == issuing;
        if (request[skpzhb::skstr] && request[skpzhb::typ] == u"SK" && !request[skpzhb::zruseno] && sent)
            requests.push_back(request);
    }
    return requests;
}

} // namespace

QStringList carryOnFrom(Books& books, QStringList issues) {
    QStringList items;
    while (!issues.isEmpty()) {
        const QString issuing = issues.takeFirst();
        const Record& module = books.moduleOf(issuing);
        QStringList drawn;
        if (module[symods::ispres])
            drawn = carryOnTransfer(books, issuing, receivingRequests(books, issuing, true));
        else if (module[symods::ismont])
            drawn = carryOnAssembly(books, DocumentNumber(issuing), receivingRequests(books, issuing, false));
        drawn.removeDuplicates();
        for (const QString& receipt : drawn) {
            Redrawn redrawn = redrawReceipt(books, receipt);
            items << redrawn.items;
            issues << redrawn.issues;
        }
    }
    items.removeDuplicates();
    return items;
}

} // namespace tavelorn
