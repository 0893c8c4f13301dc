// The dialog that saves the rows of a list into a file: its kinds, its controls, the extension that a kind
// gives the chosen name, and a file that is there already.

#include "handles/sypole.h"
#include "output/module.h"
#include "platform/files/files.h"
#include "platform/forms/forms.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "platform/values/structure.h"
#include "rules/module.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/grids/maingrid.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"
#include "ui/windows/mainform.h"

#include <gmock/gmock.h>

#include <QFileInfo>

namespace tavelorn {
namespace {

using testing::ElementsAreArray;

void registerOwnKind(Registry& names) {
    names.routine("ZAPISTEXT", [](const QString& path) {
        writeBytes(path, "text");
        return true;
    });
}

/// The thirteen kinds that every caller is offered, in their order.
const QStringList standardKinds{"Microsoft Excel v. 2.0",
                                "Microsoft Excel v. 5.0",
                                "Text s pevnou délkou (SDF)",
                                "Text s oddělovačem",
                                "DIF formát",
                                "Microsoft Multiplan",
                                "Lotus 1-2-3 v. 1.a",
                                "Lotus 1-2-3 v. 2.X",
                                "Lotus Symphony v. 1.0",
                                "Lotus Symphony v. 1.1, 1.2"};

class OutputSavingEdges : public testing::Test {
protected:
    OutputSavingEdges() {
        openTable(sypole::table)
            .insert({{sypole::typpole, "VLASTNI"},
                     {sypole::kod, "ZAPISTEXT"},
                     {sypole::popis, "Vlastní text"},
                     {sypole::koment, "TXT"}});
        makeFolder("VYSTUP");
    }

    User& open(const QString& group = {}) {
        return user.start([group] { showWindow("mainexport", {"sestexp", QString(), group, QString()}); });
    }

    QStringList kinds() {
        QStringList captions;
        for (const QStringList& row : user.rows("exptyp"))
            captions << row.value(0);
        return captions;
    }

    QString file(const QString& name) const { return firm.path() + "/" + name; }

    TestFirm firm{{registerRules, registerUi, registerOutput, registerOwnKind}};
    User user;
};

// Without a group, or with a group of no rows, the list holds the thirteen standard kinds, the system's own
// table format first and chosen; a group's own kinds come before them.
TEST_F(OutputSavingEdges, TheStandardKindsFollowTheGroupsOwnWithTheFirstChosen) {
    for (const QString group : {"", "ZADNE"}) {
        SCOPED_TRACE(group.toStdString());
        open(group);
        const QStringList offered = kinds();
        ASSERT_EQ(offered.size(), 13);
        EXPECT_THAT(offered.mid(3), ElementsAreArray(standardKinds));
        EXPECT_EQ(user.text("exptyp"), offered[0]);
        EXPECT_FALSE(user.isVisible("oddel")) << "a table is no delimited text";
        user.click("Skončit");
    }
    open("VLASTNI");
    const QStringList offered = kinds();
    ASSERT_EQ(offered.size(), 14);
    EXPECT_EQ(offered[0], "Vlastní text");
    EXPECT_THAT(offered.mid(4), ElementsAreArray(standardKinds));
    EXPECT_EQ(user.text("exptyp"), "Vlastní text");
    user.click("Skončit");
}

TEST_F(OutputSavingEdges, ItsControlsBearTheirCaptions) {
    open();
    EXPECT_EQ(user.title(), "Uložení výstupu");
    const std::pair<const char*, const char*> captions[]{
        {"vyber", "..."}, {"koduj", "Změna kódování"}, {"export", "Uložit"}, {"konec", "Skončit"}};
    for (const auto& [control, caption] : captions)
        EXPECT_EQ(user.text(control).remove('&'), caption) << control;
    EXPECT_TRUE(user.isReadOnly("jmeno"));
    EXPECT_TRUE(user.isReadOnly("kodovani") || !user.isEnabled("kodovani"));
    EXPECT_EQ(user.text("kodovani"), "1250") << "the code page the program runs under";
    user.click("Skončit");
}

// By hand: the chosen name a.txt takes each kind's extension; the two later Lotus kinds keep WKS and WRK.
TEST_F(OutputSavingEdges, EachKindGivesTheChosenNameItsExtension) {
    open().click("vyber").picksFile(file("VYSTUP/a.txt"));
    const std::pair<const char*, const char*> cases[]{
        {"Microsoft Excel v. 2.0", "XLS"},
        {"Microsoft Excel v. 5.0", "XLS"},
        {"Text s pevnou délkou (SDF)", "TXT"},
        {"Text s oddělovačem", "TXT"},
        {"DIF formát", "DIF"},
        {"Microsoft Multiplan", "MOD"},
        {"Lotus 1-2-3 v. 1.a", "WKS"},
        {"Lotus 1-2-3 v. 2.X", "WKS"},
        {"Lotus Symphony v. 1.0", "WRK"},
        {"Lotus Symphony v. 1.1, 1.2", "WRK"},
    };
    for (const auto& [kind, extension] : cases) {
        user.pick("exptyp", kind);
        EXPECT_EQ(user.text("jmeno"), file(QString("VYSTUP/a.") + extension)) << kind;
    }
    user.pick("exptyp", kinds()[0]);
    EXPECT_EQ(user.text("jmeno"), file("VYSTUP/a.DBF"));
    user.click("Skončit");
}

// A file of the chosen name is written over without a question; Esc leaves without writing.
TEST_F(OutputSavingEdges, AFileThatIsThereIsWrittenOverAndEscapeWritesNothing) {
    writeBytes(file("VYSTUP/stary.txt"), "stary obsah");
    open("VLASTNI").click("vyber").picksFile(file("VYSTUP/stary.txt")).click("Uložit");
    EXPECT_EQ(readBytes(file("VYSTUP/stary.txt")), "text");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Uložení výstupu")));

    open("VLASTNI").click("vyber").picksFile(file("VYSTUP/novy.txt")).press("ESC");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Uložení výstupu")));
    EXPECT_FALSE(fileExists(file("VYSTUP/novy.txt")));
}

// A name with blanks, a comma and a semicolon goes to the mail whole, as one file.
TEST_F(OutputSavingEdges, ANameWithBlanksCommasAndSemicolonsIsMailedAsOneFile) {
    QStringList mailed;
    registry().routine("sendform",
                       [&mailed](const QString&, const QString&, const QString& file, const QString&, bool,
                                 bool temporary) { mailed << file << (temporary ? "smazat" : "ponechat"); });
    const QString name = file("VYSTUP/a b, c; d.txt");
    open("VLASTNI").click("vyber").picksFile(name);
    user.check("email").click("Uložit");
    ASSERT_EQ(mailed.size(), 2);
    EXPECT_EQ(QFileInfo(mailed[0]).fileName(), "a b, c; d.txt");
    EXPECT_EQ(mailed[1], "ponechat") << "the user's own file stays";
    EXPECT_EQ(readBytes(name), "text");
}

/// A list over the work area "zdroj" whose columns name its fields through the alias, in either letter case.
class ListOfItems : public mainform {
public:
    ListOfItems() : mainform("Seznam položek", "seznampolozek") {}

private:
    Layout layout() override { return listGrid("polozky").over(QString("zdroj")); }
    bool init() override {
        control<maingrid>("polozky").refresh();
        control<maingrid>("polozky").columns({column("Kód", Formula("zdroj.kod_zbozi")),
                                              column("Spojeno", Formula("ZDROJ.KOD_ZBOZI + zdroj.nazev"))});
        return true;
    }
};

// The fields that the columns use are taken whole, underscores and all, and once however their names are
// written; each row is written with the columns of the list. Hand working: rows A1 "Prvni" and B2 "Druhy" as
// delimited text give "A1","A1Prvni" and "B2","B2Druhy".
TEST_F(OutputSavingEdges, TheColumnsTakeTheFieldsTheyNameWholeAndOnce) {
    Cursor rows =
        makeScratchTable({FieldDefinition::parse("KOD_ZBOZI", "C 2"), FieldDefinition::parse("NAZEV", "C 5"),
                          FieldDefinition::parse("JINE", "C 3")});
    for (const auto& [code, name] : {std::pair("A1", "Prvni"), {"B2", "Druhy"}})
        rows.insert(
            rows.newRecord().setValue("kod_zbozi", code).setValue("nazev", name).setValue("jine", "X"));
    workAreas::add("zdroj", std::move(rows));
    const auto list = Window::create<ListOfItems>();
    user.start([list] { list->show(); });
    user.pickRow("polozky", 0);

    user.start([] { showWindow("mainexport", {"sestexp", "zdroj", QString(), QString()}); });
    user.pick("exptyp", "Text s oddělovačem").type("oddel", ",");
    user.click("vyber").picksFile(file("VYSTUP/polozky.txt"));
    user.click("Uložit");
    EXPECT_EQ(readBytes(file("VYSTUP/polozky.txt")), "\"A1\",\"A1Prvni\"\r\n\"B2\",\"B2Druhy\"\r\n");
    list->close();
    workAreas::close("zdroj");
}

} // namespace
} // namespace tavelorn
