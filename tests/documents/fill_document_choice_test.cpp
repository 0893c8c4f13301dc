/*
 * Drives the window in which a source document is chosen, and the list of its rows that can
 * follow, through a scripted user, and checks what reaches the invoice's copies or the value
 * handed back. The tests write documents into the books, open the window, type or pick a number,
 * press Vyber and, where rows are listed, settle their marks before Pokračovat. Documents written
 * here get a short number in cislodokl first, because that is what the user types, not the full
 * document number. The last test opens no window and reads the columns of the list directly.
 */
#include "document_choice_fixture.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct DocumentChoiceWindow : DocumentChoiceFixture {};

TEST_F(DocumentChoiceWindow, ATypedNumberOfTheSourceSeriesIsTakenOverAfterTheChoiceOfRows) {
    open("UCHB");
    EXPECT_EQ(user.title(), "Výběr dokladu");
    EXPECT_EQ(user.text("modul"), "OP");
    EXPECT_FALSE(user.isEnabled("modul")) << "preset from the source document";
    EXPECT_TRUE(user.isVisible("nevyfa"));
    EXPECT_FALSE(user.isVisible("lokace"));
    // Vyber pressed before a number is typed brings up a message, which has to be closed before
    // the typing can go on.
    user.click("Vyber").sees("").click("OK");
    user.type("cislodokl", "7").click("Vyber");
    EXPECT_EQ(user.title(), "Výběr opravovaných položek");
    // The rows arrive marked and vyber flips the mark of the picked one. Rows count from 0, so
    // this unmarks the second row and leaves A1 as the only item taken over.
    user.pickRow("polozky", 1).click("vyber").click("Pokračovat");
    EXPECT_EQ(codes(), QStringList{"A1"});
    EXPECT_EQ(invoice->totals.doklcena, 242_d);
}

TEST_F(DocumentChoiceWindow, NoRowChosenAppendsNothingAndTheTotalIsSummedAgain) {
    // A stale total on purpose: if the sum were skipped because no item came in, 99 would still
    // stand at the end instead of 0.
    invoice->totals.doklcena = 99;
    open("UCHB");
    user.type("cislodokl", "7").click("Vyber");
    user.click("Zrušit výběr").click("Pokračovat");
    EXPECT_TRUE(codes().isEmpty());
    EXPECT_EQ(invoice->totals.doklcena, 0_d);
}

TEST_F(DocumentChoiceWindow, AWrongNumberIsRefusedAndLeavingTakesNothing) {
    open("UCHB");
    // ENTER has the number checked. A refused number keeps the focus in its field, which is how
    // the test sees the refusal.
    user.type("cislodokl", "8").press("ENTER");
    EXPECT_EQ(user.focus(), "cislodokl");
    user.press("ESC").click("Skonči");
    EXPECT_TRUE(codes().isEmpty());
}

TEST_F(DocumentChoiceWindow, UnderJenkfaktAnOrderInvoicedWholeIsNotListedButItsTypedNumberIsAccepted) {
    books.permit(order);
    // This leaves the first order with no rest to invoice, while the second is only permitted and
    // keeps its whole quantity. The list must therefore hold the second alone.
    books.invoice(order);
    const DocumentNumber left = books.write("OP", {{"A1", 1, 100}});
    books.permit(left);
    Cursor headers = openHeaders(books.unitOf(left));
    headers.seek(left);
    headers.update({{sypohb::cislodokl, 8}});
    firm.set("JENKFAKT", true, {"FV"});
    makeCurrent(invoice->unit());
    open("UC");
    EXPECT_THAT(user.column("cislodokl", "Doklad"), testing::ElementsAre(left.text()))
        << "only the order with something left to invoice";
    // TAB leaves the field and so has the number checked. The 7 belongs to the order missing from
    // the list, and vident then shows the full number that it was resolved to.
    user.type("cislodokl", "7").press("TAB");
    EXPECT_NE(user.focus(), "cislodokl") << "a number of the series is accepted though not listed";
    EXPECT_EQ(user.text("vident"), order.text());
    user.click("Skonči");
}

TEST_F(DocumentChoiceWindow, AServiceModuleListsItsUnfinishedInterventionsUnlessAllAreAskedFor) {
    const DocumentNumber finished = books.write("SZ", {{"A1", 1, 100}});
    const DocumentNumber running = books.write("SZ", {{"A2", 1, 100}});
    int visible = 1;
    for (const DocumentNumber& intervention : {finished, running}) {
        Cursor headers = openHeaders(books.unitOf(intervention));
        headers.seek(intervention);
        // The finished intervention gets number 1 and the ukonceno mark, the running one number 2
        // without it. The full list is expected in the same order, 1 before 2.
        headers.update({{sypohb::cislodokl, visible++}, {sypohb::ukonceno, intervention == finished}});
    }
    open("UC", false);
    user.pick("modul", "SZ");
    EXPECT_TRUE(user.isVisible("szall"));
    EXPECT_FALSE(user.isChecked("szall"));
    EXPECT_FALSE(user.isVisible("nevyfa"));
    EXPECT_THAT(user.column("cislodokl", "Doklad"), testing::ElementsAre(running.text()));
    user.check("szall");
    EXPECT_THAT(user.column("cislodokl", "Doklad"), testing::ElementsAre(finished.text(), running.text()));
    user.click("Skonči");
}

TEST_F(DocumentChoiceWindow, ADeliveryWithEveryLocationClosedHasNoneAndIsRefusedItsChoice) {
    Cursor locations = books.unit("SK").open(skjelo::table, "lokace");
    // The rows are walked on a clone because the loop moves the cursor itself to each location in
    // order to update it.
    for (const Record& location : locations.clone().all()) {
        locations.seek(location[skjelo::lokace]);
        locations.update({{skjelo::uzzamek, QString("X")}});
    }
    Value chosen;
    chooseForDeliveryRegister(chosen);
    // The title normally ends with the location delivered from, as in "Výběr dokladu 01". With no
    // open location only the words remain, and trimming drops whatever blank is left after them.
    EXPECT_EQ(user.title().trimmed(), "Výběr dokladu");
    EXPECT_EQ(user.text("lokace"), "");
    user.pick("modul", "OP").type("cislodokl", "7").click("Vyber");
    // The document itself is acceptable; it is the missing location that stops the choice. Nothing
    // may be written to chosen before that check, since the user can still leave with Skonči.
    user.sees("Vyplňte cílovou lokaci převodu.").click("OK");
    EXPECT_EQ(user.title().trimmed(), "Výběr dokladu") << "the window stays";
    user.click("Skonči");
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(DocumentChoiceWindow, TheSerialNumbersOfARowLeftUnmarkedStayInTheCopy) {
    books.addItem("SN", {{skcisl::serno, true}});
    // The two numbered pieces have to be received first, so that the order below has S1 and S2 to
    // deliver.
    books.write("FP", {{.kod = "SN", .mnoz = 2, .price = 50, .serialNumbers = {"S1", "S2"}}});
    const DocumentNumber serials = books.write(
        "OP", {{"A1", 1, 100}, {.kod = "SN", .mnoz = 2, .price = 80, .serialNumbers = {"S1", "S2"}}});
    books.permit(serials);
    // The pieces delivered against the order wait in its FIFO layers to be invoiced.
    books.deliver(serials, {{0, 1}, {1, 2, {"S1", "S2"}}});
    Cursor headers = openHeaders(books.unitOf(serials));
    headers.seek(serials);
    headers.update({{sypohb::cislodokl, 9}});
    open("UC", false);
    user.pick("modul", "OP").type("cislodokl", "9").click("Vyber");
    EXPECT_EQ(user.title(), "Výběr opravovaných položek");
    // All marks are cleared and only row 0, which is A1, is marked again. The SN row is thus left
    // out of the items.
    user.click("Zrušit výběr").pickRow("polozky", 0).click("vyber").click("Pokračovat");
    EXPECT_EQ(codes(), QStringList{"A1"});
    QStringList numbers;
    ASSERT_TRUE(invoice->serialNumbers());
    for (const Record& number : invoice->serialNumbers()->clone().all())
        numbers << number[skschb::scislo];
    // Both numbers are still in the copy although no item with code SN is, so code that reads this
    // copy must not expect an item for each number.
    EXPECT_THAT(numbers, testing::UnorderedElementsAre("S1", "S2"));
}

// Adds nothing to basedoklad, so what the test sees is the behaviour that document windows
// inherit.
class PlainDocument : public basedoklad {
public:
    explicit PlainDocument(const DocumentCall& call) : basedoklad(call) {}
};

TEST_F(DocumentChoiceWindow, TheDocumentWindowTakesItemsOfItsPartnerAndRoundsItsTotal) {
    const DocumentNumber another = books.write("OP", {{"A1", 2, 100.3_d}});
    Cursor headers = openHeaders(books.unitOf(another));
    headers.seek(another);
    headers.update({{sypohb::cislodokl, 9}});
    const auto window =
        Window::create<PlainDocument>(DocumentCall{.name = "FV0100000000", .module = "FV", .unit = "01"});
    EditedDocument& document = window->document();

    // insdokl waits for the user's answers, so it is run through user.start, which lets the test
    // reply to its windows. Without a partner it stops at the message and no choice is offered.
    user.start([&] { window->insdokl("UCHB"); });
    user.sees("Nejdříve vyplňte partnera").click("OK");

    // Both the partner's code and the unit that the code belongs to are filled in; after that the
    // same call gets as far as the choice.
    document.header().set({{sypohb::prkod, "ALFA"}, {sypohb::prno, document.unit().partnerUnit()}});
    user.start([&] { window->insdokl("UCHB"); });
    EXPECT_EQ(user.title(), "Výběr dokladu");
    user.type("cislodokl", "9").click("Vyber");
    EXPECT_EQ(user.title(), "Výběr opravovaných položek");
    user.click("Pokračovat");
    QStringList rows;
    for (const Record& row : document.items().clone().all())
        rows << row[skuchb::kod] + " " + row[skuchb::dcena].toString();
    // 2 × 100.30 with 21 % VAT is 242.726, kept as 242.73. The total is rounded to 243 and an item
    // of its own carries the difference of 0.27, so the items still add up to the total.
    EXPECT_EQ(rows, (QStringList{"A1 242.73", "ZAOKROUHLENI 0.27"}));
    EXPECT_EQ(document.totals.doklcena, 243_d);
    window->close();
}

TEST_F(DocumentChoiceWindow, ADeliveryRegisterGetsTheNumberOfAnOrderWithGoodsToDeliverHere) {
    books.permit(order);
    Value chosen;
    chooseForDeliveryRegister(chosen);
    EXPECT_TRUE(user.title().startsWith("Výběr dokladu 01")) << "the location delivered from";
    EXPECT_TRUE(user.isVisible("llokace"));
    EXPECT_EQ(user.text("lokace"), "01");
    user.pick("modul", "OP").type("cislodokl", "7").click("Vyber");
    EXPECT_EQ(chosen.text().trimmed(), order.text());
}

TEST_F(DocumentChoiceWindow, DocumentsToPayShowWhatTheModuleOrItsLineOfTheSettingsFileNames) {
    const auto titles = [&](const QString& type, const QString& module, const QString& folder) {
        Cursor modules = openTable(symods::table, "kod");
        modules.seek(module);
        QStringList shown;
        // Each column is written as its title, then "-" when it is hidden, then its width when it
        // has one, so a single list compares all three.
        for (const ChoiceColumn& column : listedColumns({.type = type}, modules.record(),
                                                        openHeaders(books.unit("FV")).newRecord(), folder))
            shown << column.title + (column.hidden ? "-" : "") +
                         (column.width ? QString::number(column.width) : "");
        return shown;
    };
    const QTemporaryDir empty;
    EXPECT_EQ(titles("UC", "OP", empty.path() + "/"),
              (QStringList{"CISLO", "DOKLAD", "DOKLNO", "VYSTDAT", "PRKOD", "DEVCASTKA"}));
    EXPECT_EQ(titles("UHRA", "FV", empty.path() + "/"),
              (QStringList{"CISLO", "DOKLAD", "VYSTDAT", "PRKOD", "DEVCASTKA", "DEVUHRAZ"}));

    // The first FV line counts, not the second. Its widths 100 and 70 come out as 15 and 10, and
    // "as" works in small letters too. DEVCASTKA has a title and a width but no entry among the
    // fields, so it is dropped, and CISLO is added as a hidden column.
    writeText(empty.path() + "/UHRAPOLE.SET",
              "OP|2|60,100|CISLO,NAZEV|CISLODOKL AS CISLO,NAZEV\n"
              "FV|3|100,70,140|NAZEV,ZBYVA,DEVCASTKA;DELETE|NAZEV, DEVUHRAZ as ZBYVA\n"
              "FV|1|60|CISLO|CISLODOKL AS CISLO\n");
    EXPECT_EQ(titles("UHRA", "FV", empty.path() + "/"), (QStringList{"CISLO-", "NAZEV15", "ZBYVA10"}))
        << "the first line of the module; what names no field is left out, and the number is still given";
}

} // namespace
} // namespace tavelorn
