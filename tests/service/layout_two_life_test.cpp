// A service intervention of a unit whose layout is 02, from its defaults as a new document to its save, and
// its edit button as the state of a saved one allows it.

#include "handles/state_definition.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/szstav.h"
#include "handles/sztypy.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

namespace st = state_definition;

class LayoutTwoLife : public testing::Test {
protected:
    LayoutTwoLife() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        service_desk::addDevice(firm.unit("SZ"), "KV-001", "ALFA");
        books.changeUnit("SZ", {{syjedn::wdno, 2}});
    }

    Cursor states() const { return firm.unit("SZ").open(szstav::table, "stav"); }
    void setState(const QString& code, const Changes& changes) {
        Cursor state = states();
        ASSERT_TRUE(state.seek(code));
        state.update(changes);
    }
    DocumentNumber newJob() {
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        user.page("Zákazník").retype("prkod", "ALFA").press("TAB");
        service_desk::save(user);
        return service_desk::newest(firm.unit("SZ"), "SZ01");
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

// A new intervention takes the type of kind 1 (else the first type), starts in the state of the smallest
// place that is not 0, finished when that state is not running, and gets the variable symbol from its number.
TEST_F(LayoutTwoLife, ANewJobTakesItsTypeItsFirstStateAndItsSymbol) {
    QString kindOne, firstType;
    for (const Record& type : firm.unit("SZ").open(sztypy::table, "typ").all()) {
        if (firstType.isEmpty())
            firstType = type[sztypy::typ];
        if (kindOne.isEmpty() && type[sztypy::druh] == 1)
            kindOne = type[sztypy::typ];
    }
    ASSERT_FALSE(firstType.isEmpty());
    setState("PRIJATO", {{st::poradi, 0}}); // DIAGNOSTIKA, at 2, now has the smallest place
    bool running = false;
    {
        Cursor state = states();
        ASSERT_TRUE(state.seek(QString("DIAGNOSTIKA")));
        running = state[st::prubezne];
    }
    const DocumentNumber job = newJob();
    const Record header = books.header(job);
    EXPECT_EQ(header[sypohb::fdoklad], kindOne.isEmpty() ? firstType : kindOne);
    EXPECT_EQ(QString(header[sypohb::stav]).trimmed(), "DIAGNOSTIKA");
    EXPECT_EQ(header[sypohb::konecst], !running);
    EXPECT_EQ(QString(header[sypohb::vsymbol]).trimmed(), job.text().mid(2, 10));
}

// A saved intervention opens to be seen; its button to edit it is there to use only while its state allows
// editing, and not for a state that the table no longer has.
TEST_F(LayoutTwoLife, AJobIsEditedOnlyInAStateThatAllowsIt) {
    const DocumentNumber job = newJob();
    const QString state = QString(books.header(job)[sypohb::stav]).trimmed();
    user.closeWindow();
    struct Case {
        bool allowed;
        bool stateThere;
        bool editable;
    };
    for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(QString("%1 %2").arg(c.allowed).arg(c.stateThere).toStdString());
        setState(state, {{st::editdokl, c.allowed}});
        if (!c.stateThere) {
            Cursor header = openHeaders(firm.unit("SZ"));
            ASSERT_TRUE(header.seek(job));
            header.update({{sypohb::stav, QString("NENIVTABULCE")}});
        }
        user.start([] { GENMODUL("SZ"); });
        user.pickRow("doklady", int(user.rows("doklady").size()) - 1).click("Detail");
        // The save button, which a shown document offers to edit it ("Opravit").
        EXPECT_EQ(user.isVisible("uloz") && user.isEnabled("uloz"), c.editable);
        user.closeWindow().closeWindow();
    }
}

// A state finished in another window shows when the user comes back to the intervention.
TEST_F(LayoutTwoLife, AStateFinishedElsewhereShowsOnReturn) {
    const DocumentNumber job = newJob();
    user.closeWindow();
    user.start([] { GENMODUL("SZ"); });
    const QString registerTitle = user.title();
    user.pickRow("doklady", int(user.rows("doklady").size()) - 1).click("Detail");
    const QString jobTitle = user.title();
    for (const bool finished : {false, true}) {
        Cursor header = openHeaders(firm.unit("SZ"));
        ASSERT_TRUE(header.seek(job));
        header.update({{sypohb::konecst, finished}});
        user.switchTo(registerTitle).switchTo(jobTitle);
        EXPECT_EQ(user.text("prubehst"), finished ? "Stav ukončen" : "Stav probíhá");
    }
}

// The window shows the code of the intervention's current state, also after another window changed it.
TEST_F(LayoutTwoLife, DISABLED_TheCurrentStateIsShownByItsCode) {
    const DocumentNumber job = newJob();
    const QString first = QString(books.header(job)[sypohb::stav]).trimmed();
    user.closeWindow();
    user.start([] { GENMODUL("SZ"); });
    const QString registerTitle = user.title();
    user.pickRow("doklady", int(user.rows("doklady").size()) - 1).click("Detail");
    EXPECT_EQ(user.text("stav"), first);
    Cursor header = openHeaders(firm.unit("SZ"));
    ASSERT_TRUE(header.seek(job));
    header.update({{sypohb::stav, QString("OPRAVA")}});
    const QString jobTitle = user.title();
    user.switchTo(registerTitle).switchTo(jobTitle);
    EXPECT_EQ(user.text("stav"), "OPRAVA");
}

} // namespace
} // namespace tavelorn
