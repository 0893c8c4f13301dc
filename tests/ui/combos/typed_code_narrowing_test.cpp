// The combo for typing a code of a large list: the beginning of a code, a code typed in another case than its
// key, a text that shares nothing with its neighbours under a condition, and an empty value where one is
// allowed.

#include "../ui_test.h"
#include "ui/combos/novecombo.h"

namespace tavelorn {
namespace {

constexpr Field<QString> jednno{"JEDNNO"}, kod{"KOD"}, nazev{"NAZEV"};

struct TypedCodeNarrowing : UiTest {
    TypedCodeNarrowing() {
        for (const QString code : {"01ABC01", "01ABD02", "01ABD0", "01XYZ", "02ABX"})
            partners.insert({{jednno, code.left(2)}, {kod, code.mid(2)}, {nazev, "Firma " + code.mid(2)}});
    }

    novecombo& box() {
        return field<novecombo>("kod").from([this] { return partners.openAgain("partner"); }, {kod, nazev});
    }
    void show(Control& combo) { open("Okno", {}, Form{{"Partner", combo}, {"Další", field("dalsi")}}); }
    QStringList offered() {
        QStringList codes;
        for (const QStringList& row : user.rows("kod"))
            codes << row[0];
        return codes;
    }

    Cursor partners = makeScratchTable(
        {{"JEDNNO", FieldType::Text, 2}, {"KOD", FieldType::Text, 10}, {"NAZEV", FieldType::Text, 30}},
        {{"PARTNER", "JEDNNO+KOD"}});
};

// By hand, the keys of unit 01 in byte order are 01ABC01, 01ABD0, 01ABD02, 01XYZ (02ABX is of unit 02). "x"
// begins XYZ alone; "abd" begins ABD0 and ABD02, and ABD0 comes first, its key having a blank where the other
// has 2; "ab" begins three codes, of which ABC01 is the first. The order of the tag decides, also where the
// list is shown by name from the last, with ABD02 on top. The box then holds the whole code, and its row is
// what the validation of the window reads.
TEST_F(TypedCodeNarrowing, TheBeginningOfACodeTakesTheFirstCodeThatBeginsWithIt) {
    for (const auto& [typed, taken] : std::vector<std::pair<QString, QString>>{
             {"x", "XYZ"}, {"abd", "ABD0"}, {"ab", "ABC01"}, {"abd02", "ABD02"}}) {
        for (const bool byName : {false, true}) {
            novecombo& combo = box().predpona("01").isupper();
            if (byName)
                combo.sqlorder("nazev DESC");
            QStringList validated;
            combo.valid([&] { validated << (combo.chosenRow() ? (*combo.chosenRow())[nazev] : "nic"); });
            show(combo);
            user.type("kod", typed).press("ENTER");
            EXPECT_EQ(user.focus(), "dalsi") << typed << byName;
            EXPECT_EQ(user.text("kod"), taken) << typed << byName;
            EXPECT_EQ(validated, QStringList{"Firma " + taken}) << typed << byName;
            user.closeWindow();
        }
    }
}

// By hand: 01ABX begins no key of unit 01 (02ABX is another unit's); it lies between 01ABD02 and 01XYZ and
// shares 01AB with the one before and only 01 with the one after, so the text stays, the focus stays and the
// list drops down with the codes that begin AB; the window's validation is not asked.
TEST_F(TypedCodeNarrowing, ATextThatBeginsNoCodeKeepsTheFocusAndOffersTheCodesNearestToIt) {
    int validations = 0;
    show(box().predpona("01").isupper().valid([&] { ++validations; }));
    user.type("kod", "abx").press("ENTER");
    EXPECT_EQ(user.focus(), "kod");
    EXPECT_EQ(user.text("kod"), "ABX");
    EXPECT_TRUE(user.isDroppedDown("kod"));
    EXPECT_EQ(offered(), (QStringList{"ABC01", "ABD0", "ABD02"}));
    EXPECT_EQ(validations, 0);
}

// By hand, keys in byte order 01ABC01, 01ABD0, 01ABD02, 01XYZ, 02ABX: without upper-casing, 01abc01 lies
// above 01XYZ (a small a comes after every capital) and below 02ABX; it shares 01 with 01XYZ and 0 with
// 02ABX, so the list narrows to the four codes of unit 01 and the box keeps the focus. Upper-cased, the same
// text is a code.
TEST_F(TypedCodeNarrowing, ATextInSmallLettersIsNoCodeUnlessTheBoxUpperCasesIt) {
    show(box().predpona("01"));
    user.type("kod", "abc01").press("ENTER");
    EXPECT_EQ(user.focus(), "kod");
    EXPECT_EQ(offered(), (QStringList{"ABC01", "ABD0", "ABD02", "XYZ"}));
    user.press("ESC");
    user.closeWindow();

    show(box().predpona("01").isupper());
    user.type("kod", "abc01").press("ENTER");
    EXPECT_EQ(user.focus(), "dalsi");
    EXPECT_EQ(user.text("kod"), "ABC01");
}

// By hand, without a prefix: q lies above every key and shares no first letter with 02ABX before it, so there
// is no key prefix and the list is every row that passes the condition alone: the codes of unit 01.
TEST_F(TypedCodeNarrowing, WithoutASharedBeginningOfferEveryRowThatPassesTheCondition) {
    show(box().isupper().dbfiltr("jednno = '01'"));
    user.type("kod", "q").press("ENTER");
    EXPECT_EQ(user.focus(), "kod");
    EXPECT_EQ(offered(), (QStringList{"ABC01", "ABD0", "ABD02", "XYZ"}));
}

// By hand: where an empty value is allowed, Delete empties the box and the empty value is accepted, so the
// user goes on; where it is not, the empty value is refused and the focus stays.
TEST_F(TypedCodeNarrowing, DeleteEmptiesTheBoxAndTheEmptyValueIsAcceptedOnlyWhereAllowed) {
    show(box().predpona("01").isupper().iprazdne());
    user.type("kod", "xyz").press("ENTER");
    ASSERT_EQ(user.focus(), "dalsi");
    user.click("kod").press("DEL");
    EXPECT_EQ(user.text("kod"), "");
    user.press("ENTER");
    EXPECT_EQ(user.focus(), "dalsi");
    EXPECT_EQ(user.text("kod"), "");
    user.closeWindow();

    show(box().predpona("01").isupper());
    user.type("kod", "xyz").press("ENTER");
    ASSERT_EQ(user.focus(), "dalsi");
    user.click("kod").press("DEL");
    EXPECT_EQ(user.text("kod"), "");
    user.press("ESC", "ENTER");
    EXPECT_EQ(user.focus(), "kod");
}

// By hand: whether the table holds 1,000 rows or 1,002 (beyond the size at which the list is read without a
// copy), the deleted 01ABD02 is never offered: "abd1", which begins no code, narrows to ABD0 alone.
TEST_F(TypedCodeNarrowing, ADeletedCodeIsNotOfferedInASmallOrALargeTable) {
    Cursor deleted = partners.openAgain("partner");
    ASSERT_TRUE(deleted.seek("01", "ABD02"));
    deleted.remove();
    for (const int rows : {1000, 1002}) {
        while (partners.rowCount() < rows)
            partners.insert({{jednno, "03"}, {kod, "P" + zeroPadded(partners.rowCount(), 5)}});
        show(box().predpona("01").isupper());
        user.type("kod", "abd1").press("ENTER");
        EXPECT_EQ(offered(), QStringList{"ABD0"}) << rows;
        user.press("ESC");
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
