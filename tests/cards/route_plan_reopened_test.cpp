// A stored route of the sample card plant's order VY0100000006 opened again: its ends are dated anew, and a
// row of a state that the plant no longer has is kept as it is. The working day is 20 January 2026.

#include "core/writes/write_context.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/vyripr.h"
#include "sample_plant.h"
#include "workflow/actions/state_action.h"
#include "workflow/states/state_change.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class RoutePlanReopened : public SamplePlant {
protected:
    const DocumentNumber order{"VY0100000006"};

    void open() {
        user.start([this] {
            StateActionCall call{order, true, "PLANOVANI"};
            change = RunningChange{.krokstavu = 1};
            call.change = &change;
            result = stateActions().run("STKORVAPLAN", call);
        });
    }
    void dueOn(const Date& date) {
        Cursor headers = openHeaders(books->unitOf(order));
        ASSERT_TRUE(headers.seek(order));
        headers.update({{sypohb::spldat, date}});
    }
    QStringList stored() const {
        QStringList rows;
        for (const Record& row : books->unitOf(order).open(vyripr::table, "DOKLAD").startingWith(order))
            rows << row[vyripr::poradi].trimmed() + " " + QString(row[vyripr::stav]).trimmed() + " " +
                        czech::date(row[vyripr::datum]);
        return rows;
    }

    RunningChange change;
    Value result;
};

TEST_F(RoutePlanReopened, TheEndsTakeTheWorkingDayAndTheDueDateAndAVanishedStateIsKept) {
    open();
    ASSERT_EQ(user.title(), "Plánování výrobního cyklu");
    user.pressAccessKey("Uložit");
    ASSERT_EQ(result, Value(true));
    const QStringList first = stored();
    ASSERT_EQ(first.size(), 9);
    const QStringList dates = [&] {
        QStringList d;
        for (const QString& row : first)
            d << row.section(' ', 2);
        return d;
    }();

    // A row of a state that is no longer defined.
    Cursor routes = books->unitOf(order).open(vyripr::table);
    Record vanished = routes.newRecord();
    vanished.set({{vyripr::doklad, order}});
    vanished.set({{vyripr::poradi, QString("700")}});
    vanished.set({{vyripr::stav, QString("ZMIZELY")}});
    vanished.set({{vyripr::datum, Date(2026, 2, 1)}});
    routes.insert(vanished);

    // Due 20 February: the first row keeps the working day, the last is the due date, the rest as stored.
    dueOn(Date(2026, 2, 20));
    open();
    EXPECT_EQ(user.column("trasa", "Stav").size(), 9) << "the vanished state is not shown";
    QStringList expected = dates;
    expected.first() = "20.01.2026";
    expected.last() = "20.02.2026";
    EXPECT_EQ(user.column("trasa", "Datum"), expected);
    user.click("Zavřít");
    EXPECT_EQ(result, Value(false));

    // Due 15 January, before the working day: the first and the last row both get the due date.
    dueOn(Date(2026, 1, 15));
    open();
    expected = dates;
    expected.first() = "15.01.2026";
    expected.last() = "15.01.2026";
    EXPECT_EQ(user.column("trasa", "Datum"), expected);
    user.pressAccessKey("Uložit");
    EXPECT_EQ(result, Value(true));
    const QStringList after = stored();
    EXPECT_TRUE(after.contains("700 ZMIZELY 01.02.2026")) << after.join(", ").toStdString();
    EXPECT_EQ(after.size(), 10);
    EXPECT_EQ(after.first().section(' ', 2), "15.01.2026");
    EXPECT_EQ(after.last().section(' ', 1, 1), "ZMIZELY") << "position 700 follows 641";
}

// Worked by hand: the order's product gets the components ":VKLCIPU" and ":KODMS", which no step of the
// proposal answers: the save asks for the chip line, then for the personalisation, each with the check's
// words; Cancel at the second stores nothing and leaves the window open, OK at both stores the route.
TEST_F(RoutePlanReopened, TheSaveAsksForEachOperationThatTheComponentsNeedAndCancelStoresNothing) {
    const Unit unit = books->unitOf(order);
    // Components belong to the order by the key they stand under, as those of its product line do.
    QString product = order.text() + "00000001";
    for (const Record& line : books->lines(order))
        if (line[skpzhb::hlav])
            product = line[skpzhb::cislopz];
    Cursor components = unit.open(skkomp::table);
    int detno = 90;
    for (const char* code : {":VKLCIPU", ":KODMS"}) {
        Record row = components.newRecord();
        row.set({{skkomp::cislopz, product},
                 {skkomp::detno, detno++},
                 {skkomp::typ, "SK"},
                 {skkomp::kod, code},
                 {skkomp::mnoz, 1}});
        components.insert(row);
    }
    open();
    ASSERT_EQ(user.title(), "Plánování výrobního cyklu");
    user.pressAccessKey("Uložit");
    user.sees("V rámci plánování výrobního postupu není zadán průchod").sees("Čipovou link");
    user.sees("Chcete přesto pokračovat dále?").click("OK");
    user.sees("V rámci plánování výrobního postupu není zadán průchod").sees("Datifikací").click("Zrušit");
    EXPECT_EQ(user.title(), "Plánování výrobního cyklu") << "the window stays for the route to be put right";
    EXPECT_THAT(stored(), ElementsAre());
    user.pressAccessKey("Uložit");
    user.sees("Čipovou link").click("OK");
    user.sees("Datifikací").click("OK");
    EXPECT_EQ(result, Value(true));
    EXPECT_EQ(stored().size(), 9);
}

// Worked by hand: a component ":CMB" needs the check of contactless chips, ":HOST" or ":HOLO" the
// cooperation,
// ":PODPIS" a screen print and ":BUV" an offset print. Whatever the proposal brings in for it is removed by
// the planner; the save then asks for the operation, and Cancel stores nothing.
TEST_F(RoutePlanReopened, AnOperationTheComponentNeedsAndThePlannerRemovedIsAskedFor) {
    const Unit unit = books->unitOf(order);
    open();
    const QStringList proposed = user.column("trasa", "Stav");
    user.click("Zavřít");
    const struct {
        const char* component;
        const char* operation;
    } cases[]{{":CMB", "bezkontaktních čipů"},
              {":HOST", "Kooperací"},
              {":HOLO", "Kooperací"},
              {":PODPIS", "Síto tiskem"},
              {":BUV", "Ofsetovým tiskem"}};
    int detno = 90;
    for (const auto& [component, operation] : cases) {
        SCOPED_TRACE(component);
        Cursor components = unit.open(skkomp::table);
        for (bool more = components.top(); more; more = components.next())
            if (QString(components[skkomp::cislopz]).startsWith(order.text()) &&
                QString(components[skkomp::kod]).startsWith(":"))
                components.remove(WriteContext(unit));
        Record row = components.newRecord();
        row.set({{skkomp::cislopz, order.text() + "00000001"},
                 {skkomp::detno, detno++},
                 {skkomp::typ, "SK"},
                 {skkomp::kod, component},
                 {skkomp::mnoz, 1}});
        components.insert(row);
        open();
        ASSERT_EQ(user.title(), "Plánování výrobního cyklu");
        for (int removed = 0; removed < 3; ++removed) {
            const QStringList shown = user.column("trasa", "Stav");
            int extra = -1;
            for (int i = 0; i < shown.size() && extra < 0; ++i)
                if (!proposed.contains(shown[i]))
                    extra = i;
            if (extra < 0)
                break;
            user.pickRow("trasa", extra).click("Odebrat");
            if (user.isAsked("Opravdu ho chcete zrušit?"))
                user.click("OK");
        }
        user.pressAccessKey("Uložit");
        const bool asked = user.isAsked("V rámci plánování výrobního postupu není zadán průchod");
        EXPECT_TRUE(asked);
        if (asked) {
            user.sees(operation).click("Zrušit");
            EXPECT_EQ(user.title(), "Plánování výrobního cyklu");
            user.click("Zavřít");
        }
        EXPECT_THAT(stored(), ElementsAre());
    }
}

} // namespace
} // namespace tavelorn
