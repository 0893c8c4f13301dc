// The material specification dialog of the sample wire works: its words and controls, the lists it offers,
// how it may be left, and "Jiné" of a document's serial numbers, which needs its own right.

#include "handles/jakosti.h"
#include "handles/naviny.h"
#include "support/offered_rights.h"
#include "wire/orders/specification_dialog.h"
#include "wire_works.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::Not;
using testing::Pair;

class SpecificationDialogControls : public WireWorks {
protected:
    void open(const QString& code) {
        user.start([this, code] { text = Window::create<qvt01>(code)->vratprovedeni(); });
        ASSERT_EQ(user.title(), "Specifikace použitého materiálu");
    }

    QStringList firstColumn(const QString& list) {
        user.click(list);
        QStringList values;
        for (const QStringList& row : user.rows(list))
            values << row.value(0).trimmed();
        user.press("ESC");
        return values;
    }

    QString text;
};

// For rod: both lines of the question, the grade and the finish with their labels, no winding; the check box
// and the button by their captions, the button under P. The title bar offers no close, and Esc does not
// leave.
TEST_F(SpecificationDialogControls, TheDialogAsksInItsOwnWordsAndIsLeftOnlyByPokracovat) {
    open("V0550C9D");
    user.sees("Protože nebyla zadána specifikace použitého materiálu").sees("je třeba tuto upřesnit");
    user.sees("Předpokládaná jakost").sees("Předpokládané provedení");
    EXPECT_TRUE(user.isVisible("jakost"));
    EXPECT_TRUE(user.isVisible("provedeni"));
    EXPECT_FALSE(user.isVisible("navin"));
    EXPECT_EQ(user.text("zihani"), "Žíhaný materiál");
    EXPECT_FALSE(user.isChecked("zihani"));
    EXPECT_THAT(user.accessKeys(), Contains(Pair(QChar('p'), QString("Pokračovat"))));
    EXPECT_THAT(user.titleBarButtons(), Not(Contains(QString("close"))));
    user.press("ESC");
    EXPECT_EQ(user.title(), "Specifikace použitého materiálu");

    // Rod, annealed, of a finish: the annealed mark stands in 15 and 16.
    user.pick("jakost", "C9D").pick("provedeni", "M").check("zihani").click("Pokračovat");
    EXPECT_EQ(text, "C9D       *M *Z *  *");
}

// A coil shows the winding with its label and, without JEJAKOST, no grade; with it the grade too.
TEST_F(SpecificationDialogControls, ACoilAsksTheWindingAndTheGradeOnlyUnderJejakost) {
    open("H0200K0800TR");
    user.sees("Předpokládaný návin").sees("Předpokládané provedení");
    EXPECT_TRUE(user.isVisible("navin"));
    EXPECT_FALSE(user.isVisible("jakost"));
    user.click("Pokračovat");

    grantOffered(shell, "JEJAKOST", true, {.module = "VY"});
    open("H0200K0800TR");
    EXPECT_TRUE(user.isVisible("navin"));
    EXPECT_TRUE(user.isVisible("jakost"));
    user.pick("jakost", "C9D").check("zihani").click("Pokračovat");
    EXPECT_EQ(text, "C9D       *  *Z *  *");
}

// The lists hold every row of their tables, in the order of their codes, whatever a winding's condition says:
// a grade AAA comes first, a winding N0001 closed to everybody is offered all the same.
TEST_F(SpecificationDialogControls, TheListsOfferEveryRowInTheOrderOfTheirCodes) {
    Database& firm = session().firm();
    firm.open(jakosti::table.text()).insert({{jakosti::jakost, "AAA"}});
    firm.open(naviny::table.text())
        .insert({{naviny::navin, "A0001"}, {naviny::popis, "Zavřený návin"}, {naviny::pristup, ".F."}});

    grantOffered(shell, "JEJAKOST", true, {.module = "VY"});
    open("H0200K0800TR");
    const QStringList grades = firstColumn("jakost");
    ASSERT_FALSE(grades.isEmpty());
    EXPECT_EQ(grades.filter(QRegularExpression("\\S")).value(0), "AAA") << grades.join(", ").toStdString();
    QStringList sorted = grades;
    sorted.sort();
    EXPECT_EQ(grades, sorted);

    const QStringList windings = firstColumn("navin");
    EXPECT_TRUE(windings.contains("A0001")) << windings.join(", ").toStdString();
    QStringList sortedWindings = windings;
    sortedWindings.sort();
    EXPECT_EQ(windings, sortedWindings);

    user.click("provedeni");
    const std::vector<QStringList> finishes = user.rows("provedeni");
    user.press("ESC");
    ASSERT_FALSE(finishes.empty());
    EXPECT_GE(finishes.back().size(), 2) << "the finish and its name";

    user.pick("jakost", "AAA").pick("navin", "A0001").click("Pokračovat");
    EXPECT_EQ(text, "A0001\\AAA       *  *  *  *");
}

// Without JINESC the serial numbers of an invoice's line offer no "Jiné" (with it, the sample firm's way,
// they do).
TEST_F(SpecificationDialogControls, JineNeedsItsRight) {
    grantOffered(shell, "JINESC", false, {.module = "SY"});
    user.chooseByKeys({"Prodej", "Faktury vydané"});
    user.click("Nový doklad").page("Plátce").type("prkod", "PLETIVA");
    user.click("Vlož").type("kod", "H0200K0800TR").press("TAB");
    user.type("lokace", "ZI").press("TAB").page("Cena").type("mnoz", "120").press("TAB");
    user.click("serc");
    ASSERT_EQ(user.title(), "Sériová čísla");
    EXPECT_FALSE(user.isVisible("Jiné"));
}

} // namespace
} // namespace tavelorn
