// The plant's stock tools as its storekeeper uses them from Sklad, Výroba karet, Nástroje skladu: an ink
// diluted, cards given out of overproduction, and the stock-takings that write a shortage off onto the
// production orders of a period. Orders VY0100000001 (A) and VY0100000002 (B) are the sample's.

#include "cards/card_menu.h"
#include "cards/tools/write_off.h"
#include "core/context/session.h"
#include "documents/framework/document_windows.h"
#include "documents/framework/edited_document.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/vytisk.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "stock/common/stock_at_date.h"

#include <QDir>
#include "sample_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class StockTools : public SamplePlant {
protected:
    void open(const QString& row) {
        user.chooseByKeys(cardMenu({"Nástroje skladu", row}));
    }

    /// The documents of a module's first unit, in the order they were saved.
    std::vector<DocumentNumber> documents(const QString& module) const {
        std::vector<DocumentNumber> numbers;
        for (const Record& header : openHeaders(books->unit(module)).all()) {
            if (header[sypohb::doklad].text().startsWith(module))
                numbers.push_back(header[sypohb::doklad]);
        }
        return numbers;
    }

    /// A document's lines as "code quantity", the assembly's product marked.
    QStringList lines(const DocumentNumber& document) const {
        QStringList rows;
        for (const Record& line : books->lines(document))
            rows << QString("%1 %2%3").arg(QString(line[skpzhb::kod]).trimmed(), line[skpzhb::mnoz].toString(3),
                                          line.has("HLAV") && line[skpzhb::hlav] ? " výrobek" : "");
        return rows;
    }

    /// The lines of an order added by a write-off, as "code quantity date".
    QStringList writtenOff(const DocumentNumber& order, const QString& code) const {
        QStringList rows;
        for (const Record& line : books->lines(order)) {
            if (QString(line[skpzhb::kod]).trimmed() == code)
                rows << QString("%1 %2 %3").arg(code, line[skpzhb::mnoz].toString(3),
                                                czech::date(line[skpzhb::datusk]));
        }
        return rows;
    }

    void stockUp(const QString& location, const std::vector<std::pair<QString, Decimal>>& items) {
        std::vector<Line> received;
        for (const auto& [code, quantity] : items) {
            books->addItem(code, {{skcisl::popis, "Materiál " + code}, {skcisl::mjedn, "kg"}});
            received.push_back({code, quantity, 100, location});
        }
        books->write("FP", received, {.partner = "PLASTIKON"});
    }

    /// Good cards of the chip line recorded for an order on a day.
    void chipCards(const DocumentNumber& order, Date day, Decimal cards) const {
        books->unitOf(order).open(vypreb::table).insert(
            {{vypreb::doklad, order}, {vypreb::stav, "CI-KARTY"}, {vypreb::mnoz, cards}, {vypreb::datzada, day}});
    }

    /// A screen-printing run of an order with an ink, of so many good fronts.
    void screenRun(const DocumentNumber& order, Date day, const QString& ink, Decimal fronts) const {
        books->unitOf(order).open(vytisk::table).insert({{vytisk::doklad, order},
                                                         {vytisk::stav, "SI"},
                                                         {vytisk::pkons, fronts},
                                                         {vytisk::zadaval, "1-ADMIN"},
                                                         {vytisk::datzada, day},
                                                         {vytisk::barva, ink}});
    }

    /// Types the period and the location, and what was counted of the list's rows from the top.
    void count(const QString& location, const QStringList& counted) {
        user.type("oddata", "01.01.2026").type("dodata", "20.01.2026").type("lokace", location).press("TAB");
        for (int row = 0; row < counted.size(); ++row)
            user.clickCell("bcmy", row, "Skutečnost").press("CTRL+A").type(counted[row]).press("ENTER");
    }

    QString audit() const {
        return fileExists(writeOffAuditFile()) ? readText(writeOffAuditFile()) : QString();
    }

    const DocumentNumber a{"VY0100000001"};
    const DocumentNumber b{"VY0100000002"};
};

TEST_F(StockTools, ADilutionIsAnAssemblyOfItsOwnOfTheInkAndItsThinners) {
    stockUp("01", {{"04S-BILA", 10}, {"06S-RED", 5}});
    // The user's own new assembly, with a line typed and not saved.
    const std::shared_ptr<Window> mine = openNewDocument("JM", "01");
    ASSERT_TRUE(mine);
    EditedDocument& draft = dynamic_cast<DocumentHolder&>(*mine).document();
    Record typed = draft.items().newRecord();
    typed.set({{skpzhb::cislopz, draft.nextItemKey()}, {skpzhb::typ, "SK"}, {skpzhb::kod, "06S-RED"}});
    draft.addItem(typed);
    open("Ředění barev");
    EXPECT_EQ(user.title(), "Ředění barev");
    user.click("Uložit").sees("Je třeba vybrat ředěnou barvu a zadat množství.").click("OK");
    user.type("barva", "04S-BILA").press("TAB");
    EXPECT_EQ(user.text("barvapopis"), "Materiál 04S-BILA");
    user.type("barvamn1", "4").type("barvamn2", "5,5").type("red1", "06S-RED").type("red1mn", "1,5");
    user.picture(inRunFolder("redeni_barev.png")).click("Uložit");

    const std::vector<DocumentNumber> assemblies = documents("JM");
    ASSERT_EQ(assemblies.size(), 1u);
    EXPECT_EQ(books->header(assemblies[0])[sypohb::kssest], 5.5_d);
    EXPECT_THAT(lines(assemblies[0]), ElementsAre("04S-BILA 4.000", "06S-RED 1.500", "04S-BILA 5.500 výrobek"));
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Ředění barev")));
    EXPECT_TRUE(draft.isNew());
    EXPECT_EQ(draft.items().rowCount(), 1) << "the user's assembly keeps its own line and no other";
}

TEST_F(StockTools, ARefusedDilutionLeavesTheWindowWithWhatWasTyped) {
    stockUp("01", {{"04S-BILA", 10}});
    Cursor cards = books->unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("04S-BILA"));
    cards.update({{skcisl::serno, true}}); // the assembly wants serial numbers that the tool has not
    open("Ředění barev");
    user.type("barva", "04S-BILA").type("barvamn1", "4").type("barvamn2", "5");
    user.click("Uložit").sees("Počet sériových čísel položky neodpovídá").click("OK");
    EXPECT_EQ(user.title(), "Ředění barev");
    EXPECT_EQ(user.text("barva"), "04S-BILA");
    EXPECT_EQ(user.text("barvamn2"), "5,000");
    EXPECT_THAT(documents("JM"), IsEmpty());
}

TEST_F(StockTools, AnOverproductionIssueIsAnInternalDocumentWithItsSerialRowAndAReason) {
    books->write("FP", {{"NADPRODUKCEI", 30, 6, "01", QStringList(30, "NAD-A")}}, {.partner = "PLASTIKON"});
    const std::vector<DocumentNumber> earlier = documents("ID");
    open("Výdej z nadprodukce");
    user.type("zakI1", "NAD-").press("TAB");
    EXPECT_EQ(user.text("zakI1"), "NAD-A");
    EXPECT_EQ(user.text("stavI1"), "30");
    user.type("vydI1", "31").press("TAB").sees("Je možno vydat pouze množství k dispozici").click("OK");
    user.press("CTRL+A").type("5").press("TAB").click("Uložit").sees("Je třeba zadat důvod výdeje nadprodukce.").click("OK");
    EXPECT_EQ(documents("ID"), earlier) << "nothing written without a reason";

    user.type("popis", "Vzorky pro veletrh").picture(inRunFolder("vydej_z_nadprodukce_nastroj.png")).click("Uložit");
    std::vector<DocumentNumber> issues = documents("ID");
    ASSERT_EQ(issues.size(), earlier.size() + 1);
    issues.erase(issues.begin(), issues.begin() + qsizetype(earlier.size()));
    const Record header = books->header(issues[0]);
    EXPECT_EQ(QString(header[sypohb::prkod]).trimmed(), "KORVADINE");
    EXPECT_EQ(QString(header[sypohb::popis]).trimmed(), "Vzorky pro veletrh");
    EXPECT_THAT(lines(issues[0]), ElementsAre("NADPRODUKCEI 5.000"));
    QStringList serials;
    for (const Record& row : books->unitOf(issues[0]).open(skschb::table).all())
        if (QString(row[skschb::cislopz]).startsWith(issues[0].text()))
            serials << QString(row[skschb::scislo]).trimmed() + " " + row[skschb::mnoz].toString(0);
    EXPECT_THAT(serials, ElementsAre("NAD-A 5"));
}

TEST_F(StockTools, TwoRowsOfOneJobAreCheckedTogetherAtTheSave) {
    books->write("FP", {{"NADPRODUKCEI", 30, 6, "01", QStringList(30, "NAD-A")}}, {.partner = "PLASTIKON"});
    const std::vector<DocumentNumber> earlier = documents("ID");
    open("Výdej z nadprodukce");
    user.type("zakI1", "NAD-A").type("vydI1", "20").type("zakI2", "NAD-A").type("vydI2", "11");
    user.type("popis", "Vzorky").click("Uložit").sees("Je možno vydat pouze množství k dispozici").click("OK");
    EXPECT_EQ(documents("ID"), earlier);
    EXPECT_EQ(user.title(), "Výdej z nadprodukce");
}

TEST_F(StockTools, AGlueStockTakingFoldsTheThinnerInAndSpreadsTheGlueByTheCardsOfEachOrder) {
    // Glue 06NL: 10 in the books, 4 counted. Its thinner 06NL-RED: 3 in the books, 1 counted, so 2 go into
    // the glue, which then lacks 12 - 4 = 8: A glued 600 cards and B 400, so A takes 4.8 and B 3.2.
    stockUp("CI", {{"06NL", 10}, {"06NL-RED", 3}});
    chipCards(a, Date(2026, 1, 5), 600);
    chipCards(b, Date(2026, 1, 8), 400);
    chipCards(b, Date(2026, 2, 2), 900); // after the period
    open("Inventura lepidel");
    count("CI", {"4", "1"});
    EXPECT_THAT(user.column("bcmy", "Kód"), ElementsAre("06NL", "06NL-RED"));
    user.picture(inRunFolder("inventura_lepidel.png")).click("Provést");

    const std::vector<DocumentNumber> assemblies = documents("JM");
    ASSERT_EQ(assemblies.size(), 1u);
    EXPECT_THAT(lines(assemblies[0]), ElementsAre("06NL 10.000", "06NL-RED 2.000", "06NL 12.000 výrobek"));
    EXPECT_THAT(writtenOff(a, "06NL"), ElementsAre("06NL 4.800 05.01.2026"));
    EXPECT_THAT(writtenOff(b, "06NL"), ElementsAre("06NL 3.200 08.01.2026"));
    EXPECT_EQ(session().gdatum, Date(2026, 1, 20)) << "the working date is the user's again";
    EXPECT_THAT(audit().toStdString(), HasSubstr("ODPIS ČIPOVKA 01.01.2026 20.01.2026 CI"));
    EXPECT_TRUE(audit().startsWith("\r\n"));
}

TEST_F(StockTools, AGlueStockTakingWithoutGluedCardsWritesOnlyItsAuditLine) {
    stockUp("CI", {{"06NL", 10}, {"06NL-RED", 3}});
    chipCards(a, Date(2026, 2, 5), 600); // after the period
    open("Inventura lepidel");
    count("CI", {"4", "1"});
    user.click("Provést");
    EXPECT_THAT(documents("JM"), IsEmpty()) << "no thinner is shared over no cards";
    EXPECT_THAT(writtenOff(a, "06NL"), IsEmpty());
    EXPECT_THAT(audit().toStdString(), HasSubstr("ODPIS ČIPOVKA 01.01.2026 20.01.2026 CI"));
}

TEST_F(StockTools, AScreenInkStockTakingRaisesEachInkByItsAssemblyBeforeTheLastPrintRunTakesWhatIsLeft) {
    // White: 5 in the books, 2 counted, printed on 10 sheets for A and 5 for B (270 cards); black: 2 and 2,
    // 5 sheets for B (90 cards). The thinner lacks 0.6: white takes 0.45 and black 0.15. White then lacks
    // 3.45, A's 180 cards take 2.3 and B's last run the 1.15 left; black lacks the 0.15 it took.
    stockUp("SI", {{"04S-BILA", 5}, {"04S-CERNA", 2}, {"06S-RED", 1}, {"05S-JINA", 7}});
    screenRun(a, Date(2026, 1, 6), "04S-BILA", 10);
    screenRun(b, Date(2026, 1, 7), "04S-BILA", 5);
    screenRun(b, Date(2026, 1, 9), "04S-CERNA", 5);
    screenRun(b, Date(2026, 1, 10), "06S-RED", 0); // a run of nothing leaves the thinner a thinner
    open("Inventura SITO barev");
    count("SI", {"2", "2", "0,4"});
    EXPECT_THAT(user.column("bcmy", "Kód"), ElementsAre("04S-BILA", "04S-CERNA", "06S-RED"));
    user.click("Provést");

    const std::vector<DocumentNumber> assemblies = documents("JM");
    ASSERT_EQ(assemblies.size(), 2u);
    EXPECT_THAT(lines(assemblies[0]), ElementsAre("04S-BILA 5.000", "06S-RED 0.450", "04S-BILA 5.450 výrobek"));
    EXPECT_THAT(lines(assemblies[1]), ElementsAre("04S-CERNA 2.000", "06S-RED 0.150", "04S-CERNA 2.150 výrobek"));
    EXPECT_THAT(writtenOff(a, "04S-BILA"), ElementsAre("04S-BILA 2.300 06.01.2026"));
    EXPECT_THAT(writtenOff(b, "04S-BILA"), ElementsAre("04S-BILA 1.150 07.01.2026"));
    EXPECT_THAT(writtenOff(b, "04S-CERNA"), ElementsAre("04S-CERNA 0.150 09.01.2026"));
    EXPECT_THAT(audit().toStdString(), HasSubstr("ODPIS SITO 01.01.2026 20.01.2026 SI"));
    EXPECT_EQ(session().gdatum, Date(2026, 1, 20));
}

TEST_F(StockTools, AThinnerGoesIntoEachGlueByItsConsumptionPerCard) {
    // Glues 06NA, 06NB and 06NC each glued A's 100 cards; the thinner 06NA-RED lacks 1: 1 / 300 cards =
    // 0.003333333 a card (cut after nine places), 100 cards of each glue take 0.333. Each glue lacks that
    // then, written off onto A.
    appendText(QDir(startFolder()).filePath("CIPLEPIDLA.TXT"), "06NA,06NB,06NC\r\n");
    stockUp("CI", {{"06NA", 10}, {"06NA-RED", 1}, {"06NB", 10}, {"06NC", 10}});
    chipCards(a, Date(2026, 1, 5), 100);
    open("Inventura lepidel");
    count("CI", {"10", "0", "10", "10"});
    EXPECT_THAT(user.column("bcmy", "Kód"), ElementsAre("06NA", "06NA-RED", "06NB", "06NC"));
    user.click("Provést");

    QStringList made;
    for (const DocumentNumber& assembly : documents("JM"))
        made << lines(assembly).join(", ");
    EXPECT_THAT(made, ElementsAre("06NA 10.000, 06NA-RED 0.333, 06NA 10.333 výrobek",
                                  "06NB 10.000, 06NA-RED 0.333, 06NB 10.333 výrobek",
                                  "06NC 10.000, 06NA-RED 0.333, 06NC 10.333 výrobek"));
    EXPECT_THAT(writtenOff(a, "06NB"), ElementsAre("06NB 0.333 05.01.2026"));
}

TEST_F(StockTools, AStockTakingWithABadPeriodOrNoLocationIsToldAndWritesNothing) {
    stockUp("CI", {{"06NL", 10}});
    chipCards(a, Date(2026, 1, 5), 600);
    open("Inventura lepidel");
    const struct {
        const char* from;
        const char* to;
        const char* location;
        const char* told;
    } cases[] = {
        {"20.01.2026", "20.01.2026", "CI", "Neplatný rozsah datumů"},
        {"21.01.2026", "20.01.2026", "CI", "Neplatný rozsah datumů"},
        {"01.01.2026", "", "CI", "Neplatný rozsah datumů"},
        {"01.01.2026", "20.01.2026", "", "Není zadána lokace"},
    };
    for (const auto& each : cases) {
        for (const auto& [control, text] : {std::pair{"oddata", each.from}, std::pair{"dodata", each.to},
                                            std::pair{"lokace", each.location}})
            user.tabTo(control).press("CTRL+A", "DEL").type(text);
        user.press("TAB");
        user.click("Provést").sees(each.told).click("OK");
    }
    EXPECT_EQ(audit(), "");
    EXPECT_THAT(writtenOff(a, "06NL"), IsEmpty());
    EXPECT_THAT(documents("JM"), IsEmpty());
    EXPECT_EQ(user.title(), "Inventura lepidel") << "the window stays for the user to put it right";
}

TEST_F(StockTools, AnInkWhoseAssemblyIsRefusedStopsTheStockTakingBeforeAnythingIsWrittenOff) {
    stockUp("SI", {{"04S-BILA", 5}, {"04S-CERNA", 2}, {"06S-RED", 1}});
    Cursor cards = books->unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("04S-CERNA"));
    cards.update({{skcisl::serno, true}}); // its assembly wants a serial number that the tool has not
    screenRun(a, Date(2026, 1, 6), "04S-BILA", 10);
    screenRun(b, Date(2026, 1, 9), "04S-CERNA", 5);
    open("Inventura SITO barev");
    count("SI", {"2", "1", "0"});
    user.click("Provést").sees("Počet sériových čísel položky neodpovídá").click("OK");
    user.sees("Montáž 04S-CERNA nebyla uložena.").click("OK");
    EXPECT_EQ(documents("JM").size(), 1u) << "the white ink's assembly before it stands";
    EXPECT_THAT(writtenOff(a, "04S-BILA"), IsEmpty());
    EXPECT_THAT(writtenOff(b, "04S-CERNA"), IsEmpty());
    EXPECT_EQ(session().gdatum, Date(2026, 1, 20));
}

TEST_F(StockTools, TheChipLineDissolutionSpreadsEachShortageExactlyOverTheOrdersAndDays) {
    // Of LEP-CIP's 5000 at CI 4999.5 are counted: the 0.5 goes over three equal days of cards, A's two and
    // B's one; cards of an order that has no header count for nobody. Of PODPIS-FOLIE's 60 50 are counted:
    // each of the first two takes 10 / 3 = 3.333 of the whole, the last the 3.334 they leave.
    chipCards(a, Date(2026, 1, 5), 100);
    chipCards(b, Date(2026, 1, 5), 100);
    chipCards(a, Date(2026, 1, 6), 60);
    chipCards(a, Date(2026, 1, 6), 40);
    chipCards(DocumentNumber("VY0100000099"), Date(2026, 1, 6), 500);
    open("Rozpouštění lepidel pro čipovku");
    count("CI", {"999999", "999999", "4999,5", "50"});
    EXPECT_THAT(user.column("bcmy", "Kód"), ElementsAre("CIP-KONT", "HOLO-SPH", "LEP-CIP", "PODPIS-FOLIE"));
    user.click("Provést");
    EXPECT_THAT(writtenOff(a, "LEP-CIP"), ElementsAre("LEP-CIP 0.167 05.01.2026", "LEP-CIP 0.166 06.01.2026"));
    EXPECT_THAT(writtenOff(b, "LEP-CIP"), ElementsAre("LEP-CIP 0.167 05.01.2026"));
    EXPECT_THAT(writtenOff(a, "PODPIS-FOLIE"),
                ElementsAre("PODPIS-FOLIE 3.333 05.01.2026", "PODPIS-FOLIE 3.334 06.01.2026"));
    EXPECT_THAT(writtenOff(b, "PODPIS-FOLIE"), ElementsAre("PODPIS-FOLIE 3.333 05.01.2026"));
    EXPECT_EQ(audit(), "") << "only the stock-takings keep the audit log";
}

TEST_F(StockTools, TheMaterialStockTakingRaisesWhatEachOrderConsumed) {
    // INVENTURY.TXT lists only the front overlay for LA. A's line consumed 300 and 100 of it in the period,
    // so a shortage of 8 raises it by 6 and then by the 2 left; a consumption after the period and a
    // cancelled one count for nothing.
    appendText(QDir(startFolder()).filePath("INVENTURY.TXT"), "L1\tPVC-JADRO\r\nLA\tOVERLAY-LIC\r\n");
    const Unit stock = books->unit("SK");
    Cursor vouchers = stock.open(skuchb::table);
    const struct {
        const char* line;
        int used;
        Date day;
        bool cancelled;
    } consumed[] = {{"VY010000000100000003", 300, Date(2026, 1, 5), false},
                    {"VY010000000100000003", 700, Date(2026, 1, 25), false},
                    {"VY010000000100000003", 900, Date(2026, 1, 7), true},
                    {"VY010000000100000003", 100, Date(2026, 1, 8), false}};
    int voucher = 0;
    for (const auto& each : consumed)
        vouchers.insert({{skuchb::cislouc, "ID0100000099" + QString::number(++voucher).rightJustified(8, '0')},
                         {skuchb::cislopz, each.line},
                         {skuchb::typ, "SK"},
                         {skuchb::kod, "OVERLAY-LIC"},
                         {skuchb::lokace, "LA"},
                         {skuchb::mnoz, each.used},
                         {skuchb::datusk, each.day},
                         {skuchb::zruseno, each.cancelled}});
    const auto planned = [&](const DocumentNumber& order) {
        return writtenOff(order, "OVERLAY-LIC");
    };
    const QString before = planned(a).value(0);
    const Decimal book = stockAtDate(stock, "LA", "OVERLAY-LIC", Date(2026, 1, 20));
    open("Inventura materiálu");
    count("LA", {(book - 8).toString(3).replace('.', ',')});
    EXPECT_THAT(user.column("bcmy", "Kód"), ElementsAre("OVERLAY-LIC"));
    user.click("Provést");
    const auto raised = [](const QString& line, int by) {
        return QString("OVERLAY-LIC %1 %2").arg((Decimal::parse(line.section(' ', 1, 1)).value() + by).toString(3),
                                                line.section(' ', 2, 2));
    };
    EXPECT_THAT(planned(a), ElementsAre(raised(before, 8)));
    EXPECT_THAT(audit().toStdString(), HasSubstr("ODPIS SITO 01.01.2026 20.01.2026 LA"));
}

TEST(WriteOff, IsBookedOnTheLastDayOfTheMonthUnlessThePeriodBarelyReachesIntoIt) {
    const struct {
        Date from, to, booked;
    } cases[] = {
        {Date(2026, 3, 3), Date(2026, 3, 28), Date(2026, 3, 31)},
        {Date(2026, 2, 20), Date(2026, 3, 10), Date(2026, 2, 28)},
        {Date(2024, 2, 20), Date(2024, 3, 10), Date(2024, 2, 29)},
        {Date(2026, 2, 20), Date(2026, 3, 16), Date(2026, 3, 16)},
        {Date(2026, 12, 5), Date(2026, 12, 20), Date(2026, 12, 31)},
        {Date(2025, 3, 10), Date(2026, 3, 25), Date(2026, 3, 31)}, // the months alone are compared
        {Date(2026, 1, 20), Date(2026, 3, 15), Date(2026, 2, 28)},
    };
    for (const auto& each : cases)
        EXPECT_EQ(writeOffDate(each.from, each.to), each.booked) << each.from << " " << each.to;
}

TEST(WriteOff, SharesAlwaysAddUpToTheWhole) {
    // Each share is the whole's part rounded on its own, the last what the others leave: 10 / 3 = 3.333 for
    // the first two, 10 - 6.666 = 3.334 for the third.
    const struct {
        Decimal total;
        std::vector<Decimal> weights;
        std::vector<Decimal> shares;
    } cases[] = {
        {0.5_d, {1, 1, 1}, {0.167_d, 0.167_d, 0.166_d}},
        {6, {600, 400}, {3.6_d, 2.4_d}},
        {1, {0, 3, 0}, {0, 1, 0}},
        {1, {}, {}},
        {1, {0, 0}, {0, 0}},
        {0.001_d, {1, 1}, {0.001_d, 0}},
        {10, {1, 1, 1, 0}, {3.333_d, 3.333_d, 3.334_d, 0}},
        // 0.005 / 8 = 0.000625 rounds to 0.001 each: the first five take all there is.
        {0.005_d, {1, 1, 1, 1, 1, 1, 1, 1}, {0.001_d, 0.001_d, 0.001_d, 0.001_d, 0.001_d, 0, 0, 0}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(sharesOf(each.total, each.weights), each.shares) << each.total.toString().toStdString();
}

TEST(WriteOff, SharesTakenOfWhatIsLeftOrRoundedAlone) {
    // Of what is left: 10 / 3 = 3.333, then 6.667 / 2 = 3.334 (3.3335 rounded), then the rest 3.333.
    EXPECT_EQ(sharesOfWhatIsLeft(10, {1, 1, 1, 0}), (std::vector<Decimal>{3.333_d, 3.334_d, 3.333_d, 0}));
    EXPECT_EQ(sharesOfWhatIsLeft(0.5_d, {1, 1, 1}), (std::vector<Decimal>{0.167_d, 0.167_d, 0.166_d}));
    // Alone: each 10 / 3 = 3.333, the remainder 0.001 unshared; 0.5 / 3 = 0.167 each, 0.001 more than 0.5.
    EXPECT_EQ(roundedShares(10, {1, 1, 1, 0}), (std::vector<Decimal>{3.333_d, 3.333_d, 3.333_d, 0}));
    EXPECT_EQ(roundedShares(0.5_d, {1, 1, 1}), (std::vector<Decimal>{0.167_d, 0.167_d, 0.167_d}));
    EXPECT_EQ(roundedShares(1, {0, 0}), (std::vector<Decimal>{0, 0}));
}

} // namespace
} // namespace tavelorn
