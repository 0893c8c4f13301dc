/*
 * Gives the closing routines the names by which formulas call them, and turns the plain arguments
 * of a call into what the routines take. The code list routines work on the databases of two
 * firms, which firmIn finds from their folders. The carry-overs get a CarryOver frame from inFrame
 * instead, made for the session's firm or for one that the call names; those of stock and open
 * work also take the ticks of the open firm's checklist. registerClosing is the entry, and also
 * calls the registrations of the closing window and the ledger.
 */
#include "maintenance/closing/registration.h"

#include "handles/symain.h"
#include "maintenance/closing/carry_over.h"
#include "maintenance/closing/code_lists.h"
#include "maintenance/closing/consignment.h"
#include "maintenance/closing/ledger.h"
#include "maintenance/closing/next_firm.h"
#include "maintenance/closing/open_work.h"
#include "maintenance/closing/stock_carry_over.h"
#include "maintenance/closing/users.h"
#include "maintenance/closing/window/registration.h"
#include "maintenance/firms/data_folders.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

// A folder read from a table field can be padded with blanks, so it is trimmed before the database
// is looked up.
Database& firmIn(const QString& folder) {
    return Database::at(asFolder(folder.trimmed()));
}

/// The firm whose data are in the folder, as the formulas name it.
int firmAt(const QString& folder) {
    // The rows are gone through until the first match; 0 means that no firm has the folder.
    for (const Record& firm : openTable(symain::table).all()) {
        if (isSameFolder(firm[symain::pathf].trimmed(), folder.trimmed()))
            return firm[symain::fino];
    }
    return 0;
}

// Runs the step at once, while the frame exists, and does nothing when CarryOver::of gives no
// frame. A step may therefore capture the arguments of the call by reference, but must not keep
// the frame.
template <class Step>
void inFrame(int fino, Step step) {
    if (const std::optional<CarryOver> frame = CarryOver::of(fino))
        step(*frame);
}

void registerNextFirm(Registry& names) {
    // The number that GENFIRMU answers is not passed on to the formula.
    names.routine("GENFIRMU", [](const Date& closingDate, const QString& folder, int initialSerial) {
        GENFIRMU(session().gfino, {closingDate, folder, initialSerial});
    });
    // The firm that the firm table stands on, as the next firm is when GENFIRMU has made it.
    names.routine("KONTRSOUBORY", [] { KONTRSOUBORY(firmIn(workAreas::get("main")[symain::pathf])); });
}

void registerCarryOvers(Registry& names) {
    names.routine("PRENESUZIV", [] { inFrame(session().gfino, PRENESUZIV); });
    names.routine("PRENESCISL", [](int fino) { inFrame(fino, PRENESCISL); });
    // The call names the old firm by its folder, which firmAt turns into a number; the second
    // argument is ignored, because the frame supplies both firms.
    names.routine("ZPRACPRTN", [](const QString& old, const QString&) { inFrame(firmAt(old), ZPRACPRTN); });
}

void registerStock(Registry& names) {
    names.routine("PRENESSKLAD", [](const QString& checklist, const QString& ucjedn, const QString& kodp,
                                    const QString& closingAccount) {
        inFrame(session().gfino, [&](const CarryOver& frame) {
            PRENESSKLAD(frame, {ucjedn, kodp, closingAccount,
                                checklistCarriesOf(frame.open())});
        });
        (void)checklist; // the open firm's own, which the closing window names
    });
    // The first argument keeps its place in the call but is not read: the ticks come from the open
    // firm's checklist.
    names.routine("PRENESKOMISI", [](const QString&, const QString& ucjedn, const QString& kodp,
                                     const QString& closingAccount) {
        inFrame(session().gfino, [&](const CarryOver& frame) {
            PRENESKOMISI(frame, {ucjedn, kodp, closingAccount,
                                 checklistCarriesOf(frame.open())});
        });
    });
    // Orders are carried without an accounting group or a closing account, so only the accounting
    // unit is passed on.
    names.routine("PRENESOBJ", [](const QString&, const QString& ucjedn) {
        inFrame(session().gfino, [&](const CarryOver& frame) {
            PRENESOBJ(frame, ucjedn, checklistCarriesOf(frame.open()));
        });
    });
}

// These work on the two folders that the call names, not on the session's firm, and without a
// frame. The old folder comes before the next one in each call.
void registerCodeListRoutines(Registry& names) {
    names.routine("APPESOUB", [](const QString& table, const QString& old, const QString& next) {
        APPESOUB(table, firmIn(old), firmIn(next));
        // The formula gets 0 in every case, which says nothing of how much was copied.
        return 0;
    });
    names.routine("APPESOUBKONTR", [](const QString& table, const QString& old, const QString& next,
                                      const QString& tag, const QString& excluded) {
        APPESOUBKONTR(table, firmIn(old), firmIn(next), tag, excluded);
        return 0;
    });
    names.routine("APPESOUBLAST",
                  [](const QString& codeList, const QString& dated, const QString& old, const QString& next,
                     const QString& key, const QString& dateField, const QString& tag) {
                      APPESOUBLAST(codeList, dated, firmIn(old), firmIn(next), key, dateField, tag);
                      return 0;
                  });
    names.routine("APPELASTCENY",
                  [](const QString& items, const QString& prices, const QString& old, const QString& next) {
                      APPELASTCENY(items, prices, firmIn(old), firmIn(next));
                      return 0;
                  });
    names.routine("ZPRACJEDNCISL", [](const QString& module, const QString& stem, const QString& old,
                                      const QString& next, const QString& tag, const QString& excluded) {
        ZPRACJEDNCISL(module, stem, firmIn(old), firmIn(next), tag, excluded);
    });
    names.routine("ZPRACJEDNLASTCISL", [](const QString& module, const QString& codeListStem,
                                          const QString& stem, const QString& old, const QString& next,
                                          const QString& tag, const QString& key, const QString& dateField) {
        ZPRACJEDNLASTCISL(module, codeListStem, stem, firmIn(old), firmIn(next), tag, key, dateField);
    });
    names.routine("ZPRACJEDNCSCI", [](const QString& module, const QString& itemStem,
                                      const QString& priceStem, const QString& old, const QString& next) {
        ZPRACJEDNCSCI(module, itemStem, priceStem, firmIn(old), firmIn(next));
    });
}

/// The carry-overs of unfinished work, as the closing window calls them: the checklist first, which is the
/// open firm's own, then the accounting unit, and the accounting group and the closing account where they
/// need them.
void registerOpenWork(Registry& names) {
    // One adapter serves the four steps, which share a signature. It is copied into each routine
    // below, because these are called after this function has returned, when a reference to it
    // would dangle.
    const auto run = [](void (*step)(const CarryOver&, const OpenWork&), const QString& ucjedn,
                        const QString& kodp, const QString& closingAccount) {
        inFrame(session().gfino, [&](const CarryOver& frame) {
            step(frame, {ucjedn, kodp, closingAccount,
                         checklistCarriesOf(frame.open())});
        });
    };
    names.routine("PRENESVYR",
                  [run](const QString&, const QString& ucjedn, const QString& kodp,
                        const QString& closingAccount) { run(PRENESVYR, ucjedn, kodp, closingAccount); });
    names.routine("PRENESSERVIS",
                  [run](const QString&, const QString& ucjedn, const QString& kodp,
                        const QString& closingAccount) { run(PRENESSERVIS, ucjedn, kodp, closingAccount); });
    // The call has neither group nor account, so both go on empty.
    names.routine("PRENESNEFAOBJ",
                  [run](const QString&, const QString& ucjedn) { run(PRENESNEFAOBJ, ucjedn, {}, {}); });
    // The machines of every service unit, whatever the checklist says of its accounting unit.
    names.routine("PRENESDOLVINA", [run](const QString& kodp, const QString& closingAccount) {
        run(PRENESDOLVINA, {}, kodp, closingAccount);
    });
}

} // namespace

// Registering carries nothing yet: the routines above read the session's firm when a formula calls
// them, so it does not matter here which firm is open.
void registerClosing(Registry& names) {
    registerNextFirm(names);
    registerCarryOvers(names);
    registerCodeListRoutines(names);
    registerClosingWindow(names);
    registerStock(names);
    registerLedgerCarryOver(names);
    registerOpenWork(names);
}

} // namespace tavelorn
