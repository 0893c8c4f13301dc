#include "core/context/session.h"
#include "core/context/unit.h"
#include "documents/module.h"
#include "exchange/documents/document_export.h"
#include "exchange/module.h"
#include "handles/expimp.h"
#include "handles/skcisl.h"
#include "handles/syexci.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

#include <QRegularExpression>

namespace tavelorn {
namespace {

/// A branch's invoices of unit FV01 arriving in the head office's unit FV01, which receives what FV01 sends.
class ImportDriverRuns : public testing::Test {
protected:
    ImportDriverRuns() {
        makeFolder(folder);
        office.on(Date(2026, 3, 2));
        branch.on(Date(2026, 3, 2));
        branch.changeUnit("FV", {{syjedn::export_, "1"}, {syjedn::impkod, "FV"}});
        office.changeUnit("FV", {{syjedn::impkod, "FV"}, {syjedn::impno, "FV01"}});
        office.addItem("A1");
        branch.addItem("A1");
    }

    QString sent(const QString& name, bool framed = true, const DocumentNumber& only = {}) {
        const QString file = folder + "/" + name;
        exportDocuments(branch.unit("FV").firm(), {.document = only, .file = file, .withoutFrame = !framed});
        return file;
    }

    /// IMPORT as its callers reach it by name: file, log, whether the frame is checked.
    bool imported(const QString& file, const QString& log = "", int verify = 0) {
        return registry().call("IMPORT", {file, log, verify}).logical();
    }

    /// After FV01's first invoice the second is missing, and the third names, as where it was first written,
    /// a document FV0200000077 of a third installation: the run is broken, and the right of that unit, FV02,
    /// not that of the system unit, decides whether the user may let it in.
    void breakTheRun(bool unitRefuses, bool systemRefuses, Answer answer, bool stored) {
        branch.write("FV", {{"A1", 1, 100}});
        ASSERT_TRUE(imported(sent("PRVNI.EXP")));
        branch.write("FV", {{"A1", 2, 100}});
        const QString missing = sent("CHYBI.EXP");
        const DocumentNumber third = branch.write("FV", {{"A1", 3, 100}});
        branch.changeHeader(third, {{sypohb::exdoklad, DocumentNumber("FV0200000077")}});
        const QString next = sent("DALSI.EXP");
        firm.set("IMPRADU", unitRefuses, {.module = "FV", .unit = "02"});
        firm.set("IMPRADU", systemRefuses, {.module = "SY", .unit = "00"});

        user.expect("Soubor nesplňuje posloupnost importů v jednotce FV02.", answer);
        if (!stored)
            user.expect("nenavazuje");
        EXPECT_EQ(imported(next), stored);
        user.verify();
        const std::vector<Message>& shown = user.messages();
        const auto asked = std::find_if(shown.rbegin(), shown.rend(), [](const Message& m) {
            return m.text.contains("posloupnost importů v jednotce");
        });
        ASSERT_NE(asked, shown.rend());
        EXPECT_TRUE(asked->text.contains("Importem můžete narušit posloupnost importovaných dokladů."));
        EXPECT_EQ(asked->title, unitRefuses ? "Chyba" : "Dotaz");
        EXPECT_EQ(asked->buttons.size(), unitRefuses ? 1u : 2u);
        EXPECT_EQ(hasCopy(third), stored);
        if (!stored) {
            EXPECT_TRUE(imported(missing)) << "the run goes on from where it broke";
        }
    }

    bool hasCopy(const DocumentNumber& document) const {
        return firm.unit("FV").open(sypohb::table, "exdoklad").seek(document);
    }

    QString inFirmFolder(const QString& name) const { return session().gpathf + name; }

    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    ScriptedPrompter user;
    Bookkeeper office{firm.database()};
    Bookkeeper branch{firm.database().copyTo("POBOCKA\\")};
    QString folder = firm.path() + "/PRENOSY";
};

// The default log and the list of stored documents hold only the last import's lines; a named log only grows,
// each import adding its line with the file and the moment, and 54 dashes. A framed file read without the
// check has its frame passed over and every document read.
TEST_F(ImportDriverRuns, ANamedLogGrowsWhileTheDefaultLogAndTheListStartEmpty) {
    writeText(inFirmFolder("IMPCHYBY.TXT"), "stará chyba\r\n");
    writeText(inFirmFolder("IMPDOKL.TXT"), "starý doklad\r\n");
    const DocumentNumber first = branch.write("FV", {{"A1", 1, 100}});
    EXPECT_TRUE(imported(sent("PRVNI.EXP")));
    EXPECT_TRUE(hasCopy(first));
    for (const char* name : {"IMPCHYBY.TXT", "IMPDOKL.TXT"}) {
        if (fileExists(inFirmFolder(name))) {
            EXPECT_FALSE(readText(inFirmFolder(name)).contains("star")) << name;
        }
    }

    const QString log = folder + "/PRIJEM.TXT";
    writeText(log, "starý řádek\r\n");
    const DocumentNumber second = branch.write("FV", {{"A1", 2, 100}});
    const QString file = sent("DRUHY.EXP");
    EXPECT_TRUE(imported(file, log));
    EXPECT_TRUE(hasCopy(second));
    const QString text = readText(log);
    EXPECT_TRUE(text.startsWith("starý řádek\r\n")) << text.toStdString();
    const QRegularExpression heading("\r\nImport souboru " + QRegularExpression::escape(file) +
                                     " dne \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\r?\n-{54}\r?\n");
    EXPECT_TRUE(heading.match(text).hasMatch()) << text.toStdString();
}

// Asked to check the frame, the import refuses a file without one whole, with the box and the log line.
TEST_F(ImportDriverRuns, AFileWithoutItsFrameIsRefusedWholeWhenTheFrameIsChecked) {
    const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}});
    const QString bare = sent("HOLY.EXP", false);
    user.expect("Soubor neodpovídá formátu Tavelorn");
    EXPECT_FALSE(imported(bare, "", 1));
    user.verify();
    EXPECT_FALSE(hasCopy(invoice));
    const QString log = readText(inFirmFolder("IMPCHYBY.TXT"));
    EXPECT_TRUE(log.contains("Soubor ") && log.contains("HOLY.EXP") &&
                log.contains(" neodpovídá formátu Tavelorn."))
        << log.toStdString();

    EXPECT_TRUE(imported(sent("RAMEC.EXP", true, invoice), "", 1));
    EXPECT_TRUE(hasCopy(invoice));
}

TEST_F(ImportDriverRuns, ABrokenRunIsRefusedWithoutAskingWhenItsUnitsRightSaysSo) {
    breakTheRun(true, false, Answer::Ok, false);
}

TEST_F(ImportDriverRuns, ABrokenRunIsLetInOnlyWhenTheUserAgrees) {
    breakTheRun(false, true, Answer::Cancel, false);
}

TEST_F(ImportDriverRuns, ABrokenRunLetInIsStored) {
    breakTheRun(false, true, Answer::Ok, true);
}

// A document of this installation coming back continues the run; a header of a layout that this installation
// does not know, though it is the file's last line and has no line end, is a problem that the system unit's
// right decides.
TEST_F(ImportDriverRuns, ADocumentComingBackContinuesAndAnUnknownLayoutOnTheLastLineDoesNot) {
    // The office's own document, which it sent out (a number that only looks like one of ours is not ours).
    const DocumentNumber own = office.write("FV", {{"A1", 5, 100}});
    office.changeUnit("FV", {{syjedn::export_, "1"}});
    ASSERT_THAT(exportDocuments(firm.database(), {.document = own, .file = folder + "/VEN.EXP"}).documents,
                testing::ElementsAre(own));
    branch.write("FV", {{"A1", 1, 100}});
    ASSERT_TRUE(imported(sent("PRVNI.EXP")));
    branch.write("FV", {{"A1", 2, 100}});
    sent("CHYBI.EXP");
    const DocumentNumber back = branch.write("FV", {{"A1", 3, 100}});
    branch.changeHeader(back, {{sypohb::exdoklad, own}});
    EXPECT_TRUE(imported(sent("ZPET.EXP"))) << "no question";
    user.verify();

    branch.write("FV", {{"A1", 4, 100}});
    sent("CHYBI2.EXP");
    const DocumentNumber unknown = branch.write("FV", {{"A1", 6, 100}});
    QString header;
    for (const QString& line : readText(sent("NEZNAMY.EXP", false)).split("\r\n"))
        if (line.mid(4, 4) == "0000" && line.mid(8, 12) == unknown.text())
            header = line;
    ASSERT_FALSE(header.isEmpty());
    const QString file = folder + "/POSLEDNI.EXP";
    writeText(file, "QQ  " + header.mid(4));
    firm.set("IMPRADU", true, {.module = "SY", .unit = "00"});
    user.expect("V souboru se vyskytuje neznámý typ importu.").expect("nenavazuje");
    EXPECT_FALSE(imported(file));
    user.verify();
    EXPECT_FALSE(hasCopy(unknown));
}

/// The branch's item list alone, with A1 described anew, in a file that the office merges by the key KOD.
class CodeListRowsOnly : public ImportDriverRuns {
protected:
    QString sentItemList() {
        Cursor ours = Unit(firm.database(), Sets{}).open(syexci::table, "soubor");
        EXPECT_TRUE(ours.seek("SKCISL01"));
        EXPECT_FALSE(ours[syexci::expkod].trimmed().isEmpty());
        ours.update({{syexci::impexpr, "KOD"}});
        Cursor theirs = branch.unit("SK").open(skcisl::table, "kod");
        EXPECT_TRUE(theirs.seek("A1"));
        theirs.update({{skcisl::popis, "Šroub M6 z pobočky"}});
        const QString file = folder + "/CISELNIK.EXP";
        exportDocuments(branch.unit("FV").firm(), {.file = file, .withCodeLists = true});
        const QByteArray bytes = readBytes(file);
        EXPECT_FALSE(bytes.contains("0000FV01")) << "no document";
        EXPECT_TRUE(bytes.contains("1000A1"));
        return file;
    }

    std::vector<Record> officeA1() const {
        return office.unit("SK").open(skcisl::table, "kod").startingWith("A1").records();
    }
};

// The rows are merged by their key, but no document is stored, so the import answers false.
TEST_F(CodeListRowsOnly, AreMergedAndTheImportAnswersFalse) {
    EXPECT_FALSE(imported(sentItemList()));
    user.verify();
    ASSERT_EQ(officeA1().size(), 1u) << "replaced by its key";
    EXPECT_EQ(officeA1()[0][skcisl::popis], "Šroub M6 z pobočky");
}

// A row written over by its key is dated as changed today.
TEST_F(CodeListRowsOnly, ARowWrittenOverIsDatedToday) {
    imported(sentItemList());
    ASSERT_EQ(officeA1().size(), 1u);
    EXPECT_EQ(officeA1()[0][skcisl::datopra].date(), Clock::today());
}

// After FV01's first invoice the second is missing, and the third comes under a layout whose header carries
// no source identification: the run cannot be followed, and the system unit's right refuses it.
TEST_F(ImportDriverRuns, AHeaderLayoutWithoutTheSourceIdentificationBreaksTheRun) {
    openTable(expimp::table)
        .insert({{expimp::impkod, "ZZ"},
                 {expimp::imptyp, "0000"},
                 {expimp::poradi, 1},
                 {expimp::polozka, "&.DOKLAD"},
                 {expimp::typ, "C"},
                 {expimp::delka, 12}});
    branch.write("FV", {{"A1", 1, 100}});
    ASSERT_TRUE(imported(sent("PRVNI.EXP")));
    branch.write("FV", {{"A1", 2, 100}});
    branch.changeUnit("FV", {{syjedn::impkod, "ZZ"}});
    const DocumentNumber third = branch.write("FV", {{"A1", 3, 100}});
    const QString next = sent("BEZIDENT.EXP", true, third);
    ASSERT_TRUE(readBytes(next).contains("ZZ  0000" + third.text().toLatin1()));
    firm.set("IMPRADU", true, {.module = "SY", .unit = "00"});

    user.expect("V importu není nastavena importovaná identifikace dokladu.");
    user.expect("nenavazuje");
    EXPECT_FALSE(imported(next));
    user.verify();
    EXPECT_EQ(user.messages().front().title, "Chyba");
    EXPECT_TRUE(
        user.messages().front().text.contains("Importem můžete narušit posloupnost importovaných dokladů."));
    EXPECT_FALSE(hasCopy(third));
}

// A file that is not there: the file dialog opens in the user's import folder; the file chosen there is
// imported, and with none chosen nothing happens and the answer is false.
TEST_F(ImportDriverRuns, AMissingFileIsAskedForInTheImportFolder) {
    const DocumentNumber invoice = branch.write("FV", {{"A1", 1, 100}});
    const QString file = sent("VYBRANY.EXP");
    makeFolder(firm.path() + "/DOSLE");
    Cursor users = openTable(sylusk::table, "jmeno");
    ASSERT_TRUE(users.seek(session().gaktjmeno, session().gfino));
    users.update({{sylusk::pathimp, firm.path() + "/DOSLE/"}});

    user.expectInput("DOSLE", std::nullopt);
    EXPECT_FALSE(imported(folder + "/NENI.EXP"));
    user.verify();
    EXPECT_FALSE(hasCopy(invoice));

    user.expectInput("DOSLE", file);
    EXPECT_TRUE(imported(""));
    user.verify();
    EXPECT_TRUE(hasCopy(invoice));
}

// The list of stored documents is shown at the end only to a user whose system unit has the right to see it.
TEST_F(ImportDriverRuns, TheListOfStoredDocumentsIsShownOnlyUnderItsRight) {
    branch.write("FV", {{"A1", 1, 100}});
    const QString file = sent("SEZNAM.EXP");
    EXPECT_TRUE(imported(file));
    user.verify(); // nothing shown

    firm.set("SHOWIMPD", true, {.module = "SY", .unit = "00"});
    user.expectInput("Byl naimportován doklad", std::nullopt);
    EXPECT_TRUE(imported(file));
    user.verify();
}

} // namespace
} // namespace tavelorn
