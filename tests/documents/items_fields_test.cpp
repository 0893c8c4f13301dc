/*
 * Runs the checks behind the identifying fields of a document item (code, location, type and
 * description) on the fixture's new goods item of an issued invoice. Some tests call the hooks
 * directly: they set a value in `line`, pass `entry`, which works on that line, and read the
 * result from `line`, `entry` and the last notice. The others put the fields in a window and drive
 * the focus, to see which hook runs when a field is left and where the focus goes next. Those must
 * prepare `line` before `itemWindow` takes it over, and they read the outcome from the window's
 * record.
 */
#include "documents/fields/item_control.h"
#include "documents/fields/items/identity_fields.h"
#include "documents/fields/items/item_identity.h"
#include "handles/card_fields.h"
#include "handles/skcisl.h"
#include "handles/skpkod.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "items_fixture.h"

namespace tavelorn {
namespace {

using namespace skuchb;

TEST_F(ItemFields, ACodeIsFoundByItsCodeItsBarCodeOrAPartnersCode) {
    // The card's own location is 02 while the line starts at 01, so the location afterwards tells
    // whether the found card moved it.
    books.addItem("A3", {{card_fields::eankod, "859"}, {card_fields::prolok, "02"}});
    books.unit("FV")
        .open(skpkod::table)
        .insert({{skpkod::kod, "A3"}, {skpkod::prkod, "ALFA"}, {skpkod::pkod, "X-7"}});
    // This row has `zruseno` set. X-8 is expected to find nothing and to leave the location alone.
    books.unit("FV")
        .open(skpkod::table)
        .insert({{skpkod::kod, "A2"}, {skpkod::pkod, "X-8"}, {skpkod::zruseno, true}});
    const struct {
        const char* typed;
        bool czechKeyboard;
        bool blockedLocation;
        std::optional<QString> code;
        const char* location;
    } cases[] = {
        {"A3", false, false, "A3", "02"},
        {"A3", false, true, "A3", "01"}, // the user may not move the location
        {"859", false, true, "A3", "01"},
        {"X-7", false, true, "A3", "02"}, // a partner's code is not bound by that
        {"X-8", false, false, std::nullopt, "01"},
        {"áří", false, false, std::nullopt, "01"},
        {"áří", true, false, "A3", "02"}, // 859 typed through a Czech keyboard
        {"A9", true, false, std::nullopt, "01"},
    };
    for (const auto& each : cases) {
        firm.set("CZEAN", each.czechKeyboard, {"SK"});
        firm.set("BLOKLOKACE", each.blockedLocation, {"SK"});
        // The location is put back for each case, since a code found in the round before may have
        // left 02 there, which would pass for the result of this one.
        line.set(lokace, "01");
        EXPECT_EQ(findCode(entry, each.typed), each.code) << each.typed;
        EXPECT_EQ(line[lokace], each.location) << each.typed;
    }
    // Each accented letter stands for the digit on its key: ě is 2, š is 3, é is 0. The capital Š
    // gives 3 as well, while the hyphen and X pass through unchanged. In the same way áří above
    // reads as 8, 5, 9.
    EXPECT_EQ(fromCzechKeyboard("+ěščřžýáíé-ŠX"), "1234567890-3X");
}

TEST_F(ItemFields, InTransfersAndAssembliesAFoundCodeKeepsTheLocation) {
    books.addItem("A3", {{card_fields::prolok, "02"}});
    // FV is the counter-example: the same card moves the location there, so the 01 of the other
    // two comes from their module and not from the card.
    for (const auto& [module, location] : {std::pair{"FV", "02"}, {"SP", "01"}, {"JM", "01"}}) {
        // The module belongs to the document, so each case needs a document and an item of its
        // own; the fixture's `newItem` makes items of the invoice only.
        EditedDocument other(books.unit(module));
        other.newCopies();
        Record item = other.items().newRecord();
        item.set({{typ, "SK"}, {lokace, "01"}, {skstr, false}, {ucstr, false}});
        EditedItem found{other, item};
        EXPECT_EQ(findCode(found, "A3"), "A3");
        EXPECT_EQ(item[lokace], location) << module;
    }
}

// Worked by hand: A3 is received at 03 and issued from 02, A4 names neither; an issue of A3 goes from 02,
// a receipt of it to 03, and A4 keeps the item's 01 either way.
TEST_F(ItemFields, AReceiptTakesTheReceivingLocationAndAnIssueTheIssuingOne) {
    books.addItem("A3", {{card_fields::prolok, "02"}, {card_fields::naklok, "03"}});
    books.addItem("A4", {{card_fields::prolok, ""}, {card_fields::naklok, ""}});
    for (const auto& [code, receipt, location] :
         {std::tuple{"A3", false, "02"}, {"A3", true, "03"}, {"A4", false, "01"}, {"A4", true, "01"}}) {
        // `skstr` decides the direction: true is a receipt, false an issue. The location is reset
        // along with it, because the A4 cases expect 01 to survive and would otherwise find the 03
        // of the case before.
        line.set({{lokace, "01"}, {skstr, receipt}});
        EXPECT_EQ(findCode(entry, code), code);
        EXPECT_EQ(line[lokace], location) << code << (receipt ? " received" : " issued");
    }
}

TEST_F(ItemFields, AFoundCodeFillsTheItemAndAnUnknownOneIsBlanked) {
    line.set(kod, "A1");
    ASSERT_TRUE(acceptCode(entry));
    // An accepted code also becomes the entry's `puvodni`, the value the field is put back to when
    // it is entered again after a refusal.
    EXPECT_EQ(entry.puvodni, Value("A1"));
    EXPECT_EQ(line[kod], "A1");
    EXPECT_FALSE(line[dphkod].isEmpty()) << "filled from the card";

    line.set(kod, "A9");
    EXPECT_FALSE(acceptCode(entry));
    EXPECT_EQ(lastNotice(), "Položka s tímto kódem v číselníku není.");
    EXPECT_EQ(line[kod], "");

    // The entry works on `line` itself, so assigning a new item changes what it edits. Its
    // `puvodni` does not follow and is emptied by hand, or a value of the goods item would carry
    // over.
    line = newItem("NE");
    entry.puvodni = QString();
    EXPECT_FALSE(acceptCode(entry)) << "a text item needs its text";
    EXPECT_EQ(lastNotice(), "Textová položka musí mít text.");
    // For a text item the code field holds free text, so a word that is on no card is accepted.
    line.set(kod, "cokoli");
    EXPECT_TRUE(acceptCode(entry));
}

TEST_F(ItemFields, GoodsWithoutTheirGroupAreRefusedAndAnotherLocationHasItsOwnStockPrice) {
    // A card without its group is found, yet refused with a notice of its own; the code is blanked
    // just as an unknown one is.
    books.addItem("A5", {{card_fields::kodz, ""}});
    line.set(kod, "A5");
    EXPECT_FALSE(acceptCode(entry));
    EXPECT_EQ(lastNotice(), "Položka nemá účetní skupinu, a proto ji nelze použít na dokladech.");
    EXPECT_EQ(line[kod], "");

    // One piece of A1 received at 02 for 40 gives that location a stock price of its own, which
    // accepting the location must bring into `sklcena`.
    books.write("FP", {{"A1", 1, 40, "02"}});
    line.set(kod, "A1");
    ASSERT_TRUE(acceptCode(entry));
    // A direct call skips the entering of the field, so the old location is noted here by hand.
    // Once accepted, 02 takes its place.
    entry.puvodni = line[lokace];
    line.set(lokace, "02");
    EXPECT_TRUE(acceptLocation(entry));
    EXPECT_EQ(entry.sklcena, 40_d);
    EXPECT_EQ(entry.puvodni, Value("02"));
}

TEST_F(ItemFields, TheFieldsFindTheirHooksThroughTheItemWindow) {
    const std::shared_ptr<TestItemWindow> window = itemWindow(Form{{"Typ", field<ItemTextBox>(typ)},
                                                                   {"Kód", field<ItemTextBox>(kod)},
                                                                   {"Popis", field<ItemTextBox>(popis)}});
    // The path joins the public name of the document window and `polobj`, the name under which the
    // fixture opens the item window. A hook reaches its item by such a path, so both names must
    // agree with the fixture.
    EXPECT_EQ(editedItemOf("FV0100000000.polobj"), &window->itemEntry());
    EXPECT_TRUE(window->control(kod).enterValue("A1"));
    EXPECT_EQ(window->record()[kod], "A1");
    EXPECT_FALSE(window->record()[dphkod].isEmpty());

    EXPECT_FALSE(window->control(kod).enterValue("A9"));
    EXPECT_EQ(lastNotice(), "Položka s tímto kódem v číselníku není.");
    EXPECT_TRUE(window->control(popis).enterValue("bez háčku")) << "a field without its hook takes anything";
}

TEST_F(ItemFields, AFieldThatGetsTheFocusBackWithinItsEntryShowsTheValueItBeganWith) {
    const std::shared_ptr<TestItemWindow> window = itemWindow(Form{{"Kód", field<ItemTextBox>(kod)}});
    Control& code = window->control(kod);
    ASSERT_TRUE(code.enterValue("A1"));
    ASSERT_TRUE(code.setFocus());
    EXPECT_EQ(window->itemEntry().puvodni, Value("A1"));
    // These calls replay one by one what happens around a message: a bad value, a refused check,
    // and the focus coming back before the entry has ended. The field must then show A1, neither
    // the refused A9 nor a blank.
    code.setValue("A9");
    EXPECT_FALSE(code.validate());
    code.enter(); // back from the message
    EXPECT_EQ(window->record()[kod], "A1");
}

// The user who goes from a code that is not in the list to the type is let go there without a word; the code
// is checked when the field is left the next time.
TEST_F(ItemFields, AnUnknownCodeLetsTheUserGoToTheTypeFirst) {
    const std::shared_ptr<TestItemWindow> window = itemWindow(
        Form{{"Typ", field<ItemTextBox>(typ)}, {"Kód", field<polkod>(kod)}, {"Popis", field(popis)}});
    Control& code = window->control(kod);
    ASSERT_TRUE(window->focus().moveTo(code));
    code.change("A9");
    EXPECT_TRUE(window->focus().moveTo(window->control(typ)));
    EXPECT_EQ(lastNotice(), "");
    EXPECT_EQ(window->record()[kod], "A9");

    // Nothing is typed this time. The check put off by going to the type is still due, although
    // the value has not changed since the field was entered again.
    ASSERT_TRUE(window->focus().moveTo(code));
    EXPECT_FALSE(window->focus().moveTo(window->control(popis)));
    EXPECT_EQ(window->focus().current(), &code);
    EXPECT_EQ(lastNotice(), "Položka s tímto kódem v číselníku není.");
    EXPECT_EQ(window->record()[kod], "");
}

TEST_F(ItemFields, TheGoodsOfADocumentComeFromOneCountry) {
    books.addItem("A3", {{card_fields::zemep, "CZ"}});
    books.addItem("A4", {{card_fields::zemep, "DE"}});
    allow("SPOLZEME");
    // With no country noted yet, the first goods decide it: A3 sets CZ, and A4 from DE is then
    // measured against that.
    entry.zemepuvodu = QString();
    line.set(kod, "A3");
    ASSERT_TRUE(acceptCode(entry));
    // The order matters: `acceptCode` first fills the item from its card, then this second check
    // compares the item with the rest of the document.
    EXPECT_TRUE(acceptCodeForDocument(entry));
    line.set(kod, "A4");
    ASSERT_TRUE(acceptCode(entry));
    // The expected message is announced beforehand, because it comes up inside the call that
    // follows.
    user.expect("jiné země, než je země původu dokladu (CZ)");
    EXPECT_FALSE(acceptCodeForDocument(entry));
    EXPECT_EQ(entry.zemepuvodu, "CZ") << "the first one set it";
}

TEST_F(ItemFields, AnUnknownCodeOffersTheListOfGoods) {
    const std::shared_ptr<TestItemWindow> window =
        itemWindow(Form{{"Kód", field<polkod>(kod), make<polcisel>()}});
    // The picker beside the code makes no difference here: the refusal ends with the notice and a
    // blank code, as it does without one.
    EXPECT_FALSE(window->control(kod).enterValue("A9"));
    EXPECT_EQ(lastNotice(), "Položka s tímto kódem v číselníku není.")
        << "a window that is not modal cannot wait";
    EXPECT_EQ(window->record()[kod], "");
}

TEST_F(ItemFields, AWorkerInAHurryGoesFromTheCodeToTheQuantity) {
    firm.set("ZRYCHLENI", true, {"FV"});
    const std::shared_ptr<TestItemWindow> window = itemWindow(Form{
        {"Kód", field<polkod>(kod), make<polcisel>()}, {"Popis", field(popis)}, {"Množství", field(mnoz)}});
    window->control(kod).setFocus();
    window->control(kod).change("A1");
    EXPECT_TRUE(window->focus().step());
    EXPECT_EQ(window->focus().current(), &window->control(mnoz));

    // The window stays open while the setting changes, so the rule has to be read when the field
    // is left, not when the window is built. A2 is typed to give the field a real change.
    firm.set("ZRYCHLENI", false, {"FV"});
    window->control(kod).setFocus();
    window->control(kod).change("A2");
    EXPECT_TRUE(window->focus().step());
    EXPECT_EQ(window->focus().current(), &window->control(popis)) << "past the picker";
}

// The shortcut is for items of the stock side: one on the accounting side goes on past the picker as usual.
TEST_F(ItemFields, AnItemOnTheAccountingSideTakesNoShortcut) {
    firm.set("ZRYCHLENI", true, {"FV"});
    // This must precede `itemWindow`, which takes the line as it is. The rest of the setup is that
    // of the hurried case above, so the stop at the description is due to this side alone.
    line.set(ucstr, true);
    const std::shared_ptr<TestItemWindow> window = itemWindow(Form{
        {"Kód", field<polkod>(kod), make<polcisel>()}, {"Popis", field(popis)}, {"Množství", field(mnoz)}});
    window->control(kod).setFocus();
    window->control(kod).change("A1");
    EXPECT_TRUE(window->focus().step());
    EXPECT_EQ(window->focus().current(), &window->control(popis));
}

TEST_F(ItemFields, ANewTypeClearsTheItemAndATextItemHasNoLocation) {
    line.set(kod, "A1");
    acceptCode(entry);
    line.set(typ, "NE");
    EXPECT_TRUE(acceptType(entry));
    EXPECT_EQ(line[kod], "");
    EXPECT_FALSE(entry.locationEnabled);

    books.changeUnit("FV", {{syjedn::bezdod, false}});
    // A second document is opened after the unit was changed, since the fixture made `invoice`
    // before that.
    EditedDocument again{books.unit("FV")};
    again.newCopies();
    Record item = again.items().newRecord();
    EditedItem other{again, item};
    item.set(typ, "SK");
    EXPECT_FALSE(acceptType(other)) << "goods of such a unit come on delivery notes";
    EXPECT_TRUE(lastNotice().startsWith("Fakturovat zboží"));
}

TEST_F(ItemFields, ATypedDescriptionFindsItsGoodsAndTheDescriptionTakenStays) {
    // The card holds the description twice, as written and in capitals. The lower-case text typed
    // below matches the capitals, and the item then takes the written form.
    books.addItem("B7", {{skcisl::popis, "Barva bílá"}, {skcisl::upopis, "BARVA BÍLÁ"}});
    books.write("FP", {{"B7", 4, 50}});
    const std::shared_ptr<TestItemWindow> window =
        itemWindow(Form{{"Popis", field<polpopis>(popis)}, {"Kód", field(kod)}});
    Control& description = window->control(popis);
    description.setFocus();
    description.change(QString("barva bílá"));
    ASSERT_TRUE(window->focus().step());
    EXPECT_EQ(window->record()[kod], "B7") << "the goods of that description, in capitals";
    EXPECT_EQ(window->itemEntry().sklcena, 50_d);
    EXPECT_EQ(window->itemEntry().puvodni, Value("Barva bílá")) << "the description as the card gives it";

    description.setFocus();
    description.change(QString("Šrouby z krabice"));
    window->control(kod).setFocus();
    EXPECT_EQ(window->record()[popis], "Šrouby z krabice") << "an item with a code takes any text";
}

} // namespace
} // namespace tavelorn
