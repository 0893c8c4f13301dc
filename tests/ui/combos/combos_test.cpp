#include "../ui_test.h"
#include "core/open_tables.h"
#include "handles/overcisl.h"
#include "platform/files/files.h"
#include "platform/tables/work_areas.h"
#include "ui/combos/novecombo.h"
#include "ui/combos/overtext.h"
#include "vehicle_list.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

constexpr Field<QString> jednno{"JEDNNO"}, kod{"KOD"}, nazev{"NAZEV"};

FieldDefinition text(const QString& name, int width) {
    return {name, FieldType::Text, width};
}

// The last code, 01ABE, is there to be deleted: the cursor still stands on the row inserted last
// when remove is called. The table therefore holds a deleted key between 01ABD02 and 01XYZ, which
// no list may offer and which typing must not accept.
struct Combos : UiTest {
    Combos() {
        for (const QString code : {"01ABC01", "01ABD02", "01ABD0", "01XYZ", "02ABX", "01ABE"})
            partners.insert({{jednno, code.left(2)}, {kod, code.mid(2)}, {nazev, "Firma " + code.mid(2)}});
        partners.remove();
    }

    template <class Kind>
    auto& partnerBox() {
        // The columns are given with kod first, which offered relies on when it takes row[0] as
        // the code.
        return field<Kind>("kod").from([this] { return partners.openAgain("partner"); }, {kod, nazev});
    }
    void show(Control& box) { open("Okno", {}, Form{{"Partner", box}, {"Další", field("dalsi")}}); }
    QStringList offered(const QString& box = "kod") {
        QStringList codes;
        for (const QStringList& row : user.rows(box))
            codes << row[0];
        return codes;
    }

    // The key is the unit in two characters and then the code padded to ten, so 01ABD0 sorts
    // before 01ABD02 although it was inserted after it.
    Cursor partners = makeScratchTable({text("JEDNNO", 2), text("KOD", 10), text("NAZEV", 30)},
                                       {{"PARTNER", "JEDNNO+KOD"}});
};

TEST_F(Combos, OfASmallListOfferTheRowsThatPassNowAndKeepAnyStoredCode) {
    QString unit = "01";
    QStringList validated;
    // The condition is asked for again whenever the list is built, so changing unit from 01 to 02
    // below changes the rows offered without a new box.
    maincombo& box = partnerBox<maincombo>().dbfiltr([&] { return Formula("jednno = u").with("u", unit); });
    // STARY is in no row, yet the box keeps it. A code without a row has no chosenRow, so the
    // validation must test for null before it reads the name.
    box.initially("STARY").valid([&] { validated << (box.chosenRow() ? (*box.chosenRow())[nazev] : "nic"); });
    show(box);
    EXPECT_EQ(user.text("kod"), "STARY");
    EXPECT_THAT(offered(), ElementsAre("ABC01", "ABD0", "ABD02", "XYZ"));
    // Picking XYZ validates with its row; after Delete the box has no row, so going to dalsi adds
    // "nic". The order of the two entries shows that the old row is not kept.
    user.pick("kod", "XYZ").press("DEL").click("dalsi");
    EXPECT_THAT(validated, ElementsAre("Firma XYZ", "nic"));
    unit = "02";
    EXPECT_THAT(offered(), ElementsAre("ABX"));
    user.closeWindow();
}

TEST_F(Combos, DifferInWhatDeleteDoes) {
    int validations = 0;
    show(partnerBox<polecombo>().initially("XYZ").valid([&] { ++validations; }));
    // In a polecombo Delete empties the box without a validation; the cislcombo below ignores
    // Delete and keeps XYZ.
    user.press("DEL");
    EXPECT_EQ(user.text("kod"), "");
    EXPECT_EQ(validations, 0);
    user.closeWindow();

    show(partnerBox<cislcombo>().sqlorder("kod DESC").dbfiltr("jednno = '01'").initially("XYZ"));
    EXPECT_EQ(user.press("DEL").text("kod"), "XYZ");
    EXPECT_THAT(offered(), ElementsAre("XYZ", "ABD02", "ABD0", "ABC01"));
}

// A list that no row passes offers nothing to choose (Delete empties the box), and the work area selected
// before the focus is selected again after it.
TEST_F(Combos, OfAnArrayOfferNothingWhenNoRowPassesAndGiveTheSelectionBack) {
    Cursor other = makeScratchTable({text("X", 1)});
    // OpenF selects the table under the alias jiny for as long as this object lives; the selection
    // is read back in capitals.
    const OpenF selected{"jiny", std::move(other)};
    show(partnerBox<polecombo>().dbfiltr("jednno = '99'"));
    EXPECT_TRUE(offered().empty());
    user.press("ESC").click("dalsi");
    EXPECT_EQ(workAreas::selected(), "JINY");
    user.closeWindow();
}

TEST_F(Combos, ForTypingHoldAWrongCodeAndOfferTheNearestOnes) {
    // The prefix 01 is put before the upper-cased text to form the key that is looked up, so abd1
    // is sought as 01ABD1.
    show(partnerBox<novecombo>().predpona("01").isupper().dbfiltr("kod <> 'XYZ'"));
    // With XYZ barred by the condition and ABE deleted, these are all the codes of unit 01 that
    // can be offered. 01ABD1 shares 01ABD with its neighbour and narrows to two codes, 01ABC9
    // shares 01ABC and narrows to one, and 01ABX shares 01AB, which all three have. The deleted
    // abe and the barred xyz are refused like codes that never existed, and the quote with a plus
    // is plain text.
    const QStringList all{"ABC01", "ABD0", "ABD02"};
    for (const auto& [typed, nearest] :
         std::vector<std::pair<QString, QStringList>>{{"abd1", {"ABD0", "ABD02"}},
                                                      {"abc9", {"ABC01"}},
                                                      {"abx", all},
                                                      {"abe", all},
                                                      {"xyz", all},
                                                      {"\"+", all}}) {
        user.type("kod", typed).press("ENTER");
        EXPECT_EQ(user.focus(), "kod") << typed;
        EXPECT_EQ(offered(), nearest) << typed;
        // Esc closes the dropped list, so that the next round types into the box and not into the
        // list.
        user.press("ESC");
    }
    // After the refusal the list offers ABD0 and ABD02. Down reaches the second, the first Enter
    // takes it and the next one leaves the box.
    user.type("kod", "abd1").press("ENTER", "DOWN").press("ENTER", "ENTER");
    EXPECT_EQ(user.text("kod"), "ABD02");
    EXPECT_EQ(user.focus(), "dalsi");
    // ABD0 is a whole code and is accepted at once, although ABD02 begins with it too.
    EXPECT_EQ(user.type("kod", "abd0").press("ENTER").focus(), "dalsi");
    // Without iprazdne an emptied box is refused, so Enter leaves the focus where it is.
    EXPECT_EQ(user.click("kod").press("DEL", "ESC", "ENTER").focus(), "kod");
}

// By hand, in unit 01 without a condition: 01ZZ is above every key of the unit and shares only 01 with 01XYZ
// before it (and 0 with 02ABX after it), so every code of 01 is offered; 01XZ shares 01X with 01XYZ. Without
// a prefix, Q shares nothing with 02ABX before it and the end after it: every row of the table is offered.
TEST_F(Combos, ForTypingBeyondTheLastKeyOfferWhatSharesABeginningWithIt) {
    show(partnerBox<novecombo>().predpona("01").isupper());
    for (const auto& [typed, nearest] : std::vector<std::pair<QString, QStringList>>{
             {"zz", {"ABC01", "ABD0", "ABD02", "XYZ"}}, {"xz", {"XYZ"}}}) {
        user.type("kod", typed).press("ENTER");
        EXPECT_EQ(user.focus(), "kod") << typed;
        EXPECT_EQ(offered(), nearest) << typed;
        user.press("ESC");
    }
    user.closeWindow();

    show(partnerBox<novecombo>().isupper());
    user.type("kod", "q").press("ENTER");
    EXPECT_EQ(offered(), (QStringList{"ABC01", "ABD0", "ABD02", "XYZ", "ABX"}));
}

TEST_F(Combos, ForTypingNarrowAListInAnotherOrderToo) {
    // The shown order differs from the key order. Narrowing must still go by the key, where 01ABD1
    // shares 01ABD with two codes, and the result is then shown by name from the last: ABD02
    // before ABD0.
    show(partnerBox<novecombo>().predpona("01").sqlorder("nazev DESC").iprazdne());
    EXPECT_EQ(user.press("ENTER").focus(), "dalsi");
    user.type("kod", "ABD1").press("ENTER");
    EXPECT_THAT(offered(), ElementsAre("ABD02", "ABD0"));
}

TEST_F(Combos, ForTypingReadOnlyTheNeighbourhoodOfTheCode) {
    for (int number = 0; number < 5000; ++number)
        partners.insert({{jednno, "01"}, {kod, "P" + zeroPadded(number, 4)}});
    int read = 0;
    // The condition lets every row pass and merely counts how many rows it was asked about, which
    // measures how much of the table the combo reads.
    show(partnerBox<novecombo>().predpona("01").only([&](const Record&) { return ++read > 0; }));
    // P400 begins the ten codes P4000 to P4009, and the keys end on the second of them. The bound
    // of 1500 lies far below the more than 5000 rows, so reading the whole table would fail.
    user.type("kod", "P400").press("DOWN", "DOWN", "ENTER");
    EXPECT_EQ(user.text("kod"), "P4001");
    EXPECT_LT(read, 1500);
    user.closeWindow();
}

// Adds the vehicle list to the partner table; both gives the texts of the two boxes joined by a
// slash, so one comparison covers the pair that a suggestion fills.
struct Suggestions : Combos {
    Suggestions() { addVehicleList({{"1A1", "Novák"}, {"2B2", "Beneš"}, {"3C3", "Janovec"}}); }

    QString both() { return user.text("kod") + '/' + user.text("dalsi"); }
};

TEST_F(Suggestions, FillBothFieldsAndCanBeAddedTo) {
    show(field<overtext>("kod").suggests("SPZ", "RIDIC").fills("dalsi", "SPZ"));
    // The text is sought anywhere in the driver's name and in either case: NOV finds Novák and
    // Janovec. The rows offered begin with the plate, not with the driver.
    user.type("NOV");
    EXPECT_THAT(offered(), ElementsAre("1A1", "3C3"));
    // Moving in the list already fills both boxes, before anything is confirmed.
    user.press("DOWN");
    EXPECT_EQ(both(), "Janovec/3C3");
    user.press("ESC").type("kod", "ben").click("Vybrat");
    EXPECT_EQ(both(), "Beneš/2B2");
    // Tab keeps the typed text and takes no suggestion, so the plate from the previous choice
    // stays.
    user.type("kod", "Nov").press("TAB");
    EXPECT_EQ(both(), "Nov/2B2");

    // Leaving the add window by Skončit must write nothing: the list still has its three vehicles.
    user.type("kod", "Král").click("Přidat").click("Skončit");
    EXPECT_EQ(openTable("SPOL\\SPZ").rowCount(), 3);
    // Nobody matches Král, so Down opens the add window instead of moving in a list. The saved row
    // then fills both boxes.
    user.type("kod", "Král").press("DOWN").type("spz", "4D4").click("Přidat");
    EXPECT_EQ(both(), "Král/4D4");
    EXPECT_EQ(openTable("SPOL\\SPZ").rowCount(), 4);
}

// By hand: "a" in the responsible person's box offers Adam and Jana, who contain it in either case; leaving
// it by Tab keeps "a", and "nov" in the driver's box then offers the plates of its own list, whose Enter
// fills the driver and the plate.
TEST_F(Suggestions, OfTwoBoxesOnOneWindowEachOfferTheirOwnList) {
    // The fixture has already created the folder and its OVERCISL, so the second list needs just a
    // describing row and a file of its own.
    Database& folder = Database::at("SPOL\\");
    folder.open("OVERCISL")
        .insert({{overcisl::ciselnik, "ZODPOVED"}, {overcisl::pole1, "ZODPOVED"}, {overcisl::len1, 20}});
    folder.create({"ZODPOVED", {text("ZODPOVED", 20)}});
    for (const char* name : {"Adam", "Petr", "Jana"})
        folder.open("ZODPOVED").insert({Change::named("ZODPOVED", QString(name))});
    open("Okno", {},
         Form{{"Odpovídá", field<overtext>("odpov").suggests("ZODPOVED", "ZODPOVED")},
              {"Partner", field<overtext>("kod").suggests("SPZ", "RIDIC").fills("dalsi", "SPZ")},
              {"Další", field("dalsi")}});
    user.type("odpov", "a");
    EXPECT_THAT(offered("odpov"), ElementsAre("Adam", "Jana"));
    user.press("TAB").type("kod", "nov");
    EXPECT_THAT(offered("kod"), ElementsAre("1A1", "3C3"));
    user.press("ENTER");
    EXPECT_EQ(both(), "Novák/1A1");
    EXPECT_EQ(user.text("odpov"), "a");
}

TEST_F(Suggestions, OfAnUnknownListLeaveAPlainTextBox) {
    // The fixture describes SPZ alone in OVERCISL. For a list that is not there, Down and Enter
    // leave the text as typed and fill nothing.
    show(field<overtext>("kod").suggests("ZODPOVED", "ZODPOVED"));
    user.type("a").press("DOWN", "ENTER");
    EXPECT_EQ(both(), "a/");
}

} // namespace
} // namespace tavelorn
