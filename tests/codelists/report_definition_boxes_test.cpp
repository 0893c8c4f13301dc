// The editor of the report catalogue: captions, what the code boxes take, the output type a new definition
// starts with, the key fixed once stored and a key given twice.

#include "code_lists_test.h"
#include "handles/syrepo.h"
#include "support/box_widths.h"

namespace tavelorn {
namespace {

struct ReportDefinitionBoxes : CodeListsTest {
    User& openReports() { return user.choose("Správa", "Definice", "Reporty"); }
    static QStringList definitionsOf(const QString& report) {
        QStringList found;
        for (const Record& row : openTable(syrepo::table).all()) {
            if (row[syrepo::report] == report)
                found << row[syrepo::modif] + ":" + row[syrepo::typ] + ":" + row[syrepo::nextrepo];
        }
        found.sort();
        return found;
    }
};

TEST_F(ReportDefinitionBoxes, ANewDefinitionIsAReportLayoutAndItsCodesTakeEightCapitals) {
    openReports().click("Nový");
    for (const char* caption : {"Kód reportu", "Kód modifikace", "Název reportu", "Akce před tiskem",
                                "Akce po tisku", "Typ výstupu", "Přístup", "Následující report"})
        user.sees(caption);
    expectBoxesTakeTheirWidths(user,
                               {
                                   {"report", 8, "zkouska1", "ZKOUSKA1"},
                                   {"modif", 8, "modif_01", "MODIF_01"},
                                   {"popis", 50, "Zkušební tisk faktury vydané s rozpisem DPH a QR k", ""},
                                   {"nextrepo", 8, "modif_02", "MODIF_02"},
                               });
    user.click("Uložit");
    EXPECT_EQ(definitionsOf("ZKOUSKA1"), QStringList({"MODIF_01:R:MODIF_02"}));
}

// The definition opens its layout in the designer by "Úprava"; without a modification code there is no layout
// to open.
TEST_F(ReportDefinitionBoxes, OffersToOpenItsLayout) {
    openReports().click("Nový");
    EXPECT_TRUE(user.isVisible("Úprava"));
    EXPECT_TRUE(user.isEnabled("Úprava"));
}

TEST_F(ReportDefinitionBoxes, AStoredKeyIsFixedAndAKeyIsGivenOnce) {
    openTable(syrepo::table)
        .insert({{syrepo::report, "ZKOUSKA"},
                 {syrepo::modif, "PRVNI"},
                 {syrepo::popis, "První"},
                 {syrepo::typ, "L"}});
    openReports().click("Nový").type("report", "zkouska").type("modif", "prvni").type("popis", "Znovu");
    user.click("Uložit").sees("již existuje").click("OK");
    user.click("Skončit").sees("nejsou uloženy").click("OK");
    EXPECT_EQ(definitionsOf("ZKOUSKA"), QStringList({"PRVNI:L:"}));

    user.pick("polozky", "První").click("Opravit");
    EXPECT_FALSE(user.isEnabled("report"));
    EXPECT_FALSE(user.isEnabled("modif"));
    user.type("popis", "První, opravená").click("Uložit");
    EXPECT_EQ(definitionsOf("ZKOUSKA"), QStringList({"PRVNI:L:"})) << "an existing row keeps its type";
}

} // namespace
} // namespace tavelorn
