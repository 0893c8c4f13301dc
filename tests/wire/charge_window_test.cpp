// The annealing charges' window of the sample wire works: its grid and modes, the checks of its cells,
// "Skončit" that writes nothing, and a charge that another user unpacks while it is being unpacked here.

#include "documents/framework/document_windows.h"
#include "documents/framework/edited_document.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/sypohb.h"
#include "wire/charges/charge.h"
#include "wire_works.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

const QString drawn = "H0200K0800TR";
const QString annealed = "H0200K0800";
const QString drawnBatch = "C9D       |M |  |TA|";

/// 1,460 kg of drawn coil H0200K0800TR lie at the annealing plant's location ZI, in the sample.
class ChargeWindow : public WireWorks {
protected:
    User& open() {
        user.chooseByKeys({"Sklad", "Výroba drátu", "Vsázky"});
        return user;
    }

    /// Kind H, 2 mm, the winding K0800TR, in the row's cells by the keyboard, up to "Provedení".
    void coilInto(int row) {
        user.clickCell("seznam", row, "Typ").type("H").press("ENTER");
        user.press("CTRL+A").type("2").press("ENTER").press("ENTER");
        user.type("K").press("ENTER");
    }

    QStringList layers(const QString& code) const {
        QStringList open;
        for (const Record& layer : books->unit("SK").open(skrohb::table, "lkod").startingWith("ZI", code)) {
            if (layer[skrohb::skstr] && !Decimal(layer[skrohb::zbyva]).isZero())
                open << QString(layer[skrohb::scislo]) + " " + layer[skrohb::zbyva].toString(0);
        }
        return open;
    }

    int assemblies() const {
        return books->unit("JM").open(sypohb::table, "doklad").startingWith(Prefix{"JM"}).count();
    }
};

// The grid's columns; preparing is chosen, "ID vsázky" closed until unpacking is; "Uložit" under U.
TEST_F(ChargeWindow, TheGridAndTheModesAreThoseOfItsTable) {
    open();
    EXPECT_EQ(user.title(), "Vsázky");
    EXPECT_THAT(user.headers("seznam"),
                ElementsAre("Typ", "Průměr", "Jakost", "Návin", "Provedení", "Množství", "K dispozici"));
    EXPECT_TRUE(user.isChecked("Příprava vsázky"));
    EXPECT_FALSE(user.isChecked("Vybalení vsázky"));
    EXPECT_FALSE(user.isEnabled("idvsazky"));
    EXPECT_THAT(user.accessKeys(), testing::Contains(testing::Pair(QChar('u'), QString("Uložit"))));
    user.click("Vybalení vsázky");
    EXPECT_TRUE(user.isEnabled("idvsazky"));
    user.click("Příprava vsázky");
    EXPECT_FALSE(user.isEnabled("idvsazky"));
}

// Leaving "Provedení" with a batch shows what it holds, 1,460 kg; more than that in "Množství" is told. A row
// left without a batch is told as not available, and its quantity as lacking a specification.
TEST_F(ChargeWindow, TheCellsTellWhatIsNotThere) {
    open();
    coilInto(0);
    user.type("C").press("ENTER");
    EXPECT_EQ(user.rows("seznam")[0][6], "1 460,000");
    user.press("CTRL+A").type("2000").press("ENTER");
    user.sees("Uvedené množství není k dispozici").press("ENTER");

    user.clickCell("seznam", 1, "Typ").type("H").press("ENTER");
    user.clickCell("seznam", 1, "Průměr").press("CTRL+A").type("2").press("ENTER");
    user.clickCell("seznam", 1, "Návin").type("K").press("ENTER");
    ASSERT_EQ(user.rows("seznam")[1][3], "K0800TR");
    user.press("ENTER").sees("Uvedený materiál není k dispozici").press("ENTER");
    user.press("CTRL+A").type("5").press("ENTER");
    user.sees("Pozor není uvedena specifikace vstupního materiálu").press("ENTER");
}

// "Skončit" after a whole row writes nothing: no assembly, the coil's layer whole.
TEST_F(ChargeWindow, SkoncitWritesNothing) {
    open();
    coilInto(0);
    user.type("C").press("ENTER");
    user.press("CTRL+A").type("500").press("ENTER");
    user.click("Skončit");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Vsázky")));
    EXPECT_EQ(assemblies(), 0);
    EXPECT_THAT(layers(drawn), ElementsAre(drawnBatch + " 1460"));
}

// A charge of 300 kg chosen for unpacking here, unpacked meanwhile by another user: saving it here must not
// issue it a second time nor receive its coil twice. 300 kg of annealed coil lie at ZI, no more.
TEST_F(ChargeWindow, AChargeUnpackedMeanwhileIsNotUnpackedAgain) {
    const ChargeSettings settings = chargeSettings();
    const ChargeSave prepared = prepareCharge(
        settings, {{.kind = "H", .diameter = 2, .winding = "K0800TR", .spec = drawnBatch, .quantity = 300}});
    ASSERT_TRUE(prepared.saved);
    open();
    user.click("Vybalení vsázky").click("idvsazky").press("DOWN", "ENTER").press("TAB");
    ASSERT_EQ(user.rows("seznam")[0][3], "K0800");

    ASSERT_TRUE(
        unpackCharge(settings, prepared.number, chargeContents(books->unit("SK"), prepared.number)).saved);
    ASSERT_THAT(layers(annealed), ElementsAre("C9D       |M |Z |TA| 300"));

    user.pressAccessKey("Uložit");
    while (user.isAsked(""))
        user.press("ENTER");
    EXPECT_THAT(layers(annealed), ElementsAre("C9D       |M |Z |TA| 300"));
    EXPECT_TRUE(layers("VSAZKA").isEmpty());
}

// The user has a new assembly of JM01, the charges' unit, open and unsaved. A charge of 500 kg saved now is
// not dropped without a word: it is booked in an assembly of its own ("Hotovo", 960 kg of the coil left),
// and the user's assembly stays new and holds none of the charge's items.
TEST_F(ChargeWindow, AnOpenNewAssemblyOfTheUnitStaysApartFromTheCharge) {
    const std::shared_ptr<Window> mine = openNewDocument("JM", "01");
    ASSERT_TRUE(mine);
    EditedDocument& draft = dynamic_cast<DocumentHolder&>(*mine).document();
    open();
    coilInto(0);
    user.type("C").press("ENTER");
    user.press("CTRL+A").type("500").press("ENTER");
    user.pressAccessKey("Uložit").sees("Hotovo").press("ENTER");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Vsázky")));
    EXPECT_EQ(assemblies(), 1);
    EXPECT_THAT(layers(drawn), ElementsAre(drawnBatch + " 960"));
    EXPECT_TRUE(draft.isNew());
    EXPECT_EQ(draft.items().rowCount(), 0);
}

// A coil drawn twice, H0150K0800TRTR, 200 kg at ZI, put into a charge. Chosen for unpacking, its row reads
// the winding with every TR removed, K0800, so the annealed coil is H0150K0800: its card is made from the
// kind's and the winding's names, and 200 kg of it come with the annealed mark.
TEST_F(ChargeWindow, EveryTrOfTheWindingIsRemovedOnUnpacking) {
    const QString twice = "H0150K0800TRTR";
    books->addItem(twice, {{skcisl::serno, true}, {skcisl::nunisc, true}, {skcisl::mjedn, "kg"}});
    books->write("FP", {{.kod = twice,
                         .mnoz = 200,
                         .price = 30,
                         .lokace = "ZI",
                         .serialNumbers = {drawnBatch},
                         .serialForWhole = true}});
    const ChargeSave prepared = prepareCharge(chargeSettings(), {{.kind = "H",
                                                                  .diameter = Decimal(15) / 10,
                                                                  .winding = "K0800TRTR",
                                                                  .spec = drawnBatch,
                                                                  .quantity = 200}});
    ASSERT_TRUE(prepared.saved);
    open();
    user.click("Vybalení vsázky").click("idvsazky").press("DOWN", "ENTER").press("TAB");
    ASSERT_FALSE(user.rows("seznam").empty());
    EXPECT_EQ(user.rows("seznam")[0][3], "K0800");
    user.pressAccessKey("Uložit").sees("Hotovo").press("ENTER");
    EXPECT_THAT(layers("H0150K0800"), ElementsAre("C9D       |M |Z |TA| 200"));
    Cursor cards = books->unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("H0150K0800"));
    EXPECT_EQ(cards[skcisl::popis], "Tažený drát  1,50 mm - Koš 800 kg");
    EXPECT_EQ(cards[skcisl::kodz], "VYROBE");
}

} // namespace
} // namespace tavelorn
