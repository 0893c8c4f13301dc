/*
 * Makes the consistency tests callable by name through the registry. The tests other than TDCASTKU
 * become routines that run on the session's firm, while TDCASTKU gets its firm from a folder. The
 * window sykontroly is registered beside them.
 */
#include "consistency/module.h"

#include "consistency/catalogue.h"
#include "consistency/test_window.h"
#include "core/context/session.h"
#include "handles/symods.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"

namespace tavelorn {

using namespace consistency;

namespace {

/// Formulas test the open firm; the folder only moves the log.
auto onOpenFirm(ConsistencyTest test) {
    return [test](const QString& folder, const QString& set, bool repair, const QString& scope) {
        // The session is asked at each call and not at registration, so the routine works on the
        // firm that is open by then.
        const Session& now = session();
        if (now.gpathf.isEmpty()) {
            logRunWithoutFirm(test);
            return true;
        }
        runConsistencyTest(test, now.firm(),
                           {.repair = repair,
                            .set = set.isEmpty() ? now.gskakt : set,
                            .scope = scopeCodes(scope),
                            .logFolder = folder.isEmpty() ? now.gpathf : folder});
        return true;
    };
}

/// The rebuild of a firm's data calls this one on a firm that need not be open.
void testTotalsIn(const QString& folder, bool repair) {
    // The order matters: at() is reached only after existsAt() has agreed. A firm without symods
    // in set 00 is passed over without a log.
    if (folder.isEmpty() || !Database::existsAt(folder) ||
        !Database::at(folder).has(symods::table.inSet("00")))
        return;
    // Set and scope stay empty, so the whole firm is tested, and the log goes to the firm's own
    // folder.
    runConsistencyTest(ConsistencyTest::TDCASTKU, Database::at(folder),
                       {.repair = repair, .logFolder = folder});
}

} // namespace

void registerConsistency(Registry& names) {
    for (const TestDescription& test : consistencyTests()) {
        // TDCASTKU takes just a folder and the repair flag, so it is bound separately below.
        if (test.test != ConsistencyTest::TDCASTKU)
            names.routine(test.name, onOpenFirm(test.test));
    }
    names.routine("TDCASTKU", &testTotalsIn);
    names.window<sykontroly, QString>("sykontroly");
}

} // namespace tavelorn
