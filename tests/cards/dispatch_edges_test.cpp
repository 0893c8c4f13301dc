// The dispatch of cards at the card plant's order K2026-001 of 1,000 cards KARTA: the product made up to the
// run at the loading, the count moved from outstanding to permitted, the serial rows, the dispatch item that
// the product's code names, and saves of nothing or of an order without its product.

#include "card_plant.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/sydesc.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// Opens the dispatch window on orders whose header and product line a test has adjusted, and reads
// back what the save changed and added. The snapshot helpers have to be called before the save
// they are compared with.
struct DispatchEdges : CardPlant {
    DispatchEdges() {
        // T12345L000 is left out on purpose: one case below resolves to it and must find no stock
        // item. The others are stocked with 5,000 each, far more than the tests issue.
        const QStringList codes{"NADPRODUKCEI", "T123450P00",  "T12345HP00", "T12345LP00",
                                "T123450000",   "T1234500009", "T123040000"};
        std::vector<Line> stocked;
        for (const QString& code : codes) {
            books.addItem(code);
            stocked.push_back({code, 5000, 1});
        }
        books.write("FP", stocked);
    }

    void openFromMenu() {
        user.start([] { registry().call("GENOBJEKT", {"wstkorvaexped", "stkorvaexped"}); });
    }
    void choose(const QString& serial = "K2026-001") { user.type("vcislo", serial).press("TAB"); }
    // Needs the window open already. It chooses the order on each call, so a loop of cases can go
    // through one window.
    void dispatch(const QString& cards, const QString& serial = "K2026-001") {
        choose(serial);
        user.type("kart0", cards).pick("smena", "R").click("Uložit");
    }

    // A failed ASSERT here ends only this helper; the test itself runs on with the failure
    // recorded.
    void setHeader(const Changes& changes, const DocumentNumber& of) const {
        Cursor headers = openHeaders(books.unitOf(of));
        ASSERT_TRUE(headers.seek(of));
        headers.update(changes);
    }
    /// Changes the order's product line.
    void setProduct(const Changes& changes, const DocumentNumber& of) const {
        Cursor lines = books.unitOf(of).open(skpzhb::table);
        // Line keys begin with the order's number, and the product line is the one with both hlav
        // and skstr set. A test that clears hlav therefore leaves the order without a product for
        // this helper and for product().
        ASSERT_TRUE(lines.locate([&](const Record& line) {
            return QString(line[skpzhb::cislopz]).startsWith(of.text()) && line[skpzhb::hlav] &&
                   line[skpzhb::skstr];
        }));
        lines.update(changes);
    }
    /// The product line as "quantity permitted-or-delivered outstanding day".
    QString product(const DocumentNumber& of) const {
        // Permitted and delivered are added up, so the text does not tell which of the two holds
        // the cards. An order without a product line gives an empty text.
        for (const Record& line : books.lines(of))
            if (line[skpzhb::hlav] && line[skpzhb::skstr])
                return QStringList{line[skpzhb::mnoz].toString(0),
                                   (line[skpzhb::mnpovo] + line[skpzhb::dodano]).toString(0),
                                   line[skpzhb::mnobje].toString(0), czech::date(line[skpzhb::datusk])}
                    .join(' ');
        return {};
    }
    // Taken before a save, the keys let added() pick out the new lines. A change to an existing
    // line does not show there, which is why the product line is checked through product().
    QStringList keys(const DocumentNumber& of) const {
        QStringList found;
        for (const Record& line : books.lines(of))
            found << line[skpzhb::cislopz];
        return found;
    }
    /// The lines whose keys are not among these, as "type code quantity permitted-or-delivered price total
    /// from>to day side".
    QStringList added(const QStringList& before, const DocumentNumber& of) const {
        QStringList rows;
        for (const Record& line : books.lines(of)) {
            if (before.contains(line[skpzhb::cislopz]))
                continue;
            rows << QStringList{QString(line[skpzhb::typ]),
                                QString(line[skpzhb::kod]).trimmed(),
                                line[skpzhb::mnoz].toString(0),
                                (line[skpzhb::mnpovo] + line[skpzhb::dodano]).toString(0),
                                line[skpzhb::djcena].toString(2),
                                line[skpzhb::cena].toString(2),
                                QString(line[skpzhb::lokace]).trimmed() + ">" +
                                    QString(line[skpzhb::cillok]).trimmed(),
                                czech::date(line[skpzhb::datum]),
                                line[skpzhb::skstr] ? "příjem" : "výdej"}
                        .join(' ');
        }
        return rows;
    }
    /// The order's serial rows as "code quantity side serial mark".
    QStringList serialRows(const DocumentNumber& of) const {
        QStringList rows;
        // The rows carry the key of a line, not the bare order number, hence the comparison by its
        // beginning.
        for (const Record& row : books.unitOf(of).open(skschb::table).all())
            if (QString(row[skschb::cislopz]).startsWith(of.text()))
                rows << QString("%1 %2 %3 %4 %5")
                            .arg(QString(row[skschb::kod]).trimmed(), row[skschb::mnoz].toString(0),
                                 row[skschb::skstr] ? "příjem" : "výdej",
                                 QString(row[skschb::scislo]).trimmed(), row[skschb::urrez]);
        return rows;
    }

    User user;
};

TEST_F(DispatchEdges, TheLoadingMakesTheProductUpToTheRunAndTheLimitCountsWhatLeftBefore) {
    setHeader({{sypohb::kssest, 10000}}, order);
    // The line is 2,000 short of the run of 10,000. Choosing the order raises it to 10,000 and
    // works the outstanding count out afresh as 10,000 - 2,000 - 1,000 = 7,000, not as the old
    // 4,000 plus the 2,000 added.
    setProduct({{skpzhb::mnoz, 8000}, {skpzhb::mnpovo, 2000}, {skpzhb::dodano, 1000}, {skpzhb::mnobje, 4000}},
               order);
    openFromMenu();
    choose();
    EXPECT_EQ(product(order), "10000 3000 7000 02.03.2026") << "made up to the run when the order is chosen";
    EXPECT_EQ(user.text("kart01"), "3000");
    // With 3,000 gone before, 7,001 would make 10,001, one card over the run; 7,000 reaches it
    // exactly and is accepted.
    user.type("kart0", "7001")
        .press("TAB")
        .sees("Překračujete množství požadované množství na VP.")
        .click("OK");
    EXPECT_EQ(user.focus(), "kart0");
    user.type("kart0", "7000").press("TAB");
    EXPECT_NE(user.focus(), "kart0") << "the run exactly";
}

TEST_F(DispatchEdges, TheCountTakesEightDigits) {
    // The run is raised to the largest count the field takes, so that the limit of the order does
    // not refuse the number before the width of the field is tested.
    setHeader({{sypohb::kssest, 99999999}}, order);
    openFromMenu();
    choose();
    user.retype("kart0", "123456789").press("TAB");
    EXPECT_EQ(user.notice(), "Číslo se do pole nevejde.");
    EXPECT_EQ(user.focus(), "kart0") << "one digit over is refused";
    user.press("CTRL+A").type("99999999").press("TAB");
    EXPECT_EQ(user.text("kart0"), "99999999");
}

// Each case dispatches 500 cards of a new order of 1,000 and varies only the outstanding count.
// The smaller of the two is moved, so 300 outstanding gives 300 permitted and 0 left. Zero
// outstanding is the exception: the whole 1,000 becomes permitted, more than was dispatched.
TEST_F(DispatchEdges, TheCardsMoveFromOutstandingToPermittedAsFarAsTheyGo) {
    const struct {
        const char* serial;
        int outstanding;
        const char* after; // permitted or delivered, outstanding
    } cases[]{
        {"K2026-101", 1000, "500 500"}, // 500 of the 1,000
        {"K2026-102", 500, "500 0"},    // all of it
        {"K2026-103", 300, "300 0"},    // only the 300 that are there
        {"K2026-104", 0, "1000 0"},     // nothing outstanding: all that is not delivered
    };
    openFromMenu();
    for (const auto& [serial, outstanding, after] : cases) {
        const DocumentNumber made = newOrder(serial);
        setProduct({{skpzhb::mnobje, outstanding}}, made);
        const QStringList before = keys(made);
        dispatch("500", serial);
        EXPECT_EQ(product(made), "1000 " + QString(after) + " 02.03.2026") << outstanding << " outstanding";
        // The dispatch line carries the whole count whatever could be moved.
        EXPECT_THAT(added(before, made),
                    ElementsAre("SK NADPRODUKCEI 500 500 0.00 0.00 01>01 02.03.2026 výdej"))
            << serial;
        // The first number of the expected text is the permitted count, and the product's serial
        // row must show the same: 300 in the third case, while the dispatched item's row stays at
        // 500.
        const QString permitted = QString(after).section(' ', 0, 0);
        EXPECT_EQ(serialRows(made), QStringList({"KARTA " + permitted + " příjem " + QString(serial) + " P",
                                                 "NADPRODUKCEI 500 výdej " + QString(serial) + " P"}))
            << "the product's row carries all that is permitted of it";
        // The record holds the count as typed, even where 300 or 1,000 became permitted.
        EXPECT_THAT(records(made), ElementsAre("EXP-KART0 500 _SPRAVCE _SPRAVCE 02.03.2026 R"));
    }
}

TEST_F(DispatchEdges, TheProductsCodeNamesTheItemTheCardsLeaveAs) {
    const Unit unit = books.unitOf(order);
    // All cases share one order, so a stripe or text left from the case before would change the
    // item of the next. Each loop searches and removes until no row of the order is found.
    const auto clearExtras = [&] {
        for (Cursor rows = unit.open(skkomp::table); rows.locate(
                 [&](const Record& row) { return QString(row[skkomp::cislopz]).startsWith(order.text()); });)
            rows.remove();
        for (Cursor rows = unit.open(sydesc::table);
             rows.locate([&](const Record& row) { return row[sydesc::doklad] == order; });)
            rows.remove();
    };
    // The component row that makes a card count as striped, unless it is marked cancelled.
    const auto stripe = [&](bool cancelled) {
        unit.open(skkomp::table)
            .insert({{skkomp::cislopz, order.text() + "00000001"},
                     {skkomp::typ, "SK"},
                     {skkomp::kod, "#MPHI-84"},
                     {skkomp::mnoz, 1},
                     {skkomp::zruseno, cancelled}});
    };
    const auto text = [&](const QString& type, const QString& words) {
        unit.open(sydesc::table)
            .insert({{sydesc::doklad, order}, {sydesc::typ, type}, {sydesc::popis, words}});
    };
    // The cards leave as the item that the output check received them under, so that the stock they left
    // is the stock they came into, also for codes of eight or nine characters.
    const struct {
        const char* product;
        std::function<void()> extras;
        const char* item; // empty: no stock item
    } cases[]{
        {"K123451000",
         [&] {
             // K123451000 with a stripe and a logo text gives T12345HP00: H for the stripe, P for
             // the logo. The type A1 counts as well as A, and "Logem" as well as "logo".
             stripe(false);
             text("A1", "Karta s Logem");
         },
         "T12345HP00"},
        {"K123451000",
         [&] {
             // A cancelled stripe counts as none, so the H becomes L and the item is T12345LP00.
             stripe(true); // cancelled
             text("A", "logo");
         },
         "T12345LP00"},
        {"K123451000", [&] {}, ""},                                // T12345L000 is no stock item
        {"K123450000", [&] { text("B", "LOGO"); }, "T123450000"},  // a text not of A
        {"K123450X", [&] {}, "T123040000"},                        // eight characters
        {"K12345000", [&] { text("A", "LOGO"); }, "NADPRODUKCEI"}, // nine
        {"K123451100", [&] {}, "NADPRODUKCEI"},                    // the 8th is not "0"
        {"X123450000", [&] {}, "NADPRODUKCEI"},
    };
    openFromMenu();
    for (const auto& [code, extras, item] : cases) {
        clearExtras();
        extras();
        setHeader({{sypohb::kodsest, code}}, order);
        // Lines and records of the earlier cases stay on the order, so both baselines are taken
        // anew before each save. One card per case keeps the eight dispatches far below the run of
        // 1,000.
        const QStringList before = keys(order);
        const qsizetype written = records(order).size();
        dispatch("1");
        QStringList items;
        for (const QString& line : added(before, order))
            items << line.section(' ', 1, 1);
        EXPECT_EQ(items, QString(item).isEmpty() ? QStringList() : QStringList{item}) << code;
        EXPECT_EQ(records(order).size(), written + 1) << code << ": the record follows anyway";
    }
}

TEST_F(DispatchEdges, ASaveOfNothingOrWithoutTheProductStillTellsThePlantsProgram) {
    const QString told = startFolder() + "/expedovano.txt";
    // The save runs a program of this name from the start folder. The script stands in for it and
    // appends its first argument to a file, so each run leaves one line. It is closed before it is
    // made executable, so its text is complete when it is run.
    QFile program(startFolder() + "/KORVAPOEXPED");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\necho \"$1\" >> expedovano.txt\n");
    program.close();
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    // The program may finish after the save has returned, so this polls up to 50 times 100 ms,
    // five seconds, for the expected number of lines. If they do not come, it returns what there
    // is and the caller's comparison fails.
    const auto toldLines = [&](int expected) {
        for (int wait = 0;
             wait < 50 && (fileExists(told) ? readText(told).trimmed().split('\n').size() : 0) < expected;
             ++wait)
            QThread::msleep(100);
        return fileExists(told) ? readText(told).trimmed().split('\n') : QStringList();
    };
    const QStringList planned = keys(order);
    const QString before = product(order);

    openFromMenu();
    choose();
    user.pick("smena", "R").click("Uložit").sees("Není zadáno množství karet k expedici.");
    user.sees("Chcete pokračovat?").press("ESCAPE");
    EXPECT_EQ(user.text("doklad"), order.text()) << "the save was taken back";
    // Absence cannot be polled for, so the program gets a fixed 300 ms in which a wrongly started
    // run would show.
    QThread::msleep(300);
    EXPECT_FALSE(fileExists(told));
    // The count is still zero, but OK to the question lets the save go on: the program is told the
    // order, while no line or record is written.
    user.click("Uložit").sees("Chcete pokračovat?").click("OK");
    EXPECT_THAT(toldLines(1), ElementsAre(order.text()));
    EXPECT_EQ(keys(order), planned) << "no line";
    EXPECT_EQ(product(order), before);
    EXPECT_THAT(records(order), ElementsAre());

    setProduct({{skpzhb::hlav, false}}, order);
    // The right is granted so that the refusal of -1 below cannot be put down to its lack.
    firm.set("OPRVYRMN", true, {"VY"});
    choose();
    EXPECT_EQ(user.text("kart01"), "0") << "the order has no product";
    user.type("kart0", "-1").press("TAB").sees("Množství musí být > 0.").click("OK");
    EXPECT_EQ(user.focus(), "kart0") << "refused with the right too";
    user.type("kart0", "5").pick("smena", "R").click("Uložit");
    EXPECT_EQ(keys(order), planned) << "without a product no line of either kind";
    EXPECT_THAT(records(order), ElementsAre("EXP-KART0 5 _SPRAVCE _SPRAVCE 02.03.2026 R"));
    // Two lines after two completed saves: neither the save taken back nor the refused count
    // started the program.
    EXPECT_THAT(toldLines(2), ElementsAre(order.text(), order.text()));
}

TEST_F(DispatchEdges, EveryOpeningLoadsItsOrderAfreshAndAWindowForAnOrderClosesAfterItsSave) {
    // Figures unlike those of a new order show that the window really read this line: 120 has to
    // appear as the count already gone.
    setProduct({{skpzhb::mnpovo, 120}, {skpzhb::mnobje, 880}}, order);
    openFromMenu();
    choose();
    // Closed without saving, so these 5 cards must not appear in the figures at the end.
    user.type("kart0", "5").pick("smena", "R").click("Zavřít");
    openFromMenu();
    EXPECT_EQ(user.text("doklad"), order.text()) << "the order comes back from the user's file";
    EXPECT_EQ(user.text("kart01"), "120") << "and is loaded";
    EXPECT_EQ(user.text("kart0"), "0") << "the count is cleared again";
    EXPECT_EQ(user.text("smena"), "");
    user.click("Zavřít");

    // The result is kept outside the lambda so that it can be compared once the save has closed
    // the window.
    Value result;
    user.start([&] {
        result = registry().call("GENKORVAOBJEKT", {"wexp", "stkorvaexped", order.text(), ""});
    });
    EXPECT_EQ(user.text("kart01"), "120");
    // 80 more cards bring the permitted count from 120 to 200 and the outstanding one from 880 to
    // 800.
    user.type("kart0", "80").pick("smena", "R").click("Uložit");
    EXPECT_EQ(result, Value(true));
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Expedice karet")));
    EXPECT_EQ(product(order), "1000 200 800 02.03.2026");
}

} // namespace
} // namespace tavelorn
