// The check of incomplete production in the sample wire works at its edges: its grid, the plants it offers,
// a plant without a production unit, the same plant chosen again, a blasting statement without an output, a
// document number whose order is gone, a statement removed while it is listed, and an issue delivery whose
// item or order is removed between its two clicks.

#include "handles/provozy.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/vykazy.h"
#include "platform/storage/store.h"
#include "wire/statements/statement_rows.h"
#include "wire_works.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

const QString rod = "V0550C9D";
const QString coil = "H0250K0800TR";
const QString rodBatch = "C9D       |M |  |  |";

/// Besides the sample's plants: MOR blasts at TA into orders of VY02, BEZ has no production unit, ZAVR is
/// closed to everybody. A drawing of TAH of 730 kg of the sample's rod at TA, left without its order.
class IncompleteProductionEdges : public WireWorks {
protected:
    IncompleteProductionEdges() {
        const auto plant = [](const QString& code, int type, const QString& unit, const QString& pristup) {
            session()
                .firm()
                .open(provozy::table.text())
                .insert({{provozy::provoz, code},
                         {provozy::popis, "Provoz " + code},
                         {provozy::prtyp, type},
                         {provozy::vyjednno, unit},
                         {provozy::lokace, "TA"},
                         {provozy::pristup, pristup}});
        };
        plant("MOR", 4, "VY02", "");
        plant("BEZ", 1, "", "");
        plant("ZAVR", 1, "VY02", ".F.");
        drawing = writeStatement(1, 0, drawn(730));
        writeStatement(1, 0, {{vykazy::provoz, "BEZ"}, {vykazy::ikod, rod}, {vykazy::omnoz, Decimal(5)}});
    }

    static Changes drawn(int kilograms) {
        return {{vykazy::provoz, "TAH"},
                {vykazy::datum, Date(2026, 3, 2)},
                {vykazy::tazec, "Jan Novák"},
                {vykazy::lokace, "TA"},
                {vykazy::ikod, rod},
                {vykazy::iscislo, rodBatch},
                {vykazy::okod, coil},
                {vykazy::oscislo, "          |M |  |TR|"},
                {vykazy::omnoz, Decimal(kilograms)},
                {vykazy::odist, Decimal(1)}};
    }

    User& open() {
        user.chooseByKeys({"Sklad", "Výroba drátu", "Kontrola neúplné výroby"});
        return user;
    }
    User& check(const QString& plant) { return user.type("provoz", plant).press("ENTER"); }

    void answerAll() {
        while (user.isAsked(""))
            user.press("ENTER");
    }

    static void makesIssueNotes(bool makes) {
        Cursor units = Unit(session().firm(), "VY", "02").open(syjedn::table, "jednno");
        ASSERT_TRUE(units.seek("VY", "02"));
        units.update({{syjedn::bezdlvyd, !makes}});
    }

    /// What another user removes between the two clicks of an issue delivery.
    enum class Removed { issueItem, orderHeader };

    /// The drawing's order made while the unit made no issue notes, so that its 730 kg of rod wait permitted
    /// and its coil is received; then notes are made again and the plant is examined anew. The first click of
    /// the issue delivery picks the rod's batch for the rest; another user removes the issue item or the
    /// order's header; the user clicks "Upravit" again and answers what is asked. Gives the order's number
    /// and leaves in beforeSecondClick what the order held in store before that click.
    DocumentNumber deliverTheIssueRemovingBetweenTheClicks(Removed removed) {
        makesIssueNotes(false);
        open();
        check("TAH").click("Upravit");
        answerAll();
        EXPECT_EQ(books->stock(rod, "TA"), Decimal(4000));
        EXPECT_EQ(books->stock(coil, "TA"), Decimal(730));
        makesIssueNotes(true);
        check("MOR");
        check("TAH");
        EXPECT_EQ(user.rows("prehled").size(), 1u);
        const DocumentNumber order = statementById(1, drawing).value()[vykazy::doklad];
        EXPECT_FALSE(order.isEmpty());

        user.click("Upravit");
        EXPECT_EQ(user.title(), "Sériová čísla");
        EXPECT_EQ(user.text("sczbmn"), "730,000");
        user.pick("scislo", rodBatch);
        answerAll();
        EXPECT_EQ(books->stock(rod, "TA"), Decimal(4000)) << "nothing leaves at the first click";
        EXPECT_EQ(user.rows("prehled").size(), 1u) << "the row waits for the second click";

        if (removed == Removed::issueItem) {
            Cursor items = books->unit("SK").open(skpzhb::table);
            if (items.locate([&](const Record& item) {
                    return item.padded(skpzhb::cislopz).startsWith(order.padded()) &&
                           item[skpzhb::kod] == rod && !item[skpzhb::skstr];
                }))
                items.remove();
            else
                ADD_FAILURE() << "the order has no issue item";
        } else {
            Cursor headers = books->unit("VY").open(sypohb::table, "doklad");
            if (headers.seek(order))
                headers.remove();
            else
                ADD_FAILURE() << "the order has no header";
        }
        beforeSecondClick = storedOrder(order);
        user.click("Upravit");
        answerAll();
        return order;
    }

    /// The order's items and serial rows as stored: code, quantity, permitted, delivered; code, text,
    /// quantity.
    QStringList storedOrder(const DocumentNumber& order) {
        QStringList rows;
        for (const Record& item : books->unit("SK").open(skpzhb::table).all()) {
            if (item.padded(skpzhb::cislopz).startsWith(order.padded()))
                rows << "item " + item[skpzhb::kod] + " " + item[skpzhb::mnoz].toString(3) + " " +
                            item[skpzhb::mnpovo].toString(3) + " " + item[skpzhb::dodano].toString(3);
        }
        for (const Record& serial : books->unit("SK").open(skschb::table).all()) {
            if (serial.padded(skschb::cislopz).startsWith(order.padded()) && !serial[skschb::zruseno])
                rows << "serial " + serial[skschb::kod] + " " + serial[skschb::scislo] + " " +
                            serial[skschb::mnoz].toString(3);
        }
        rows.sort();
        return rows;
    }

    /// After that second click nothing stored has changed: the rod stays at 4,000 kg and the coil at the 730
    /// kg received, the order holds what it held, the statement keeps its order number, and the user is back
    /// at the check, whose row went off the list, as every repair's does at its end; the statement is listed
    /// again when the plant is examined anew, its order being still incomplete.
    void nothingIsWritten(const DocumentNumber& order) {
        EXPECT_EQ(user.title(), "Kontrola neúplné výroby");
        EXPECT_EQ(user.rows("prehled").size(), 0u) << "the row stays listed";
        EXPECT_EQ(books->stock(rod, "TA"), Decimal(4000)) << "the rod was issued all the same";
        EXPECT_EQ(books->stock(coil, "TA"), Decimal(730));
        EXPECT_EQ(storedOrder(order), beforeSecondClick) << "the order was written into";
        EXPECT_EQ(DocumentNumber(statementById(1, drawing).value()[vykazy::doklad]), order);
        check("MOR");
        check("TAH");
        EXPECT_EQ(user.rows("prehled").size(), 1u);
    }

    QStringList beforeSecondClick;
    int drawing = 0;
};

// The caption, the grid's columns, "Upravit" under U, "Skončit" there; the plants whose condition allows
// them, ZAVR not.
TEST_F(IncompleteProductionEdges, TheWindowShowsItsColumnsAndOffersThePlantsTheUserMay) {
    open();
    EXPECT_EQ(user.title(), "Kontrola neúplné výroby");
    user.sees("Provoz");
    EXPECT_THAT(user.headers("prehled"), ElementsAre("Provoz", "Datum", "Pracovník", "Vstup", "Spec.vstupu",
                                                     "Výstup", "Spec výstupu", "Množství"));
    EXPECT_THAT(user.accessKeys(), testing::Contains(testing::Pair(QChar('u'), QString("Upravit"))));
    EXPECT_TRUE(user.isVisible("Skončit"));
    user.click("provoz");
    QStringList plants;
    for (const QStringList& row : user.rows("provoz"))
        plants << row.value(0).trimmed();
    user.press("ESC");
    EXPECT_TRUE(plants.contains("MOR")) << plants.join(", ").toStdString();
    EXPECT_TRUE(plants.contains("TAH"));
    EXPECT_FALSE(plants.contains("ZAVR"));
}

// The listed drawing by hand: TAH, 2.3.2026, Jan Novák, the rod, its batch, the coil, its text, 730.
TEST_F(IncompleteProductionEdges, TheRowShowsTheStatement) {
    open();
    check("TAH");
    ASSERT_EQ(user.rows("prehled").size(), 1u);
    const QStringList row = user.rows("prehled")[0];
    EXPECT_EQ(row.value(0).trimmed(), "TAH");
    EXPECT_EQ(row.value(1).trimmed(), "02.03.2026");
    EXPECT_EQ(row.value(2).trimmed(), "Jan Novák");
    EXPECT_EQ(row.value(3).trimmed(), rod);
    EXPECT_EQ(row.value(4).trimmed(), rodBatch.trimmed());
    EXPECT_EQ(row.value(5).trimmed(), coil);
    EXPECT_EQ(row.value(7).remove(' ').trimmed(), "730,000");
}

// A plant without a production unit shows nothing, for all that its statement has no order.
TEST_F(IncompleteProductionEdges, APlantWithoutAProductionUnitShowsAnEmptyList) {
    open();
    check("BEZ");
    EXPECT_TRUE(user.rows("prehled").empty()) << testing::PrintToString(user.rows("prehled"));
}

// The list is built when a plant is chosen: a statement added meanwhile is not seen by choosing the same
// plant again, only by choosing it after another.
TEST_F(IncompleteProductionEdges, TheSamePlantChosenAgainKeepsItsList) {
    open();
    check("TAH");
    ASSERT_EQ(user.rows("prehled").size(), 1u);
    writeStatement(1, 0, drawn(100));
    check("TAH");
    EXPECT_EQ(user.rows("prehled").size(), 1u);
    check("MOR");
    check("TAH");
    EXPECT_EQ(user.rows("prehled").size(), 2u);
}

// A statement whose order number names no order is listed and gets a new order, whose number it then holds.
TEST_F(IncompleteProductionEdges, AStatementWhoseOrderIsGoneGetsANewOne) {
    writeStatement(1, drawing, {{vykazy::doklad, DocumentNumber("VY0220269999")}});
    open();
    check("TAH");
    ASSERT_EQ(user.rows("prehled").size(), 1u);
    user.click("Upravit");
    if (user.isAsked("je uložen"))
        user.click("OK");
    EXPECT_TRUE(user.rows("prehled").empty());
    const DocumentNumber order = statementById(1, drawing).value()[vykazy::doklad];
    EXPECT_FALSE(order.isEmpty());
    EXPECT_NE(order, DocumentNumber("VY0220269999"));
    EXPECT_EQ(books->stock(coil, "TA"), Decimal(730));
}

/// A blasting of 100 kg of the sample's rod at TA, which has no output code.
const Changes blasted = {{vykazy::provoz, "MOR"},       {vykazy::datum, Date(2026, 3, 2)},
                         {vykazy::lokace, "TA"},        {vykazy::ikod, rod},
                         {vykazy::iscislo, rodBatch},   {vykazy::oscislo, "C9D       |M |  |  |"},
                         {vykazy::omnoz, Decimal(100)}, {vykazy::odist, Decimal(1)}};

// Blasting has no output code: the rod is issued and received back under its own code, 4,000 kg stay, and
// the plant is complete afterwards.
TEST_F(IncompleteProductionEdges, ABlastingStatementIsRepairedUnderItsInput) {
    const int id = writeStatement(1, 0, blasted);
    open();
    check("MOR");
    ASSERT_EQ(user.rows("prehled").size(), 1u);
    EXPECT_EQ(user.rows("prehled")[0].value(5).trimmed(), "");
    user.click("Upravit");
    if (user.isAsked("je uložen"))
        user.click("OK");
    EXPECT_TRUE(user.rows("prehled").empty());
    EXPECT_FALSE(statementById(1, id).value()[vykazy::doklad].isEmpty());
    EXPECT_EQ(books->stock(rod, "TA"), Decimal(4000));
    check("TAH");
    check("MOR");
    EXPECT_TRUE(user.rows("prehled").empty()) << "the receipt is found under the input code";
}

// With a code typed into "Výstup" first, the order receives that code instead: 100 kg of rod leave TA and
// 100 kg of coil come.
TEST_F(IncompleteProductionEdges, ABlastingStatementIsRepairedUnderTheTypedOutput) {
    writeStatement(1, 0, blasted);
    open();
    check("MOR");
    ASSERT_EQ(user.rows("prehled").size(), 1u);
    user.clickCell("prehled", 0, "Výstup").type(coil).press("ENTER");
    ASSERT_EQ(user.rows("prehled")[0].value(5).trimmed(), coil);
    user.click("Upravit");
    if (user.isAsked("je uložen"))
        user.click("OK");
    EXPECT_EQ(books->stock(rod, "TA"), Decimal(3900));
    EXPECT_EQ(books->stock(coil, "TA"), Decimal(100));
}

// A statement that another user removed after it was listed makes no order when its row is repaired: no rod
// leaves and no coil comes.
TEST_F(IncompleteProductionEdges, AStatementRemovedMeanwhileMakesNoOrder) {
    open();
    check("TAH");
    ASSERT_EQ(user.rows("prehled").size(), 1u);
    Cursor statements = openStatements(1).value();
    statements.goTo(drawing);
    statements.remove();
    user.click("Upravit");
    while (user.isAsked(""))
        user.press("ENTER");
    EXPECT_EQ(books->stock(rod, "TA"), Decimal(4000));
    EXPECT_EQ(books->stock(coil, "TA"), Decimal(0));
}

// The drawing's order made, then the statement changed to another coil, so that its order lacks that coil's
// receipt; meanwhile another user removes the order's header. Repairing the row writes nothing: the other
// coil stays at the sample's 800 kg and the rod at what the first repair left. Examined again, the statement
// is listed once more, now as one without its order.
TEST_F(IncompleteProductionEdges, AReceiptRepairWhoseOrderWasRemovedMeanwhileWritesNothing) {
    open();
    check("TAH");
    user.click("Upravit");
    if (user.isAsked("je uložen"))
        user.click("OK");
    const QString other = "H0300K0800TR";
    writeStatement(1, drawing, {{vykazy::okod, other}});
    check("MOR");
    check("TAH");
    ASSERT_EQ(user.rows("prehled").size(), 1u);
    const DocumentNumber order = statementById(1, drawing).value()[vykazy::doklad];
    Cursor headers = books->unit("VY").open(sypohb::table, "doklad");
    ASSERT_TRUE(headers.seek(order));
    headers.remove();
    user.click("Upravit");
    while (user.isAsked(""))
        user.press("ENTER");
    EXPECT_EQ(books->stock(other, "TA"), Decimal(800));
    EXPECT_EQ(books->stock(rod, "TA"), Decimal(3270));
    check("MOR");
    check("TAH");
    EXPECT_EQ(user.rows("prehled").size(), 1u);
}

// The new order's save fails on its way to the books: no order is left behind, nothing is issued or
// received, the statement holds no order number, and it is listed again when the plant is examined again.
TEST_F(IncompleteProductionEdges, AFailedSaveOfTheNewOrderLeavesTheStatementToBeRepairedAgain) {
    const auto orders = [this] { return books->unit("VY").open(sypohb::table, "doklad").all().count(); };
    const auto before = orders();
    open();
    check("TAH");
    ASSERT_EQ(user.rows("prehled").size(), 1u);
    setWriteFault([](const QString& table) {
        if (table.startsWith("SKPZHB", Qt::CaseInsensitive))
            throw Error("Zápis do " + table + " se nezdařil.");
    });
    user.click("Upravit");
    setWriteFault({});
    user.sees("se nezdařil").press("ENTER");
    while (user.isAsked(""))
        user.press("ENTER");
    EXPECT_EQ(orders(), before) << "an order without its items";
    EXPECT_EQ(books->stock(rod, "TA"), Decimal(4000));
    EXPECT_EQ(books->stock(coil, "TA"), Decimal(0));
    EXPECT_TRUE(DocumentNumber(statementById(1, drawing).value()[vykazy::doklad]).isEmpty());
    check("MOR");
    check("TAH");
    EXPECT_EQ(user.rows("prehled").size(), 1u);
}

// A unit that made no receipt notes left the coil of the drawing's new order waiting; once it makes them the
// row asks for the rest of the receipt to be delivered, but meanwhile another user removes that receipt item.
// Repairing the row then writes nothing: no coil comes and the rod stays at what the order issued.
TEST_F(IncompleteProductionEdges, AReceiptDeliveryWhoseItemWasRemovedMeanwhileWritesNothing) {
    const auto makesReceiptNotes = [](bool makes) {
        Cursor units = Unit(session().firm(), "VY", "02").open(syjedn::table, "jednno");
        ASSERT_TRUE(units.seek("VY", "02"));
        units.update({{syjedn::bezdlprij, !makes}});
    };
    makesReceiptNotes(false);
    open();
    check("TAH").click("Upravit").sees("jeho materiál však nebyl dodán celý").click("OK");
    ASSERT_EQ(books->stock(coil, "TA"), Decimal(0));
    makesReceiptNotes(true);
    check("MOR");
    check("TAH");
    ASSERT_EQ(user.rows("prehled").size(), 1u);
    const DocumentNumber order = statementById(1, drawing).value()[vykazy::doklad];
    Cursor items = books->unit("SK").open(skpzhb::table);
    ASSERT_TRUE(items.locate([&](const Record& item) {
        return item.padded(skpzhb::cislopz).startsWith(order.padded()) && item[skpzhb::skstr];
    }));
    items.remove();
    user.click("Upravit");
    while (user.isAsked(""))
        user.press("ENTER");
    EXPECT_EQ(books->stock(coil, "TA"), Decimal(0));
    EXPECT_EQ(books->stock(rod, "TA"), Decimal(3270));
}

// A unit that made no issue notes left the rod of the drawing's new order waiting; once it makes them the row
// asks for the rest of the issue to be delivered, but meanwhile another user removes that issue item. The
// repair then finds no item and writes nothing: no rod leaves, and the removed item does not come back.
TEST_F(IncompleteProductionEdges, AnIssueDeliveryWhoseItemWasRemovedMeanwhileWritesNothing) {
    makesIssueNotes(false);
    open();
    check("TAH").click("Upravit");
    while (user.isAsked(""))
        user.press("ENTER");
    ASSERT_EQ(books->stock(rod, "TA"), Decimal(4000));
    makesIssueNotes(true);
    check("MOR");
    check("TAH");
    ASSERT_EQ(user.rows("prehled").size(), 1u);
    const DocumentNumber order = statementById(1, drawing).value()[vykazy::doklad];
    const auto isIssue = [&](const Record& item) {
        return item.padded(skpzhb::cislopz).startsWith(order.padded()) && item[skpzhb::kod] == rod &&
               !item[skpzhb::skstr];
    };
    Cursor items = books->unit("SK").open(skpzhb::table);
    ASSERT_TRUE(items.locate(isIssue));
    items.remove();
    for (int click = 0; click < 2 && user.isEnabled("Upravit"); ++click) {
        user.click("Upravit");
        while (user.isAsked(""))
            user.press("ENTER");
    }
    EXPECT_EQ(books->stock(rod, "TA"), Decimal(4000));
    EXPECT_FALSE(books->unit("SK").open(skpzhb::table).locate(isIssue)) << "the removed issue came back";
}

// The batch of the waiting issue picked at the first click, another user removes the issue item before the
// second: that click brings the item back nowhere and issues no rod, and the order keeps only its received
// coil with the serial rows it had.
TEST_F(IncompleteProductionEdges, AnIssueDeliveryWhoseItemIsRemovedBetweenItsTwoClicksWritesNothing) {
    nothingIsWritten(deliverTheIssueRemovingBetweenTheClicks(Removed::issueItem));
}

// The same with the order's header removed before the second click: with no order found, the waiting issue
// item stays as it was and no rod leaves.
TEST_F(IncompleteProductionEdges, AnIssueDeliveryWhoseOrderIsRemovedBetweenItsTwoClicksWritesNothing) {
    nothingIsWritten(deliverTheIssueRemovingBetweenTheClicks(Removed::orderHeader));
}

} // namespace
} // namespace tavelorn
