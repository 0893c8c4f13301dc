// The supplementary descriptions of a stored document as a state step asks for them: the long text of a unit
// that keeps descriptions whole, a line's width, and rows that another login wrote while the window was open.

#include "core/context/unit.h"
#include "documents/details/description_windows.h"
#include "documents/details/descriptions.h"
#include "handles/sydesc.h"
#include "support/box_widths.h"
#include "windows_test_set.h"

namespace tavelorn {
namespace {

struct DescriptionsOfAStoredDocument : WindowsTest {
    DescriptionsOfAStoredDocument() {
        doklad = books.write("FV", {{"A1", -1, 100}});
        makeCurrent(books.unit("FV"));
    }
    Unit unit() const { return books.unit("FV"); }
    /// TYP and the length of the text of each row of the document.
    QStringList rows() const {
        QStringList shown;
        for (const Record& row : unit().open(sydesc::table, "DOKLAD").startingWith(doklad))
            shown << row.padded(sydesc::typ) + ":" + QString::number(row[sydesc::popis].size());
        return shown;
    }

    DocumentNumber doklad;
    std::optional<bool> saved;
};

// Kept whole, 450 characters are rows of 200, 200 and 50; opened read-only the text is shown whole and cannot
// be changed or saved, and the five lines are not there.
TEST_F(DescriptionsOfAStoredDocument, AWholeTextIsTypedAndShownInOneBox) {
    firm.set("DETPOPBLOK", true, {"FV"});
    user.start([&] { saved = doplnpopisy::vratpopis(doklad, "A", false); });
    EXPECT_FALSE(user.isVisible("popis1"));
    user.type("popis", QString(450, u'x')).click("Uložit");
    EXPECT_EQ(saved, true);
    EXPECT_EQ(rows(), QStringList({"A0:200", "A1:200", "A2:50"}));

    user.start([&] { saved = doplnpopisy::vratpopis(doklad, "A", true); });
    EXPECT_EQ(user.text("popis").size(), 450);
    EXPECT_TRUE(user.isReadOnly("popis"));
    EXPECT_FALSE(user.isVisible("uloz"));
    user.press("ESCAPE");
    EXPECT_EQ(saved, false);
}

// A line is a comment of 200 characters: the 201st typed is refused, and the 200 are saved.
TEST_F(DescriptionsOfAStoredDocument, ALineTakesTwoHundredCharacters) {
    user.start([&] { saved = doplnpopisy::vratpopis(doklad, " ", false); });
    expectBoxesTakeTheirWidths(user, {{"popis1", 200, QString(200, u'a')}});
    user.click("Uložit");
    EXPECT_EQ(saved, true) << "the 200 characters taken are saved";
    EXPECT_EQ(descriptionRows(unit(), doklad, " "), QStringList({QString(200, u'a')}));
}

// The window opened on no lines; meanwhile another login wrote two. The one line typed overwrites the first
// row, and the empty second line deletes the second: the user's five lines are what the document keeps.
TEST_F(DescriptionsOfAStoredDocument, LinesWrittenMeanwhileGiveWayToTheSavedOnes) {
    user.start([&] { saved = doplnpopisy::vratpopis(doklad, "A", false); });
    writeDescriptionLines(unit(), doklad, "A", {"cizí první", "cizí druhý"});
    user.type("popis1", "Vyměněn displej").click("Uložit");
    EXPECT_EQ(saved, true);
    EXPECT_EQ(descriptionRows(unit(), doklad, "A"), QStringList({"Vyměněn displej"}));
    EXPECT_EQ(rows(), QStringList({"A0:15"}));
}

} // namespace
} // namespace tavelorn
