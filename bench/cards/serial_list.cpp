// The S/N list of an entry window narrows as the user types without reading the orders from the top: over
// 20,000 unfinished orders, with as many finished ones among them, each key takes within 1.3 times what it
// takes over 200.

#include "cards/punching/punching_windows.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "platform/tables/transaction.h"
#include "platform/values/text.h"
#include "rules/module.h"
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
            row.set({{sypohb::doklad, DocumentNumber("VY01" + zeroPadded(10'000'000 + number, 8))},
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
    const Unit unit = firm.unit("VY");
    fill(unit, 0, smallPlant);
    const auto window = Window::create<stkorvaover>(EntryCall{"bench"});
    auto& list = window->control<ComboBox>("vcislo");
    const double small = seconds(typing(list, smallPlant), rounds);
    fill(unit, smallPlant, largePlant);
    const double large = seconds(typing(list, largePlant), rounds);
    window->close();

    std::cout << "a key typed into the S/N list: " << 1000 * small / (typingsPerRound * 5) << " ms over "
              << smallPlant << " unfinished orders, " << 1000 * large / (typingsPerRound * 5) << " ms over "
              << largePlant << "\n";
    report("cards.serial_list_key_over_20000_orders_against_200", large / small, 1.3);
}

const bool registered = addRun("serial_list", &serialList);

} // namespace
} // namespace tavelorn::bench
