#include "documents/saving/whole_delivery.h"

#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"
#include "platform/values/czech.h"
#include "rules/cancelling.h"
#include "rules/stock/requests.h"

namespace tavelorn {
namespace {

QString quantity(Decimal value) {
    return czech::number(value, value == value.rounded(0) ? 0 : 3);
}

/// An item that waits for its goods, and whether its failure says what is short.
struct Shortage {
    RowFailure failure;
    bool quantified = false;
};

/// What an item that waits for its goods lacks: a delivery is refused whole, so all of it waits.
Shortage shortage(const Save& save, const Record& item, Decimal waiting) {
    const QString location = item[skpzhb::lokace];
    const bool receipt = item[skpzhb::skstr];
    Cursor state = save.unit.open(skstlo::table, "kod");
    const Decimal onHand = state.seek(location, item[skpzhb::kod]) ? state[skstlo::stav] : Decimal();
    const Decimal missing = waiting - std::max(onHand, Decimal());
    const QString reason =
        !receipt && missing > 0
            ? QString("Na lokaci %1 je jen %2, chybí %3.").arg(location, quantity(onHand), quantity(missing))
            : QString("Zboží se na lokaci %1 nepodařilo dodat.").arg(location);
    return {{.key = item[keyOf(save.kind)],
             .what = failureLine(receipt ? "přijmout" : "vydat", item),
             .reason = reason},
            !receipt && missing > 0};
}

/// What of a stored item still waits for its goods: of a request what is permitted, of an invoice item its
/// FIFO rows that no delivery took.
Decimal waitingOf(const Save& save, const Record& item) {
    if (save.kind == ItemKind::Request)
        return item[skpzhb::mnpovo];
    Decimal waiting;
    for (const Record& row : save.unit.open(skrohb::table, "cislouc").startingWith(item[skuchb::cislouc], ""))
        waiting += row[skrohb::mnoz];
    return waiting;
}

/// The stored keys of the items that a failure is told of already.
std::set<QString> toldOf(const Save& save) {
    std::set<QString> keys;
    for (const RowFailure& failure : save.result.failures) {
        const auto stored = save.result.newKeys.find(failure.key);
        keys.insert(stored == save.result.newKeys.end() ? failure.key : stored->second);
    }
    return keys;
}

/// The items that the save was to deliver at once and that still wait for their goods.
std::vector<Shortage> undeliveredItems(const Save& save) {
    std::vector<Shortage> failures;
    Cursor items = openItems(save.unit, save.kind);
    for (const QString& key : save.deliveredAtOnce) {
        if (!items.seek(key) || !isStock(items.record()) || isCancelled(items.record()))
            continue;
        if (const Decimal waiting = waitingOf(save, items.record()); !waiting.isZero())
            failures.push_back(shortage(save, items.record(), waiting));
    }
    return failures;
}

} // namespace

void writeDeliveringWhole(Save& save, const std::function<void()>& write) {
    const std::vector<DirectNote> notes = save.primedodaky;
    const auto refuse = [&](const std::vector<Shortage>& shortages) {
        // An item whose own write failed is told of once, unless what is short tells more.
        const std::set<QString> told = toldOf(save);
        for (const Shortage& shortage : shortages) {
            if (shortage.quantified || !told.contains(shortage.failure.key))
                save.result.failures.push_back(shortage.failure);
        }
        save.primedodaky = notes;
        save.result.newKeys.clear();
        save.result.deliveryNotes.clear();
        save.result.refusedWhole = true;
    };
    try {
        GuardedTransaction whole(save.unit.firm(), OnDisk::Later);
        write();
        if (const std::vector<Shortage> shortages = undeliveredItems(save); !shortages.empty())
            return refuse(shortages); // the transaction takes back all that was written
        whole.commit();
    } catch (const StorageError& failure) {
        refuse({{.failure = {.what = "Nepodařilo se uložit doklad " + save.doklad.text(),
                             .reason = QString::fromUtf8(failure.what()),
                             .byTheStore = true},
                 .quantified = true}});
    }
}

QString failuresText(const SaveResult& result) {
    QStringList lines;
    for (const RowFailure& failure : result.failures)
        lines << (failure.reason.isEmpty() ? failure.what : failure.what + ": " + failure.reason);
    return lines.join("\r\n");
}

void tellRefusedWhole(const DocumentNumber& doklad, const SaveResult& result) {
    const Scope lent{{"duvod", failuresText(result)}};
    try {
        Chyba("ULOZENI", 100, {.afterTransaction = true});
    } catch (const Error&) {
        // The message's text is in a store, which may be what failed.
        Transaction::afterwards(
            [box = Message{"Nic z dokladu " + doklad.text() + " nebylo uloženo.\r\n" + failuresText(result),
                           "Chyba", MessageIcon::Warning}] { prompter().ask(box); });
    }
}

} // namespace tavelorn
