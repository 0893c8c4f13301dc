/*
 * Checks how a document's long text is cut into `sydesc` rows of at most 200 characters and joined
 * again, and how windows edit it. The first two tests call the write and read functions on the
 * unit and compare the rows they leave. The third drives `doplnpopisy::vratpopis`, whose save
 * reaches the table itself, while the last two open details that put the text into `desc` of the
 * document window. `rows()` reads the table anew on every call, so it shows the state after the
 * latest write.
 */
#include "core/messages.h"
#include "documents/details/description_windows.h"
#include "documents/details/descriptions.h"
#include "handles/sydesc.h"
#include "windows_test_set.h"

namespace tavelorn {
namespace {

struct Descriptions : WindowsTest {
    Descriptions() {
        doklad = books.write("FV", {{"A1", -1, 100}});
        document_ = std::make_unique<EditedDocument>(books.unit("FV"));
    }

    Unit unit() const { return books.unit("FV"); }

    /// TYP and the length of the text of each row of the document.
    QStringList rows() const {
        QStringList shown;
        // The padded type keeps its blank, so a row of the type " " shows as " 0" and not as "0".
        for (const Record& row : unit().open(sydesc::table, "DOKLAD").startingWith(doklad))
            shown << row.padded(sydesc::typ) + ":" + QString::number(row[sydesc::popis].size());
        return shown;
    }

    DocumentNumber doklad;
};

TEST_F(Descriptions, ALongTextTakesAsManyRowsAsItNeeds) {
    writeLongDescription(unit(), doklad, "A", QString(450, u'x'));
    EXPECT_EQ(rows(), QStringList({"A0:200", "A1:200", "A2:50"}));
    EXPECT_EQ(longDescription(unit(), doklad, "A").size(), 450);

    // The cut falls between the two blanks: the first row is 199 letters and a blank, the second a
    // blank and "z". Trimming either would lose a character on reading.
    const QString spaced = QString(199, u'y') + "  z";
    writeLongDescription(unit(), doklad, "A", spaced);
    EXPECT_EQ(longDescription(unit(), doklad, "A"), spaced) << "the blanks at the end of a piece are kept";
    // The shorter text must also remove A1, left by the 202 characters before it.
    writeLongDescription(unit(), doklad, "A", QString(150, u'x'));
    EXPECT_EQ(rows(), QStringList({"A0:150"}));
}

TEST_F(Descriptions, EmptyLinesGoAndTheRestAreNumberedAnew) {
    writeDescriptionLines(unit(), doklad, " ", {"první", "", "třetí"});
    EXPECT_EQ(rows(), QStringList({" 0:5", " 1:5"}));
    EXPECT_EQ(descriptionRows(unit(), doklad, " "), QStringList({"první", "třetí"}));

    writeLongDescription(unit(), doklad, "B", QString(1300, u'b')); // seven rows
    // Five lines replace B0 to B4 and leave the rows after them alone: 1300 = 6 × 200 + 100, so B5
    // keeps 200 characters and B6 100.
    writeDescriptionLines(unit(), doklad, "B", {"a", "b", "c", "d", "e"});
    EXPECT_EQ(rows().filter("B"), QStringList({"B0:1", "B1:1", "B2:1", "B3:1", "B4:1", "B5:200", "B6:100"}));
}

TEST_F(Descriptions, TheStateWindowSavesOnlyADescription) {
    std::optional<bool> saved;
    user.start([&] { saved = doplnpopisy::vratpopis(doklad, "A", false); });
    EXPECT_EQ(user.title(), "Doplňkové popisy dokladu " + doklad.text());
    user.click("Uložit").sees(messageText("STAVY", 30)).click("OK");
    // The text goes into the second field, yet it is stored as the first row, since the empty
    // first line is dropped; the next opening shows it in `popis1`.
    user.type("popis2", "Předáno zákazníkovi").click("Uložit");
    EXPECT_EQ(saved, true);
    EXPECT_EQ(descriptionRows(unit(), doklad, "A"), QStringList({"Předáno zákazníkovi"}));

    user.start([&] { saved = doplnpopisy::vratpopis(doklad, "A", true); });
    EXPECT_FALSE(user.isVisible("uloz"));
    EXPECT_EQ(user.text("popis1"), "Předáno zákazníkovi");
    user.click("Skončit");
    EXPECT_EQ(saved, false);

    // No document has this number: the answer is nullopt, distinct from the false of a window left
    // without saving.
    EXPECT_EQ(doplnpopisy::vratpopis(DocumentNumber("FV0199999999"), "A", false), std::nullopt);
}

TEST_F(Descriptions, TheDocumentWindowsLinesFromTheFirstNumber) {
    document().editace = true;
    firm.set("EDITPRACI", false, {"FV"});
    QString right;
    // The 6 is the number of the first line, counted from one, so `popis1` edits `desc[5]`.
    // `right` is held by reference, so the value set after the first closing counts when the
    // detail is opened again.
    openDetail([&right](DetailsTestDocument& window) {
        window.createDetail<descdokl>("detaildokladu", "Provedená práce", 6, right)->show();
    });
    user.type("popis1", "Vyměněn displej").press("TAB");
    EXPECT_EQ(Window::named<DetailsTestDocument>("FV0100000000")->desc[5], "Vyměněn displej");
    user.click("Zavřít");

    right = "EDITPRACI";
    user.click("Detail");
    EXPECT_EQ(user.text("popis1"), "Vyměněn displej");
    EXPECT_TRUE(user.isReadOnly("popis1")) << "without the right";
}

// Kept whole, the document's text keeps its tabs.
TEST_F(Descriptions, TheWholeTextOfTheDocumentWindowTakesTabs) {
    document().editace = true;
    openDetail([](DetailsTestDocument& window) {
        window.createDetail<descdokl1>("detaildokladu", "Doplňkové popisy", 1, QString())->show();
    });
    user.type("popis", "Dodat\tdo skladu B");
    EXPECT_EQ(user.focus(), "popis");
    EXPECT_EQ(Window::named<DetailsTestDocument>("FV0100000000")->desc[0], "Dodat\tdo skladu B");
    user.click("Zavřít");
}

} // namespace
} // namespace tavelorn
