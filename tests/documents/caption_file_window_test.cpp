// Captions that an installation gives the labels and the description button of an issued invoice through
// the caption file of its working folder.

#include "core/context/session.h"
#include "platform/files/files.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class CaptionFileWindow : public testing::Test {
protected:
    void start(const QString& lines) {
        writeText("POPISY.BUT", lines);
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("A1");
        books->write("FP", {{"A1", 10, 100}});
        user.choose("Prodej", "Faktury vydané").click("Nový doklad");
        user.page("Plátce").type("prkod", "ALFA").press("TAB");
    }
    ~CaptionFileWindow() override { removeFile("POPISY.BUT"); }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// Worked by hand: "lpfvkod;Katalogové číslo" names the label wholly and gives it the rest of its line; a
// line naming only the beginning of a name ("lpfvpop") or with no name gives nothing; the description
// button's line has one ";" only, so the button keeps its own caption.
TEST_F(CaptionFileWindow, ALineGivesTheLabelItNamesTheRestOfTheLine) {
    start(";Nikomu\r\nlpfvpop;Začátek jména\r\nLPFVKOD;Katalogové číslo\r\nlpfvkod;Druhý řádek\r\n"
          "popzar;Poznámky\r\n");
    user.click("Vlož");
    EXPECT_EQ(user.text("lpfvkod"), "Katalogové číslo") << "case aside, the first line that names it";
    EXPECT_NE(user.text("lpfvpopis"), "Začátek jména");
    user.click("Skončit");
    user.page("Ostatní");
    EXPECT_TRUE(user.isVisible("Doplňkový popis"));
}

// Worked by hand: "popzar;Poznámky;Poznámky k dokladu; zákazníka" gives the button "Poznámky" and the window
// it opens everything after the second ";".
TEST_F(CaptionFileWindow, TheDescriptionButtonTakesItsCaptionAndItsWindowsCaption) {
    start("popzar;Poznámky;Poznámky k dokladu; zákazníka\r\n");
    user.page("Ostatní").click("Poznámky");
    EXPECT_THAT(user.windows(), testing::Contains("Poznámky k dokladu; zákazníka"));
}

} // namespace
} // namespace tavelorn
