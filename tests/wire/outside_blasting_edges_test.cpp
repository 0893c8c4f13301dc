// The outside blasting page at its edges: the two directions and the boxes each enables, grid rows that are
// not counted, the batches already blasted left out of the list, the shipment number across "Vyčistit" and
// "Tisk", and a receipt that raises what may come in and empties its fields.

#include "documents/saving/item_kind.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "plant_pages.h"
#include "support/box_widths.h"
#include "wire/statements/material_lists.h"

namespace tavelorn {
namespace {

/// Besides the fixture's rod batch of 1000 kg, 200 kg of it blasted already (the finish M) and 300 kg in a
/// batch X1.
class OutsideBlastingEdges : public PlantPages {
protected:
    OutsideBlastingEdges() {
        addRod(rod, "C9D       |M |  |  |", 200);
        addRod(rod, "X1        |  |  |  |", 300);
        books->addPartner("MORIRNA");
    }

    void close() {
        user.closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }

    void enterBatch(int row, const QString& weight, const QString& batch = rodBatch) {
        user.clickCell("seznam", row, "Průměr").press("CTRL+A").type("5,5");
        user.clickCell("seznam", row, "Jakost").pick("jakost", "C9D");
        user.clickCell("seznam", row, "Provedení").pick("provedeni", readableBatch(batch));
        user.clickCell("seznam", row, "Množství").press("CTRL+A").type(weight);
        user.clickCell("seznam", row, "kusy");
        while (user.isAsked("k dispozici"))
            user.press("ENTER");
        user.press("CTRL+A").type("1");
    }

    void consignment() {
        open();
        header("ETR1");
        user.retype("prkod", "MORIRNA").retype("ospz", "1A2 3456").retype("oridic", "Jan Novák");
    }

    std::vector<Record> statements() {
        std::vector<Record> rows;
        if (rowsOf(vykazy::table) > 0)
            for (const Record& row : openTable(vykazy::table).all())
                rows.push_back(row);
        return rows;
    }

    Record headOf(const DocumentNumber& order) {
        for (const Record& item : books->lines(order))
            if (item[skpzhb::hlav])
                return item;
        return {};
    }
};

// Dispatch at the start: the grid is open and the receipt's boxes closed; receipt turns that round. The
// text boxes take their widths.
TEST_F(OutsideBlastingEdges, EachDirectionOpensItsOwnBoxes) {
    open();
    header("ETR1");
    const auto usable = [this](const char* box) { return user.isEnabled(box) && !user.isReadOnly(box); };
    EXPECT_TRUE(usable("seznam"));
    for (const char* box : {"odoklad", "inmnoz", "indist", "indl"})
        EXPECT_FALSE(usable(box)) << box;
    expectBoxesTakeTheirWidths(user, {{.box = "prkod", .width = 35, .typed = QString(35, 'P')},
                                      {.box = "oridic", .width = 20, .typed = QString(20, 'R')},
                                      {.box = "opoznamka", .width = 200, .typed = QString(200, 'N')}});
    user.click("smer").press("RIGHT");
    EXPECT_FALSE(usable("seznam"));
    for (const char* box : {"odoklad", "inmnoz", "indist", "indl"})
        EXPECT_TRUE(usable(box)) << box;
    expectBoxesTakeTheirWidths(user, {{.box = "indl", .width = 10, .typed = "DL12345678"}});
}

// The page under its captions, the grid's columns in their order with the kind and the winding hidden; the
// pieces received take three digits.
TEST_F(OutsideBlastingEdges, ThePageStandsUnderItsCaptions) {
    open();
    header("ETR1");
    for (const char* caption :
         {"Odeslání materiálu", "Příjem materiálu", "Zpracovatel", "...", "SPZ", "Řidič", "Poznámka",
          "ID dodávky", "Přijato kg", "kusy", "DL", "Tisk", "Vyčistit"})
        user.sees(caption);
    EXPECT_EQ(user.headersInView("seznam"), (QStringList{"Průměr", "Jakost", "Provedení", "Množství", "kusy",
                                                         "Č. zakázky", "K dispozici", "Možnost"}));
    user.click("smer").press("RIGHT");
    // The pieces take the largest that their mask gives; a digit more is refused or keeps the user there.
    user.click("indist").press("CTRL+A").type("999").press("TAB");
    EXPECT_EQ(QString(user.text("indist")).remove(' ').section(',', 0, 0), "999");
    user.click("indist").press("CTRL+A").type("1234").press("TAB");
    while (user.isAsked("nevejde"))
        user.click("OK");
    EXPECT_TRUE(QString(user.text("indist")).remove(' ').section(',', 0, 0) != "1234" ||
                user.focus() == "indist")
        << "a digit more is let through";
    close();
}

// The vehicle's plate takes 30 characters: it is stored whole as the vehicle's device number and as the
// consignment order's delivery terms, which hold no more, so a longer plate is refused rather than cut.
TEST_F(OutsideBlastingEdges, ThePlateTakesThirtyCharacters) {
    open();
    header("ETR1");
    expectBoxesTakeTheirWidths(user, {{.box = "ospz", .width = 30, .typed = QString(30, 'S')}});
}

// The batches of 5.50 mm rod: an empty entry, C9D's 1000 and X1's 300; the 200 kg already blasted to the
// finish M are not offered, and the row may draw on 1300 in all. 400 kg of X1 lie within that: the user is
// asked whether to draw on another batch, and the weight stays.
TEST_F(OutsideBlastingEdges, BatchesAlreadyBlastedAreNotOffered) {
    open();
    header("ETR1");
    user.clickCell("seznam", 0, "Průměr").press("CTRL+A").type("5,5");
    user.clickCell("seznam", 0, "Jakost").pick("jakost", "C9D");
    user.clickCell("seznam", 0, "Provedení");
    QStringList batches;
    for (const QStringList& row : user.rows("provedeni"))
        batches << row.join(" / ");
    ASSERT_EQ(batches.size(), 3) << batches.join("; ").toStdString();
    for (const QString& batch : batches)
        EXPECT_FALSE(batch.contains("M")) << batch.toStdString();
    user.pick("provedeni", readableBatch("X1        |  |  |  |"));
    user.clickCell("seznam", 0, "Č. zakázky");
    EXPECT_EQ(user.column("seznam", "K dispozici")[0], "300,000");
    EXPECT_EQ(user.column("seznam", "Možnost")[0], "1 300,000");
    user.clickCell("seznam", 0, "Množství").press("CTRL+A").type("400");
    user.clickCell("seznam", 0, "kusy");
    user.sees("Uvedené množství není pro dané provedení k dispozici");
    EXPECT_TRUE(user.isAsked("Chcete čerpat jiné provedení?"));
    user.click("Zrušit");
    EXPECT_EQ(user.column("seznam", "Množství")[0], "400,000");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

// A row with a weight and no diameter and a row with a diameter and no weight are not sent: one statement
// and one order, for the one whole row. "Vyčistit" then empties the grid, the plate, the driver and the note
// and the order number, keeps the processor, and the next consignment gets the next shipment number.
TEST_F(OutsideBlastingEdges, OnlyWholeRowsAreSentAndClearingStartsTheNextShipment) {
    consignment();
    // Typed without Tab, which would pass through the grid's empty first row.
    user.click("zakazka").type("Z9");
    user.click("opoznamka").type("Křehké");
    enterBatch(0, "400");
    user.clickCell("seznam", 1, "Množství").press("CTRL+A").type("50");
    user.clickCell("seznam", 1, "kusy");
    while (user.isAsked("Pozor není uvedena specifikace"))
        user.press("ENTER");
    user.clickCell("seznam", 2, "Průměr").press("CTRL+A").type("5,5");
    user.clickCell("seznam", 2, "kusy");
    user.click("Uložit");
    while (user.isAsked("Pozor není uvedena specifikace"))
        user.press("ENTER");
    std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 1u);
    const QString first = rows[0][vykazy::zakazka];
    ASSERT_EQ(first.size(), 8);
    EXPECT_EQ(rows[0][vykazy::omnoz], Decimal(400));
    EXPECT_EQ(books->header(rows[0][vykazy::doklad])[sypohb::popis], "Křehké");
    EXPECT_EQ(books->stock(rod), Decimal(1100));

    user.click("Command2");
    EXPECT_EQ(user.column("seznam", "Množství").filter("400").size(), 0);
    EXPECT_EQ(user.column("seznam", "Průměr").filter("5,5").size(), 0);
    for (const char* box : {"ospz", "oridic", "opoznamka", "zakazka"})
        EXPECT_EQ(user.text(box).trimmed(), "") << box;
    EXPECT_EQ(user.text("prkod").trimmed(), "MORIRNA");
    // The kind stays rod: the row offers the rod's grades again.
    enterBatch(0, "100");
    user.click("Uložit");
    rows = statements();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][vykazy::zakazka].toInt(), first.toInt() + 1);
}

// 400 kg sent out; 150 kg received with 3 pieces on the processor's note DL77 under the order Z5: the
// receipt row names the order and the note, the head item may now take 150 and waits for 250, its note
// recorded; the receipt's boxes are emptied, the direction stays. The order is still open and lists what is
// still to come.
TEST_F(OutsideBlastingEdges, AReceiptRaisesThePermittedAndEmptiesItsBoxes) {
    consignment();
    enterBatch(0, "400");
    user.click("Uložit");
    const DocumentNumber order = statements()[0][vykazy::doklad];
    ASSERT_FALSE(order.isEmpty());
    user.click("Command2");
    user.retype("zakazka", "Z5");
    user.click("smer").press("RIGHT");
    user.pick("odoklad", order.text());
    user.click("inmnoz").press("CTRL+A").type("150").press("TAB");
    user.click("indist").press("CTRL+A").type("3").press("TAB");
    user.retype("indl", "DL77");
    user.click("Uložit");
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][vykazy::provoz], "ETR1");
    EXPECT_EQ(rows[1][vykazy::ikod], order.text());
    EXPECT_EQ(rows[1][vykazy::doklad], order);
    EXPECT_EQ(rows[1][vykazy::okod], "DL77");
    EXPECT_EQ(rows[1][vykazy::omnoz], Decimal(150));
    EXPECT_EQ(rows[1][vykazy::odist], Decimal(3));
    EXPECT_EQ(rows[1][vykazy::zakazka], "Z5");
    const Record head = headOf(order);
    EXPECT_EQ(head[skpzhb::mnobje], Decimal(250));
    EXPECT_EQ(head[skpzhb::mnpovo] + head[skpzhb::dodano], Decimal(150));
    EXPECT_EQ(head[skpzhb::zeme], "DL77");
    EXPECT_EQ(user.text("odoklad").trimmed(), "");
    EXPECT_EQ(user.text("indl").trimmed(), "");
    EXPECT_EQ(user.text("inmnoz").remove('0').remove(',').trimmed(), "");
    EXPECT_EQ(user.text("indist").remove('0').remove(',').trimmed(), "");
    EXPECT_TRUE(user.isEnabled("odoklad"));
    user.click("odoklad");
    const std::vector<QStringList> open = user.rows("odoklad");
    user.press("ESC");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].value(0).trimmed(), order.text());
    EXPECT_EQ(open[0].value(1).trimmed(), rows[0][vykazy::zakazka]);
    EXPECT_EQ(QString(open[0].value(5)).remove(' ').replace(',', '.').toDouble(), 250.0)
        << open[0].join(" / ").toStdString();
}

// The whole batch of 1000 kg sent: 1200 kg cannot come back and the limit is told in thousands, "1 000";
// the 1000 kg then come in whole, so the head item waits for nothing more.
TEST_F(OutsideBlastingEdges, TheLimitOfAReceiptIsToldInThousands) {
    consignment();
    enterBatch(0, "1000");
    user.click("Uložit");
    const DocumentNumber order = statements()[0][vykazy::doklad];
    ASSERT_FALSE(order.isEmpty());
    user.click("smer").press("RIGHT");
    user.pick("odoklad", order.text());
    user.click("inmnoz").press("CTRL+A").type("1200").press("TAB");
    user.sees("Je možné přijmout nejvýše 1 000 kg.").press("ENTER");
    user.press("CTRL+A").type("1000").press("TAB");
    EXPECT_FALSE(user.isAsked("Je možné přijmout"));
    user.click("Uložit");
    ASSERT_EQ(statements().size(), 2u);
    EXPECT_EQ(statements()[1][vykazy::omnoz], Decimal(1000));
    const Record head = headOf(order);
    EXPECT_EQ(head[skpzhb::mnobje], Decimal(0));
    EXPECT_EQ(head[skpzhb::mnpovo] + head[skpzhb::dodano], Decimal(1000));
}

// The order chosen, another user removes its head item meanwhile: the limit is 0, so 100 kg are refused.
// Chosen again and its header removed meanwhile, 150 kg received on DL5 write the receipt's statement row
// and nothing else: the items still wait for the 400 kg and the stock stays.
TEST_F(OutsideBlastingEdges, AReceiptOfAnOrderGoneMeanwhile) {
    consignment();
    enterBatch(0, "400");
    enterBatch(1, "300", "X1        |  |  |  |");
    user.click("Uložit");
    ASSERT_EQ(statements().size(), 2u);
    const DocumentNumber withoutHead = statements()[0][vykazy::doklad];
    const DocumentNumber withoutHeader = statements()[1][vykazy::doklad];
    ASSERT_FALSE(withoutHead.isEmpty());
    ASSERT_FALSE(withoutHeader.isEmpty());
    EXPECT_EQ(books->stock(rod), Decimal(800));
    user.click("smer").press("RIGHT");

    user.pick("odoklad", withoutHead.text());
    {
        const Unit unit = books->unitOf(withoutHead);
        Cursor items = openItems(unit, itemKindOf(unit));
        for (bool more = items.top(); more; more = items.next())
            if (QString(items[skpzhb::cislopz]).startsWith(withoutHead.text()) && items[skpzhb::hlav]) {
                items.remove();
                break;
            }
    }
    for (const Record& item : books->lines(withoutHead))
        ASSERT_FALSE(item[skpzhb::hlav]);
    user.click("inmnoz").press("CTRL+A").type("100").press("TAB");
    user.sees("Je možné přijmout nejvýše 0 kg.").press("ENTER");
    user.press("CTRL+A").type("0").press("TAB");

    user.pick("odoklad", withoutHeader.text());
    {
        Cursor headers = openHeaders(books->unitOf(withoutHeader));
        ASSERT_TRUE(headers.seek(withoutHeader));
        headers.remove();
    }
    user.click("inmnoz").press("CTRL+A").type("150").press("TAB");
    EXPECT_FALSE(user.isAsked("Je možné přijmout"));
    user.retype("indl", "DL5");
    user.click("Uložit");
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2][vykazy::ikod], withoutHeader.text());
    EXPECT_EQ(rows[2][vykazy::doklad], withoutHeader);
    EXPECT_EQ(rows[2][vykazy::okod], "DL5");
    EXPECT_EQ(rows[2][vykazy::omnoz], Decimal(150));
    const Record head = headOf(withoutHeader);
    EXPECT_EQ(head[skpzhb::mnobje], Decimal(300));
    EXPECT_EQ(head[skpzhb::mnpovo] + head[skpzhb::dodano], Decimal(0));
    EXPECT_EQ(head[skpzhb::zeme], "");
    EXPECT_EQ(books->stock(rod), Decimal(800));
}

// "Tisk" on a fresh grid takes a shipment number, the first; cleared, the grid's next consignment takes the
// second.
TEST_F(OutsideBlastingEdges, PrintingAFreshGridTakesAShipmentNumber) {
    consignment();
    user.click("Command1");
    ASSERT_EQ(user.title(), "Správce tisku");
    user.closeWindow();
    EXPECT_EQ(rowsOf(vykazy::table), 0);
    user.click("Command2");
    enterBatch(0, "100");
    user.click("Uložit");
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][vykazy::zakazka], "00000002");
}

// A consignment saved before any row is counted writes no statement but still takes its shipment number, the
// first: cleared, the grid's next consignment takes the second.
TEST_F(OutsideBlastingEdges, ASaveOfNoRowStillTakesAShipmentNumber) {
    consignment();
    user.click("Uložit");
    EXPECT_EQ(rowsOf(vykazy::table), 0);
    user.click("Command2");
    enterBatch(0, "100");
    user.click("Uložit");
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][vykazy::zakazka], "00000002");
}

} // namespace
} // namespace tavelorn
