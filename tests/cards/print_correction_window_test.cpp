#include "platform/formula/registry.h"
#include "print_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct PrintCorrection : PrintPlant {
    void open() {
        user.start([] { registry().call("GENOBJEKT", {"wstkorvaoprtisk", "stkorvaoprtisk"}); });
    }
    /// OFSET, SÍTO or INDIGO by its place, by the arrow keys.
    void pressNumber(int place) {
        user.tabTo("typ").press("UP", "UP");
        for (int step = 0; step < place; ++step)
            user.press("DOWN");
    }
};

TEST_F(PrintCorrection, DifferencesBookMaterialAndTimeAndCarryTheCountsIntoTheRecords) {
    open();
    EXPECT_EQ(user.title(), "Oprava tiskových zápisů");
    choose("K2026-010");
    EXPECT_EQ(user.text("pl0"), "PVC-LIC");
    EXPECT_EQ(user.text("pl1"), "PVC-RUB");
    EXPECT_FALSE(user.isVisible("papir0")) << "the order plans no paper";
    EXPECT_EQ(user.text("druh"), "Základní (spotřeba materiálu)");
    // With a basic print the good sheets are the plastic used.
    user.type("rezie0", "30").type("plic", "20").type("prub", "10").press("TAB");
    EXPECT_EQ(user.text("plast0"), "20");
    EXPECT_EQ(user.text("plast1"), "10");
    user.type("podp", "2").type("proz", "1").pick("smena", "R").click("Uložit");

    EXPECT_THAT(measures(plastic), ElementsAre("TI-SULIC 20.0", "TI-SURUB 10.0", "TI-ODPAD1 2.0",
                                               "TI-ODPAD2 1.0", "TI-DOBA 30.0"));
    EXPECT_THAT(runs(plastic), ElementsAre("TI 0 20 0 10 2 1 20 10 1-_SPRAVCE"));
    // The planned lines that nothing was issued of take the consumption.
    EXPECT_THAT(items(plastic), ElementsAre("PVC-LIC 20.000 1.00 20.00", "PVC-RUB 10.000 1.00 10.00",
                                            "PAPIR 200.000 1.00 200.00", "KPKARTA 1000.000 0.00 0.00 příjem",
                                            "3-11 0.500 200.00 100.00", "3-01 0.500 100.00 50.00"));

    choose("K2026-010");
    for (const auto& [name, shown] : {std::pair{"plic1", "20"},
                                      {"prub1", "10"},
                                      {"podp1", "2"},
                                      {"proz1", "1"},
                                      {"plast01", "20"},
                                      {"plast11", "10"},
                                      {"rezie01", "30"}})
        EXPECT_EQ(user.text(name), shown) << name;
    // Taking back more than was recorded only warns, and then fills no material.
    user.type("plic", "-25").press("TAB").sees("Nelze opravit více než je zadáno").click("OK");
    EXPECT_EQ(user.text("plast0"), "0");
    user.type("plic", "-5").type("plast1", "-3").type("rezie0", "-10").press("TAB");
    EXPECT_EQ(user.text("plast0"), "-5");
    user.picture(inRunFolder("oprava_tisku.png"));
    user.pick("smena", "O").click("Uložit");

    EXPECT_THAT(measures(plastic).mid(5), ElementsAre("TI-SULIC -5.0", "TI-DOBA -10.0"));
    EXPECT_EQ(runs(plastic).last(), "TI 0 -5 0 0 0 0 -5 0 1-_SPRAVCE");
    // Issued lines stay; the plastic comes back on lines of their own, the time is reversed.
    EXPECT_THAT(items(plastic).mid(6),
                ElementsAre("PVC-LIC 5.000 1.00 5.00 příjem", "PVC-RUB 3.000 1.00 3.00 příjem",
                            "3-11 0.167 200.00 -33.33 příjem", "3-01 0.167 100.00 -16.67 příjem"));
    choose("K2026-010");
    EXPECT_EQ(user.text("plast01"), "15");
    EXPECT_EQ(user.text("plast11"), "7");
    EXPECT_EQ(user.text("rezie01"), "20");
}

// Plastic taken back that never went out would come into stock from nothing: 200 sheets of PVC-LIC are
// planned for the order and none issued, so −5 would turn the plan into a receipt of 5 and TI's 500 into 505.
// The save is refused, and the plan and the stock stay; a return within what was issued goes through.
TEST_F(PrintCorrection, PlasticIsNotTakenBackBeyondWhatWasIssued) {
    const QStringList planned = items(plastic);
    open();
    choose("K2026-010");
    EXPECT_EQ(user.text("plast01"), "0");
    user.type("plast0", "-5").press("TAB").sees("Nelze opravit více než je zadáno").click("OK");
    user.pick("smena", "R").click("Uložit").sees("Nelze opravit více než je zadáno").click("OK");
    EXPECT_EQ(user.focus(), "plast0");
    EXPECT_EQ(user.text("plast0"), "-5") << "the window keeps what was typed";
    EXPECT_EQ(items(plastic), planned);
    EXPECT_THAT(measures(plastic), ElementsAre());
    EXPECT_EQ(books.stock("PVC-LIC", "TI"), 500_d);

    // 20 issued, of which 25 cannot come back and 5 can.
    user.type("plast0", "20").click("Uložit");
    choose("K2026-010");
    user.type("plast0", "-25").press("TAB").sees("Nelze opravit více než je zadáno").click("OK");
    user.pick("smena", "R").click("Uložit").sees("Nelze opravit více než je zadáno").click("OK");
    user.type("plast0", "-5").click("Uložit");
    EXPECT_THAT(items(plastic).filter("PVC-LIC"),
                ElementsAre("PVC-LIC 20.000 1.00 20.00", "PVC-LIC 5.000 1.00 5.00 příjem"));
}

TEST_F(PrintCorrection, EachPressCorrectsItsOwnMeasures) {
    const struct {
        int down;
        QStringList measures;
        QString run;
        QString twoSided;
    } presses[]{
        {0,
         {"TI-SULIC 7.0", "TI-SURUB 3.0", "TI-ODPAD1 2.0", "TI-ODPAD2 1.0"},
         "TI 0 7 0 3 2 1 7 3 2-_SPRAVCE",
         "1"},
        {1,
         {"SI-LIC 7.0", "SI-RUB 3.0", "SI-ODPAD1 2.0", "SI-ODPAD2 1.0"},
         "SI 0 7 0 3 2 1 7 3 2-_SPRAVCE",
         "1"},
        // The digital press keeps its two-sided waste in the print run alone.
        {2, {"TD-LIC 7.0", "TD-RUB 3.0", "TD-ODPAD1 2.0"}, "TD 0 7 0 3 2 1 7 3 2-_SPRAVCE", "0"},
    };
    open();
    for (const auto& [down, written, run, twoSided] : presses) {
        choose("K2026-010");
        pressNumber(down);
        user.tabTo("druh").press("DOWN");
        user.type("plic", "7").type("prub", "3").type("podp", "2").type("proz", "1").pick("smena", "R");
        user.click("Uložit");
        EXPECT_EQ(measures(plastic).mid(measures(plastic).size() - written.size()), written) << run;
        EXPECT_EQ(runs(plastic).last(), run);
        EXPECT_EQ(items(plastic).size(), 4) << "a follow-up print uses no material";
        choose("K2026-010");
        pressNumber(down);
        EXPECT_EQ(user.text("plic1"), "7") << run;
        EXPECT_EQ(user.text("proz1"), twoSided) << run;
    }
    // A change of the press discards what was typed, the shift with it.
    user.type("plic", "5").pick("smena", "R");
    pressNumber(1);
    EXPECT_EQ(user.text("plic"), "0");
    EXPECT_EQ(user.text("smena"), "");
}

TEST_F(PrintCorrection, ShowsTheMaterialRowsOfTheOrdersPlan) {
    const struct {
        std::vector<std::pair<QString, QString>> plan;
        std::array<bool, 3> rows; // front plastic, back plastic, paper
        QString kind;
    } cases[]{
        {{{"POPLAST", "PVC-LIC"}, {"ZOPLAST", "PVC-LIC"}},
         {true, false, false},
         "Základní (spotřeba materiálu)"},
        {{{"PAPIR", "PAPIR"}}, {false, false, true}, "Základní (spotřeba materiálu)"},
        {{}, {false, false, false}, ""},
    };
    int serial = 30;
    for (const auto& [plan, rows, kind] : cases) {
        const QString number = QString("K2026-%1").arg(++serial);
        printOrder("KPKARTA", plan, number);
        open();
        choose(number);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(user.isVisible(QStringList{"plast0", "plast1", "papir0"}[row]), rows[row])
                << number << row;
        EXPECT_EQ(user.isVisible("druh"), !kind.isEmpty()) << number;
        if (!kind.isEmpty()) {
            EXPECT_EQ(user.text("druh"), kind);
        }
        user.click("Zavřít");
    }
}

TEST_F(PrintCorrection, PaperIsIssuedAndReturnedAtItsStockPrice) {
    books.write("FP", {{"PAPIR", 100, 2, "TI"}});
    const DocumentNumber paper = printOrder("KARTA", {{"PAPIR", "PAPIR"}}, "K2026-040");
    open();
    for (const QString sheets : {"10", "-4"}) {
        choose("K2026-040");
        user.type("plic", sheets).press("TAB");
        EXPECT_EQ(user.text("papir0"), sheets);
        user.pick("smena", "R").click("Uložit");
    }
    EXPECT_THAT(items(paper).mid(4), ElementsAre("PAPIR 10.000 2.00 20.00", "PAPIR 4.000 2.00 -8.00 příjem"));
    choose("K2026-040");
    EXPECT_EQ(user.text("papir01"), "6");
}

TEST_F(PrintCorrection, ASaveWithoutAShiftWritesNothingAndOneWithNothingTypedOnlyItsRun) {
    open();
    choose("K2026-010");
    user.type("rezie0", "30").click("Uložit").sees("Je třeba zadat typ směny.").click("OK");
    EXPECT_THAT(runs(plastic), ElementsAre());
    user.type("rezie0", "0").pick("smena", "N").click("Uložit");
    EXPECT_THAT(measures(plastic), ElementsAre());
    EXPECT_THAT(runs(plastic), ElementsAre("TI 0 0 0 0 0 0 0 0 1-_SPRAVCE"));
    EXPECT_EQ(items(plastic).size(), 4);
}

} // namespace
} // namespace tavelorn
