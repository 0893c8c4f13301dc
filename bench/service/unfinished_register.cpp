// The service register opens on the jobs not finished yet, "Neukončené", in about the same time in a unit of
// 100,000 interventions as in one of 1,000: at most 1.3 times as long. The two units stand in one firm, each
// with a document set of its own, and their registers are opened in turns.

#include "codelists/module.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/forms/desktop.h"
#include "platform/tables/transaction.h"
#include "platform/values/error.h"
#include "rules/module.h"
#include "service/module.h"
#include "service/register/service_register.h"
#include "support/figures.h"
#include "support/plants.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "trade/module.h"
#include "ui/module.h"
#include "workflow/module.h"

#include <iostream>

namespace tavelorn::bench {
namespace {

constexpr int largeUnit = 100'000;
constexpr int smallUnit = largeUnit / 100;
/// The jobs still open: the latest ones, and one in a thousand of the older ones that was never closed.
constexpr int openAtTheEnd = 300;

WriteContext asStored() {
    WriteContext copy;
    copy.servisni_stav = copy.replica = true;
    return copy;
}

/// A firm whose service unit 01 has the large unit's interventions and unit 02 beside it the small one's, by
/// a day's forty.
class ServiceFirm {
public:
    ServiceFirm() {
        firm_.set("IKONEC", true, {"SZ"});
        const Unit large = firm_.unit("SZ");
        const Unit small = plantBeside(large, "02", {TableHome::Documents, TableHome::Partners});
        if (small.tableName(sypohb::table) == large.tableName(sypohb::table))
            throw Error("The small unit has the large unit's headers.");
        fill(large, largeUnit);
        fill(small, smallUnit);
    }

    void openAndClose(const QString& number) {
        const auto window = Window::create<evsszmodul>("registr", "SZ", number);
        window->show();
        processPending();
        // The figure counts only when the list it measures is the right one.
        Cursor headers = openHeaders(firm_.unit("SZ", number));
        if (!window->ikonec || !headers.seek(window->selected()) || headers[sypohb::ukonceno] ||
            window->selected().unit() != number)
            throw Error("The register does not stand on a job of its unit that is not finished.");
        window->close();
        processPending();
    }

private:
    void fill(const Unit& unit, int jobs) {
        Cursor headers = unit.open(sypohb::table);
        Transaction filling(firm_.database(), {.durable = false});
        const Date first(2020, 1, 1);
        for (int serial = 1; serial <= jobs; ++serial) {
            const bool open = serial > jobs - openAtTheEnd || serial % 1000 == 0;
            headers.insert({{sypohb::doklad, DocumentNumber("SZ", unit.number(), serial)},
                            {sypohb::cislodokl, 20260000 + serial},
                            {sypohb::prno, "01"},
                            {sypohb::prkod, "P" + QString::number(serial % 500)},
                            {sypohb::nazev, "Zákazník " + QString::number(serial % 500)},
                            {sypohb::vcislo, "SN" + QString::number(serial)},
                            {sypohb::vystdat, first + (serial - 1) / 40},
                            {sypohb::stav, open ? "OPRAVA" : "PREDANO"},
                            {sypohb::ukonceno, !open}},
                           asStored());
        }
        filling.commit();
    }

    TestFirm firm_{{registerRules, registerUi, registerCodeLists, registerDocuments, registerService,
                    registerTrade, registerWorkflow}};
};

void unfinishedRegister() {
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    ServiceFirm firm;
    const Turns turns = inTurns([&] { firm.openAndClose("01"); }, [&] { firm.openAndClose("02"); }, 31);
    std::cout << "service register, Neukončené: " << 1000 * turns.work << " ms of 100000 jobs, "
              << 1000 * turns.yardstick << " ms of 1000\n";
    report("service_register_unfinished_100000_against_1000", turns.ratio, 1.3);
}

const bool registered = addRun("unfinished_register", &unfinishedRegister);

} // namespace
} // namespace tavelorn::bench
