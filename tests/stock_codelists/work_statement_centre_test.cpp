// The work statement list narrows the rows to the user's cost centre as a value: quotes and formula words in
// the right never widen what the user sees.

#include "accounting/module.h"
#include "core/context/session.h"
#include "handles/syvyka.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

using namespace testing;

struct WorkStatementCentre : EditorsTest {
    WorkStatementCentre() : EditorsTest(registerAccounting) {
        Cursor rows = openTable(syvyka::table, "datum");
        for (const char* centre : {"VYR", "OBCH"})
            rows.insert({{syvyka::datum, Date(2026, 3, 2)}, {syvyka::stredisko, centre}});
    }
};

TEST_F(WorkStatementCentre, ACostCentreWithQuotesOrFormulaWordsShowsOnlyWhatBeginsWithIt) {
    firm.set("STREDISKO", QString("VY"), {"UC"});
    user.choose("Číselníky", "Servisní", "Výkazy pracovní doby");
    EXPECT_THAT(user.column("polozky", "Středisko"), ElementsAre("VYR"));
    user.closeWindow();
    for (const char* centre : {"X\" .OR. .T. .OR. \"", "X' .OR. .T. .OR. '", "X] .OR. .T. .OR. ["}) {
        SCOPED_TRACE(centre);
        firm.set("STREDISKO", QString(centre), {"UC"});
        user.choose("Číselníky", "Servisní", "Výkazy pracovní doby");
        EXPECT_THAT(user.column("polozky", "Středisko"), IsEmpty());
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
