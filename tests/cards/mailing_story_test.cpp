// The mailings of a received order: a production order of VY04 for each mailing type given a quantity, its
// materials from the type's components, and the type's item on the received order raised once the order is
// saved; then how the orders of one day were processed.

#include "sample_plant.h"
#include "cards/card_menu.h"

#include "cards/mailing/mailing_orders.h"
#include "handles/skkomp.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// A received order of project P100 with two mailing types, A (one envelope and two letters a piece) and B
/// (one envelope a piece), and a line of cards that is no mailing; VY04 keeps its components as the
/// specification of its products.
class MailingStory : public SamplePlant {
protected:
    // Sets up state the tests rely on: the first line has four components, of which the two
    // KARTA-X ones differ from the rest, one being cancelled and the other tied to an invoice, so
    // a test can tell which window lists which. The order must be written before the components,
    // since these are keyed by its lines.
    MailingStory() {
        for (const QString code : {"MAIL-A", "MAIL-B", "OBALKA-C5", "DOPIS-A4", "KARTA-X"})
            books->addItem(code);
        // The starting quantities 10, 20 and 5 are the base of later sums: a mailing of 1000
        // pieces on the first line must leave 1010 there.
        received = books->write("OP", {{"MAIL-A", 10, 5}, {"MAIL-B", 20, 5}, {"KARTA-X", 5, 1}},
                                {.partner = "SPORHRADEC", .fields = {{sypohb::projekt, "P100"}}});
        // The third line gets no suffix here, and the windows are expected to leave it out. The
        // blank after A is deliberate input: the tests expect plain "A" in the list and "P100 A"
        // as the S/N.
        books->change(received, {0, 1}, [](Record& row, int line) { row.set(skpzhb::zeme, line == 0 ? "A " : "B"); });
        Cursor components = books->unitOf(received).open(skkomp::table);
        // The extra changes are applied last, so they can add to or override the basic values. The
        // cursor is captured by reference and has to outlive the calls.
        const auto component = [&](int line, int detno, const QString& kod, int perPiece, const Changes& more = {}) {
            Record row = components.newRecord();
            row.set({{skkomp::cislopz, itemKey(line)}, {skkomp::detno, detno}, {skkomp::typ, "SK"},
                     {skkomp::kod, kod}, {skkomp::mnoz, perPiece}});
            components.insert(row.set(more));
        };
        component(0, 1, "OBALKA-C5", 1, {{skkomp::koment, "Obálka C5 s okénkem"}});
        component(0, 2, "DOPIS-A4", 2);
        // A cancelled component must not turn up as material in either window.
        component(0, 3, "KARTA-X", 1, {{skkomp::zruseno, true}});
        // An invoiced component separates the two windows: the one for all types leaves it out,
        // while the one for a single type lists it.
        component(0, 4, "KARTA-X", 1, {{skkomp::cislouc, "FV012026000100000001"}});
        component(1, 1, "OBALKA-C5", 1);
        Cursor units = openTable(syjedn::table);
        // The update below acts on the row this search stops at, so the two calls belong together.
        units.locate([](const Record& row) { return row[syjedn::modul] == u"VY" && row[syjedn::jednno] == u"04"; });
        // Set to true beforehand so that a save which left the setting switched off would show up
        // in vy04Bezdod().
        units.update({{syjedn::bezdod, true}});
    }

    // Takes the zero-based position of a line and reads the order anew on each call, so it also
    // holds after lines are added. The key ties components and a mailing type to their line.
    QString itemKey(int line) const { return books->lines(received)[line][skpzhb::cislopz]; }

    /// The production order of the mailing type on the received order's line, as a mailing window makes it.
    void makeOrder(int line, const QString& kod, const QString& suffix, int quantity) const {
        // The assertion leaves just this helper when it fails; the calling test runs on. The same
        // quantity goes into the order and its materials, so 300 pieces of type B need 300
        // envelopes.
        ASSERT_TRUE(makeMailingOrder(
            session().firm(),
            {.type = {itemKey(line), kod, "Mailing", suffix},
             .quantity = quantity,
             .project = "P100",
             .materials = mailingMaterials(books->unitOf(received), itemKey(line), quantity)}));
    }

    /// The mailing orders of VY04 as "S/N run product", with their lines as "code quantity location".
    QStringList mailingOrders() const {
        QStringList orders;
        const Unit unit = *Unit::find(session().firm(), "VY", "04");
        for (const Record& header : openHeaders(unit).all()) {
            // Documents are told apart by the start of their number, so whatever else the header
            // table holds is not counted.
            if (!header.padded(sypohb::doklad).startsWith(u"VY04"))
                continue;
            QStringList made{header[sypohb::vcislo], header[sypohb::kssest].toString(0), header[sypohb::kodsest]};
            // Header lines are skipped, leaving the materials. The text is trimmed as a whole, so
            // a line with an empty description ends at its location, as in "DOPIS-A4 3010 SD".
            for (const Record& line : books->lines(header[sypohb::doklad]))
                if (!line[skpzhb::hlav])
                    made << QString("%1 %2 %3 %4").arg(QString(line[skpzhb::kod]), line[skpzhb::mnoz].toString(0),
                                                       QString(line[skpzhb::lokace]), QString(line[skpzhb::popis]))
                                .trimmed();
            orders << made.join(" | ");
        }
        return orders;
    }

    // Opens the table afresh, so it reports what is stored after a save and not what an earlier
    // cursor read.
    bool vy04Bezdod() const {
        Cursor units = openTable(syjedn::table);
        units.locate([](const Record& row) { return row[syjedn::modul] == u"VY" && row[syjedn::jednno] == u"04"; });
        return units[syjedn::bezdod];
    }

    DocumentNumber received;
};

TEST_F(MailingStory, TwoMailingTypesMakeTwoOrdersAndRaiseTheirOwnItems) {
    user.chooseByKeys(cardMenu({"Zakázky, plánování a expedice", "Mailing"}));
    EXPECT_EQ(user.title(), "Mailing");
    user.type("projekt", "P100").press("TAB");
    EXPECT_EQ(user.text("nazev"), "Městská spořitelna Hradec a.s.");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("MAIL-A", "MAIL-B")) << "the cards are no mailing";
    EXPECT_THAT(user.column("polozky", "Dodatek VČ"), ElementsAre("A", "B"));
    user.clickCell("polozky", 0, "Množství").press("CTRL+A").type("1000");
    user.clickCell("polozky", 1, "Množství").press("CTRL+A").type("300");
    user.picture(inRunFolder("mailing.png"));
    user.pressAccessKey("Uložit");
    // 1000 pieces of A at one envelope and two letters give 1000 and 2000. The envelope has a text
    // of its own; the letter has none, so its code appears a second time as the description.
    // Neither KARTA-X component is there.
    EXPECT_THAT(mailingOrders(),
                ElementsAre("P100 A | 1000 | MAIL-A | OBALKA-C5 1000 SD Obálka C5 s okénkem | DOPIS-A4 2000 SD DOPIS-A4",
                            "P100 B | 300 | MAIL-B | OBALKA-C5 300 SD OBALKA-C5"))
        << "live components not yet invoiced, described by their text or by the stock item";
    // The quantities ordered are added to what stood there: 10 + 1000 = 1010 and 20 + 300 = 320.
    // The line of cards stays at 5.
    const std::vector<Record> items = books->lines(received);
    EXPECT_EQ(items[0][skpzhb::mnoz], 1010);
    EXPECT_EQ(items[0][skpzhb::mnobje], 1010);
    EXPECT_EQ(items[1][skpzhb::mnoz], 320);
    EXPECT_EQ(items[2][skpzhb::mnoz], 5);
    EXPECT_TRUE(vy04Bezdod()) << "the unit's setting is the same as before";
}

TEST_F(MailingStory, AMaterialTypedByHandKeepsItsDifferenceWhenTheQuantityChanges) {
    user.chooseByKeys(cardMenu({"Zakázky, plánování a expedice", "Mailing jednoho typu"}));
    EXPECT_EQ(user.title(), "Mailing");
    // The save checks project, type and quantity in that order and stops at the first one lacking,
    // so each message appears only once the previous field is filled.
    user.pressAccessKey("Uložit").sees("Je třeba vybrat konkrétní projekt.").click("OK");
    user.type("projekt", "P100").press("TAB");
    user.pressAccessKey("Uložit").sees("Je třeba vybrat konkrétní typ mailingu.").click("OK");
    user.pick("mailtyp", "MAIL-A");
    EXPECT_EQ(user.text("popsest"), "MAIL-A");
    // The component already tied to an invoice is listed too; the cancelled one is no component.
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("OBALKA-C5", "DOPIS-A4", "KARTA-X"));
    user.pressAccessKey("Uložit").sees("Je třeba zadat množství > 0.").click("OK");
    user.retype("mnoz", "1000").press("TAB");
    EXPECT_THAT(user.column("polozky", "Množství"), ElementsAre("1 000,000", "2 000,000", "1 000,000"));
    // 2010 is 10 more than the 2000 computed for 1000 pieces. At 1500 pieces the letters become
    // 3000 + 10 = 3010; keeping the proportion instead would give 3015.
    user.clickCell("polozky", 1, "Množství").press("CTRL+A").type("2010");
    user.retype("mnoz", "1500").press("TAB");
    EXPECT_THAT(user.column("polozky", "Množství"), ElementsAre("1 500,000", "3 010,000", "1 500,000"));
    user.pressAccessKey("Uložit");
    EXPECT_THAT(mailingOrders(), ElementsAre("P100 A | 1500 | MAIL-A | OBALKA-C5 1500 SD Obálka C5 s okénkem | "
                                             "DOPIS-A4 3010 SD | KARTA-X 1500 SD"))
        << "each line described by its specification text, even an empty one";
    // The received order rises by the mailing's pieces, 10 + 1500, and not by the hand-changed
    // number of letters.
    EXPECT_EQ(books->lines(received)[0][skpzhb::mnoz], 1510);
    EXPECT_TRUE(vy04Bezdod());
}

TEST_F(MailingStory, AProjectTypedAgainTakesTheReceivedOrderWithTheMailingTypesAddedMeanwhile) {
    user.chooseByKeys(cardMenu({"Zakázky, plánování a expedice", "Mailing"}));
    user.type("projekt", "P100").press("TAB");
    user.clickCell("polozky", 0, "Množství").press("CTRL+A").type("1000");
    // Nothing is typed here, so leaving the field must not reload the list. Typing the same
    // project again further down does reload it.
    user.click("projekt").press("TAB");
    EXPECT_THAT(user.column("polozky", "Množství"), ElementsAre("1 000,000", "0,000"))
        << "passing through the field keeps what was typed";
    // Meanwhile another user adds mailing type C to the received order.
    books->addItem("MAIL-C");
    ASSERT_TRUE(books->add(received, {{"MAIL-C", 10, 5}}));
    // The new line stands at index 3, after the three of the constructor, and needs its suffix
    // before the window can list it as a mailing type.
    books->change(received, {3}, [](Record& row, int) { row.set(skpzhb::zeme, "C"); });
    user.type("projekt", "P100").press("TAB");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("MAIL-A", "MAIL-B", "MAIL-C"));
    EXPECT_THAT(user.column("polozky", "Množství"), ElementsAre("0,000", "0,000", "0,000"))
        << "the order's types afresh, each at 0";
    user.click("Zavřít");

    user.chooseByKeys(cardMenu({"Zakázky, plánování a expedice", "Mailing jednoho typu"}));
    user.type("projekt", "P100").press("TAB");
    user.pick("mailtyp", "MAIL-A").retype("mnoz", "1000").press("TAB");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("OBALKA-C5", "DOPIS-A4", "KARTA-X"));
    user.type("projekt", "P100").press("TAB");
    // Type, description and materials are cleared together, so no materials of the earlier choice
    // remain without a type.
    EXPECT_EQ(user.text("mailtyp"), "") << "the type is chosen again from the order as it stands now";
    EXPECT_EQ(user.text("popsest"), "");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre());
    user.click("Zavřít");
}

TEST_F(MailingStory, AProjectTypedAgainListsTheOrdersMadeMeanwhile) {
    // The order exists before the window opens, and the window's date is left as it stands, so the
    // order must be one issued today to be listed.
    makeOrder(0, "MAIL-A", "A", 100);
    user.chooseByKeys(cardMenu({"Zakázky, plánování a expedice", "Zpracování mailingu"}));
    user.type("projekt", "P100").press("TAB");
    user.clickCell("polozky", 0, "Dobré karty").press("CTRL+A").type("90");
    EXPECT_THAT(user.column("polozky", "S/N"), ElementsAre("P100 A"));
    // Meanwhile the other mailing window makes the order of type B on the same day.
    makeOrder(1, "MAIL-B", "B", 300);
    user.type("projekt", "P100").press("TAB");
    EXPECT_THAT(user.column("polozky", "S/N"), ElementsAre("P100 A", "P100 B"));
    // The 90 typed before the reload is dropped along with the old rows.
    EXPECT_THAT(user.column("polozky", "Dobré karty"), ElementsAre("0", "0")) << "the list is new";
    user.click("Zavřít");
}

TEST_F(MailingStory, TheProcessingOfADayIsRecordedAndReleasesTheMaterialOfTheOrdersWithCards) {
    for (int line : {0, 1})
        ASSERT_TRUE(makeMailingOrder(session().firm(),
                                     {.type = {itemKey(line), line == 0 ? "MAIL-A" : "MAIL-B", "Mailing",
                                               line == 0 ? "A" : "B"},
                                      .quantity = 100,
                                      .project = "P100",
                                      .materials = mailingMaterials(books->unitOf(received), itemKey(line), 100)}));
    // P10 is the beginning of P100, so a search by prefix would wrongly list the orders of P100.
    // This received order makes P10 a real project without mailing orders.
    books->write("OP", {{"KARTA-X", 1, 1}}, {.partner = "SPORHRADEC", .fields = {{sypohb::projekt, "P10"}}});
    const Unit unit = *Unit::find(session().firm(), "VY", "04");
    std::vector<DocumentNumber> orders;
    // The numbers are collected in table order, and the checks below take the first as order A and
    // the second as order B.
    for (const Record& header : openHeaders(unit).all())
        if (header.padded(sypohb::doklad).startsWith(u"VY04"))
            orders.push_back(header[sypohb::doklad]);
    ASSERT_EQ(orders.size(), 2);

    user.chooseByKeys(cardMenu({"Zakázky, plánování a expedice", "Zpracování mailingu"}));
    EXPECT_EQ(user.title(), "Zpracování mailingu");
    EXPECT_EQ(user.text("datum"), "20.01.2026");
    user.type("projekt", "P10").press("TAB");
    EXPECT_THAT(user.column("polozky", "S/N"), ElementsAre()) << "project P10 is not P100";
    user.retype("projekt", "P100").press("TAB");
    EXPECT_THAT(user.column("polozky", "S/N"), ElementsAre("P100 A", "P100 B"));
    user.clickCell("polozky", 0, "Dobré karty").press("CTRL+A").type("500");
    user.clickCell("polozky", 0, "Zničení dopisy").press("CTRL+A").type("3");
    user.clickCell("polozky", 0, "Zničené obálky").press("CTRL+A").type("2");
    user.clickCell("polozky", 0, "Doba zpracování").press("CTRL+A").type("45");
    user.clickCell("polozky", 0, "Mailing");
    user.clickCell("polozky", 0, "Laser tisk");
    user.clickCell("polozky", 1, "Směna").type("N");
    // Moving to another cell finishes the entry of the shift. It was chosen in the second row, so
    // the filling reaches the row above as well.
    user.clickCell("polozky", 0, "Doba přípravy");
    EXPECT_THAT(user.column("polozky", "Směna"), ElementsAre("N", "N")) << "a shift chosen fills the empty ones";
    user.picture(inRunFolder("zpracovani_mailingu.png"));
    // Cancel abandons the whole save, including order A, which has its cards. The window stays
    // open with its entries, so the save can be repeated.
    user.pressAccessKey("Uložit").sees("U S/N P100 B není zadán počet dobrých karet.").click("Zrušit");
    EXPECT_THAT(records(orders[0]), ElementsAre()) << "a refusal writes nothing";
    user.pressAccessKey("Uložit").sees("U S/N P100 B není zadán počet dobrých karet.").click("OK");
    const QString who = session().gaktjmeno;
    // The code after PL-KART has one place for each of the eight operations, 0 where not ticked:
    // Mailing gives the leading M and Laser tisk the closing L. Destroyed cards, inserts and
    // preparation time were left at zero and get no record.
    EXPECT_THAT(records(orders[0]), ElementsAre("PL-KARTM000000L 500 " + who + " 20.01.2026 N",
                                                "PL-ODPADO 2 " + who + " 20.01.2026 N",
                                                "PL-ODPADD 3 " + who + " 20.01.2026 N",
                                                "PL-DOBA 45 " + who + " 20.01.2026 N"));
    EXPECT_THAT(records(orders[1]), ElementsAre()) << "an order without good cards is skipped";
    QStringList released;
    for (const Record& line : books->lines(orders[0]))
        if (!line[skpzhb::hlav])
            released << QString(line[skpzhb::kod]).trimmed() + " " + line[skpzhb::mnpovo].toString(0) + " " +
                            QString(line[skpzhb::lokace]).trimmed();
    // The release follows the material ordered for 100 mailings, 100 envelopes and 200 letters,
    // and not the 500 good cards entered.
    EXPECT_THAT(released, ElementsAre("OBALKA-C5 100 SD", "DOPIS-A4 200 SD"));
}

} // namespace
} // namespace tavelorn
