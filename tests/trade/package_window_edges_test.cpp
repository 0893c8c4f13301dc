// The package window at its edges: what a package may still take of a delivery item that another package
// holds part of, the layers that cut an offer, and a package that another login is editing.

#include "codelists/module.h"
#include "core/access/edit_lock.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "core/writes/working_copy.h"
#include "documents/module.h"
#include "handles/skbali.h"
#include "handles/skbpol.h"
#include "handles/skcisl.h"
#include "handles/skzbhb.h"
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

using testing::ElementsAre;

/// ALFA has had 7 of A3 (1 kg each) delivered out of two layers, bought as 3 and then 4; a saved package
/// already holds 2 of that delivery item. The order's line is 7 × 150 and 21 % VAT: 1 270.50, 181.50 a piece.
struct PackageWindowEdges : testing::Test {
    PackageWindowEdges() {
        books.on(Date(2026, 3, 2));
        books.addItem("A3", {{skcisl::hmotnost, 1_d}});
        books.write("FP", {{"A3", 3, 100}});
        books.write("FP", {{"A3", 4, 120}});
        const DocumentNumber order = books.write("OP", {{"A3", 7, 150}});
        books.permit(order);
        note = books.deliver(order);
        Cursor delivered = books.unit("DL").open(skzbhb::table, "cislozb");
        delivered.seek(note);
        item = delivered[skzbhb::cislozb];

        const Unit stock = books.unit("SK");
        makeCurrent(stock);
        Record header = stock.open(skbali::table).newRecord();
        header.set(skbali::prkod, "ALFA");
        header.set(skbali::cbaliku, "P-1");
        header.set(skbali::datum, Date(2026, 3, 2));
        Cursor items = MkDoc(stock.open(skbpol::table, "idbaliku"));
        items.insert({{skbpol::cislozb, item},
                      {skbpol::kod, "A3"},
                      {skbpol::mnoz, 2_d},
                      {skbpol::hmotnost, 2_d},
                      {skbpol::dcena, 363_d},
                      {skbpol::nrrec, 1},
                      {skbpol::zmena, true}});
        savePackage(stock, header, items);
    }

    Decimal packed() {
        Cursor rows = books.unit("DL").open(skzbhb::table, "cislozb");
        rows.seek(item);
        return rows[skzbhb::mnbal];
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade,
                   registerOutput, registerWorkflow}};
    Bookkeeper books{firm.database()};
    DocumentNumber note;
    QString item;
    User user;
};

// Worked by hand: 7 delivered, 2 packed, 5 left. The layers are walked in turn: 3 fits in the 5 and leaves 2,
// so the layer of 4 is cut to 2. Keeping only the row of 2, it may be raised to 7 − 2 packed elsewhere = 5
// (6 is refused): 5 × 181.50 = 907.50 and 5 × 1 kg. Saved, the delivery item has 2 + 5 = 7 packed.
TEST_F(PackageWindowEdges, AnOfferIsCutByTheLayersAndAnItemRaisedToWhatIsLeft) {
    ASSERT_EQ(packed(), 2_d);
    user.start([] { GENBALIKY(); });
    user.click("Nový balík").type("prkod", "ALFA").press("TAB");
    user.click("Vložit");
    EXPECT_THAT(user.column("polozky", "Množství"), ElementsAre("3,000", "2,000"));
    user.click("Pokračovat");
    ASSERT_THAT(user.column("polozky", "Množství"), ElementsAre("3,000", "2,000"));
    user.pickRow("polozky", 0).click("Zrušit").sees("Opravdu chcete položku zrušit").click("OK");
    ASSERT_THAT(user.column("polozky", "Množství"), ElementsAre("2,000"));
    user.pickRow("polozky", 0).click("Opravit");
    EXPECT_EQ(user.title(), "Položka balíku");
    user.type("mnoz", "6").press("TAB").sees("Množství nelze zvýšit").click("OK");
    user.type("mnoz", "5").press("TAB");
    EXPECT_EQ(user.text("dcena"), "907,50");
    EXPECT_EQ(user.text("hmotnost"), "5,000");
    user.click("Ulož");
    EXPECT_EQ(user.text("hmotnost"), "5,000");
    EXPECT_EQ(user.text("devcastka"), "907,50");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    EXPECT_EQ(packed(), 7_d);
}

// Worked by hand: another live login holds the package. "Upravit" is refused by the lock, the package stays
// read-only and the other login keeps its lock.
TEST_F(PackageWindowEdges, APackageThatAnotherLoginEditsStaysReadOnly) {
    Lock working = holdSessionSign("_JINY");
    Cursor packages = books.unit("SK").open(skbali::table, "idbaliku");
    ASSERT_TRUE(packages.seek(Prefix{QString("01")}));
    packages.update({{skbali::ajmeno, QString("_JINY")}});
    user.start([] { GENBALIKY(); });
    user.pickRow("doklady", 0).click("Balík").click("Upravit").sees("Záznam právě upravuje").click("OK");
    EXPECT_EQ(user.text("uloz"), "Upravit");
    EXPECT_TRUE(user.isReadOnly("popis"));
    EXPECT_FALSE(user.isVisible("Vložit"));
    ASSERT_TRUE(packages.seek(Prefix{QString("01")}));
    EXPECT_EQ(QString(packages[skbali::ajmeno]).trimmed(), "_JINY");
    user.click("Zavřít");
}

// Worked by hand: the package's one item was cancelled by another user; the package shows no item and
// "Položka" has none to open.
TEST_F(PackageWindowEdges, APackageWhoseItemsWereCancelledShowsNone) {
    Cursor items = books.unit("SK").open(skbpol::table, "idbaliku");
    ASSERT_TRUE(items.seek(Prefix{QString("01")}));
    items.update({{skbpol::zruseno, true}});
    user.start([] { GENBALIKY(); });
    user.pickRow("doklady", 0).click("Balík");
    EXPECT_TRUE(user.rows("polozky").empty());
    user.click("Položka").sees(messageText("POLOZKY", 44)).click("OK");
    user.click("Zavřít");
}

// Worked by hand: the fields take as many characters as the package row holds, 20 of the contact, 10 of the
// postcode and 70 of the name, and so the street, town, country and orderer; 80 typed are refused as every
// box of the program refuses a text too long, the focus kept, and the full width lets the user move on.
TEST_F(PackageWindowEdges, TheAddresseeFieldsTakeTheirWidths) {
    user.start([] { GENBALIKY(); });
    user.click("Nový balík").type("prkod", "ALFA").press("TAB");
    const QString typed(80, u'x');
    for (const auto& [field, width] :
         {std::pair{"kontakt", 20}, std::pair{"prpsc", 10}, std::pair{"prnazev", 70},
          std::pair{"prulice", 70}, std::pair{"prmesto", 30}, std::pair{"prstat", 30},
          std::pair{"kosoba", 20}}) {
        const QString refusal = QString("Nejvyšší počet znaků je %1.").arg(width);
        user.type(field, typed).sees(refusal);
        const qsizetype told = user.notices().size();
        user.press("TAB");
        EXPECT_EQ(user.notices().mid(told), QStringList{"Text je příliš dlouhý. " + refusal}) << field;
        EXPECT_EQ(user.focus(), field) << field << ": an over-long text is not taken";
        user.type(field, QString(width, u'x')).press("TAB");
        EXPECT_EQ(user.text(field), QString(width, u'x')) << field;
        EXPECT_NE(user.focus(), field) << field << ": the full width lets the user go on";
    }
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
}

} // namespace
} // namespace tavelorn
