// The S/N list of an entry window narrows as the user types without reading the orders from the top: over
// 20,000 unfinished orders, with as many finished ones among them, each key takes within 1.3 times what it
// takes over 200. The two plants are two units of one firm, typed into in turns, so that what the machine
// does meanwhile slows both alike.

#include "support/plants.h"

#include "cards/punching/punching_windows.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "platform/tables/transaction.h"
#include "platform/values/text.h"
#include "rules/module.h"
#include "rules/module_kinds.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "ui/module.h"

#include <iostream>
#include <random>

namespace tavelorn::bench {
namespace {

constexpr int smallPlant = 200;
constexpr int largePlant = 20'000;
constexpr int typingsPerRound = 20;
constexpr int rounds = 9;

QString serialOf(int order) {
    return "K" + zeroPadded(order, 6);
}

/// Orders from `first` up to `last`, each unfinished one beside a finished one of the S/N after it.
void fill(const Unit& unit, int first, int last) {
    Cursor headers = openHeaders(unit);
    Record row = headers.newRecord();
    Transaction transaction(headers.database(), {.durable = false});
    for (int order = first; order < last; ++order) {
        for (const bool finished : {false, true}) {
            const int number = 2 * order + (finished ? 1 : 0);
            row.set({{sypohb::doklad,
                      DocumentNumber(unit.module() + unit.number() + zeroPadded(10'000'000 + number, 8))},
                     {sypohb::vcislo, serialOf(number) + (finished ? "H" : "")},
                     {sypohb::ukonceno, finished}});
            headers.insert(row, WriteContext(unit));
        }
    }
    transaction.commit();
}

/// The S/N of an unfinished order of `orders` typed key by key into the window's list, which narrows
/// at each key to the orders whose S/N begins with what was typed.
Work typing(ComboBox& list, int orders) {
    return [&list, orders, random = std::mt19937(1)]() mutable {
        for (int i = 0; i < typingsPerRound; ++i) {
            const QString serial = serialOf(2 * static_cast<int>(random() % orders));
            for (qsizetype keys = 2; keys < serial.size(); ++keys) {
                if (list.enterValue(serial.left(keys)) || !list.items().has(0))
                    throw Error("The beginning of an S/N chose an order, or the list offered none.");
            }
            list.setValue(QString());
        }
    };
}

void serialList() {
    TemporaryFolder::placeAllIn("/var/tmp");
    const TestFirm firm({registerRules, registerUi, registerDocuments});
    // The small plant is a unit of its own beside the large one, each with its window, typed into in turns.
    const Unit large = firm.unit("VY");
    const Unit small = plantBeside(large, "02", {headerStem(large.moduleRow())});
    fill(small, 0, smallPlant);
    fill(large, 0, largePlant);
    const auto smallWindow = [&small] {
        const UnitScope current(small);
        return Window::create<stkorvaover>(EntryCall{"bench"});
    }();
    const auto largeWindow = Window::create<stkorvaover>(EntryCall{"bench"});
    if (smallWindow->unit().number() != small.number() || largeWindow->unit().number() != large.number())
        throw Error("A plant's window lists the orders of another unit.");
    const Turns turns = inTurns(typing(largeWindow->control<ComboBox>("vcislo"), largePlant),
                                typing(smallWindow->control<ComboBox>("vcislo"), smallPlant), rounds);
    smallWindow->close();
    largeWindow->close();
    std::cout << "a key typed into the S/N list: " << 1000 * turns.yardstick / (typingsPerRound * 5)
              << " ms over " << smallPlant << " unfinished orders, "
              << 1000 * turns.work / (typingsPerRound * 5) << " ms over " << largePlant << "\n";
    report("cards.serial_list_key_over_20000_orders_against_200", turns.ratio, 1.3);
}

const bool registered = addRun("serial_list", &serialList);

} // namespace
} // namespace tavelorn::bench
