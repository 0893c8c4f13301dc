// The year closing carries the machines' contents in a time that grows with the machines and no faster: a run
// over 300 machines takes no more per machine than 1.3 times what a run over 30 takes.

#include "core/writes/write_context.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "maintenance/closing/next_firm.h"
#include "maintenance/module.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "ui/module.h"

#include <QTemporaryDir>

#include <iostream>

namespace tavelorn::bench {
namespace {

constexpr int manyMachines = 300;
constexpr int fewMachines = manyMachines / 10;
/// Each machine's visits of the year, each filling two ingredients.
constexpr int visits = 5;

QString serial(int machine) {
    return QString("NA-%1").arg(machine, 4, 10, QChar(u'0'));
}

/// Seconds per machine of a closing's carry-over of the machines of a firm that has that many, at the end of
/// 2026 with its next firm made; the fastest of nine runs, the later ones finding what the first wrote. The
/// second and third runs still edit some of the lines that the first one wrote, so both sizes take as many runs:
/// with three, the larger firm had one settled run at most against the smaller one's seven.
double perMachine(int machines) {
    Clock::set(DateTime(Date(2026, 12, 30), 10));
    const TestFirm firm{{registerRules, registerUi, registerMaintenance}};
    Database& open = firm.database();
    WriteContext asSetUp;
    asSetUp.servisni_stav = asSetUp.replica = true;
    Cursor units = open.open(syjedn::table.inSet("00"), "jednno");
    if (!units.seek("ID", "02"))
        throw Error("The firm has no unit of the route statements.");
    units.update({{syjedn::dlvyd, true}, {syjedn::dlprij, true}}, asSetUp);
    // The bookkeeper that writes the statements works in unit 02 of every module, the invoices among them.
    if (!units.seek("FV", "01"))
        throw Error("The firm has no unit of issued invoices.");
    Record second = units.record();
    units.insert(second.set(syjedn::jednno, "02").set({{syjedn::dlvyd, true}, {syjedn::dlprij, true}}),
                 asSetUp);

    Bookkeeper books(open);
    books.addItem("KAVA");
    books.addItem("MLEKO");
    books.on({2026, 1, 2})
        .write("FP", {{"KAVA", 10 * machines * visits, 100}, {"MLEKO", 10 * machines * visits, 40}});
    Cursor register_ = Unit(open, "SZ", "01").open(szcisl::table);
    Bookkeeper route(open, "02");
    for (int machine = 0; machine < machines; ++machine) {
        register_.insert({{szcisl::vcislo, serial(machine)}, {szcisl::popis, "Nápojový automat"}});
        for (int visit = 0; visit < visits; ++visit)
            route.on(Date(2026, 2, 1) + 30 * visit)
                .write("ID", {{"KAVA", 2, 0}, {"MLEKO", 1, 0}},
                       {.fields = {{sypohb::vcislo, serial(machine)}}});
    }
    QTemporaryDir outside;
    GENFIRMU(session().gfino, {Date(2026, 12, 31), asFolder(outside.path() + "/FIRMA2027"), 20270001});
    registry().call("PRENESCISL", {Value(session().gfino)});

    const double run = fastest([] { registry().call("PRENESDOLVINA", {Value("INTERN"), Value("701")}); }, 9);
    Clock::set({});
    return run / machines;
}

void carryOver() {
    TemporaryFolder::placeAllIn("/var/tmp");
    const double few = perMachine(fewMachines);
    const double many = perMachine(manyMachines);
    std::cout << "carry-over: " << 1000 * many << " ms a machine of " << manyMachines << ", " << 1000 * few
              << " ms of " << fewMachines << "\n";
    report("carry_over_machine_of_300_against_one_of_30", many / few, 1.3);
}

const bool registered = addRun("carry_over", &carryOver);

} // namespace
} // namespace tavelorn::bench
