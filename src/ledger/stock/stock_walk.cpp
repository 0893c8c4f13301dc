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
    for (const Record& row : rows.all()) {
        if (run_.isPriced(row)) {
            GuardedTransaction transaction(run_.firm(), OnDisk::Later);
            rows.update({{skrohb::pricina, QString()}}, run_.context());
            transaction.commit();
        }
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
    for (bool more = walk.top(); more; more = walk.next()) {
        if (run_.isPriced(walk.record()))
            continue;
        progress_.advance();
        if (!walk[skrohb::cisloro].isEmpty())
            guarded(walk[skrohb::cisloro], [&] { visit(); });
    }
}

void StockWalk::visit() {
    Cursor& walk = run_.walk_;
    run_.stockItems_.seek(walk[skrohb::kod]);
    run_.locations_.seek(walk[skrohb::lokace]);

    GuardedTransaction transaction(run_.firm(), OnDisk::Later);
    walk.refresh();
    run_.row_ = walk.record();
    run_.linkedItem_ = Record();
    run_.source_ = 0;
    if (run_.isPriced(run_.row_))
        return;
    try {
        price();
        transaction.commit();
    } catch (...) {
        run_.remainders_->rollBack();
        run_.log_.rolledBack();
        throw;
    }
    run_.remainders_->commit();
    run_.log_.committed();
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

void StockWalk::settleLayers() {
    if (!run_.remainders_->hasRows())
        return;
    progress_.setText("Doúčtování skladu : zbývající množství");
    Cursor rows = run_.unit().open(skrohb::table, "cislozb");
    struct Layer {
        RecordNumber number;
        Remainder left;
        Remainder stored;

        bool differs() const { return left.quantity != stored.quantity || left.value != stored.value; }
    };
    std::vector<Layer> layers;
    Remainder stored, left;
    bool whole = true;

    const auto settle = [&] {
        const bool agrees = stored.quantity == left.quantity && stored.value == left.value;
        if (whole && agrees && std::ranges::any_of(layers, &Layer::differs)) {
            Cursor layer = rows.openAgain();
            GuardedTransaction transaction(run_.firm(), OnDisk::Later);
            for (const Layer& each : layers) {
                if (each.differs()) {
                    layer.goTo(each.number);
                    layer.update({{skrohb::zbyva, each.left.quantity}, {skrohb::zbcena, each.left.value}},
                                 run_.context());
                }
            }
            transaction.commit();
        }
        layers.clear();
        stored = left = {};
        whole = true;
    };

    QString receipt;
    for (const Record& row : rows.all()) {
        if (row[skrohb::cislozb] != receipt) {
            guarded(receipt, settle);
            receipt = row[skrohb::cislozb];
        }
        const Remainder* rest = run_.remainders_->ofRow(rows.recordNumber());
        if (!row[skrohb::skstr] || !rest) {
            whole = false;
            continue;
        }
        layers.push_back({rows.recordNumber(), *rest, {row[skrohb::zbyva], row[skrohb::zbcena]}});
        stored.quantity += row[skrohb::zbyva];
        stored.value += row[skrohb::zbcena];
        left.quantity += rest->quantity;
        left.value += rest->value;
    }
    guarded(receipt, settle);
}

void StockWalk::spreadValues() {
    Cursor rows = run_.unit().open(skrohb::table, "cislozb");
    for (const auto& [key, entry] : run_.remainders_->list()) {
        progress_.advance(1_d / 10);
        if (entry.quantity <= 0)
            continue;
        guarded(key.first, [&] {
            std::vector<std::pair<RecordNumber, Record>> layers;
            Decimal quantity, value;
            for (const Record& row : rows.startingWith(key.first)) {
                if (run_.rowsCarrySerialNumbers() && row[skrohb::scislo] != key.second)
                    continue;
                layers.emplace_back(rows.recordNumber(), row);
                quantity += row[skrohb::zbyva];
                value += row[skrohb::zbcena];
            }
            // Only a receipt whose issues were all priced in this run has all of its value accounted for.
            if (quantity != entry.quantity || value != entry.value)
                return;
            Remainder left = entry;
            GuardedTransaction transaction(run_.firm(), OnDisk::Later);
            for (const auto& [number, row] : layers) {
                const Decimal rest = row[skrohb::zbyva];
                const Decimal share = rest <= 0 ? Decimal()
                                      : rest >= left.quantity
                                          ? left.value
                                          : (left.value * rest / left.quantity).rounded(2);
                left.value -= share;
                left.quantity -= std::max(rest, Decimal());
                rows.goTo(number);
                if (rows[skrohb::zbcena] != share)
                    rows.update({{skrohb::zbcena, share}}, run_.context());
            }
            transaction.commit();
        });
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
