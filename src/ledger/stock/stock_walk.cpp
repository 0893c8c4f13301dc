#include "ledger/stock/stock_walk.h"

#include "core/writes/guarded_transaction.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/symods.h"
#include "ledger/stock/price_rules.h"
#include "ledger/stock/remainders.h"
#include "platform/tables/database.h"
#include "ui/windows/progress.h"

namespace tavelorn {
namespace {

constexpr int firstStall = 30;
constexpr int secondStall = 60;

/// A batch of rows holds the firm's write lock, which others wait for: it ends after this long, or after
/// so many rows, whichever comes first. Each row costs far less than the stamp and the commit of its own
/// transaction, which the rows of a batch share.
constexpr std::chrono::milliseconds batchLength{50};
constexpr int rowsInABatch = 200;

QString pendingTable() {
    return "VYROBANOUZE";
}

/// The working folder of the session, where the copy of the rows left pending goes.
Database& workFolder() {
    const QString folder = session().gpatht;
    return folder.isEmpty() ? Database::temporary() : Database::atOrCreate(folder);
}

} // namespace

StockWalk::StockWalk(StockRun& run, sybott& progress) : run_(run), progress_(progress) {}

int StockWalk::walk() {
    guarded("PRICINA", [&] { forgetOldStamp(); });
    for (bool again = true; again;) {
        const int pending = countPending();
        if (pending == 0)
            break;
        runPass(pending);
        again = run_.changed_;
        if (again || countPending() == 0)
            continue;
        if (run_.pass_ <= firstStall) {
            run_.pass_ = firstStall + 1;
            again = true;
        } else if (run_.pass_ <= secondStall) {
            guarded(pendingTable(), [&] { copyPending(); });
            run_.pass_ = secondStall + 1;
            again = true;
        }
    }
    if (run_.valueOnly())
        guarded("DocDouctujSklad", [&] { spreadValues(); });
    else
        guarded("ZBYVA", [&] { settleLayers(); });
    return countPending();
}

void StockWalk::forgetOldStamp() {
    Cursor rows = run_.unit().open(skrohb::table);
    try {
        for (const Record& row : rows.all()) {
            if (run_.isPriced(row)) {
                beginBatch();
                rows.update({{skrohb::pricina, QString()}}, run_.context());
                commitFullBatch();
            }
        }
        commitBatch();
    } catch (...) {
        abandonBatch();
        throw;
    }
}

int StockWalk::countPending() {
    int pending = 0;
    for (const Record& row : run_.unit().open(skrohb::table).all())
        pending += run_.isPriced(row) ? 0 : 1;
    return pending;
}

void StockWalk::runPass(int pending) {
    ++run_.pass_;
    run_.changed_ = false;
    progress_.start("Doúčtování skladu : krok " + QString::number(run_.pass_),
                    run_.valueOnly() ? Decimal(pending) * 11_d / 10 : Decimal(pending));
    Cursor& walk = run_.walk_;
    try {
        for (bool more = walk.top(); more; more = walk.next()) {
            if (run_.isPriced(walk.record()))
                continue;
            progress_.advance();
            if (!walk[skrohb::cisloro].isEmpty()) {
                guarded(walk[skrohb::cisloro], [&] { visit(); });
                guarded(walk[skrohb::cisloro], [&] { commitFullBatch(); });
            }
        }
        guarded("PRICINA", [&] { commitBatch(); });
    } catch (...) {
        abandonBatch();
        throw;
    }
}

/// The row is priced with its lines in a transaction of its own, inside the batch: when it fails, it is
/// undone alone, with what the run learnt of it.
void StockWalk::visit() {
    Cursor& walk = run_.walk_;
    run_.stockItems_.seek(walk[skrohb::kod]);
    run_.locations_.seek(walk[skrohb::lokace]);

    beginBatch();
    GuardedTransaction transaction(run_.firm(), OnDisk::Later);
    // The walk reads the row again only where the table changed since it read it, as at the start of a
    // batch, when others' commits come into view: inside one, the row that it has just read is as stored.
    run_.row_ = walk.record();
    run_.linkedItem_ = Record();
    run_.source_ = 0;
    if (run_.isPriced(run_.row_))
        return;
    const Remainders::Mark remainders = run_.remainders_->mark();
    const qsizetype log = run_.log_.mark();
    try {
        price();
        transaction.commit();
    } catch (...) {
        run_.remainders_->rollBackTo(remainders);
        run_.log_.rollBackTo(log);
        throw;
    }
    ++batchRows_;
}

void StockWalk::beginBatch() {
    if (batch_)
        return;
    batch_.emplace(run_.firm(), OnDisk::Later);
    batchRows_ = 0;
    batchBegun_ = std::chrono::steady_clock::now();
}

void StockWalk::commitFullBatch() {
    if (batch_ && (batchRows_ >= rowsInABatch || std::chrono::steady_clock::now() - batchBegun_ >= batchLength))
        commitBatch();
}

void StockWalk::commitBatch() {
    if (!batch_)
        return;
    try {
        batch_->commit();
    } catch (...) {
        abandonBatch();
        throw;
    }
    batch_.reset();
    run_.remainders_->commit();
    run_.log_.committed();
}

void StockWalk::abandonBatch() {
    if (!batch_)
        return;
    batch_.reset();
    run_.remainders_->rollBack();
    run_.log_.rolledBack();
}

Pricing StockWalk::price() {
    const Record& x = run_.row_;
    if (x[skrohb::cislozb].isEmpty()) {
        // A row that waits for its delivery moves no stock.
        run_.walk_.update({{skrohb::pricina, run_.stamp_}}, run_.context());
        return Pricing::Done;
    }
    const QString linked = x[skrohb::cislouc];
    if (linked.startsWith(u'-')) {
        if (!x[skrohb::odkazzb].isEmpty())
            return OPRAVENEZBOZI(run_);
        run_.writeLayer(x[skrohb::skcena], Decimal(), LayerKey::WithSerialNumber);
        return Pricing::Done;
    }
    if (!linked.isEmpty())
        return priceLinked();

    if (!x[skrohb::skstr])
        return VYDEJZBOZI(run_);
    const Record& module = run_.moduleOf(x[skrohb::cislopz]);
    if (module[symods::ispres])
        return priceTransferReceipt(run_);
    if (module[symods::ismont])
        return priceAssemblyProduct(run_);
    run_.writeLayer(x[skrohb::skcena], Decimal(), LayerKey::SerialNumberWhenTracked);
    return Pricing::Done;
}

Pricing StockWalk::priceLinked() {
    const Record& x = run_.row_;
    const std::optional<Record> item = run_.item(x[skrohb::cislouc]);
    if (!item)
        return Pricing::Waits;
    run_.linkedItem_ = *item;
    const bool receipt = x[skrohb::skstr];
    if (run_.moduleOf(x[skrohb::cislouc])[symods::isvyr]) {
        if (receipt)
            return priceProductionReceipt(run_);
        if (priceInvoiceIssue(run_) == Pricing::Waits)
            return Pricing::Waits;
        priceProductionItem(run_, Counted::Issues);
        return Pricing::Done;
    }
    if (!receipt)
        return priceInvoiceIssue(run_);
    return (*item)[skuchb::oprcislo].isEmpty() ? pricePurchase(run_) : priceCreditNoteReceipt(run_);
}

void StockWalk::copyPending() {
    Database& folder = workFolder();
    if (folder.has(pendingTable()))
        folder.drop(pendingTable());
    Cursor rows = run_.unit().open(skrohb::table);
    folder.create(run_.firm().definition(rows.tableName()).named(pendingTable()));
    Cursor copy = folder.open(pendingTable());
    for (const Record& row : rows.all()) {
        if (!run_.isPriced(row))
            copy.insert(row, asSupplied());
    }
}

// What the issues left of the layers

namespace {

/// A layer of a receipt: what it stores as left of it, and what the issues of the run have left.
struct LayerRest {
    RecordNumber number;
    Remainder stored;
    Remainder left;

    bool differs() const { return left.quantity != stored.quantity || left.value != stored.value; }
};

/// In the normal mode each layer of a receipt was made whole again at its layer write and drawn on anew by
/// the issues of the run, so what the run has left of its layers replaces what they store, however wrong
/// that was. Only while the run's remainders account for every row that draws on the receipt, as the rows
/// stand now: a draw left pending, or one that another user saved or removed meanwhile, is not in them, and
/// the layers then keep what they store, which the saves of those draws kept in line. Read inside the
/// transaction that writes the layers, so that no save comes in between.
bool drawnAnewInTheRun(const StockRun& run, Cursor& rows, const QString& receipt,
                       const std::vector<LayerRest>& layers) {
    Remainder received, left;
    for (const LayerRest& layer : layers) {
        if (!rows.goTo(layer.number) || rows.isDeleted() || !rows[skrohb::skstr] ||
            rows[skrohb::cislozb] != receipt || !run.isPriced(rows.record()))
            return false;
        received.quantity += rows[skrohb::mnoz];
        received.value += rows[skrohb::skcena];
        left.quantity += layer.left.quantity;
        left.value += layer.left.value;
    }
    Cursor draws = rows.openAgain("odkazzb");
    for (const Record& draw : draws.between({receipt}, {receipt})) {
        if (!run.isPriced(draw))
            return false;
        received.quantity -= draw[skrohb::mnoz];
        received.value -= draw[skrohb::skcena];
    }
    return received.quantity == left.quantity && received.value == left.value;
}

/// Spreads the value left of a receipt over its layers by what is left of each; the layer that takes the rest
/// of the quantity takes the rest of the value.
void spread(std::vector<LayerRest>& layers, Remainder left) {
    for (LayerRest& layer : layers) {
        const Decimal rest = std::max(layer.stored.quantity, Decimal());
        Decimal share;
        if (rest > 0)
            share = rest >= left.quantity ? left.value : (left.value * rest / left.quantity).rounded(2);
        layer.left = {layer.stored.quantity, share};
        left.value -= share;
        left.quantity -= rest;
    }
}

/// Writes what the layers of one receipt are to keep, in one transaction, when `holds` still does in it.
void writeLayers(Cursor rows, const WriteContext& context, const std::vector<LayerRest>& layers,
                 const std::function<bool(Cursor&)>& holds = {}) {
    if (std::ranges::none_of(layers, &LayerRest::differs))
        return;
    GuardedTransaction transaction(rows.database(), OnDisk::Later);
    if (holds && !holds(rows))
        return;
    for (const LayerRest& layer : layers) {
        if (layer.differs()) {
            rows.goTo(layer.number);
            rows.update({{skrohb::zbyva, layer.left.quantity}, {skrohb::zbcena, layer.left.value}}, context);
        }
    }
    transaction.commit();
}

} // namespace

void StockWalk::settleLayers() {
    if (!run_.remainders_->hasRows())
        return;
    progress_.setText("Doúčtování skladu : zbývající množství");
    Cursor rows = run_.unit().open(skrohb::table, "cislozb");
    std::vector<LayerRest> layers;
    bool whole = true;
    QString receipt;
    const auto settle = [&] {
        if (whole && !layers.empty())
            writeLayers(rows.openAgain(), run_.context(), layers,
                        [&](Cursor& stored) { return drawnAnewInTheRun(run_, stored, receipt, layers); });
        layers.clear();
        whole = true;
    };

    for (const Record& row : rows.all()) {
        if (row[skrohb::cislozb] != receipt) {
            guarded(receipt, settle);
            receipt = row[skrohb::cislozb];
        }
        const Remainder* left = run_.remainders_->ofRow(rows.recordNumber());
        whole = whole && row[skrohb::skstr] && left;
        if (whole)
            layers.push_back({rows.recordNumber(), {row[skrohb::zbyva], row[skrohb::zbcena]}, *left});
    }
    guarded(receipt, settle);
}

void StockWalk::spreadValues() {
    Cursor rows = run_.unit().open(skrohb::table, "cislozb");
    for (const auto& [key, entry] : run_.remainders_->list()) {
        progress_.advance(1_d / 10);
        if (entry.quantity <= 0)
            continue;
        std::vector<LayerRest> layers;
        for (const Record& row : rows.startingWith(key.first)) {
            if (!run_.rowsCarrySerialNumbers() || row[skrohb::scislo] == key.second)
                layers.push_back({rows.recordNumber(), {row[skrohb::zbyva], row[skrohb::zbcena]}, {}});
        }
        Remainder stored;
        for (const LayerRest& layer : layers) {
            stored.quantity += layer.stored.quantity;
            stored.value += layer.stored.value;
        }
        // Only a receipt whose issues were all priced in this run has all of its value accounted for.
        if (stored.quantity != entry.quantity || stored.value != entry.value)
            continue;
        spread(layers, entry);
        guarded(key.first, [&] { writeLayers(rows.openAgain(), run_.context(), layers); });
    }
}

void StockWalk::guarded(const QString& what, const std::function<void()>& step) {
    if (!run_.options().inblokchyby)
        return step();
    try {
        step();
    } catch (const std::exception& failure) {
        failed_ = true;
        run_.log_.failure(what, QString::fromUtf8(failure.what()));
    }
}

} // namespace tavelorn
