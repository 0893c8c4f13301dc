// A page of the combined register opens on a unit of 100,000 interventions in about the time it takes on one
// of 10,000: at most 1.3 times as long.

#include "codelists/module.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "field_service/module.h"
#include "field_service/register/combined_register.h"
#include "handles/sypohb.h"
#include "platform/forms/desktop.h"
#include "platform/tables/transaction.h"
#include "platform/values/error.h"
#include "rules/module.h"
#include "service/module.h"
#include "stock/module.h"
#include "support/figures.h"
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
constexpr int smallUnit = largeUnit / 10;

WriteContext asStored() {
    WriteContext copy;
    copy.servisni_stav = copy.replica = true;
    return copy;
}

// A firm filled once, when constructed, and then opened as often as the measurement asks. Its jobs
// are numbered upwards from 1, which makes the last one inserted the one the register must stand
// on.
class RegisterFirm {
public:
    explicit RegisterFirm(int jobs) {
        firm_.set("POSUNDOKL", 20, {"SZ"});
        firm_.set("DLEDOKLADU", true, {"SZ"});
        Cursor headers = openHeaders(firm_.unit("SZ"));
        Transaction filling(firm_.database(), {.durable = false});
        const Date first(2020, 1, 1);
        // Forty jobs a day and 500 partner codes, whatever the size: jobs 1 to 40 fall on the
        // first day and job 41 on the second, so 100,000 jobs span 2,500 days and 10,000 span 250.
        // The code of job 500 is P0 again.
        for (int serial = 1; serial <= jobs; ++serial)
            headers.insert({{sypohb::doklad, DocumentNumber("SZ", "01", serial)},
                            {sypohb::cislodokl, 20200000 + serial},
                            {sypohb::prno, "01"},
                            {sypohb::prkod, "P" + QString::number(serial % 500)},
                            {sypohb::vystdat, first + (serial - 1) / 40}},
                           asStored());
        filling.commit();
        // Job `jobs` has both the highest number and the latest date, provided that `jobs` is at
        // least 1.
        newest_ = DocumentNumber("SZ", "01", jobs);
    }

    /// Opens the register on the service page, with the transfers' page in between, as the user goes.
    void openAndClose() {
        // A new window each time, so creating, showing and closing it are all part of the measured
        // time, as is the check of the selected job.
        const auto window = Window::create<kelmservis>("kelmservis", "SZ", "01");
        window->show();
        processPending();
        window->activatePage("SP");
        window->activatePage("SZ");
        processPending();
        // The figure counts only when the list it measures is the right one.
        if (window->selected() != newest_)
            throw Error("The register does not stand on the newest intervention.");
        window->close();
        processPending();
    }

private:
    TestFirm firm_{{registerRules, registerUi, registerCodeLists, registerDocuments, registerStock,
                    registerService, registerTrade, registerWorkflow, registerFieldService}};
    DocumentNumber newest_;
};

void combinedRegister() {
    // Comes before the first firm is made, so that both sizes are measured in the same place.
    TemporaryFolder::placeAllIn("/var/tmp");
    // Builds a firm of its own for each size. Filling it lies outside the timed part, and it is
    // gone before the next one is built, so the two never stand side by side. The factor turns
    // seconds into milliseconds.
    const auto opening = [](int jobs) {
        RegisterFirm firm(jobs);
        return 1000 * seconds([&] { firm.openAndClose(); }, 7);
    };
    const double largeMs = opening(largeUnit);
    const double smallMs = opening(smallUnit);
    std::cout << "combined register, service page: " << largeMs << " ms of 100000 jobs, " << smallMs
              << " ms of 10000\n";
    // The ratio, not the times, is held to the limit, which leaves the speed of the machine
    // largely out of it: 50 ms against 40 gives 1.25 and keeps within 1.3, while 56 against 40
    // gives 1.4 and does not.
    report("combined_register_100000_against_10000", largeMs / smallMs, 1.3);
}

// Initialising this constant is what enters the run under its name, so no other code here has to
// call combinedRegister().
const bool registered = addRun("combined_register", &combinedRegister);

} // namespace
} // namespace tavelorn::bench
