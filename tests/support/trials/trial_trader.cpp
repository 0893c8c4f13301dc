/*
 * Turns a seeded run of random numbers into sales, purchases and payments, and checks after each
 * that the outcome the books report agrees with what the user was told. The listener's messages
 * are shared state: a step empties them before it calls the books, so that what is heard belongs
 * to that step. Sales and purchases are judged from the last save of the books, so no other save
 * may come in between.
 */
#include "core/access/edit_lock.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "support/trials/trial_firm.h"

namespace tavelorn {
namespace {

/// What the rules refuse as business, when the goods have run out.
bool isRefusal(const QString& reason) {
    // Matches the wording of the message, so a change to that text would turn ordinary refusals
    // into faults.
    return reason.contains("skladem v potřebném množství");
}

} // namespace

TrialTrader::TrialTrader(Bookkeeper& books, TrialListener& listener, unsigned seed,
                         std::function<void(const QString&)> log)
    : books_(books), listener_(listener), random_(seed), log_(std::move(log)) {}

void TrialTrader::step() {
    try {
        switch (random_() % 6) {
        case 0: buy(); break;
        case 1:
        case 2: pay(); break;
        default: sell(1 + int(random_() % 3));
        }
    } catch (const std::exception& failure) {
        logFault(QString::fromUtf8(failure.what()));
    }
}

std::vector<Line> TrialTrader::goods(int items) {
    std::vector<Line> lines;
    // Braces evaluate from left to right, so a seed repeats the same goods; an article may come
    // twice.
    for (int item = 0; item < items; ++item)
        lines.push_back({"A" + QString::number(1 + random_() % 3), Decimal(1 + int(random_() % 4)), 100});
    return lines;
}

DocumentNumber TrialTrader::sell(int items) {
    listener_.heard.clear();
    const DocumentNumber document = books_.write("FV", {});
    // Logged before the items, so that a process killed while saving them leaves this as its last
    // line, naming the document.
    log_(trial_log::begun + ' ' + document.text());

    // As the document's window does, while its items are entered and saved
    Cursor header = openHeaders(books_.unit("FV"));
    if (!header.seek(document) || !ZamkniD(header))
        logFault(document.text() + " could not be locked by the login that made it");
    books_.add(document, goods(items));
    judgeSave(trial_log::sale, document, items);
    OdemkniD(header); // after a failure too, the login that ends would unlock it
    return document;
}

void TrialTrader::buy() {
    const int items = 1 + int(random_() % 2);
    std::vector<Line> lines = goods(items);
    // Lines of 1 to 4 pieces become 3 to 12. Still, a step sells 2.5 pieces on average and buys
    // under 1.9, so stock can run out.
    for (Line& line : lines)
        line.mnoz *= 3;
    listener_.heard.clear();
    judgeSave(trial_log::purchase, books_.write("FP", lines), items);
}

/// One of the last invoices that are still open, which the others are likely to pay too.
void TrialTrader::pay() {
    std::vector<DocumentNumber> open;
    const Unit invoices = books_.unit("FV");
    for (const Record& header : openHeaders(invoices).startingWith(Prefix{"FV" + invoices.number()})) {
        if (header[sypohb::devcastka] + header[sypohb::devpouzit] - header[sypohb::devuhraz] > 0)
            open.push_back(header[sypohb::doklad]);
    }
    if (open.empty())
        return;
    // With 10 open, picks index 6 to 9; with 2, index 0 or 1.
    const DocumentNumber paid = open[open.size() - 1 - random_() % std::min<std::size_t>(open.size(), 4)];
    listener_.heard.clear();
    const DocumentNumber payment = books_.pay(paid);
    if (!listener_.heard.isEmpty())
        logFault(payment.text() + " paid, yet the user was told: " + listener_.heard.join(" / "));
    ++done;
    log_(trial_log::payment + ' ' + payment.text() + ' ' + paid.text());
}

void TrialTrader::judgeSave(const QString& kind, const DocumentNumber& document, int items) {
    const QStringList heard = std::exchange(listener_.heard, {});
    const SaveResult& save = books_.lastSave();
    if (save.ok()) {
        if (!heard.isEmpty())
            logFault(document.text() + " saved, yet the user was told: " + heard.join(" / "));
        ++done;
        log_(QString("%1 %2 %3 %4")
                 .arg(kind, document.text())
                 .arg(items)
                 .arg(books_.header(document)[sypohb::devcastka].toString()));
        // A save in part gets no such line, since the judge would expect the whole document.
        return;
    }
    if (heard.isEmpty())
        logFault(document.text() + " was not saved whole, and the user was not told");
    bool refusedOnly = true;
    for (const RowFailure& failure : save.failures) {
        // An unset `acceptable` is tested first, as calling it would throw.
        if (!isRefusal(failure.reason) && !(acceptable && acceptable(failure.reason))) {
            logFault(document.text() + ": " + failure.what + ": " + failure.reason);
            refusedOnly = false;
        }
    }
    refused += refusedOnly;
}

void TrialTrader::logFault(const QString& text) {
    ++faults;
    log_(trial_log::fault + ' ' + text);
}

} // namespace tavelorn
