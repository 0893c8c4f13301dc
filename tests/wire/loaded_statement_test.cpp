// A statement of the sample wire works loaded by "<" and then corrected, or left for another plant's entry:
// a correction rewrites only what was changed, and another plant never writes over the loaded statement.

#include "core/context/session.h"
#include "handles/vykazy.h"
#include "support/bookkeeper.h"
#include "support/offered_rights.h"
#include "support/test_shell.h"

#include "wire_works.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class LoadedStatement : public WireWorks {
protected:
    /// "Uložit" of the drawing plant, paid by the piece: its wage is confirmed and a new card made.
    void saveDrawing(const QString& wage) {
        user.pressAccessKey("Uložit").sees("Úkolový výdělek činí");
        EXPECT_TRUE(user.isAsked(wage)) << wage.toStdString();
        user.click("OK");
        while (user.isAsked("nemá skladovou kartu"))
            user.click("OK");
    }
    std::vector<Record> statements() const {
        std::vector<Record> rows;
        for (const Record& row : openTable(vykazy::table).all())
            rows.push_back(row);
        return rows;
    }
};

// A coil of 3.00 mm drawn smooth (TR) into 2.80 mm keeps its type behind its winding: input H0300K0800TR,
// output H0280K0800 + TR of the input + TR of the drawing type. Only the pieces corrected, both stay.
TEST_F(LoadedStatement, ACorrectedCoilDrawingKeepsItsCodes) {
    shiftOf("TAH");
    drawOnS1({.kind = "H", .diameter = "3", .winding = "K0800TR", .batch = "C9D | M | – | TA"}, "2,8",
             "K0800", "1", "100");
    saveDrawing("40,00"); // 100 kg at 0.40
    ASSERT_EQ(statements().size(), 1u);
    EXPECT_EQ(statements()[0][vykazy::ikod], "H0300K0800TR");
    EXPECT_EQ(statements()[0][vykazy::okod], "H0280K0800TRTR");

    user.click("<");
    EXPECT_EQ(user.text("inavin"), "K0800TR");
    typeNumber("odist", "2");
    saveDrawing("40,00");
    ASSERT_EQ(statements().size(), 1u);
    EXPECT_EQ(statements()[0][vykazy::odist], 2_d);
    EXPECT_EQ(statements()[0][vykazy::ikod], "H0300K0800TR");
    EXPECT_EQ(statements()[0][vykazy::okod], "H0280K0800TRTR");
}

// The drawing of 730 kg loaded, and then the wage plant chosen: the wage entry is a new row of its own, with
// no order, and the drawing keeps its row, its order and its stock; the wage page has nothing loaded to
// cancel.
TEST_F(LoadedStatement, AnotherPlantsEntryLeavesTheLoadedStatementAlone) {
    grantOffered(shell, "ZOBRVYDEL", true, {.module = "SY"});
    shiftOf("TAH");
    drawOnS1({.kind = "V", .diameter = "5,5", .quality = "C9D", .batch = "C9D | M"}, "2,5", "K0500", "1",
             "730");
    saveDrawing("292,00"); // 730 kg at 0.40
    ASSERT_EQ(statements().size(), 1u);
    const Record drawing = statements()[0];
    ASSERT_FALSE(drawing[vykazy::doklad].isEmpty());

    user.click("<");
    EXPECT_TRUE(user.isVisible("tah.del")) << "the loaded drawing may be cancelled";
    user.pick("provoz", "MZDY");
    if (user.isAsked("Poslední zadaný výkaz"))
        user.press("ENTER");
    EXPECT_FALSE(user.isVisible("np.del")) << "nothing loaded on the wage page";
    user.retype("iscislo", "Úklid").retype("mc", "2");
    user.pressAccessKey("Uložit");

    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][vykazy::provoz], "TAH");
    EXPECT_EQ(rows[0][vykazy::ikod], "V0550C9D");
    EXPECT_EQ(rows[0][vykazy::okod], "H0250K0500TR");
    EXPECT_EQ(rows[0][vykazy::omnoz], 730_d);
    EXPECT_EQ(rows[0][vykazy::doklad], drawing[vykazy::doklad]);
    EXPECT_EQ(rows[1][vykazy::provoz], "MZDY");
    EXPECT_EQ(rows[1][vykazy::iscislo], "Úklid");
    EXPECT_TRUE(rows[1][vykazy::doklad].isEmpty());
    EXPECT_EQ(books->stock("V0550C9D", "TA"), 3270_d) << "4,000 - 730, the drawing's issue stays";
    EXPECT_EQ(books->stock("H0250K0500TR", "TA"), 730_d);
}

} // namespace
} // namespace tavelorn
