// The list of a service unit's states: a state is deleted only when no document of the unit stands in it, and
// the sequence closes up behind it.

#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "state_list_fixture.h"
#include "support/bookkeeper.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

namespace st = state_definition;

class StateList : public StateListFixture {
protected:
    /// Each state "code place", with "→ next" where it names one, in the order of their codes.
    QStringList states() {
        QStringList all;
        for (const Record& state : firm.unit("SZ").open(szstav::table, "stav").all())
            all << QString("%1 %2%3")
                       .arg(QString(state[st::stav]).trimmed())
                       .arg(int(state[st::poradi]))
                       .arg(state[st::dalsistav].isEmpty() ? QString()
                                                           : " → " + QString(state[st::dalsistav]).trimmed());
        return all;
    }

    /// Deletes the state on this row of the list, which is in the order of the codes.
    void deleteState(int row) { openList().pickRow("polozky", row).click("Smazat"); }

    Bookkeeper books{firm.database()};
};

TEST_F(StateList, AStateLeavesTheSequenceClosedBehindIt) {
    deleteState(1);
    user.sees("Opravdu").click("OK");
    EXPECT_THAT(states(),
                testing::ElementsAre("CEKANADILY 0", "OPRAVA 2", "OPRAVENO 3", "PREDANO 4", "PRIJATO 1"));
    Cursor waiting = firm.unit("SZ").open(szstav::table, "stav");
    ASSERT_TRUE(waiting.seek(QString("CEKANADILY")));
    EXPECT_EQ(waiting[st::typzmen], 1) << "it follows the next state again";
}

TEST_F(StateList, AStateThatADocumentStandsInStays) {
    const DocumentNumber job = books.write("SZ", {}, {.fields = {{sypohb::stav, "OPRAVA"}}});
    deleteState(2);
    user.sees("Ve stavu OPRAVA je některý doklad jednotky.").click("OK");
    EXPECT_EQ(states().size(), 6);

    // A cancelled document, whose key is in small letters, holds nothing.
    Cursor headers = openHeaders(firm.unit("SZ"));
    ASSERT_TRUE(headers.seek(job));
    headers.update({{sypohb::doklad, DocumentNumber(job.text().toLower())}});
    user.click("Smazat").sees("Opravdu").click("OK");
    EXPECT_EQ(states().size(), 5);
}

} // namespace
} // namespace tavelorn
