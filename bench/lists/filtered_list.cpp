// The filtered list of goods shows its first page, narrowed by a filter row, about as soon over a hundred
// thousand items as over a thousand: it reads only as far as its page is full.

#include "codelists/module.h"
#include "handles/skcisl.h"
#include "handles/sycifi.h"
#include "platform/forms/desktop.h"
#include "platform/tables/transaction.h"
#include "rules/module.h"
#include "stock_codelists/lists/filtered_item_list.h"
#include "stock_codelists/module.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/test_firm.h"
#include "ui/launchers/code_lists.h"
#include "ui/module.h"

namespace tavelorn::bench {
namespace {

/// Purchase prices run from 0 to 6, so that a range of them takes four items of seven.
void addGoods(const Unit& unit, int from, int to) {
    Cursor cards = unit.open(skcisl::table);
    Transaction filling(unit.firm(), {.durable = false});
    for (int item = from; item < to; ++item) {
        cards.insert({{skcisl::kod, "F" + QString::number(item).rightJustified(6, u'0')},
                      {skcisl::popis, "Zboží " + QString::number(item)},
                      {skcisl::kodz, "ZBOZI"},
                      {skcisl::acena, item % 7},
                      {skcisl::aktivni, true}});
    }
    filling.commit();
}

class FilteredFirm {
public:
    FilteredFirm() {
        openTable(sycifi::table, "FILTR")
            .insert({{sycifi::soubor, "SKCISL"},
                     {sycifi::popis, "Nákupní cena"},
                     {sycifi::pole, "ACENA"},
                     {sycifi::vazba, "OD,DO"},
                     {sycifi::hodnota, "2,5"},
                     {sycifi::typ, "N"}});
    }
    void openAndClose() {
        const QString name = GENCISLCLAS("syfcisl", {.code = "SKCISL",
                                                     .caption = "Číselník zboží",
                                                     .unit = session().gskciakt,
                                                     .tag = "KOD",
                                                     .editor = "skczed"});
        processPending();
        const auto list = Window::named<FilteredItemList>(name);
        if (!list || list->table().atEnd())
            throw Error("The filtered list shows no item.");
        list->close();
        processPending();
    }
    void add(int from, int to) { addGoods(firm_.unit("SK"), from, to); }

private:
    TestFirm firm_{{registerRules, registerUi, registerCodeLists, registerStockCodeLists}};
};

void filteredList() {
    FilteredFirm firm;
    firm.add(0, 1'000);
    firm.openAndClose();
    const double few = seconds([&] { firm.openAndClose(); });
    firm.add(1'000, 100'000);
    firm.openAndClose();
    const double many = seconds([&] { firm.openAndClose(); });

    report("filtered_item_list_open_ms", 1000 * many, 150);
    report("filtered_item_list_100000_against_1000", many / few, 1.5);
}

const bool registered = addRun("filtered_item_list", &filteredList);

} // namespace
} // namespace tavelorn::bench
