#include "output/printfunctions/amounts_in_words.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

Decimal amount(const char* text) {
    return *Decimal::parse(std::string_view(text));
}

// A number takes the gender of what it counts (a crown is feminine, a thousand, a million and a heller
// masculine), and the noun the form that the number asks for.
TEST(AmountsInWords, WriteCrownsAndHellersInGoodCzech) {
    struct Case {
        const char* amount;
        const char* plain;
        const char* czech;
    };
    for (const Case& each : std::vector<Case>{
             {"0", "", ""},
             {"0.01", "jedna", "jedenhaléř"},
             {"0.02", "dvě", "dvahaléře"},
             {"0.22", "dvacetdvě", "dvacetdvahaléřů"},
             {"0.50", "padesát", "padesáthaléřů"},
             {"1", "jedna", "jednakorunačeská"},
             {"2", "dvě", "dvěkorunyčeské"},
             {"5", "pět", "pětkorunčeských"},
             {"11", "jedenáct", "jedenáctkorunčeských"},
             {"12", "dvanáct", "dvanáctkorunčeských"},
             {"19", "devatenáct", "devatenáctkorunčeských"},
             {"21.05", "dvacetjedna,pět", "dvacetjednakorunačeskápěthaléřů"},
             {"21.21", "dvacetjedna,dvacetjedna", "dvacetjednakorunačeskádvacetjedenhaléřů"},
             {"22", "dvacetdvě", "dvacetdvěkorunyčeské"},
             {"112", "jednostodvanáct", "jednostodvanáctkorunčeských"},
             {"200", "dvěstě", "dvěstěkorunčeských"},
             {"300", "třista", "třistakorunčeských"},
             {"1000", "jedentisíc", "jedentisíckorunčeských"},
             {"1234.50", "jedentisícdvěstětřicetčtyři,padesát",
              "jedentisícdvěstětřicetčtyřikorunyčesképadesáthaléřů"},
             {"2000", "dvatisíce", "dvatisícekorunčeských"},
             {"3000", "třitisíce", "třitisícekorunčeských"},
             {"21000", "dvacetjedentisíc", "dvacetjedentisíckorunčeských"},
             {"22000", "dvacetdvatisíc", "dvacetdvatisíckorunčeských"},
             {"102000", "jednostodvatisíc", "jednostodvatisíckorunčeských"},
             {"202000", "dvěstědvatisíc", "dvěstědvatisíckorunčeských"},
             {"1000000", "jedenmilión", "jedenmiliónkorunčeských"},
             {"2000000", "dvamilióny", "dvamiliónykorunčeských"},
             {"22000000", "dvacetdvamiliónů", "dvacetdvamiliónůkorunčeských"},
             {"7000001", "sedmmiliónůjedna", "sedmmiliónůjednakorunačeská"},
             {"1000005000", "jednamiliardapěttisíc", "jednamiliardapěttisíckorunčeských"},
             {"2000000000", "dvěmiliardy", "dvěmiliardykorunčeských"},
             {"22000000000", "dvacetdvěmiliard", "dvacetdvěmiliardkorunčeských"},
             // A credit note's amount keeps its sign in words too.
             {"-1210.50", "mínusjedentisícdvěstědeset,padesát",
              "mínusjedentisícdvěstědesetkorunčeskýchpadesáthaléřů"},
             {"-512.01", "mínuspětsetdvanáct,jedna", "mínuspětsetdvanáctkorunčeskýchjedenhaléř"},
         }) {
        EXPECT_EQ(SlovCast(amount(each.amount)), QString(each.plain)) << each.amount;
        EXPECT_EQ(CZSlovCast(amount(each.amount)), QString(each.czech)) << each.amount;
    }
}

TEST(AmountsInWords, WriteEurosAndSlovakCrownsInGoodSlovak) {
    struct Case {
        const char* amount;
        const char* euros;
        const char* crowns;
    };
    for (const Case& each : std::vector<Case>{
             {"0", "", ""},
             {"0.01", "jedencent", "jedenhalier"},
             {"0.02", "dvacenty", "dvahaliere"},
             {"0.21", "dvadsaťjedencentov", "dvadsaťjedenhalierov"},
             {"1", "jednoeuro", "jednakorunaslovenská"},
             {"2", "dveeurá", "dvekorunyslovenské"},
             {"3.02", "trieurádvacenty", "trikorunyslovenskédvahaliere"},
             {"5", "päťeur", "päťkorúnslovenských"},
             {"12", "dvanásťeur", "dvanásťkorúnslovenských"},
             {"14", "štrnásťeur", "štrnásťkorúnslovenských"},
             {"21", "dvadsaťjedeneur", "dvadsaťjedenkorúnslovenských"},
             {"200.99", "dvestoeurdeväťdesiatdeväťcentov", "dvestokorúnslovenskýchdeväťdesiatdeväťhalierov"},
             {"1000", "jedentisíceur", "jedentisíckorúnslovenských"},
             {"2000", "dvetisíceur", "dvetisíckorúnslovenských"},
             {"22000", "dvadsaťdvatisíceur", "dvadsaťdvatisíckorúnslovenských"},
             {"2000000", "dvamiliónyeur", "dvamiliónykorúnslovenských"},
             {"5000000000", "päťmiliárdeur", "päťmiliárdkorúnslovenských"},
             {"-1", "mínusjednoeuro", "mínusjednakorunaslovenská"},
         }) {
        EXPECT_EQ(SKSlovCast(amount(each.amount), true), QString(each.euros)) << each.amount;
        EXPECT_EQ(SKSlovCast(amount(each.amount), false), QString(each.crowns)) << each.amount;
    }
    EXPECT_EQ(TranslS(5, 1, 6, Language::Slovak), "päťstošesťnásť");
    EXPECT_EQ(TranslS(2, 3, 4, Language::Czech), "dvěstětřicetčtyři");
}

TEST(AmountsInWords, NameTheMonthsInCzech) {
    EXPECT_EQ(CZSLOVMESIC(Date(2026, 3, 16)), "březen");
    EXPECT_EQ(CZSLOVMESIC(Date(2026, 12, 1)), "prosinec");
    EXPECT_EQ(CZSLOVMESIC(Date()), "");
}

} // namespace
} // namespace tavelorn
