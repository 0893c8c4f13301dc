/*
 * Gives each of three cost centres one statement and reads back which of them the list window
 * shows while the user's own cost centre and the setting VSECHNASTR change.
 */
#include "accounting/module.h"
#include "core/context/session.h"
#include "handles/syvyka.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

/// Statements of the cost centres VYR, VYR2 and OBCH.
struct WorkStatementList : EditorsTest {
    WorkStatementList() : EditorsTest(registerAccounting) {
        Cursor rows = openTable(syvyka::table, "datum");
        for (const char* centre : {"VYR", "VYR2", "OBCH"})
            rows.insert({{syvyka::datum, Date(2026, 3, 2)}, {syvyka::stredisko, centre}});
    }

    // Sorted, so that the expectations do not hang on the order of rows in the window.
    QStringList shown() {
        user.choose("Číselníky", "Servisní", "Výkazy pracovní doby");
        QStringList centres = user.column("polozky", "Středisko");
        centres.sort();
        user.closeWindow();
        return centres;
    }
};

TEST_F(WorkStatementList, AUserSeesTheCostCentresThatBeginWithTheirOwnUnlessAllowedAll) {
    firm.set("STREDISKO", "VYR", {"UC"});
    // VYR2 begins with VYR and is shown; OBCH does not and is left out.
    EXPECT_THAT(shown(), ElementsAre("VYR", "VYR2"));

    firm.set("VSECHNASTR", true, {"SY", "VYKA"});
    EXPECT_THAT(shown(), ElementsAre("OBCH", "VYR", "VYR2"));

    firm.set("VSECHNASTR", false, {"SY", "VYKA"});
    firm.set("STREDISKO", "", {"UC"});
    EXPECT_THAT(shown(), ElementsAre("OBCH", "VYR", "VYR2")) << "an empty cost centre begins every other";
}

} // namespace
} // namespace tavelorn
