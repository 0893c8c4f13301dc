#include "../ui_test.h"
#include "ui/combos/novecombo.h"

namespace tavelorn {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::Eq;

constexpr Field<QString> jednno{"JEDNNO"}, kod{"KOD"}, nazev{"NAZEV"};

FieldDefinition text(const QString& name, int width) {
    return {name, FieldType::Text, width};
}

struct CodeDeletedMeanwhile : UiTest {
    CodeDeletedMeanwhile() {
        for (const QString code : {"01ABC01", "01XYZ", "02ABX"})
            partners.insert({{jednno, code.left(2)}, {kod, code.mid(2)}, {nazev, "Firma " + code.mid(2)}});
    }

    Cursor partners = makeScratchTable({text("JEDNNO", 2), text("KOD", 10), text("NAZEV", 30)},
                                       {{"PARTNER", "JEDNNO+KOD"}});
};

// The list of the combo is down, with XYZ offered, when another user deletes partner XYZ; the user picks XYZ.
// The validation that reads the chosen row's name must not get another partner's row (ABX follows XYZ in the
// key order): it gets XYZ's own row as it was, or none.
TEST_F(CodeDeletedMeanwhile, GivesTheValidationNoOtherPartnersRow) {
    QStringList validated;
    maincombo& box =
        field<maincombo>("kod").from([this] { return partners.openAgain("partner"); }, {kod, nazev});
    box.valid([&] { validated << (box.chosenRow() ? (*box.chosenRow())[nazev].trimmed() : QString("nic")); });
    open("Okno", {}, Form{{"Partner", box}, {"Další", field("dalsi")}});
    QStringList offered;
    for (const QStringList& row : user.rows("kod"))
        offered << row[0];
    ASSERT_THAT(offered, ElementsAre("ABC01", "XYZ", "ABX"));

    user.click("kod"); // the list is built as the box takes the focus, and drops down
    Cursor other = partners.openAgain("partner");
    ASSERT_TRUE(other.seek("01", "XYZ"));
    other.remove();
    user.press("DOWN", "ENTER");
    ASSERT_EQ(user.text("kod"), "XYZ");
    user.click("dalsi");
    EXPECT_THAT(validated, ElementsAre(AnyOf(Eq("nic"), Eq("Firma XYZ"))));
}

} // namespace
} // namespace tavelorn
