#include "../ui_test.h"
#include "handles/overcisl.h"
#include "ui/combos/overtext.h"
#include "vehicle_list.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The shared code list of vehicles, SPZ with its driver RIDIC, described in OVERCISL.
struct SuggestionLists : UiTest {
    SuggestionLists() {
        addVehicleList({{"1A1", "Novák"}, {"2B2", "Beneš"}, {"3C3", "Janovec"}, {"5E5", "Malý_Velký"}});
    }

    void show(const QString& list, const QString& field) {
        open("Okno", {},
             Form{{"Řidič", tavelorn::field<overtext>("kod").suggests(list, field).fills("dalsi", "SPZ")},
                  {"Další", tavelorn::field("dalsi")}});
    }

    QStringList offered() {
        QStringList codes;
        for (const QStringList& row : user.rows("kod"))
            codes << row[0];
        return codes;
    }
};

// What the user types is looked for as it stands: "_" and "%" are no patterns, so "_" finds only the driver
// whose name holds it, and "%" finds nobody.
TEST_F(SuggestionLists, TakeTheTypedTextAsItStands) {
    show("SPZ", "RIDIC");
    user.type("_");
    EXPECT_THAT(offered(), ElementsAre("5E5"));
    user.press("ESC").type("kod", "%");
    EXPECT_THAT(offered(), IsEmpty());
}

// The add window is titled by the code list and labels its boxes by their captions, or by the field's name
// when the caption is empty; the box of the field that the text box receives starts with what was typed.
TEST_F(SuggestionLists, AddAValueInAWindowOfTheCodeList) {
    show("SPZ", "RIDIC");
    user.type("Král").click("Přidat");
    EXPECT_EQ(user.title(), "SPZ");
    user.sees("Řidič");
    EXPECT_EQ(user.text("ridic"), "Král");
    EXPECT_EQ(user.text("spz"), "");
    user.click("Skončit");
    EXPECT_EQ(user.text("kod"), "Král");
    EXPECT_EQ(openTable("SPOL\\SPZ").rowCount(), 4);
}

// A code list named in OVERCISL whose file is missing, or whose table lacks the field, leaves a plain box.
TEST_F(SuggestionLists, WithoutTheirFileOrFieldLeaveAPlainTextBox) {
    Database::at("SPOL\\")
        .open("OVERCISL")
        .insert({{overcisl::ciselnik, "ZODPOVED"}, {overcisl::pole1, "ZODPOVED"}});
    const std::pair<const char*, const char*> plain[]{{"ZODPOVED", "ZODPOVED"}, {"SPZ", "MAJITEL"}};
    for (const auto& [list, field] : plain) {
        show(list, field);
        user.type("a").press("DOWN", "ENTER");
        EXPECT_EQ(user.text("kod") + "/" + user.text("dalsi"), "a/") << list;
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
