// The insolvency register's mirror at its edges: every value of an event in its field, cut to the field's
// width; results that lack their closing tag or their wrapper; which events count as the debtor's; the three
// days that end a run; and the warning of the last look-up by company id, shown only when it has something
// to say.

#include "insolvency_service.h"

#include "core/context/session.h"
#include "handles/irdeta.h"
#include "handles/irrize.h"
#include "handles/irserv.h"
#include "partners/module.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "support/editors_test.h"
#include "support/loopback_servers.h"

namespace tavelorn {
namespace {

using testing::Contains;

/// An element of a result as the service writes it inside its envelope, its markup escaped.
QString element(const QString& name, const QString& value) {
    return QString("&lt;%1&gt;%2&lt;/%1&gt;").arg(name, value);
}

QString result(const QString& elements) {
    return "&lt;result xsi:type=\"ns:IsirPub001Data\"&gt;" + elements + "&lt;/result&gt;";
}

/// An event of a person in a proceeding.
QString event(int id, const QString& time, const QString& type, const QString& mark, const QString& role = {},
              const QString& name = {}, const QString& ic = {}, const QString& kind = {}) {
    return result(element("id", QString::number(id)) + element("cas", time) + element("typ", type) +
                  element("spisZnacka", mark) + element("druhRoleVRizeni", role) +
                  element("nazevOsoby", name) + element("ic", ic) + element("druhOsoby", kind));
}

struct InsolvencyMirrorEdges : InsolvencyService {
    void answer(int after, const QString& text) { answerText(after, text); }
    QStringList storedEvents() {
        QStringList ids;
        for (const Record& row : openTable(irdeta::table, "id").all())
            ids << row[irdeta::id].trimmed();
        return ids;
    }
    Record proceeding(const QString& mark) {
        Cursor rows = openTable(irrize::table, "spisznac");
        EXPECT_TRUE(rows.seek(mark)) << mark.toStdString();
        return rows.record();
    }
    QString position() {
        Cursor row = openTable(irserv::table);
        EXPECT_TRUE(row.top());
        return row[irserv::id];
    }
};

// The first event makes the proceeding from its own values; the second, the debtor's, is stored with every
// value in its field. The name is the four parts joined by one blank. Over-long values are cut to the field:
// 120 letters of a name to 100, a mark of 25 to 20, a person's id of 24 to 20, a type text of 110 to 100.
// Element names are matched in any case.
TEST_F(InsolvencyMirrorEdges, EveryValueOfAnEventIsStoredInItsFieldCutToItsWidth) {
    const QString mark = "KSOS 3 INS 5/2009";
    const QString longName = QString("Ž").repeated(120);
    const QString longMark = "MSPH 99 INS 123456/2009"; // 23 characters
    answer(
        0,
        envelope(result(element("id", "1") + element("cas", "2009-03-25T08:00:00.000") + element("typ", "5") +
                        element("spisZnacka", mark) + element("nazevOsoby", "Šťastný") +
                        element("ic", "11111111") + element("druhOsoby", "F") +
                        element("datumUstanoveniSpravce", "2009-03-24")) +
                 result(element("ID", "2") + element("CAS", "2009-03-25T08:01:00.000") + element("TYP", "1") +
                        element("TypText", "Změna osoby") + element("SPISZNACKA", mark) +
                        element("IdOsoby", QString("O").repeated(24)) + element("titulPred", "Ing.") +
                        element("jmeno", "Jan") + element("nazevOsoby", "Novák") +
                        element("titulZa", "Ph.D.") + element("ic", "22222222") +
                        element("druhRoleVRizeni", "DLUZNIK") + element("druhSpravce", "INSOLV") +
                        element("druhOsoby", "P") + element("datumUstanoveniSpravce", "2009-03-20")) +
                 result(element("id", "3") + element("cas", "2009-03-25T08:02:00.000") + element("typ", "6") +
                        element("typText", QString("t").repeated(110)) + element("spisZnacka", mark) +
                        element("nazevOsoby", longName)) +
                 result(element("id", "4") + element("cas", "2009-03-25T08:03:00.000") + element("typ", "5") +
                        element("spisZnacka", longMark) + element("nazevOsoby", longName))));
    answer(4, envelope(""));
    run();

    EXPECT_EQ(position(), "         4");
    const Record made = proceeding(mark);
    EXPECT_EQ(made[irrize::id], "         1") << "the row keeps the event that made it";
    EXPECT_EQ(made[irrize::cas], "2009-03-25T08:00:00.000");
    EXPECT_EQ(made[irrize::typ], "5");
    EXPECT_EQ(made[irrize::nazev], "Ing. Jan Novák Ph.D.") << "renamed by the debtor's event";
    EXPECT_EQ(made[irrize::ic], "22222222");
    EXPECT_EQ(made[irrize::osoba], "P");
    EXPECT_EQ(made[irrize::datum], "2009-03-24") << "the debtor's event changes only name, id and kind";

    const Record cut = proceeding(longMark.left(20));
    EXPECT_EQ(cut[irrize::spisznac], longMark.left(20));
    EXPECT_EQ(cut[irrize::nazev], longName.left(100));

    EXPECT_EQ(storedEvents(), QStringList({"2", "3"})) << "1 and 4 made proceedings";
    Cursor events = openTable(irdeta::table, "id");
    ASSERT_TRUE(events.seek(QString("         2")));
    EXPECT_EQ(events[irdeta::cas], "2009-03-25T08:01:00.000");
    EXPECT_EQ(events[irdeta::typ], "1");
    EXPECT_EQ(events[irdeta::typtext], "Změna osoby");
    EXPECT_EQ(events[irdeta::spisznac], mark);
    EXPECT_EQ(events[irdeta::idosoby], QString("O").repeated(20));
    EXPECT_EQ(events[irdeta::nazev], "Ing. Jan Novák Ph.D.");
    EXPECT_EQ(events[irdeta::ic], "22222222");
    EXPECT_EQ(events[irdeta::role], "DLUZNIK");
    EXPECT_EQ(events[irdeta::spravce], "INSOLV");
    EXPECT_EQ(events[irdeta::osoba], "P");
    EXPECT_EQ(events[irdeta::datum], "2009-03-20");
    ASSERT_TRUE(events.seek(QString("         3")));
    EXPECT_EQ(events[irdeta::typtext], QString("t").repeated(100));
    EXPECT_EQ(events[irdeta::nazev], longName.left(100));

    for (const char* time : {"2009-03-25T08:00:00.000", "2009-03-25T08:03:00.000"})
        EXPECT_THAT(user.notices(), Contains(QString(time)))
            << "the run's progress is the time of each event";
}

// A result without its closing tag runs to the end of the text; an answer without any result is read as one.
TEST_F(InsolvencyMirrorEdges, AResultWithoutItsClosingTagAndAnAnswerWithoutResultsAreRead) {
    const QString unclosed = "&lt;result xsi:type=\"ns:IsirPub001Data\"&gt;" + element("id", "2") +
                             element("cas", "2009-03-25T09:01:00.000") + element("typ", "5") +
                             element("spisZnacka", "KSBR 2 INS 2/2009");
    answer(0, envelope(event(1, "2009-03-25T09:00:00.000", "5", "KSBR 1 INS 1/2009") + unclosed));
    answer(2, element("id", "3") + element("cas", "2009-03-25T09:02:00.000") + element("typ", "5") +
                  element("spisZnacka", "KSBR 3 INS 3/2009"));
    run();

    EXPECT_EQ(proceeding("KSBR 2 INS 2/2009")[irrize::id], "         2");
    EXPECT_EQ(proceeding("KSBR 3 INS 3/2009")[irrize::id], "         3");
    EXPECT_EQ(position(), "         3");
    EXPECT_EQ(asked(3), 1) << "no answer after 3: the fetch fails and ends the run";
}

// Of the events of a known proceeding only type "1" with a role beginning "DLU" renames it, also to an empty
// company id; an event is stored only while the proceeding has one, and an event stored once is not again.
TEST_F(InsolvencyMirrorEdges, OnlyTheDebtorsEventRenamesTheProceedingAndEventsAreStoredOnce) {
    const QString mark = "KSOS 3 INS 5/2009";
    const QString day = "2009-03-25T10:0";
    answer(0, envelope(event(1, day + "1", "5", mark, "", "Alfa a.s.", "11111111", "P") +
                       event(2, day + "2", "10", mark, "DLUZNIK", "Beta", "22222222", "F") +
                       event(3, day + "3", "1", mark, "VERITEL", "Gama", "33333333", "F") +
                       event(4, day + "4", "1", mark, "DLUZNIK", "Delta", "44444444", "F") +
                       event(5, day + "5", "1", mark, "DLU", "Epsilon", "", "P") +
                       event(6, day + "6", "6", mark)));
    answer(6, envelope(""));
    run();
    EXPECT_EQ(storedEvents(), QStringList({"2", "3", "4"}))
        << "1 made the proceeding; 5 took its company id away, so 5 and 6 are not kept";
    Record renamed = proceeding(mark);
    EXPECT_EQ(renamed[irrize::nazev], "Epsilon");
    EXPECT_EQ(renamed[irrize::ic], "");
    EXPECT_EQ(renamed[irrize::osoba], "P");
    EXPECT_EQ(renamed[irrize::typ], "5");

    answer(6, envelope(event(4, day + "4", "1", mark, "DLUZNIK", "Delta", "44444444", "F") +
                       event(7, day + "7", "6", mark)));
    answer(7, envelope(""));
    run();
    EXPECT_EQ(storedEvents(), QStringList({"2", "3", "4", "7"})) << "4 delivered again is not stored twice";
    renamed = proceeding(mark);
    EXPECT_EQ(renamed[irrize::nazev], "Delta");
    EXPECT_EQ(renamed[irrize::ic], "44444444");
    EXPECT_EQ(position(), "         7");
}

// An answer without events ends the run when the last stored event lies on the working date or one of the
// two days before it, counted across the ends of months and years; any other time asks again.
TEST_F(InsolvencyMirrorEdges, AnAnswerWithoutEventsEndsTheRunOnlyWithinTheThreeDaysToTheWorkingDate) {
    struct Case {
        Date working;
        QString time;
        bool ends;
    };
    const Case cases[] = {
        {Date(2010, 1, 1), "2009-12-30T23:59:59.000", true},
        {Date(2010, 1, 1), "2009-12-29T23:59:59.000", false},
        {Date(2009, 3, 1), "2009-02-27T00:00:00.000", true},
        {Date(2009, 3, 1), "2009-02-26T12:00:00.000", false},
        {Date(2008, 3, 1), "2008-02-28T00:00:00.000", true},
        {Date(2008, 3, 1), "2008-02-27T00:00:00.000", false},
        {Date(2009, 3, 25), "2009-03-25T00:00:00.000", true},
        {Date(2009, 3, 25), "2009-03-26T00:00:00.000", false},
    };
    int id = 0;
    for (const Case& c : cases) {
        session().gdatum = c.working;
        answer(id, envelope(event(id + 1, c.time, "5", QString("KSBR 1 INS %1/2009").arg(id + 1))));
        ++id;
        answer(id, envelope(""));
        run();
        const int asks = asked(id);
        if (c.ends)
            EXPECT_EQ(asks, 1) << c.time.toStdString();
        else
            EXPECT_GT(asks, 1) << c.time.toStdString();
    }
}

// The look-up's answer page: the count after the phrase in capitals up to the row's end, and the state of the
// first proceeding after "stav řízení:" in any case, both in lower case and without markup.
TEST_F(InsolvencyMirrorEdges, TheWarningOfTheLastLookUpIsShownOnlyWithACountAndAState) {
    answer(0, envelope(""));
    run(); // no IREJ.TXT: nothing is shown

    const QString nothing[] = {
        "<tr><td>POČET NALEZENÝCH DLUŽNÍKŮ</td><td>3</td></tr><tr><td>Spisová značka:</td></tr>",
        "<tr><td>počet nalezených dlužníků</td><td>3</td></tr><tr><td>Stav řízení:</td><td>Konkurs</td></tr>",
        "<TR><TD>POČET NALEZENÝCH DLUŽNÍKŮ</TD><TD>0</TD></TR><tr><td>Stav řízení:</td><td>Konkurs</td></tr>",
    };
    for (const QString& page : nothing) {
        writeText("IREJ.TXT", page);
        run();
        EXPECT_FALSE(user.isAsked("Pozor!")) << page.toStdString() << ": nothing to warn of";
    }

    writeText("IREJ.TXT", "<TR><TD>POČET NALEZENÝCH DLUŽNÍKŮ</TD><TD><B>1</B></TD></TR>"
                          "<TR><TD>STAV ŘÍZENÍ:</TD><TD><B>Konkurs</B></TD></TR>");
    run();
    user.sees("Pozor!\nPro toto IČ byl nalezen 1 záznam(y) v insolvenčním rejstříku\nStav 1. je konkurs");
    EXPECT_EQ(user.title(), "Informace");
    user.click("OK");
}

} // namespace
} // namespace tavelorn
