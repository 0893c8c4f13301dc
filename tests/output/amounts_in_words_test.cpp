#include "output/printfunctions/amounts_in_words.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

TEST(AmountsInWords, WriteCrownsAndHellersAsTheLayoutsPrintThem) {
    struct Case {
        const char* amount;
        const char* plain;
        const char* czech;
    };
    for (const Case& each : std::vector<Case>{
             {"0", "", ""},
             {"0.50", "padesát", "padesáthaléřů"},
             {"1", "jedna", "jednakorunačeská"},
             {"5", "pět", "pětkorunčeských"},
             {"11", "jedenáct", "jedenáctkorunačeská"},
             {"12", "dvanáct", "dvanáctkorunyčeské"},
             {"21.05", "dvacetjedna,pět", "dvacetjednakorunačeskápěthaléřů"},
             {"21.21", "dvacetjedna,dvacetjedna", "dvacetjednakorunačeskádvacetjednahaléřů"},
             {"200", "dvěsta", "dvěstakorunčeských"},
             {"1000", "jedentisíc", "jedentisíckorunčeských"},
             {"1234.50", "jedentisícdvěstatřicetčtyři,padesát",
              "jedentisícdvěstatřicetčtyřikorunyčesképadesáthaléřů"},
             {"3000", "třitisíce", "třitisícekorunčeských"},
             {"22000", "dvacetdvětisíc", "dvacetdvětisíckorunčeských"},
             {"1000000", "jedenmilión", "jedenmiliónkorunčeských"},
             {"2000000", "dvamilióny", "dvamiliónykorunčeských"},
             {"7000001", "sedmmiliónůjedna", "sedmmiliónůjednakorunačeská"},
             {"1000005000", "jednamiliardapěttisíc", "jednamiliardapěttisíckorunčeských"},
             {"2000000000", "dvěmiliardy", "dvěmiliardykorunčeských"},
             {"-512.01", "pětsetdvanáct,jedna", "pětsetdvanáctkorunyčeskéjednahaléř"},
         }) {
        EXPECT_EQ(SlovCast(*Decimal::parse(std::string_view(each.amount))), QString(each.plain))
            << each.amount;
        EXPECT_EQ(CZSlovCast(*Decimal::parse(std::string_view(each.amount))), QString(each.czech))
            << each.amount;
    }
}

TEST(AmountsInWords, WriteSlovakCrownsAndEuros) {
    EXPECT_EQ(SKSlovCast(3.02_d, true), "triEurádvecenty");
    EXPECT_EQ(SKSlovCast(1, true), "jednaEuro");
    EXPECT_EQ(SKSlovCast(2000, false), "dvetisíckorunslovenských");
    EXPECT_EQ(SKSlovCast(1, false), "jednakorunaslovenská");
    EXPECT_EQ(SKSlovCast(200.99_d, false), "dvestokorunslovenskýchdeväťdesiatdeväťhalierov");
    EXPECT_EQ(TranslS(5, 1, 6, Language::Slovak), "päťstošesťnásť");
}

TEST(AmountsInWords, NameTheMonthsInCzech) {
    EXPECT_EQ(CZSLOVMESIC(Date(2026, 3, 16)), "březen");
    EXPECT_EQ(CZSLOVMESIC(Date(2026, 12, 1)), "prosinec");
    EXPECT_EQ(CZSLOVMESIC(Date()), "");
}

} // namespace
} // namespace tavelorn
