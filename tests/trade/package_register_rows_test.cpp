// The register of shipping packages over rows that other users change: a package deleted after the list was
// shown opens and prints nothing, and the item label follows the package under the cursor.

#include "codelists/module.h"
#include "core/context/unit.h"
#include "core/writes/working_copy.h"
#include "documents/module.h"
#include "handles/skbali.h"
#include "handles/skbpol.h"
#include "output/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "trade/packages/package_contents.h"
#include "trade/packages/package_register.h"
#include "ui/module.h"
#include "workflow/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Two empty packages of ALFA of the stock unit 01, numbered P-1 and P-2.
struct PackageRegisterRows : testing::Test {
    PackageRegisterRows() {
        books.on(Date(2026, 3, 2));
        const Unit stock = books.unit("SK");
        makeCurrent(stock);
        for (const QString number : {"P-1", "P-2"}) {
            Record header = stock.open(skbali::table).newRecord();
            header.set(skbali::prkod, "ALFA");
            header.set(skbali::cbaliku, number);
            header.set(skbali::datum, Date(2026, 3, 2));
            savePackage(stock, header, MkDoc(stock.open(skbpol::table)));
        }
        for (const Record& package : stock.open(skbali::table, "idbaliku").all())
            ids << QString(package[skbali::idbaliku]).trimmed();
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade,
                   registerOutput, registerWorkflow}};
    Bookkeeper books{firm.database()};
    QStringList ids;
    User user;
};

TEST_F(PackageRegisterRows, TheLabelNamesThePackageUnderTheCursor) {
    ASSERT_EQ(ids.size(), 2);
    user.start([] { GENBALIKY(); });
    EXPECT_TRUE(user.title().startsWith("Balíky - SK01 ")) << user.title().toStdString();
    user.pickRow("doklady", 0);
    EXPECT_EQ(user.text("lnadpis"), "Položky balíku " + ids[0]);
    user.pickRow("doklady", 1);
    EXPECT_EQ(user.text("lnadpis"), "Položky balíku " + ids[1]);
}

TEST_F(PackageRegisterRows, TheFilterFieldsAreEnteredOnlyWhileTheirBoxIsTicked) {
    user.start([] { GENBALIKY(); });
    user.check("ipartner", false).check("idatum", false);
    for (const QString field : {"partner", "oddata", "dodata"})
        EXPECT_FALSE(user.isEnabled(field)) << field.toStdString();
    user.check("ipartner").type("partner", "alfa").press("TAB");
    EXPECT_EQ(user.text("partner"), "ALFA") << "the code is upper case";
    EXPECT_EQ(user.rows("doklady").size(), 2u);
    user.check("idatum");
    EXPECT_TRUE(user.isEnabled("oddata") && user.isEnabled("dodata"));
}

// Worked by hand: another user deletes the package under the cursor after the list was shown. Its row is no
// longer in the package table, so "Balík" and "Tisk" each tell that no document is chosen and open nothing.
TEST_F(PackageRegisterRows, APackageDeletedMeanwhileIsNeitherOpenedNorPrinted) {
    user.start([] { GENBALIKY(); });
    const QString registerTitle = user.title();
    user.pickRow("doklady", 0);
    Cursor packages = books.unit("SK").open(skbali::table, "idbaliku");
    ASSERT_TRUE(packages.seek(ids[0]));
    packages.remove();
    user.click("Balík").sees("Není vybrán žádný doklad").click("OK");
    EXPECT_EQ(user.title(), registerTitle);
    user.pickRow("doklady", 0).click("Tisk").sees("Není vybrán žádný doklad").click("OK");
    EXPECT_EQ(user.title(), registerTitle);
}

TEST_F(PackageRegisterRows, AnEmptyListOpensNoPackage) {
    Cursor packages = books.unit("SK").open(skbali::table, "idbaliku");
    while (packages.seek(Prefix{QString("01")}))
        packages.remove();
    user.start([] { GENBALIKY(); });
    EXPECT_EQ(user.text("lnadpis"), "Položky balíku");
    user.click("Balík").sees("Není vybrán žádný doklad").click("OK");
    EXPECT_TRUE(user.title().startsWith("Balíky - SK01"));
}

} // namespace
} // namespace tavelorn
