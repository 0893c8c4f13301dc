/*
 * Checks that a scope sets the session's working date for a run and gives the former one back at
 * its end, even if the date was moved meanwhile.
 */
#include "core/context/session.h"
#include "core/context/working_date_scope.h"
#include "core/core_test.h"

#include <stdexcept>

namespace tavelorn {
namespace {

struct WorkingDate : CoreTest {
    const Date today{2026, 3, 10};
    WorkingDate() { session().gdatum = today; }
};

TEST_F(WorkingDate, ComesBackAfterARunThatEndsWellThrowsOrMovesItItself) {
    const Date booking(2026, 2, 28);
    {
        const WorkingDateScope run(booking);
        EXPECT_EQ(session().gdatum, booking);
        EXPECT_EQ(run.previous(), today);
        session().gdatum = Date(2026, 1, 5); // a save that took another date over
    }
    EXPECT_EQ(session().gdatum, today);

    // Unwinding destroys inner first, which gives back 28 February, and then run, which gives back
    // 10 March.
    EXPECT_THROW(
        {
            const WorkingDateScope run(booking);
            const WorkingDateScope inner(Date(2026, 2, 1));
            throw std::runtime_error("refused");
        },
        std::runtime_error);
    EXPECT_EQ(session().gdatum, today);
}

} // namespace
} // namespace tavelorn
