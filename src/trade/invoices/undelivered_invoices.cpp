/*
 * Works through the stock layers of one set that carry an invoice item but no delivery, and saves
 * the invoice of each again. Every round of the loop opens the layers anew, takes the first
 * waiting row and handles its invoice, until no row is left or the user stops. The loop ends
 * because a row met twice running is put into a set that later scans pass over.
 */
#include "trade/invoices/undelivered_invoices.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "core/writes/working_copy.h"
#include "documents/saving/save_document.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "platform/forms/prompter.h"

#include <QScopeGuard>
#include <set>

namespace tavelorn {
namespace {

/// Past this many invoices in one run the user is advised to start the program again and go on.
constexpr int advisedRun = 200;

// A layer waits when it names an invoice item, has no cislozb and holds a quantity other than
// zero; an empty location matches every layer.
bool isWaiting(const Record& layer, const QString& location) {
    return !layer[skrohb::cislouc].isEmpty() && layer[skrohb::cislozb].isEmpty() &&
           !layer[skrohb::mnoz].isZero() && (location.isEmpty() || layer[skrohb::lokace] == location);
}

/// Saves all the invoice's items again (those of the location, when one is given), as if each had changed.
void saveAgain(const Unit& unit, const DocumentNumber& invoice, const QString& location) {
    prompter().notify("Dodávám doklad " + invoice.text());
    // The guard clears the notice also when the saving below throws.
    const auto notice = qScopeGuard([] { prompter().clearNotice(); });
    makeCurrent(unit);
    Cursor items = MkDoc(unit.open(skuchb::table), "cislouc", {invoice});
    // Iterates over a clone, because the seek and update in the body work on items itself.
    for (const Record& item : items.clone().all()) {
        if (location.isEmpty() || item[skuchb::lokace] == location) {
            // The update applies to the row the cursor stands on, so it must be moved to this item
            // first.
            items.seek(item[skuchb::cislouc]);
            items.update(Record(item).set(skuchb::zmena, true));
        }
    }
    SaveDoc(unit, invoice, {items});
}

bool wantsToStop() {
    return prompter().ask({.text = "Z důvodu urychlení dodávání\n"
                                   "Vám doporučujeme přerušit tuto akci,\n"
                                   "zavřít Tavelorn a po opětovém spuštění Tavelornu\n"
                                   "v dodávání pokračovat.\n"
                                   "Chcete přerušit dodávání?",
                           .title = "Dotaz",
                           .icon = MessageIcon::Question,
                           .buttons = {Answer::Yes, Answer::No}}) == Answer::Yes;
}

void tellUndeliverable() {
    prompter().ask({.text = "Při automatickém dodávání se vyskytly položky,\n"
                            "které nebylo možno dodat.\n"
                            "Kontaktujte dodavatele systému.",
                    .title = "Chyba",
                    .icon = MessageIcon::Stop});
}

} // namespace

bool DODEJ_NEDODANE_FA(const QString& injedn, const QString& indodlokace) {
    // Held for the whole run, since saveAgain makes a unit current for each invoice.
    const KeptUnits kept;
    Database& firm = session().firm();
    // The set is appended to table names, so blanks around it must go: " 01 " has to give
    // SKROHB01.
    const QString set = injedn.trimmed(), location = indodlokace.trimmed();
    std::set<QString> undeliverable;
    QString previous;
    int saved = 0;
    bool asked = false;
    for (;;) {
        // Read afresh each time, so that what was delivered meanwhile, here or by others, drops out.
        Cursor layers = firm.open("SKROHB" + set);
        std::optional<Record> found;
        for (bool on = layers.top(); on; on = layers.next()) {
            const Record& layer = layers.record();
            if (isWaiting(layer, location) && !undeliverable.contains(layer[skrohb::cisloro])) {
                found = layer;
                break;
            }
        }
        if (!found)
            break;
        const QString row = (*found)[skrohb::cisloro];
        // Row 7 is found and its invoice saved; if the next scan finds 7 again, it is noted here
        // and saved a second time, and the third scan skips it. Without the note the loop could
        // meet the same row forever.
        if (row == previous)
            undeliverable.insert(row); // its invoice is saved once more, and then it is passed over
        previous = row;
        const QString itemKey = (*found)[skrohb::cislouc];
        // The first 12 characters of the item key are the number of its invoice.
        const DocumentNumber invoice(itemKey.left(12));
        Cursor headers = firm.open("SYPOHB" + set, "doklad");
        const std::optional<Unit> unit = Unit::of(firm, invoice);
        // With no unit or no header there is nothing to save again, so the layer itself is
        // deleted. The cursor still stands on it, because the scan stopped there.
        if (!unit || !headers.seek(invoice)) {
            GuardedTransaction transaction(firm);
            MainDele(layers);
            transaction.commit();
            continue;
        }
        saveAgain(*unit, invoice, location);
        // The question comes after save 201 and is put once in a run.
        if (++saved > advisedRun && !asked) {
            asked = true;
            if (wantsToStop())
                break;
        }
    }
    if (!undeliverable.empty())
        tellUndeliverable();
    Chyba("SYSTEM", 106);
    // The result is true however the run ended, also after a stop or with rows left over.
    return true;
}

} // namespace tavelorn
