#include "documents/saving/save_document.h"

#include "core/failures.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/posting/exchange_differences.h"
#include "documents/saving/accounts.h"
#include "documents/saving/before_items.h"
#include "documents/saving/deliveries.h"
#include "documents/saving/delivery_notes.h"
#include "documents/saving/production.h"
#include "documents/saving/transfer_pairs.h"
#include "documents/saving/whole_delivery.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/uckohb.h"
#include "pricing/lines/components.h"
#include "rules/cancelling.h"
#include "rules/module_kinds.h"

#include <QRandomGenerator>

namespace tavelorn {
namespace {

std::optional<Cursor> unfiltered(const Cursor* copy) {
    return copy ? std::optional(copy->openAgain()) : std::nullopt;
}

/// A row that was cancelled earlier under the same key makes way.
void renameOlderNamesake(const Save& save, const QString& loweredKey) {
    Cursor older = openItems(save.unit, save.kind);
    if (!older.seek(loweredKey))
        return;
    WriteContext asWritten = save.contextFor(save.doklad);
    asWritten.servisni_stav = true;
    const QString unique = QString("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
    older.update({{keyOf(save.kind), loweredKey.left(DocumentNumber::width) + unique}}, asWritten);
}

/// The ledger line of the open item that an invoice item pays; empty when there is none.
QString payingLineOf(const Save& save, const Record& item) {
    if (isCancelled(item) || item[skuchb::saldo].isEmpty())
        return {};
    Cursor lines = save.unit.open(uckohb::table, "doklad");
    lines.setRange(
        {save.doklad, "B", item[skuchb::ucettrz], item[skuchb::saldo], item[skuchb::ucstr] ? "T" : "F"});
    lines.locate([&](const Record& line) {
        return line[uckohb::stredisko] == item[skuchb::stredisko] &&
               line[uckohb::projekt] == item[skuchb::projekt];
    });
    return lines[uckohb::ident];
}

/// The transaction that several rows of a save share, as SaveOptions::rowsPerTransaction asks. Each row goes
/// under a savepoint of its own, which a row that the store could not write whole takes back: an item does
/// not stay stored without its delivery. When the commit fails, none of its rows is stored, and each is told
/// so.
class SharedTransaction {
public:
    explicit SharedTransaction(Save& save)
        : save_(save), rows_(std::max(1, save.options.rowsPerTransaction)) {}

    /// Begins the transaction of the next rows before they come, as a step that reads in it wants; false
    /// when it cannot begin, which the next row then tells, failing as it begins again.
    bool begin();
    /// Runs a step of the save for one row, which is that row's failure when it throws.
    void row(const ChangedRow& change, const QString& failureLine, const std::function<void()>& work);
    void commit();

private:
    void open();
    /// What the save knew before a transaction or a row began, which its rollback makes true again. The new
    /// keys that its rows took are theirs alone, and go with them: a copy of all would grow with the
    /// document.
    struct Before {
        std::vector<DirectNote> notes;
        std::size_t deliveryNotes = 0;
    };
    Before now() const { return {save_.primedodaky, save_.result.deliveryNotes.size()}; }
    void restore(Before before);
    /// Whether the store failed a write of the row since its failures numbered so many.
    bool lostSince(std::size_t failures) const;

    Save& save_;
    const int rows_;
    std::optional<GuardedTransaction> open_;
    Before before_;
    std::vector<RowFailure> pending_;
};

void SharedTransaction::open() {
    if (!open_) {
        open_.emplace(save_.unit.firm(), OnDisk::Later);
        before_ = now();
    }
}

bool SharedTransaction::begin() {
    try {
        open();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void SharedTransaction::row(const ChangedRow& change, const QString& failureLine,
                            const std::function<void()>& work) {
    Database& firm = save_.unit.firm();
    const std::size_t failures = save_.result.failures.size();
    try {
        open();
        pending_.push_back({.key = change.key, .what = failureLine});
        // A failed read or write outside the row's own transactions goes back to here, not further.
        Transaction nested(firm);
        const Before row = now();
        save_.step(failureLine, work);
        if (lostSince(failures)) {
            restore(row);
            save_.result.newKeys.erase(change.key);
        } else {
            nested.commit();
        }
    } catch (const std::exception& failure) {
        ZapErr(failure, failureLine, openItems(save_.unit, save_.kind));
        save_.result.failures.push_back({RowFailure::Failed, change.key, failureLine,
                                         QString::fromUtf8(failure.what()),
                                         dynamic_cast<const StorageError*>(&failure) != nullptr});
    }
    if (std::ssize(pending_) >= rows_)
        commit();
}

void SharedTransaction::restore(Before before) {
    save_.primedodaky = std::move(before.notes);
    save_.result.deliveryNotes.resize(before.deliveryNotes);
}

bool SharedTransaction::lostSince(std::size_t failures) const {
    const std::vector<RowFailure>& all = save_.result.failures;
    return std::any_of(all.begin() + std::ptrdiff_t(failures), all.end(),
                       [](const RowFailure& failure) { return failure.byTheStore; });
}

void SharedTransaction::commit() {
    if (!open_)
        return;
    std::vector<RowFailure> rows = std::exchange(pending_, {});
    try {
        open_->commit();
        open_.reset();
    } catch (const std::exception& failure) {
        open_.reset();
        restore(std::move(before_));
        for (RowFailure& row : rows) {
            save_.result.newKeys.erase(row.key);
            row.reason = QString::fromUtf8(failure.what());
            row.byTheStore = true;
            save_.result.failures.push_back(std::move(row));
        }
    }
}

/// Writes the changed rows of a working copy, one at a time.
class ItemWriter {
public:
    ItemWriter(Save& save, const WorkingCopies& copies)
        : save_(save), stored_(openItems(save.unit, save.kind)), working_(copies.items.openAgain()),
          serialNumbers_(unfiltered(copies.serialNumbers)), components_(unfiltered(copies.components)),
          writesInvoicedSums_(copies.writesInvoicedSums),
          changes_(unmatchedRows(copies.items, keyOf(save.kind).name())) {
        // Which cancelled rows are stored, and so have deliveries to cancel, prepare() must know before the
        // rows' transaction.
        if (std::ranges::any_of(changes_,
                                [](const ChangedRow& row) { return row.kind == ChangedRow::Cancelled; }))
            match();
        if (importsPairs()) // goods must leave before they can arrive
            std::ranges::stable_partition(changes_,
                                          [&](const ChangedRow& row) { return !visit(row)[skpzhb::skstr]; });
    }

    void prepare();
    void writeAll();

private:
    /// Finds the rows in the table, once.
    void match();
    const Record& visit(const ChangedRow& change);
    void writeRow(const ChangedRow& change);
    WriteContext contextOfRow(const StockAccounts& accounts);
    void store(const ChangedRow& change, Record row, const WriteContext& context);
    void settleExchange(const Record* before, const WriteContext& context);
    void deliverFirstOfLocation(WriteContext context);
    void deliver(bool atOnce, bool twinAtOnce);

    bool isTransfer() const { return save_.kind == ItemKind::Request && save_.module[symods::ispres]; }
    /// The copy may then hold both rows of a line.
    bool importsPairs() const { return isTransfer() && save_.options.flags.Kodovat_cislopz; }

    Save& save_;
    Cursor stored_;
    Cursor working_;
    std::optional<Cursor> serialNumbers_;
    std::optional<Cursor> components_;
    std::function<bool(const Record&)> writesInvoicedSums_;
    std::vector<ChangedRow> changes_;
    bool matched_ = false;
};

void ItemWriter::match() {
    if (!std::exchange(matched_, true))
        matchStored(changes_, working_, stored_, keyOf(save_.kind).name());
}

const Record& ItemWriter::visit(const ChangedRow& change) {
    save_.docklic = change.key;
    working_.goTo(change.inCopy);
    return working_.record();
}

void ItemWriter::prepare() {
    std::vector<Record> rows;
    std::vector<const ChangedRow*> cancelled;
    for (const ChangedRow& change : changes_) {
        rows.push_back(visit(change));
        if (change.kind == ChangedRow::Cancelled)
            cancelled.push_back(&change);
    }
    // A received product holds the material issued for it until its own receipt is taken back.
    std::ranges::stable_partition(cancelled, [&](const ChangedRow* change) {
        const Record& row = visit(*change);
        return row.has(skpzhb::hlav) && row[skpzhb::hlav] && row[skpzhb::skstr];
    });
    for (const ChangedRow* change : cancelled) {
        const Record& row = visit(*change);
        save_.step(failureLine("zrušit", row), [&] { cancelDeliveryOf(save_, row); });
    }
    save_.docklic.clear();
    save_.step("Nepodařilo se přijmout komisi", [&] { receiveCommissionGoods(save_, rows); });
}

void ItemWriter::writeAll() {
    SharedTransaction shared(save_);
    // The rows are looked up in the transaction of the first of them, under its writer's turn and from the
    // answers that it keeps, rather than in a snapshot of their own before it. One that cannot begin leaves
    // them to be looked up outside, so that each row's failure still says what it was to do.
    if (!changes_.empty())
        shared.begin();
    match();
    for (ChangedRow& change : changes_) {
        if (importsPairs() && change.kind == ChangedRow::New && stored_.seek(change.key))
            change.kind = ChangedRow::Changed; // it was stored with its twin
        shared.row(change, failureLine(change.verb(), visit(change)), [&] { writeRow(change); });
    }
    shared.commit();
}

void ItemWriter::writeRow(const ChangedRow& change) {
    const bool isNew = change.kind == ChangedRow::New;
    Record row = working_.record();
    stampForWriting(row, isNew);
    const std::optional<StockAccounts> accounts = save_.accounts(change.verb(), row, [&] {
        return (isNew ? NaplnNove : KontrUcty)(save_.unit, save_.kind, save_.header, row);
    });
    if (!accounts)
        return;

    const bool mayMove = change.kind != ChangedRow::Cancelled && save_.kind != ItemKind::Travel;
    const bool atOnce = mayMove && GenPrDLHlav(save_, row, row[skpzhb::lokace], row[skpzhb::skstr]);
    const bool twinAtOnce =
        mayMove && isTransfer() && GenPrDLHlav(save_, row, row[skpzhb::prno], !row[skpzhb::skstr]);

    WriteContext context = contextOfRow(*accounts);
    context.primododat = atOnce;
    if (writesInvoicedSums_ && writesInvoicedSums_(row))
        context.Neaktualizovat_MnozUC = true;
    if (!save_.write(stored_, change.verb(), row, [&] { store(change, row, context); }))
        return;
    if (isNew)
        save_.result.newKeys[change.key] = stored_[keyOf(save_.kind)];
    // A production delivers its items as it costs them.
    if (atOnce && !(save_.kind == ItemKind::Request && isProduction(save_.module)))
        save_.deliversAtOnce(stored_[keyOf(save_.kind)]);
    if (save_.kind == ItemKind::Invoice && atOnce)
        deliverFirstOfLocation(context);
    else if (mayMove)
        deliver(atOnce, twinAtOnce);
}

WriteContext ItemWriter::contextOfRow(const StockAccounts& accounts) {
    WriteContext context = save_.options.flags;
    context.unit = save_.unit;
    context.doklad = save_.doklad;
    context.docklic = save_.docklic;
    context.inklic = keyOf(save_.kind).name();
    context.inxali = &working_;
    context.xsc = serialNumbers_ ? &*serialNumbers_ : nullptr;
    context.xkomp = components_ ? &*components_ : nullptr;
    context.primedodaky = save_.primedodaky;
    context.roucetskl = accounts.stock;
    context.roucetznc = accounts.counter;
    if (save_.kind == ItemKind::Delivery && working_.has(skuchb::cislouc))
        context.DL_JECISLOUC = working_[skuchb::cislouc];
    context.redrawnProductions = save_.redrawnProductions;
    return context;
}

/// All that belongs in the row's transaction.
void ItemWriter::store(const ChangedRow& change, Record row, const WriteContext& context) {
    const bool cancels = change.kind == ChangedRow::Cancelled;
    if (cancels) {
        markCancelled(row, {keyOf(save_.kind), skuchb::cislopz, skuchb::oprcislo});
        renameOlderNamesake(save_, row[keyOf(save_.kind)]);
    }

    std::optional<Record> before;
    if (change.kind == ChangedRow::New) {
        MainIns(stored_, row, context);
    } else {
        if (!stored_.seek(change.key))
            throw Error("Položku mezitím zrušil jiný uživatel.");
        before = stored_.record();
        MainEdit(stored_, row, context);
    }

    if (isTransfer() && cancels)
        ZrusSPPar(save_.unit, *before, context);
    else if (isTransfer())
        RovnejSPPar(save_.unit, Record(stored_.record()), context);
    else if (save_.kind == ItemKind::Invoice)
        settleExchange(before ? &*before : nullptr, context);
}

/// The rules have summed anew the lines that the item was on and is on now.
void ItemWriter::settleExchange(const Record* before, const WriteContext& context) {
    if (context.servisni_stav || !context.g_uconline.value_or(session().g_uconline))
        return;
    const QString left = before ? payingLineOf(save_, *before) : QString();
    const QString joined = payingLineOf(save_, stored_.record());
    if (!left.isEmpty() && left != joined)
        KurzRozdil(save_.unit, left);
    if (!joined.isEmpty())
        KurzRozdil(save_.unit, joined);
}

/// The rules deliver an invoice item as it is written, once its location has a note. Whether it needs one
/// shows only when it is stored, so the first item that waits for goods is written once more.
void ItemWriter::deliverFirstOfLocation(WriteContext context) {
    const Record item = stored_.record();
    const QString location = item[skuchb::lokace];
    const auto waits = [&] {
        return save_.unit.open(skrohb::table, "cislouc").seek(item[skuchb::cislouc], "");
    };
    if (isListed(save_.primedodaky, location) || !waits())
        return;

    deliverOnNoteAt(save_, location, [&](const DocumentNumber&) {
        context.primedodaky = save_.primedodaky;
        context.xsc = context.xkomp = nullptr; // they are stored by now
        bool moved = false;
        save_.write(stored_, "dodat", item, [&] {
            MainEdit(stored_, item, context);
            settleExchange(nullptr, context);
            moved = !waits();
        });
        return moved;
    });
}

void ItemWriter::deliver(bool atOnce, bool twinAtOnce) {
    const Record line = stored_.record();
    const Record working = working_.record();
    if (save_.kind == ItemKind::Delivery && atOnce)
        receiveCounterpart(save_, line);
    if (save_.kind != ItemKind::Request || save_.module[symods::ismont] || isProduction(save_.module))
        return;

    // Goods must leave before they can arrive.
    if (isTransfer() && line[skpzhb::skstr])
        DodejSPPar(save_, line, working, twinAtOnce);
    GenPrDLPol(save_, line, working, atOnce);
    if (isTransfer() && !line[skpzhb::skstr])
        DodejSPPar(save_, line, working, twinAtOnce);
}

/// The rows and all that follows them.
void writeItems(Save& save, const WorkingCopies& copies) {
    ItemWriter items(save, copies);
    if (save.kind == ItemKind::Request || save.kind == ItemKind::Invoice)
        items.prepare();
    items.writeAll();

    if (save.kind == ItemKind::Request && save.module[symods::ismont])
        save.step("Nepodařilo se dodat montáž", [&] { deliverAssembly(save); });
    else if (save.kind == ItemKind::Request && isProduction(save.module))
        save.step("Nepodařilo se zapsat náklady výroby", [&] { costProduction(save); });
    else if (save.kind == ItemKind::Delivery)
        save.step("Nepodařilo se zapsat náklady výroby", [&] { costDeliveredProductions(save); });
    save.step("Nepodařilo se zapsat náklady výroby", [&] { costRedrawnProductions(save); });
}

} // namespace

SaveResult SaveDoc(const Unit& unit, const DocumentNumber& doklad, const WorkingCopies& copies,
                   const SaveOptions& options) {
    Save save(unit, doklad, options);
    if (options.notesOfEarlierParts)
        save.primedodaky = *options.notesOfEarlierParts;
    if (copies.serialNumbers && !options.deliverWaiting.isEmpty())
        save.serialCopy = copies.serialNumbers->clone();
    if (save.deliversWhole())
        writeDeliveringWhole(save, [&] { writeItems(save, copies); });
    else
        writeItems(save, copies);

    save.docklic.clear();
    if (options.notesOfEarlierParts)
        *options.notesOfEarlierParts = save.primedodaky;
    save.step("Nepodařilo se dokončit zápis na disk", [&] { waitForDisk(unit.firm()); });
    if (options.tellsFailures && save.result.refusedWhole)
        tellRefusedWhole(doklad, save.result);
    else if (options.tellsFailures)
        reportFailures(unit.firm(), save.result, placeOf(unit, "SK"));
    return std::move(save.result);
}

void RUSPOLS(ItemKind kind, const QString& itemKey, const Cursor* serialNumbers, const Cursor* components) {
    cancelDetails(keyOf(kind), itemKey, {components, serialNumbers});
}

} // namespace tavelorn
