// The run of an order of the sample card plant closed: the transport company's 1,800 passes (VY0100000002,
// S/N DPJ-VYROBA(07.01.2026)) pass the output check, which receives the cards that the sorting found, and
// are dispatched.

#include "card_plant.h"
#include "cards/card_menu.h"
#include "cards/dispatch/card_codes.h"
#include "handles/skkomp.h"
#include "handles/skschb.h"
#include "handles/skstsc.h"
#include "handles/sydesc.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "sample_plant.h"

#include <QFile>
#include <QThread>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class FirstQualityCode : public CardPlant {};

TEST_F(FirstQualityCode, FollowsTheProductsDigitsItsStripeAndItsLogo) {
    const Unit unit = books.unitOf(order);
    // The header is made in memory and not inserted, so each product code is tried without
    // changing the stored order. It carries the order's number, by which the component and the
    // description inserted further down are found.
    const auto codeOf = [&](const QString& product) {
        Record header = openHeaders(unit).newRecord();
        header.set(sypohb::doklad, order).set(sypohb::kodsest, product);
        const CardItemCode code = firstQualityCode(unit, header);
        return code.code + (code.exact ? " exact" : "");
    };
    // The five digits follow the T, then a place for the stripe and one for the logo: K123451000
    // gives T, 12345, L and zeros. K123450X has its 4 set behind an added 0, and its 5 appears
    // nowhere. A code of another shape falls back to NADPRODUKCEI, marked exact because
    // NADPRODUKCEII begins with the same letters.
    const std::pair<const char*, const char*> plain[]{
        {"K123451000", "T12345L000"},         // a stripe of low coercivity, no logo
        {"K123450000", "T123450000"},         // no stripe
        {"K123450X", "T123040000"},           // eight characters: the 5th stands apart
        {"K12345000", "NADPRODUKCEI exact"},  // nine characters
        {"K123451100", "NADPRODUKCEI exact"}, // the 8th is not "0"
        {"X123451000", "NADPRODUKCEI exact"},
    };
    for (const auto& [product, code] : plain)
        EXPECT_EQ(codeOf(product), code) << product;

    // The component and the description belong to the order, not to a product, so they would
    // change the codes of the whole table above and are added after it. The L then becomes H and
    // the 0 behind it P; K123450X has no stripe and gets only the P.
    unit.open(skkomp::table)
        .insert({{skkomp::cislopz, order.text() + "00000001"},
                 {skkomp::typ, "SK"},
                 {skkomp::kod, "#MPHI-84"},
                 {skkomp::mnoz, 1}});
    unit.open(sydesc::table)
        .insert({{sydesc::doklad, order}, {sydesc::typ, "A1"}, {sydesc::popis, "Karta s logem"}});
    EXPECT_EQ(codeOf("K123451000"), "T12345HP00") << "a HiCo stripe, and a logo named in small letters";
    EXPECT_EQ(codeOf("K123450X"), "T123040P00");
}

// Prepares one order in the middle of its life: sorted, glued and partly received, with a run
// greater than its product line. The tests then work the windows as a user does and read the
// result from the tables.
class OutputAndDispatch : public SamplePlant {
protected:
    const DocumentNumber order{"VY0100000002"};
    // The tests choose the order by typing "DPJ-V", which no other S/N of the sample begins with.
    const QString serial = "DPJ-VYROBA(07.01.2026)";

    OutputAndDispatch() {
        // What the sorting and the chip gluing recorded, and the earlier output checks of the run.
        Cursor records = books->unitOf(order).open(vypreb::table);
        // There are twelve records, and the tests skip them with mid(12) to reach what a save
        // added, so a row added here moves that number too. REZA-SIT stands twice because the
        // summary shows its records one by one, not as a sum.
        const std::pair<const char*, int> recorded[]{
            {"BO-SIT", 40},   {"BO-SIT21", 60},    {"KK-1JAKOST", 1700}, {"KK01JAKOST", 30},
            {"KK-ODPAD", 40}, {"KA01JAKOST", 500}, {"CI-ODPADK", 10},    {"REZA-TYP", 4},
            {"REZA-SIT", 7},  {"REZA-SIT", 8},     {"VK-KARTA", 20},     {"VK-KART1", 1000},
        };
        for (const auto& [code, quantity] : recorded)
            records.insert({{vypreb::doklad, order}, {vypreb::stav, code}, {vypreb::mnoz, quantity}});
        // The run is set above the quantity of the product line, so that choosing the order has
        // something to raise.
        setRun(2000);
    }

    void setRun(int run) {
        Cursor headers = openHeaders(books->unitOf(order));
        // The update changes the row that the cursor stands on, so the order has to be sought
        // first.
        headers.seek(order);
        headers.update({{sypohb::kssest, run}});
    }
    Decimal serialStock(const QString& code) const {
        Cursor states = books->unitOf(order).open(skstsc::table, "lcislo");
        // A missing row counts as 0, so an S/N never received and one used up look the same here.
        return states.seek(QString("01"), code, serial) ? Decimal(states[skstsc::stav]) : Decimal();
    }
    /// The serial rows of the order's lines added after its planned ones, as "code quantity side mark".
    QStringList serialRows(int from) const {
        // A serial row belongs to a line when its key begins with the line's key. Callers pass the
        // number of lines counted before a save, which leaves just the new ones; a line without
        // serial rows adds nothing.
        QStringList rows;
        const std::vector<Record> lines = books->lines(order);
        for (std::size_t line = from; line < lines.size(); ++line)
            for (const Record& row : books->unitOf(order)
                                         .open(skschb::table, "cislopz")
                                         .startingWith(QString(lines[line][skpzhb::cislopz])))
                rows << QString("%1 %2 %3 %4 %5")
                            .arg(QString(row[skschb::kod]).trimmed(), row[skschb::mnoz].toString(0),
                                 row[skschb::skstr] ? "příjem" : "výdej",
                                 QString(row[skschb::scislo]).trimmed(), row[skschb::urrez]);
        return rows;
    }
    void saveWithShift() {
        // The question about dispatch comes before the check of the shift, so the first attempt
        // meets both and saves nothing. The second attempt, with the shift typed, is asked the
        // question again and goes through. The shift must be empty when this is called.
        user.pressAccessKey("Uložit").sees("Není zadáno množství karet k expedici.").click("OK");
        user.sees("Je třeba zadat typ směny.").click("OK");
        user.tabTo("smena").press("R");
        user.pressAccessKey("Uložit").sees("Chcete pokračovat?").click("OK");
    }
};

TEST_F(OutputAndDispatch, TheOutputCheckReceivesWhatTheSortingFoundOnceAndTheCardsAreDispatched) {
    // Serves twice: as the index of the first line that the check adds, and, less one, as that of
    // the product, which is the last line before it.
    const int planned = int(books->lines(order).size());
    user.chooseByKeys(cardMenu({"Zakázky, plánování a expedice", "Výstupní kontrola"}));
    EXPECT_EQ(user.title(), "Výstupní kontrola");
    EXPECT_TRUE(user.isVisible("cas")) << "the day the cards are received, for every user";
    choose("DPJ-V");
    EXPECT_EQ(books->lines(order).back()[skpzhb::mnoz], 2000) << "the product made up to the run at once";
    // The box shows the summary's lines each on its own.
    const std::string summary = user.text("vysledek").toStdString();
    EXPECT_THAT(summary, HasSubstr("Bodování\nPočet sbodovaných šitů :100\n"));
    EXPECT_THAT(summary,
                HasSubstr("Přebírání karet -\nPočet karet I. jakosti:1 730\nPočet karet II. jakosti:0"));
    EXPECT_THAT(summary, testing::Not(HasSubstr("Inspekční linka"))) << "no KA- record";
    EXPECT_THAT(summary,
                HasSubstr("Řezání polygrafie\nPočet zpracovaných kusů:7\nPočet zpracovaných kusů:8"));
    // 1,730 first quality less 10 that the chip gluing destroyed, less 1,000 received and 20 archived before.
    EXPECT_EQ(user.text("kart1"), "700");
    EXPECT_EQ(user.text("kart11"), "1000");
    EXPECT_EQ(user.text("karta1"), "20");
    EXPECT_EQ(user.text("kartv"), "50") << "40 rejected and the 10 destroyed";
    user.picture(inRunFolder("vystupni_kontrola.png"));
    saveWithShift();

    // The passes' product KPPRUK0000 names their card item TPPRUK0000; only the rejected go to
    // overproduction.
    EXPECT_THAT(serialRows(planned), ElementsAre("TPPRUK0000 700 příjem " + serial + " P",
                                                 "NADPRODUKCEO 50 příjem " + serial + " P"));
    EXPECT_EQ(serialStock("TPPRUK0000"), 700) << "received under the order's S/N";
    // There are just two new records: the archive count was left at nothing and adds none.
    const QStringList checked = records(order).mid(12);
    ASSERT_EQ(checked.size(), 2);
    EXPECT_THAT(checked[0].toStdString(), testing::StartsWith("VK-KART1 700"));
    EXPECT_THAT(checked[1].toStdString(), testing::StartsWith("VK-KARTV 50"));

    // The new receipts now count as earlier ones: 1,730 - 10 - 1,700 - 20 = 0 first quality, and
    // 50 - 50 = 0 rejected.
    choose("DPJ-V");
    EXPECT_EQ(user.text("kart1"), "0") << "what was received is not proposed again";
    EXPECT_EQ(user.text("kartv"), "0");
    user.closeWindow();

    // The plant's program learns of each dispatch.
    const QString told = startFolder() + "/odeslano.txt";
    // Stands in for the plant's program and writes its first argument to a file named without a
    // folder, so the test also needs the program to be started in the start folder. It is closed
    // before it is run, so that its text is complete, and made executable, which a newly written
    // file is not.
    QFile program(startFolder() + "/KORVAPOEXPED");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\necho \"$1\" > odeslano.txt\n");
    program.close();
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);

    // Counted again after the check, so that only the dispatch's own serial rows are compared
    // below.
    const int checkedLines = int(books->lines(order).size());
    user.chooseByKeys(cardMenu({"Zakázky, plánování a expedice", "Expedice karet"}));
    EXPECT_EQ(user.title(), "Expedice karet");
    choose("DPJ-V");
    EXPECT_EQ(user.text("kart01"), "0");
    // One card more than the run of 2,000 is refused, and the focus stays in the box to have it
    // corrected.
    user.retype("kart0", "2001")
        .press("TAB")
        .sees("Překračujete množství požadované množství na VP.")
        .click("OK");
    EXPECT_EQ(user.focus(), "kart0");
    user.retype("kart0", "-1").press("TAB").sees("Množství musí být > 0.").click("OK");
    user.retype("kart0", "500").tabTo("smena").press("R");
    user.picture(inRunFolder("expedice_karet.png")).pressAccessKey("Uložit");

    // The booked part may stand as permitted or as delivered, so the two are added up. Together
    // with what is still ordered they make the run: 500 + 1,500 = 2,000.
    const Record product = books->lines(order)[planned - 1];
    EXPECT_EQ(product[skpzhb::mnpovo] + product[skpzhb::dodano], 500);
    EXPECT_EQ(product[skpzhb::mnobje], 1500);
    EXPECT_THAT(serialRows(checkedLines), ElementsAre("TPPRUK0000 500 výdej " + serial + " P"));
    EXPECT_EQ(serialStock("TPPRUK0000"), 200) << "500 of the 700 received went out";
    EXPECT_THAT(records(order).last().toStdString(), testing::StartsWith("EXP-KART0 500"));
    // The program runs beside the window, so its file may come a little after the save. The wait
    // ends after 50 × 100 ms, five seconds, whether or not the file is there.
    for (int wait = 0; wait < 50 && !QFile::exists(told); ++wait)
        QThread::msleep(100);
    EXPECT_EQ(readText(told).trimmed(), order.text());

    choose("DPJ-V");
    EXPECT_EQ(user.text("kart01"), "500");
    // The limit counts what went out before: 500 + 1,501 is again one more than 2,000, though
    // 1,501 alone would fit.
    user.retype("kart0", "1501")
        .press("TAB")
        .sees("Překračujete množství požadované množství na VP.")
        .click("OK");
}

// The S/N box narrows its list to the orders whose S/N begins with what is typed, letter by letter, whether
// the list is open while it is typed or opened after; a beginning that no S/N has keeps those that share the
// most of it. The list heads its columns and stays in the window.
TEST_F(OutputAndDispatch, TheSerialListNarrowsAsItIsTypedAndStaysInItsWindow) {
    user.chooseByKeys(cardMenu({"Zakázky, plánování a expedice", "Výstupní kontrola"}));
    user.tabTo("vcislo").press("ALT+DOWN");
    ASSERT_TRUE(user.isDroppedDown("vcislo"));
    EXPECT_EQ(user.headers("vcislo"), QStringList({"S/N", "Příkaz", "Zákazník", "Zakázka", "Náklad"}));
    EXPECT_TRUE(user.listStaysInItsWindow("vcislo"));
    EXPECT_THAT(user.column("vcislo", "S/N"), testing::Contains("SPH-DEBET(05.01.2026)"));
    // The order of the cases matters, as the list stays open between them. The last one has to
    // widen it again: no S/N begins with "DPJ-X", so the two that share "DPJ-" return, while
    // DRUHA-SERIE, sharing only the D, stays out.
    const struct {
        const char* typed;
        QStringList listed;
    } cases[]{
        {"D", {"DPJ-PRUKAZ(12.01.2026)", "DPJ-VYROBA(07.01.2026)", "DRUHA-SERIE(19.01.2026)"}},
        {"DP", {"DPJ-PRUKAZ(12.01.2026)", "DPJ-VYROBA(07.01.2026)"}},
        {"DPJ-V", {"DPJ-VYROBA(07.01.2026)"}},
        {"DPJ-X", {"DPJ-PRUKAZ(12.01.2026)", "DPJ-VYROBA(07.01.2026)"}},
    };
    for (const auto& [typed, listed] : cases) {
        user.press("CTRL+A").type(typed);
        ASSERT_TRUE(user.isDroppedDown("vcislo")) << typed;
        EXPECT_EQ(user.column("vcislo", "S/N"), listed) << typed;
    }
    user.picture(inRunFolder("vystupni_kontrola_sn.png"));
    // Typed before the list is opened, it narrows the list as well.
    user.press("ESCAPE").press("CTRL+A").type("DP");
    // Typing does not open a closed list; it is only narrowed by the time it is opened.
    ASSERT_FALSE(user.isDroppedDown("vcislo"));
    user.press("ALT+DOWN");
    EXPECT_EQ(user.column("vcislo", "S/N"),
              QStringList({"DPJ-PRUKAZ(12.01.2026)", "DPJ-VYROBA(07.01.2026)"}));
    user.press("CTRL+A").type("DPJ-V").press("ENTER");
    EXPECT_EQ(user.text("doklad"), order.text());
    // Opened again on the order chosen, the list offers the others around it.
    user.tabTo("vcislo").press("ALT+DOWN");
    // The full S/N now in the box was chosen, not typed, so it does not narrow the list to itself.
    EXPECT_THAT(user.column("vcislo", "S/N"), testing::Contains("SPH-DEBET(05.01.2026)"));
    user.press("ESCAPE");
    user.closeWindow();

    // The narrower windows of the plant show the same list within themselves.
    for (const QStringList& rows :
         {QStringList{"Výsek"}, QStringList{"Obecná operace"}, QStringList{"Polygrafie", "Skládání"},
          QStringList{"Bodování", "Spotřeba materiálu"}}) {
        user.chooseByKeys(cardMenu(rows));
        user.tabTo("vcislo").press("ALT+DOWN");
        EXPECT_TRUE(user.listStaysInItsWindow("vcislo")) << user.title().toStdString();
        user.press("ESCAPE");
        user.closeWindow();
    }
}

TEST_F(OutputAndDispatch, TheQuestionOfEverySaveOnlyTellsAndReturnSavesWhatWasTyped) {
    user.chooseByKeys(cardMenu({"Zakázky, plánování a expedice", "Výstupní kontrola"}));
    choose("DPJ-V");
    // 640 differs from the proposed 700, so the record shows that the typed count was saved and
    // not the proposal.
    user.retype("kart1", "640").tabTo("smena").press("R");
    user.pressAccessKey("Uložit").sees("Není zadáno množství karet k expedici.");
    user.press("ENTER");
    const QStringList checked = records(order).mid(12);
    ASSERT_FALSE(checked.isEmpty()) << "Return went on with the save";
    EXPECT_THAT(checked[0].toStdString(), testing::StartsWith("VK-KART1 640"));

    choose("DPJ-V");
    // Had Escape let the save through, a record of 5 cards would follow those compared below.
    user.retype("kart1", "5").tabTo("smena").press("R");
    user.pressAccessKey("Uložit").sees("Chcete pokračovat?").press("ESCAPE");
    EXPECT_EQ(records(order).mid(12), checked) << "Escape still takes the save back";
}

TEST_F(OutputAndDispatch, CardsThatNoItemWouldReceiveAreRefusedWithNothingWritten) {
    Cursor headers = openHeaders(books->unitOf(order));
    headers.seek(order);
    // This product derives the code T12345L000, as in the table of codes above, and the stock
    // items have none such. It is changed before the order is chosen.
    headers.update({{sypohb::kodsest, "K123451000"}});
    const QStringList before = records(order);
    const int lines = int(books->lines(order).size());
    user.chooseByKeys(cardMenu({"Zakázky, plánování a expedice", "Výstupní kontrola"}));
    choose("DPJ-V");
    user.tabTo("smena").press("R");
    user.pressAccessKey("Uložit").sees("Chcete pokračovat?").click("OK");
    user.sees("Položka T12345L000 není v číselníku zásob, karty nelze přijmout.").click("OK");
    // The 50 rejected cards have an item of their own and could be received, yet they are held
    // back with the rest. Choosing the order may raise a quantity but adds no line, so the number
    // of lines is a fair measure.
    EXPECT_EQ(records(order), before);
    EXPECT_EQ(int(books->lines(order).size()), lines);
}

TEST_F(OutputAndDispatch,
       CardsForThePersonalisationOfTheJobGoToTheCustomersStoreAndCooperationMarksTheOrder) {
    // The savings bank's personalisation order takes over the job's cards.
    Cursor headers = openHeaders(books->unitOf(order));
    headers.seek(order);
    // Read before the cursor moves on to the other order, which then gets the same S/N and the
    // same odoklad and so belongs to the same job.
    const Record own = headers.record();
    headers.seek(DocumentNumber("VY0200000001"));
    headers.update(
        {{sypohb::vcislo, serial}, {sypohb::odoklad, own[sypohb::odoklad]}, {sypohb::kodsest, "PPERSON1"}});
    const int planned = int(books->lines(order).size());
    user.chooseByKeys(cardMenu({"Zakázky, plánování a expedice", "Výstupní kontrola"}));
    choose("DPJ-V");
    EXPECT_FALSE(user.isChecked("koop"));
    // With the rejected cards at 0 the save adds a single line, the receipt of the first quality
    // looked at below.
    user.check("koop").retype("kartv", "0").tabTo("smena").press("R");
    user.pressAccessKey("Uložit").sees("Chcete pokračovat?").click("OK");

    headers.seek(order);
    EXPECT_EQ(QString(headers[sypohb::stredisko]).trimmed(), "KOOP");
    const std::vector<Record> lines = books->lines(order);
    ASSERT_EQ(int(lines.size()), planned + 1);
    // The same 700 cards that would otherwise be received as TPPRUK0000 become ZAKKARTY, with ZK
    // as the location and 01 as the other one. The mark of co-operation is on this line as well as
    // on the header.
    const Record received = lines.back();
    EXPECT_EQ(QString(received[skpzhb::kod]).trimmed(), "ZAKKARTY");
    EXPECT_EQ(QString(received[skpzhb::lokace]).trimmed(), "ZK");
    EXPECT_EQ(QString(received[skpzhb::cillok]).trimmed(), "01");
    EXPECT_EQ(QString(received[skpzhb::stredisko]).trimmed(), "KOOP");
    EXPECT_EQ(received[skpzhb::mnoz], 700);

    // Unticked, the box never takes the mark off.
    choose("DPJ-V");
    // The box is filled from the order's mark when the order is chosen. Unticking it and saving
    // leaves the mark, so a tick can only add it.
    EXPECT_TRUE(user.isChecked("koop"));
    user.check("koop", false).tabTo("smena").press("R");
    user.pressAccessKey("Uložit").sees("Chcete pokračovat?").click("OK");
    headers.seek(order);
    EXPECT_EQ(QString(headers[sypohb::stredisko]).trimmed(), "KOOP");
}

} // namespace
} // namespace tavelorn
