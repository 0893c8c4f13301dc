/*
 * Checks the modal dialogs by what they return and what they leave behind in tables, session and
 * menu. A question runs inside user.start, which comes back while its window is still open; the
 * test then acts on that window, and result is set once the question returns. Tests that expect
 * false first put another value into result, so that a leftover cannot pass for an answer. The
 * dialogs without an answer are checked through the open windows and the stored data.
 */
#include "core/messages.h"
#include "core/writes/write_context.h"
#include "handles/skkusy.h"
#include "handles/sylusk.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "platform/files/files.h"
#include "platform/forms/menu.h"
#include "ui/dialogs/access_confirmation.h"
#include "ui/dialogs/checksum_window.h"
#include "ui/dialogs/price_questions.h"
#include "ui/dialogs/save_errors.h"
#include "ui/dialogs/table_browser.h"
#include "ui/dialogs/value_pick.h"
#include "ui/launchers/launchers.h"
#include "ui_test.h"

namespace tavelorn {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

struct Dialogs : UiTest {
    User& ask(std::function<Value()> question) {
        // The question is captured by value because start can come back before it has finished,
        // when the caller's function object is already gone.
        return user.start([this, question] { result = question(); });
    }
    User& confirm(const QString& name, const QString& password) {
        return user.type("jmeno", name).type("heslo", password).click("Ověřit");
    }
};

TEST_F(Dialogs, AccessIsConfirmedByTheWholePassword) {
    ask([] { return konfirmwin::vratlogin(); });
    // A beginning of the password and a beginning of the name are both refused, but the last
    // attempt passes: letter case and the accent in Správce make no difference. A refusal leaves
    // the dialog open for another try.
    confirm("spravce", "TRIM").sees("není správné").click("OK");
    confirm("sprav", "TRIMOLA").sees("není správné").click("OK");
    confirm("Správce", "trimola");
    EXPECT_EQ(result, Value(true));
}

TEST_F(Dialogs, AUserWhomTheLoginRefusesConfirmsNothing) {
    Cursor users = openTable(sylusk::table, "jmeno");
    ASSERT_TRUE(users.seek("_SPRAVCE", 1));
    for (const QString state : {"B", "U", "C", "F", "D", "E"}) {
        users.update({{sylusk::status, state}});
        // Reset in each round, since the false of the previous state would otherwise satisfy the
        // check.
        result = "not yet";
        ask([] { return konfirmwin::vratlogin(); });
        confirm("spravce", "TRIMOLA").sees("není správné").click("OK").click("Skončit");
        EXPECT_EQ(result, Value(false)) << state;
    }
    // The same name and password pass once the state is P, so the refusals above came from the
    // state alone.
    users.update({{sylusk::status, "P"}});
    ask([] { return konfirmwin::vratlogin(); });
    confirm("spravce", "TRIMOLA");
    EXPECT_EQ(result, Value(true));
}

TEST_F(Dialogs, AUserOfAnotherFirmFailsSevenTimes) {
    result = "not yet";
    // The user is sought in firm 2, so the right password is refused as well. The seventh refusal
    // ends the window by itself: nothing here clicks Skončit.
    ask([] { return konfirmwin::vratlogin(2); });
    for (int attempt = 0; attempt < 7; ++attempt)
        confirm("spravce", "TRIMOLA").sees("není správné").click("OK");
    EXPECT_EQ(result, Value(false));
}

TEST_F(Dialogs, SixWrongAttemptsAndThenTheRightOneConfirm) {
    result = "not yet";
    ask([] { return konfirmwin::vratlogin(); });
    // Six refusals are the most that still leave an attempt, as the seventh would end the dialog.
    for (int attempt = 0; attempt < 6; ++attempt)
        confirm("spravce", "TRIMOL").sees("není správné").click("OK");
    confirm("spravce", "TRIMOLA");
    EXPECT_EQ(result, Value(true));
}

TEST_F(Dialogs, ACancelledQuestionDiffersFromAnyAnswer) {
    // ask returns an empty optional when cancelled. Confirming the untouched box is a real answer
    // of 0, so -1 stands for the cancel.
    const auto discount = [] { return vratslevu::ask().value_or(-1); };
    ask(discount).click("Potvrď");
    EXPECT_EQ(result, Value(0));
    ask(discount).type("12,5\n");
    EXPECT_EQ(result, Value(12.5_d));
    ask(discount).type("5").press("ESC");
    EXPECT_EQ(result, Value(-1));

    // Here a cancel gives an empty date, while confirming at once gives the date offered at the
    // start.
    const auto date = [] { return vratdatum::ask({2026, 3, 1}); };
    ask(date).click("Potvrď");
    EXPECT_EQ(result, Value(Date(2026, 3, 1)));
    ask(date).click("Skončit");
    EXPECT_EQ(result, Value(Date()));
}

TEST_F(Dialogs, APickGivesItsFormulaOfTheChosenRow) {
    const auto pick = [](const QString& filter) {
        const auto window =
            Window::from(registry().create("vyberzcisl", {"SYJEDN00", "jednno", true, false, filter,
                                                          "modul,nazev", "50,250", "modul+jednno"}));
        return window->callMethod("VRATHODNOTU", {});
    };
    ask([=] { return pick("modul = 'F'"); });
    EXPECT_EQ(user.title(), "Vyber hodnotu");
    user.press("DOWN", "ENTER");
    EXPECT_EQ(result, Value("FP01"));

    // No row passes .F., so Vybrat has nothing to take: it shows a message and keeps the window
    // open, and Skončit then returns the empty value.
    ask([=] { return pick(".F."); }).click("Vybrat").sees("Je třeba vybrat").click("OK").click("Skončit");
    EXPECT_EQ(result, Value(""));

    ask([] {
        return chooseUnit("Typ", [](const Record& unit) { return unit[syjedn::modul] > "U"; })->module();
    });
    user.pick("seznam", "ZP").click("Vybrat");
    EXPECT_EQ(result, Value("ZP"));
}

TEST_F(Dialogs, APickIsEndedWithoutAChoiceByEscOrAltS) {
    const auto pick = [] {
        return Window::from(registry().create("vyberzcisl", {"SYJEDN00", "jednno", true, false, "",
                                                             "modul,nazev", "50,250", "modul+jednno"}))
            ->callMethod("VRATHODNOTU", {});
    };
    ask(pick).press("ESC");
    EXPECT_EQ(result, Value(""));
    EXPECT_THAT(user.windows(), Not(Contains(QString("Vyber hodnotu"))));

    // Standing on a row is not yet a choice, so Alt+S after Down still returns the empty value.
    ask(pick).press("DOWN", "ALT+S");
    EXPECT_EQ(result, Value(""));
    EXPECT_THAT(user.windows(), Not(Contains(QString("Vyber hodnotu"))));

    // After a letter that looks a row up, and from the buttons too.
    ask(pick).type("F").press("TAB", "ESC");
    EXPECT_EQ(result, Value(""));
    EXPECT_THAT(user.windows(), Not(Contains(QString("Vyber hodnotu"))));
}

TEST_F(Dialogs, AFirmIsChosenByItsNumber) {
    openTable(symain::table)
        .insert({{symain::fino, 7}, {symain::hlavfi, "Druhá"}, {symain::pathf, "DRUHA\\"}});
    // Row 1 is the second one, the firm added above. Closing the window gives 0 instead of a
    // firm's number.
    ask(vyberfirmu::vratfirmu).doubleClickRow("seznam", 1);
    EXPECT_EQ(result, Value(7));
    ask(vyberfirmu::vratfirmu).closeWindow();
    EXPECT_EQ(result, Value(0));
}

TEST_F(Dialogs, TheChosenUnitBecomesTheAccountingOne) {
    openTable(syjedn::table)
        .insert({{syjedn::modul, "UC"}, {syjedn::jednno, "02"}, {syjedn::nazev, "Pobočka"}});
    // The menu must exist before the choice, because choosing rewrites the prompt of its first
    // entry to the unit's number and name.
    defineMenu("g_ucmain");
    user.start([] { SELJEDN("UC"); });
    EXPECT_THAT(user.column("grid1", "Jednotka"), ElementsAre("01", "02"));
    user.pickRow("grid1", 1).click("Vyber");
    EXPECT_EQ(session().gucakt, "02");
    EXPECT_EQ(findMenu("g_ucmain")->entry(1)->prompt, "02-Pobočka");
}

TEST_F(Dialogs, ADocumentsErrorsAreShownOnce) {
    // The errors of two documents are logged in turn, so the window has to pick those of its own
    // document and keep their order.
    const DocumentNumber saved("FV0120260001"), other("FV0120260002");
    ZapError(saved.text(), "ULOZ", 1, "Chybí účet");
    ZapError(other.text(), "ULOZ", 2, "Cizí chyba");
    ZapError(saved.text(), "ULOZ", 3, "Chybí středisko");

    user.start([=] { chybawin::showUnseen(saved); });
    EXPECT_THAT(user.column("chyby", "Popis chyby"), ElementsAre("Chybí účet", "Chybí středisko"));
    // Showing the errors marks them as seen, so the second call opens no window. The other
    // document's error is untouched by this and still comes up below.
    user.press("ESC").start([=] { chybawin::showUnseen(saved); });
    EXPECT_THAT(user.windows(), ElementsAre());

    user.start([=] { chybawin::showUnseen(other); });
    EXPECT_THAT(user.column("chyby", "Popis chyby"), ElementsAre("Cizí chyba"));
    user.click("Zavřít");
}

TEST_F(Dialogs, ADocumentsErrorsLoggedAfterTheWindowClosedAreShownAloneNextTime) {
    const DocumentNumber saved("FV0120260001");
    ZapError(saved.text(), "ULOZ", 1, "Chybí účet");
    user.start([=] { chybawin::showUnseen(saved); }).click("Zavřít");
    // What has been seen is kept for each error, not for the document: the one logged after the
    // window closed is new and appears without the first.
    ZapError(saved.text(), "ULOZ", 4, "Chybí projekt");
    user.start([=] { chybawin::showUnseen(saved); });
    EXPECT_THAT(user.column("chyby", "Popis chyby"), ElementsAre("Chybí projekt"));
    user.click("Zavřít");
}

TEST_F(Dialogs, TheChosenUnitChangesNoOtherCurrentUnitAndACancelNone) {
    openTable(syjedn::table)
        .insert({{syjedn::modul, "UC"}, {syjedn::jednno, "02"}, {syjedn::nazev, "Pobočka"}});
    defineMenu("g_ucmain");
    // A copy taken before the dialog, against which the session is compared after the cancel and
    // after the choice.
    const Session before = session();
    user.start([] { SELJEDN("UC"); }).pickRow("grid1", 1).press("ESC");
    EXPECT_EQ(session().gucakt, before.gucakt) << "left without choosing";
    user.start([] { SELJEDN("UC"); }).pickRow("grid1", 1).click("Vyber");
    EXPECT_EQ(session().gucakt, "02");
    // The other three current units are joined and compared at once; none of them may follow the
    // accounting unit.
    EXPECT_EQ(session().gskakt + session().gdoakt + session().gskciakt,
              before.gskakt + before.gdoakt + before.gskciakt);
}

TEST_F(Dialogs, ChecksumsAreTheStandardOnes) {
    writeBytes("vzorek.txt", "123456789");
    // Both kinds are computed over the same nine bytes, and the result is compared as decimal
    // text.
    for (const auto& [kind, expected] : {std::pair{0, "152961502"}, {2, "3421780262"}}) {
        const auto window = Window::create<crcwin>("vzorek.txt", kind);
        window->compute();
        EXPECT_EQ(window->rescrcstr(), expected);
    }
    // Without a source the window asks for one instead of computing.
    user.start([] { showWindow("crcwin"); }).click("Kontrolovat").sees("Zadejte zdroj zálohy.").click("OK");
}

TEST_F(Dialogs, TheTableBrowserWritesInServiceMode) {
    // The rule runs before a write to the table and keeps the service flag of its context, which
    // is how the test sees the mode in which the browser writes.
    rules::bind(skkusy::table, {.before = [this](const RowWrite& write) {
                    result = write.context<WriteContext>().servisni_stav;
                }});
    user.start(OTEVRISOUBOR).press("ESC");
    EXPECT_THAT(user.windows(), ElementsAre());

    user.start(OTEVRISOUBOR).pick("tabulky", "SKKUSY01").click("Otevřít");
    EXPECT_EQ(session().ggrid, "brwin.form1.tabulka");
    user.clickCell("tabulka", 0, "POPIS").type("Kusy\n");
    // Counted before the row is added. Record numbers start at 1 and a new row goes to the end, so
    // the added one is number rows + 1.
    const int rows = openTable(skkusy::table).rowCount();
    user.click("Přidat záznam");
    // A second cursor is placed on the new row before it is deleted, so that the deletion can be
    // read from the record itself.
    Cursor added = openTable(skkusy::table);
    ASSERT_TRUE(added.goTo(rows + 1));
    user.click("Smazat záznam").sees("Opravdu smazat tento záznam?").click("OK").click("Zavřít");
    EXPECT_TRUE(added.isDeleted());
    EXPECT_EQ(openTable(skkusy::table)[skkusy::popis], "Kusy");
    EXPECT_EQ(result, Value(true));
    // The session names the browser's grid while the window is open, and closing must clear it.
    EXPECT_EQ(session().ggrid, "");
}

// The caption is the table's file; with the data toolbar behind the modal window, the window's own buttons go
// to the last and the first row.
TEST_F(Dialogs, TheTableBrowserNamesItsFileAndGoesToTheLastAndTheFirstRow) {
    const int rows = openTable(skkusy::table).rowCount();
    // With a single row the first and the last would be the same and the buttons would prove
    // nothing.
    ASSERT_GT(rows, 1);
    user.start(OTEVRISOUBOR).pick("tabulky", "SKKUSY01").click("Otevřít");
    EXPECT_TRUE(user.title().endsWith("SKKUSY01")) << user.title().toStdString();
    user.click("Poslední");
    // Rows of the grid are counted from 0, so the last is rows - 1.
    EXPECT_EQ(user.currentRow("tabulka"), rows - 1);
    user.click("První");
    EXPECT_EQ(user.currentRow("tabulka"), 0);
    user.click("Zavřít");
    EXPECT_EQ(session().ggrid, "");
}

} // namespace
} // namespace tavelorn
