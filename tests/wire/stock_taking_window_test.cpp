// The plant stock-taking's window at its edges: its labels, boxes and columns, a fill that lacks its
// location, the rows that are nought, the filters by the code's parts, pieces without a piece basis, counts
// lost by "Skončit" and a listed code added again.

#include "core/context/session.h"
#include "handles/qvtakinv.h"
#include "handles/qvtinv.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/sypris.h"
#include "platform/files/files.h"
#include "platform/values/clock.h"
#include "stock/audit/write_off_audit.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"
#include "wire_works.h"

#include "rod_stock_taking.h"

#include <QFile>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// 100 kg of pickled and 30 kg of unpickled rod received at 01 on 2 March on a purchase invoice (no pieces);
/// the 30 kg of unpickled sold on 10 March. On 16 March: "M" 100, "" 0.
class StockTakingWindow : public RodStockTaking {
protected:
    StockTakingWindow() {
        sell(Date(2026, 3, 10), batch(30, unpickled));
        books->on(Date(2026, 3, 16));
    }

    using RodStockTaking::fill;
    void fill() { fill("16.3.2026"); }

    int savedCounts() const { return books->unit("SK").open(qvtakinv::table).all().count(); }
};

// The labels, the check box, the columns; the location of two characters in capitals, the type of one, the
// diameter of four digits, the winding and the finish of five in capitals.
TEST_F(StockTakingWindow, ItsBoxesAndColumnsAreThoseOfItsTable) {
    open();
    EXPECT_EQ(user.title(), "Inventura");
    for (const char* label : {"Skladová lokace", "Druh materiálu", "Inventurní odpis ke dni", "Typ", "Průměr",
                              "Návin", "Provedení"})
        user.sees(label);
    EXPECT_EQ(user.text("nenula"), "Nenulové položky");
    EXPECT_FALSE(user.isChecked("nenula"));
    EXPECT_THAT(user.headers("bcmy"), ElementsAre("Kód", "Popis", "Specifikace", "kg/ks", "Stav", "Přep.kusy",
                                                  "Skut.kusy", "Skutečnost"));
    for (const char* button : {"Skončit", "Provést", "Tisk", "Načíst poslední", "Přidat kód"})
        EXPECT_TRUE(user.isVisible(button)) << button;
    expectBoxesTakeTheirWidths(user, {{.box = "typ", .width = 1, .typed = "h", .shown = "H"},
                                      {.box = "pru", .width = 4, .typed = "0550"},
                                      {.box = "nav", .width = 5, .typed = "k0800", .shown = "K0800"},
                                      {.box = "pro", .width = 5, .typed = "trzn1", .shown = "TRZN1"},
                                      {.box = "lokace", .width = 2, .typed = "ta", .shown = "TA"}});
}

// With a kind and the day but no location the list stays empty, and nothing is said.
TEST_F(StockTakingWindow, AFillWithoutALocationDoesNothing) {
    open();
    user.pick("druh", "Válcovaný drát").press("ENTER");
    user.press("CTRL+A").type("16.3.2026").press("ENTER");
    EXPECT_TRUE(user.rows("bcmy").empty());
    EXPECT_EQ(user.title(), "Inventura");
}

// The unpickled batch was received and sold whole by the day: its row stands at 0 and "Nenulové položky"
// hides it.
TEST_F(StockTakingWindow, ARowOfNoughtIsHiddenByNenulovePolozky) {
    fill();
    EXPECT_THAT(user.column("bcmy", "Stav"), ElementsAre("0", "100"));
    user.check("nenula").press("TAB");
    EXPECT_THAT(user.column("bcmy", "Specifikace"), ElementsAre("M"));
    user.check("nenula", false).press("TAB");
    EXPECT_EQ(user.rows("bcmy").size(), 2u);
}

// Each filter holds its part of the code: the type V and the winding (characters 6 to 10) C9D show both rows,
// the type H and a finish (from character 11) X none.
TEST_F(StockTakingWindow, TheFiltersHoldTheirPartsOfTheCode) {
    fill();
    const struct {
        const char* box;
        const char* value;
        size_t shown;
    } cases[] = {{"typ", "H", 0},   {"typ", "V", 2}, {"typ", "", 2},  {"nav", "C9D", 2},
                 {"nav", "K08", 0}, {"nav", "", 2},  {"pro", "X", 0}, {"pro", "", 2}};
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.box) + "=" + each.value);
        user.type(each.box, each.value).press("ENTER");
        EXPECT_EQ(user.rows("bcmy").size(), each.shown);
    }
}

// A purchase invoice gives no piece basis: pieces typed into "Skut.kusy" leave the weight as it was, 100.
TEST_F(StockTakingWindow, PiecesWithoutAPieceBasisLeaveTheWeight) {
    fill();
    EXPECT_THAT(user.column("bcmy", "kg/ks"), ElementsAre("0", "0"));
    user.clickCell("bcmy", 1, "Skut.kusy").type("5").press("ENTER");
    EXPECT_EQ(user.column("bcmy", "Skutečnost")[1], "100");
}

// Counts typed and the window left by "Skončit" without a filter validated are not kept.
TEST_F(StockTakingWindow, SkoncitLosesTheCountsTypedSinceTheLastFilter) {
    fill();
    user.clickCell("bcmy", 1, "Skutečnost").type("77").press("ENTER");
    user.click("Skončit");
    EXPECT_NE(user.title(), "Inventura");
    Cursor counts = books->unit("SK").open(qvtakinv::table);
    for (const Record& row : counts.all())
        EXPECT_NE(row[qvtakinv::skut].toString(0), "77");
}

// "Provést" without a day or without a location is refused by its message and touches nothing: no line in
// the audit file, no history, no document, the window stays.
TEST_F(StockTakingWindow, ProvestWantsADayAndALocation) {
    QFile::remove(writeOffAuditFile());
    fill();
    user.tabTo("dodata").press("CTRL+A", "DEL").press("TAB");
    user.click("Provést").sees("Není zadán datum odpisu.").press("ENTER");
    user.click("dodata").press("CTRL+A").type("16.3.2026").press("TAB");
    user.click("lokace").press("CTRL+A", "DEL").press("TAB");
    user.click("Provést").sees("Není zadána lokace").press("ENTER");
    EXPECT_EQ(user.title(), "Inventura");
    EXPECT_FALSE(QFile::exists(writeOffAuditFile()));
    EXPECT_EQ(books->unit("SK").open(qvtinv::table).all().count(), 0);
    EXPECT_EQ(books->unit("ID").open(sypohb::table, "doklad").startingWith(Prefix{"ID"}).count(), 0);
}

// Counted as the books expect: the audit line names the user in 15 characters, today, the day and the
// location; the history holds both rows under one identifier; no document is made; the window closes.
TEST_F(StockTakingWindow, ARunWithoutDifferencesRecordsItselfAndBooksNothing) {
    QFile::remove(writeOffAuditFile());
    fill();
    user.click("Provést");
    EXPECT_NE(user.title(), "Inventura");
    const Date day = Clock::today();
    const QString today = QString("%1.%2.%3")
                              .arg(day.day(), 2, 10, QChar('0'))
                              .arg(day.month(), 2, 10, QChar('0'))
                              .arg(day.year());
    EXPECT_EQ(readText(writeOffAuditFile()), "\r\n" + session().gaktjmeno.leftJustified(15, ' ', true) + " " +
                                                 today + " ODPIS SKLAD 16.03.2026 01");
    QStringList history;
    QSet<QString> runs;
    for (const Record& row : books->unit("SK").open(qvtinv::table).all()) {
        history << QString(row[qvtinv::kod]).trimmed() + "/" + QString(row[qvtinv::spec]).trimmed() + "/" +
                       row[qvtinv::skut].toString(0) + "/" + QString(row[qvtinv::druh]) + "/" +
                       QString(row[qvtinv::lokace]);
        runs << QString(row[qvtinv::id]);
    }
    EXPECT_THAT(history, testing::UnorderedElementsAre(rod + "//0/V/01", rod + "/M/100/V/01"));
    EXPECT_EQ(runs.size(), 1);
    EXPECT_EQ(books->unit("ID").open(sypohb::table, "doklad").startingWith(Prefix{"ID"}).count(), 0);
}

// "Načíst poslední" without a run of the day changes nothing. With a run that counted only a code the list
// lacks, the listed rows get 0 and that code's row is added with its count and no description.
TEST_F(StockTakingWindow, NacistPosledniTakesTheLastRunAsItIs) {
    fill();
    user.click("Načíst poslední");
    EXPECT_THAT(user.column("bcmy", "Skutečnost"), ElementsAre("0", "100"));
    books->unit("SK")
        .open(qvtinv::table)
        .insert({{qvtinv::id, "_AAAAAAAAA"},
                 {qvtinv::datum, Date(2026, 3, 16)},
                 {qvtinv::lokace, "01"},
                 {qvtinv::druh, "V"},
                 {qvtinv::kod, "V0600XX"},
                 {qvtinv::spec, "M"},
                 {qvtinv::skut, Decimal(12)},
                 {qvtinv::sk, Decimal(0)}});
    user.click("Načíst poslední");
    EXPECT_THAT(user.column("bcmy", "Kód"), ElementsAre(rod, rod, "V0600XX"));
    EXPECT_THAT(user.column("bcmy", "Skutečnost"), ElementsAre("0", "0", "12"));
    EXPECT_EQ(user.column("bcmy", "Popis")[2], "");
}

// Three coils at 01 and at 02, 10 kg each: galvanised H0200K0800ZN, annealed H0200K0800 ("Z" in 15) and drawn
// H0200K0800TR. "Pozinkovna" at 01, where it has no plant, counts the code with ZN in 11-12 only; at 02 every
// coil that is not annealed.
TEST_F(StockTakingWindow, PozinkovnaCountsByTheCodeOrAt02ByTheAnnealedMark) {
    books->addLocation("02");
    const struct {
        const char* code;
        const char* text;
    } coils[] = {{"H0200K0800ZN", "          |  |  |ZN|"},
                 {"H0200K0800", "C9D       |M |Z |TA|"},
                 {"H0200K0800TR", "C9D       |M |  |TA|"}};
    for (const auto& coil : coils) {
        books->addItem(coil.code, {{skcisl::serno, true}, {skcisl::nunisc, true}, {skcisl::mjedn, "kg"}});
        for (const char* location : {"01", "02"})
            books->write("FP", {{.kod = coil.code,
                                 .mnoz = 10,
                                 .price = 20,
                                 .lokace = location,
                                 .serialNumbers = {coil.text},
                                 .serialForWhole = true}});
    }
    const struct {
        const char* location;
        QStringList codes;
    } cases[] = {{"01", {"H0200K0800ZN"}}, {"02", {"H0200K0800TR", "H0200K0800ZN"}}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.location);
        open();
        user.type("lokace", each.location).press("ENTER");
        user.pick("druh", "Pozinkovna").press("ENTER");
        user.press("CTRL+A").type("16.3.2026").press("ENTER");
        QStringList codes = user.column("bcmy", "Kód");
        codes.sort();
        EXPECT_EQ(codes, each.codes);
        user.click("Skončit");
    }
}

/// The stock-taking of the sample wire works' rod at TA, from the menu.
class StockTakingAddedAgain : public WireWorks {};

// A code already listed, added through "Přidat kód" with its finish M, makes one row more of that code and
// specification.
TEST_F(StockTakingAddedAgain, ACodeAddedAgainMakesASecondRow) {
    user.chooseByKeys({"Sklad", "Výroba drátu", "Inventura"});
    user.type("lokace", "TA").press("ENTER");
    if (user.text("druh") != "Válcovaný drát")
        user.pick("druh", "Válcovaný drát").press("ENTER");
    const QStringList before = user.column("bcmy", "Kód");
    ASSERT_TRUE(before.contains(rod)) << before.join(", ").toStdString();
    const auto rowsOf = [&](const QStringList& codes, const QStringList& specs) {
        int rows = 0;
        for (qsizetype i = 0; i < codes.size(); ++i)
            rows += codes[i] == rod && specs.value(i) == "M";
        return rows;
    };
    const int earlier = rowsOf(before, user.column("bcmy", "Specifikace"));
    ASSERT_GE(earlier, 1);
    user.click("Přidat kód");
    ASSERT_EQ(user.title(), "Nový kód");
    user.pick("druh", "V").type("prumer", "5,5").press("TAB").pick("jakost", "C9D").type("spec", "M");
    user.click("Ulož");
    ASSERT_EQ(user.title(), "Inventura");
    EXPECT_EQ(rowsOf(user.column("bcmy", "Kód"), user.column("bcmy", "Specifikace")), earlier + 1);
}

// Worked by hand: on 5 March the sale of 10 March comes after the day and does not lower the unpickled 30;
// on 1 March both receipts come after it, so nothing is counted and the list is empty. The day changed
// fills the list again for it, so that the stock shown is always the stock of the day that is booked.
TEST_F(StockTakingWindow, WhatComesAfterTheDayIsNotCounted) {
    fill();
    ASSERT_THAT(user.column("bcmy", "Stav"), ElementsAre("0", "100"));
    user.retype("dodata", "05.03.2026").press("TAB");
    EXPECT_THAT(user.column("bcmy", "Stav"), ElementsAre("30", "100"));
    EXPECT_THAT(user.column("bcmy", "Specifikace"), ElementsAre("", "M"));
    user.retype("dodata", "01.03.2026").press("TAB");
    EXPECT_TRUE(user.rows("bcmy").empty());
}

// Worked by hand: 5 kg of the unpickled rod are counted where the books expect 0, and "Nenulové položky" then
// hides that row. "Provést" still writes it to the history with its 5 and books its surplus: one receipt of
// internal stock documents, of 5 kg of the rod; the shown pickled row agrees with its 100 and books nothing.
TEST_F(StockTakingWindow, ARowHiddenByTheFilterIsWrittenAndBookedAsTheShownOnes) {
    fill();
    user.clickCell("bcmy", 0, "Skutečnost").type("5").press("ENTER");
    user.check("nenula").press("TAB");
    ASSERT_THAT(user.column("bcmy", "Specifikace"), ElementsAre("M"));
    user.click("Provést");
    QStringList history;
    for (const Record& row : books->unit("SK").open(qvtinv::table).all())
        history << QString(row[qvtinv::kod]).trimmed() + "/" + QString(row[qvtinv::spec]).trimmed() + "/" +
                       row[qvtinv::skut].toString(0);
    EXPECT_THAT(history, testing::UnorderedElementsAre(rod + "//5", rod + "/M/100"));
    QStringList booked;
    for (const Record& header : books->unit("ID").open(sypohb::table, "doklad").startingWith(Prefix{"ID"}))
        for (const Record& line : books->lines(header[sypohb::doklad]))
            booked << QString(line[skpzhb::kod]).trimmed() + " " + line[skpzhb::mnoz].toString(0) +
                          (line[skpzhb::skstr] ? " in" : " out");
    EXPECT_THAT(booked, ElementsAre(rod + " 5 in"));
}

/// The window with rights of module VY and settings of SK given to the user in the firm's data.
class StockTakingKinds : public StockTakingWindow {
protected:
    void grant(const QString& right, const QString& module, bool given = true) const {
        openTable(sypris::table)
            .insert({{sypris::jmeno, session().gaktjmeno},
                     {sypris::modul, module},
                     {sypris::typ, "L"},
                     {sypris::pravo, right},
                     {sypris::val, given ? ".T." : ".F."}});
    }

    void receive(const QString& code, Decimal weight, const QString& text, Decimal pieces = 0) {
        books->on(Date(2026, 3, 3));
        books->write("FP", {{.kod = code,
                             .mnoz = weight,
                             .price = 20,
                             .serialNumbers = {text},
                             .fields = pieces.isZero() ? Changes{} : Changes{{skpzhb::distmnoz, pieces}},
                             .serialForWhole = true}});
        books->on(Date(2026, 3, 16));
    }

    /// The row of the list whose specification is the text, as "kg/ks Stav Přep.kusy".
    QString shownRow(const QString& spec) {
        const QStringList specs = user.column("bcmy", "Specifikace");
        const int row = static_cast<int>(specs.indexOf(spec));
        if (row < 0)
            return "missing among " + specs.join(", ");
        const QStringList cells = user.rows("bcmy").at(row);
        return cells.value(3) + " " + cells.value(4) + " " + cells.value(5);
    }
};

// 60 kg of the rod in finish OT bought on 3 March on an issued order, in three coils. "Materiál" counts its
// piece basis: 20 kg a coil, 3,00 coils expected. "Válcovaný drát" at 01, where no plant of outside blasting
// stands, has no row "N" to take a piece basis from, so the row keeps none: 0 and 0,00.
TEST_F(StockTakingKinds, RodWithoutAnOutsideBlastingPlantKeepsNoPieceBasis) {
    books->on(Date(2026, 3, 3));
    const DocumentNumber order = books->write("OV", {{.kod = rod,
                                                      .mnoz = 60,
                                                      .price = 20,
                                                      .serialNumbers = {"C9D       |OT|  |  |"},
                                                      .fields = {{skpzhb::distmnoz, 3}},
                                                      .serialForWhole = true}});
    books->permit(order);
    books->deliver(order);
    books->on(Date(2026, 3, 16));
    const struct {
        const char *kind, *right, *row;
    } cases[] = {{"Materiál", "KLEDNOV", "20 60 3,00"}, {"Válcovaný drát", "", "0 60 0,00"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.kind);
        for (Cursor rights = openTable(sypris::table); rights.top();)
            rights.remove();
        if (*each.right)
            grant(each.right, "VY");
        open();
        user.type("lokace", "01").press("ENTER");
        user.pick("druh", each.kind).press("ENTER");
        user.press("CTRL+A").type("16.3.2026").press("ENTER");
        EXPECT_EQ(shownRow("OT"), each.row);
        user.click("Skončit");
    }
}

// At 01, where neither an extruder nor a plant of finished production stands. Besides the rod: 10 kg each of
// a galvanised, an annealed and a drawn coil, 10 kg of extruded wire E0250X0120C1, and 10 kg of granulate
// G01 in 4 sacks, 4 kg of it sold on 10 March. "Extrudér" counts the coils that are neither galvanised nor
// annealed, under the first 19 characters of their texts, and not the extruded wire. "Hotová výroba" counts
// what begins with none of H, P, V and E: the granulate, 10 - 4 = 6 kg, a sack of 10 / 4 = 2,5, whole 3 kg,
// so 6 / 3 = 2,00 sacks.
TEST_F(StockTakingKinds, KindsWithoutTheirPlantCountByTheirCodes) {
    const struct {
        const char *code, *text;
        int pieces;
    } stock[] = {{"H0200K0800ZN", "          |  |  |ZN|", 0},
                 {"H0200K0800", "C9D       |M |Z |TA|", 0},
                 {"H0200K0800TR", "C9D       |M |  |TA|", 0},
                 {"E0250X0120C1", "C1                  ", 0},
                 {"G01", "GRANULAT A", 4}};
    for (const auto& each : stock) {
        books->addItem(each.code, {{skcisl::serno, true}, {skcisl::nunisc, true}, {skcisl::mjedn, "kg"}});
        receive(each.code, 10, each.text, each.pieces);
    }
    sell(Date(2026, 3, 10), batchOf("G01", 4, "GRANULAT A"));
    books->on(Date(2026, 3, 16));

    const struct {
        const char* kind;
        QStringList codes;
        QString spec, row;
    } cases[] = {{"Extrudér", {"H0200K0800TR"}, "C9D       |M |  |TA", "0 10 0,00"},
                 {"Hotová výroba", {"G01"}, "GRANULAT A", "3 6 2,00"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.kind);
        open();
        user.type("lokace", "01").press("ENTER");
        user.pick("druh", each.kind).press("ENTER");
        user.press("CTRL+A").type("16.3.2026").press("ENTER");
        EXPECT_EQ(user.column("bcmy", "Kód"), each.codes);
        EXPECT_EQ(shownRow(each.spec), each.row);
        user.click("Skončit");
    }
}

// "Trablec" counts the rod under its unit, 100 kg. 80 typed and stored by a filter come back when the list is
// filled again; with QVTPREPID of SK the count is the expected stock instead, since the row has no piece
// weight.
TEST_F(StockTakingKinds, TrablecKeepsItsSavedCountOnlyWithoutPrepid) {
    for (const bool prepid : {false, true}) {
        SCOPED_TRACE(prepid ? "QVTPREPID" : "without QVTPREPID");
        for (Cursor rights = openTable(sypris::table); rights.top();)
            rights.remove();
        for (Cursor counts = books->unit("SK").open(qvtakinv::table); counts.top();)
            counts.remove();
        grant("RUZORIZERU", "VY");
        grant("QVTPREPID", "SK", prepid);
        open();
        ASSERT_EQ(user.text("druh"), "Trablec");
        user.type("lokace", "01").press("ENTER");
        user.press("CTRL+A").type("16.3.2026").press("ENTER");
        ASSERT_THAT(user.column("bcmy", "Stav"), ElementsAre("100"));
        user.clickCell("bcmy", 0, "Skutečnost").type("80").press("ENTER");
        user.type("typ", "V").press("ENTER");
        user.retype("lokace", "01").press("ENTER");
        EXPECT_THAT(user.column("bcmy", "Skutečnost"), ElementsAre(prepid ? "100" : "80"));
        user.click("Skončit");
    }
}

} // namespace
} // namespace tavelorn
