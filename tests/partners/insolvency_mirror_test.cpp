/*
 * Runs the insolvency register's mirror against prepared answers and checks the tables it fills
 * and the requests it makes. Each answer is filed under the event id after which it is asked for,
 * so a chain of answers leads the mirror from event to event. The answers must be in place before
 * run(), since an id without one is a failed fetch. The fixture's working date, 25.3.2009, decides
 * which events are recent, and so whether an empty answer is asked for again.
 */
#include "insolvency_service.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/irdeta.h"
#include "handles/irrize.h"
#include "handles/irserv.h"
#include "partners/insolvency_mirror.h"
#include "partners/module.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/tables/lock.h"
#include "support/editors_test.h"
#include "support/loopback_servers.h"

namespace tavelorn {
namespace {

using testing::HasSubstr;

/// One result of the feed as the service writes it inside its envelope, its markup escaped.
QString event(int id, const QString& time, const QString& type, const QString& mark,
              const QString& rest = {}) {
    // The number fills %1 first; the call with four strings then fills %2 to %5 in one pass, so a
    // percent sign inside a value is not taken for a marker.
    return QString(
               "&lt;result xsi:type=\"ns:IsirPub001Data\"&gt;&lt;id&gt;%1&lt;/id&gt;&lt;cas&gt;%2&lt;/cas&gt;"
               "&lt;typ&gt;%3&lt;/typ&gt;&lt;spisZnacka&gt;%4&lt;/spisZnacka&gt;%5&lt;/result&gt;")
        .arg(id)
        .arg(time, type, mark, rest);
}

// The empty first name still takes its place between the joining blanks, so the stored name has
// two blanks after "Ing.".
const QString debtor =
    "&lt;druhRoleVRizeni&gt;DLUZNIK&lt;/druhRoleVRizeni&gt;&lt;titulPred&gt;Ing.&lt;/titulPred&gt;"
    "&lt;jmeno&gt;&lt;/jmeno&gt;&lt;nazevOsoby&gt;Truhlářství Dub s.r.o.&lt;/nazevOsoby&gt;"
    "&lt;ic&gt;27074358&lt;/ic&gt;&lt;druhOsoby&gt;P&lt;/druhOsoby&gt;";

struct InsolvencyMirrorTest : InsolvencyService {
    void answer(int after, const QString& results) { answerText(after, envelope(results)); }
};

TEST_F(InsolvencyMirrorTest, ProceedingsComeFromTheirFirstEventAndEventsOnlyOfKnownDebtors) {
    // Event 1 makes its proceeding without a company id; 2 brings the debtor's, so 2 and later 5
    // are kept. Event 3 makes a second proceeding that gets no id, so 4 is dropped. The last
    // result has no id of its own and leaves the position at 5.
    answer(0, event(1, "2009-03-20T10:00:00.000", "5", "KSBR 1 INS 1/2009") +
                  event(2, "2009-03-20T10:01:00.000", "1", "KSBR 1 INS 1/2009", debtor) +
                  event(3, "2009-03-20T10:02:00.000", "5", "KSPH 2 INS 7/2009") +
                  event(4, "2009-03-20T10:03:00.000", "6", "KSPH 2 INS 7/2009") +
                  event(5, "2009-03-20T10:04:00.000", "6", "KSBR 1 INS 1/2009") +
                  "&lt;result&gt;&lt;cas&gt;bez id&lt;/cas&gt;&lt;/result&gt;");
    answer(5, event(5, "2009-03-20T10:04:00.000", "6", "KSBR 1 INS 1/2009"));
    run();

    Cursor position = openTable(irserv::table);
    ASSERT_TRUE(position.top());
    // Compared untrimmed, because the id is stored right-aligned, padded with blanks on the left.
    EXPECT_EQ(position[irserv::id], "         5");
    EXPECT_EQ(position[irserv::cas].trimmed(), "2009-03-20T10:04:00.000");

    Cursor proceedings = openTable(irrize::table, "spisznac");
    ASSERT_TRUE(proceedings.seek(QString("KSBR 1 INS 1/2009")));
    EXPECT_EQ(proceedings[irrize::id], "         1");
    EXPECT_EQ(proceedings[irrize::nazev].trimmed(), "Ing.  Truhlářství Dub s.r.o.");
    EXPECT_EQ(proceedings[irrize::ic].trimmed(), "27074358");
    EXPECT_EQ(proceedings[irrize::osoba].trimmed(), "P");
    ASSERT_TRUE(proceedings.seek(QString("KSPH 2 INS 7/2009")));
    EXPECT_EQ(proceedings[irrize::ic].trimmed(), "");

    QStringList stored;
    for (const Record& row : openTable(irdeta::table, "id").all())
        stored << row[irdeta::id].trimmed();
    EXPECT_EQ(stored, QStringList({"2", "5"})) << "the first events make proceedings, and 4 has no debtor";
}

TEST_F(InsolvencyMirrorTest, AnOldPositionAsksAFewTimesThenTheNextRunGoesOnFromIt) {
    // 20.3. lies before 23.3., the first of the three recent days, so the empty answer after 7
    // does not end the run at once.
    answer(0, event(7, "2009-03-20T10:00:00.000", "5", "KSBR 1 INS 1/2009"));
    answer(7, "");
    run();
    EXPECT_EQ(asked(0), 1);
    EXPECT_EQ(asked(7), 3) << "the feed keeps answering nothing, and the login must not wait for ever";

    // Takes the place of the empty answer after 7. The server's request list runs on over both
    // runs, so a count of 1 for id 0 means the second run did not start over.
    answer(7, event(8, "2009-03-23T08:00:00.000", "1", "KSBR 1 INS 1/2009", debtor));
    answer(8, "");
    run();
    EXPECT_EQ(asked(0), 1) << "the second run goes on from the stored event";
    EXPECT_EQ(asked(8), 1)
        << "an event of two days before the working date is recent: one empty answer ends it";
    Cursor position = openTable(irserv::table);
    ASSERT_TRUE(position.top());
    EXPECT_EQ(position[irserv::id].trimmed(), "8");
}

TEST_F(InsolvencyMirrorTest, TheDayBeforeTheRecentOnesIsNotRecent) {
    // One minute before 23.3. begins: the calendar day decides, not the hours passed.
    answer(0, event(3, "2009-03-22T23:59:00.000", "5", "KSBR 1 INS 1/2009"));
    answer(3, "");
    run();
    EXPECT_EQ(asked(3), 3);
}

TEST_F(InsolvencyMirrorTest, AFailedFetchEndsTheRunAndAnotherProcessAtItIsLeftAlone) {
    answer(0, event(1, "2009-03-25T10:00:00.000", "5", "KSBR 1 INS 1/2009"));
    {
        // The sign of life is held to the end of this block, so the run inside must not send a
        // request, while the one after the block does.
        Cursor position = openTable(irserv::table);
        const Lock running = Lock::signOfLife(position.database(), "IRSERV00");
        ASSERT_TRUE(running);
        run();
        EXPECT_EQ(server->requests(), "");
    }
    run(); // no answer after 1: the server says 404
    EXPECT_EQ(asked(0), 1);
    EXPECT_EQ(asked(1), 1);
}

TEST_F(InsolvencyMirrorTest, TheWarningOfTheLastLookUpIsRepeated) {
    answer(0, "");
    // The state is capitalised in the page but shown in lower case.
    writeText("IREJ.TXT", "<tr><td>POČET NALEZENÝCH DLUŽNÍKŮ</td><td>2</td></tr>"
                          "<tr><td>Stav řízení:</td><td>Oddlužení</td></tr>");
    run();
    user.sees("Pro toto IČ byl nalezen 2 záznam(y) v insolvenčním rejstříku").sees("Stav 1. je oddlužení");
    user.click("OK");

    writeText("IREJ.TXT", "<tr><td>POČET NALEZENÝCH DLUŽNÍKŮ</td><td>0</td></tr>");
    run();
    EXPECT_THAT(user.notice().toStdString(), testing::Not(HasSubstr("Pozor")));
}

} // namespace
} // namespace tavelorn
