// A technician who comes back after two months states each missing day in about the time a day takes of a
// week's statement: 60 days offered, filled and saved take at most 1.3 times as long a day as 6 do, in a
// firm whose statements hold a year of twenty cost centres.

#include "core/context/session.h"
#include "field_service/module.h"
#include "field_service/statements/work_statement_window.h"
#include "handles/syvyka.h"
#include "platform/forms/desktop.h"
#include "platform/tables/transaction.h"
#include "platform/values/error.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/scripted_prompter.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"

#include <iostream>

namespace tavelorn::bench {
namespace {

constexpr int centres = 20;
const Date today(2026, 6, 30);

class StatementFirm {
public:
    StatementFirm() {
        session().gdatum = today;
        Cursor rows = openTable(syvyka::table);
        Transaction filling(firm_.database(), {.durable = false});
        for (int centre = 1; centre <= centres; ++centre)
            for (Date day = today - 365; day < today - 60; day = day + 1)
                rows.insert({{syvyka::datum, day},
                             {syvyka::stredisko, "SZ" + QString::number(centre)},
                             {syvyka::typ, "0"},
                             {syvyka::zacatekpr, 7},
                             {syvyka::konecpr, 15}});
        filling.commit();
    }

    /// The statement of a cost centre whose last day lies `missing` days before the limit, filled and saved.
    void state(const QString& centre, int missing) {
        Cursor rows = openTable(syvyka::table);
        rows.insert({{syvyka::datum, today - 1 - missing}, {syvyka::stredisko, centre}, {syvyka::typ, "2"}});
        ScriptedPrompter script;
        if (missing > 10)
            script.expect("Opravdu chcete zadat pracovní výkaz za " + QString::number(missing) + " dnů?",
                          Answer::Ok);
        const auto window = prvykaz::prepare("pomoc", today, centre);
        if (!window)
            throw Error("No work statement for " + centre);
        Cursor& days = window->days();
        for (bool more = days.top(); more && !days.atEnd(); more = days.next())
            days.update({{syvyka::typ, "1"}});
        window->uloz();
        if (!window->zmena())
            throw Error("The work statement of " + centre + " was not saved.");
        processPending();
    }

private:
    TestFirm firm_{{registerFieldService}};
};

void workStatement() {
    TemporaryFolder::placeAllIn("/var/tmp");
    StatementFirm firm;
    int next = 0;
    const auto perDay = [&](int missing) {
        return 1000 * seconds([&] { firm.state("T" + QString::number(++next), missing); }, 7) / missing;
    };
    const double longMs = perDay(60);
    const double shortMs = perDay(6);
    std::cout << "work statement: " << longMs << " ms a day of 60 missing, " << shortMs << " ms a day of 6\n";
    report("work_statement_60_days_against_6_per_day", longMs / shortMs, 1.3);
}

const bool registered = addRun("work_statement", &workStatement);

} // namespace
} // namespace tavelorn::bench
