#include "exchange/documents/cancelled_items.h"

#include "core/writes/guarded_transaction.h"
#include "core/writes/write_context.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/symods.h"
#include "rules/cancelling.h"
#include "rules/fifo/draw_moves.h"

namespace tavelorn {
namespace {

/// The deliveries of an item could not all be cancelled.
struct Stays {};

class DroppedItemCheck {
public:
    DroppedItemCheck(ImportRun& run, const DroppedItems& dropped)
        : run_(run), d_(dropped), key_(keyOf(dropped.kind).name()) {}

    void run() {
        const bool transfer = d_.unit.moduleRow()[symods::typm] == "P";
        Cursor stored = openItems(d_.unit, d_.kind);
        std::vector<Record> local = stored.startingWith(Prefix{d_.document.padded()}).records();
        for (const Record& item : local) {
            const QString key = item.value(key_).text();
            const bool kept = d_.sent.contains(key);
            if (!d_.items.seek(key))
                continue;
            if (kept && item.value("MNOZ").number() <= d_.items.record().value("MNOZ").number())
                continue;
            if (transfer && (item.value("SKSTR").logical() || d_.sent.contains(item.value("CISLOPR").text())))
                continue; // a transfer's receipt row follows its issue row, which stays while its twin comes
            if (!kept)
                d_.items.update({Change::named("ZMENA", true), Change::named("ZRUSENO", true)});
            if (d_.kind == ItemKind::Request)
                dropRequest(item);
            else if (d_.kind == ItemKind::Invoice)
                dropInvoiceItem(item);
        }
    }

private:
    void dropRequest(const Record& item) {
        if (!item[skpzhb::mnozuc].isZero())
            return stay(item, " nebylo možno plně zrušit všechny položky. Některé byly již vyfakturovány.");
        if (item[skpzhb::dodano].isZero() || item[skpzhb::typ] != "SK")
            return;
        Cursor deliveries = d_.unit.open(skzbhb::table, "cislopz");
        std::vector<Record> delivered = deliveries.startingWith(item[skpzhb::cislopz]).records();
        std::erase_if(delivered, [&](const Record& row) {
            return row[skzbhb::cislopz] != item[skpzhb::cislopz] || row[skzbhb::zruseno];
        });
        const bool receipt = item[skpzhb::skstr];
        if ((receipt && !hasFreeStockFor(item)) || !cancelDeliveries(item, delivered, receipt))
            return stay(item, " nebylo možno plně zrušit veškeré dodávky. Toto je nutno provést ručně.");
        // A lowered request is undelivered now, and the save must not give it back what it had.
        Cursor stored = openItems(d_.unit, d_.kind);
        if (stored.seek(item[skpzhb::cislopz]) && d_.items.seek(item[skpzhb::cislopz]))
            d_.items.update({{skpzhb::dodano, stored[skpzhb::dodano]}});
    }

    /// An invoice item's goods go back as long as nothing drew on what it received. Otherwise its deliveries
    /// stay, and the save cancels or lowers it all the same.
    void dropInvoiceItem(const Record& item) {
        if (item[skuchb::cislopz].left(2) != item[skuchb::cislouc].left(2) || item[skuchb::typ] != "SK")
            return;
        Cursor layers = d_.unit.open(skrohb::table, "cislouc");
        QStringList receipts;
        bool drawn = false;
        for (const Record& layer : layers.startingWith(item[skuchb::cislouc])) {
            if (layer[skrohb::cislouc] != item[skuchb::cislouc] || layer[skrohb::cislozb].isEmpty())
                continue;
            receipts << layer[skrohb::cislozb];
            drawn = drawn || (layer[skrohb::skstr] && layer[skrohb::zbyva] != layer[skrohb::mnoz]);
        }
        receipts.removeDuplicates();
        Cursor deliveries = d_.unit.open(skzbhb::table, "cislozb");
        std::vector<Record> delivered;
        for (const QString& receipt : receipts) {
            if (deliveries.seek(receipt) && !deliveries[skzbhb::zruseno])
                delivered.push_back(deliveries.record());
        }
        if (drawn || !cancelDeliveries(item, delivered, false)) {
            ++run_.refused;
            run_.log("U dokladu " + d_.document.text() +
                     " nebylo možno plně zrušit veškeré dodávky. Toto je nutno provést ručně.");
        }
    }

    /// What the item's receipts gave out, against what the other open layers of its location hold beyond
    /// what is permitted or blocked for issue there. Compared once for all its layers.
    bool hasFreeStockFor(const Record& item) const {
        Decimal used;
        for (const Record& layer :
             d_.unit.open(skrohb::table, "cislopz").startingWith(item[skpzhb::cislopz])) {
            if (layer[skrohb::skstr] && layer[skrohb::cislopz] == item[skpzhb::cislopz])
                used += layer[skrohb::mnoz] - layer[skrohb::zbyva];
        }
        if (used.isZero())
            return true;
        Cursor states = d_.unit.open(skstlo::table, "kod");
        if (!states.seek(item[skpzhb::lokace], item[skpzhb::kod]))
            return true; // no stock is kept there, so nothing can be short
        Decimal others = -(states[skstlo::povvyd] + states[skstlo::blkvyd]);
        for (const Record& layer : d_.unit.open(skrohb::table, "fifo")
                                       .startingWith(item[skpzhb::lokace], item[skpzhb::kod], "T", "A")) {
            if (layer[skrohb::cislopz] != item[skpzhb::cislopz])
                others += layer[skrohb::zbyva];
        }
        return others >= used;
    }

    /// Moves what drew on the item's receipts, when asked, and cancels its deliveries, all or none.
    bool cancelDeliveries(const Record& item, const std::vector<Record>& delivered, bool moveDraws) {
        if (delivered.empty())
            return true;
        QStringList receipts;
        for (const Record& delivery : delivered)
            receipts << delivery[skzbhb::cislozb];
        copySerialsOf(item);
        try {
            GuardedTransaction transaction(d_.unit.firm());
            if (moveDraws && !moveDrawsElsewhere(d_.unit, receipts))
                throw Stays{};
            Cursor deliveries = d_.unit.open(skzbhb::table, "cislozb");
            for (const Record& delivery : delivered) {
                if (!deliveries.seek(delivery[skzbhb::cislozb]))
                    continue;
                const DocumentNumber note(delivery[skzbhb::cislozb].left(DocumentNumber::width));
                WriteContext context(Unit::of(d_.unit.firm(), note).value_or(d_.unit), note);
                context.docklic = delivery[skzbhb::cislozb];
                context.xsc = &d_.deliverySerials;
                deliveries.modify(
                    [](Record& row) {
                        markCancelled(row, {skzbhb::cislozb, skzbhb::cislopz});
                    },
                    context);
            }
            transaction.commit();
        } catch (const Stays&) {
            return false;
        } catch (const Error& refused) {
            run_.log("U dokladu " + d_.document.text() + ": " + QString::fromUtf8(refused.what()));
            return false;
        }
        return true;
    }

    /// The serial numbers of the item, cancelled, in the working copy of the deliveries' numbers.
    void copySerialsOf(const Record& item) {
        Cursor serials = d_.unit.open(skschb::table, key_);
        const QString key = item.value(key_).text();
        for (const Record& serial : serials.startingWith(key)) {
            if (serial.value(key_).text() == key && !serial[skschb::zruseno])
                d_.deliverySerials.insert(Record(serial).set(skschb::zruseno, true));
        }
    }

    /// The local item stays as it is: the save leaves it, and the log says why.
    void stay(const Record& item, const QString& why) {
        ++run_.refused;
        run_.log("U dokladu " + d_.document.text() + why);
        d_.items.seek(item.value(key_).text());
        d_.items.update(Record(item).set(skpzhb::zmena, false));
    }

    ImportRun& run_;
    const DroppedItems& d_;
    QString key_;
};

} // namespace

void KONTRZRUSENE(ImportRun& run, const DroppedItems& dropped) {
    if (dropped.origin.trimmed() == dropped.document.text())
        return;
    DroppedItemCheck(run, dropped).run();
}

} // namespace tavelorn
