// The reservation window's "Povolit" on a work item that a production order reports as done: what was done
// moves onto the permitted level; on an order, or with a level already set, the item is permitted as any
// other.

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/working_copy.h"
#include "documents/checks/reservation_levels.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

/// Q O R B P D of an item.
using Levels = std::array<int, 6>;

struct DoneWorkPermitted : BooksTest {
    DoneWorkPermitted() {
        books.addWork("PRACE");
        session().gdatum = Date(2026, 3, 9);
    }
};

// PRACE, Q 5 and reported done D 3. On the production order, with nothing on any level: P takes the 3 done
// and D goes to 0, written with the user and the working date. On a received order, or on the production
// order with 2 ordered, it is permitted as any item that is no stock: P = Q − D = 2, O and the rest 0, and
// D stays 3. With the unit's default level, the move is followed by that level set to Q − D = 5 and checked as
// the user's change of it from what it held: POVO from 3 takes the 2 left (P 5); REZE from 0 is raised by more
// than O 0 where Q − D − P = 2 < 5 and the ceiling base 5 is not below 5, so P = Q − D − R = 0 (R 5); OBJE
// likewise gives O 5, P 0.
TEST_F(DoneWorkPermitted, TheDoneQuantityMovesOntoThePermittedLevelOnlyOnAProductionOrderThenToTheDefaultOne) {
    const struct {
        const char* module;
        const char* defaultLevel;
        int ordered;
        Levels after;
    } cases[] = {
        {"VY", "", 0, {5, 0, 0, 0, 3, 0}},     {"OP", "", 0, {5, 0, 0, 0, 2, 3}},
        {"VY", "", 2, {5, 0, 0, 0, 2, 3}},     {"VY", "POVO", 0, {5, 0, 0, 0, 5, 0}},
        {"VY", "REZE", 0, {5, 0, 5, 0, 0, 0}}, {"VY", "OBJE", 0, {5, 5, 0, 0, 0, 0}},
    };
    for (const auto& [module, defaultLevel, ordered, after] : cases) {
        books.changeUnit(module, {{syjedn::urrez, defaultLevel}});
        EditedDocument document(firm.unit(module));
        document.newCopies();
        Record item = firm.unit(module).open(skpzhb::table).newRecord();
        document.addItem(item.set({{skpzhb::cislopz, QString(module) + "0100000001000001"},
                                   {skpzhb::typ, "VK"},
                                   {skpzhb::kod, "PRACE"},
                                   {skpzhb::mnoz, 5},
                                   {skpzhb::mnobje, ordered},
                                   {skpzhb::dodano, 3}}));
        document.items().top();
        POVODOD(document);
        const Record& row = document.items().record();
        const Levels levels{row[skpzhb::mnoz].toInt(),   row[skpzhb::mnobje].toInt(),
                            row[skpzhb::mnreze].toInt(), row[skpzhb::mnblok].toInt(),
                            row[skpzhb::mnpovo].toInt(), row[skpzhb::dodano].toInt()};
        EXPECT_EQ(levels, after) << module << " default " << defaultLevel << " ordered " << ordered;
        EXPECT_EQ(row[skpzhb::povolil], "_SPRAVCE") << module;
        EXPECT_EQ(row[skpzhb::datpovo], Date(2026, 3, 9)) << module << ": the working date";
        EXPECT_TRUE(row[skpzhb::zmena]) << module;
    }
}

} // namespace
} // namespace tavelorn
