// The piece-rate price comes from the plant's own source file, which the plant's production unit names; where
// there is none the wage question says so and never shows 0.

#include "platform/files/files.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"
#include "wire/pricing/piece_rate.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::HasSubstr;

// The drawing plant TAH pays 1.255 Kč a kilogram on machine S1 and nothing else; the mesh plant, called with
// shift and worker, pays 3 Kč.
const char* const prices = R"(FUNCTION urci_qvt_cenu(provoz, stroj, kod, rychlost, ext, datum)
    DO CASE
    CASE provoz == "TAH" .AND. stroj == "S1" .AND. kod = "H0200" .AND. datum >= {^2026-01-01}
        RETURN 1.255
    CASE provoz == "SIT" .AND. stroj == "R"
        RETURN 3
    ENDCASE
RETURN .F.
)";

class PieceRateTest : public testing::Test {
protected:
    // Only the plant and machine vary. The fixed code H0200K0800TR meets the TAH case because its
    // single "=" accepts the prefix H0200, and the fixed date of 2 March 2026 is past that case's
    // starting date.
    PieceRate priceFor(const QString& plant, const QString& machine) const {
        return urci_qvt_cenu(firm.unit("VY"), {Value(plant), Value(machine), Value("H0200K0800TR"),
                                               Value("01TA"), Value(false), Value(Date(2026, 3, 2))});
    }
    void name(const QString& file) const { firm.set("QVTCENY", file, {.module = "VY", .unit = "01"}); }
    // The folder and the file name are joined with no separator added here. A second call with the
    // same name replaces the earlier text.
    void ship(const QString& file, const QString& text) const {
        writeBytes(firm.database().folder() + file, text.toUtf8());
    }

    // GoogleTest builds a new fixture for each test, so a name set or a file shipped in one test
    // has to be set up again in the next.
    TestFirm firm;
};

// Each step supplies just the one thing the previous message reported missing, so the order of the
// steps matters.
TEST_F(PieceRateTest, ComesFromThePlantsOwnFunctionOrIsNotAvailable) {
    EXPECT_THAT(priceFor("TAH", "S1").missing.toStdString(), HasSubstr("QVTCENY jednotky VY01 neuvádí"));

    name("CENY");
    EXPECT_THAT(priceFor("TAH", "S1").missing.toStdString(), HasSubstr("soubor CENY.PRG"));

    ship("CENY.PRG", "FUNCTION jina()\nRETURN 1\n");
    EXPECT_THAT(priceFor("TAH", "S1").missing.toStdString(), HasSubstr("nemá funkci urci_qvt_cenu"));

    // The same file now has new contents, so the price must come from the text as it stands at
    // this call.
    ship("CENY.PRG", prices);
    EXPECT_EQ(priceFor("TAH", "S1").price, 1.255_d);
    EXPECT_EQ(priceFor("SIT", "R").price, 3_d);
    // No CASE matches TAH with S2, so the function returns .F., which has to become a missing
    // price with a reason.
    const PieceRate none = priceFor("TAH", "S2");
    EXPECT_FALSE(none.price);
    EXPECT_THAT(none.missing.toStdString(), HasSubstr("cenu nenašla"));
}

TEST_F(PieceRateTest, TheWageIsRoundedAndAskedFor) {
    // Only confirmPieceRate below looks the price up in this file; the other calls are given their
    // rate or wage.
    name("CENY");
    ship("CENY.PRG", prices);
    const PieceRate rate{1.255_d, {}};
    // 730 × 1.255 = 916.15, rounded to whole crowns.
    EXPECT_EQ(pieceRateWage(730_d, rate), 916_d);
    EXPECT_EQ(pieceRateWage(730_d, {std::nullopt, "x"}), std::nullopt);
    EXPECT_EQ(wageSum({916_d, 13_d}), 929_d);
    // One unknown wage makes the whole sum unknown, not a partial 916.
    EXPECT_EQ(wageSum({916_d, std::nullopt}), std::nullopt);

    ScriptedPrompter script;
    script
        .expect("Úkolový výdělek činí\r\r12916,00 Kč\r\rChcete pokračovat v ukládání dokladu?",
                Answer::Cancel)
        .expect("Úkolový výdělek činí\r\rnení k dispozici: nemá cenu\r\rChcete pokračovat", Answer::Ok)
        .expect("Úkolový výdělek činí\r\r929,00 Kč", Answer::Ok)
        .expect("Úkolový výdělek činí\r\r13,00 Kč");
    // 10291.6 × 1.255 = 12915.958, asked as 12916,00; Cancel gives false.
    EXPECT_FALSE(confirmPieceRate(firm.unit("VY"),
                                  {Value("TAH"), Value("S1"), Value("H0200K0800TR"), Value("01"),
                                   Value(false), Value(Date(2026, 3, 2))},
                                  10291.6_d)); // 10 291,6 kg at 1,255 Kč
    // A missing wage still puts the question, with the reason in place of the amount, and OK lets
    // the save go on.
    EXPECT_TRUE(confirmWage(std::nullopt, "nemá cenu"));
    EXPECT_TRUE(confirmWageSum(929_d, {}));
    tellRowWage(13_d, {});
    script.verify();
}

} // namespace
} // namespace tavelorn
