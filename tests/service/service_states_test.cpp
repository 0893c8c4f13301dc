// The actions that the states of a service intervention run as the technician moves it on in the state-change
// window: the header completed, the device brought up to date, the job finished, checked and exported, and
// the documents that follow from it opened.

#include "core/context/shared_tables.h"
#include "documents/framework/document_state.h"
#include "exchange/module.h"
#include "handles/state_definition.h"
#include "handles/sydesc.h"
#include "handles/sylusk.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "handles/szcisl.h"
#include "handles/szstav.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/offered_rights.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "workflow/actions/service/device_actions.h"
#include "workflow/states/state_change_window.h"

#include <QDir>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class ServiceStates : public testing::Test {
protected:
    ServiceStates() {
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        books.addItem("MLYNEK");
        books.addPartner("BETA");
        addDevice("KV-001", "ALFA", Date(2025, 6, 1));
        addDevice("KV-002", "BETA", Date(2026, 2, 20));
        // The states of the sample firm run no actions in these tests but those each test gives them.
        Cursor states = firm.unit("SZ").open(szstav::table, "stav");
        for ([[maybe_unused]] const Record& state : states.all())
            states.update({{state_definition::vykonej, QString()}});
    }

    void addDevice(const QString& serial, const QString& customer, const Date& serviced) {
        service_desk::addDevice(firm.unit("SZ"), serial, customer,
                                {{szcisl::vyrobil, "Jura"},
                                 {szcisl::prodal, "Elektro Beta"},
                                 {szcisl::ldat, serviced},
                                 {szcisl::datpoc, serviced},
                                 {szcisl::pocitadlo, 100},
                                 {szcisl::cislopec, 11},
                                 {szcisl::period, 90}});
    }

    Record device(const QString& serial) {
        Cursor devices = firm.unit("SZ").open(szcisl::table, "vcislo");
        EXPECT_TRUE(devices.seek(serial));
        return devices.record();
    }

    void act(const QString& state, const QString& action) {
        Cursor states = firm.unit("SZ").open(szstav::table, "stav");
        ASSERT_TRUE(states.seek(state));
        states.update({{state_definition::vykonej, action}});
    }

    /// A job on the device in its first state, as its window saves it.
    DocumentNumber job(const Changes& fields = {}) {
        Changes all{{sypohb::vcislo, "KV-001"}, {sypohb::prkod, "ALFA"}, {sypohb::phdat, Date(2026, 1, 10)}};
        all.insert(all.end(), fields.begin(), fields.end());
        const DocumentNumber made = books.write("SZ", {{"MLYNEK", 1, 500}}, {.fields = all});
        enterFirstState(made);
        return made;
    }

    /// The user moves the job on to the state in its state-change window, as the register's "Stavy" opens it.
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

    TestFirm firm{service_desk::modules({registerExchange})};
    Bookkeeper books{firm.database()};
    User user;
};

// A state whose action completes the header holds the change until the user saves it; the saved repair date
// and seal then go to the device, and a serial number typed brings that device's customer.
TEST_F(ServiceStates, TheHeaderIsCompletedAtAStateAndTheDeviceTakesItsRepairAndSeal) {
    act("DIAGNOSTIKA", "STZADEJPHLAV");
    const DocumentNumber made = job();
    changeTo(made, "DIAGNOSTIKA");
    changeTo(made, "OPRAVA");
    ASSERT_EQ(user.title(), "Naplnění hlavičky dokladu");
    EXPECT_EQ(user.text("doklad"), made.text());
    user.click("Skončit").sees("se nepodařilo změnit").click("OK");
    EXPECT_TRUE(user.notices().contains("Výkonná funkce stavu DIAGNOSTIKA zápis stavu nepovolila."));
    EXPECT_EQ(history(made), "PRIJATO+ DIAGNOSTIKA-") << "closed unsaved, the state is refused";

    changeTo(made, "OPRAVA");
    user.page("Zařízení").retype("vcislo", "").press("DEL").press("TAB");
    user.click("Ulož").sees("Vyplňte výrobní číslo").click("OK");
    user.type("vcislo", "KV-002").press("TAB");
    user.page("Zákazník");
    EXPECT_EQ(user.text("prkod"), "BETA") << "the device's customer";
    EXPECT_EQ(user.text("nazev"), "BETA");
    user.page("Zařízení");
    EXPECT_EQ(user.text("popsest"), "Kávovar X200");
    user.picture(inRunFolder("zadejhlav_device.png"));
    user.page("Ostatní").retype("phdat", "1.3.2026").retype("porident", "4711").press("TAB");
    user.picture(inRunFolder("zadejhlav.png"));
    user.click("Ulož");
    EXPECT_EQ(history(made), "PRIJATO+ DIAGNOSTIKA+ OPRAVA-");
    const Record header = books.header(made);
    EXPECT_EQ(header[sypohb::vcislo], "KV-002");
    EXPECT_EQ(header[sypohb::prkod], "BETA");
    EXPECT_EQ(header[sypohb::porident], 4711_d);
    EXPECT_EQ(header[sypohb::opravil], session().gaktjmeno);
    EXPECT_EQ(device("KV-002")[szcisl::ldat], Date(2026, 3, 1));
    EXPECT_EQ(device("KV-002")[szcisl::cislopec], 4711_d);
    EXPECT_EQ(device("KV-001")[szcisl::cislopec], 11_d) << "the device the job was for before";
}

// The header's serial number follows the rules of the document's: under JENZCISL a device that the list lacks
// offers the list and keeps the focus, a listed one is taken.
TEST_F(ServiceStates, UnderJenzcislTheHeaderTakesOnlyAListedDevice) {
    act("DIAGNOSTIKA", "STZADEJHLAV");
    firm.set("JENZCISL", true, {"SZ"});
    const DocumentNumber made = job();
    changeTo(made, "DIAGNOSTIKA");
    changeTo(made, "OPRAVA");
    const QString deviceList = "Číselník servisovaných zařízení";
    user.page("Zařízení").type("vcislo", "NEZNAME-1").press("TAB");
    ASSERT_EQ(user.title(), deviceList);
    user.click("Zavřít");
    EXPECT_EQ(user.focus(), "vcislo");
    user.type("vcislo", "KV-002").press("TAB");
    EXPECT_NE(user.focus(), "vcislo");
    EXPECT_EQ(user.text("popsest"), "Kávovar X200");
}

// The device's description is kept line by line in the order the user typed it: an emptied line is dropped
// and the lines after it close up.
TEST_F(ServiceStates, TheHeaderKeepsTheLinesOfTheDeviceDescriptionInTheirOrder) {
    act("DIAGNOSTIKA", "STZADEJHLAV");
    firm.set("EDITPOPIS", true, {"SZ"});
    const DocumentNumber made = job();
    Cursor texts = firm.unit("SZ").open(sydesc::table, "doklad");
    for (const char* line : {"A0", "A1", "A2"})
        texts.insert({{sydesc::doklad, made}, {sydesc::typ, QString(line)}, {sydesc::popis, "stará " + QString(line)}});
    changeTo(made, "DIAGNOSTIKA");
    changeTo(made, "OPRAVA");
    user.page("Zařízení").click("Popis zařízení");
    ASSERT_EQ(user.title(), "Popis zařízení");
    EXPECT_EQ(user.text("popis2"), "stará A1");
    user.retype("popis1", "Prasklá nádržka").retype("popis2", "").press("DEL").retype("popis3", "Chybí víčko");
    user.click("Zavřít").click("Ulož");
    QStringList stored;
    for (const Record& row : firm.unit("SZ").open(sydesc::table, "doklad").startingWith(made))
        stored << row.padded(sydesc::typ) + " " + QString(row[sydesc::popis]).trimmed();
    EXPECT_EQ(stored, (QStringList{"A0 Prasklá nádržka", "A1 Chybí víčko"}));
    EXPECT_EQ(history(made), "PRIJATO+ DIAGNOSTIKA+ OPRAVA-");
}

// What each update writes, and what it leaves: an older date never replaces a newer one, and a job without a
// repair date or a counter reading says nothing.
TEST_F(ServiceStates, TheDeviceMovesForwardOnly) {
    struct Case {
        const char* what;
        DeviceUpdate update;
        Date phdat;
        Decimal vypno;
        Date ldat, ndat, datpoc;
        Decimal cislopec, pocitadlo;
    };
    const Date old(2025, 6, 1);
    const Case cases[]{
        {"service dates", DeviceUpdate::Service, Date(2025, 1, 10), 0, Date(2025, 1, 10), Date(2025, 4, 10), old,
         11, 100},
        {"no repair date", DeviceUpdate::Service, Date(), 0, old, Date(), old, 11, 100},
        {"a newer repair", DeviceUpdate::RepairSeal, Date(2026, 1, 10), 0, Date(2026, 1, 10), Date(), old, 7,
         100},
        {"an older repair", DeviceUpdate::RepairSeal, Date(2025, 5, 1), 0, old, Date(), old, 11, 100},
        {"a newer reading", DeviceUpdate::Counter, Date(2026, 1, 10), 250, old, Date(), Date(2026, 1, 10), 11,
         250},
        {"no reading", DeviceUpdate::Counter, Date(2026, 1, 10), 0, old, Date(), old, 11, 100},
        {"a reading of the same day", DeviceUpdate::Counter, old, 250, old, Date(), old, 11, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cursor devices = firm.unit("SZ").open(szcisl::table, "vcislo");
        ASSERT_TRUE(devices.seek(QString("KV-001")));
        devices.update({{szcisl::ldat, old}, {szcisl::ndat, Date()}, {szcisl::datpoc, old},
                        {szcisl::cislopec, 11}, {szcisl::pocitadlo, 100}});
        Record header = openHeaders(firm.unit("SZ")).newRecord();
        header.set({{sypohb::vcislo, "KV-001"}, {sypohb::phdat, c.phdat}, {sypohb::vypno, c.vypno},
                    {sypohb::porident, 7}});
        updateDevice(firm.unit("SZ"), header, c.update);
        const Record now = device("KV-001");
        EXPECT_EQ(now[szcisl::ldat], c.ldat);
        EXPECT_EQ(now[szcisl::ndat], c.ndat);
        EXPECT_EQ(now[szcisl::datpoc], c.datpoc);
        EXPECT_EQ(now[szcisl::cislopec], c.cislopec);
        EXPECT_EQ(now[szcisl::pocitadlo], c.pocitadlo);
    }
}

// The states that close a running state update the device when they are closed, not when they are entered.
TEST_F(ServiceStates, ARepairClosedGivesTheDeviceItsServiceDatesAndCounter) {
    act("DIAGNOSTIKA", "STNAPLNLDAT");
    act("OPRAVA", "STAKTPOC");
    const DocumentNumber made = job({{sypohb::vypno, 1234}});
    changeTo(made, "DIAGNOSTIKA");
    EXPECT_EQ(device("KV-001")[szcisl::ldat], Date(2025, 6, 1)) << "entered, not yet closed";
    changeTo(made, "OPRAVA");
    EXPECT_EQ(device("KV-001")[szcisl::ldat], Date(2026, 1, 10));
    EXPECT_EQ(device("KV-001")[szcisl::ndat], Date(2026, 4, 10)) << "90 days on";
    EXPECT_EQ(device("KV-001")[szcisl::pocitadlo], 100_d);
    changeTo(made, "OPRAVENO");
    EXPECT_EQ(device("KV-001")[szcisl::pocitadlo], 1234_d);
    EXPECT_EQ(device("KV-001")[szcisl::datpoc], Date(2026, 1, 10));
}

// A state may finish the job: a new job whose first state does so is finished when it is saved, and a job
// that enters such a state outside the sequence is finished there.
TEST_F(ServiceStates, AStateFinishesTheJob) {
    Cursor states = firm.unit("SZ").open(szstav::table, "stav");
    ASSERT_TRUE(states.seek(QString("PRIJATO")));
    states.update({{state_definition::vykonej, "STUKONCIDOKL"}, {state_definition::prubezne, false}});
    EXPECT_TRUE(books.header(job())[sypohb::ukonceno]) << "at its first state, written finished";
    states.update({{state_definition::vykonej, QString()}, {state_definition::prubezne, true}});
    firm.unit("SZ").open(szstav::table).insert({{state_definition::stav, "NEOPRAVITELNE"},
                                                {state_definition::popis, "Nelze opravit"},
                                                {state_definition::poradi, 0},
                                                {state_definition::typzmen, 1},
                                                {state_definition::vykonej, "STUKONCIDOKL"}});
    const DocumentNumber made = job();
    EXPECT_FALSE(books.header(made)[sypohb::ukonceno]);
    changeTo(made, "NEOPRAVITELNE");
    EXPECT_EQ(history(made), "PRIJATO+ NEOPRAVITELNE+");
    EXPECT_TRUE(books.header(made)[sypohb::ukonceno]);
}

// A repair is closed only with its technician named; a running state is checked when it is closed.
TEST_F(ServiceStates, ARepairIsClosedOnlyWithItsTechnician) {
    act("DIAGNOSTIKA", "STKONTRZODP");
    const DocumentNumber made = job();
    changeTo(made, "DIAGNOSTIKA");
    EXPECT_EQ(history(made), "PRIJATO+ DIAGNOSTIKA-");
    changeTo(made, "OPRAVA").sees("nemá servisního technika").click("OK").sees("nepodařilo změnit").click("OK");
    EXPECT_EQ(history(made), "PRIJATO+ DIAGNOSTIKA-");
    Cursor headers = openHeaders(firm.unit("SZ"));
    ASSERT_TRUE(headers.seek(made));
    headers.update({{sypohb::zodpoved, "Novák"}});
    changeTo(made, "OPRAVA");
    EXPECT_EQ(history(made), "PRIJATO+ DIAGNOSTIKA+ OPRAVA-");
}

// The jobs handed over on a day go one after another into the technician's file of that day; a technician who is no user
// of the firm has no file, and the state is refused.
TEST_F(ServiceStates, AFinishedRepairIsExportedIntoTheTechniciansFileOfTheDay) {
    act("PREDANO", "STEXPORT");
    // A unit that exports nothing writes nothing of the job, and says so rather than that the export is done.
    const DocumentNumber unexported = job({{sypohb::zodpoved, session().gaktjmeno}});
    changeTo(unexported, "PREDANO").sees("nebyl exportován").click("OK");
    {
        Cursor units = firm.unit("SZ").open(syjedn::table, "jednno");
        ASSERT_TRUE(units.seek(QString("SZ"), QString("01")));
        units.update({{syjedn::export_, "1"}, {syjedn::impkod, "SZ"}});
    }
    const DocumentNumber stranger = job({{sypohb::zodpoved, "Neznámý"}});
    changeTo(stranger, "PREDANO").sees("nemá servisního technika").click("OK").sees("nepodařilo změnit").click("OK");
    EXPECT_EQ(QString(books.header(stranger)[sypohb::stav]).trimmed(), "OPRAVENO") << "walked up to it";

    const DocumentNumber first = job({{sypohb::zodpoved, session().gaktjmeno}});
    const DocumentNumber second = job({{sypohb::zodpoved, session().gaktjmeno}});
    const QString file = asFolder(startFolder()) + QDate::currentDate().toString("yyMMdd") + ".EXP";
    for (const DocumentNumber& made : {first, second})
        changeTo(made, "PREDANO").sees("Export byl dokončen").click("OK");
    const QString written = QString::fromLatin1(readBytes(file));
    EXPECT_LT(written.indexOf(first.text()), written.indexOf(second.text())) << written.toStdString();
    EXPECT_GE(written.indexOf(first.text()), 0);
    EXPECT_FALSE(written.contains(stranger.text()));
    EXPECT_FALSE(written.contains(unexported.text()));
}

// The documents that follow from a job open filled from it as its states are written: the follow-up document
// of the series that the unit names, which needs both its module and its unit, and, moving forward only, the
// claim at the supplier of the device.
TEST_F(ServiceStates, TheStatesOpenTheDocumentsThatFollowFromTheJob) {
    act("DIAGNOSTIKA", "STGENDOKL1");
    act("OPRAVA", "STREKLAMSZ");
    grantOffered(firm, "REMODUL", QString("RE"), {"SZ"});
    grantOffered(firm, "REJEDNNO", QString("01"), {"SZ"});
    firm.set("SMODUL1", "DL", {"SZ"});
    const DocumentNumber made = job();
    books.permit(made); // the part is let go to the customer, to be delivered
    changeTo(made, "DIAGNOSTIKA");
    changeTo(made, "OPRAVA");
    EXPECT_EQ(history(made), "PRIJATO+ DIAGNOSTIKA+ OPRAVA-") << "without SJEDN1 nothing opens";
    EXPECT_FALSE(Window::named("DL0100000000"));

    // Back to the diagnosis: the claim does not open, but the follow-up document does, and it follows the job.
    firm.set("SJEDN1", "01", {"SZ"});
    changeTo(made, "DIAGNOSTIKA");
    EXPECT_FALSE(Window::named("RE0100000000")) << "a change backward claims nothing";
    ASSERT_TRUE(Window::named("DL0100000000"));
    user.switchTo(Window::named("DL0100000000")->caption());
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList{"MLYNEK"});
    user.closeWindow();
    if (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");

    changeTo(made, "OPRAVA");
    user.closeWindow();
    if (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
    changeTo(made, "OPRAVENO");
    ASSERT_TRUE(Window::named("RE0100000000")) << "the claim from the repair closed";
    user.switchTo(Window::named("RE0100000000")->caption()).page("Zařízení");
    EXPECT_EQ(user.text("vcislo"), "KV-001");
    EXPECT_EQ(history(made), "PRIJATO+ DIAGNOSTIKA+ OPRAVA+ DIAGNOSTIKA+ OPRAVA+ OPRAVENO-");
}

// Invoicing at a state opens the invoice of the job's type; while an invoice of that series from another job is
// still being written, the second is refused rather than shown in its place.
TEST_F(ServiceStates, AJobIsNotInvoicedIntoAnInvoiceOfAnotherJob) {
    act("OPRAVA", "UCTUJSERVIS");
    const DocumentNumber first = job({{sypohb::fdoklad, "PLACENA"}});
    const DocumentNumber second = job({{sypohb::fdoklad, "PLACENA"}});
    books.permit(first);
    books.permit(second);
    changeTo(first, "OPRAVA");
    ASSERT_TRUE(user.title().startsWith("Faktury vydané : Nový doklad")) << user.title().toStdString();
    changeTo(second, "OPRAVA").sees("Akci nelze provést").click("OK");
    EXPECT_EQ(history(second), "PRIJATO+ DIAGNOSTIKA+ OPRAVA-") << "the state is written all the same";
    EXPECT_TRUE(QString(books.header(second)[sypohb::ajmeno]).trimmed().isEmpty()) << "nor is it locked";
}

} // namespace
} // namespace tavelorn
