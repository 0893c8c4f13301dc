// The wire plant's stock-taking of rod at a location, filled, counted by keyboard and carried out, with the
// figures worked by hand: a shortfall partly covered by its layers, a surplus, and the counts read back.

#include "stock/audit/write_off_audit.h"
#include "core/context/session.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "handles/qvtakinv.h"
#include "handles/qvtinv.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/sypohb.h"
#include "handles/sypris.h"
#include "platform/files/files.h"
#include "platform/storage/store.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/pdf_text.h"
#include "support/test_firm.h"
#include "support/test_shell.h"
#include "support/temporary_folder.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"
#include "wire/stocktaking/correction.h"

#include "rod_stock_taking.h"

#include <QFile>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

/// 100 kg of pickled and 30 kg of unpickled rod received at 01 on 2 March, 40 kg of the pickled sold on 20
/// March: on 16 March the books expect 100 and 30, while the pickled layer holds only 60 now.
class StockTaking : public RodStockTaking {
protected:
    StockTaking() {
        sell(Date(2026, 3, 20), batch(40, pickled));
        QFile::remove(writeOffAuditFile());
    }

    void count(int row, const QString& weight) {
        user.clickCell("bcmy", row, "Skutečnost").type(weight).press("ENTER");
    }

    /// The ID documents saved, as "text date: code quantity [batch quantity]...".
    QStringList documents() const {
        QStringList made;
        const Unit stock = books->unit("SK");
        Cursor headers = books->unit("ID").open(sypohb::table, "doklad");
        Cursor serials = stock.open(skschb::table);
        for (const Record& header : headers.startingWith(Prefix{"ID"})) {
            QString line = QString(header[sypohb::popis]) + " " + Date(header[sypohb::phdat]).toKey() + ":";
            for (const Record& item : books->lines(header[sypohb::doklad])) {
                line += " " + QString(item[skpzhb::kod]) + " " + item[skpzhb::mnoz].toString(0);
                QStringList batches;
                for (const Record& serial : serials.all()) {
                    if (serial[skschb::cislopz] == item[skpzhb::cislopz] && !serial[skschb::zruseno])
                        batches << "[" + QString(serial[skschb::scislo]) + " " + serial[skschb::mnoz].toString(0) + "]";
                }
                batches.sort();
                line += " " + batches.join(' ');
            }
            made << line;
        }
        return made;
    }

    int historyRows() const { return books->unit("SK").open(qvtinv::table).all().count(); }
};

TEST_F(StockTaking, ShortfallTakesItsLayersAndACorrectionReceiptOfTheSameDay) {
    fill("16.3.2026");
    EXPECT_THAT(user.column("bcmy", "Specifikace"), ElementsAre("", "M"));
    EXPECT_THAT(user.column("bcmy", "Stav"), ElementsAre("30", "100"));
    count(0, "35");
    count(1, "0");
    user.picture(inRunFolder("inventura.png"));
    user.click("Provést");

    EXPECT_EQ(books->stock(rod), 35) << "the counts, less nothing: the sale of the 20th took the corrected batch";
    EXPECT_THAT(documents(),
                UnorderedElementsAre(
                    "Inventura lokace 01 20260316: " + rod + " 100 [          |M 40] [C9D       |M |  |  | 60]",
                    "Korekce inventury lokace 01 20260316: " + rod + " 40 [          |M 40]",
                    "Inventura lokace 01 20260316: " + rod + " 5 [          | 5]"));
    EXPECT_EQ(historyRows(), 2);
    Cursor history = books->unit("SK").open(qvtinv::table);
    history.top();
    const QString run = history[qvtinv::id];
    EXPECT_THAT(run.toStdString(), testing::MatchesRegex("_[0-9A-Z]{9}"));
    for (const Record& row : history.all())
        EXPECT_EQ(row[qvtinv::id], run);
    EXPECT_THAT(readText(writeOffAuditFile()).toStdString(), testing::EndsWith("ODPIS SKLAD 16.03.2026 01"));
}

TEST_F(StockTaking, PrintShowsTheDayThePlantAndTheLocationOverTheList) {
    fill("16.3.2026");
    count(0, "35");
    const QString file = inRunFolder("inventura.pdf");
    user.click("Tisk").click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
    const QString text = pdfText(file, true);
    for (const char* shown : {"Data zpracovat k datu: 16.03.2026", "Provoz: Válcovaný drát", "Sklad: 01", "Celkem"})
        EXPECT_THAT(text.toStdString(), testing::HasSubstr(shown));
    EXPECT_THAT(text.simplified().toStdString(), testing::HasSubstr("30 0,00 0,00 35"));
    EXPECT_THAT(text.simplified().toStdString(), testing::HasSubstr("130 135")) << "the totals";
}

TEST_F(StockTaking, LastRunBringsTheCountsBack) {
    fill("16.3.2026");
    count(0, "35");
    count(1, "0");
    user.click("Provést");
    fill("16.3.2026");
    user.click("Načíst poslední");
    EXPECT_THAT(user.column("bcmy", "Skutečnost"), ElementsAre("35", "0"));
}

TEST_F(StockTaking, ChangedDayRefillsAndKeepsTheCountsOfTheFirst) {
    fill("16.3.2026");
    count(0, "28");
    user.type("dodata", "1.3.2026").press("ENTER");
    EXPECT_TRUE(user.rows("bcmy").empty()) << "nothing was received by the 1st";
    Cursor counts = books->unit("SK").open(qvtakinv::table);
    std::vector<QString> kept;
    for (const Record& row : counts.all())
        kept.push_back(QString(row[qvtakinv::spec]) + "=" + row[qvtakinv::skut].toString(0) + "@" +
                       Date(row[qvtakinv::datum]).toKey());
    EXPECT_THAT(kept, UnorderedElementsAre("=28@20260316", "M=100@20260316"));
}

TEST_F(StockTaking, DayWhoseBookingFallsOutsideThePeriodIsRefusedWithNothingWritten) {
    fill("8.1.2026");
    user.click("Provést").sees("mimo účetní období").press("ENTER");
    EXPECT_EQ(historyRows(), 0);
    EXPECT_FALSE(QFile::exists(writeOffAuditFile()));
    EXPECT_EQ(user.title(), "Inventura") << "the window stays with its list";
}

TEST_F(StockTaking, RefusedDocumentIsToldAndNothingIsWritten) {
    Cursor partners = books->unit("FV").open(obprtn::table);
    ASSERT_TRUE(partners.locate([](const Record& row) { return row[obprtn::kod] == "INVENTURA"; }));
    partners.remove();
    fill("16.3.2026");
    count(1, "0");
    user.click("Provést").sees("Partner není v seznamu").press("ENTER");
    EXPECT_EQ(historyRows(), 0);
    EXPECT_FALSE(QFile::exists(writeOffAuditFile()));
    EXPECT_TRUE(documents().isEmpty());
    EXPECT_THAT(user.column("bcmy", "Skutečnost"), ElementsAre("30", "0")) << "the window keeps its counts";
}

/// The issue draws on the correction receipt saved just before it: when the issue's save fails, the receipt
/// is taken back, so that no stock comes of nothing.
TEST_F(StockTaking, CorrectionReceiptDoesNotOutliveAFailedIssue) {
    fill("16.3.2026");
    count(1, "0");
    // The third item written is the issue's: the correction receipt's and its delivery's come first.
    int items = 0;
    setWriteFault([&](const QString& table) {
        if (table.startsWith("SKUCHB", Qt::CaseInsensitive) && ++items == 3)
            throw Error("Zápis do " + table + " se nezdařil.");
    });
    user.click("Provést").sees("se nezdařil").press("ENTER").sees("stornována").press("ENTER");
    setWriteFault({});
    EXPECT_EQ(books->stock(rod), 90) << "as before the stock-taking";
}

TEST_F(StockTaking, FilterFieldsShowTheRowsOfTheirCodes) {
    fill("16.3.2026");
    const std::vector<std::pair<QString, int>> cases{{"055", 2}, {"0550", 2}, {"056", 0}, {"", 2}};
    for (const auto& [diameter, shown] : cases) {
        user.type("pru", diameter).press("ENTER");
        EXPECT_EQ(int(user.rows("bcmy").size()), shown) << diameter.toStdString();
    }
}

/// Annealed coils at 01 without an annealing plant there: counted by their text's annealed mark, each
/// under its first 19 characters, less what was drawn from them by the day.
TEST_F(StockTaking, AnnealingCountsAnnealedCoilsLessTheirConsumption) {
    const QString annealed = "H0200K0800";
    const QString drawn = "H0250K0800TR";
    for (const QString& code : {annealed, drawn})
        books->addItem(code, {{skcisl::serno, true}, {skcisl::nunisc, true}, {skcisl::mjedn, "kg"}});
    books->on(Date(2026, 3, 3));
    books->write("FP", {{.kod = annealed, .mnoz = 100, .price = 30, .serialNumbers = {"C9D       |M |Z |TA|"},
                         .serialForWhole = true},
                        {.kod = drawn, .mnoz = 50, .price = 30, .serialNumbers = {"C9D       |M |  |TA|"},
                         .serialForWhole = true}});
    for (const auto& [day, weight] : {std::pair{Date(2026, 3, 10), 30}, std::pair{Date(2026, 3, 20), 25}}) {
        books->on(day);
        const DocumentNumber sale = books->write(
            "OP", {{.kod = annealed, .mnoz = weight, .price = 40, .serialNumbers = {"C9D       |M |Z |TA|"},
                    .serialForWhole = true}});
        books->permit(sale);
        books->deliver(sale);
    }
    const CountList list =
        fillCounts(books->unit("SK"), {Date(2026, 3, 16), "01", *kindOfCaption("Žíhárna")});
    ASSERT_EQ(list.rows().size(), 1u) << "the coil that is not annealed is not counted";
    EXPECT_EQ(list.rows()[0].kod, annealed);
    EXPECT_EQ(list.rows()[0].spec, "C9D       |M |Z |TA");
    EXPECT_EQ(list.rows()[0].stav, 70) << "the sale after the day is not subtracted";
}

/// The drawing plant's coils at 01 less what was drawn from them by the day, wherever the consumption
/// stands among the FIFO rows: before its receipt too, and under a batch text of its own, which makes a row
/// of the list after those of the receipts.
TEST(StockTakingFill, SubtractsEachReceiptsConsumptionsWhereverTheyStand) {
    const TestFirm firm({registerRules, registerUi, registerDocuments});
    const QString plain = "C9D       |M |  |TA|", unpickled = "C9D       |  |  |TA|";
    const QString annealed = "C9D       |M |Z |TA|";
    struct Row {
        QString kod;
        QString scislo;
        Date datum;
        QString cislozb;
        QString odkazzb; ///< empty for a receipt
        int mnoz;
    };
    const std::vector<Row> rows{
        {"H0250K0800TR", plain, Date(2026, 3, 5), "DL010000000000000001", "DL010000000000000002", 10},
        {"H0250K0800TR", plain, Date(2026, 3, 1), "DL010000000000000002", "", 100},
        {"H0250K0800TR", unpickled, Date(2026, 3, 10), "DL010000000000000003", "DL010000000000000002", 15},
        {"H0250K0800TR", plain, Date(2026, 3, 20), "DL010000000000000004", "DL010000000000000002", 20},
        {"H0300K0800TR", plain, Date(2026, 3, 2), "DL010000000000000005", "", 50},
        {"H0300K0800TR", annealed, Date(2026, 3, 3), "DL010000000000000006", "DL010000000000000005", 5},
        {"H0300K0800TR", plain, Date(2026, 3, 4), "DL010000000000000007", "DL010000000000000005", 7},
    };
    Cursor fifo = firm.unit("SK").open(skrohb::table);
    for (const Row& row : rows) {
        fifo.insert({{skrohb::lokace, "01"},
                     {skrohb::kod, row.kod},
                     {skrohb::scislo, row.scislo},
                     {skrohb::datum, row.datum}},
                    asSupplied());
        fifo.update({{skrohb::cisloro, row.cislozb.right(12)},
                     {skrohb::cislopz, "FP01" + row.cislozb.mid(4)},
                     {skrohb::cislozb, row.cislozb},
                     {skrohb::odkazzb, row.odkazzb},
                     {skrohb::skstr, row.odkazzb.isEmpty()},
                     {skrohb::mnoz, Decimal(row.mnoz)}},
                    asSupplied());
    }
    const CountList list = fillCounts(firm.unit("SK"), {Date(2026, 3, 16), "01", *kindOfCaption("Tažírna")});
    using Counted = std::tuple<QString, QString, Decimal>;
    std::vector<Counted> counted;
    for (const CountRow& row : list.rows())
        counted.emplace_back(row.kod, row.spec, row.stav);
    // 100 less 10 drawn before the receipt's row and not the 20 after the day; 50 less 7, not the 5 of an
    // annealed coil, which the drawing plant does not count; the 15 drawn as unpickled under its own text.
    const std::vector<Counted> expected{{"H0250K0800TR", "C9D       |M |  |TA", 90},
                                        {"H0300K0800TR", "C9D       |M |  |TA", 43},
                                        {"H0250K0800TR", "C9D       |  |  |TA", -15}};
    EXPECT_EQ(counted, expected);
}

TEST(StockTakingPostingDate, FollowsTheDayOfTheMonth) {
    const std::vector<std::pair<Date, Date>> cases{
        {Date(2026, 3, 10), Date(2026, 2, 28)},
        {Date(2026, 3, 16), Date(2026, 3, 16)},
        {Date(2026, 12, 27), Date(2026, 12, 31)},
        {Date(2026, 12, 15), Date(2026, 11, 30)},
    };
    for (const auto& [day, posted] : cases)
        EXPECT_EQ(postingDate(day), posted) << day.toKey();
}

TEST(StockTakingBatchText, FollowsTheKindAndTheLocation) {
    struct Case {
        QString kind;
        QString location;
        QString spec;
        bool correction;
        QString text;
    };
    const std::vector<Case> cases{
        {"V", "01", "M", true, "          |M"},
        {"P", "01", "X", false, "          |  |  |ZN|"},
        {"Ž", "02", " AB", true, "          |  |AB|  |"},
        {"Ž", "01", "C9D", true, "C9D       |  |Z |  |"},
        {"T", "02", "HL", false, "          |  |  |HL|"},
        {"T", "05", "C9D", true, "          C9D"},
        {"T", "05", "C9D", false, "C9D"},
    };
    for (const Case& c : cases) {
        const CountRequest request{Date(2026, 3, 16), c.location, {"", c.kind, 0}};
        EXPECT_EQ(receiptBatchText(request, c.spec, c.correction), c.text) << c.kind << " " << c.location;
    }
}

/// Worked by hand: 50 kg more of the pickled rod received on the 18th, after the day. The shortfall of the
/// pickled 100 on the 16th takes the 60 left in the layer of the 2nd, not the later layer, and the
/// correction batch brings the other 40, as though the later layer were not there.
TEST_F(StockTaking, ALayerReceivedAfterTheDayIsNotTaken) {
    books->on(Date(2026, 3, 18));
    books->write("FP", {batch(50, pickled)});
    fill("16.3.2026");
    ASSERT_THAT(user.column("bcmy", "Stav"), ElementsAre("30", "100"));
    count(1, "0");
    user.click("Provést");
    EXPECT_THAT(documents(),
                UnorderedElementsAre(
                    "Inventura lokace 01 20260316: " + rod + " 100 [          |M 40] [C9D       |M |  |  | 60]",
                    "Korekce inventury lokace 01 20260316: " + rod + " 40 [          |M 40]"));
}

/// Two batches of one drawn coil at 01, where no drawing plant stands: 10 kg of SAE1008 received first, then
/// 10 kg of C9D. "Tažírna" lists them as two rows, C9D first. Both counted 0: the C9D row takes the first
/// layer recorded, the SAE1008 one, whole; the SAE1008 row finds that layer taken by the run and takes the
/// C9D layer. No correction is needed and the coil's stock is 0.
TEST_F(StockTaking, TwoRowsOnOneLayerTakeNoMoreThanItHolds) {
    const QString coil = "H0200K0800TR";
    const QString sae = "SAE1008   |M |  |TA|", c9d = "C9D       |M |  |TA|";
    books->addItem(coil, {{skcisl::serno, true}, {skcisl::nunisc, true}, {skcisl::mjedn, "kg"}});
    books->on(Date(2026, 3, 3));
    for (const QString& text : {sae, c9d})
        books->write("FP", {{.kod = coil, .mnoz = 10, .price = 20, .serialNumbers = {text}, .serialForWhole = true}});
    books->on(Date(2026, 3, 16));
    open();
    user.type("lokace", "01").press("ENTER");
    user.pick("druh", "Tažírna").press("ENTER");
    user.press("CTRL+A").type("16.3.2026").press("ENTER");
    ASSERT_THAT(user.column("bcmy", "Specifikace"), ElementsAre("C9D       |M |  |TA", "SAE1008   |M |  |TA"));
    count(0, "0");
    count(1, "0");
    user.click("Provést");
    EXPECT_THAT(documents(), ElementsAre("Inventura lokace 01 20260316: " + coil + " 10 [" + sae + " 10] " + coil +
                                         " 10 [" + c9d + " 10]"));
    EXPECT_EQ(books->stock(coil), 0);
}

/// "Trablec" books by units of measure: beside the rod, 50 rolls of a tape whose card keeps no serial
/// numbers, received on the 3rd. The rod counted as expected and the tape 45 give one issue of 5 rolls
/// without batches, and no correction receipt.
TEST_F(StockTaking, TrablecIssuesWithoutBatchesAndNeverCorrects) {
    openTable(sypris::table)
        .insert({{sypris::jmeno, session().gaktjmeno},
                 {sypris::modul, "VY"},
                 {sypris::typ, "L"},
                 {sypris::pravo, "RUZORIZERU"},
                 {sypris::val, ".T."}});
    books->addItem("PASKA", {{skcisl::mjedn, "ks"}});
    books->on(Date(2026, 3, 3));
    books->write("FP", {{.kod = "PASKA", .mnoz = 50, .price = 4}});
    books->on(Date(2026, 3, 16));
    open();
    ASSERT_EQ(user.text("druh"), "Trablec");
    user.type("lokace", "01").press("ENTER");
    user.press("CTRL+A").type("16.3.2026").press("ENTER");
    ASSERT_THAT(user.column("bcmy", "Kód"), ElementsAre("PASKA", rod));
    ASSERT_THAT(user.column("bcmy", "Stav"), ElementsAre("50", "130"));
    count(0, "45");
    user.click("Provést");
    EXPECT_THAT(documents(), ElementsAre("Inventura lokace 01 20260316: PASKA 5 "));
}

} // namespace
} // namespace tavelorn
