// What the states of a service job do with its invoice, the documents that follow from it and its device,
// worked from what the technician sees and what the device list keeps afterwards.

#include "actions_test_set.h"
#include "core/access/edit_lock.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "documents/framework/document_state.h"
#include "documents/stock/generic_document.h"
#include "exchange/module.h"
#include "handles/skpzhb.h"
#include "handles/state_definition.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "handles/szcisl.h"
#include "handles/szstav.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "service/service_desk.h"
#include "support/offered_rights.h"
#include "support/temporary_folder.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "workflow/states/state_change_window.h"

#include <QDir>

namespace tavelorn {
namespace {

const QString invoiceTitle = "Faktury vydané : Nový doklad";

class ServiceJobActions : public testing::Test {
protected:
    ServiceJobActions() {
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        books.addItem("MLYNEK");
        service_desk::addDevice(firm.unit("SZ"), "KV-001", "ALFA",
                                {{szcisl::ldat, Date(2025, 6, 1)},
                                 {szcisl::datpoc, Date(2025, 6, 1)},
                                 {szcisl::pocitadlo, 100},
                                 {szcisl::cislopec, 11},
                                 {szcisl::period, 90}});
        Cursor states = firm.unit("SZ").open(szstav::table, "stav");
        for ([[maybe_unused]] const Record& state : states.all())
            states.update({{state_definition::vykonej, QString()}});
    }

    void act(const QString& state, const QString& action) {
        Cursor states = firm.unit("SZ").open(szstav::table, "stav");
        ASSERT_TRUE(states.seek(state));
        states.update({{state_definition::vykonej, action}});
    }

    /// A job on KV-001 repaired on 10 January 2026, in its first state; its grinder is a paid repair.
    DocumentNumber job(const Changes& fields = {}) {
        Changes all{{sypohb::vcislo, "KV-001"}, {sypohb::prkod, "ALFA"}, {sypohb::phdat, Date(2026, 1, 10)}};
        all.insert(all.end(), fields.begin(), fields.end());
        const DocumentNumber made = books.write(
            "SZ", {{"MLYNEK", 1, 500, "01", {}, {}, {}, {{skpzhb::skp, "PLACENA"}}}}, {.fields = all});
        enterFirstState(made);
        books.permit(made);
        return made;
    }

    User& changeTo(const DocumentNumber& document, const QString& state) {
        user.start([document] { openStateChange(document, {}); });
        return user.pick("nstav", state).click("Změna stavu");
    }

    QString history(const DocumentNumber& document) {
        QStringList rows;
        for (const Record& row : firm.unit("SZ").open(systhb::table, "DOKLAD").startingWith(document))
            rows << QString(row[systhb::stav]).trimmed() + (row[systhb::ukonceno] ? "+" : "-");
        return rows.join(' ');
    }

    Record device(const QString& serial = "KV-001") {
        Cursor devices = firm.unit("SZ").open(szcisl::table, "vcislo");
        EXPECT_TRUE(devices.seek(serial));
        return devices.record();
    }
    void setDevice(const Changes& fields) {
        Cursor devices = firm.unit("SZ").open(szcisl::table, "vcislo");
        ASSERT_TRUE(devices.seek(QString("KV-001")));
        devices.update(fields);
    }

    int invoiceWindows() {
        int open = 0;
        for (const QString& title : user.windows())
            open += title.startsWith(invoiceTitle);
        return open;
    }

    TestFirm firm{service_desk::modules({registerExchange})};
    Bookkeeper books{firm.database()};
    User user;
};

// Worked by hand: the type PLACENA is invoiced into FV01. Under FAKTJINE the units of the invoicing module
// are offered all the same, and ending the list without a choice keeps the type's series: the invoice opens,
// and the job stays held by this login for it.
TEST_F(ServiceJobActions, UnderFaktjineTheTypesSeriesIsKeptWhenNothingIsChosen) {
    firm.set("FAKTJINE", true, {"SZ"});
    const DocumentNumber made = job({{sypohb::fdoklad, "PLACENA"}});
    Value answer;
    user.start([&] { answer = registry().call("UCTUJSERVIS", {made.text()}); });
    ASSERT_EQ(user.title(), "Výběr typu fakturace");
    QStringList offered;
    for (const QStringList& row : user.rows("seznam"))
        offered << row.value(0) + row.value(1);
    EXPECT_EQ(offered, QStringList{"FV01"});
    user.click("Skončit");
    EXPECT_EQ(answer, Value(true));
    EXPECT_EQ(invoiceWindows(), 1);
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList{"MLYNEK"}) << "filled from the job";
    EXPECT_EQ(books.header(made)[sypohb::ajmeno], session().gaktzamek) << "held while it is invoiced";
}

// Worked by hand: the two pick lists give their columns the widths 50, 50, 250 (module, unit, name) and 220,
// 50, 50 (description, module, unit); shown in the program's own measure, the columns keep those proportions,
// but the last, which fills what the list leaves, and no cell is cut off.
TEST_F(ServiceJobActions, ThePickListsColumnsKeepTheirWidths) {
    const auto expectProportions = [&](std::vector<int> designed) {
        const std::vector<int> widths = user.columnWidths("seznam");
        ASSERT_EQ(widths.size(), designed.size());
        for (size_t k = 1; k + 1 < widths.size(); ++k)
            EXPECT_NEAR(double(widths[k]) / widths[0], double(designed[k]) / designed[0], 0.1) << k;
        EXPECT_TRUE(user.clippedCells("seznam").isEmpty())
            << user.clippedCells("seznam").join(", ").toStdString();
    };
    firm.set("FAKTJINE", true, {"SZ"});
    user.start(
        [made = job({{sypohb::fdoklad, "ZARUCNI"}})] { registry().call("UCTUJSERVIS", {made.text()}); });
    ASSERT_EQ(user.title(), "Výběr typu fakturace");
    expectProportions({50, 50, 250});
    user.click("Skončit");

    firm.set("FAKTJINE", false, {"SZ"});
    firm.set("FADLETYPU", true, {"SZ"});
    user.start(
        [made = job({{sypohb::fdoklad, "PLACENA"}})] { registry().call("UCTUJSERVIS", {made.text()}); });
    ASSERT_EQ(user.title(), "Výběr typu fakturace");
    expectProportions({220, 50, 50});
    user.click("Skončit");
}

// Under FAKTJINE a unit chosen from the list replaces the type's series: the invoice of FV02 opens, not
// FV01's.
TEST_F(ServiceJobActions, UnderFaktjineAChosenUnitReplacesTheTypesSeries) {
    books.addUnit("FV", "02", "Faktury zálohové");
    firm.set("FAKTJINE", true, {"SZ"});
    const DocumentNumber made = job({{sypohb::fdoklad, "PLACENA"}});
    user.start([made] { registry().call("UCTUJSERVIS", {made.text()}); });
    ASSERT_EQ(user.title(), "Výběr typu fakturace");
    QStringList offered;
    for (const QStringList& row : user.rows("seznam"))
        offered << row.value(0) + row.value(1);
    EXPECT_EQ(offered, (QStringList{"FV01", "FV02"}));
    user.pick("seznam", "02").click("Vybrat");
    EXPECT_TRUE(Window::named("FV0200000000"));
    EXPECT_FALSE(Window::named("FV0100000000"));
}

// A job of a type invoiced nowhere (ZARUCNI), under FAKTJINE: the units of the invoicing module are offered,
// and ending the list without a choice invoices nothing.
TEST_F(ServiceJobActions, UnderFaktjineEndingTheListWithoutASeriesInvoicesNothing) {
    firm.set("FAKTJINE", true, {"SZ"});
    const DocumentNumber made = job({{sypohb::fdoklad, "ZARUCNI"}});
    user.start([made] { registry().call("UCTUJSERVIS", {made.text()}); });
    ASSERT_EQ(user.title(), "Výběr typu fakturace");
    user.click("Skončit");
    EXPECT_EQ(invoiceWindows(), 0);
    EXPECT_TRUE(books.header(made)[sypohb::ajmeno].trimmed().isEmpty());
}

// Under FADLETYPU the type says nothing of the series; without FAKTJINE the user picks one of the types that
// are invoiced somewhere. Ending that list opens nothing, and the state that asked for the invoice is
// written.
TEST_F(ServiceJobActions, UnderFadletypuTheUserPicksATypeAndEndingTheListInvoicesNothing) {
    firm.set("FADLETYPU", true, {"SZ"});
    act("DIAGNOSTIKA", "UCTUJSERVIS");
    const DocumentNumber made = job({{sypohb::fdoklad, "PLACENA"}});
    changeTo(made, "DIAGNOSTIKA");
    ASSERT_EQ(user.title(), "Výběr typu fakturace");
    std::vector<QStringList> rows = user.rows("seznam");
    ASSERT_EQ(rows.size(), 1u) << "ZARUCNI is invoiced nowhere";
    EXPECT_EQ(rows[0].mid(0, 3), (QStringList{"Placená oprava", "FV", "01"}));
    user.click("Skončit");
    EXPECT_EQ(invoiceWindows(), 0);
    EXPECT_EQ(history(made), "PRIJATO+ DIAGNOSTIKA-");
    EXPECT_TRUE(books.header(made)[sypohb::ajmeno].trimmed().isEmpty()) << "nothing was invoiced";
}

// The invoice takes the items of the job that its series invoices: without FADLETYPU the paid repair's
// grinder and not the coffee maker under guarantee; under FADLETYPU, the series being the user's, both.
TEST_F(ServiceJobActions, TheInvoiceTakesTheItemsOfItsTypeUnlessTheTypeSaysNothing) {
    for (const bool fadletypu : {false, true}) {
        SCOPED_TRACE(fadletypu);
        firm.set("FADLETYPU", fadletypu, {"SZ"});
        const DocumentNumber made = books.write(
            "SZ",
            {{"MLYNEK", 1, 500, "01", {}, {}, {}, {{skpzhb::skp, "PLACENA"}}},
             {"KAVOVAR", 1, 800, "01", {}, {}, {}, {{skpzhb::skp, "ZARUCNI"}}}},
            {.fields = {{sypohb::vcislo, "KV-001"}, {sypohb::prkod, "ALFA"}, {sypohb::fdoklad, "PLACENA"}}});
        books.permit(made);
        user.start([made] { registry().call("UCTUJSERVIS", {made.text()}); });
        if (fadletypu)
            user.pick("seznam", "Placená oprava").click("Vybrat");
        ASSERT_EQ(invoiceWindows(), 1);
        EXPECT_EQ(user.column("polozky", "Kód"),
                  fadletypu ? QStringList({"MLYNEK", "KAVOVAR"}) : QStringList{"MLYNEK"});
        user.closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }
}

// The register's "Fakturace" on a job that another user is editing names the holder and opens no invoice; the
// job stays theirs.
TEST_F(ServiceJobActions, AJobHeldByAnotherUserIsNotInvoiced) {
    const DocumentNumber made = job({{sypohb::fdoklad, "PLACENA"}});
    {
        Cursor headers = openHeaders(firm.unit("SZ"));
        ASSERT_TRUE(headers.seek(made));
        headers.update({{sypohb::ajmeno, QString("JINYUZIV")}});
    }
    {
        const Lock other = holdSessionSign("JINYUZIV");
        user.start([] { GENMODUL("SZ"); }).pickRow("doklady", 0).click("Fakturace");
        EXPECT_TRUE(user.isAsked("")) << "the holder is named";
        user.click("OK");
        EXPECT_EQ(invoiceWindows(), 0);
        EXPECT_EQ(books.header(made)[sypohb::ajmeno], "JINYUZIV");
        user.closeWindow();
    }
}

// A job that is not there (removed meanwhile) is invoiced by nothing and refuses nothing, whether the
// register or a state asks for its invoice.
TEST_F(ServiceJobActions, AJobThatIsNotThereIsInvoicedByNothingAndRefusesNothing) {
    const QString gone = "SZ0199999999";
    Value answer;
    user.start([&] { answer = Step{DocumentNumber(gone)}.run("UCTUJSERVIS"); });
    EXPECT_EQ(answer, Value(true)) << "as a state's action";
    EXPECT_EQ(invoiceWindows(), 0);
}

// Called by its name with the number alone, as the register's command calls it, the invoicing answers true
// when it invoices nothing, as it does when it opens the invoice: for a job that is not there, and for one
// whose series the user did not choose.
TEST_F(ServiceJobActions, TheInvoicingCommandAnswersTrueWhenItInvoicesNothing) {
    Value answer;
    user.start([&] { answer = registry().call("UCTUJSERVIS", {QString("SZ0199999999")}); });
    EXPECT_EQ(answer, Value(true)) << "a job that is not there";
    firm.set("FAKTJINE", true, {"SZ"});
    const DocumentNumber made = job({{sypohb::fdoklad, "ZARUCNI"}});
    user.start([&] { answer = registry().call("UCTUJSERVIS", {made.text()}); });
    ASSERT_EQ(user.title(), "Výběr typu fakturace");
    user.click("Skončit");
    EXPECT_EQ(answer, Value(true)) << "no series chosen";
    EXPECT_EQ(invoiceWindows(), 0);
}

// A running state that invoices does so when it is entered and again when it is closed; the invoice of the
// first run is still being written at the closing, so the second run is told SYSTEM 1 and the state goes on.
TEST_F(ServiceJobActions, ARunningStateInvoicesAtBothEndsAndTheSecondFindsTheFirstInvoiceOpen) {
    act("DIAGNOSTIKA", "UCTUJSERVIS");
    const DocumentNumber made = job({{sypohb::fdoklad, "PLACENA"}});
    changeTo(made, "DIAGNOSTIKA");
    ASSERT_EQ(invoiceWindows(), 1);
    changeTo(made, "OPRAVA").sees("Akci nelze provést").click("OK");
    EXPECT_EQ(invoiceWindows(), 1);
    EXPECT_EQ(history(made), "PRIJATO+ DIAGNOSTIKA+ OPRAVA-");
}

// Worked by hand: the delivery notes' module row names no document class: the follow-up note opens in the
// generic document window, under the series' public name.
TEST_F(ServiceJobActions, AFollowUpOfAModuleWithoutADocumentClassOpensTheGenericDocument) {
    firm.set("SMODUL1", "DL", {"SZ"});
    firm.set("SJEDN1", "01", {"SZ"});
    Cursor modules = openTable(symods::table, "kod");
    ASSERT_TRUE(modules.seek("DL"));
    modules.update({{symods::detail, QString()}});
    const DocumentNumber made = job();
    Value answer;
    user.start([&] { answer = Step{made}.run("STGENDOKL1"); });
    EXPECT_EQ(answer, Value(true));
    EXPECT_TRUE(std::dynamic_pointer_cast<evdoklad01>(Window::named("DL0100000000")));
}

// The follow-up document of the configured series opens once: asked again while it is open, nothing more
// happens and nothing is said. A module that the firm does not have opens nothing. A claim asked for again
// brings its open window forward.
TEST_F(ServiceJobActions, AFollowUpOrClaimWindowOpenAlreadyIsNotOpenedTwice) {
    grantOffered(firm, "REMODUL", QString("RE"), {"SZ"});
    grantOffered(firm, "REJEDNNO", QString("01"), {"SZ"});
    firm.set("SMODUL1", "QQ", {"SZ"});
    firm.set("SJEDN1", "01", {"SZ"});
    const DocumentNumber made = job();
    Value answer;
    grantOffered(firm, "REJEDNNO", QString(""), {"SZ"});
    user.start([&] { answer = Step{made}.run("STREKLAMSZ"); });
    EXPECT_EQ(answer, Value(true));
    EXPECT_FALSE(Window::named("RE0100000000")) << "a claim needs its unit as well";
    grantOffered(firm, "REJEDNNO", QString("01"), {"SZ"});
    user.start([&] { answer = Step{made}.run("STGENDOKL1"); });
    EXPECT_EQ(answer, Value(true));
    EXPECT_FALSE(Window::named("QQ0100000000"));

    firm.set("SMODUL1", "DL", {"SZ"});
    firm.set("SJEDN1", "09", {"SZ"});
    user.start([&] { answer = Step{made}.run("STGENDOKL1"); });
    EXPECT_EQ(answer, Value(true));
    EXPECT_FALSE(Window::named("DL0900000000")) << "the firm has no unit DL09";
    firm.set("SJEDN1", "01", {"SZ"});
    makeCurrent(firm.unit("SZ")); // as the job's register leaves it
    const QString module = session().gmodul, unit = session().currentUnit(module);
    ASSERT_EQ(module + unit, "SZ01");
    for (int run = 0; run < 2; ++run) {
        user.start([&] { answer = Step{made}.run("STGENDOKL1"); });
        EXPECT_EQ(answer, Value(true));
    }
    ASSERT_TRUE(Window::named("DL0100000000"));
    EXPECT_EQ(session().gmodul + session().currentUnit(module), module + unit)
        << "the note's window leaves the caller's unit current";
    EXPECT_TRUE(books.header(made)[sypohb::ajmeno].trimmed().isEmpty()) << "the job is not held for its note";
    int notes = 0;
    for (const QString& title : user.windows())
        notes += title == Window::named("DL0100000000")->caption();
    EXPECT_EQ(notes, 1);

    for (int run = 0; run < 2; ++run) {
        user.start([&] { answer = Step{made}.run("STREKLAMSZ"); });
        EXPECT_EQ(answer, Value(true));
        if (run == 0)
            user.switchTo(Window::named("DL0100000000")->caption()); // the claim goes behind the note
    }
    ASSERT_TRUE(Window::named("RE0100000000"));
    EXPECT_EQ(user.title(), Window::named("RE0100000000")->caption()) << "brought forward";
    int claims = 0;
    for (const QString& title : user.windows())
        claims += title == Window::named("RE0100000000")->caption();
    EXPECT_EQ(claims, 1);
}

// Worked by hand: the job's repair of 10 January 2026 is older than the device's last service of 1 March, yet
// the service dates are set to it, the next 90 days on: 10 April 2026.
TEST_F(ServiceJobActions, TheServiceDatesAreSetFromTheJobWhateverTheyWere) {
    setDevice({{szcisl::ldat, Date(2026, 3, 1)}, {szcisl::ndat, Date(2026, 5, 30)}});
    EXPECT_EQ(Step{job()}.run("STNAPLNLDAT"), Value(true));
    EXPECT_EQ(device()[szcisl::ldat], Date(2026, 1, 10));
    EXPECT_EQ(device()[szcisl::ndat], Date(2026, 4, 10));
}

// Worked by hand: CISLJEDN names the device list of the second unit, which holds KV-001 as well: the job's
// date of 10 January goes into that list, the first unit's list keeping its dates.
TEST_F(ServiceJobActions, TheDeviceListThatCisljednNamesIsTheOneWritten) {
    setDevice({{szcisl::ldat, Date(2025, 6, 1)}});
    const Record first = device();
    books.addUnit("SZ", "02", "Servis Brno");
    Database& data = firm.database();
    data.create(data.definition("SZCISL01").named("SZCISL02"));
    Cursor second = firm.unit("SZ", "02").open(szcisl::table, "vcislo");
    second.insert(Record(first).set(szcisl::ldat, Date(2025, 9, 1)));
    firm.set("CISLJEDN", "02", {"SZ"});
    EXPECT_EQ(Step{job()}.run("STNAPLNLDAT"), Value(true));
    ASSERT_TRUE(second.seek(QString("KV-001")));
    EXPECT_EQ(second[szcisl::ldat], Date(2026, 1, 10));
    EXPECT_EQ(device()[szcisl::ldat], Date(2025, 6, 1)) << "the first unit's list is not touched";
}

// A job for a device that the list lacks, or a device list named by CISLMODUL and CISLJEDN that the firm does
// not have, leaves every device as it was and lets the state be written.
TEST_F(ServiceJobActions, ADeviceOrDeviceListMissingIsLeftAloneAndTheStatePasses) {
    const Record before = device();
    for (const char* action : {"STNAPLNLDAT", "STAKTPOC"}) {
        SCOPED_TRACE(action);
        EXPECT_EQ(Step{job({{sypohb::vcislo, "NEZNAME-9"}, {sypohb::vypno, 500}})}.run(action), Value(true));
        EXPECT_EQ(device()[szcisl::ldat], before[szcisl::ldat]);
        EXPECT_EQ(device()[szcisl::pocitadlo], before[szcisl::pocitadlo]);
    }
    firm.set("CISLJEDN", "09", {"SZ"});
    for (const char* action : {"STNAPLNLDAT", "STAKTPOC"}) {
        SCOPED_TRACE(action);
        EXPECT_EQ(Step{job({{sypohb::vypno, 500}})}.run(action), Value(true));
        EXPECT_EQ(device()[szcisl::ldat], before[szcisl::ldat]) << "SZCISL09 is not there";
        EXPECT_EQ(device()[szcisl::pocitadlo], before[szcisl::pocitadlo]);
    }
    firm.set("CISLJEDN", "01", {"SZ"});
    firm.set("CISLMODUL", "QQ", {"SZ"});
    EXPECT_EQ(Step{job()}.run("STNAPLNLDAT"), Value(true));
    EXPECT_EQ(device()[szcisl::ldat], before[szcisl::ldat]) << "QQCISL01 is not there";
}

// The actions that act on a finished state find no job that is not there, and so refuse the state; with the
// state only entered they are not asked.
TEST_F(ServiceJobActions, AJobThatIsNotThereRefusesTheFinishingActions) {
    const DocumentNumber gone("SZ0199999999");
    for (const char* action : {"STNAPLNLDAT", "STAKTPOC", "STUKONCIDOKL", "STKONTRZODP", "STEXPORT",
                               "STZADEJPHLAV", "STZADEJHLAV"}) {
        EXPECT_EQ(Step{gone}.run(action), Value(false)) << action;
        EXPECT_EQ((Step{gone, false}.run(action)), Value(true)) << action << " while entered";
    }
}

// The checks of a finished state are made in either direction: a job without its technician is refused at
// a step back or within one state as well, with STAVY 32; the header is asked for on a step back too.
TEST_F(ServiceJobActions, TheFinishingChecksActInEitherDirection) {
    const DocumentNumber made = job();
    for (const char* action : {"STKONTRZODP", "STEXPORT"})
        for (const int krokstavu : {-1, 0}) {
            SCOPED_TRACE(std::string(action) + " " + std::to_string(krokstavu));
            Value answer;
            user.start([&] {
                    answer = Step{made, true, krokstavu}.run(action);
                })
                .sees(messageText("STAVY", 32))
                .click("OK");
            EXPECT_EQ(answer, Value(false));
        }
    for (const char* action : {"STZADEJPOL", "STZADEJHLAV", "STZADEJPHLAV", "STKONTRZODP", "STEXPORT"}) {
        Value answer;
        user.start([&] { answer = Step{made, false}.run(action); });
        EXPECT_EQ(answer, Value(true)) << action << " at a state entered asks nothing";
    }
    Value saved;
    user.start([&] { saved = Step{made, true, -1}.run("STZADEJHLAV"); });
    ASSERT_EQ(user.title(), "Naplnění hlavičky dokladu");
    user.click("Skončit");
    EXPECT_EQ(saved, Value(false));
}

// A state of the sequence that finishes the job: moving into it finishes the job there, and the change goes
// no further, though states follow it.
TEST_F(ServiceJobActions, AStateOfTheSequenceThatFinishesTheJobEndsTheWalkThere) {
    {
        Cursor states = firm.unit("SZ").open(szstav::table, "stav");
        ASSERT_TRUE(states.seek(QString("OPRAVA")));
        states.update({{state_definition::vykonej, "STUKONCIDOKL"}, {state_definition::prubezne, false}});
    }
    const DocumentNumber made = job();
    changeTo(made, "DIAGNOSTIKA");
    EXPECT_FALSE(books.header(made)[sypohb::ukonceno]);
    changeTo(made, "OPRAVA");
    EXPECT_EQ(history(made), "PRIJATO+ DIAGNOSTIKA+ OPRAVA+");
    EXPECT_TRUE(books.header(made)[sypohb::ukonceno]);
    EXPECT_EQ(QString(books.header(made)[sypohb::stav]).trimmed(), "OPRAVA");
}

// The seal goes to the device when its last service is not later than the repair: on the same day too.
TEST_F(ServiceJobActions, ASealOfTheSameDayAsTheLastServiceIsTaken) {
    setDevice({{szcisl::ldat, Date(2026, 1, 10)}});
    const DocumentNumber made = job();
    Value saved;
    user.start([&] { saved = Step{made}.run("STZADEJPHLAV"); });
    ASSERT_EQ(user.title(), "Naplnění hlavičky dokladu");
    user.page("Ostatní").retype("porident", "4711").press("TAB").click("Ulož");
    EXPECT_EQ(saved, Value(true));
    EXPECT_EQ(device()[szcisl::cislopec], 4711_d);
    EXPECT_EQ(device()[szcisl::ldat], Date(2026, 1, 10));
}

// A technician with an export folder of their own gets the day's file there, named by today's date.
// The technician's folder stored without its closing separator still takes the day's file inside it, not
// beside it under a name run together with the folder's.
TEST_F(ServiceJobActions, AnExportFolderWithoutItsSeparatorTakesTheFileInside) {
    {
        Cursor units = firm.unit("SZ").open(syjedn::table, "jednno");
        ASSERT_TRUE(units.seek(QString("SZ"), QString("01")));
        units.update({{syjedn::export_, "1"}, {syjedn::impkod, "SZ"}});
    }
    QString folder = asFolder(inRunFolder("technik2"));
    QDir().mkpath(folder);
    folder.chop(1);
    {
        Cursor users = openTable(sylusk::table);
        bool found = false;
        for ([[maybe_unused]] const Record& row : users.all()) {
            if (QString(row[sylusk::jmeno]).trimmed() == QString(session().gaktjmeno).trimmed()) {
                users.update({{sylusk::pathexp, folder}});
                found = true;
            }
        }
        ASSERT_TRUE(found);
    }
    const DocumentNumber made = job({{sypohb::zodpoved, session().gaktjmeno}});
    user.start([&] { Step{made}.run("STEXPORT"); }).sees("Export byl dokončen").click("OK");
    const QString day = QDate::currentDate().toString("yyMMdd") + ".EXP";
    EXPECT_TRUE(QString::fromLatin1(readBytes(asFolder(folder) + day)).contains(made.text()));
    EXPECT_FALSE(QFile::exists(folder + day)) << "nothing beside the folder";
}

TEST_F(ServiceJobActions, TheExportGoesIntoTheTechniciansOwnFolder) {
    {
        Cursor units = firm.unit("SZ").open(syjedn::table, "jednno");
        ASSERT_TRUE(units.seek(QString("SZ"), QString("01")));
        units.update({{syjedn::export_, "1"}, {syjedn::impkod, "SZ"}});
    }
    const QString folder = asFolder(inRunFolder("technik"));
    QDir().mkpath(folder);
    {
        Cursor users = openTable(sylusk::table);
        bool found = false;
        for ([[maybe_unused]] const Record& row : users.all()) {
            if (QString(row[sylusk::jmeno]).trimmed() == QString(session().gaktjmeno).trimmed()) {
                users.update({{sylusk::pathexp, folder}});
                found = true;
            }
        }
        ASSERT_TRUE(found);
    }
    const DocumentNumber made = job({{sypohb::zodpoved, session().gaktjmeno}});
    Value answer;
    user.start([&] { answer = Step{made}.run("STEXPORT"); }).sees("Export byl dokončen").click("OK");
    EXPECT_EQ(answer, Value(true));
    const QString file = folder + QDate::currentDate().toString("yyMMdd") + ".EXP";
    EXPECT_TRUE(QString::fromLatin1(readBytes(file)).contains(made.text())) << file.toStdString();
    EXPECT_FALSE(QFile::exists(asFolder(startFolder()) + QDate::currentDate().toString("yyMMdd") + ".EXP") &&
                 QString::fromLatin1(
                     readBytes(asFolder(startFolder()) + QDate::currentDate().toString("yyMMdd") + ".EXP"))
                     .contains(made.text()))
        << "not into the program's folder";
}

// The technician is looked for among the users of this firm: a user of that name in another firm only has no
// file here, and the state is refused; made a user of this firm as well, the job goes into their folder.
TEST_F(ServiceJobActions, TheTechnicianMustBeAUserOfThisFirm) {
    {
        Cursor units = firm.unit("SZ").open(syjedn::table, "jednno");
        ASSERT_TRUE(units.seek(QString("SZ"), QString("01")));
        units.update({{syjedn::export_, "1"}, {syjedn::impkod, "SZ"}});
    }
    int ours = -1;
    for (const Record& row : openTable(sylusk::table).all())
        if (QString(row[sylusk::jmeno]).trimmed() == QString(session().gaktjmeno).trimmed())
            ours = row[sylusk::fino];
    ASSERT_GE(ours, 0);
    const QString folder = asFolder(inRunFolder("technik2"));
    QDir().mkpath(folder);
    openTable(sylusk::table)
        .insert({{sylusk::jmeno, "Technik"}, {sylusk::fino, ours + 1}, {sylusk::pathexp, folder}});
    const DocumentNumber made = job({{sypohb::zodpoved, "Technik"}});
    Value answer;
    user.start([&] { answer = Step{made}.run("STEXPORT"); }).sees(messageText("STAVY", 32)).click("OK");
    EXPECT_EQ(answer, Value(false));

    openTable(sylusk::table)
        .insert({{sylusk::jmeno, "Technik"}, {sylusk::fino, ours}, {sylusk::pathexp, folder}});
    const Cursor* users = workAreas::find("lusk");
    const QString standing =
        users && !users->atEnd() ? QString((*users)[sylusk::jmeno]).trimmed() : QString();
    user.start([&] { answer = Step{made}.run("STEXPORT"); }).sees("Export byl dokončen").click("OK");
    EXPECT_EQ(answer, Value(true));
    ASSERT_TRUE(users) << "the logged-in user's row";
    EXPECT_EQ(users->atEnd() ? QString() : QString((*users)[sylusk::jmeno]).trimmed(), standing)
        << "the users' table stands where it stood";
    const QString file = folder + QDate::currentDate().toString("yyMMdd") + ".EXP";
    EXPECT_TRUE(QString::fromLatin1(readBytes(file)).contains(made.text())) << file.toStdString();
}

} // namespace
} // namespace tavelorn
