// The mesh plant's page at its edges, in a firm made from the sample wire works: the grid as it starts, what
// a saved line writes and leaves, a line without a coefficient, a first line that is not saved, the length
// under TRABLEC, and a reopened line whose order another user removed.

#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "handles/sypohb.h"
#include "handles/vykazy.h"
#include "platform/files/files.h"
#include "shift_statements.h"
#include "support/offered_rights.h"
#include "ui/launchers/launchers.h"

namespace tavelorn {
namespace {

const QString meshWire = "H0200K0800ZN"; // 600 kg at SI, the mesh plant's location

/// The sample firm's mesh plant SIT, which pays 0.80 Kč a metre of mesh.
class MeshPageEdges : public ShiftStatements {
protected:
    void open() { openShift("SIT", "Pokorný Josef"); }

    Decimal wireIssued(const DocumentNumber& order) const {
        for (const Record& item : books->lines(order))
            if (item[skpzhb::kod] == meshWire && !item[skpzhb::skstr])
                return item[skpzhb::mnoz];
        ADD_FAILURE() << "no wire issue";
        return {};
    }

    /// A shift of one mesh, 100 m issuing 15 kg of wire, saved, and its statement opened again as the
    /// statements' browser opens it. Its order, empty when the save stored no one row with an order.
    DocumentNumber savedAndReopened() {
        open();
        weave(0, "1000", "50", "25", "100", "0,15");
        save();
        const std::vector<Record> rows = statements();
        EXPECT_EQ(rows.size(), 1u);
        if (rows.size() != 1)
            return {};
        const DocumentNumber order = rows[0][vykazy::doklad];
        user.closeWindow();
        user.start([] { showNamedWindow("wqvt02", "qvt02", {Value("SIT"), Value(1)}); });
        return order;
    }

    /// What the batch rows of the order's wire issue hold.
    Decimal wireInBatches(const DocumentNumber& order) const {
        Decimal sum;
        for (const Record& item : books->lines(order)) {
            if (item[skpzhb::kod] != meshWire || item[skpzhb::skstr])
                continue;
            for (const Record& serial : books->unitOf(order).open(skschb::table).all())
                if (serial[skschb::cislopz] == item[skpzhb::cislopz] && !serial[skschb::zruseno])
                    sum += serial[skschb::mnoz];
        }
        return sum;
    }
};

// Twenty lines of kind O under the nine columns in their order.
TEST_F(MeshPageEdges, TheGridStartsWithTwentyMeshesOfKindO) {
    open();
    EXPECT_EQ(user.headers("seznam"), (QStringList{"Průměr vstupu", "Provedení", "Výška", "Oko", "Délka",
                                                   "Množství", "Stroj", "Koeficient", "Druh"}));
    EXPECT_EQ(user.rows("seznam").size(), 20u);
    for (const QString& kind : user.column("seznam", "Druh"))
        EXPECT_EQ(kind.trimmed(), "O");
}

// Two meshes: the first row carries the hours, the order, the machine, the plant's location and the length,
// and leaves the serial text, the drawing type and the granulate empty; its order's text is the input choice
// H-ZN and it issues 100 × 0.15 × 1000 / 1000 = 15 kg of wire. Then every line is blank, the order number
// cleared and the hours kept.
TEST_F(MeshPageEdges, ASavedShiftWritesItsRowsAndBlanksTheGrid) {
    open();
    user.retype("zakazka", "Z1");
    weave(0, "1000", "50", "25", "100", "0,15");
    weave(1, "1500", "60", "10", "40", "0,2");
    user.retype("mu", "7,5");
    save();
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 2u);
    const Record& first = rows[0];
    EXPECT_EQ(first[vykazy::provoz], "SIT");
    EXPECT_EQ(first[vykazy::zakazka], "Z1");
    EXPECT_EQ(first[vykazy::stroj], "R1");
    EXPECT_EQ(first[vykazy::lokace], "SI");
    EXPECT_EQ(first[vykazy::omnoz], Decimal(100));
    EXPECT_EQ(first[vykazy::pruvlakm1], Decimal(25));
    EXPECT_EQ(first[vykazy::muh], Decimal(75) / 10);
    EXPECT_EQ(first[vykazy::zadaval], session().gaktjmeno);
    EXPECT_EQ(first[vykazy::id], Decimal(1));
    EXPECT_EQ(first.padded(vykazy::oscislo).trimmed(), "");
    EXPECT_EQ(first.padded(vykazy::iscislo).trimmed(), "");
    EXPECT_EQ(first[vykazy::typtahu], "");
    EXPECT_EQ(first[vykazy::gkod], "");
    EXPECT_EQ(rows[1][vykazy::muh], Decimal(0));
    EXPECT_EQ(rows[1][vykazy::odist], Decimal(2) / 10);
    const DocumentNumber order = first[vykazy::doklad];
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(books->header(order)[sypohb::vcislo], "H-ZN");
    EXPECT_EQ(books->header(order)[sypohb::kssest], Decimal(100));
    EXPECT_EQ(wireIssued(order), Decimal(15));
    // 40 m × 0.2 × 1500 / 1000.
    ASSERT_FALSE(rows[1][vykazy::doklad].isEmpty());
    EXPECT_EQ(wireIssued(rows[1][vykazy::doklad]), Decimal(12));

    EXPECT_EQ(user.rows("seznam").size(), 20u);
    for (const QString& quantity : user.column("seznam", "Množství"))
        EXPECT_EQ(quantity.trimmed().remove('0').remove(','), "");
    EXPECT_EQ(user.text("zakazka"), "");
    EXPECT_EQ(user.text("mu"), "7,50");
}

// Line 1 has 100 m on R1 and no diameter, line 2 a whole mesh of 40 m: the wage asked is 140 × 0.80 =
// 112,00 Kč, and only line 2 is saved.
TEST_F(MeshPageEdges, ALineWithoutADiameterCountsInTheWageButIsNotSaved) {
    open();
    cell(0, "Množství", "100");
    choose(0, "Stroj", "stroj", "R1");
    weave(1, "1500", "60", "10", "40", "0,2");
    user.pressAccessKey("Uložit").sees("Úkolový výdělek činí");
    EXPECT_TRUE(user.isAsked("112,00 Kč"));
    user.click("OK");
    while (user.isAsked("nemá skladovou kartu"))
        user.click("OK");
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][vykazy::omnoz], Decimal(40));
}

// The shift's hours are stored once, on the first row saved: with line 1 not saved they go to the row of
// line 2 rather than being lost.
TEST_F(MeshPageEdges, AnUnsavedFirstLinePutsTheHoursOnTheFirstSavedRow) {
    open();
    cell(0, "Množství", "100");
    weave(1, "1500", "60", "10", "40", "0,2");
    user.retype("mu", "7,5");
    save();
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][vykazy::muh], Decimal(75) / 10);
}

// Under TRABLEC the length leaves the code, but for 15, which follows the suffix; it is stored in every case.
TEST_F(MeshPageEdges, UnderTrablecOnlyTheLengthFifteenEntersTheCode) {
    grantOffered(shell, "TRABLEC", true, {.module = "VY"});
    open();
    weave(0, "1000", "50", "25", "10", "0,15");
    weave(1, "1000", "50", "15", "10", "0,15");
    save();
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][vykazy::okod], "O0200X1000X50ZN");
    EXPECT_EQ(rows[0][vykazy::pruvlakm1], Decimal(25));
    EXPECT_EQ(rows[1][vykazy::okod], "O0200X1000X50ZN15");
    EXPECT_EQ(rows[1][vykazy::pruvlakm1], Decimal(15));
}

// A mesh with no coefficient and one with no height are saved, each with its order, and issue 0 kg of wire.
TEST_F(MeshPageEdges, NoCoefficientOrNoHeightIssuesNoWire) {
    open();
    weave(0, "1000", "50", "25", "100", "0");
    weave(1, "0", "50", "25", "100", "0,15");
    save();
    if (user.isAsked("Nic nebylo uloženo")) {
        ADD_FAILURE() << "the save was refused";
        user.press("ENTER");
    }
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 2u);
    for (const Record& row : rows) {
        SCOPED_TRACE(QString(row[vykazy::okod]).toStdString());
        EXPECT_EQ(row[vykazy::omnoz], Decimal(100));
        ASSERT_FALSE(row[vykazy::doklad].isEmpty());
        EXPECT_EQ(wireIssued(row[vykazy::doklad]), Decimal(0));
    }
}

// 100 m issuing 15 kg, reopened and raised to 200 m: the statement and its order say 200, the wire issue now
// 200 × 0.15 × 1000 / 1000 = 30 kg, while its batch rows still hold the 15 kg taken at first. The window
// closes.
TEST_F(MeshPageEdges, AReopenedLineRewritesItsIssueButNotItsBatches) {
    const DocumentNumber order = savedAndReopened();
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(wireInBatches(order), Decimal(15));
    cell(0, "Množství", "200");
    save();
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Výrobní operace")));
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][vykazy::omnoz], Decimal(200));
    EXPECT_EQ(rows[0][vykazy::doklad], order);
    EXPECT_EQ(books->header(order)[sypohb::kssest], Decimal(200));
    EXPECT_EQ(wireIssued(order), Decimal(30));
    EXPECT_EQ(wireInBatches(order), Decimal(15));
}

// 100 m issuing 15 kg, reopened and raised to 200 m while another user removes its order: the save rewrites
// the statement row alone, 200 m of O0200X1000X50X25ZN from the same wire, still naming the order, and says
// that the order is not there. The order is not made anew and no other is made; its items stay as stored,
// the wire issue at 15 kg rather than 30, and the stock of the wire and of the mesh at SI stays where the
// first save left it. The window closes and opens no order.
TEST_F(MeshPageEdges, AReopenedLineWhoseOrderWasRemovedRewritesItsRowAlone) {
    const DocumentNumber order = savedAndReopened();
    ASSERT_FALSE(order.isEmpty());
    cell(0, "Množství", "200");

    const Unit unit = books->unitOf(order);
    {
        Cursor headers = openHeaders(unit);
        ASSERT_TRUE(headers.seek(order));
        headers.remove();
    }
    const QString mesh = "O0200X1000X50X25ZN";
    const auto stock = [this](const QString& code) {
        const Record state = books->state(code, "SI");
        return QStringList{state[skstlo::stav].toString(3), state[skstlo::povvyd].toString(3),
                           state[skstlo::blkvyd].toString(3)} +
               books->layers(code, "SI");
    };
    const QStringList wireBefore = stock(meshWire);
    const QStringList meshBefore = stock(mesh);
    const std::vector<Record> items = books->lines(order);
    const auto orders = openHeaders(unit).all().count();

    user.pressAccessKey("Uložit").sees("Úkolový výdělek činí").click("OK");
    user.sees("Hledaný doklad nebo záznam neexistuje.").click("OK");

    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][vykazy::omnoz], Decimal(200));
    EXPECT_EQ(rows[0].padded(vykazy::okod).trimmed(), mesh);
    EXPECT_EQ(rows[0][vykazy::ikod], meshWire);
    EXPECT_EQ(rows[0][vykazy::odist], Decimal(15) / 100);
    EXPECT_EQ(rows[0][vykazy::pruvlakm1], Decimal(25));
    EXPECT_EQ(rows[0][vykazy::doklad], order);

    EXPECT_FALSE(openHeaders(unit).seek(order)) << "the removed order made anew";
    EXPECT_EQ(openHeaders(unit).all().count(), orders);
    const std::vector<Record> now = books->lines(order);
    ASSERT_EQ(now.size(), items.size());
    for (size_t at = 0; at < items.size(); ++at) {
        SCOPED_TRACE(QString(items[at][skpzhb::kod]).toStdString());
        EXPECT_EQ(now[at][skpzhb::mnoz], items[at][skpzhb::mnoz]);
        EXPECT_EQ(now[at][skpzhb::mnpovo], items[at][skpzhb::mnpovo]);
        EXPECT_EQ(now[at][skpzhb::mnobje], items[at][skpzhb::mnobje]);
    }
    EXPECT_EQ(wireIssued(order), Decimal(15));
    EXPECT_EQ(stock(meshWire), wireBefore);
    EXPECT_EQ(stock(mesh), meshBefore);

    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Výrobní operace")));
    for (const QString& title : user.windows())
        EXPECT_FALSE(title.contains(order.text())) << title.toStdString();
}

// The mesh's save hands the price function the plant, the shift, the worker, the empty speed as two blanks,
// false and the date: at 2 Kč, 40 m are told as 80,00 Kč.
TEST_F(MeshPageEdges, TheSaveHandsThePriceTheShiftAndTheWorker) {
    writeBytes(session().firm().folder() + "QVTCENY.PRG",
               QByteArray(R"(FUNCTION urci_qvt_cenu(a1, a2, a3, a4, a5, a6)
    IF a1 == "SIT" .AND. ALLTRIM(a2) == "R" .AND. SUBSTR(a3, 1, 6) == "Pokorn" .AND. a4 == "  " .AND. LEN(a4) == 2 .AND. a5 == .F. .AND. a6 == {^2026-03-02}
        RETURN 2
    ENDIF
RETURN 0
)"));
    open();
    weave(0, "1500", "60", "10", "40", "0,2");
    user.pressAccessKey("Uložit").sees("Úkolový výdělek činí");
    EXPECT_TRUE(user.isAsked("80,00 Kč"));
    user.click("Zrušit");
    EXPECT_TRUE(statements().empty());
}

// 100 m woven from 2.00 mm wire, received at SI with its save, reopened with the diameter 2.50: no stock of
// that diameter lies at SI, so the line's input would be the first card of it, H0250K0800TR, and the mesh
// O0250X1000X50X25ZN, whose card the save offers to make, as for a new line. The order's product is received
// already under O0200X1000X50X25ZN, and goods received keep their code: the save is refused with the stock
// rules' message, and the statement row and the order stay as they were, the 15 kg issue of the former wire
// and no other.
TEST_F(MeshPageEdges, AReopenedLineWhoseProductWasReceivedKeepsItsCode) {
    const DocumentNumber order = savedAndReopened();
    ASSERT_FALSE(order.isEmpty());
    cell(0, "Průměr vstupu", "2,5");
    user.pressAccessKey("Uložit").sees("Úkolový výdělek činí").click("OK");
    ASSERT_TRUE(user.isAsked("O0250X1000X50X25ZN nemá skladovou kartu"));
    user.click("OK");
    user.sees("Zboží O0200X1000X50X25ZN na lokaci SI už bylo dodáno, proto nelze změnit jeho kód")
        .click("OK");

    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][vykazy::ikod], meshWire);
    EXPECT_EQ(rows[0].padded(vykazy::okod).trimmed(), QString("O0200X1000X50X25ZN"));
    EXPECT_EQ(rows[0][vykazy::doklad], order);
    EXPECT_EQ(wireIssued(order), Decimal(15));
    Cursor headers = books->unitOf(order).open(sypohb::table, "doklad");
    ASSERT_TRUE(headers.seek(order));
    EXPECT_EQ(headers[sypohb::kodsest].trimmed(), "O0200X1000X50X25ZN");
    QStringList codes;
    for (const Record& item : books->lines(order))
        codes << item[skpzhb::kod].trimmed();
    EXPECT_FALSE(codes.contains("H0250K0800TR")) << codes.join(", ").toStdString();
    EXPECT_TRUE(codes.contains("O0200X1000X50X25ZN")) << codes.join(", ").toStdString();
}

} // namespace
} // namespace tavelorn
