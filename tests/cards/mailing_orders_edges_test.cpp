// The mailing windows at a received order of project P200 with mailing types A (an envelope and two letters a
// piece, the letters already tied to an issue) and B (one envelope), and a received order of project P300
// with cards only.

#include "cards/card_menu.h"
#include "sample_plant.h"

#include "core/writes/write_context.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"

#include <gmock/gmock.h>

#include <functional>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MailingOrdersEdges : public SamplePlant {
protected:
    MailingOrdersEdges() {
        for (const QString code : {"MAIL-A", "MAIL-B", "OBALKA-C5", "DOPIS-A4", "KARTA-X"})
            books->addItem(code);
        received = books->write("OP", {{"MAIL-A", 10, 5}, {"MAIL-B", 20, 5}},
                                {.partner = "SPORHRADEC",
                                 .fields = {{sypohb::projekt, "P200"}, {sypohb::popis, "Výzva k platbě"}}});
        books->change(received, {0, 1},
                      [](Record& row, int line) { row.set(skpzhb::zeme, line == 0 ? "A" : "B"); });
        books->write("OP", {{"KARTA-X", 5, 1}},
                     {.partner = "SPORHRADEC", .fields = {{sypohb::projekt, "P300"}}});
        Cursor components = books->unitOf(received).open(skkomp::table);
        const auto component = [&](int line, int detno, const QString& kod, int perPiece,
                                   const Changes& more = {}) {
            Record row = components.newRecord();
            row.set({{skkomp::cislopz, itemKey(line)},
                     {skkomp::detno, detno},
                     {skkomp::typ, "SK"},
                     {skkomp::kod, kod},
                     {skkomp::mnoz, perPiece}});
            components.insert(row.set(more));
        };
        component(0, 1, "OBALKA-C5", 1, {{skkomp::koment, "Obálka C5"}});
        component(0, 2, "DOPIS-A4", 2, {{skkomp::cislouc, "FV012026000100000001"}});
        component(1, 1, "OBALKA-C5", 1);
    }

    QString itemKey(int line) const { return books->lines(received)[line][skpzhb::cislopz]; }

    /// The mailing orders of VY04 as "S/N run product", with their lines as "code quantity location".
    QStringList mailingOrders() const {
        QStringList orders;
        const Unit unit = *Unit::find(session().firm(), "VY", "04");
        for (const Record& header : openHeaders(unit).all()) {
            if (!header.padded(sypohb::doklad).startsWith(u"VY04"))
                continue;
            QStringList made{header[sypohb::vcislo], header[sypohb::kssest].toString(0),
                             header[sypohb::kodsest]};
            for (const Record& line : books->lines(header[sypohb::doklad]))
                if (!line[skpzhb::hlav])
                    made << QString("%1 %2 %3")
                                .arg(QString(line[skpzhb::kod]).trimmed(), line[skpzhb::mnoz].toString(0),
                                     QString(line[skpzhb::lokace]).trimmed());
            orders << made.join(" | ");
        }
        return orders;
    }
    void setting(const QString& name, const QString& value) const {
        const Value given(value);
        openTable(sypris::table)
            .insert({{sypris::jmeno, session().gaktjmeno},
                     {sypris::modul, "VY"},
                     {sypris::jednno, "04"},
                     {sypris::typ, QString(QChar(char(given.type())))},
                     {sypris::pravo, name},
                     {sypris::val, given.toDisplay()}});
    }
    void openSingle() {
        user.chooseByKeys(cardMenu({"Zakázky, plánování a expedice", "Mailing jednoho typu"}));
    }
    void openAll() { user.chooseByKeys(cardMenu({"Zakázky, plánování a expedice", "Mailing"})); }

    DocumentNumber received;
};

// The window of one type lists every component of the type, also one already tied to an issue; ten mailings
// take 10 envelopes and 20 letters.
TEST_F(MailingOrdersEdges, TheSingleTypeWindowListsEveryComponentWhateverItsIssue) {
    openSingle();
    user.type("projekt", "P200").press("TAB");
    user.pick("mailtyp", "MAIL-A");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("OBALKA-C5", "DOPIS-A4"));
    user.retype("mnoz", "10").press("TAB");
    EXPECT_THAT(user.column("polozky", "Množství"), ElementsAre("10,000", "20,000"));
    user.pressAccessKey("Uložit");
    EXPECT_THAT(mailingOrders(), ElementsAre("P200 A | 10 | MAIL-A | OBALKA-C5 10 SD | DOPIS-A4 20 SD"));
}

// The unit's VYMAILLOK puts the lines at ML; a type left at 0 makes no order and its item stays as it was.
TEST_F(MailingOrdersEdges, ATypeLeftAtZeroMakesNoOrderAndTheLinesGoWhereTheUnitSays) {
    setting("VYMAILLOK", "ML");
    openAll();
    user.type("projekt", "P200").press("TAB");
    user.clickCell("polozky", 1, "Množství").press("CTRL+A").type("40");
    user.pressAccessKey("Uložit");
    EXPECT_THAT(mailingOrders(), ElementsAre("P200 B | 40 | MAIL-B | OBALKA-C5 40 ML"));
    const std::vector<Record> items = books->lines(received);
    EXPECT_EQ(items[0][skpzhb::mnoz], 10) << "type A, left at 0";
    EXPECT_EQ(items[1][skpzhb::mnoz], 60);
    EXPECT_EQ(items[1][skpzhb::mnobje], 60);
}

TEST_F(MailingOrdersEdges, AReceivedOrderWithoutMailingTypesOffersNone) {
    openAll();
    user.type("projekt", "P300").press("TAB");
    EXPECT_THAT(user.rows("polozky"), IsEmpty());
    user.pressAccessKey("Uložit");
    EXPECT_THAT(mailingOrders(), IsEmpty());

    openSingle();
    user.type("projekt", "P300").press("TAB");
    EXPECT_THAT(user.rows("mailtyp"), IsEmpty());
    user.pressAccessKey("Uložit").sees("Je třeba vybrat konkrétní typ mailingu.").click("OK");
    user.click("Zavřít");
    EXPECT_THAT(mailingOrders(), IsEmpty());
}

// The received order's project, customer and description are shown and not to be typed over; the quantity
// takes eight digits; a project that no received order has drops down the list and keeps the user in the
// field.
TEST_F(MailingOrdersEdges, TheChosenOrderIsShownAndTheQuantityTakesEightDigits) {
    openSingle();
    user.type("projekt", "X9").press("TAB");
    EXPECT_TRUE(user.isDroppedDown("projekt")) << "no such project: the nearest are offered";
    user.press("ESCAPE");
    EXPECT_EQ(user.focus(), "projekt");
    EXPECT_EQ(user.text("zakazka"), "");
    user.type("projekt", "P200").press("TAB");
    EXPECT_EQ(user.text("zakazka"), "P200");
    EXPECT_EQ(user.text("nazev"), "Městská spořitelna Hradec a.s.");
    EXPECT_EQ(user.text("popis"), "Výzva k platbě");
    for (const char* shown : {"zakazka", "nazev", "popis", "popsest"})
        EXPECT_TRUE(user.isReadOnly(shown) || !user.isEnabled(shown)) << shown;
    EXPECT_EQ(user.text("mnoz"), "0");
    user.retype("mnoz", "100000000").press("TAB");
    const QString told = user.notice();
    EXPECT_TRUE(told.contains("Zadejte číslo od") || told.contains("Číslo se do pole nevejde.")) << told;
    EXPECT_EQ(user.focus(), "mnoz");
    user.retype("mnoz", "99999999").press("TAB");
    EXPECT_EQ(user.text("mnoz").remove(' '), "99999999");
    user.click("Zavřít");
    EXPECT_THAT(mailingOrders(), IsEmpty());
}

// "P2" begins the project of one received order only, P200: leaving the field takes that order.
TEST_F(MailingOrdersEdges, TheBeginningOfAProjectTakesItsOrder) {
    openSingle();
    user.type("projekt", "P2").press("TAB");
    EXPECT_FALSE(user.isDroppedDown("projekt"));
    if (user.isDroppedDown("projekt"))
        user.press("ESCAPE");
    EXPECT_EQ(user.text("zakazka"), "P200");
    EXPECT_EQ(user.text("nazev"), "Městská spořitelna Hradec a.s.");
    user.click("Zavřít");
}

// The window of one type names its fields; the chosen type's description is shown beside it and not typed.
TEST_F(MailingOrdersEdges, TheSingleTypeWindowNamesItsFields) {
    openSingle();
    for (const char* caption :
         {"Doklad", "Projekt", "Zákazník", "Popis", "Typ mailingu", "Popis mailingu", "Množství"})
        user.sees(caption);
    user.type("projekt", "P200").press("TAB");
    user.pick("mailtyp", "MAIL-A");
    EXPECT_TRUE(user.isReadOnly("popsest") || !user.isEnabled("popsest"));
    user.click("Zavřít");
    EXPECT_THAT(mailingOrders(), IsEmpty());
}

// A received order is deleted by another user while a type stands chosen with a quantity, in the window of
// one type (P200's type A, 10 mailings) and in that of all types (a received order of P201 with type B, 40):
// no mailing order is made for an order that is gone, its items stay, and the user is told which it was.
TEST_F(MailingOrdersEdges, AReceivedOrderDeletedMeanwhileGetsNoMailingOrder) {
    const DocumentNumber other = books->write(
        "OP", {{"MAIL-B", 20, 5}}, {.partner = "SPORHRADEC", .fields = {{sypohb::projekt, "P201"}}});
    books->change(other, {0}, [](Record& row, int) { row.set(skpzhb::zeme, "B"); });
    const struct {
        DocumentNumber document;
        std::function<void()> choose;
    } cases[]{{received,
               [this] {
                   openSingle();
                   user.type("projekt", "P200").press("TAB");
                   user.pick("mailtyp", "MAIL-A");
                   user.retype("mnoz", "10").press("TAB");
               }},
              {other, [this] {
                   openAll();
                   user.type("projekt", "P201").press("TAB");
                   user.clickCell("polozky", 0, "Množství").press("CTRL+A").type("40");
               }}};
    for (const auto& [document, choose] : cases) {
        SCOPED_TRACE(document.text().toStdString());
        choose();
        const QStringList lines = items(document);
        const Unit unit = books->unitOf(document);
        Cursor headers = openHeaders(unit);
        ASSERT_TRUE(headers.seek(document));
        headers.remove(WriteContext(unit));
        bool told = false;
        try {
            user.pressAccessKey("Uložit");
            for (int answered = 0; !told && answered < 4 && user.isAsked(""); ++answered) {
                told = user.isAsked(document.text());
                user.click("OK");
            }
        } catch (const std::exception& failure) {
            ADD_FAILURE() << "the save is to tell the user, not fail: " << failure.what();
        }
        EXPECT_TRUE(told) << "a message names the received order that is gone";
        EXPECT_THAT(mailingOrders(), IsEmpty());
        EXPECT_EQ(items(document), lines) << "its mailing items are not raised";
        if (user.title() == "Mailing")
            user.click("Zavřít");
    }
}

// A received order of the mailing unit OP04 (project P400, type MAIL-C of suffix C, 10 pieces ordered; an
// envelope and two letters a piece) is chosen as one of OP01 is: in the window of one type 5 mailings make
// "P400 C" of 5 envelopes and 10 letters, in that of all types 7 more make 7 and 14; the order's item grows
// from 10 by 5 and by 7 to 22, the ordered reservation with it.
TEST_F(MailingOrdersEdges, AReceivedOrderOfTheMailingUnitMakesItsOrdersToo) {
    if (!openTable(syjedn::table, "jednno").seek("FV", "04"))
        books->addUnit("FV", "04", "Faktury mailingu"); // the bookkeeper's partners are those of FV
    Bookkeeper mailings(session().firm(), "04");
    books->addItem("MAIL-C");
    const DocumentNumber order = mailings.write(
        "OP", {{"MAIL-C", 10, 5}}, {.partner = "SPORHRADEC", .fields = {{sypohb::projekt, "P400"}}});
    ASSERT_TRUE(order.text().startsWith("OP04")) << order.text().toStdString();
    mailings.change(order, {0}, [](Record& row, int) { row.set(skpzhb::zeme, "C"); });
    const QString key = mailings.lines(order)[0][skpzhb::cislopz];
    const Decimal reserved = mailings.lines(order)[0][skpzhb::mnobje];
    Cursor components = mailings.unitOf(order).open(skkomp::table);
    int detno = 0;
    for (const auto& [kod, perPiece] : {std::pair{"OBALKA-C5", 1}, std::pair{"DOPIS-A4", 2}}) {
        Record row = components.newRecord();
        components.insert(row.set({{skkomp::cislopz, key},
                                   {skkomp::detno, ++detno},
                                   {skkomp::typ, "SK"},
                                   {skkomp::kod, kod},
                                   {skkomp::mnoz, perPiece}}));
    }

    openSingle();
    user.type("projekt", "P400").press("TAB");
    EXPECT_EQ(user.text("zakazka"), "P400");
    user.pick("mailtyp", "MAIL-C");
    user.retype("mnoz", "5").press("TAB");
    user.pressAccessKey("Uložit");
    EXPECT_THAT(mailingOrders(), ElementsAre("P400 C | 5 | MAIL-C | OBALKA-C5 5 SD | DOPIS-A4 10 SD"));
    EXPECT_EQ(mailings.lines(order)[0][skpzhb::mnoz], 15);

    openAll();
    user.type("projekt", "P400").press("TAB");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("MAIL-C"));
    EXPECT_THAT(user.column("polozky", "Dodatek VČ"), ElementsAre("C"));
    user.clickCell("polozky", 0, "Množství").press("CTRL+A").type("7");
    user.pressAccessKey("Uložit");
    EXPECT_THAT(mailingOrders(), ElementsAre("P400 C | 5 | MAIL-C | OBALKA-C5 5 SD | DOPIS-A4 10 SD",
                                             "P400 C | 7 | MAIL-C | OBALKA-C5 7 SD | DOPIS-A4 14 SD"));
    EXPECT_EQ(mailings.lines(order)[0][skpzhb::mnoz], 22);
    EXPECT_EQ(mailings.lines(order)[0][skpzhb::mnobje], reserved + 12);
}

} // namespace
} // namespace tavelorn
