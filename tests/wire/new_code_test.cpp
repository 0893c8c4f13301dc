// "Nový kód" of the sample wire works puts a material together for a list of counted materials: a rod whose
// card exists, a coil whose card it makes, and a declined card that adds nothing. The stock-taking adds a
// code through it, or through "Přidat kód" when it counts by units of measure.

#include "handles/skcisl.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "support/offered_rights.h"
#include "ui/windows/mainform.h"
#include "wire/materials/new_code_window.h"
#include "wire_works.h"

namespace tavelorn {
namespace {

/// A list of counted materials, shared under its property `ccur` as the stock-taking window shares it, with
/// its button that adds a code.
class CountedList : public mainform {
public:
    CountedList() : mainform("Inventura") { property("ccur", alias); }

    Cursor rows = makeScratchTable({FieldDefinition::parse("KOD", "C 20"), FieldDefinition::parse("POPIS", "C 80"),
                                    FieldDefinition::parse("SPEC", "C 20")});

private:
    Layout layout() override {
        return Buttons{button("pridat", "Přidat kód", [this] { createDetail<qvt06>("polobj")->show(); })};
    }

    QString alias = "QVTSEZNAM";
    Alias shared{alias, rows};
};

class NewCode : public WireWorks {
protected:
    User& add() {
        user.start([this] { (list = Window::create<CountedList>())->show(); });
        return user.click("Přidat kód");
    }

    QStringList added() {
        QStringList rows;
        for (const Record& row : list->rows.all())
            rows << row.value("KOD").text() + " | " + row.value("POPIS").text() + " | " + row.value("SPEC").text();
        return rows;
    }

    std::shared_ptr<CountedList> list;
};

TEST_F(NewCode, AddsTheComposedCodeWithItsCardAndSpecification) {
    add().pick("druh", "V").type("prumer", "5,5").press("TAB").pick("jakost", "C9D").pick("provedeni", "OT");
    EXPECT_FALSE(user.isEnabled("navin"));
    user.type("spec", "c9d |m").click("Ulož");
    user.click("Přidat kód").pick("druh", "H").type("prumer", "2,2").press("TAB");
    user.pick("navin", "K0800").pick("provedeni", "TR");
    user.pictureOfWindow(inRunFolder("new_code.png"));
    user.click("Ulož").sees("Uvedený materiál nemá skladovou kartu").click("OK");
    EXPECT_THAT(added(), testing::ElementsAre("V0550C9D | Válcovaný drát  5,50 mm - C9D | C9D |M",
                                              "H0220K0800TR | Tažený drát  2,20 mm - Koš 800 kg TR | "));
    Cursor cards = books->unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("H0220K0800TR"));
    EXPECT_EQ(cards[skcisl::kodz], "ZBOZI");
    EXPECT_EQ(cards[skcisl::mjedn], "kg");
}

TEST_F(NewCode, RefusesWhatIsMissingAndAddsNothingForADeclinedCard) {
    add().click("Ulož").sees("Není naplněn druh materiálu").click("OK");
    user.pick("druh", "H").click("Ulož").sees("Není naplněn průměr materiálu").click("OK");
    user.type("prumer", "100").press("TAB").click("Ulož").sees("Průměr musí být menší než 100 mm.").click("OK");
    user.type("prumer", "2").press("TAB").click("Ulož").sees("Není naplněn návin materiálu").click("OK");
    user.pick("navin", "K0500").click("Ulož").sees("Uvedený materiál nemá skladovou kartu").click("Zrušit");
    EXPECT_EQ(user.title(), "Inventura") << "the window has closed";
    EXPECT_TRUE(added().isEmpty());
    EXPECT_FALSE(books->unit("SK").open(skcisl::table, "kod").seek("H0200K0500"));
}

// A coil's grade is chosen here only while the firm does not put grades into coils' texts (JEJAKOST of VY);
// a rod's always.
TEST_F(NewCode, TakesTheGradeOfACoilOnlyWithoutJejakost) {
    const struct {
        bool jejakost;
        const char* kind;
        bool grade;
    } cases[] = {{false, "H", true}, {false, "V", true}, {true, "H", false}, {true, "V", true}};
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.kind) + (each.jejakost ? " with JEJAKOST" : " without JEJAKOST"));
        grantOffered(shell, "JEJAKOST", each.jejakost, {.module = "VY"});
        add().pick("druh", each.kind).press("TAB");
        EXPECT_EQ(user.isEnabled("jakost"), each.grade);
        EXPECT_EQ(user.isEnabled("navin"), *each.kind != 'V');
        user.click("Skonči");
        user.closeWindow();
    }
}

/// The stock-taking of the rod at TA on 2 March, from the menu.
class AddedToStockTaking : public WireWorks {
protected:
    User& fill() {
        user.chooseByKeys({"Sklad", "Výroba drátu", "Inventura"});
        user.type("lokace", "TA").press("ENTER");
        if (user.text("druh") != "Trablec")
            user.pick("druh", "Válcovaný drát").press("ENTER");
        return user;
    }

    void count(const QString& code, const QString& weight) {
        const QStringList codes = user.column("bcmy", "Kód");
        const int row = static_cast<int>(codes.indexOf(code));
        ASSERT_GE(row, 0) << code.toStdString() << " is listed";
        user.clickCell("bcmy", row, "Skutečnost").type(weight).press("ENTER");
    }
};

// A rod that the books do not know at TA is put together, gets its card on the user's word and is counted:
// the 50 kg found are received under the batch of its specification.
TEST_F(AddedToStockTaking, AComposedWireMaterialJoinsTheCountAndItsSurplusIsReceived) {
    const QString added = "V0650C9D";
    fill().click("Přidat kód");
    ASSERT_EQ(user.title(), "Nový kód");
    user.pick("druh", "V").type("prumer", "6,5").press("TAB").pick("jakost", "C9D").type("spec", "m");
    user.click("Ulož").sees("Uvedený materiál nemá skladovou kartu").click("OK");
    ASSERT_EQ(user.title(), "Inventura");
    EXPECT_THAT(user.column("bcmy", "Kód"), testing::Contains(added));
    user.picture(inRunFolder("inventura-pridany-kod.png"));
    count(added, "50");
    user.click("Provést");
    EXPECT_EQ(books->stock(added, "TA"), Decimal(50));
    const QStringList layers = books->layers(added, "TA");
    ASSERT_EQ(layers.size(), 1);
    EXPECT_TRUE(layers[0].endsWith("#          |M")) << layers[0].toStdString();
}

// Counted by units of measure, any stock card is added with its unit and bar code, and nothing but a card.
TEST_F(AddedToStockTaking, WithUnitsOfMeasureAStockCardJoinsTheCount) {
    grantOffered(shell, "RUZORIZERU", true, {.module = "VY"});
    Cursor cards = books->unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("GPE"));
    cards.update({{skcisl::eankod, "8590000000017"}});
    fill().click("Přidat kód");
    ASSERT_EQ(user.title(), "Přidat kód");
    user.click("Ulož").sees("Vyberte kód materiálu, který má skladovou kartu.").click("OK");
    user.type("kod", "GPE").press("ENTER");
    EXPECT_EQ(user.text("mjedn"), "kg");
    user.pictureOfWindow(inRunFolder("pridat-kod.png"));
    user.click("Ulož");
    ASSERT_EQ(user.title(), "Inventura");
    const QStringList codes = user.column("bcmy", "Kód");
    const int row = static_cast<int>(codes.indexOf("GPE"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(user.column("bcmy", "QVT kód")[row], "8590000000017");
    EXPECT_EQ(user.column("bcmy", "Měrná jednotka")[row], "kg");
    EXPECT_EQ(user.column("bcmy", "Popis")[row], "Granulát PE");
}

} // namespace
} // namespace tavelorn
