// "Nový kód" of the sample wire works at its edges: its labels and boxes, what its lists offer for each kind,
// the grade that a rod lacks, a code added twice, a coil without a suffix, and leaving without a change.

#include "core/context/session.h"
#include "handles/naviny.h"
#include "handles/skcisl.h"
#include "handles/typytahu.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "support/box_widths.h"
#include "ui/windows/mainform.h"
#include "wire/materials/new_code_window.h"
#include "wire_works.h"

namespace tavelorn {
namespace {

using testing::Contains;
using testing::Pair;

/// A list of counted materials shared under its property `ccur`, as the stock-taking window shares its own.
class CountedMaterials : public mainform {
public:
    CountedMaterials() : mainform("Inventura") { property("ccur", alias); }

    Cursor rows =
        makeScratchTable({FieldDefinition::parse("KOD", "C 20"), FieldDefinition::parse("POPIS", "C 80"),
                          FieldDefinition::parse("SPEC", "C 20")});

private:
    Layout layout() override {
        return Buttons{button("pridat", "Přidat kód", [this] { createDetail<qvt06>("polobj")->show(); })};
    }

    QString alias = "QVTSEZNAMH";
    Alias shared{alias, rows};
};

/// Besides the sample's code lists, a winding closed to everybody and two drawing types of the plant TAH1:
/// one of a one-letter suffix, one of the suffix QQ.
class NewCodeEdges : public WireWorks {
protected:
    NewCodeEdges() {
        Database& firm = session().firm();
        firm.open(naviny::table.text())
            .insert({{naviny::navin, "A0001"}, {naviny::popis, "Zavřený návin"}, {naviny::pristup, ".F."}});
        firm.open(typytahu::table.text())
            .insert({{typytahu::provoz, "TAH1"},
                     {typytahu::typtahu, "JEDNO"},
                     {typytahu::popis, "Jednopísmenný"},
                     {typytahu::skkodu, "J"}});
        firm.open(typytahu::table.text())
            .insert({{typytahu::provoz, "TAH1"},
                     {typytahu::typtahu, "DVOJ"},
                     {typytahu::popis, "Dvoupísmenný"},
                     {typytahu::skkodu, "QQ"}});
    }

    User& add() {
        user.start([this] { (list = Window::create<CountedMaterials>())->show(); });
        return user.click("Přidat kód");
    }

    QStringList added() {
        QStringList rows;
        for (const Record& row : list->rows.all())
            rows << row.value("KOD").text().trimmed() + " | " + row.value("POPIS").text().trimmed() + " | " +
                        row.value("SPEC").text().trimmed();
        return rows;
    }

    std::vector<QStringList> offered(const QString& box) {
        user.click(box);
        std::vector<QStringList> rows = user.rows(box);
        user.press("ESC");
        for (QStringList& row : rows)
            for (QString& cell : row)
                cell = cell.trimmed();
        return rows;
    }

    std::shared_ptr<CountedMaterials> list;
};

// Its labels, "Ulož" under U; the winding closed as it opens; the material's specification text takes 20 letters in capitals.
TEST_F(NewCodeEdges, ItsBoxesAndButtonsAreThoseOfItsTable) {
    add();
    ASSERT_EQ(user.title(), "Nový kód");
    for (const char* label : {"Druh materiálu", "Průměr", "Jakost", "Návin", "Provedení", "Specifikace"})
        user.sees(label);
    EXPECT_FALSE(user.isEnabled("navin"));
    EXPECT_THAT(user.accessKeys(), Contains(Pair(QChar('u'), QString("Ulož"))));
    expectBoxesTakeTheirWidths(
        user,
        {{.box = "spec", .width = 20, .typed = "abcdefghij0123456789", .shown = "ABCDEFGHIJ0123456789"}});
}

// The diameter's spinner runs from 0 to 100: 100 is taken, 100.1 refused with the focus kept.
TEST_F(NewCodeEdges, TheDiameterTakesAHundredAndRefusesMore) {
    add();
    user.click("prumer").press("CTRL+A").type("100").press("TAB");
    EXPECT_EQ(user.text("prumer"), "100,00");
    const qsizetype earlier = user.notices().size();
    user.click("prumer").press("CTRL+A").type("100,1").press("TAB");
    EXPECT_FALSE(user.notices().mid(earlier).filter("Zadejte číslo od").isEmpty())
        << user.text("prumer").toStdString();
    EXPECT_EQ(user.focus(), "prumer");
}

// A coil's winding list starts with a blank row and leaves out the winding whose condition is false; its
// "Provedení" starts with a blank row and offers the suffixes of more than one letter with their names (QQ,
// not J). A rod's "Provedení" holds the finishes instead.
TEST_F(NewCodeEdges, TheListsOfferWhatTheKindTakes) {
    add().pick("druh", "H").press("TAB");
    const std::vector<QStringList> windings = offered("navin");
    ASSERT_FALSE(windings.empty());
    EXPECT_TRUE(windings.front().join("").isEmpty()) << windings.front().join(" / ").toStdString();
    EXPECT_THAT(windings, Contains(QStringList{"K0800", "Koš 800 kg"}));
    for (const QStringList& row : windings)
        EXPECT_NE(row.value(0), "A0001") << "a winding nobody may use";

    const std::vector<QStringList> suffixes = offered("provedeni");
    ASSERT_FALSE(suffixes.empty());
    EXPECT_TRUE(suffixes.front().join("").isEmpty()) << suffixes.front().join(" / ").toStdString();
    EXPECT_THAT(suffixes, Contains(QStringList{"QQ", "Dvoupísmenný"}));
    for (const QStringList& row : std::vector(suffixes.begin() + 1, suffixes.end()))
        EXPECT_GT(row.value(0).size(), 1) << row.join(" / ").toStdString();

    user.pick("druh", "V").press("TAB");
    for (const QStringList& row : offered("provedeni"))
        EXPECT_NE(row.value(0), "QQ") << "a rod's list holds the finishes";
}

// A rod without a grade is refused and the window stays.
TEST_F(NewCodeEdges, ARodWithoutAGradeIsRefused) {
    add().pick("druh", "V").type("prumer", "5,5").press("TAB");
    user.click("Ulož").sees("Není naplněna jakost materiálu").click("OK");
    EXPECT_EQ(user.title(), "Nový kód");
    EXPECT_TRUE(added().isEmpty());
}

// A coil of 2.00 mm on K0800 without a suffix: the code ends with the winding, its card is described without
// one. Added again, the card now exists: no question, a second row.
TEST_F(NewCodeEdges, ACoilWithoutASuffixEndsWithItsWindingAndTwiceMakesTwoRows) {
    add().pick("druh", "H").type("prumer", "2").press("TAB").pick("navin", "K0800");
    user.click("Ulož").sees("Uvedený materiál nemá skladovou kartu").click("OK");
    user.click("Přidat kód").pick("druh", "H").type("prumer", "2").press("TAB").pick("navin", "K0800");
    user.type("spec", "x").click("Ulož");
    EXPECT_FALSE(user.isAsked("nemá skladovou kartu"));
    EXPECT_EQ(user.title(), "Inventura");
    EXPECT_THAT(added(), testing::ElementsAre("H0200K0800 | Tažený drát  2,00 mm - Koš 800 kg | ",
                                              "H0200K0800 | Tažený drát  2,00 mm - Koš 800 kg | X"));
    Cursor cards = books->unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("H0200K0800"));
    EXPECT_EQ(cards[skcisl::kodz].trimmed(), "ZBOZI");
    EXPECT_TRUE(cards[skcisl::serno]);
    EXPECT_TRUE(cards[skcisl::nunisc]);
}

// "Skonči" after a whole entry closes the window and neither a card nor a row is made.
TEST_F(NewCodeEdges, SkonciLeavesWithoutAChange) {
    add().pick("druh", "H").type("prumer", "2,3").press("TAB").pick("navin", "K0800");
    user.click("Skonči");
    EXPECT_EQ(user.title(), "Inventura");
    EXPECT_TRUE(added().isEmpty());
    EXPECT_FALSE(books->unit("SK").open(skcisl::table, "kod").seek("H0230K0800"));
}

// The card's description writes the diameter in the picture "99.99 mm": a leading blank below 10 mm, none at
// 12.00. A rod's finish stays out of its code. A winding of seven letters enters the code whole and pushes the
// suffix to position 13. The card is the user's, of today, its description in capitals too. A diameter typed
// as 0 is refused like none.
TEST_F(NewCodeEdges, TheCardNamesItsDiameterInItsPictureAndALongWindingPushesTheSuffix) {
    session().firm().open(naviny::table.text())
        .insert({{naviny::navin, "K080012"}, {naviny::popis, "Koš 800 kg dvanáctý"}});
    add().pick("druh", "V").type("prumer", "0").press("TAB").pick("jakost", "C9D");
    user.click("Ulož").sees("Není naplněn průměr materiálu").click("OK");
    EXPECT_EQ(user.title(), "Nový kód");

    const struct {
        const char *kind, *diameter, *grade, *winding, *finish, *code, *description;
    } cases[] = {
        {"V", "12", "C9D", "", "M", "V1200C9D", "Válcovaný drát 12,00 mm - C9D"},
        {"H", "0,8", "", "K080012", "QQ", "H0080K080012QQ", "Tažený drát  0,80 mm - Koš 800 kg dvanáctý QQ"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.code);
        if (user.title() != "Nový kód")
            user.click("Přidat kód");
        user.pick("druh", each.kind).press("TAB");
        user.click("prumer").press("CTRL+A").type(each.diameter).press("TAB");
        if (*each.grade)
            user.pick("jakost", each.grade);
        if (*each.winding)
            user.pick("navin", each.winding);
        user.pick("provedeni", each.finish);
        user.click("Ulož").sees("Uvedený materiál nemá skladovou kartu").sees("Chcete ji vytvořit?").click("OK");
        Cursor cards = books->unit("SK").open(skcisl::table, "kod");
        ASSERT_TRUE(cards.seek(each.code));
        EXPECT_EQ(cards[skcisl::popis], each.description);
        EXPECT_EQ(cards[skcisl::upopis], QString(each.description).toUpper());
        EXPECT_EQ(cards[skcisl::mjedn], "kg");
        EXPECT_EQ(cards[skcisl::zadaval], session().gaktjmeno);
        EXPECT_EQ(cards[skcisl::datzada].date(), Date(2026, 3, 2));
    }
    EXPECT_THAT(added(), testing::ElementsAre("V1200C9D | Válcovaný drát 12,00 mm - C9D | ",
                                              "H0080K080012QQ | Tažený drát  0,80 mm - Koš 800 kg dvanáctý QQ | "));
}

// While "Nový kód" is open the list it adds to cannot be brought forward; closed, it takes clicks again.
TEST_F(NewCodeEdges, TheListWaitsWhileTheNewCodeIsOpen) {
    add();
    ASSERT_EQ(user.title(), "Nový kód");
    user.switchTo("Inventura");
    EXPECT_EQ(user.title(), "Nový kód") << "the list does not come to the front";
    user.click("Skonči");
    EXPECT_EQ(user.title(), "Inventura");
    EXPECT_TRUE(user.isEnabled("pridat"));
}

} // namespace
} // namespace tavelorn
