/*
 * Drives the shell through a simulated user and checks which menu entries and buttons appear,
 * which are enabled and what they open. The Toolbars fixture writes the module table SYMODS00 and
 * the rights table SYPRIS00 and registers plain windows as module classes; the tests read the
 * outcome back from titles, window order and button states. Modules and rights come before
 * shell.logIn() where the toolbar has to follow them, because it takes its module buttons at the
 * login.
 */
#include "core/writes/write_context.h"
#include "handles/obprtn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/sypris.h"
#include "platform/forms/menu.h"
#include "platform/formula/registry.h"
#include "support/test_shell.h"
#include "ui/grids/maingrid.h"
#include "ui/windows/mainform.h"

#include <QFile>
#include <gmock/gmock.h>

#include <fcntl.h>
#include <termios.h>
#include <thread>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class PlainWindow : public mainform {
public:
    PlainWindow(const QString& caption, Layout content) : mainform(caption), content_(std::move(content)) {}

private:
    Layout layout() override { return content_; }

    Layout content_;
};

/// A list of documents whose rows can be marked.
class SampleList : public mainform {
public:
    SampleList() : mainform("Seznam", "seznam") {
        setShownData(ShownData::MarkableList);
        method("selall", [this] { ++markings; });
    }

    void add(const QStringList& partners) {
        for (const QString& partner : partners) {
            // rowCount() is read again for each partner, so the numbers run on, FV0126000001 and
            // then FV0126000002, also over several calls of add().
            const DocumentNumber number(QString("FV012600000%1").arg(rows.rowCount() + 1));
            rows.insert({{sypohb::doklad, number}, {sypohb::prkod, partner}},
                        WriteContext(Unit(session().firm(), "FV", "01")));
        }
        refresh();
    }

    Cursor rows = openTable(sypohb::table, "doklad");
    int markings = 0;

private:
    Layout layout() override { return listGrid("doklady").over(rows); }
    bool init() override {
        control<maingrid>("doklady").refresh();
        control<maingrid>("doklady").columns({column("Partner", sypohb::prkod)});
        return true;
    }
};

struct Toolbars : testing::Test {
    /// Gives the modules a window class that is registered, and all others one that is not.
    void pretendModules(const QStringList& codes) {
        registry().objectClass("zkusebni", [](const QString&, const QString& module, const QString& unit) {
            return Window::createForName<PlainWindow>("Modul " + module + unit, Layout(field("text")));
        });
        // The cursor has a name in the loop header because the body writes through it: all() moves
        // it from row to row, and update() changes the row it stands on.
        for (Cursor modules = firm().open("SYMODS00"); const Record& module : modules.all())
            modules.update({{symods::vzor, codes.contains(module[symods::kod]) ? "zkusebni" : "chybejici"}});
    }

    /// A setting of the administrator's own, for the module as a whole.
    void set(const QString& module, const QString& right, const QString& type, const QString& value) {
        Cursor rights = firm().open("SYPRIS00", "pravo");
        // Looks for the row first, so a second call for the same right changes its value instead
        // of adding a row. After an insert the cursor stands on the new row, and the update below
        // serves both cases.
        if (!rights.seek("_SPRAVCE", module, "", "", type, "", right)) {
            rights.insert({{sypris::jmeno, "_SPRAVCE"},
                           {sypris::modul, module},
                           {sypris::typ, type},
                           {sypris::pravo, right}});
        }
        rights.update({{sypris::val, value}});
    }

    // Call it after the login, since add() takes the firm from the session. The returned pointer
    // lets a test add rows later or read markings.
    std::shared_ptr<SampleList> showList(const QStringList& partners) {
        const auto list = Window::create<SampleList>();
        list->add(partners);
        user.start([list] { list->show(); });
        return list;
    }

    static Database& firm() { return Database::at("DATA\\"); }

    // Must stay above user, which is a reference into it: members are initialised in the order of
    // their declaration.
    TestShell shell;
    User& user = shell.user;
};

// What the user opens from the menu bar comes in front of the module menu. A new login is refused while
// such windows are open: the refusal names them and brings them in front of the module menu, where the
// user sees what to close.
TEST_F(Toolbars, ANewLoginNamesTheOpenWindowsAndBringsThemForward) {
    shell.logIn();
    ASSERT_EQ(user.title(), "Nabídka modulů");
    user.choose("Účetnictví", "Sestavy", "Obratová předvaha");
    const QString trialBalance = user.title();
    EXPECT_NE(trialBalance, "Nabídka modulů");
    user.choose("Účetnictví", "Sestavy", "Saldokonto");
    const QString openItems = user.title();
    EXPECT_NE(openItems, trialBalance);
    EXPECT_EQ(user.windows().first(), "Nabídka modulů") << "behind the rest";

    // Puts the module menu in front first; otherwise the order checked below would hold even if
    // the refusal moved nothing. windows() runs from the rearmost window to the active one.
    user.switchTo("Nabídka modulů").press("CTRL+L");
    user.sees("Před odhlášením zavřete všechna otevřená okna").sees(trialBalance).sees(openItems).click("OK");
    EXPECT_EQ(user.title(), openItems);
    EXPECT_EQ(user.windows().first(), "Nabídka modulů");
}

// FV and OP have a window class and no ban. FP has a class but LOOK is .F., so its entry stays,
// disabled, which menu() shows by parentheses. BA has no registered class and gets no button at
// all.
TEST_F(Toolbars, OfferOnlyTheModulesThatAreBuiltAndAllowed) {
    pretendModules({"FV", "FP", "OP"});
    set("FP", "LOOK", "L", ".F.");
    shell.logIn().sees("FV - Faktury vydané");

    EXPECT_THAT(user.menu("Prodej"), ElementsAre("Objednávky přijaté", "Faktury vydané", "-", "Sestavy"));
    EXPECT_THAT(user.menu("Nákup"), ElementsAre("(Faktury přijaté)"));
    EXPECT_THAT(user.menu(), Not(Contains("Finance")));
    EXPECT_FALSE(Window::named("wsymods00")->find("ba"));
    EXPECT_FALSE(user.isEnabled("fp"));
    EXPECT_EQ(user.doubleClick("lfp").title(), "Nabídka modulů");
    EXPECT_EQ(user.doubleClick("lfv").title(), "Modul FV01");

    set("FP", "LOOK", "L", ".T.");
    // The module menu, opened anew, follows the changed right without a login, while the toolbar
    // checked below keeps its state from the login.
    EXPECT_EQ(user.click("nabidka").click("fp").title(), "Modul FP01");
    EXPECT_EQ(user.windows().count("Nabídka modulů"), 1);

    user.choose("Okno", "Zavřít všechna okna");
    EXPECT_FALSE(user.isVisible("fp")) << "the toolbar decided at the login";
    findMenu("g_sypop")->setEnabled(1, false);
    // An empty title means that no window is active: neither button gets past the disabled menu
    // entry. Once the entry is enabled again, fv opens as before.
    EXPECT_EQ(user.click("fv").click("nabidka").title(), "");
    findMenu("g_sypop")->setEnabled(1, true);
    EXPECT_EQ(user.click("fv").title(), "Modul FV01");
}

TEST_F(Toolbars, TheUserChoosesToolbarsAndModuleButtons) {
    pretendModules({"FV", "ZP"});
    // Closes the module menu, whose buttons share the toolbar's names, so that fv and zp mean the
    // toolbar's own.
    shell.logIn().closeWindow();
    EXPECT_TRUE(user.isVisible("fv"));
    EXPECT_FALSE(user.isVisible("zp"));

    user.choose("Zobrazení", "Panely nástrojů…");
    EXPECT_FALSE(user.isEnabled("podrob"));
    user.press("SPACEBAR", "ESC");
    EXPECT_TRUE(user.isVisible("b_top")) << "nothing is applied";

    // SPACEBAR takes the mark off the first toolbar, the one with b_top, and DOWN goes to the
    // module buttons, whose details can be opened. The rows there start unmarked, FV before ZP, so
    // DOWN and SPACEBAR mark ZP alone.
    user.choose("Zobrazení", "Panely nástrojů…").press("SPACEBAR", "DOWN").click("podrob");
    EXPECT_EQ(user.rows("panel").size(), 2);
    user.press("DOWN", "SPACEBAR").click("nastav").click("zobraz");
    EXPECT_FALSE(user.isVisible("b_top"));
    EXPECT_TRUE(user.isVisible("zp"));

    user.choose("Systém", "Nové přihlášení…");
    shell.logIn().closeWindow();
    EXPECT_TRUE(user.isVisible("zp"));
    EXPECT_FALSE(user.isVisible("fv")) << "the user's own rows decide from now on";
}

TEST_F(Toolbars, ModuleButtonsSetInTheDetailsChangeAtOnceButNotPastTheRightToLook) {
    pretendModules({"FV", "FP", "ZP"});
    set("FP", "LOOK", "L", ".F.");
    shell.logIn().closeWindow();
    EXPECT_TRUE(user.isVisible("fv"));

    user.choose("Zobrazení", "Panely nástrojů…").press("DOWN").click("podrob");
    EXPECT_THAT(user.rows("panel"), ElementsAre(ElementsAre("Faktury přijaté"), ElementsAre("Faktury vydané"),
                                                ElementsAre("Zálohy přijaté")));
    user.pick("panel", "Faktury přijaté").press("SPACEBAR");
    user.pick("panel", "Zálohy přijaté").press("SPACEBAR");
    // Leaves by konec and not by zobraz, so the changes checked below come from nastav alone.
    user.click("nastav").click("konec");
    EXPECT_TRUE(user.isVisible("zp"));
    EXPECT_FALSE(user.isVisible("fv")) << "not marked: hidden at once";
    EXPECT_FALSE(user.isVisible("fp")) << "marked, but the user may not look at it";
}

TEST_F(Toolbars, AModuleMissingFromTheModuleTableKeepsItsLabelAndCannotBeOpened) {
    for (Cursor modules = firm().open("SYMODS00"); const Record& module : modules.all()) {
        if (module[symods::kod] == u"OB" || module[symods::kod] == u"FV")
            modules.remove();
    }
    shell.logIn();
    EXPECT_EQ(user.title(), "Nabídka modulů");
    EXPECT_EQ(user.text("lob"), "Číselník partnerů");
    EXPECT_EQ(user.text("lfv"), "FV - Faktury vydané");
    EXPECT_EQ(user.text("lfp"), "FP - Faktury přijaté");
    EXPECT_FALSE(user.isEnabled("wsymods00.ob"));
    EXPECT_FALSE(user.isEnabled("wsymods00.fv"));
    EXPECT_TRUE(user.isEnabled("wsymods00.fp"));
    EXPECT_EQ(user.doubleClick("lfv").title(), "Nabídka modulů") << "nothing opens";
}

TEST_F(Toolbars, TheDataToolbarWorksOnTheActiveList) {
    shell.logIn();
    EXPECT_FALSE(user.isEnabled("b_bott"));
    const auto list = showList({});
    EXPECT_FALSE(user.isEnabled("b_find")) << "the list is empty";
    EXPECT_THAT(user.menu("Data"), Contains("(Hledat…)"));

    user.start([&] { list->add({"A", "B", "C"}); });
    EXPECT_EQ(user.click("b_top").currentRow("doklady"), 0);
    EXPECT_EQ(user.choose("Data", "Poslední věta").currentRow("doklady"), 2);
    user.click("b_selall");
    EXPECT_EQ(list->markings, 1);

    // Starts from row 0, so that row 2 can only come from the search. On this last row b_bott is
    // disabled until UP leads to row 1.
    user.click("b_top").press("CTRL+F").type("C\n");
    EXPECT_EQ(user.currentRow("doklady"), 2);
    EXPECT_FALSE(user.isEnabled("b_bott"));
    EXPECT_TRUE(user.press("UP").isEnabled("b_bott"));
    EXPECT_FALSE(user.closeWindow().isEnabled("b_top"));
}

TEST_F(Toolbars, PartnersWithSimilarCodesGetCardsOfTheirOwn) {
    registry().objectClass(
        "zkusebni01", [](const QString&, const QString&, const QString&, int, const QString& key, bool) {
            return Window::createForName<PlainWindow>("Karta " + key, Layout(field("text")));
        });
    Cursor modules = firm().open("SYMODS00", "kod");
    modules.seek("OB");
    modules.update({{symods::detail, "zkusebni"}});
    shell.logIn();
    // A-1 and A+1 differ in nothing but the sign, so cards told apart by letters and digits alone
    // would be taken for one. The row without a partner gets the message instead of a card.
    const auto list = showList({"A-1", "A+1", ""});

    user.click("b_bott").click("sprkod").sees("není související záznam").click("OK");
    // The third pass returns to row 0, whose card is already open and must come forward instead of
    // opening twice. Before that click the order is A-1, A+1, Seznam; afterwards it is A+1,
    // Seznam, A-1, with the module menu behind them throughout.
    for (const int row : {0, 1, 0})
        user.switchTo("Seznam").pickRow("doklady", row).click("sprkod");
    EXPECT_THAT(user.windows(), ElementsAre("Nabídka modulů", "Karta 01A+1", "Seznam", "Karta 01A-1"));
}

TEST_F(Toolbars, ThePartnersCardNeedsTheRightToLookAndOpensReadOnlyWithoutTheRightToEdit) {
    // Stays empty until the card's class is asked for a window, which tells a card never built
    // from one opened for editing.
    std::optional<bool> readOnly;
    registry().objectClass("zkusebni01", [&](const QString&, const QString&, const QString&, int,
                                             const QString& key, bool locked) {
        readOnly = locked;
        return Window::createForName<PlainWindow>("Karta " + key, Layout(field("text")));
    });
    Cursor modules = firm().open("SYMODS00", "kod");
    modules.seek("OB");
    modules.update({{symods::detail, "zkusebni"}});
    const auto partnerRight = [](const QString& right, const QString& value) {
        firm()
            .open("SYPRIS00")
            .insert({{sypris::jmeno, "_SPRAVCE"},
                     {sypris::modul, "OB"},
                     {sypris::cisl, "PRTN"},
                     {sypris::typ, "L"},
                     {sypris::pravo, right},
                     {sypris::val, value}});
    };
    partnerRight("LOOK", ".F.");
    partnerRight("EDIT", ".F.");
    shell.logIn();
    showList({"A1"});
    user.click("sprkod").sees("nemáte právo jej prohlížet").click("OK");
    EXPECT_FALSE(readOnly.has_value());

    Cursor rights = firm().open("SYPRIS00");
    for (const Record& right : rights.all()) {
        if (right[sypris::pravo] == u"LOOK" && right[sypris::cisl] == u"PRTN")
            rights.update({{sypris::val, ".T."}});
    }
    user.switchTo("Seznam").click("sprkod");
    EXPECT_EQ(user.title(), "Karta 01A1");
    EXPECT_EQ(readOnly, true);
}

TEST_F(Toolbars, TheCreditButtonTellsThePartnersCreditOfTheCurrentRow) {
    firm()
        .open("OBPRTN01")
        .insert({{obprtn::jednno, "01"},
                 {obprtn::kod, "ZKUS"},
                 {obprtn::nazev, "Zkušební s.r.o."},
                 {obprtn::kredit1, 500}});
    shell.logIn();
    showList({"ZKUS"});
    user.click("kredit")
        .sees("Odběratel Zkušební s.r.o.\nmá nastavený kredit ve výši:        500,00")
        .click("OK");
}

TEST_F(Toolbars, TheBarCodeReaderTypesIntoTheFocusedField) {
    // A pseudo-terminal plays the reader: the test keeps this end, and the program opens the other
    // through the link COM3, matching SERPORT 3 below. The other end cannot be opened before
    // unlockpt, and O_NOCTTY keeps the test from gaining a controlling terminal.
    const int reader = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_TRUE(reader >= 0 && unlockpt(reader) == 0);
    ASSERT_TRUE(QFile::link(ptsname(reader), shell.path() + "/COM3"));
    set("SY", "SERSNIMAC", "L", ".T.");
    set("SY", "SERAKTIV", "L", ".T.");
    set("SY", "SERPORT", "N", "3");
    set("SY", "SERBAUD", "C", "4800");
    shell.logIn().start([] {
        Window::open<PlainWindow>("Položka", Layout(Row{field("kod"), field("mnoz")}));
    });

    char greeting = 0;
    termios line{};
    ASSERT_TRUE(user.isChecked("cteni"));
    // The read waits for the byte that the program sends. Line settings asked for at this end are
    // those of the other, so SERBAUD 4800 must appear as B4800.
    ASSERT_TRUE(read(reader, &greeting, 1) == 1 && tcgetattr(reader, &line) == 0);
    EXPECT_EQ(greeting, 6);
    EXPECT_EQ(cfgetospeed(&line), B4800);

    ASSERT_EQ(write(reader, "8590001\r\n", 9), 9);
    // The program may need several turns to take in the characters, so the loop allows up to 500
    // of them, 10 ms apart, about five seconds in all, and stops as soon as Enter has moved the
    // focus to mnoz.
    for (int tries = 0; tries < 500 && user.start([] {}).focus() != u"mnoz"; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(user.text("kod"), "8590001");
    EXPECT_EQ(user.focus(), "mnoz") << "one Enter, not two";
    EXPECT_FALSE(user.click("cteni").isChecked("cteni"));
    close(reader);
}

TEST_F(Toolbars, APersonalNumberTakesThreeDigitsAndLeavingACellUnchangedAsksNothing) {
    shell.logIn().choose("Systém", "Uživatelské nastavení…");
    EXPECT_THAT(user.rows("nastaveni")[3], ElementsAre("BA01", testing::_, "0"));
    user.press("DOWN", "DOWN", "DOWN", "UP", "DOWN"); // through the cells without a change: no question
    // The cell holds 1234 and cannot be left. BACKSPACE takes off the 4, and 123 is then accepted;
    // declining the question keeps it to BA01, so FV still reads 0.
    user.type("1234").sees("Nejvyšší počet znaků je 3").press("UP");
    EXPECT_EQ(user.currentRow("nastaveni"), 3) << "a fourth digit is refused, not cut off";
    user.press("BACKSPACE", "UP").sees("ve všech ostatních").click("Zrušit");
    EXPECT_EQ(user.rows("nastaveni")[3][2], "123");
    user.click("Zavřít");
    EXPECT_EQ(IsprisNumber("POSUNDOKL", {"BA", "", "01"}), 123);
    EXPECT_EQ(IsprisNumber("POSUNDOKL", {"FV", "", "01"}), 0);
}

TEST_F(Toolbars, APersonalSettingChangesForOneUnitOrForAll) {
    shell.logIn().choose("Systém", "Uživatelské nastavení…");
    EXPECT_THAT(user.rows("nastaveni")[0], ElementsAre("BA01", testing::_, "ANO"));

    user.type("N").press("DOWN").sees("ve všech ostatních").click("Zrušit");
    // The first DOWN goes from row 1 to row 2, which is POSUNDATA. The 123 typed there is agreed
    // to for all units, so FV reads it too, while the NE declined before stays with BA.
    user.press("DOWN").type("123").press("DOWN").sees("ve všech ostatních").click("OK");
    EXPECT_EQ(user.currentRow("nastaveni"), 3);
    user.press("DOWN").click("Zavřít");

    EXPECT_FALSE(Ispris("DLEDATA", {"BA"}));
    EXPECT_TRUE(Ispris("DLEDATA", {"FV"}));
    EXPECT_EQ(IsprisNumber("POSUNDATA", {"FV"}), 123);
}

} // namespace
} // namespace tavelorn
