#include "handles/fvstav.h"
#include "handles/opstav.h"
#include "handles/ovstav.h"
#include "handles/restav.h"
#include "handles/state_definition.h"
#include "handles/szstav.h"
#include "handles/vystav.h"
#include "support/test_firm.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

/// A new firm's orders and invoices must be able to move: the sequence has no gaps, so that a walk reaches
/// its last state, and a route moves on only from a state that can be finished, so a route state that is not
/// the last of the sequence must be running.
TEST(StateTables, TheStatesOfANewFirmHaveAWalkableSequence) {
    const TestFirm firm;
    for (const TableStem table :
         {opstav::table, ovstav::table, fvstav::table, vystav::table, szstav::table, restav::table}) {
        SCOPED_TRACE(table.text().toStdString());
        Cursor states = firm.unit(table.text().left(2)).open(table, "PORADI");
        int expected = 1;
        int last = 0;
        for (const Record& state : states.all()) {
            const int place = state[state_definition::poradi];
            if (place == 0)
                continue;
            EXPECT_EQ(place, expected++) << state[state_definition::stav].toStdString();
            last = place;
        }
        EXPECT_GE(last, 3);
        // Outside the service modules the stock check runs on every state of the sequence, which must say
        // at which stage of production it stands, or it could never be written.
        const bool service = table.text().startsWith("SZ") || table.text().startsWith("RE");
        for (const Record& state : states.all()) {
            if (!service && state[state_definition::poradi] != 0) {
                EXPECT_TRUE(state[state_definition::predvyd] || state[state_definition::prubvyd] ||
                            state[state_definition::povyd] || state[state_definition::poprij])
                    << state[state_definition::stav].toStdString();
            }
        }
        for (const Record& state : states.all()) {
            if (state[state_definition::ripr] && state[state_definition::poradi] != last) {
                EXPECT_TRUE(state[state_definition::prubezne]) << state[state_definition::stav].toStdString();
            }
        }
    }
}

} // namespace
} // namespace tavelorn
