// The list of goods opens with the stock and the price in force beside each row, and finds an item by its
// code, within a tenth of a second; a hundred times as many items may cost a little more, as an index
// deepens.

#include "codelists/module.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skstlo.h"
#include "platform/forms/desktop.h"
#include "platform/tables/transaction.h"
#include "rules/module.h"
#include "stock_codelists/lists/item_list.h"
#include "stock_codelists/module.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/test_firm.h"
#include "ui/launchers/code_lists.h"
#include "ui/module.h"

namespace tavelorn::bench {
namespace {

QString codeOf(int item) {
    return "Z" + QString::number(item).rightJustified(6, u'0');
}

/// Items with a price that has begun, one to come, and some stock at the current location.
void addItems(const Unit& unit, int from, int to) {
    Cursor cards = unit.open(skcisl::table), prices = unit.open(skcsci::table),
           states = unit.open(skstlo::table);
    Transaction filling(unit.firm(), {.durable = false});
    for (int item = from; item < to; ++item) {
        const QString code = codeOf(item);
        cards.insert({{skcisl::kod, code},
                      {skcisl::popis, "Zboží " + QString::number(item)},
                      {skcisl::mjedn, "ks"},
                      {skcisl::kodz, "ZBOZI"},
                      {skcisl::aktivni, true}});
        for (const int month : {1, 12})
            prices.insert(
                {{skcsci::kod, code}, {skcsci::platiod, Date(2026, month, 1)}, {skcsci::cena1, month}});
        states.insert({{skstlo::lokace, session().gsklokace}, {skstlo::kod, code}, {skstlo::stav, item % 7}});
    }
    filling.commit();
}

class Firm {
public:
    std::shared_ptr<ItemList> open() {
        const QString name = GENCISLCLAS("skcisl", {.code = "SKCISL",
                                                    .caption = "Číselník zboží",
                                                    .unit = session().gskciakt,
                                                    .tag = "KOD",
                                                    .editor = "skczed"});
        processPending();
        return Window::named<ItemList>(name);
    }
    void openAndClose() {
        open()->close();
        processPending();
    }
    /// As the user does who ticks the search by code and types one.
    void find(ItemList& list, const QString& code) {
        list.bykodu = true;
        list.kod = code;
        static_cast<sycisl&>(list).nastavsql();
        processPending();
        if (list.table()[skcisl::kod] != code)
            throw Error("The item " + code + " was not found.");
    }
    void add(int from, int to) { addItems(firm_.unit("SK"), from, to); }

private:
    TestFirm firm_{{registerRules, registerUi, registerCodeLists, registerStockCodeLists}};
};

struct Figures {
    double open, find;
};

Figures measure(Firm& firm, int items) {
    firm.openAndClose();
    const double open = seconds([&] { firm.openAndClose(); });
    const auto list = firm.open();
    int probe = 0;
    const double find = seconds([&] { firm.find(*list, codeOf((probe++ * 7919) % items)); });
    list->close();
    processPending();
    return {open, find};
}

void itemList() {
    TemporaryFolder::placeAllIn("/var/tmp");
    const Desktop desktop;
    Firm firm;
    firm.add(0, 1'000);
    const Figures few = measure(firm, 1'000);
    firm.add(1'000, 100'000);
    const Figures many = measure(firm, 100'000);

    report("item_list_open_ms", 1000 * many.open, 100);
    report("item_list_100000_against_1000", many.open / few.open, 2);
    report("item_find_by_code_ms", 1000 * many.find, 100);
    report("item_find_100000_against_1000", many.find / few.find, 2);
}

const bool registered = addRun("item_list", &itemList);

} // namespace
} // namespace tavelorn::bench

/// bench_lists [name]: the figures of every group, or of the one named.
int main(int argc, char** argv) {
    return tavelorn::bench::runAll(argc, argv);
}
