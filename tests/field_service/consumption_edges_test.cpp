// The material consumed at a finished state at its edges: a firm without an overhead work item, the
// window's header as the technician sees it, a line asked for without a device, and the user's own cost
// centre taking the place of the document's.

#include "consumption_firm.h"
#include "core/context/session.h"
#include "documents/framework/edited_document.h"
#include "documents/framework/long_texts.h"
#include "field_service/module.h"
#include "handles/card_fields.h"
#include "handles/skpzhb.h"
#include "handles/state_definition.h"
#include "handles/sydesc.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "handles/syvyka.h"
#include "handles/szstav.h"
#include "service/service_desk.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "workflow/states/state_tables.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ConsumptionEdges : public ConsumptionFirm {
protected:
    static QStringList statedDays(const QString& centre) {
        QStringList days;
        for (const Record& row : openTable(syvyka::table, "datum").all())
            if (row[syvyka::stredisko].trimmed() == centre)
                days << row[syvyka::datum].toKey();
        return days;
    }

    /// The state's action and whether it is a running state.
    void defineDiagnosis(const QString& action, bool running) {
        Cursor states = firm.unit("SZ").open(szstav::table, "stav");
        ASSERT_TRUE(states.seek(QString("DIAGNOSTIKA")));
        states.update({{state_definition::vykonej, action}, {state_definition::prubezne, running}});
    }

    void changeTo(const QString& state) {
        user.start([] { GENMODUL("SZ"); }).pickRow("doklady", 0).click("Stavy").choose("Změna stavu");
        user.pick("nstav", state).click("Změna stavu");
    }
};

// Without a work item marked KELMSZREZIE the window opens with no line and saves without a reason; the
// empty reason is still appended to the document's texts of the work done, as the first of them.
TEST_F(ConsumptionEdges, WithoutAnOverheadItemNothingIsAskedAndAnEmptyReasonIsKept) {
    const DocumentNumber document = job();
    diagnose();
    ASSERT_EQ(user.title(), "Zadání spotřeby materiálu");
    EXPECT_THAT(user.rows("polozky"), IsEmpty());
    user.click("Ulož");
    ASSERT_EQ(user.title(), "Pracovní výkaz");
    user.clickCell("data", 0, "Typ").pick("typ", "Bez servisu");
    user.click("Uložit");
    EXPECT_EQ(lastState(document), "DIAGNOSTIKA");
    Cursor texts = firm.unit("SZ").open(sydesc::table, "doklad");
    EXPECT_TRUE(texts.seek(document, " 0")) << "the empty reason is kept as the first text";
}

// The header shows the document's device, serial number and number, all disabled; "Technik" is the user
// logged in, not the document's technician; "Důvod" takes 250 characters and refuses the 251st.
TEST_F(ConsumptionEdges, TheHeaderShowsTheDocumentAndTheUserAsTechnician) {
    addOverhead();
    const DocumentNumber document = job();
    diagnose();
    ASSERT_EQ(user.title(), "Zadání spotřeby materiálu");
    EXPECT_EQ(user.text("kodsest"), "KAVOVAR");
    EXPECT_EQ(user.text("popsest"), "Kávovar X200");
    EXPECT_EQ(user.text("vcislo"), "KV-001");
    EXPECT_EQ(user.text("doklad"), document.text());
    EXPECT_EQ(user.text("technik"), session().gaktjmeno);
    for (const char* box : {"kodsest", "popsest", "vcislo", "prkod", "nazev", "technik", "doklad"})
        EXPECT_TRUE(user.isReadOnly(box) || !user.isEnabled(box)) << box;
    EXPECT_EQ(user.text("duvod"), "");
    EXPECT_TRUE(user.isEnabled("duvod") && !user.isReadOnly("duvod"));
    expectBoxesTakeTheirWidths(user, {{"duvod", 250, QString(250, 'a')}});
    user.click("Skončit");
    if (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
    user.sees("se nepodařilo změnit").click("OK");
}

// A job without a device: "Vlož" says that the device's model code is to be given first (POLOZKY 167; 67
// asks for a product code, which a service job has none of) and opens no line.
TEST_F(ConsumptionEdges, NoLineIsAddedToAJobWithoutADevice) {
    addOverhead();
    job("");
    diagnose();
    ASSERT_EQ(user.title(), "Zadání spotřeby materiálu");
    const QStringList windows = user.windows();
    user.click("Vlož").sees("POLOZKY 167").click("OK");
    EXPECT_EQ(user.windows(), windows);
    EXPECT_EQ(user.rows("polozky").size(), 1u);
    user.click("Skončit");
    if (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
    user.sees("se nepodařilo změnit").click("OK");
}

// The user's cost-centre setting SZ7 stands for the document's SZ1 on the overhead line and in the work
// statement, whose limit at this window is the day before the working day: 9.3. for SZ7, which has no rows.
TEST_F(ConsumptionEdges, TheUsersCostCentreReplacesTheDocumentsOnTheOverheadAndTheStatement) {
    addOverhead();
    firm.set("STREDISKO", "SZ7", {"UC"});
    const DocumentNumber document = job();
    diagnose();
    ASSERT_EQ(user.title(), "Zadání spotřeby materiálu");
    user.click("Edituj").retype("mnoz", "1").press("TAB");
    user.click("Ulož");
    user.type("duvod", "Čištění").click("Ulož");
    ASSERT_EQ(user.title(), "Pracovní výkaz");
    EXPECT_THAT(user.column("data", "Datum"), ElementsAre("09.03.2026"));
    user.clickCell("data", 0, "Typ").pick("typ", "Bez servisu");
    user.click("Uložit");
    EXPECT_EQ(lastState(document), "DIAGNOSTIKA");
    EXPECT_THAT(statedDays("SZ7"), ElementsAre("20260309"));
    const Record overhead = books.request(document);
    EXPECT_EQ(overhead[skpzhb::kod].trimmed(), "REZIE");
    EXPECT_EQ(overhead[skpzhb::stredisko].trimmed(), "SZ7");
    EXPECT_EQ(overhead[skpzhb::typ].trimmed(), "VK");
    EXPECT_EQ(overhead[skpzhb::datum], Date(2026, 3, 10));
    EXPECT_FALSE(overhead[skpzhb::dphkod].trimmed().isEmpty()) << "a service document's line has a VAT code";
}

// The consumption is asked only on a move forward into a finished state. The diagnosis made a running state
// is entered without the window; so is the diagnosis, finished again, when the repair (after it in the
// sequence) goes back to it.
TEST_F(ConsumptionEdges, ARunningStateOrAMoveBackwardsOpensNoWindow) {
    addOverhead();
    const DocumentNumber document = job();
    defineDiagnosis("STKELMVYR", true);
    changeTo("DIAGNOSTIKA");
    EXPECT_NE(user.title(), "Zadání spotřeby materiálu") << "a running state";
    EXPECT_EQ(lastState(document), "DIAGNOSTIKA");
    user.closeWindow();

    defineDiagnosis("", false);
    changeTo("OPRAVA");
    ASSERT_EQ(lastState(document), "OPRAVA");
    user.closeWindow();
    defineDiagnosis("STKELMVYR", false);
    changeTo("DIAGNOSTIKA");
    EXPECT_NE(user.title(), "Zadání spotřeby materiálu") << "a move backwards";
    EXPECT_EQ(lastState(document), "DIAGNOSTIKA");
}

// A production order reaching a finished state takes as its overhead the first work marked KELMREZIE, VREZ,
// and not AREZ, marked for other documents though it comes first by code; given 2 of it and a reason, the
// order keeps a work line of 2 VREZ without a VAT code, and no AREZ.
TEST_F(ConsumptionEdges, AProductionOrderTakesTheOverheadMarkedForProduction) {
    books.addWork("AREZ", {{card_fields::zemep, "KELMSZREZIE"}});
    books.addWork("VREZ", {{card_fields::zemep, "KELMREZIE"}});
    Cursor states = openStates(firm.unit("VY"));
    ASSERT_TRUE(states.seek(QString("VYDEJ")));
    states.update({{state_definition::vykonej, "STKELMVYR"}, {state_definition::prubezne, false}});
    const DocumentNumber order =
        books.write("VY", {{.kod = "KAVOVAR", .mnoz = 1, .receipt = true, .fields = {{skpzhb::hlav, true}}}});
    user.start([] { GENMODUL("VY"); }).pickRow("doklady", 0).click("Stavy").choose("Změna stavu");
    user.pick("nstav", "VYDEJ").click("Změna stavu");
    ASSERT_EQ(user.title(), "Zadání spotřeby materiálu");
    user.pick("polozky", "VREZ").click("Edituj").retype("mnoz", "2").press("TAB");
    user.click("Ulož");
    user.type("duvod", "Výměna nože");
    user.click("Ulož");
    QStringList overheads;
    for (const Record& row : books.lines(order)) {
        const QString code = QString(row[skpzhb::kod]).trimmed();
        if (row[skpzhb::zruseno] || (code != u"VREZ" && code != u"AREZ"))
            continue;
        overheads << QString("%1 %2 %3 [%4]")
                         .arg(row[skpzhb::typ], code, row[skpzhb::mnoz].toString(),
                              QString(row[skpzhb::dphkod]).trimmed());
    }
    EXPECT_EQ(overheads, QStringList{"VK VREZ 2 []"});
}

} // namespace
} // namespace tavelorn
