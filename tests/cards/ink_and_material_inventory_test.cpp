// The screen-ink and material stock-takings under Sklad, Výroba karet, Nástroje skladu: which items they list
// and at what state, a thinner shared by the cards of single-card and sheet printing, the audit line, and a
// consumption whose order item is gone. Orders VY0100000001 (A) and VY0100000002 (B) are the sample's.

#include "cards/tools/write_off.h"
#include "core/context/session.h"
#include "core/writes/write_context.h"
#include "handles/skcisl.h"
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
using testing::IsEmpty;

class InkAndMaterialInventory : public SamplePlant {
protected:
    static constexpr const char* goneLine = "VY010000000100000099";

    /// How a consumption row of an order line is written: one of the gone line is stored as written, so that
    /// it keeps naming that line, as a row does whose order item was deleted after it had been drawn.
    static WriteContext drawnOn(const QString& line) {
        WriteContext context;
        context.servisni_stav = line == goneLine;
        return context;
    }

    void open(const QString& row) { user.chooseByKeys(cardMenu({"Nástroje skladu", row})); }

    void stockUp(const QString& location, const std::vector<std::pair<QString, Decimal>>& items) {
        std::vector<Line> received;
        for (const auto& [code, quantity] : items) {
            books->addItem(code, {{skcisl::popis, "Materiál " + code}, {skcisl::mjedn, "kg"}});
            received.push_back({code, quantity, 100, location});
        }
        books->write("FP", received, {.partner = "PLASTIKON"});
    }

    /// A screen-printing run of an order with an ink: fronts and backs, by a kind of print ("3" on single
    /// cards).
    void screenRun(const DocumentNumber& order, Date day, const QString& ink, Decimal fronts, Decimal backs,
                   const QString& kind) const {
        books->unitOf(order)
            .open(vytisk::table)
            .insert({{vytisk::doklad, order},
                     {vytisk::stav, "SI"},
                     {vytisk::pkons, fronts},
                     {vytisk::zkons, backs},
                     {vytisk::zadaval, kind + "-ADMIN"},
                     {vytisk::datzada, day},
                     {vytisk::barva, ink}});
    }

    void period(const QString& from, const QString& to, const QString& location) {
        user.retype("oddata", from).retype("dodata", to).retype("lokace", location).press("TAB");
    }

    /// Types the counts of the list's rows by their codes.
    void count(const QHash<QString, QString>& counted) {
        const QStringList codes = user.column("bcmy", "Kód");
        for (int row = 0; row < codes.size(); ++row)
            user.clickCell("bcmy", row, "Skutečnost")
                .press("CTRL+A")
                .type(counted.value(codes[row]))
                .press("ENTER");
    }

    std::vector<DocumentNumber> documents(const QString& module) const {
        std::vector<DocumentNumber> numbers;
        for (const Record& header : openHeaders(books->unit(module)).all())
            if (header[sypohb::doklad].text().startsWith(module))
                numbers.push_back(header[sypohb::doklad]);
        return numbers;
    }

    QStringList lines(const DocumentNumber& document) const {
        QStringList rows;
        for (const Record& line : books->lines(document))
            rows << QString("%1 %2%3").arg(QString(line[skpzhb::kod]).trimmed(),
                                           line[skpzhb::mnoz].toString(3),
                                           line.has("HLAV") && line[skpzhb::hlav] ? " výrobek" : "");
        return rows;
    }

    QStringList withItem(const DocumentNumber& order, const QString& code) const {
        QStringList rows;
        for (const Record& line : books->lines(order))
            if (QString(line[skpzhb::kod]).trimmed() == code)
                rows << QString("%1 %2 %3")
                            .arg(code, line[skpzhb::mnoz].toString(3), czech::date(line[skpzhb::datusk]));
        return rows;
    }

    QString audit() const {
        return fileExists(writeOffAuditFile()) ? readText(writeOffAuditFile()) : QString();
    }

    const DocumentNumber a{"VY0100000001"};
    const DocumentNumber b{"VY0100000002"};
};

// Worked by hand: every code beginning 04S, 06S, 04I, 04N or 06I is an ink of the list, whatever follows;
// 05S-JINA is not. The list is the state at the to date: 04I-AZUR's 3 received on 25.01. are not in its 4.
// With the to date still empty no movement counts and the list is empty.
TEST_F(InkAndMaterialInventory, TheInkListTakesItsFivePrefixesAtTheStateOfTheToDate) {
    stockUp(
        "SI",
        {{"04SX", 1}, {"06S-RED", 1}, {"04I-AZUR", 4}, {"04N-NEON", 2}, {"06I-ZLATA", 5}, {"05S-JINA", 7}});
    books->on(Date(2026, 1, 25));
    books->write("FP", {{"04I-AZUR", 3, 100, "SI"}}, {.partner = "PLASTIKON"});
    open("Inventura SITO barev");
    period("01.01.2026", "", "SI");
    EXPECT_THAT(user.rows("bcmy"), IsEmpty());
    period("01.01.2026", "20.01.2026", "SI");
    EXPECT_THAT(user.column("bcmy", "Kód"),
                ElementsAre("04I-AZUR", "04N-NEON", "04SX", "06I-ZLATA", "06S-RED"));
    EXPECT_THAT(user.column("bcmy", "Stav"), ElementsAre("4,000", "2,000", "1,000", "5,000", "1,000"));
}

// Worked by hand: the thinner 06S-RED lacks 10 (nothing printed with it). Cards printed in the period:
// 04I-AZUR 250 single cards (kind 3) for A, 04N-NEON (20 + 5) × 18 = 450 for B, 06I-ZLATA 300 single cards
// for an order without a header: 1000 in all, 0.01 a card. Assemblies in code order: AZUR 4 + 2.5 → 6.5, NEON
// 6 + 4.5 → 10.5, ZLATA 2 + 3 → 5. Each ink counted at its former state then lacks its thinner share: A takes
// 2.5 of AZUR and B 4.5 of NEON on the days of their runs; ZLATA's 3 stay on the ink, its order having no
// header. The audit line: a line break, the login name in 15 characters, today, ODPIS SITO, the period, SI.
TEST_F(InkAndMaterialInventory, AThinnerGoesIntoTheInksByTheCardsOfSingleCardAndSheetPrinting) {
    stockUp("SI", {{"04I-AZUR", 4}, {"04N-NEON", 6}, {"06I-ZLATA", 2}, {"06S-RED", 10}});
    screenRun(a, Date(2026, 1, 6), "04I-AZUR", 250, 0, "3");
    screenRun(b, Date(2026, 1, 8), "04N-NEON", 20, 5, "1");
    screenRun(DocumentNumber("VY0100000099"), Date(2026, 1, 9), "06I-ZLATA", 300, 0, "3");
    const std::vector<DocumentNumber> earlier = documents("JM");
    open("Inventura SITO barev");
    period("01.01.2026", "20.01.2026", "SI");
    count({{"04I-AZUR", "4"}, {"04N-NEON", "6"}, {"06I-ZLATA", "2"}, {"06S-RED", "0"}});
    user.click("Provést");

    std::vector<DocumentNumber> made = documents("JM");
    made.erase(made.begin(), made.begin() + qsizetype(earlier.size()));
    ASSERT_EQ(made.size(), 3u);
    EXPECT_THAT(lines(made[0]), ElementsAre("04I-AZUR 4.000", "06S-RED 2.500", "04I-AZUR 6.500 výrobek"));
    EXPECT_THAT(lines(made[1]), ElementsAre("04N-NEON 6.000", "06S-RED 4.500", "04N-NEON 10.500 výrobek"));
    EXPECT_THAT(lines(made[2]), ElementsAre("06I-ZLATA 2.000", "06S-RED 3.000", "06I-ZLATA 5.000 výrobek"));
    EXPECT_THAT(withItem(a, "04I-AZUR"), ElementsAre("04I-AZUR 2.500 06.01.2026"));
    EXPECT_THAT(withItem(b, "04N-NEON"), ElementsAre("04N-NEON 4.500 08.01.2026"));
    EXPECT_EQ(audit(), "\r\n" + session().gaktjmeno.leftJustified(15) +
                           " 20.01.2026 ODPIS SITO 01.01.2026 20.01.2026 SI");
}

// Worked by hand: INVENTURY.TXT lists for LA the two codes ZZ-MAT and OVERLAY-LIC: LA lists those and not
// ZY-MAT. OVERLAY-LIC lacks 8; its consumption in the period: 300 on an item of A that is gone and 100 on A's
// line. The first row's part (6) passes on: the second row, the whole remaining total, takes all 8.
TEST_F(InkAndMaterialInventory, AConsumptionWhoseItemIsGoneLeavesItsPartToTheRowsAfterIt) {
    appendText(QDir(startFolder()).filePath("INVENTURY.TXT"), "LA\tZZ-MAT,OVERLAY-LIC\r\n");
    stockUp("LA", {{"ZZ-MAT", 5}, {"ZY-MAT", 5}});
    const Unit stock = books->unit("SK");
    Cursor vouchers = stock.open(skuchb::table);
    const struct {
        const char* line;
        int used;
    } consumed[] = {{"VY010000000100000099", 300}, {"VY010000000100000003", 100}};
    int voucher = 0;
    for (const auto& each : consumed)
        vouchers.insert(
            {{skuchb::cislouc, "ID0100000098" + QString::number(++voucher).rightJustified(8, '0')},
             {skuchb::cislopz, each.line},
             {skuchb::typ, "SK"},
             {skuchb::kod, "OVERLAY-LIC"},
             {skuchb::lokace, "LA"},
             {skuchb::mnoz, each.used},
             {skuchb::datusk, Date(2026, 1, 5)}},
            drawnOn(each.line));
    const QString before = withItem(a, "OVERLAY-LIC").value(0);
    ASSERT_FALSE(before.isEmpty());
    const Decimal book = stockAtDate(stock, "LA", "OVERLAY-LIC", Date(2026, 1, 20));
    open("Inventura materiálu");
    period("01.01.2026", "20.01.2026", "LA");
    EXPECT_THAT(user.column("bcmy", "Kód"), ElementsAre("OVERLAY-LIC", "ZZ-MAT"));
    count({{"OVERLAY-LIC", (book - 8).toString(3).replace('.', ',')}, {"ZZ-MAT", "5"}});
    user.click("Provést");
    const Decimal planned = Decimal::parse(before.section(' ', 1, 1)).value();
    EXPECT_THAT(
        withItem(a, "OVERLAY-LIC"),
        ElementsAre(QString("OVERLAY-LIC %1 %2").arg((planned + 8).toString(3), before.section(' ', 2, 2))));
}

// Worked by hand: the thinner 06S-RED lacks 10 over 1000 cards: AZUR printed 250 single cards for A, NEON 750
// for B. AZUR 4 counted 5 is raised to 4 + 2.5 = 6.5 and so lacks 1.5, which A takes; NEON 6 counted 20 is
// raised to 6 + 7.5 = 13.5, still below its count, and B takes nothing of it.
TEST_F(InkAndMaterialInventory, AnInkCountedAboveItsStateLacksOnlyWhatItsThinnerRaisedItBeyond) {
    stockUp("SI", {{"04I-AZUR", 4}, {"04N-NEON", 6}, {"06S-RED", 10}});
    screenRun(a, Date(2026, 1, 6), "04I-AZUR", 250, 0, "3");
    screenRun(b, Date(2026, 1, 8), "04N-NEON", 500, 250, "3");
    open("Inventura SITO barev");
    period("01.01.2026", "20.01.2026", "SI");
    count({{"04I-AZUR", "5"}, {"04N-NEON", "20"}, {"06S-RED", "0"}});
    user.click("Provést");
    EXPECT_THAT(withItem(a, "04I-AZUR"), ElementsAre("04I-AZUR 1.500 06.01.2026"));
    EXPECT_THAT(withItem(b, "04N-NEON"), IsEmpty());
}

// Worked by hand: OVERLAY-LIC lacks 8; its consumption: 100 on A's line, then 300 on an item that is gone.
// A part left on the gone item would stay on the stock, which would then disagree with the count; so the
// rows whose items remain take the whole shortage, here A's line all 8, as when the gone row comes first.
TEST_F(InkAndMaterialInventory, ALastConsumptionWhoseItemIsGoneLeavesTheWholeShortageToTheRowsBeforeIt) {
    appendText(QDir(startFolder()).filePath("INVENTURY.TXT"), "LA\tOVERLAY-LIC\r\n");
    const Unit stock = books->unit("SK");
    Cursor vouchers = stock.open(skuchb::table);
    int voucher = 0;
    for (const auto& [line, used] : {std::pair{"VY010000000100000003", 100}, {"VY010000000100000099", 300}})
        vouchers.insert(
            {{skuchb::cislouc, "ID0100000097" + QString::number(++voucher).rightJustified(8, '0')},
             {skuchb::cislopz, line},
             {skuchb::typ, "SK"},
             {skuchb::kod, "OVERLAY-LIC"},
             {skuchb::lokace, "LA"},
             {skuchb::mnoz, used},
             {skuchb::datusk, Date(2026, 1, 5)}},
            drawnOn(line));
    const QString before = withItem(a, "OVERLAY-LIC").value(0);
    ASSERT_FALSE(before.isEmpty());
    const Decimal book = stockAtDate(stock, "LA", "OVERLAY-LIC", Date(2026, 1, 20));
    open("Inventura materiálu");
    period("01.01.2026", "20.01.2026", "LA");
    count({{"OVERLAY-LIC", (book - 8).toString(3).replace('.', ',')}});
    user.click("Provést");
    const Decimal planned = Decimal::parse(before.section(' ', 1, 1)).value();
    EXPECT_THAT(
        withItem(a, "OVERLAY-LIC"),
        ElementsAre(QString("OVERLAY-LIC %1 %2").arg((planned + 8).toString(3), before.section(' ', 2, 2))));
}

} // namespace
} // namespace tavelorn
