/*
 * Drives the window that saves an output the way a user does, and checks what lands on disk, in
 * the user's row and in the mail. Rows of the sypole table tie a group to routine names, captions
 * and extensions, and registerKinds supplies the routines themselves. The window calls the chosen
 * routine with the path, and its answer decides whether the window closes and which file the user
 * is told of. Mail tests either put a recorder in place of the sendform routine or let the
 * registered mail send to a MailPeer.
 */
#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "handles/sylusk.h"
#include "handles/sypole.h"
#include "mail_test_firm.h"
#include "mailed_files.h"
#include "output/module.h"
#include "output/saving/output_saving.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/forms.h"
#include "platform/formula/registry.h"
#include "platform/values/output_code_pages.h"
#include "rules/module.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/grids/maingrid.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A caller's own kinds of output: one writes the file that it is given, one chooses its own name beside
/// it, and one writes nothing, as a writer does that has told the user why.
void registerKinds(Registry& names) {
    // The three answers differ in kind: true means the given path was written, a text names the
    // file written instead, and false means that there is no file.
    names.routine("ZAPISTEXT", [](const QString& path) {
        writeBytes(path, "text");
        return true;
    });
    names.routine("ZAPISVEDLE", [](const QString& path) {
        // The name is appended directly, so this relies on folderOf leaving the closing separator
        // on the folder.
        const QString own = folderOf(path) + "VLASTNI.CSV";
        writeBytes(own, "vedle");
        return own;
    });
    names.routine("ODMITNI", [](const QString&) { return false; });
}

/// A report generator as the mail of a saved file reads it: the caption of its window and the criteria that
/// it gives when asked, each followed by "|".
class Generator : public Window {
public:
    explicit Generator(QString criteria) : criteria_(std::move(criteria)) {
        setCaption("Prodej podle partnerů");
        property("vyberovakriteria", vyberovakriteria);
        // The property stays empty until this method is called. A mail that read the criteria
        // without asking for them first would therefore lack them, and the test of the report's
        // mail would fail.
        method("genvyberpodm", [this] {
            vyberovakriteria = criteria_;
            return true;
        });
    }

private:
    Layout layout() override { return Column{}; }

    QString criteria_;
    QString vyberovakriteria;
};

/// The value lists of TESTY, the last first, with a button that saves the list as a code list saves its own.
class TestLists : public Window {
public:
    // The descending order differs from the order of insertion, so a save that ignored the list's
    // order would show in the expected file.
    TestLists() : rows_(openTable(sypole::table, "polekod", Direction::Descending)) {
        setCaption("Seznamy hodnot");
        setPublicName("testseznamy");
        // The table also holds a row of the list JINE; this test keeps it out of the grid and so
        // out of the saved file.
        rows_.setTest([](const Record& row) { return row[sypole::typpole] == u"TESTY"; });
    }

private:
    Layout layout() override {
        maingrid& list = listGrid("seznam").over(rows_);
        // The third column is calculated and belongs to no field, so it can reach the file only if
        // the save uses the columns of the list.
        list.columns(
            {column("Kód", sypole::kod), column("Popis", sypole::popis),
             column("Délka", [](const Record& row) { return Value(int(row[sypole::popis].size())); })});
        return Column{list, Buttons{button("ulozit", "Uložit seznam", [&list] {
                          // The second argument hands over the list's rows by their alias. The
                          // group and the report's name stay empty, so neither adds anything.
                          showWindow("mainexport", {"_Savecisl", list.rowsAlias(), QString(), QString()});
                      })}};
    }

    Cursor rows_;
};

/// The kinds of the group TESTY, beside a kind that this version lacks and a list of another name.
class OutputSaving : public testing::Test {
protected:
    OutputSaving() {
        addKind("TESTY", "ZAPISTEXT", "Text", "TXT");
        addKind("TESTY", "ZAPISVEDLE", "Vlastní jméno", "CSV");
        addKind("TESTY", "ODMITNI", "Odmítnutí", "TXT");
        // No routine is registered under this code, so the kind must not be offered, although its
        // row is a value of TESTY like the others.
        addKind("TESTY", "CHYBI", "Nehotový", "TXT");
        addKind("JINE", "ZAPISTEXT", "Jiný seznam", "TXT");
        makeFolder("VYSTUP");
    }

    static void addKind(const QString& list, const QString& code, const QString& caption,
                        const QString& extension) {
        openTable(sypole::table)
            .insert({{sypole::typpole, list},
                     {sypole::kod, code},
                     {sypole::popis, caption},
                     {sypole::koment, extension}});
    }

    User& open(const QString& group = "TESTY") {
        // The second argument, the alias of a list, and the fourth, the public name of a report,
        // stay empty: these tests look at the kinds and the file, not at rows.
        return user.start([group] { showWindow("mainexport", {"sestexp", QString(), group, QString()}); });
    }

    QString file(const QString& name) const { return firm.path() + "/" + name; }

    // Members are built in this order, before the constructor's body, so the tables exist when the
    // body inserts the kinds. The user is destroyed first, while the firm still stands.
    TestFirm firm{{registerRules, registerUi, registerOutput, registerKinds}};
    User user;
};

TEST_F(OutputSaving, AGroupGivesTheKindsThatItsRoutinesWrite) {
    const auto captions = [](const QString& group) {
        QStringList found;
        for (const OutputKind& kind : groupOutputKinds(group))
            found << kind.caption + " " + kind.code + " " + kind.extension;
        return found;
    };
    // The kinds were inserted as Text, Vlastní jméno, Odmítnutí, so the expected order is a sorted
    // one. Nehotový is absent because nothing would write it.
    EXPECT_EQ(captions("TESTY"),
              (QStringList{"Odmítnutí ODMITNI TXT", "Text ZAPISTEXT TXT", "Vlastní jméno ZAPISVEDLE CSV"}));
    EXPECT_EQ(captions("TEST"), captions("TESTY")) << "a list whose name begins with the group";
    EXPECT_TRUE(captions("TESTYTESTYX").isEmpty()) << "longer than a list name";
    // A group matches by how a list name begins, and every name begins with an empty text, so this
    // case has to be kept apart or it would offer everything.
    EXPECT_TRUE(captions("").isEmpty());
}

TEST_F(OutputSaving, TheNameTakesTheExtensionOfTheKind) {
    EXPECT_EQ(withExtension("C:\\VYSTUP\\data.TXT", "WKS"), "C:\\VYSTUP\\data.WKS");
    // Only a dot after the last separator starts an extension. The one in VY.STUP belongs to the
    // folder, so the name gains an extension and loses nothing.
    EXPECT_EQ(withExtension("C:\\VY.STUP\\data", "WKS"), "C:\\VY.STUP\\data.WKS");
    EXPECT_EQ(withExtension("VYSTUP/data", "CSV"), "VYSTUP/data.CSV");
    // An empty name stays empty; otherwise a bare ".TXT" would count as a chosen name.
    EXPECT_EQ(withExtension("", "TXT"), "");
}

TEST_F(OutputSaving, TheUserIsToldOfTheFileThatTheKindWrote) {
    open();
    EXPECT_EQ(user.title(), "Uložení výstupu");
    user.click("Uložit").sees("Není zadán výstupní soubor").click("OK");

    user.pick("exptyp", "Text").click("vyber").picksFile(file("VYSTUP/vystup.txt"));
    // Changing the kind renames a file already chosen: vystup gets the extension CSV before
    // anything is written.
    user.pick("exptyp", "Vlastní jméno");
    EXPECT_THAT(user.text("jmeno").toStdString(), testing::EndsWith("vystup.CSV"));
    user.click("Uložit");
    EXPECT_THAT(user.notice().toStdString(), testing::HasSubstr("VLASTNI.CSV"));
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Uložení výstupu")));
    EXPECT_EQ(readBytes(file("VYSTUP/VLASTNI.CSV")), "vedle");
    // The routine was given this path but wrote beside it, so nothing may appear here, and the
    // notice has to name the file from the routine's answer.
    EXPECT_FALSE(fileExists(file("VYSTUP/vystup.CSV")));
    // The folder is remembered relative to the firm's folder and with a closing backslash.
    EXPECT_EQ(userRow()[sylusk::pathexp].trimmed(), "VYSTUP\\");
}

// The name is only chosen: it cannot be typed, and its label's letter leads to the button that chooses it.
// It is shown as the system names the file, in full, also in the installation's own folders; a name given
// without an extension takes the kind's.
TEST_F(OutputSaving, TheNameIsChosenNotTyped) {
    open().pick("exptyp", "Text");
    EXPECT_TRUE(user.isReadOnly("jmeno"));
    user.pressAccessKey("Jméno souboru");
    EXPECT_EQ(user.focus(), "vyber");
    // ENTER presses the button that the access key has just reached, which opens the dialog that
    // picksFile answers.
    user.press("ENTER").picksFile(file("VYSTUP/prikaz"));
    EXPECT_EQ(user.text("jmeno"), file("VYSTUP/prikaz.TXT"));
    user.click("Uložit");
    EXPECT_EQ(readBytes(file("VYSTUP/prikaz.TXT")), "text");
    EXPECT_EQ(userRow()[sylusk::pathexp].trimmed(), "VYSTUP\\");
}

TEST_F(OutputSaving, AKindThatWritesNothingLeavesTheWindowOpen) {
    open().pick("exptyp", "Odmítnutí").click("vyber").picksFile(file("VYSTUP/nic.txt")).click("Uložit");
    EXPECT_THAT(user.windows(), testing::Contains("Uložení výstupu"));
    EXPECT_FALSE(fileExists(file("VYSTUP/nic.txt")));
    // Only the kind is changed here. The name chosen before the refusal must still be in place, so
    // that a second try needs no new choice.
    user.pick("exptyp", "Text").click("Uložit");
    EXPECT_EQ(readBytes(file("VYSTUP/nic.txt")), "text");
}

TEST_F(OutputSaving, CancellingTheSaveAsDialogEmptiesTheName) {
    open().click("vyber").picksFile(file("VYSTUP/a.txt"));
    EXPECT_FALSE(user.text("jmeno").isEmpty());
    // Leaving the dialog drops even the name chosen earlier, so the next save is refused and does
    // not write a.txt.
    user.click("vyber").press("ESCAPE");
    EXPECT_EQ(user.text("jmeno"), "");
    user.click("Uložit").sees("Není zadán výstupní soubor").click("OK").click("Skončit");
}

TEST_F(OutputSaving, TheRowsThatAListShowsAreSavedInItsOrderWithItsColumns) {
    user.start([] { Window::create<TestLists>()->show(); }).click("seznam").click("Uložit seznam");
    EXPECT_EQ(user.title(), "Uložení výstupu");
    user.pick("exptyp", "Text s oddělovačem")
        .click("vyber")
        .picksFile(file("VYSTUP/seznam.txt"))
        .click("Uložit");
    // The order is the list's, last code first. CHYBI is among the rows because the list shows the
    // values of TESTY whether or not a routine exists. The numbers are lengths in letters, such as
    // 13 for "Vlastní jméno". No separator was typed, so the comma is the one offered.
    EXPECT_EQ(readBytes(file("VYSTUP/seznam.txt")), encodeIn(u"\"ZAPISVEDLE\",\"Vlastní jméno\",13\r\n"
                                                             u"\"ZAPISTEXT\",\"Text\",4\r\n"
                                                             u"\"ODMITNI\",\"Odmítnutí\",9\r\n"
                                                             u"\"CHYBI\",\"Nehotový\",8\r\n",
                                                             1250));
}

// Unlike the mail tests below, this one adds no mailer to the registry. The separator's field is
// checked as well, to show that the other controls of the kind do appear.
TEST_F(OutputSaving, WithoutAMailerTheMailBoxStaysHidden) {
    open().pick("exptyp", "Text s oddělovačem");
    EXPECT_FALSE(user.isVisible("email"));
    EXPECT_TRUE(user.isVisible("oddel"));
    user.click("Skončit");
}

TEST_F(OutputSaving, AFileWrittenOnlyToBeMailedGoesIntoAFolderOfTheRunsOwn) {
    QStringList mailed;
    registry().routine("sendform", [&mailed](const QString& subject, const QString& body, const QString& file,
                                             const QString& address, bool automatic, bool temporary) {
        mailed << subject << body << file << address << (automatic ? "auto" : "")
               << (temporary ? "smazat" : "");
        // The content has to be checked inside the routine, since the file no longer exists once
        // the save is over.
        EXPECT_EQ(readBytes(file), "text");
    });
    const QString folder = userRow()[sylusk::pathexp];
    open().pick("exptyp", "Text").click("Uložit").sees("Není zadán výstupní soubor").click("OK");
    // The same empty name that was refused a moment ago is accepted once the file is to be mailed.
    user.check("email").click("Uložit");
    // Stops the test here when no mail was recorded, as the next lines index into the list.
    ASSERT_EQ(mailed.size(), 6);
    const QString temporary = mailed[2];
    EXPECT_TRUE(isMailedOutput(temporary, "data.TXT")) << temporary.toStdString();
    // With no report behind the output, the subject and the body are both just the path of the
    // file.
    EXPECT_EQ(mailed, (QStringList{temporary, temporary, temporary, "", "", "smazat"}));
    // The recorder deletes nothing itself, so the removal must come from the side that called it.
    EXPECT_FALSE(fileExists(temporary)) << "it goes with the mail";
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Uložení výstupu")));
    // Writing into the temporary folder must not replace the folder remembered for the user's next
    // save.
    EXPECT_EQ(userRow()[sylusk::pathexp], folder);
}

TEST_F(OutputSaving, AMailThatDidNotGoKeepsTheWindowForAnotherTry) {
    // The real mail routines are used here, so that a missing setting and an unsent letter give
    // their true answers to the window.
    registerMail(registry());
    open().pick("exptyp", "Text").check("email").click("Uložit");
    user.sees("Odesílání e-mailů není nastaveno. Server odchozí pošty zadejte v nabídce Správa pod položkou "
              "Údaje firmy…, na straně E-mail.")
        .click("OK");
    EXPECT_EQ(user.title(), "Uložení výstupu");

    const MailPeer peer(MailPeer::Mode::Login, mailLogin, mailPassword);
    sendMailThrough(peer);
    giveTheUserAnAddress("jana@kavarna.cz");
    // The mail box is still ticked and the kind still chosen, so a click alone repeats the
    // attempt.
    user.click("Uložit");
    ASSERT_EQ(user.title(), "Odeslání pošty");
    user.press("ESC");
    EXPECT_EQ(user.title(), "Uložení výstupu") << "closed unsent";
    user.click("Uložit").type("adresa", "nakup@alfa.cz").click("Odeslat");
    // Exactly one letter: neither the attempt without settings nor the one closed by ESC may have
    // sent anything.
    ASSERT_EQ(peer.received().size(), 1u);
    EXPECT_EQ(peer.received()[0].attachment("data.TXT"), "text");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Uložení výstupu")));
}

TEST_F(OutputSaving, TheMailOfAReportTellsItsCaptionAndItsCriteria) {
    QStringList mailed;
    registry().routine("sendform",
                       [&mailed](const QString& subject, const QString& body, const QString&, const QString&,
                                 bool, bool) { mailed << subject + "\n" + body; });
    const QString caption = "Prodej podle partnerů\r\n";
    // The criteria are split at the bars and each piece gets a line end. A closing bar leaves an
    // empty last piece, hence the blank line in the first case, while "a|b" has none. Only ten
    // pieces are kept, so the eleventh is lost, and a text without a bar adds nothing to the
    // caption.
    const struct {
        QString criteria, body;
    } cases[] = {
        {"Partner ALFA|Od 1.1.2026|", caption + "Partner ALFA\r\nOd 1.1.2026\r\n\r\n"},
        {"a|b", caption + "a\r\nb\r\n"},
        {"1|2|3|4|5|6|7|8|9|10|11|", caption + "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n"},
        {"bez oddělovače", caption},
    };
    for (const auto& report : cases) {
        SCOPED_TRACE(report.criteria.toStdString());
        const std::shared_ptr<Generator> generator = Window::create<Generator>(report.criteria);
        // The window finds the report by this name, so it must be set before the window is opened
        // with it.
        generator->setPublicName("GENPRODEJ");
        user.start([] { showWindow("mainexport", {"sestexp", QString(), "TESTY", "GENPRODEJ"}); });
        user.pick("exptyp", "Text").check("email").click("Uložit");
        ASSERT_EQ(mailed.size(), 1);
        // Taking the entry out empties the list, so the check for one mail holds in the next case
        // too.
        EXPECT_EQ(mailed.takeFirst(), "Prodej podle partnerů\n" + report.body);
        // The next case gives the same public name to a new report, so this one has to be closed
        // first.
        generator->close();
    }
}

} // namespace
} // namespace tavelorn
