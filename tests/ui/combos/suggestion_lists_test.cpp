#include "../ui_test.h"
#include "handles/overcisl.h"
#include "handles/symain.h"
#include "platform/files/files.h"
#include "ui/combos/overtext.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

FieldDefinition text(const QString& name, int width) {
    return {name, FieldType::Text, width};
}

/// The shared code list of vehicles, SPZ with its driver RIDIC, described in OVERCISL.
struct SuggestionLists : UiTest {
    SuggestionLists() {
        openTable(symain::table).update({{symain::pathz, "SPOL\\"}});
        makeFolder("SPOL");
        Database& folder = Database::atOrCreate("SPOL\\");
        folder.create({"OVERCISL",
                       {text("CISELNIK", 20), text("POLE1", 10), text("CAPT1", 30),
                        FieldDefinition::parse("LEN1", "I 3"), text("POLE2", 10), text("CAPT2", 30),
                        FieldDefinition::parse("LEN2", "I 3")},
                       {{"CISELNIK", "CISELNIK"}}});
        folder.open("OVERCISL")
            .insert({{overcisl::ciselnik, "SPZ"},
                     {overcisl::pole1, "SPZ"},
                     {overcisl::len1, 8},
                     {overcisl::pole2, "RIDIC"},
                     {overcisl::capt2, "Řidič"},
                     {overcisl::len2, 20}});
        folder.create({"SPZ", {text("SPZ", 8), text("RIDIC", 20)}});
        for (const auto& [plate, driver] :
             {std::pair("1A1", "Novák"), {"2B2", "Beneš"}, {"3C3", "Janovec"}, {"5E5", "Malý_Velký"}})
            folder.open("SPZ").insert({Change::named("SPZ", plate), Change::named("RIDIC", driver)});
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
