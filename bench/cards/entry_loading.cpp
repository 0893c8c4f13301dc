// An entry window loads what an order has recorded by the keys of its own measures, not by reading the
// order's records: each of the windows of the time of the print data, of the personalisation and mailing, of
// the plastics issue and of the contact chip opens an order of 5,000 records within 1.3 times what it takes
// for an order of 50. The order's own records of the window are the same few in both; the rest are other
// operations' records, as an order that has passed the whole plant has them.

#include "cards/contact_chip/contact_chip_window.h"
#include "cards/mailing_entry/mailing_window.h"
#include "cards/plastics/plastics_issue_window.h"
#include "cards/prepress/processing_time_window.h"
#include "cards/records/material_plan.h"
#include "cards/records/plan_figures.h"
#include "documents/module.h"
#include "handles/vypreb.h"
#include "handles/vyspec.h"
#include "platform/tables/transaction.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "ui/module.h"

#include <iostream>

namespace tavelorn::bench {
namespace {

constexpr int smallOrder = 50;
constexpr int largeOrder = 5'000;
constexpr int opensPerRound = 20;
constexpr int rounds = 9;

/// The windows' own measures, a few rows of each on every order.
const std::array ownCodes{"DTP-DOBA",  "DTP-DOBADTP", "DTP-POCKOR", "DTP-OKOR", "PL-KART00000000",
                          "PL-ODPADK", "PL-DOBA",     "PL-PRIPR",   "PL-ODPADO"};
const std::array otherCodes{"VY-VYSEK",  "VY-ZVYSEK", "LA-SIT",     "BO-SIT",    "BO-SIT20", "TI-LIC",
                            "TI-ODPAD1", "KK-ODPAD",  "KA-1JAKOST", "DA-TPJED1", "BA-KARTY", "HS-DOBRE"};

void record(const Unit& unit, const DocumentNumber& order, int records) {
    Cursor rows = unit.open(vypreb::table);
    Record row = rows.newRecord();
    row.set({{vypreb::doklad, order}, {vypreb::zadaval, "NOVAK"}, {vypreb::zodpoved, "NOVAK"}});
    Transaction transaction(rows.database(), {.durable = false});
    for (int i = 0; i < records; ++i) {
        const bool own = i < static_cast<int>(ownCodes.size()) * 2;
        row.set({{vypreb::stav, QString::fromLatin1(own ? ownCodes[i % ownCodes.size()]
                                                        : otherCodes[i % otherCodes.size()])},
                 {vypreb::mnoz, i % 100 + 1},
                 {vypreb::datzada, Date(2026, 1, 1) + i % 365}});
        rows.insert(row);
    }
    transaction.commit();
}

void plan(const Unit& unit, const DocumentNumber& order) {
    MaterialPlan rows(unit);
    for (const char* type : {"PPLAST", "ZPLAST", "PAPIR"})
        rows.append(order, QString::fromLatin1(type), "PLAST",
                    packed(SheetFigures{.minimum = 100, .allowance = 5}));
    rows.append(order, "BCIP", "CHIP");
    rows.append(order, "KCIP", "CHIP", packedQuantity(1000), {{vyspec::koment, QString("123456AB")}});
}

template <class Entry>
Work opening(const DocumentNumber& order) {
    return [order] {
        for (int i = 0; i < opensPerRound; ++i) {
            const std::shared_ptr<Entry> window = Window::create<Entry>(EntryCall{"bench", order});
            if (!window)
                throw Error("An entry window did not open its order.");
            window->close();
        }
    };
}

template <class Entry>
void compare(const char* name, const DocumentNumber& small, const DocumentNumber& large) {
    const double ratio = bench::ratio(opening<Entry>(large), opening<Entry>(small), rounds);
    std::cout << name << ": an order of " << largeOrder << " records opens in " << ratio
              << " times the time of one of " << smallOrder << "\n";
    report(std::string("cards.") + name + "_opens_an_order_of_5000_records_against_50", ratio, 1.3);
}

void entryLoading() {
    TemporaryFolder::placeAllIn("/var/tmp");
    const TestFirm firm({registerRules, registerUi, registerDocuments});
    Bookkeeper books(firm.database());
    books.on(Date(2026, 3, 2));
    books.addItem("KARTA");
    books.addItem("PLAST");
    books.addItem("CHIP");
    books.addLocation("VY");
    const DocumentNumber small = books.produce({"KARTA", 1000, 0}, {{"PLAST", 50, 10}, {"CHIP", 1000, 1}});
    const DocumentNumber large = books.produce({"KARTA", 1000, 0}, {{"PLAST", 50, 10}, {"CHIP", 1000, 1}});
    const Unit unit = books.unitOf(small);
    for (const auto& [order, records] : {std::pair{small, smallOrder}, {large, largeOrder}}) {
        record(unit, order, records);
        plan(unit, order);
    }
    compare<stkorvadoba>("processing_time", small, large);
    compare<stkorvamailpers>("personalisation_and_mailing", small, large);
    compare<stkorvavydcip>("plastics_issue", small, large);
    compare<stkorvaatr>("contact_chip", small, large);
}

const bool registered = addRun("entry_loading", &entryLoading);

} // namespace
} // namespace tavelorn::bench
