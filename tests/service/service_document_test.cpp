// A service intervention on a customer's device, from the register: written, walked through its states and
// invoiced, as its user does it.

#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/state_definition.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "handles/szcisl.h"
#include "handles/szstav.h"
#include "handles/sztypy.h"
#include "handles/uckohb.h"
#include "handles/ucproj.h"
#include "output/printfunctions/document_print.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/report/pdf.h"
#include "platform/values/czech.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/pdf_text.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/menus/menus.h"

#include <QProcess>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class ServiceDocument : public testing::Test {
protected:
    ServiceDocument() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        service_desk::stockGrinders(books);
        books.addPartner("DODAVATEL");
        addDevice("KV-001", "ALFA");
    }

    void addDevice(const QString& serial, const QString& customer) {
        service_desk::addDevice(
            firm.unit("SZ"), serial, customer,
            {{szcisl::vyrobil, "Jura"}, {szcisl::doklno, "FV2025/17"}, {szcisl::prodal, "Elektro Beta"}});
    }

    DocumentNumber last(const QString& module) {
        Cursor headers = openHeaders(firm.unit(module));
        headers.seekLast(Prefix{module + "01"});
        return headers.atEnd() ? DocumentNumber() : DocumentNumber(headers[sypohb::doklad]);
    }

    /// The history of a document's states: each code, "+" when finished.
    QString history(const DocumentNumber& document) {
        QStringList rows;
        for (const Record& row :
             firm.unit(document.module()).open(systhb::table, "DOKLAD").startingWith(document))
            rows << QString(row[systhb::stav]).trimmed() + (row[systhb::ukonceno] ? "+" : "-");
        return rows.join(' ');
    }

    /// A new document of the module from its register, for the device KV-001.
    void newForDevice(const QString& module) {
        user.start([module] { GENMODUL(module); }).click("Nový doklad");
        user.page("Zařízení").type("vcislo", "KV-001").press("TAB");
    }

    /// Saves a new document; the unit offers to print it, which the user leaves for later.
    void save() { service_desk::save(user); }

    void addItem(const QString& code, const QString& quantity) {
        user.click("Vlož")
            .type("kod", code)
            .press("TAB")
            .page("Cena")
            .retype("neuctmn", quantity)
            .press("TAB");
        user.picture(inRunFolder("sz_item.png"));
        user.click("Ulož").click("Skončit");
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

// Worked by hand: a job received on 10 March, and its diagnosis written with the working date put back to
// 5 March: the page "Stavy" lists the states by their dates, the diagnosis of the 5th before the receipt of
// the 10th, though it was written after it.
TEST_F(ServiceDocument, TheStatesPageListsTheStatesByTheirDates) {
    books.on(Date(2026, 3, 10));
    newForDevice("SZ");
    addItem("MLYNEK", "1");
    save();
    const DocumentNumber job = last("SZ");
    ASSERT_FALSE(job.isEmpty());
    books.on(Date(2026, 3, 5));
    user.pickRow("doklady", 0).click("Stavy").choose("Změna stavu");
    user.pick("nstav", "DIAGNOSTIKA").click("Změna stavu");
    ASSERT_EQ(history(job), "PRIJATO+ DIAGNOSTIKA-");
    user.page("Stavy");
    QStringList listed;
    for (const QStringList& row : user.rows("stavy")) {
        const QString joined = row.join(" ");
        listed << (joined.contains("DIAGNOSTIKA") ? "DIAGNOSTIKA"
                   : joined.contains("PRIJATO")   ? "PRIJATO"
                                                  : joined);
        EXPECT_TRUE(joined.contains(listed.back() == u"PRIJATO" ? "10.03.2026" : "05.03.2026"))
            << joined.toStdString();
    }
    EXPECT_EQ(listed, QStringList({"DIAGNOSTIKA", "PRIJATO"}));
}

// A firm that keeps no state history for its stock set keeps each unit's in its own table: the job's states
// are written there and the page lists them from it.
TEST_F(ServiceDocument, WithoutAHistoryOfTheStockSetTheStatesPageListsTheUnitsOwn) {
    if (session().firm().has("SYSTHB01"))
        session().firm().drop("SYSTHB01");
    newForDevice("SZ");
    addItem("MLYNEK", "1");
    save();
    user.pickRow("doklady", 0).click("Stavy").choose("Změna stavu");
    user.pick("nstav", "DIAGNOSTIKA").click("Změna stavu");
    user.page("Stavy");
    QStringList listed;
    for (const QStringList& row : user.rows("stavy"))
        listed << (row.join(" ").contains("DIAGNOSTIKA") ? "DIAGNOSTIKA"
                   : row.join(" ").contains("PRIJATO")   ? "PRIJATO"
                                                         : row.join(" "));
    EXPECT_THAT(listed, testing::UnorderedElementsAre("PRIJATO", "DIAGNOSTIKA"));
    EXPECT_TRUE(session().firm().has("SZSTHB01")) << "the unit's own history";
    EXPECT_FALSE(session().firm().has("SYSTHB01"));
}

// Worked by hand: a job kept on account 311 has two journal lines naming it as their open item, a payment of
// 200 on 311 and a line of 50 on 324; the page "Platby" lists the payment alone.
TEST_F(ServiceDocument, ThePaymentsPageListsOnlyTheLinesOnTheDocumentsAccount) {
    newForDevice("SZ");
    addItem("MLYNEK", "1");
    save();
    const DocumentNumber job = last("SZ");
    ASSERT_FALSE(job.isEmpty());
    const Unit unit = firm.unit("SZ");
    Cursor headers = openHeaders(unit);
    ASSERT_TRUE(headers.seek(job));
    headers.update({{sypohb::ucetno, "311"}});
    for (const auto& [account, amount] : {std::pair{"311", 200}, std::pair{"324", 50}})
        unit.open(uckohb::table)
            .insert({{uckohb::doklad, job},
                     {uckohb::pricina, "Z"},
                     {uckohb::ucetno, account},
                     {uckohb::ucstr, false},
                     {uckohb::datum, Date(2026, 3, 2)},
                     {uckohb::dmena, "Kč"},
                     {uckohb::castka, Decimal(amount)},
                     {uckohb::dcastka, Decimal(amount)},
                     {uckohb::saldo, job},
                     {uckohb::smena, "Kč"},
                     {uckohb::scastka, Decimal(amount)}},
                    WriteContext(unit));
    user.closeWindow();
    user.start([] { GENMODUL("SZ"); }).pickRow("doklady", 0).page("Platby");
    EXPECT_THAT(user.column("platby", "Účet"), ElementsAre("311"));
}

TEST_F(ServiceDocument, AnInterventionIsWrittenForADeviceWalkedThroughItsStatesAndInvoiced) {
    user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    EXPECT_EQ(user.text("fdoklad"), "PLACENA") << "the preselected type";
    EXPECT_EQ(user.text("stav"), "PRIJATO") << "the first state, by its code";
    EXPECT_EQ(user.text("prubehst"), "Stav probíhá");
    user.click("Vlož").sees("Nejprve zadejte kód modelu zařízení.").click("OK");

    user.page("Zařízení").type("vcislo", "KV-001").press("TAB");
    EXPECT_EQ(user.text("kodsest"), "KAVOVAR");
    EXPECT_EQ(user.text("popsest"), "Kávovar X200");
    EXPECT_EQ(user.text("donazev"), "Jura");
    user.page("Zákazník");
    EXPECT_EQ(user.text("prkod"), "ALFA") << "the device's customer";
    EXPECT_EQ(user.text("nazev"), "ALFA");
    user.picture(inRunFolder("sz_customer.png"));
    user.page("Pořízení / ceny");
    EXPECT_EQ(user.text("doklno"), "FV2025/17");
    user.picture(inRunFolder("sz_purchase.png"));

    addItem("MLYNEK", "2");
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList{"MLYNEK"});
    user.picture(inRunFolder("sz_new.png"));
    save();

    const DocumentNumber job = last("SZ");
    ASSERT_FALSE(job.isEmpty());
    const Record header = books.header(job);
    EXPECT_EQ(header[sypohb::vsymbol], job.text().mid(2, 10)) << "its unit and serial";
    EXPECT_EQ(header[sypohb::stav], "PRIJATO");
    EXPECT_EQ(history(job), "PRIJATO-") << "one row of the first state";
    EXPECT_EQ(books.request(job)[skpzhb::skp], "PLACENA") << "the item follows the document's type";

    user.picture(inRunFolder("sz_register.png"));
    user.pickRow("doklady", 0).click("Stavy").choose("Změna stavu");
    user.pick("nstav", "DIAGNOSTIKA").click("Změna stavu");
    EXPECT_EQ(history(job), "PRIJATO+ DIAGNOSTIKA-");

    // The part is let go to the customer before it is invoiced, as the invoicing unit asks.
    user.click("Rezervace");
    ASSERT_EQ(user.title(), "Změna úrovně rezervace dokladu " + job.text());
    user.click("Povolit").click("Uložit");
    user.click("Fakturace");
    ASSERT_TRUE(user.title().contains("Nový doklad")) << user.title().toStdString();
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList{"MLYNEK"});
    user.picture(inRunFolder("sz_invoice.png"));
    save();
    const DocumentNumber invoice = last("FV");
    ASSERT_FALSE(invoice.isEmpty());
    EXPECT_EQ(books.header(invoice)[sypohb::odoklad], job);
    // Worked by hand: 2 × 500 = 1 000 without VAT, 21 % of it is 210, so the customer owes 1 210.
    QStringList lines;
    for (const Record& line : books.lines(invoice))
        lines << QString("%1 %2 %3")
                     .arg(QString(line[skuchb::kod]).trimmed(), line[skuchb::mnoz].toString(0),
                          line[skuchb::dcena].toString(2));
    EXPECT_THAT(lines, ElementsAre("MLYNEK 2 1210.00"));
    EXPECT_THAT(books.postings(invoice), ElementsAre("A Dr 311 1210.00 {" + invoice.text() + "}",
                                                     "B Cr 343 210.00", "B Cr 604 1000.00"));
    EXPECT_EQ(books.request(job)[skpzhb::mnozuc], 2_d) << "the intervention knows what was invoiced of it";
}

// The print of an intervention: the device, the fault and the work done as the customer is to sign them.
TEST_F(ServiceDocument, IsPrintedWithItsDeviceAndTheWorkDone) {
    newForDevice("SZ");
    user.page("Zákazník");
    user.type("popis", "Neteče voda").click("Provedená práce");
    user.type("popis1", "Vyměněn mlýnek a vyčištěn okruh").press("TAB").click("Zavřít");
    addItem("MLYNEK", "1");
    save();
    const DocumentNumber job = last("SZ");
    registry().call("OTEVRIDESC");
    const QString pdf = firm.path() + "/SZDOKL01.pdf";
    report::writePdf(printDocument(firm.unit("SZ"), job, asFolder(session().gpathw) + "SZDOKL01.FRX"), pdf);
    registry().call("ZAVRIDESC");
    const QString text = pdfText(pdf, true);
    for (const char* shown :
         {"Servisní zásah", "S/N KV-001", "KAVOVAR Kávovar X200", "Výrobce: Jura", "Tavelorn Zkušební s.r.o.",
          "Neteče voda", "Vyměněn mlýnek a vyčištěn okruh", "MLYNEK", "605,00"})
        EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
    QProcess::execute("pdftoppm", {"-png", "-r", "70", "-singlefile", pdf, inRunFolder("sz_print")});
}

// A claim at the supplier of a device that the service list holds: the device always brings its supplier.
TEST_F(ServiceDocument, AClaimTakesTheDeviceAndItsSupplierFromTheServiceList) {
    addDevice("KV-002", "DODAVATEL");
    firm.set("NEPRKOD", true, {"RE"}); // a claim does not read it
    user.start([] { GENMODUL("RE"); }).click("Nový doklad");
    EXPECT_EQ(user.text("stav"), "PRIJATA") << "the claim's first state, by its code";
    user.page("Zařízení").type("vcislo", "KV-002").press("TAB");
    EXPECT_EQ(user.text("popsest"), "Kávovar X200") << "found in the list of module SZ that CISLMODUL names";
    user.page("Dodavatel");
    EXPECT_EQ(user.text("prkod"), "DODAVATEL");
    EXPECT_EQ(user.text("nazev"), "DODAVATEL");
    EXPECT_FALSE(user.isVisible("bamodul")) << "the supplier's own account is typed instead";
    user.page("Platba").type("cucet2", "123457").press("TAB").type("vsymbol", "2025017").press("TAB");
    user.picture(inRunFolder("re_payment.png"));
    addItem("MLYNEK", "1");
    user.picture(inRunFolder("re_new.png"));
    save();
    const DocumentNumber claim = last("RE");
    ASSERT_FALSE(claim.isEmpty());
    EXPECT_EQ(history(claim), "PRIJATA-");
    const Record header = books.header(claim);
    EXPECT_EQ(header[sypohb::prkod], "DODAVATEL");
    EXPECT_EQ(header[sypohb::vsymbol], "2025017") << "a claim keeps the supplier's symbol";
    EXPECT_EQ(header[sypohb::cucet2], 123457_d);

    // Sent to the supplier from another window meanwhile, the claim shows it when the user is back.
    const QString registerTitle = user.title();
    user.pickRow("doklady", int(user.rows("doklady").size()) - 1).click("Detail");
    EXPECT_EQ(user.text("stav"), "PRIJATA");
    Cursor headers = openHeaders(firm.unit("RE"));
    ASSERT_TRUE(headers.seek(claim));
    headers.update({{sypohb::stav, QString("ODESLANA")}});
    const QString claimTitle = user.title();
    user.switchTo(registerTitle).switchTo(claimTitle);
    EXPECT_EQ(user.text("stav"), "ODESLANA");
}

// Whether a stored intervention may be changed is its state's: "Opravit" is offered only where EDITDOKL is.
TEST_F(ServiceDocument, IsChangedOnlyInAStateThatAllowsIt) {
    newForDevice("SZ");
    addItem("MLYNEK", "1");
    save();
    const DocumentNumber job = last("SZ");
    for (const auto& [state, editable] :
         {std::pair{"PRIJATO", true}, std::pair{"OPRAVENO", false}, std::pair{"NEZNAMY", false}}) {
        SCOPED_TRACE(state);
        Cursor headers = openHeaders(firm.unit("SZ"));
        ASSERT_TRUE(headers.seek(job));
        headers.update({{sypohb::stav, state}});
        user.click("Detail");
        EXPECT_EQ(user.isVisible("uloz"), editable);
        if (editable) {
            user.click("Opravit")
                .page("Zákazník")
                .retype("kontakt", "777 123 456")
                .press("TAB")
                .click("Uložit");
            EXPECT_EQ(history(job), "PRIJATO-") << "no further first state";
            EXPECT_EQ(books.header(job)[sypohb::kontakt], "777 123 456");
        } else {
            user.click("Zavřít");
        }
    }
}

// Under BEZPOPISU the fault is typed in several lines, and kept as the first text of block "B".
TEST_F(ServiceDocument, UnderBezpopisuTheFaultIsKeptAsAText) {
    firm.set("BEZPOPISU", true, {"SZ"});
    newForDevice("SZ");
    EXPECT_FALSE(user.isVisible("popis"));
    user.type("popis1", "Neteče voda, kape zespodu").press("TAB");
    addItem("MLYNEK", "1");
    save();
    const DocumentNumber job = last("SZ");
    EXPECT_TRUE(books.header(job)[sypohb::popis].isEmpty());
    Cursor texts = firm.unit("SZ").open(sydesc::table, "doklad");
    QStringList fault;
    for (const Record& row : texts.startingWith(job, Prefix{QString("B")}))
        fault << QString(row[sydesc::popis]).trimmed();
    EXPECT_EQ(fault.value(0), "Neteče voda, kape zespodu");
}

// The state changed from the document's own window shows in it as soon as the user is back there.
TEST_F(ServiceDocument, ShowsItsStateChangedFromItsWindowAtOnce) {
    newForDevice("SZ");
    addItem("MLYNEK", "1");
    save();
    const DocumentNumber job = last("SZ");
    user.click("Detail").click("Změna Stavu");
    ASSERT_EQ(user.title(), "Změna stavu dokladu " + job.text());
    user.pick("nstav", "DIAGNOSTIKA").click("Změna stavu");
    EXPECT_EQ(history(job), "PRIJATO+ DIAGNOSTIKA-");
    EXPECT_EQ(user.title(), "Servisní zásahy : " + books.header(job)[sypohb::cislodokl].toString(0) + "  (" +
                                job.text() + ")");
    EXPECT_EQ(user.text("stav"), "DIAGNOSTIKA");
    EXPECT_EQ(user.text("prubehst"), "Stav probíhá");
}

// Where the document's type is invoiced nowhere the user picks a type that is; under FAKTJINE a unit of the
// invoicing module, whatever the type says. An empty register answers that nothing is chosen.
TEST_F(ServiceDocument, IsInvoicedWhereTheUserChoosesWhenItsTypeSaysNothing) {
    user.start([] { GENMODUL("SZ"); }).click("Fakturace").sees("Není vybrán žádný doklad").click("OK");
    user.closeWindow();
    const DocumentNumber job =
        books.write("SZ", {{"MLYNEK", 1, 500}}, {.fields = {{sypohb::fdoklad, "ZARUCNI"}}});
    struct Case {
        bool faktjine;
        QStringList offered;
    };
    for (const Case& c : {Case{false, {"Placená oprava"}}, Case{true, {"FV01"}}}) {
        SCOPED_TRACE(c.faktjine);
        firm.set("FAKTJINE", c.faktjine, {"SZ"});
        user.start([] { GENMODUL("SZ"); }).click("Fakturace");
        ASSERT_EQ(user.title(), "Výběr typu fakturace");
        QStringList offered;
        for (const QStringList& row : user.rows("seznam"))
            offered << (c.faktjine ? row.value(0) + row.value(1) : row.value(0));
        EXPECT_EQ(offered, c.offered);
        user.click("Vybrat");
        EXPECT_TRUE(user.title().startsWith("Faktury vydané : Nový doklad")) << user.title().toStdString();
        user.closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
        EXPECT_TRUE(books.header(job)[sypohb::ajmeno].trimmed().isEmpty())
            << "abandoned, it lets go of the job";
        user.closeWindow();
    }
}

// A state may invoice the job as it is entered: its action UCTUJSERVIS opens the invoice as "Fakturace" does.
TEST_F(ServiceDocument, AStateWhoseActionInvoicesOpensTheInvoice) {
    Cursor states = firm.unit("SZ").open(szstav::table, "stav");
    ASSERT_TRUE(states.seek(QString("OPRAVENO")));
    states.update({{state_definition::vykonej, "UCTUJSERVIS"}});
    const DocumentNumber job =
        books.write("SZ", {{"MLYNEK", 1, 500, "01", {}, {}, {}, {{skpzhb::skp, "PLACENA"}}}},
                    {.fields = {{sypohb::fdoklad, "PLACENA"}}});
    books.permit(job);
    user.start([] { GENMODUL("SZ"); }).pickRow("doklady", 0).click("Stavy").choose("Změna stavu");
    user.pick("nstav", "OPRAVENO").click("Změna stavu");
    ASSERT_TRUE(user.title().startsWith("Faktury vydané : Nový doklad")) << user.title().toStdString();
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList{"MLYNEK"});
}

// The register's rights: IKONEC hides the finished documents, FAKTURACE lets them be invoiced, SZAKCE turns
// the state change into the pop-up of actions.
TEST_F(ServiceDocument, TheRegisterFollowsItsRights) {
    const DocumentNumber open =
        books.write("SZ", {{"MLYNEK", 1, 500}}, {.fields = {{sypohb::kodsest, "KAVOVAR"}}});
    const DocumentNumber finished = books.write(
        "SZ", {{"MLYNEK", 1, 500}}, {.fields = {{sypohb::kodsest, "KAVOVAR"}, {sypohb::ukonceno, true}}});
    const auto listed = [this] { return user.column("doklady", "Číslo"); };
    const auto number = [this](const DocumentNumber& document) {
        return books.header(document)[sypohb::cislodokl].toString(0);
    };
    user.start([] { GENMODUL("SZ"); });
    EXPECT_FALSE(user.isVisible("ikonec"));
    EXPECT_EQ(listed(), (QStringList{number(open), number(finished)}));
    EXPECT_TRUE(user.isEnabled("fakturace"));
    user.closeWindow();

    firm.set("IKONEC", true, {"SZ"});
    firm.set("FAKTURACE", false, {"SZ"});
    firm.set("SZAKCE", true, {"SZ"});
    user.start([] { GENMODUL("SZ"); });
    EXPECT_TRUE(user.isChecked("ikonec"));
    EXPECT_EQ(listed(), QStringList{number(open)});
    user.picture(inRunFolder("sz_register_rights.png"));
    user.check("ikonec", false);
    EXPECT_EQ(listed(), (QStringList{number(open), number(finished)}));
    EXPECT_FALSE(user.isEnabled("fakturace"));
    user.pickRow("doklady", 0).click("Detail");
    user.click("Akce");
    EXPECT_THAT(user.menu(), testing::Contains("Změna stavu"));
    user.press("ESC");
}

// Worked by hand: a claim's button is its own module's. Without REAKCE it reads "Změna Stavu" and opens the
// state change of the claim, whatever SZAKCE of the interventions says; with REAKCE it reads "Akce", whose
// pop-up offers the state change.
TEST_F(ServiceDocument, AClaimsButtonChangesItsStateUnlessItsOwnRightOffersTheActions) {
    const DocumentNumber claim = books.write(
        "RE", {{"MLYNEK", 1, 500}}, {.partner = "DODAVATEL", .fields = {{sypohb::kodsest, "KAVOVAR"}}});
    firm.set("SZAKCE", true, {"SZ"});
    user.start([] { GENMODUL("RE"); }).pickRow("doklady", 0).click("Detail");
    user.click("Změna Stavu");
    EXPECT_EQ(user.title(), "Změna stavu dokladu " + claim.text());
    user.closeWindow().closeWindow().closeWindow();

    firm.set("REAKCE", true, {"RE"});
    user.start([] { GENMODUL("RE"); }).pickRow("doklady", 0).click("Detail");
    user.click("Akce");
    EXPECT_THAT(user.menu(), testing::Contains("Změna stavu"));
    user.press("ESC");
}

TEST_F(ServiceDocument, TheRegistersDocumentButtonsNeedADocument) {
    user.start([] { GENMODUL("SZ"); });
    ASSERT_TRUE(user.rows("doklady").empty());
    for (const char* button : {"Stavy", "Rezervace", "Fakturace"})
        user.click(button).sees("Není vybrán žádný doklad").click("OK");
    EXPECT_EQ(user.windows().size(), 1) << "nothing opened";
}

// The items follow the intervention type that the document is invoiced by, unless the user gave them another.
TEST_F(ServiceDocument, ItemsFollowAChangedTypeThatIsInvoiced) {
    Cursor types = firm.unit("SZ").open(sztypy::table, "typ");
    for (const char* type : {"SMLUVNI", "GARANCE"})
        types.insert(
            {{sztypy::typ, type}, {sztypy::popis, type}, {sztypy::fmodul, "FV"}, {sztypy::fjednno, "01"}});
    firm.set("POVOLKOD", true, {"SZ"});
    user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    user.click("Vlož").sees("Nejprve zadejte zákazníka, pro kterého se zásah provádí.").click("OK");
    user.page("Zákazník").type("prkod", "ALFA").press("TAB");
    // Under a type that nobody invoices the item follows none; it follows the first invoiced type chosen,
    // and then each next one, while the item given a type of its own keeps it.
    user.pick("fdoklad", "ZARUCNI");
    addItem("MLYNEK", "1");
    user.pick("fdoklad", "PLACENA");
    user.click("Vlož").type("kod", "MLYNEK").press("TAB").page("Plnění").pick("skp", "GARANCE");
    user.click("Ulož").click("Skončit");
    user.pick("fdoklad", "SMLUVNI").pick("fdoklad", "ZARUCNI");
    save();
    QStringList stored;
    for (const Record& line : books.lines(last("SZ")))
        stored << QString(line[skpzhb::skp]).trimmed();
    EXPECT_EQ(stored, (QStringList{"SMLUVNI", "GARANCE"}));
}

// The item window without prices, which POLWDNO "S1" chooses: the technician records what was used.
TEST_F(ServiceDocument, AnItemWithoutPricesIsTakenAtOneWhereItHasNoPrice) {
    firm.set("POLWDNO", "S1", {"SZ"});
    newForDevice("SZ");
    user.click("Vlož");
    EXPECT_EQ(user.title(), "Detail položky servisního zásahu");
    EXPECT_FALSE(user.isVisible("djcena"));
    user.type("kod", "KAVOVAR").press("TAB").page("Cena");
    EXPECT_TRUE(user.isVisible("skp"));
    EXPECT_EQ(user.text("skp"), "") << "a new item does not take the document's type here";
    user.retype("neuctmn", "5").press("TAB").click("Ulož").click("Skončit");
    save();
    const DocumentNumber job = last("SZ");
    EXPECT_EQ(books.request(job)[skpzhb::djcena], 1_d) << "goods without a price are taken at 1";

    user.pickRow("doklady", 0).click("Detail").pickRow("polozky", 0).click("Detail");
    EXPECT_EQ(user.text("neuctmn"), "5,000");
    EXPECT_FALSE(user.isEnabled("neuctmn")) << "the document is only viewed";
    user.picture(inRunFolder("sz_item_s1.png"));
}

// A unit under `editvyrno` makes the project of each new intervention, and gives its symbol the same value.
// Where the unit's function names no project, the number does, so that no project is ever made without a
// code.
//
// The administrator sets it in the unit's editor, beside the unit's account of the internal open item, which
// then holds what the estimate leaves unpaid.
TEST_F(ServiceDocument, ANewInterventionGetsItsProjectAndSymbolFromItsNumber) {
    registry().routine("ZADNYPROJEKT", [] { return QString(); });
    user.start([] { GENMENU("MAIN", {.bar = true}); });
    user.choose("Správa", "Jednotky").type("modul", "SZ").press("TAB").click("Opravit");
    user.page("Účetní nastavení").type("iucetno", "395").press("TAB");
    user.page("Související informace").check("editvyrno").type("vyrnofce", "ZADNYPROJEKT").press("TAB");
    user.click("Uložit").closeWindow();
    const Record unit = firm.unit("SZ").row();
    EXPECT_TRUE(unit[syjedn::editvyrno]);
    EXPECT_EQ(unit[syjedn::iucetno], "395");

    newForDevice("SZ");
    user.page("Platba").type("vsymbol", "777").press("TAB");
    user.page("Pořízení / ceny").retype("fdevcastka", "400").press("TAB");
    addItem("MLYNEK", "1");
    save();
    const DocumentNumber job = last("SZ");
    EXPECT_THAT(books.postings(job), testing::Contains(QString("W Dr 395 400.00 {" + job.text() + "}")));
    const QString serial = job.text().mid(2, 10);
    const Record header = books.header(job);
    EXPECT_EQ(header[sypohb::vsymbol], serial) << "the typed symbol gives way to the project's";
    EXPECT_EQ(header[sypohb::projekt], serial);
    Cursor projects = firm.unit("SZ").open(ucproj::table, "projekt");
    ASSERT_TRUE(projects.seek(serial));
    EXPECT_EQ(projects[ucproj::popis], "ALFA FV2025/17");
    EXPECT_FALSE(projects.seek(QString())) << "no project without a code";
}

// The administrator sets the repair time beside the unit's due days, and a new intervention's term follows
// it.
TEST_F(ServiceDocument, TheRepairTimeSetInTheUnitsEditorGivesANewInterventionItsTerm) {
    user.start([] { GENMENU("MAIN", {.bar = true}); });
    user.choose("Správa", "Jednotky").type("modul", "SZ").press("TAB").click("Opravit");
    user.page("Informace o partnerovi").type("dobavyr", "14").click("Uložit").closeWindow();
    newForDevice("SZ");
    EXPECT_EQ(user.page("Ostatní").text("phdat"), "16.03.2026");
}

// Worked by hand: the fault ("+", its tip "Další řádky závady", texts from the eleventh, no right) and the
// work done ("Provedená práce", from the sixth, right EDITPRACI) share the window's one place for a
// descriptions window. While one is open the intervention gives it back; each opens on its own texts and
// under its own right, the one before gone; what was typed in the first, closed at once by "Zavřít", is there
// when it opens again. The save keeps the work done first in its block " " (nothing without the right), the
// fault first in block "B".
TEST_F(ServiceDocument, TwoDescriptionButtonsTakeTurnsInOneWindow) {
    for (const bool mayEditWork : {true, false}) {
        SCOPED_TRACE(mayEditWork ? "EDITPRACI" : "without EDITPRACI");
        firm.set("EDITPRACI", mayEditWork, {"SZ"});
        newForDevice("SZ");
        const QString intervention = user.title();
        user.page("Zákazník").type("popis", "Neteče voda").click("Další řádky závady");
        ASSERT_EQ(user.title(), "Reklamovaná závada");
        EXPECT_EQ(user.focus(), "popis1");
        user.type("popis1", "Kape z trysky").switchTo(intervention);
        EXPECT_EQ(user.title(), "Reklamovaná závada") << "the second button waits until the first closes";
        user.click("Zavřít").click("Provedená práce");
        ASSERT_EQ(user.title(), "Provedená práce");
        EXPECT_EQ(user.text("popis1"), "") << "its own texts, from the sixth";
        EXPECT_FALSE(user.windows().join("|").contains("Reklamovaná závada"));
        EXPECT_EQ(user.isReadOnly("popis1"), !mayEditWork);
        if (mayEditWork)
            user.type("popis1", "Vyčištěna tryska");
        user.press("ESC").click("+");
        EXPECT_EQ(user.text("popis1"), "Kape z trysky");
        EXPECT_FALSE(user.isReadOnly("popis1"));
        user.click("Zavřít");
        addItem("MLYNEK", "1");
        save();

        const DocumentNumber job = last("SZ");
        Cursor texts = firm.unit("SZ").open(sydesc::table, "doklad");
        const auto first = [&](const QString& block) {
            for (const Record& row : texts.startingWith(job, Prefix{block}))
                return QString(row[sydesc::popis]).trimmed();
            return QString();
        };
        EXPECT_EQ(first(" "), mayEditWork ? "Vyčištěna tryska" : "");
        EXPECT_EQ(first("B"), "Kape z trysky");
        user.closeWindow();
    }
}

// Worked by hand: the job saved in the state PRIJATO, which allows editing, with its repair term of 10 March
// 2026: the unit closed to 9 March leaves it editable; closed to 10 March, the term's own day, or later, it
// is only shown.
TEST_F(ServiceDocument, AJobWhoseTermTheUnitHasClosedIsOnlyShown) {
    newForDevice("SZ");
    addItem("MLYNEK", "1");
    save();
    const DocumentNumber job = last("SZ");
    Cursor headers = openHeaders(firm.unit("SZ"));
    ASSERT_TRUE(headers.seek(job));
    headers.update({{sypohb::stav, "PRIJATO"}, {sypohb::phdat, Date(2026, 3, 10)}});
    for (const auto& [closed, editable] :
         {std::pair{Date(2026, 3, 9), true}, std::pair{Date(2026, 3, 10), false},
          std::pair{Date(2026, 4, 30), false}}) {
        SCOPED_TRACE(czech::date(closed).toStdString());
        Cursor units = openTable(syjedn::table);
        for (const Record& unit : units.all())
            if (unit[syjedn::modul] == u"SZ" && unit[syjedn::jednno] == u"01")
                units.update({{syjedn::uzdat, closed}});
        user.click("Detail");
        EXPECT_EQ(user.isVisible("uloz") && user.isEnabled("uloz"), editable);
        user.click("Zavřít");
    }
}

} // namespace
} // namespace tavelorn
