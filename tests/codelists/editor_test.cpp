/*
 * Checks what the editors have in common, mostly on the stock locations: refusals, settings,
 * stamps, rollback, editing without a window and saving through an exchange connection. The second
 * half calls the save hooks by their registered names on a new row of a bare editor. There the
 * fixture's run starts the hook, the test answers the message it may raise, and only then is the
 * recorded result read.
 */
#include "code_lists_test.h"
#include "codelists/editors/baseedit.h"
#include "codelists/editors/opening.h"
#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/skkomo.h"
#include "handles/syedit.h"
#include "handles/syerhl.h"
#include "handles/sypopu.h"
#include "handles/syrepo.h"
#include "handles/ucdphk.h"
#include "handles/uckurz.h"
#include "handles/ucvypo.h"
#include "platform/files/files.h"
#include "platform/values/clock.h"

namespace tavelorn {
namespace {

using Editors = CodeListsTest;

TEST_F(Editors, RefusalsLoseNothing) {
    // The name contains both kinds of quotes, so it also shows that they reach the table
    // unchanged.
    openLocations().click("Nový").type("loknazev", "D'Artagnan \"II\"").click("Uložit");
    user.sees("Není vyplněn").click("OK");
    EXPECT_EQ(user.focus(), "lokace");
    user.type("lokace", "012").sees("příliš dlouhý").click("Uložit").sees("příliš dlouhý");
    EXPECT_EQ(user.text("lokace"), "012") << "what does not fit is kept as typed, not cut";
    user.type("lokace", "01").click("Uložit").sees("již existuje").click("OK");
    // The first ESC raises the question about unsaved changes and the second declines it, which
    // keeps the editor open. Closing the list behind it must ask the same question and lose
    // nothing either.
    user.press("ESC").sees("nejsou uloženy").press("ESC");
    user.switchTo("Skladové lokace").click("Zavřít").sees("nejsou uloženy").press("ESC");
    user.switchTo("Definice").type("lokace", "0").click("Uložit");
    EXPECT_EQ(location("0")[skjelo::loknazev], "D'Artagnan \"II\"");

    user.click("Opravit").type("loknazev", "Jiný").press("ESC").sees("nejsou uloženy").click("OK");
    EXPECT_EQ(location("0")[skjelo::loknazev], "D'Artagnan \"II\"");
    // An abandoned edit must leave this field empty, just as an edit without a lock does further
    // down.
    EXPECT_EQ(location("0")[skjelo::ajmeno], "");
}

// The settings hold the names of routines. INITPOL's receives the new row and fills in a member;
// KONTRAKCE's receives the editor's name as text, builds a formula on its dokldata and stops the
// save when that is false.
TEST_F(Editors, SettingsNameADefaultAndACheck) {
    registry().routine("Predvypln", [](Value row) { row.object()->setMember("ZODPOVED", "Skladník"); });
    registry().routine("MaNazev", [](const QString& editor) {
        return Formula("!EMPTY(" + editor + ".dokldata.loknazev)").holds();
    });
    firm.set("INITPOL", "Predvypln", {"SK", "JELO"});
    firm.set("KONTRAKCE", "MaNazev", {"SK", "JELO"});
    openLocations().click("Nový").type("lokace", "02").click("Uložit");
    // The default has been filled in, but the location's name is still empty, so the check fails
    // and nothing is stored.
    EXPECT_FALSE(locations().seek("02"));
    user.type("loknazev", "Dílna").click("Uložit");
    EXPECT_EQ(location("02")[skjelo::zodpoved], "Skladník");
}

// A new row is stamped with who made it and when, which is also when it was last changed; an edit restamps
// only the change.
TEST_F(Editors, ARowIsStampedWhenMadeAndWhenChanged) {
    const DateTime made(Date(2026, 3, 16), 9, 15), changed(Date(2026, 3, 17), 10, 30);
    Clock::set(made);
    openLocations().click("Nový").type("lokace", "02").click("Uložit");
    Clock::set(changed);
    user.pick("polozky", "02").click("Opravit").type("loknazev", "Dílna").click("Uložit");
    // Drops the set time, which is shared state and would otherwise carry over into later tests.
    Clock::set({});
    const Record row = location("02");
    EXPECT_EQ(row[skjelo::zadaval], "_SPRAVCE");
    EXPECT_EQ(row[skjelo::datzada], made);
    EXPECT_EQ(row[skjelo::opravil], "_SPRAVCE");
    EXPECT_EQ(row[skjelo::datopra], changed);
    EXPECT_EQ(row[skjelo::ajmeno], "");
}

TEST_F(Editors, CounterThatMovedMeanwhileIsKept) {
    openLocations().click("Opravit").type("loknazev", "Ústřední");
    // Changes the counter behind the open editor, which loaded the row earlier. Its save may write
    // the new name but must not put the old counter back.
    locations().update({{skjelo::lident, 7}});
    user.click("Uložit");
    EXPECT_EQ(location("01")[skjelo::lident], 7);
    EXPECT_EQ(location("01")[skjelo::loknazev], "Ústřední");
}

struct FailingEditor : baseedit {
    explicit FailingEditor(const EditorCall& call) : baseedit(call, "Lokace", KeyCheck{skjelo::lokace}) {}
    Layout fields() override { return Column{field(skjelo::lokace), field(skjelo::loknazev)}; }
    // Runs as part of the save. The throw for one particular name lets the same editor first fail
    // and then succeed.
    void ulozakce() override {
        if (record()[skjelo::loknazev] == "Vadná")
            throw Error("Disk je plný.");
    }
};

TEST_F(Editors, FailedSaveRollsBackAndCanBeRepeated) {
    registerEditor<FailingEditor>(registry(), "failing");
    user.start([&] { openEditor("failing", locations(), {.mode = EditMode::New}); });
    user.type("lokace", "02").type("loknazev", "Vadná").click("Uložit").sees("Disk je plný").click("OK");
    // The failure must leave no row in the table, while the typed values stay in the editor for
    // another try.
    EXPECT_FALSE(locations().seek("02"));
    EXPECT_EQ(user.text("loknazev"), "Vadná");
    user.type("loknazev", "Dobrá").click("Uložit");
    // Exactly one row proves that the repeated save did not add to something left from the failed
    // one.
    EXPECT_EQ(locations().startingWith("02").count(), 1);
}

TEST_F(Editors, SingleRowIsEditedUnshownAndWithoutALock) {
    // The registry creates the window without showing it; the cast gives access to the record and
    // to save, which are then called directly.
    const auto editor = std::dynamic_pointer_cast<baseedit>(Window::from(registry().create(
        "skjled", {"pskjledobj", "01", false, "", session().gpathf + "SKJELO01.dbf", false, "lokace"})));
    // Read while the editor exists and before anything is saved, so it shows that opening did not
    // claim the row.
    EXPECT_EQ(location("01")[skjelo::ajmeno], "");
    editor->record().set(skjelo::mesto, "Brno");
    EXPECT_TRUE(editor->save());
    EXPECT_EQ(location("01")[skjelo::mesto], "Brno");
}

TEST_F(Editors, ExchangeClientSendsTheRowAndWantsAnAnswer) {
    QString answer, applied;
    ScriptObject connection;
    // The property is tied to the local string, so assigning answer later changes what the next
    // save receives.
    connection.property("data2", answer);
    connection.method("posli",
                      [](std::span<Value>) { return variables::assign("commreference", "R1"), Value(); });
    const Scope lent{{"tcp_comm_obj", &connection}};
    registry().routine("VRAT_TCP_STATUS", [] { return true; });
    // Stands in for both directions: for CISLSAVE it writes the subject to the file to be sent,
    // and for another type it records the subject as the answer applied.
    registry().routine("GENER_XML", [&](Value file, const QString& type, const QString& subject) {
        type == "CISLSAVE" ? appendText(file.text(), subject) : void(applied = subject);
    });
    // Whether the answer carries the row is the exchange's to tell; here it does when it names the table.
    registry().routine("VRATULOZENYZAZNAM",
                       [](const QString& reply, const QString&) { return reply.contains("<SKJELO"); });
    // Three saves of the same row: no answer and an answer without the row are both unconfirmed
    // and keep the editor open; the answer naming SKJELO closes it.
    openLocations().click("Nový").type("lokace", "02").click("Uložit").sees("nepotvrdil").click("OK");
    answer = "<CISLRET></CISLRET>";
    user.click("Uložit").sees("nepotvrdil").click("OK");
    answer = "<CISLRET><SKJELO LOKACE=\"02\"/></CISLRET>";
    user.click("Uložit");
    EXPECT_EQ(applied, answer);
    EXPECT_EQ(user.title(), "Skladové lokace");
    // The editor leaves storing to the applied answer. The routine here only records that, so the
    // row must not appear in the table.
    EXPECT_FALSE(locations().seek("02"));
}

// The save hooks

struct BareEditor : baseedit {
    // The key check is empty, so a refusal in these tests comes from the hook and not from the
    // editor.
    explicit BareEditor(const EditorCall& call) : baseedit(call, "Editor", KeyCheck{}) {}
    Layout fields() override { return field("text"); }
};

struct SaveHooks : CodeListsTest {
    /// Runs a hook on a new row of an editor of that class.
    User& run(const QString& hook, const QString& className, TableStem table, const Changes& row) {
        // Captures the arguments by value because a hook may still be waiting on its message after
        // run has returned and its parameters are gone.
        return user.start([=, this] {
            const auto editor =
                Window::create<BareEditor>(EditorCall{editorName(className), openTable(table), true});
            editor->record().set(row);
            // A hook refuses by returning an empty value. The flag is set only once the hook has
            // returned, so any message must be answered before it is read.
            accepted = !registry().call(hook).isEmpty();
            editor->close();
        });
    }
    bool accepted = false;
};

// Starts from a complete table, then removes one row; the report names the editor by its two parts
// joined, SK and JELO.
TEST_F(SaveHooks, MissingRowIsNoticed) {
    EXPECT_THAT(missingSaveHooks(), testing::IsEmpty());
    Cursor hooks = openTable(syedit::table, "kod");
    ASSERT_TRUE(hooks.seek("SK", "JELO", "COMMAND2"));
    hooks.remove();
    EXPECT_THAT(missingSaveHooks(), ElementsAre("SKJELO"));
}

// For a rate, currency and date must both be filled, and only the pair is a duplicate: EUR on the
// 16th is taken, EUR on the 17th is free. A message is content with its number alone.
TEST_F(SaveHooks, KeysOfSeveralFields) {
    const Date day(2026, 3, 16);
    openTable(uckurz::table).insert({{uckurz::mena, "EUR"}, {uckurz::datum, day}});
    run("Savekurz", "uckued", uckurz::table, {{uckurz::mena, "EUR"}}).sees("Není vyplněn").click("OK");
    run("Savekurz", "uckued", uckurz::table, {{uckurz::mena, "EUR"}, {uckurz::datum, day}})
        .sees("existuje")
        .click("OK");
    EXPECT_FALSE(accepted);
    run("Savekurz", "uckued", uckurz::table, {{uckurz::mena, "EUR"}, {uckurz::datum, Date(2026, 3, 17)}});
    EXPECT_TRUE(accepted);

    run("Saveerhl", "syehed", syerhl::table, {}).sees("Není vyplněn").click("OK");
    run("Saveerhl", "syehed", syerhl::table, {{syerhl::cislo, 3}});
    EXPECT_TRUE(accepted);
}

// Each member of the family refuses as its table says: some only when every key field is empty, others when
// any is; a key of several fields is a duplicate only when all of them match a stored row.
TEST_F(SaveHooks, EachKeyIsEmptyOrTakenAsItsTableSays) {
    openTable(sypopu::table).insert({{sypopu::typ, ""}, {sypopu::poradi, 3}});
    openTable(ucdphk::table).insert({{ucdphk::dphkod, "T21"}, {ucdphk::cdphkod, "A"}});
    openTable(ucvypo::table)
        .insert({{ucvypo::vykaz, "V1"}, {ucvypo::ucetno, "311"}, {ucvypo::radek, 3}, {ucvypo::sloupec, 2}});
    struct Case {
        const char* hook;
        const char* editor;
        TableStem table;
        Changes row;
        const char* refusal; ///< empty when the save goes on
    };
    // The cases rely on the three rows inserted above. For instance, order 3 with an empty type is
    // taken, but with type M it is free, and column 12 differs from the stored 2 although the
    // other three key fields match.
    const Case cases[]{
        {"SavePop", "sypped", sypopu::table, {{sypopu::poradi, 4}}, ""},
        {"SavePop", "sypped", sypopu::table, {{sypopu::poradi, 3}}, "existuje"},
        {"SavePop", "sypped", sypopu::table, {{sypopu::typ, "M"}, {sypopu::poradi, 3}}, ""},
        {"Saverepo", "syreed", syrepo::table, {{syrepo::report, "FAKTURA"}}, "Není vyplněn"},
        {"Savedphk", "ucdped", ucdphk::table, {{ucdphk::cdphkod, "A"}}, "Není vyplněn"},
        {"Savedphk", "ucdped", ucdphk::table, {{ucdphk::dphkod, "T21"}, {ucdphk::cdphkod, "B"}}, ""},
        {"Savedphk", "ucdped", ucdphk::table, {{ucdphk::dphkod, "T21"}, {ucdphk::cdphkod, "A"}}, "existuje"},
        {"Saveucvypo",
         "ucvped",
         ucvypo::table,
         {{ucvypo::vykaz, "V1"}, {ucvypo::ucetno, "311"}, {ucvypo::radek, 3}, {ucvypo::sloupec, 12}},
         ""},
        {"Saveucvypo",
         "ucvped",
         ucvypo::table,
         {{ucvypo::vykaz, "V1"}, {ucvypo::ucetno, "311"}, {ucvypo::radek, 3}, {ucvypo::sloupec, 2}},
         "existuje"},
        {"Saveucvypo", "ucvped", ucvypo::table, {{ucvypo::ucetno, "311"}}, "Není vyplněn"},
    };
    for (const Case& c : cases) {
        run(c.hook, c.editor, c.table, c.row);
        // An empty text means no message is expected. Otherwise the message has to be closed
        // first, since until then accepted still holds the result of the previous case.
        if (*c.refusal)
            user.sees(c.refusal).click("OK");
        EXPECT_EQ(accepted, !*c.refusal) << c.hook << ' ' << c.refusal;
    }
}

TEST_F(SaveHooks, ItemCodeAndItsCommodity) {
    openTable(skkomo::table).insert({{skkomo::komodita, "KABEL"}, {skkomo::prefkod, "KB"}});
    // The return type is spelled out because a lambda would otherwise return a copy of the user
    // instead of the reference.
    const auto save = [&](const QString& code, const QString& unit) -> User& {
        return run("Saveskci", "skczed", skcisl::table,
                   {{skcisl::kod, code},
                    {skcisl::komodita, "KABEL"},
                    {skcisl::kodz, "ZBOZI"},
                    {skcisl::mjedn, unit}});
    };
    // KB1 has the prefix of its commodity, so only the missing unit stops it. X1 lacks the prefix,
    // which is a question the user may confirm until JINYKOD is set; then the same item is refused
    // outright.
    save("KB1", "").sees("měrná jednotka").click("OK");
    EXPECT_FALSE(accepted);
    save("X1", "ks").sees("Přesto").click("OK");
    EXPECT_TRUE(accepted);
    firm.set("JINYKOD", true, {"SK", "CISL"});
    save("X1", "ks").sees("musí začínat").click("OK");
    EXPECT_FALSE(accepted);
}

TEST_F(SaveHooks, MessagePreview) {
    run("ErPreView", "syehed", syerhl::table, {{syerhl::typ, "Q"}, {syerhl::popis, "'Jistě' + '?'"}});
    user.sees("Jistě?").click("Ne");
    // The formula refers to a variable that is not there, so the preview cannot work it out and
    // shows the text of the formula itself. Type W appears as a notice and needs no answer.
    run("ErPreView", "syehed", syerhl::table, {{syerhl::typ, "W"}, {syerhl::popis, "'Účet ' + m.ucet"}});
    EXPECT_EQ(user.notice(), "'Účet ' + m.ucet");
}

} // namespace
} // namespace tavelorn
