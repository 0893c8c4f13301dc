// The state actions that work on a document's items: the delivery check, the print of the items to repair and
// the order to the carrier, where their document is not there, its window is open already, or its partner
// comes from elsewhere than the device.

#include "actions_test_set.h"
#include "core/messages.h"
#include "documents/framework/document_windows.h"
#include "documents/framework/edited_document.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "handles/vkcisl.h"
#include "output/module.h"
#include "platform/forms/window.h"
#include "platform/report/module.h"
#include "support/pdf_text.h"
#include "support/scripted_prompter.h"
#include "support/user.h"
#include "trade/module.h"

namespace tavelorn {
namespace {

const QString question = "Chcete vytvořit novou objednávku na přepravce?";

/// The first line of a message as the firm's messages give it.
QString firstLine(const QString& group, int number) {
    return messageText(group, number).section('\n', 0, 0).section('\r', 0, 0).trimmed();
}

struct CarrierOrderEdges : testing::Test {
    CarrierOrderEdges() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addPartner("BETA");
        books.write("FP", {{"A1", 10, 60}});
        books.unit("SZ").open(szcisl::table).insert({{szcisl::vcislo, "SN1"}, {szcisl::prkod, "BETA"}});
    }

    DocumentNumber source(const QString& vcislo, const QString& fob = "EXW") {
        return books.write("OP", {{"A1", 2, 100}},
                           {.fields = {{sypohb::vcislo, vcislo},
                                       {sypohb::fob, fob},
                                       {sypohb::kodsest, "MOTOR"},
                                       {sypohb::popsest, "Motor M1"}}});
    }
    /// The answer is in `result` once the user has answered.
    void run(const DocumentNumber& document, bool finished = true, int krokstavu = 1) {
        result = QString("not run");
        user.start([this, document, finished, krokstavu] {
            result = Step{document, finished, krokstavu}.run("STITOV01");
        });
    }
    const Record& newOrder() { return documentOf("OV0100000000")->header(); }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerWorkflow}};
    Bookkeeper books{firm.database()};
    Value result;
    User user;
};

TEST_F(CarrierOrderEdges, ASourceThatIsNotThereAsksNothing) {
    for (const DocumentNumber& missing : {DocumentNumber("OP0199999999"), DocumentNumber("QQ0100000001")}) {
        run(missing);
        EXPECT_EQ(result, Value(true)) << missing.text().toStdString();
        EXPECT_TRUE(user.windows().isEmpty());
    }
}

// Without a device placed at a customer, the new order goes to the partner of the carrier orders' unit; and
// without that, to nobody: the source's partner is not taken over.
TEST_F(CarrierOrderEdges, WithoutADeviceTheUnitsPartnerOrNobodyTakesTheOrder) {
    books.changeUnit("OV", {{syjedn::prkod, "BETA"}});
    for (const QString& vcislo : {QString(), QString("SN-NIKDE")}) {
        run(source(vcislo));
        user.sees(question).click("OK");
        EXPECT_EQ(result, Value(true));
        EXPECT_EQ(newOrder()[sypohb::prkod], "BETA") << vcislo.toStdString();
        EXPECT_EQ(newOrder()[sypohb::nazev], "BETA") << vcislo.toStdString();
        user.closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }
}

TEST_F(CarrierOrderEdges, WithNeitherDeviceNorUnitPartnerThePartnerIsCleared) {
    const DocumentNumber from = source("SN-NIKDE");
    ASSERT_EQ(books.header(from)[sypohb::prkod], "ALFA");
    run(from, false, -1);
    user.sees(question).click("OK");
    EXPECT_EQ(result, Value(true)) << "asked on any write";
    for (const auto& field :
         {sypohb::prkod, sypohb::nazev, sypohb::ulice, sypohb::mesto, sypohb::psc, sypohb::ico, sypohb::dic})
        EXPECT_EQ(QString(newOrder()[field]).trimmed(), "") << field.name().toStdString();
    EXPECT_EQ(newOrder()[sypohb::doklno], from.text());
    EXPECT_EQ(newOrder()[sypohb::dokldat], Date(2026, 3, 2));
}

TEST_F(CarrierOrderEdges, AnOrderWhoseWindowIsOpenAlreadyIsNotMadeOrExtendedTwice) {
    const DocumentNumber from = source("SN1");
    run(from);
    user.sees(question).click("OK");
    const size_t open = Window::all().size();
    run(from);
    user.sees(question).click("OK").sees(firstLine("SYSTEM", 1)).click("OK");
    EXPECT_EQ(Window::all().size(), open) << "the new order's window stays the one";

    const DocumentNumber existing =
        books.write("OV", {{"A1", 1, 10}}, {.fields = {{sypohb::vcislo, "SN1"}, {sypohb::fob, "EXW"}}});
    user.start([&] { openDocument(existing); });
    const int lines = books.lines(existing).size();
    run(from);
    user.sees(question).click("Zrušit").sees(firstLine("SYSTEM", 1)).click("OK");
    EXPECT_EQ(books.lines(existing).size(), lines);
}

// Added to the open order, which takes the source's product; its line made from the source's line takes the
// source's location and country and is not added a second time.
TEST_F(CarrierOrderEdges, AnOpenOrderTakesTheSourcesProductAndItsLinesPlace) {
    books.addLocation("02");
    books.write("FP", {{.kod = "A1", .mnoz = 5, .price = 60, .lokace = "02"}});
    const DocumentNumber from = books.write(
        "OP", {{.kod = "A1", .mnoz = 2, .price = 100, .lokace = "02", .fields = {{skpzhb::zeme, "AT"}}}},
        {.fields = {{sypohb::vcislo, "SN1"},
                    {sypohb::fob, "EXW"},
                    {sypohb::kodsest, "MOTOR"},
                    {sypohb::popsest, "Motor M1"}}});
    const DocumentNumber existing =
        books.write("OV",
                    {{.kod = "A1",
                      .mnoz = 2,
                      .price = 10,
                      .fields = {{skpzhb::aradek, books.lines(from).at(0)[skpzhb::cislopz]}}}},
                    {.fields = {{sypohb::vcislo, "SN1"}, {sypohb::fob, "EXW"}}});
    run(from);
    user.sees(question).click("Zrušit");
    EXPECT_EQ(result, Value(true));
    user.click("Uložit");
    EXPECT_EQ(books.header(existing)[sypohb::kodsest], "MOTOR");
    EXPECT_EQ(books.header(existing)[sypohb::popsest], "Motor M1");
    QStringList lines;
    for (const Record& line : books.lines(existing))
        lines << line[skpzhb::kod] + " " + line[skpzhb::lokace] + " " + line[skpzhb::zeme];
    EXPECT_EQ(lines, QStringList{"A1 02 AT"});
}

struct DeliveryCheckEdges : ActionsTest {
    DeliveryCheckEdges() { books.write("FP", {{"A1", 10, 60}}); }
    ScriptedPrompter user;
};

// A work line is complete when what is released and what is delivered make the whole; a stock line only
// when all of it is delivered (held elsewhere).
TEST_F(DeliveryCheckEdges, AWorkLineReleasedInFullIsComplete) {
    const DocumentNumber work = books.write("OP", {{"PRACE", 2, 300}});
    user.expect("položka PRACE ještě není dodána celá");
    EXPECT_EQ(Step{work}.run("STKONTRDOD"), Value(false));
    user.verify();
    EXPECT_EQ((Step{work, false}.run("STKONTRDOD")), Value(true)) << "unfinished, nothing is checked";
    EXPECT_EQ((Step{work, true, 0}.run("STKONTRDOD")), Value(true)) << "within one state";

    books.permit(work);
    ASSERT_EQ(books.lines(work).front()[skpzhb::mnpovo], 2);
    ASSERT_EQ(books.lines(work).front()[skpzhb::dodano], 0);
    EXPECT_EQ(Step{work}.run("STKONTRDOD"), Value(true));
}

// Worked by hand: a production order of 1 × A2 received from 2 × A1 issued and 1 × PRACE. Before anything is
// delivered its first line, the product, is short; once the product is received, the components issued and
// the work released, every line is complete and the state passes without a word.
TEST_F(DeliveryCheckEdges, AProductionOrderDeliveredInFullPasses) {
    const DocumentNumber order =
        books.write("VY", {{.kod = "A2", .mnoz = 1, .receipt = true, .fields = {{skpzhb::hlav, true}}},
                           {"A1", 2},
                           {"PRACE", 1}});
    user.expect("položka A2 ještě není dodána celá");
    EXPECT_EQ(Step{order}.run("STKONTRDOD"), Value(false));
    user.verify();
    const size_t told = user.messages().size();
    ASSERT_TRUE(books.permit(order));
    books.deliver(order);
    for (const Record& line : books.lines(order)) {
        if (line[skpzhb::typ] == "SK") {
            ASSERT_EQ(Decimal(line[skpzhb::dodano]), Decimal(line[skpzhb::mnoz]))
                << QString(line[skpzhb::kod]).toStdString();
        }
    }
    EXPECT_EQ(Step{order}.run("STKONTRDOD"), Value(true));
    EXPECT_EQ(user.messages().size(), told);
}

TEST_F(DeliveryCheckEdges, ADocumentWithoutItemsPasses) {
    EXPECT_EQ(Step{books.write("OP", {})}.run("STKONTRDOD"), Value(true));
}

struct ItemPrintEdges : ActionsTest {
    User user;
};

TEST_F(ItemPrintEdges, NoDocumentOrNoForwardFinishingPrintsNothing) {
    const DocumentNumber job = books.write("SZ", {{"PRACE", 2, 100}});
    for (const auto& [document, finished, krokstavu] : {std::tuple{DocumentNumber("SZ0199999999"), true, 1},
                                                        {DocumentNumber("QQ0100000001"), true, 1},
                                                        {job, true, -1},
                                                        {job, false, 1},
                                                        {job, true, 0}}) {
        Value result = QString("not run");
        user.start([&] { result = Step{document, finished, krokstavu}.run("STTISKZDH"); });
        EXPECT_EQ(result, Value(true)) << document.text().toStdString() << " " << krokstavu;
        EXPECT_TRUE(user.windows().isEmpty()) << document.text().toStdString() << " " << krokstavu;
    }
}

struct ItemPrintChoices : testing::Test {
    ItemPrintChoices() {
        books.on(Date(2026, 3, 2));
        books.addWork("PRACE");
        books.addWork("DIAG", {{vkcisl::popis, "Diagnostika"}});
    }

    /// Prints what the print manager is given into a PDF file and gives its text.
    QString printed() {
        EXPECT_EQ(user.title(), "Správce tisku");
        const QString pdf = firm.path() + "/opravy.pdf";
        user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(pdf);
        return pdfText(pdf, true).simplified();
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerReport,
                   registerOutput, registerWorkflow}};
    Bookkeeper books{firm.database()};
    User user;
};

// Every item starts marked; the user unmarks both, and both are printed as not to be repaired.
TEST_F(ItemPrintChoices, ItemsAllUnmarkedArePrintedAllCancelled) {
    const DocumentNumber job = books.write("SZ", {{"PRACE", 2, 100}, {"DIAG", 1, 300}});
    Value result = QString("not run");
    user.start([&] { result = Step{job}.run("STTISKZDH"); });
    ASSERT_EQ(user.title(), "Výběr opravovaných položek");
    user.pickRow("polozky", 0).click("vyber").pickRow("polozky", 1).click("vyber").click("Pokračovat");
    const QString text = printed();
    EXPECT_EQ(result, Value(true));
    EXPECT_TRUE(text.contains("PRACE PRACE 2,000 ne")) << text.toStdString();
    EXPECT_TRUE(text.contains("DIAG Diagnostika 1,000 ne")) << text.toStdString();
}

TEST_F(ItemPrintChoices, ADocumentWithoutItemsAsksForNothingAndPrintsAnEmptyReport) {
    const DocumentNumber job = books.write("SZ", {});
    Value result = QString("not run");
    user.start([&] { result = Step{job}.run("STTISKZDH"); });
    const QString text = printed();
    EXPECT_EQ(result, Value(true));
    EXPECT_TRUE(text.contains("Položky k opravě")) << text.toStdString();
    EXPECT_FALSE(text.contains("PRACE")) << text.toStdString();
}

} // namespace
} // namespace tavelorn
