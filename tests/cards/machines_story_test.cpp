// The machines and the inspection of the sample card plant record the payment cards of the savings bank, worked
// by keyboard alone: each window from its row under Sklad, Výroba karet with no order, the order found by the
// start of its S/N, the figures entered and saved, and the order taken again with what was recorded. The card
// sorting tells the administrator when more cards were sorted by hand than punched out, and the output check
// of personalisation shows what the personalisation of the bank's cards recorded.

#include "handles/syukol.h"
#include "cards/card_menu.h"
#include "sample_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class MachinesStory : public SamplePlant {
protected:
    /// Opens the window from its row with no order, types the start of the S/N and opens the list, expects
    /// the orders that the list narrows to and takes the one at `chosen`.
    void open(const QString& row, const QString& title, const QString& typed, const QStringList& narrowed,
              int chosen = 0) {
        user.chooseByKeys(cardMenu({row}));
        EXPECT_EQ(user.title(), title);
        EXPECT_EQ(user.text("doklad"), "") << "opened with no order";
        EXPECT_EQ(user.focus(), "vcislo");
        user.type(typed).press("ALT+DOWN"); // the start alone would take the first order at once
        QStringList offered;
        for (const QStringList& each : user.rows("vcislo"))
            offered << each[0];
        EXPECT_EQ(offered, narrowed) << row;
        for (int i = 0; i < chosen; ++i)
            user.press("DOWN");
        user.press("ENTER", "TAB");
    }
    /// The payment cards' order, the only open one whose S/N begins with "SPH".
    void openPaymentCards(const QString& row, const QString& title) {
        open(row, title, "SPH", {"SPH-DEBET(05.01.2026)"});
        EXPECT_EQ(user.text("doklad"), order.text());
    }
    void save() {
        user.pressAccessKey("Uložit");
        EXPECT_EQ(user.text("doklad"), "") << "saved and ready for the next order";
    }
    /// Chooses the order again in the open window, as a user reopens it to see the totals.
    void again() { user.type("SPH").press("TAB"); }

    /// The records of the order that this story wrote, from the `from`th on, as "code quantity shift".
    QStringList written(qsizetype from) const {
        QStringList rows;
        for (const QString& row : records(order).mid(from))
            rows << row.section(' ', 0, 1) + " " + row.section(' ', -1);
        return rows;
    }
    QStringList tasks() const {
        QStringList rows;
        for (const Record& task : books->unitOf(order).open(syukol::table).all())
            rows << QString(task[syukol::doklad].text()).trimmed() + " " +
                        QString(task[syukol::zodpoved]).trimmed() + " " + task[syukol::popis].trimmed();
        return rows;
    }

    const DocumentNumber order{"VY0100000001"};
};

TEST_F(MachinesStory, TheMachinesRecordThePaymentCardsAndReopeningShowsTheirTotals) {
    const QStringList planned = items(order);

    openPaymentCards("GSM výsek", "GSM výsek");
    enter({{"vysk", "480"}, {"zvysk", "12"}, {"rezie0", "20"}, {"pripr", "5"}}, "R");
    save();
    again();
    EXPECT_EQ(user.text("vysk0"), "480");
    EXPECT_EQ(user.text("zvysk0"), "12");
    EXPECT_EQ(user.text("rezie1"), "20,000");
    EXPECT_EQ(user.text("pripr1"), "5,000");
    user.pressAccessKey("Zavřít");

    openPaymentCards("Výroba síta", "Výroba síta");
    EXPECT_EQ(user.text("typ"), "") << "an order with neither";
    user.tabTo("typ").press("RIGHT", "RIGHT");
    EXPECT_EQ(user.text("typ"), "Nové");
    enter({{"rezie0", "45"}, {"pripr", "10"}}, "R");
    save();
    again();
    EXPECT_EQ(user.text("typ"), "Nové");
    EXPECT_EQ(user.text("rezie1"), "45,000");
    EXPECT_EQ(user.text("pripr1"), "10,000");
    user.pressAccessKey("Zavřít");

    openPaymentCards("Výroba filmů", "Výroba filmů");
    user.tabTo("typ").press("RIGHT");
    EXPECT_EQ(user.text("typ"), "Staré") << "the first choice from none";
    enter({{"rezie0", "30"}}, "O");
    save();
    again();
    EXPECT_EQ(user.text("rezie1"), "30,000") << "the screen's minutes are not the films'";
    user.pressAccessKey("Zavřít");

    openPaymentCards("Mrazení šitů", "Mzazení šitů");
    enter({{"sit0", "200"}}, "O");
    save();
    again();
    EXPECT_EQ(user.text("sit1"), "200");
    user.pressAccessKey("Zavřít");

    openPaymentCards("Linka 509", "Linka 509");
    user.tabTo("tp1").press("SPACE");
    enter({{"sit0", "1200"}, {"podp", "15"}, {"rezie0", "25"}}, "N");
    save();
    again();
    EXPECT_EQ(user.text("sit1"), "1200");
    EXPECT_EQ(user.text("podp1"), "15");
    EXPECT_EQ(user.text("rezie1"), "25,000");
    user.pressAccessKey("Zavřít");

    EXPECT_THAT(written(0), ElementsAre("VG-VYSEK 480 R", "VG-ZVYSEK 12 R", "VG-DOBA 20 R", "VG-PRIPR 5 R",
                                        "MS-NOVE 1 R", "MS-DOBA 45 R", "MS-PRIPR 10 R", "MF-STARE 1 O",
                                        "MF-DOBA 30 O", "MR-SITIN 200 O", "P9-KARTT00 1200 N", "P9-ODPADK 15 N",
                                        "P9-DOBA 25 N"));
    EXPECT_EQ(items(order), planned) << "the machines move no stock";
    user.picture(inRunFolder("linka509_vzorove_firmy.png"));
}

// 1,000 cards punched; the inspection line passes 900 good and 30 nonconforming, and the hand sorting puts 950
// into grade I and 40 into the waste: 990 sorted by hand, within the punched cards. The waste total of the
// sorting counts the line's 30 as well, 70. Another 20 by hand make 1,010 sorted of 1,000 punched: a task.
TEST_F(MachinesStory, TheCardsAreInspectedAndSortedAndSortingBeyondThePunchedCardsTellsTheAdministrator) {
    openPaymentCards("Výsek", "Výsek");
    enter({{"vysk", "1000"}, {"rezie0", "90"}}, "R");
    save();
    user.pressAccessKey("Zavřít");
    const qsizetype punched = records(order).size();

    openPaymentCards("Inspekční linka", "Inspekční linka");
    enter({{"vysk", "900"}, {"zvysk", "30"}, {"rezie0", "60"}}, "R");
    save();
    again();
    EXPECT_EQ(user.text("vysk0"), "900");
    EXPECT_EQ(user.text("zvysk0"), "30");
    EXPECT_EQ(user.text("rezie1"), "60,000");
    user.pressAccessKey("Zavřít");

    openPaymentCards("Třídění karet", "Třídění karet");
    enter({{"k10", "950"}, {"ko0", "40"}, {"rezie0", "35"}}, "O");
    save();
    EXPECT_THAT(tasks(), ElementsAre()) << "990 sorted of 1,000 punched";
    again();
    EXPECT_EQ(user.text("k11"), "950");
    EXPECT_EQ(user.text("ko1"), "70") << "the waste of the inspection line too";
    EXPECT_EQ(user.text("rezie1"), "95,000") << "35 minutes by hand and 60 on the line";
    enter({{"k10", "20"}}, "O");
    user.picture(inRunFolder("trideni_vzorove_firmy.png"));
    save();
    EXPECT_THAT(tasks(), ElementsAre(order.text() + " _SPRAVCE Zkontrolováno více karet než bylo vyseknuto."));
    again();
    EXPECT_EQ(user.text("k11"), "970");
    user.pressAccessKey("Zavřít");

    EXPECT_THAT(written(punched), ElementsAre("KA-DOBRE 900 R", "KA-ODPAD 30 R", "KA-DOBA 60 R",
                                              "KK-1JAKOST 950 O", "KK-ODPAD 40 O", "KK-DOBA 35 O",
                                              "KK-1JAKOST 20 O"));
}

TEST_F(MachinesStory, TheOutputCheckShowsWhatThePersonalisationOfTheBankCardsRecorded) {
    open("Výstupní kontrola personalizace", "Výstupní kontrola personalizace", "HRADEC",
         {"HRADEC-MAILING(16.01.2026)", "HRADEC-PERSO(14.01.2026)"}, 1);
    EXPECT_EQ(user.text("doklad"), "VY0200000001");
    EXPECT_EQ(user.text("vysledek"), "Datifikace\n"
                                     "16.01.2026 - Personalizace – doba zpracování (min): 420 KRALOVA\n"
                                     "16.01.2026 - Kódování magnetické pásky: 3 580 KRALOVA\n"
                                     "15.01.2026 - CMYK termoprint jednostranný: 3 600 KRALOVA");
    EXPECT_FALSE(user.isVisible("Uložit")) << "it only shows";
    user.picture(inRunFolder("vystupni_kontrola_vzorove_firmy.png"));

    user.type("vcislo", "HRADEC-M").press("TAB");
    EXPECT_EQ(user.text("doklad"), "VY0200000002");
    EXPECT_EQ(user.text("vysledek"), "Datifikace\n"
                                     "19.01.2026 - Mailing – zničené karty: 12 DVORAK\n"
                                     "19.01.2026 - Mailing – zničené obálky: 25 DVORAK");
}

} // namespace
} // namespace tavelorn
