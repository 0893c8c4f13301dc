// The material specification dialog of the sample wire works, alone and as "Jiné" of a document's serial
// numbers opens it.

#include "core/messages.h"
#include "handles/skschb.h"
#include "support/offered_rights.h"
#include "wire/orders/specification_dialog.h"
#include "wire_works.h"

namespace tavelorn {
namespace {

class SpecificationDialog : public WireWorks {
protected:
    /// Opens the dialog for the code, as its callers do; the text comes once the user goes on.
    void open(const QString& code) {
        user.start([this, code] { text = Window::create<qvt01>(code)->vratprovedeni(); });
        ASSERT_EQ(user.title(), "Specifikace použitého materiálu");
    }

    QString text;
};

TEST_F(SpecificationDialog, GivesTheTextOfWhatWasChosen) {
    const struct {
        const char* code;
        const char* grade; // empty: not asked
        const char* finish;
        bool annealed;
        const char* winding; // empty: not asked, or left empty
        bool asksWinding;
        const char* text;
    } cases[] = {
        {"V0550C9D", "C9D", "M", false, "", false, "C9D       *M *  *  *"},
        {"H0200K0800TR", "", "", false, "", true, "          *  *  *  *"},
        {"H0200K0800TR", "", "OT", true, "K0500", true, "K0500\\          *OT*Z *  *"},
        {"v0550C9D", "", "", false, "", true, "          *  *  *  *"}, // only an upper-case V is rod
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.code);
        open(each.code);
        EXPECT_EQ(user.isVisible("jakost"), *each.grade != 0);
        EXPECT_EQ(user.isVisible("navin"), each.asksWinding);
        if (*each.grade)
            user.pick("jakost", each.grade);
        if (*each.finish)
            user.pick("provedeni", each.finish);
        if (each.annealed)
            user.check("zihani");
        if (*each.winding)
            user.pick("navin", each.winding);
        user.click("Pokračovat");
        EXPECT_EQ(text, each.text);
    }
}

TEST_F(SpecificationDialog, StaysOpenUntilTheGradeOfRodOrUnderJejakostOfAnyKindIsChosen) {
    open("V0550C9D");
    user.click("Pokračovat").sees("Je nutné specifikovat jakost materiálu").click("OK");
    EXPECT_EQ(user.title(), "Specifikace použitého materiálu");
    user.pick("jakost", "SAE1008").click("Pokračovat");
    EXPECT_EQ(text, "SAE1008   *  *  *  *");

    grantOffered(shell, "JEJAKOST", true, {.module = "VY"});
    open("H0200K0800TR");
    user.click("Pokračovat").sees("Je nutné specifikovat jakost materiálu").click("OK");
    user.pick("jakost", "C9D").pick("navin", "K0800").click("Pokračovat");
    EXPECT_EQ(text, "K0800\\C9D       *  *  *  *");
}

TEST_F(SpecificationDialog, JineOfAnInvoicesSerialNumbersTakesItsTextWithoutTheWinding) {
    user.chooseByKeys({"Prodej", "Faktury vydané"});
    user.click("Nový doklad").page("Plátce").type("prkod", "PLETIVA");
    user.click("Vlož").type("kod", "H0200K0800TR").press("TAB");
    user.type("lokace", "ZI").press("TAB").page("Cena").type("mnoz", "120").press("TAB");
    user.click("serc").click("Jiné");
    user.pick("provedeni", "M").pick("navin", "K0800").click("Pokračovat");
    EXPECT_EQ(user.title(), "Sériová čísla");
    // The grade's blanks lead the number, which the list shows without them, for all that the line lacks.
    EXPECT_THAT(user.rows("seznam"), testing::ElementsAre(QStringList{"*M *  *  *", "120,000"}));
}

// Worked by hand: an invoice of 120 kg, all of them under a number from the line's number specification,
// raised to 200 kg.
// The next "Jiné" offers what the line still lacks, 200 − 120 = 80, and takes the whole text where it holds
// no backslash; once nothing is lacking it brings a quantity of nought, which the add refuses as a notice.
TEST_F(SpecificationDialog, JineOffersWhatTheLineStillLacksAndAWholeTextWithoutABackslash) {
    user.chooseByKeys({"Prodej", "Faktury vydané"});
    user.click("Nový doklad").page("Plátce").type("prkod", "PLETIVA");
    user.click("Vlož").type("kod", "H0200K0800TR").press("TAB");
    user.type("lokace", "ZI").press("TAB").page("Cena").type("mnoz", "120").press("TAB");
    user.click("serc").click("Jiné");
    user.pick("provedeni", "M").pick("navin", "K0800").click("Pokračovat");
    user.press("ESC").page("Cena").retype("mnoz", "200").press("TAB");
    user.click("serc").click("Jiné");
    user.pick("provedeni", "OT").click("Pokračovat");
    EXPECT_EQ(user.title(), "Sériová čísla");
    EXPECT_THAT(user.rows("seznam"), testing::ElementsAre(QStringList{"*M *  *  *", "120,000"},
                                                          QStringList{"*OT*  *  *", "80,000"}));
    user.click("Jiné").pick("provedeni", "M").click("Pokračovat").sees(messageText("POLOZKY", 45));
    EXPECT_EQ(user.rows("seznam").size(), 2);
}

} // namespace
} // namespace tavelorn
