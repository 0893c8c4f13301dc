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
             {"0.01", "jedna", "jeden haléř"},
             {"0.02", "dvě", "dva haléře"},
             {"0.22", "dvacetdvě", "dvacetdva haléřů"},
             {"0.50", "padesát", "padesát haléřů"},
             {"1", "jedna", "jedna koruna česká"},
             {"2", "dvě", "dvě koruny české"},
             {"5", "pět", "pět korun českých"},
             {"11", "jedenáct", "jedenáct korun českých"},
             {"12", "dvanáct", "dvanáct korun českých"},
             {"19", "devatenáct", "devatenáct korun českých"},
             {"21.05", "dvacetjedna,pět", "dvacetjedna koruna česká pět haléřů"},
             {"21.21", "dvacetjedna,dvacetjedna", "dvacetjedna koruna česká dvacetjeden haléřů"},
             {"22", "dvacetdvě", "dvacetdvě koruny české"},
             {"112", "jednostodvanáct", "jednostodvanáct korun českých"},
             {"200", "dvěstě", "dvěstě korun českých"},
             {"300", "třista", "třista korun českých"},
             {"1000", "jedentisíc", "jedentisíc korun českých"},
             {"1234.50", "jedentisícdvěstětřicetčtyři,padesát",
              "jedentisícdvěstětřicetčtyři koruny české padesát haléřů"},
             {"2000", "dvatisíce", "dvatisíce korun českých"},
             {"3000", "třitisíce", "třitisíce korun českých"},
             {"21000", "dvacetjedentisíc", "dvacetjedentisíc korun českých"},
             {"22000", "dvacetdvatisíc", "dvacetdvatisíc korun českých"},
             {"102000", "jednostodvatisíc", "jednostodvatisíc korun českých"},
             {"202000", "dvěstědvatisíc", "dvěstědvatisíc korun českých"},
             {"1000000", "jedenmilión", "jedenmilión korun českých"},
             {"2000000", "dvamilióny", "dvamilióny korun českých"},
             {"22000000", "dvacetdvamiliónů", "dvacetdvamiliónů korun českých"},
             {"7000001", "sedmmiliónůjedna", "sedmmiliónůjedna koruna česká"},
             {"1000005000", "jednamiliardapěttisíc", "jednamiliardapěttisíc korun českých"},
             {"2000000000", "dvěmiliardy", "dvěmiliardy korun českých"},
             {"22000000000", "dvacetdvěmiliard", "dvacetdvěmiliard korun českých"},
             // A credit note's amount keeps its sign in words too.
             {"-1210.50", "mínusjedentisícdvěstědeset,padesát",
              "mínusjedentisícdvěstědeset korun českých padesát haléřů"},
             {"-512.01", "mínuspětsetdvanáct,jedna", "mínuspětsetdvanáct korun českých jeden haléř"},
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
             {"0.01", "jeden cent", "jeden halier"},
             {"0.02", "dva centy", "dva haliere"},
             {"0.21", "dvadsaťjeden centov", "dvadsaťjeden halierov"},
             {"1", "jedno euro", "jedna koruna slovenská"},
             {"2", "dve eurá", "dve koruny slovenské"},
             {"3.02", "tri eurá dva centy", "tri koruny slovenské dva haliere"},
             {"5", "päť eur", "päť korún slovenských"},
             {"12", "dvanásť eur", "dvanásť korún slovenských"},
             {"14", "štrnásť eur", "štrnásť korún slovenských"},
             {"21", "dvadsaťjeden eur", "dvadsaťjeden korún slovenských"},
             {"200.99", "dvesto eur deväťdesiatdeväť centov", "dvesto korún slovenských deväťdesiatdeväť halierov"},
             {"1000", "jedentisíc eur", "jedentisíc korún slovenských"},
             {"2000", "dvetisíc eur", "dvetisíc korún slovenských"},
             {"22000", "dvadsaťdvatisíc eur", "dvadsaťdvatisíc korún slovenských"},
             {"2000000", "dvamilióny eur", "dvamilióny korún slovenských"},
             {"5000000000", "päťmiliárd eur", "päťmiliárd korún slovenských"},
             {"-1", "mínusjedno euro", "mínusjedna koruna slovenská"},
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
