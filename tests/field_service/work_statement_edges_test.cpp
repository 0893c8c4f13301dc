// The technician's work statement at its edges, through the save of a service document: the question about
// many missing days, a limit day already stated, the right to state today, the checks of a row's kind, and
// the window itself.

#include "work_statement_firm.h"
#include "core/context/session.h"
#include "documents/framework/document_windows.h"
#include "documents/saving/item_kind.h"
#include "field_service/module.h"
#include "handles/sypohb.h"
#include "handles/syvyka.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class WorkStatementEdges : public WorkStatement {};


// Working day 10.3.2026 (Tuesday), the repair planned for it: without VYKAKTDAT the limit day is Monday 9.3.
// The last row on 26.2. leaves 27.2. to 9.3., eleven days: asked about; OK offers all eleven, Cancel
// only 9.3.
TEST_F(WorkStatementEdges, MoreThanTenMissingDaysAreAskedAboutByTheirNumber) {
    stated("SZ1", Date(2026, 2, 26));
    const DocumentNumber document = job("SZ1");
    saveAgain(document).sees("Opravdu chcete zadat pracovní výkaz za 11 dnů?").click("OK");
    ASSERT_EQ(user.title(), "Pracovní výkaz");
    const QStringList days = user.column("data", "Datum");
    ASSERT_EQ(days.size(), 11);
    EXPECT_EQ(days.first(), "27.02.2026");
    EXPECT_EQ(days.last(), "09.03.2026");
    EXPECT_EQ(user.column("data", "Den").first(), "Pátek");
    user.click("Skončit").sees("Je nutno zadat pracovní výkaz").click("OK");

    user.click("Uložit").sees("Opravdu chcete zadat pracovní výkaz za 11 dnů?").click("Zrušit");
    ASSERT_EQ(user.title(), "Pracovní výkaz");
    EXPECT_THAT(user.column("data", "Datum"), ElementsAre("09.03.2026"));
    EXPECT_THAT(user.column("data", "Den"), ElementsAre("Pondělí"));
    user.click("Skončit").sees("Je nutno zadat pracovní výkaz").click("OK");
    EXPECT_EQ(edits(document), 0);
}

// The limit day 9.3. stated: nothing is asked although 2.3. to 8.3. lack, and the document is saved.
TEST_F(WorkStatementEdges, AStatedLimitDayAsksForNothingWhateverEarlierDaysLack) {
    stated("SZ1", Date(2026, 3, 1));
    stated("SZ1", Date(2026, 3, 9));
    const DocumentNumber document = job("SZ1");
    saveAgain(document);
    EXPECT_NE(user.title(), "Pracovní výkaz");
    EXPECT_EQ(edits(document), 1);
    EXPECT_THAT(statedDays("SZ1"), ElementsAre("20260301 0", "20260309 0"));
}

// With VYKAKTDAT of SY the limit is the working day itself: after 8.3. come 9.3. and 10.3.
TEST_F(WorkStatementEdges, TheRightToStateTodayMakesTheWorkingDayTheLimit) {
    firm.set("VYKAKTDAT", true, {"SY"});
    stated("SZ1", Date(2026, 3, 8));
    saveAgain(job("SZ1"));
    ASSERT_EQ(user.title(), "Pracovní výkaz");
    EXPECT_THAT(user.column("data", "Datum"), ElementsAre("09.03.2026", "10.03.2026"));
    EXPECT_THAT(user.column("data", "Den"), ElementsAre("Pondělí", "Úterý"));
    user.click("Skončit").sees("Je nutno zadat pracovní výkaz").click("OK");
}

// A leave day needs no times and a service day only one of them; both are stored by their codes, the
// service day with its start and no end.
TEST_F(WorkStatementEdges, ALeaveDayNeedsNoTimesAndAServiceDayOneOfThem) {
    stated("SZ1", Date(2026, 3, 7));
    const DocumentNumber document = job("SZ1");
    saveAgain(document);
    ASSERT_EQ(user.title(), "Pracovní výkaz");
    EXPECT_THAT(user.column("data", "Den"), ElementsAre("Neděle", "Pondělí"));
    user.clickCell("data", 0, "Typ").pick("typ", "Dovolená");
    user.clickCell("data", 1, "Typ").pick("typ", "Servis");
    cell(1, "Začátek doby", "7");
    user.click("Uložit");
    EXPECT_EQ(edits(document), 1);
    EXPECT_THAT(statedDays("SZ1"), ElementsAre("20260307 0", "20260308 3", "20260309 0"));
    for (const Record& row : openTable(syvyka::table, "datum").all())
        if (row[syvyka::datum] == Date(2026, 3, 9)) {
            EXPECT_EQ(row[syvyka::zacatekpr], Decimal(7));
            EXPECT_EQ(row[syvyka::konecpr], Decimal(0));
        }
}

// The window: its columns stand in their order, and closing it by its box is leaving it.
TEST_F(WorkStatementEdges, TheWindowShowsItsColumnsAndItsCloseBoxLeavesIt) {
    stated("SZ1", Date(2026, 3, 8));
    const DocumentNumber document = job("SZ1");
    saveAgain(document);
    ASSERT_EQ(user.title(), "Pracovní výkaz");
    EXPECT_THAT(user.headers("data"),
                ElementsAre("Den", "Datum", "Typ", "Začátek doby", "Konec doby", "Začátek přesčasu",
                            "Konec přesčasu", "Služba", "Komentář"));
    user.closeWindow().sees("Je nutno zadat pracovní výkaz").click("OK");
    EXPECT_NE(user.title(), "Pracovní výkaz");
    EXPECT_THAT(statedDays("SZ1"), ElementsAre("20260308 0"));
    EXPECT_EQ(edits(document), 0);
}

// The statement is a modal window that is neither minimised nor maximised: its title bar offers only closing.
TEST_F(WorkStatementEdges, TheWindowsTitleBarOffersOnlyClosing) {
    stated("SZ1", Date(2026, 3, 8));
    saveAgain(job("SZ1"));
    ASSERT_EQ(user.title(), "Pracovní výkaz");
    EXPECT_THAT(user.titleBarButtons(), ElementsAre("close"));
    user.click("Skončit").sees("Je nutno zadat pracovní výkaz").click("OK");
}

// The four times take hours of the day with two decimals: 7,5 is shown 7,50, 24 is taken, 24,25 is refused
// with the range and the cell keeps its editor, and no minus sign is taken. The service day from 7,50 to 24,00 with overtime from 20,00 to 21,75 and its comment is
// stored with those figures.
TEST_F(WorkStatementEdges, TheTimesTakeHoursOfTheDayWithTwoDecimals) {
    stated("SZ1", Date(2026, 3, 8));
    const DocumentNumber document = job("SZ1");
    saveAgain(document);
    ASSERT_EQ(user.title(), "Pracovní výkaz");
    user.clickCell("data", 0, "Typ").pick("typ", "Servis");
    cell(0, "Začátek doby", "7,5");
    cell(0, "Konec doby", "24");
    const qsizetype earlier = user.notices().size();
    cell(0, "Začátek přesčasu", "24,25");
    EXPECT_FALSE(user.notices().mid(earlier).filter("Zadejte číslo od 0 do 24").isEmpty()) << "24,25";
    user.press("HOME", "SHIFT+END").type("20\n");
    cell(0, "Konec přesčasu", "-1");
    EXPECT_FALSE(user.column("data", "Konec přesčasu").at(0).startsWith('-'));
    cell(0, "Konec přesčasu", "21,75");
    cell(0, "Komentář", "porucha");
    EXPECT_THAT(user.column("data", "Začátek doby"), ElementsAre("7,50"));
    EXPECT_THAT(user.column("data", "Konec doby"), ElementsAre("24,00"));
    EXPECT_THAT(user.column("data", "Začátek přesčasu"), ElementsAre("20,00"));
    EXPECT_THAT(user.column("data", "Konec přesčasu"), ElementsAre("21,75"));
    user.click("Uložit");
    EXPECT_NE(user.title(), "Pracovní výkaz");
    EXPECT_EQ(edits(document), 1);
    bool found = false;
    for (const Record& row : openTable(syvyka::table, "datum").all())
        if (row[syvyka::datum] == Date(2026, 3, 9)) {
            found = true;
            EXPECT_EQ(row[syvyka::zacatekpr], Decimal::fromScaled(750, 2));
            EXPECT_EQ(row[syvyka::konecpr], Decimal(24));
            EXPECT_EQ(row[syvyka::prescasz], Decimal(20));
            EXPECT_EQ(row[syvyka::prescask], Decimal::fromScaled(2175, 2));
            EXPECT_EQ(QString(row[syvyka::koment]).trimmed(), "porucha");
        }
    EXPECT_TRUE(found);
}

} // namespace
} // namespace tavelorn
