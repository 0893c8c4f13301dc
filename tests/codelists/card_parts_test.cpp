/*
 * Tests the parts of a code list card that hold rows of other tables: a side list of contacts,
 * edited in a dialog, and a page of properties. Card and ContactDialog are small classes built on
 * baseedit and detpol, and the fixture registers them under the names by which they are opened.
 * Contacts confirmed in the dialog wait in the card until it is saved, and are then written with
 * it or not at all. A dialog given a live table writes its row at once instead.
 */
#include "code_lists_test.h"
#include "codelists/details/detpol.h"
#include "codelists/details/side_list.h"
#include "codelists/editors/baseedit.h"
#include "codelists/editors/opening.h"
#include "codelists/properties/vlastnosti.h"
#include "handles/obkont.h"
#include "handles/sypres.h"
#include "handles/syprop.h"
#include "handles/sypval.h"
#include "platform/tables/rules.h"

namespace tavelorn {
namespace {

struct ContactDialog : detpol {
    // The key check on the name is what refuses a second Adam in the list while the dialog is
    // still open.
    explicit ContactDialog(const DetailCall& call) : detpol(call, "Kontakt", KeyCheck{obkont::kontakt}) {}
    Layout fields() override {
        return Form{{"Jméno", field(obkont::kontakt)}, {"Telefon", field(obkont::telefon)}};
    }
};

/// A location with contacts, as if it were a partner.
struct Card : baseedit {
    explicit Card(const EditorCall& call) : baseedit(call, "Karta", KeyCheck{skjelo::lokace}) {}
    Layout fields() override {
        // The table is opened through the card's own unit, so its rows share the fate of the
        // card's save. The links fill prno with a constant and prkod with the card's code, so
        // contacts follow the code that the card is saved under.
        SideList& contacts = sideList("kontakty", unit().open(obkont::table, "partner"))
                                 .linked(obkont::prno, "01")
                                 .linked(obkont::prkod, skjelo::lokace)
                                 .editedIn("contact");
        contacts.grid().showing({}).columns(
            {column("Jméno", obkont::kontakt), column("Telefon", obkont::telefon)});
        return Column{Form{{"Kód", field(skjelo::lokace)}},
                      Pages{Page{"Kontakty", contacts},
                            Page{"Vlastnosti", make<vlastnosti>("SKJELO", skjelo::lokace)}}};
    }
    // Throwing here makes a save fail on demand: code XX is refused, any other passes.
    void ulozakce() override {
        if (record()[skjelo::lokace] == "XX")
            throw Error("Disk je plný.");
    }
};

struct Cards : CodeListsTest {
    Cards() {
        // The names must match their users: open() asks for card, and the side list's editedIn for
        // contact.
        registerEditor<Card>(registry(), "card");
        registerDetail<ContactDialog>(registry(), "contact");
    }
    User& open(EditMode mode) {
        return user.start([=, this] { openEditor("card", locations(), {.mode = mode}); });
    }
    User& addContact(const QString& name) {
        return user.click("kontakty.novy").type("kontakt", name).click("Ulož");
    }
    // Reads through a cursor of its own, so it shows what is stored and not what waits in a
    // window. A cancelled row is still listed, with zrušen after its name.
    static QStringList storedContacts() {
        QStringList found;
        for (const Record& row : openTable(obkont::table, "partner").all())
            found << row[obkont::prkod] + " " + row[obkont::kontakt] +
                         (row[obkont::zruseno] ? " zrušen" : "");
        return found;
    }
};

TEST_F(Cards, SideRowsAreSavedWithTheCardOrNotAtAll) {
    open(EditMode::New).click("kontakty.oprav").sees("není vybrán").click("OK");
    addContact("Adam");
    // Omyl was never stored, so cancelling it removes it altogether; Eva, cancelled further down
    // after a save, stays in the table marked as zrušen.
    addContact("Omyl").click("kontakty.zrus");
    addContact("Adam").sees("již existuje").click("OK").type("kontakt", "Eva").click("Ulož");
    user.click("kontakty.novy").type("kontakt", "Nikdo").press("ESC");
    EXPECT_THAT(user.column("kontakty.radky", "Jméno"), ElementsAre("Adam", "Eva"));

    // The failed save must leave the window and its contacts as they were, since the next one only
    // changes the code and expects both rows under 00.
    user.type("lokace", "XX").click("Uložit").sees("Disk je plný").click("OK");
    EXPECT_THAT(storedContacts(), ElementsAre());
    user.type("lokace", "00").click("Uložit");
    EXPECT_THAT(storedContacts(), ElementsAre("00 Adam", "00 Eva"));

    // Code 00 sorts before 01, so the editor now opens the card just saved. The first ESC asks
    // about unsaved changes and the second returns to the card.
    open(EditMode::Edit)
        .pick("kontakty.radky", "Eva")
        .click("kontakty.zrus")
        .press("ESC")
        .sees("nejsou uloženy");
    user.press("ESC")
        .click("kontakty.oprav")
        .type("kontakt", "Alan")
        .click("Ulož")
        .type("lokace", "0")
        .click("Uložit");
    // The code went from 00 to 0 in the same save, and both contacts moved with it, the cancelled
    // one too.
    EXPECT_THAT(storedContacts(), ElementsAre("0 Alan", "0 Eva zrušen"));

    open(EditMode::View).doubleClickRow("kontakty.radky", 0);
    EXPECT_TRUE(user.isReadOnly("kontakt"));
    user.click("Skonči");
    EXPECT_FALSE(user.isVisible("kontakty.novy"));
}

TEST_F(Cards, RefusedSideRowIsNamedAndHoldsTheWholeCardBack) {
    // The rule runs before a contact is written and lets Adam through, so the refusal comes from
    // one row of two.
    rules::bind(obkont::table, {.before = [](const RowWrite& write) {
                    if ((*write.row)[obkont::kontakt] == "Eva")
                        throw Error("Eva nesmí.");
                }});
    open(EditMode::New).type("lokace", "02");
    addContact("Adam");
    addContact("Eva").click("Uložit").sees("Eva nesmí").click("OK").sees("nepodařilo uložit");
    user.sees("seznamu „Kontakty“ nelze zapsat").click("OK");
    // Neither the location nor Adam, who broke no rule, may remain after the refusal.
    EXPECT_FALSE(locations().seek("02"));
    EXPECT_THAT(storedContacts(), ElementsAre());
    user.click("kontakty.zrus").click("Uložit");
    EXPECT_THAT(storedContacts(), ElementsAre("02 Adam"));
}

TEST_F(Cards, RowOfALiveTableIsCheckedAndWrittenAtOnce) {
    bool agrees = false;
    // The routine captures agrees by reference, so changing the variable later turns its answer
    // without registering it again.
    registry().routine("Kontrola", [&](const QString&) { return agrees; });
    firm.set("KONTRAKCE", "Kontrola", {"OB", "KONT"});
    open(EditMode::Edit).start([] {
        Window::active()
            ->createDetail<ContactDialog>("detail", DetailCall{openTable(obkont::table), true})
            ->show();
    });
    user.type("kontakt", "Adam").click("Ulož");
    EXPECT_THAT(storedContacts(), ElementsAre());
    agrees = true;
    user.click("Ulož");
    // The space before the name is an empty prkod: no side list links this row to a card.
    EXPECT_THAT(storedContacts(), ElementsAre(" Adam"));
    EXPECT_EQ(openTable(obkont::table)[obkont::nrrec], 1);
}

TEST_F(Cards, PropertiesShareValuesAndNeedTheirRight) {
    Cursor properties = openTable(syprop::table);
    const auto define = [&](const QString& code, const QString& text, const QString& pattern,
                            const QString& right) {
        properties.insert({{syprop::cisel, "SKJELO"},
                           {syprop::vlastn, code},
                           {syprop::popis, text},
                           {syprop::vyberci, pattern},
                           {syprop::pravo, right}});
    };
    // ASTENY has no values of its own and names BARVA as the source of its choices, while TREZOR
    // asks for a right that the user lacks.
    define("BARVA", "Barva vrat", "", "");
    define("ASTENY", "Barva zdi", "BARVA", "");
    define("TREZOR", "Trezor", "", "TREZOR");
    for (const auto& [code, text] : {std::pair{"M", "modrá"}, {"Z", "zelená"}})
        openTable(sypval::table)
            .insert({{sypval::cisel, "SKJELO"},
                     {sypval::vlastn, "BARVA"},
                     {sypval::vkod, code},
                     {sypval::popis, text}});

    // M is picked before any property is chosen, so it goes to the row on which the page opens,
    // Barva vrat.
    open(EditMode::Edit).page("Vlastnosti").pick("vlkod", "M").pick("vlastn", "Barva zdi").pick("vlkod", "Z");
    EXPECT_EQ(user.text("dtext"), "zelená");
    user.pick("vlastn", "Trezor");
    EXPECT_FALSE(user.isEnabled("vlkod"));
    user.click("Uložit");

    QStringList stored;
    for (const Record& row : openTable(sypres::table, "vlastnost").startingWith("SKJELO", "01"))
        stored << row[sypres::vlastn] + "=" + row[sypres::vkod];
    // The stored rows come by property code, ASTENY first, while the page shows Barva vrat first.
    // TREZOR, left without a value, has no row.
    EXPECT_THAT(stored, ElementsAre("ASTENY=Z", "BARVA=M"));
    open(EditMode::Edit).page("Vlastnosti");
    EXPECT_THAT(user.column("vlastn", "Hodnota"), ElementsAre("modrá", "zelená", ""));
}

} // namespace
} // namespace tavelorn
