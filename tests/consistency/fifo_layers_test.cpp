// What was drawn from each receipt's FIFO layers against what it received and what remains, and the layer
// each draw of an issue comes from.
#include "consistency/planted_rows.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"

namespace tavelorn {
namespace {

using enum ConsistencyTest;
using testing::ElementsAre;
using testing::MatchesRegex;

class FifoLayers : public PlantedRows {
protected:
    /// The first FIFO row that a movement of this document made.
    Cursor fifoRow(const DocumentNumber& note) const { return row(skrohb::table, "cislozb", {note}); }
    DocumentNumber issue(Decimal mnoz) {
        const DocumentNumber order = books.write("OP", {{"A1", mnoz, 200}});
        books.permit(order);
        return books.deliver(order);
    }
    static QStringList body(const TestResult& result) {
        const QStringList all = simpleLines(result.report);
        return all.mid(all.indexOf("Kontrola příjmů"));
    }
    static QString layerLine(const QString& key, const char* zbyva, const char* mnoz, const char* zbcena,
                             const char* value) {
        return key + " | " + zbyva + " -> " + mnoz + " | " + zbcena + " -> " + value;
    }
    QStringList layers(const QString& key) const {
        QStringList found;
        Cursor rows = books.unit("SK").open(skrohb::table, "cislozb");
        for (bool more = rows.seekKey({key}); more && rows[skrohb::cislozb] == key; more = rows.next())
            found << rows[skrohb::mnoz].toString() + ' ' + rows[skrohb::skcena].toString() + ' ' +
                         rows[skrohb::zbyva].toString() + ' ' + rows[skrohb::zbcena].toString();
        return found;
    }
};

// A receipt whose draws and remainder add up is left as its draws left it. The FIFO rules draw a receipt's
// first open layer first, so 3 drawn from layers of 4 and 6 leave 1 + 6; spreading the 7 anew from the first
// layer (4 + 3) would undo that order and, where the layers' unit values differ, the value of later issues.
TEST_F(FifoLayers, AConsistentReceiptKeepsItsRemainderOnTheLayersItsDrawsLeft) {
    endsBalanced = false;
    books.write("FP", {{"A1", 10, 100}});
    const DocumentNumber receipt = books.lastSave().deliveryNotes.at(0);
    issue(3);
    Cursor layer = fifoRow(receipt);
    const QString key = layer[skrohb::cislozb];
    layer.insert(Record(layer.record())
                     .set(Changes{{skrohb::cisloro, "X1"},
                                  {skrohb::mnoz, 6},
                                  {skrohb::skcena, 600},
                                  {skrohb::zbyva, 6},
                                  {skrohb::zbcena, 600}}),
                 damage);
    plant(fifoRow(receipt),
          {{skrohb::mnoz, 4}, {skrohb::skcena, 400}, {skrohb::zbyva, 1}, {skrohb::zbcena, 100}});
    const QStringList clean{"Kontrola příjmů", "Kontrola výdejů"};

    EXPECT_EQ(body(run(TESTFIFO)), clean);
    EXPECT_EQ(body(run(TESTFIFO, {.repair = true})), clean);
    EXPECT_THAT(layers(key), ElementsAre("4 400 1 100", "6 600 6 600"));
}

TEST_F(FifoLayers, AnIssueWithoutDrawsAndAReceiptDrawnMoreThanReceivedAreOnlyReported) {
    // 10 received at 100 and 3 issued: with the issue's draw gone the receipt has 0 drawn against 10 - 7 and
    // is made whole again (10, 1000), and the issue is without draws. 4 more received, of which the layer
    // says 2, and 3 drawn: more drawn than received, which is told alone.
    endsBalanced = false;
    books.write("FP", {{"A1", 10, 100}});
    const DocumentNumber first = books.lastSave().deliveryNotes.at(0);
    const DocumentNumber issued = issue(3);
    const QString issueKey = fifoRow(issued)[skrohb::cislozb], firstKey = fifoRow(first)[skrohb::cislozb];
    fifoRow(issued).remove(damage);
    books.on(Date(2026, 3, 3)).write("FP", {{"A2", 4, 100}});
    const DocumentNumber second = books.lastSave().deliveryNotes.at(0);
    const QString secondKey = fifoRow(second)[skrohb::cislozb];
    const DocumentNumber drawn = [&] {
        const DocumentNumber order = books.write("OP", {{"A2", 3, 200}});
        books.permit(order);
        return books.deliver(order);
    }();
    plant(fifoRow(second),
          {{skrohb::mnoz, 2}, {skrohb::skcena, 200}, {skrohb::zbyva, 1}, {skrohb::zbcena, 100}});
    const QStringList lines{"Kontrola příjmů",
                            firstKey + " A1 | 0,000 10,000 7,000 | 0,00 1000,00 700,00",
                            layerLine(firstKey, "7,000", "10,000", "700,00", "1000,00"),
                            secondKey + " A2 | 3,000 2,000 1,000 | 300,00 200,00 100,00",
                            "Kontrola výdejů",
                            "Nenalezen výdej " + issueKey + " v rámci skladové FIFO"};

    EXPECT_EQ(body(run(TESTFIFO)), lines);
    EXPECT_THAT(layers(firstKey), ElementsAre("10 1000 7 700"));
    EXPECT_EQ(body(run(TESTFIFO, {.repair = true})),
              QStringList({lines[0], lines[1], lines[2] + "@@", lines[3], lines[4], lines[5]}));
    EXPECT_THAT(layers(firstKey), ElementsAre("10 1000 10 1000"));
    EXPECT_THAT(layers(secondKey), ElementsAre("2 200 1 100"));
    EXPECT_EQ(fifoRow(drawn)[skrohb::odkazzb], secondKey);
}

TEST_F(FifoLayers, ADrawWithoutItsLayerIsSplitOverTheOpenLayersInTheirOrder) {
    // 4 received on 2 March and 10 on 3 March, 10 issued as one draw of value 100 and accounting value 80
    // that names no layer. It keeps the 4 of the older layer and a new draw "TF" of 6 takes the newer layer's
    // 6, which keeps 4 at 1000 * 4 / 10 = 400. The accounting values are shared by quantity (32 and 48); the
    // stock values are those of the layers drawn (400 and 600), so that the receipts are found whole on the
    // next run.
    endsBalanced = false;
    books.write("FP", {{"A1", 4, 100}});
    const QString older = fifoRow(books.lastSave().deliveryNotes.at(0))[skrohb::cislozb];
    books.on(Date(2026, 3, 3)).write("FP", {{"A1", 10, 100}});
    const QString newer = fifoRow(books.lastSave().deliveryNotes.at(0))[skrohb::cislozb];
    const DocumentNumber issued = issue(10);
    const QString issueKey = fifoRow(issued)[skrohb::cislozb];
    Cursor second = fifoRow(issued);
    second.next();
    ASSERT_EQ(second[skrohb::cislozb], issueKey);
    second.remove(damage);
    plant(fifoRow(issued),
          {{skrohb::odkazzb, ""}, {skrohb::mnoz, 10}, {skrohb::skcena, 100}, {skrohb::uccena, 80}});
    plant(row(skrohb::table, "cislozb", {older}), {{skrohb::zbyva, 4}, {skrohb::zbcena, 400}});
    plant(row(skrohb::table, "cislozb", {newer}), {{skrohb::zbyva, 10}, {skrohb::zbcena, 1000}});
    const QString line = "Nenalezen odpovídající příjem k výdeji " + issueKey + " v rámci skladové FIFO";

    EXPECT_EQ(body(run(TESTFIFO)), QStringList({"Kontrola příjmů", "Kontrola výdejů", line}));
    EXPECT_EQ(body(run(TESTFIFO, {.repair = true})),
              QStringList({"Kontrola příjmů", "Kontrola výdejů", line + "@@"}));

    QStringList draws;
    QString added;
    Cursor rows = books.unit("SK").open(skrohb::table, "cislozb");
    for (bool more = rows.seekKey({issueKey}); more && rows[skrohb::cislozb] == issueKey;
         more = rows.next()) {
        draws << rows[skrohb::odkazzb] + ' ' + rows[skrohb::mnoz].toString() + ' ' +
                     rows[skrohb::skcena].toString() + ' ' + rows[skrohb::uccena].toString();
        if (rows[skrohb::mnoz] == 6_d)
            added = rows[skrohb::cisloro];
    }
    EXPECT_THAT(draws, ElementsAre(older + " 4 400 32", newer + " 6 600 48"));
    EXPECT_THAT(added.toStdString(), MatchesRegex("TF[0-9]{8}"));
    EXPECT_THAT(layers(older), ElementsAre("4 400 0 0"));
    EXPECT_THAT(layers(newer), ElementsAre("10 1000 4 400"));
    EXPECT_EQ(body(run(TESTFIFO)), QStringList({"Kontrola příjmů", "Kontrola výdejů"}));
}

TEST_F(FifoLayers, OnlyInSerialNumberModeADrawTakesTheLayerOfItsOwnSerialNumber) {
    // An item bought as N1, N2, N3 and N2 sold; the sale's draw loses its layer. The receipt check makes the
    // three layers whole again; the issue check then draws N2's layer in serial-number mode, and else the
    // oldest open one, N1's.
    endsBalanced = false;
    for (const auto& [item, serialMode] : {std::pair{"S", true}, std::pair{"T", false}}) {
        SCOPED_TRACE(serialMode ? "serial-number mode" : "without it");
        books.addItem(item, {{skcisl::serno, true}, {skcisl::scprij, true}, {skcisl::scvyd, true}});
        firm.database().setComment(serialMode ? "Firma SCROHB" : "Firma");
        books.write("FP", {{item, 3, 100, "01", {"N1", "N2", "N3"}}});
        const QString receipt = fifoRow(books.lastSave().deliveryNotes.at(0))[skrohb::cislozb];
        books.write("PP", {{item, 1, 300, "01", {"N2"}}});
        QString issueKey;
        for (const Record& fifo : books.unit("SK").open(skrohb::table).all()) {
            if (!fifo[skrohb::skstr] && fifo[skrohb::odkazzb] == receipt)
                issueKey = fifo[skrohb::cislozb];
        }
        ASSERT_FALSE(issueKey.isEmpty());
        plant(row(skrohb::table, "cislozb", {issueKey}), {{skrohb::odkazzb, ""}});

        run(TESTFIFO, {.repair = true});
        QStringList left;
        for (const Record& fifo : books.unit("SK").open(skrohb::table).all()) {
            if (fifo[skrohb::skstr] && fifo[skrohb::cislozb] == receipt)
                left << fifo[skrohb::scislo].trimmed() + ' ' + fifo[skrohb::zbyva].toString();
        }
        left.sort();
        EXPECT_EQ(left,
                  serialMode ? QStringList({"N1 1", "N2 0", "N3 1"}) : QStringList({"N1 0", "N2 1", "N3 1"}));
        EXPECT_EQ(row(skrohb::table, "cislozb", {issueKey})[skrohb::odkazzb], receipt);
    }
}

TEST_F(FifoLayers, ADrawFromALayerOfAnotherLocationIsDrawnAgainAtItsOwn) {
    // 10 A1 bought at 01 and 5 at 02, 3 issued at 01, their draw pointed at the layer of 02.
    endsBalanced = false;
    books.write("FP", {{"A1", 10, 100}});
    const QString home = fifoRow(books.lastSave().deliveryNotes.at(0))[skrohb::cislozb];
    books.write("FP", {{"A1", 5, 100, "02"}});
    const QString away = fifoRow(books.lastSave().deliveryNotes.at(0))[skrohb::cislozb];
    const DocumentNumber issued = issue(3);
    const QString issueKey = fifoRow(issued)[skrohb::cislozb];
    plant(fifoRow(issued), {{skrohb::odkazzb, away}});
    const QString line = "Nenalezen odpovídající příjem k výdeji " + issueKey + " v rámci skladové FIFO";

    EXPECT_TRUE(body(run(TESTFIFO)).contains(line));
    EXPECT_TRUE(body(run(TESTFIFO, {.repair = true})).contains(line + "@@"));
    EXPECT_EQ(fifoRow(issued)[skrohb::odkazzb], home);
    EXPECT_THAT(layers(home), ElementsAre("10 1000 7 700"));
}

// By hand: 10 received at 100 and all 10 issued, yet the layer still shows 2 remaining (200): drawn 10 is not
// received 10 less remaining 2, so the receipt is told; received equals drawn, so 0 is allotted and the layer
// is emptied, 2 -> 0 and 200 -> 0, only with the repair.
TEST_F(FifoLayers, AReceiptDrawnWholeWhoseLayerStillHoldsSomeIsToldAndEmptied) {
    books.write("FP", {{"A1", 10, 100}});
    const DocumentNumber receipt = books.lastSave().deliveryNotes.at(0);
    issue(10);
    const QString key = fifoRow(receipt)[skrohb::cislozb];
    plant(fifoRow(receipt), {{skrohb::zbyva, 2}, {skrohb::zbcena, 200}});
    const QStringList lines{"Kontrola příjmů", key + " A1 | 10,000 10,000 2,000 | 1000,00 1000,00 200,00",
                            layerLine(key, "2,000", "0,000", "200,00", "0,00"), "Kontrola výdejů"};

    EXPECT_EQ(body(run(TESTFIFO)), lines);
    EXPECT_THAT(layers(key), ElementsAre("10 1000 2 200"));
    EXPECT_EQ(body(run(TESTFIFO, {.repair = true})),
              QStringList({lines[0], lines[1], lines[2] + "@@", lines[3]}));
    EXPECT_THAT(layers(key), ElementsAre("10 1000 0 0"));
    EXPECT_EQ(body(run(TESTFIFO)), QStringList({lines[0], lines[3]}));
}

// By hand: 10 received at 100 and 3 issued, the layer planted at -1 remaining (-100): the receipt is told
// (drawn 3, received 10, remaining -1), and the 7 allotted give two lines for the one layer without the
// repair: the negative remainder to 0, then the layer to 7 at 1000 * 7 / 10 = 700, where the repair leaves
// it.
TEST_F(FifoLayers, ANegativeRemainderIsToldBeforeTheAllotment) {
    books.write("FP", {{"A1", 10, 100}});
    const DocumentNumber receipt = books.lastSave().deliveryNotes.at(0);
    issue(3);
    const QString key = fifoRow(receipt)[skrohb::cislozb];
    plant(fifoRow(receipt), {{skrohb::zbyva, -1}, {skrohb::zbcena, -100}});

    EXPECT_EQ(body(run(TESTFIFO)),
              QStringList({"Kontrola příjmů", key + " A1 | 3,000 10,000 -1,000 | 300,00 1000,00 -100,00",
                           layerLine(key, "-1,000", "0,000", "-100,00", "0,00"),
                           layerLine(key, "-1,000", "7,000", "-100,00", "700,00"), "Kontrola výdejů"}));
    EXPECT_THAT(layers(key), ElementsAre("10 1000 -1 -100"));
    run(TESTFIFO, {.repair = true});
    EXPECT_THAT(layers(key), ElementsAre("10 1000 7 700"));
    EXPECT_EQ(body(run(TESTFIFO)), QStringList({"Kontrola příjmů", "Kontrola výdejů"}));
}

} // namespace
} // namespace tavelorn
