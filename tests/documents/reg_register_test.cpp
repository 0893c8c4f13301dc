// The register of a document module: which headers it lists, and what it asks of the document windows. The
// document windows themselves are recorded here, by class, name and arguments.

#include "codelists/module.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "documents/registers/document_register.h"
#include "documents/registers/register_filter.h"
#include "handles/syedit.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "reg_stand_in_windows.h"
#include "rules/module.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"
#include "ui/windows/mainform.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

/// A document window as the register asks for it.
struct Opened {
    // The class in which the window was asked for, which depends on the unit's layout.
    QString className;
    QString name;
    QString module, unit;
    // Empty for a new document, which has no number yet.
    QString number;
    bool readOnly = false;
    // The public name of the register that asked, by which the document can refer back to it.
    QString base;
};

// The number goes into the caption and the name identifies the window, so a request with a known
// name can bring the open window forward.
struct DocumentWindow : mainform {
    DocumentWindow(const QString& name, const QString& number) : mainform("Doklad " + number, name) {}
};

class Registers : public testing::Test {
protected:
    Registers() {
        // The records have no document window of their own yet.
        const QString className = layoutOfItsOwn("EV");
        // The arguments are taken by position: 0 the name, 1 the module, 2 the unit, 4 the number,
        // 5 the read-only flag, 8 the asking register. The entry is added before the window is
        // made, because the caption is read from it.
        registry().objectClass(className, [this, className](std::span<Value> given) {
            opened.push_back({className, given[0].text(), given[1].text(), given[2].text(),
                              given[4].isEmpty() ? QString() : given[4].text(), given[5].as<bool>(),
                              given[8].text()});
            return Window::createForName<DocumentWindow>(given[0].text(), opened.back().number);
        });
    }

    /// A second unit of the module, as the first one is.
    static void addUnit(const QString& module, const QString& number) {
        // Copies the module's unit 01, which has to exist, and changes the number, the name and
        // the window colour. What is not set here, such as the partner set, stays as in 01, and
        // tests rely on that.
        Cursor units = openTable(syjedn::table, "jednno");
        units.seek(module, "01");
        Record second = units.record();
        second.set(syjedn::jednno, number);
        second.set(syjedn::nazev, "Pobočka " + number);
        second.set(syjedn::barvaokna, 0xC0FFC0);
        units.insert(second, noRules());
    }
    // The context for rows that a test puts straight into the tables, with the same two flags set
    // for each of them.
    static WriteContext noRules() {
        WriteContext copy;
        copy.servisni_stav = copy.replica = true;
        return copy;
    }
    /// A header written as another workstation would have left it.
    void addHeader(const QString& module, const QString& unit, int serial, const QString& partner = {},
                   Date issued = Date(2026, 3, 1), int edits = 0) const {
        firm.unit(module, unit)
            .open(sypohb::table)
            .insert({{sypohb::doklad, DocumentNumber(module, unit, serial)},
                     {sypohb::cislodokl, serial},
                     {sypohb::prkod, partner},
                     {sypohb::prno, "01"},
                     {sypohb::vystdat, issued},
                     {sypohb::pocopra, edits}},
                    noRules());
    }
    /// Gives a filter box of the registers a hook of the installation's own, or other ones.
    static void hook(const QString& box, const QString& when, const QString& valid) {
        // The hook is found by module, file, box and type. If there is none, a row is inserted
        // first and the cursor stands on it, so the update below works in both cases; a box never
        // gets a second row.
        Cursor hooks = openTable(syedit::table, "kod");
        if (!hooks.seek("SY", "MODS", box, "S"))
            hooks.insert({{syedit::modul, "SY"},
                          {syedit::soubor, "MODS"},
                          {syedit::polozka, box},
                          {syedit::typ, "S"}});
        hooks.update({{syedit::whenfc, when}, {syedit::validfc, valid}});
    }
    // Applies the condition to the headers without opening a window and returns the serial numbers
    // in the order of the document numbers.
    QList<int> listed(const QString& module, const RegisterFilter& filter, const QString& unit = "01") const {
        Cursor headers = firm.unit(module, unit).open(sypohb::table, "doklad");
        headers.setFilter(registerCondition(module, unit, filter));
        QList<int> numbers;
        for (headers.top(); !headers.atEnd(); headers.next())
            numbers << headers[sypohb::cislodokl].toInt();
        return numbers;
    }
    // Starts the module as the menu does and returns the first register found, or null if none was
    // opened.
    std::shared_ptr<evmodul> openRegister(const QString& module) {
        user.start([module] { GENMODUL(module); });
        for (const auto& window : Window::all()) {
            if (const auto found = std::dynamic_pointer_cast<evmodul>(window))
                return found;
        }
        return nullptr;
    }

    // Built first, since the helpers write through it; the user comes last and is therefore
    // destroyed first, while the recorded windows and the firm still exist.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments}};
    std::vector<Opened> opened;
    User user;
};

TEST_F(Registers, TheFilterKeepsToTheUnitAndBindsWhatWasTyped) {
    const QStringList partners{"AB", "ABC", "XAB", "A-B", "A/B", "A\")+.T.+(\""};
    // Header n is issued on day 5n of March, so the six run from 5 to 30 March and a date can be
    // turned into a serial number at a glance.
    for (int serial = 1; serial <= partners.size(); ++serial)
        addHeader("EV", "01", serial, partners[serial - 1], Date(2026, 3, serial * 5));
    addUnit("EV", "02");
    // Two strays with the same partner AB, one in another unit and one in another module; neither
    // may turn up in the lists below.
    addHeader("EV", "02", 1, "AB");
    addHeader("FV", "01", 1, "AB");

    struct Case {
        RegisterFilter filter;
        QList<int> numbers;
    };
    // The blank after "AB " is cut off, so 1 and 2 are found. A box that is not ticked ignores its
    // text, and a range without an upper bound is open. In the last case the number leaves 2 to 6,
    // the date 4 to 6, and those three partners all begin with A.
    const std::vector<Case> cases{
        {{}, {1, 2, 3, 4, 5, 6}},
        {{.ipartner = true, .partner = "AB "}, {1, 2}},
        {{.ipartner = true, .partner = "A-B"}, {4}},
        {{.ipartner = true, .partner = "A/B"}, {5}},
        {{.ipartner = true, .partner = "A\")"}, {6}},
        {{.ipartner = false, .partner = "XAB"}, {1, 2, 3, 4, 5, 6}},
        {{.icislo = true, .odcisla = 3}, {3, 4, 5, 6}},
        {{.icislo = true, .odcisla = 2, .docisla = 3}, {2, 3}},
        {{.idatum = true, .oddata = Date(2026, 3, 15)}, {3, 4, 5, 6}},
        {{.idatum = true, .oddata = Date(2026, 3, 10), .dodata = Date(2026, 3, 20)}, {2, 3, 4}},
        {{.icislo = true,
          .odcisla = 2,
          .ipartner = true,
          .partner = "A",
          .idatum = true,
          .oddata = Date(2026, 3, 20)},
         {4, 5, 6}},
    };
    for (const Case& one : cases)
        EXPECT_THAT(listed("EV", one.filter), ElementsAreArray(one.numbers))
            << one.filter.partner.toStdString();
}

TEST_F(Registers, TheFilterBoxesAskTheFirmsHooks) {
    addHeader("EV", "01", 1, "AB", Date(2026, 3, 1));
    addHeader("EV", "01", 2, "ABC", Date(2026, 3, 10));
    addHeader("EV", "01", 3, "XY", Date(2026, 3, 20));
    // As the condition for entering a box this routine refuses each time.
    registry().routine("NIKDY", [] { return false; });
    // The code comes by reference, so the hook can do two things: rewrite what was typed, here A
    // to XY, and refuse it by returning false, here for ZZ. The comparison is made on trimmed text
    // because the value may be padded.
    registry().routine("PRKODFILTR", [](QString& code) {
        if (code.trimmed() == u"A")
            code = "XY";
        return code.trimmed() != u"ZZ";
    });
    // The hooks are in the table and the routines registered before the register opens and its
    // boxes are used.
    hook("PARTNER", "", "PRKODFILTR");
    hook("ODCISLA", "NIKDY", "V_CISLA");
    const auto evidence = openRegister("EV");
    // The date box is unticked first, so that the lists below depend on the box under test alone.
    user.check("idatum", false);
    const auto numbers = [&] { return user.column("doklady", "Číslo"); };

    // The replaced code is what counts: the box shows XY, and the list holds document 3, whose
    // partner is XY, instead of 1 and 2, which begin with A.
    user.check("ipartner").type("partner", "A").press("TAB");
    EXPECT_EQ(user.text("partner"), "XY");
    EXPECT_EQ(numbers(), QStringList({"3"}));
    user.type("partner", "ZZ").press("TAB");
    EXPECT_EQ(user.focus(), "partner") << "the hook has refused it";
    // An empty code is accepted, which lets the cursor out of the box that has just refused ZZ.
    user.type("partner", "").press("TAB");
    user.check("ipartner", false);

    // The installation's hooks make a range of one bound, and refuse one that is reversed.
    user.check("idatum").type("oddata", "1.3.2026").press("TAB");
    // The upper bound was empty and takes the lower one, 1 March, so the range is a single day
    // with document 1.
    EXPECT_EQ(evidence->filter.dodata, Date(2026, 3, 1));
    EXPECT_EQ(numbers(), QStringList({"1"}));
    // 28 February lies before the lower bound of 1 March. The value is refused and the cursor
    // stays in the box until it is corrected.
    user.type("dodata", "28.2.2026").press("TAB").sees("nesmí být pozdější").click("OK");
    EXPECT_EQ(user.focus(), "dodata");
    // 1 to 10 March includes both ends, hence documents 1 and 2.
    user.type("dodata", "10.3.2026").press("TAB");
    EXPECT_EQ(numbers(), QStringList({"1", "2"}));
    user.check("idatum", false);

    user.check("icislo").press("TAB");
    EXPECT_EQ(user.focus(), "docisla") << "the hook lets no one into the lower bound";
    EXPECT_EQ(evidence->filter.odcisla, 3_d) << "the newest document";
    // The upper bound 2 lies below the lower bound 3, which the user could not enter or change
    // here, so the upper one has to be corrected.
    user.type("docisla", "2").press("TAB").sees("nesmí být vyšší").click("OK");
    user.type("docisla", "3").press("TAB");
    EXPECT_EQ(numbers(), QStringList({"3"}));
    // Only the bound being left is looked up.
    user.type("docisla", "7").press("TAB").sees("neexistuje").click("OK");
}

TEST_F(Registers, TheLowerNumberStartsSomeDocumentsBackFromTheNewest) {
    // The cursor is opened before any header exists and used again after they are added, so the
    // default is worked out from what the table holds at the time of the call.
    const Cursor headers = firm.unit("EV").open(sypohb::table, "doklad");
    EXPECT_EQ(lowerNumberDefault(headers, "EV", "01", 0), std::nullopt);
    for (int serial : {1, 2, 3})
        addHeader("EV", "01", serial);
    addUnit("EV", "02");
    // Number 9 is higher than those of unit 01 and would become its newest document if the search
    // did not keep to the unit.
    addHeader("EV", "02", 9);
    // 0 and 1 both mean the newest document, 3. From there 2 gives 2 and 3 gives 1; 5 reaches
    // beyond the first document and stops at it.
    for (const auto& [back, lower] : std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 2}, {3, 1}, {5, 1}})
        EXPECT_EQ(lowerNumberDefault(headers, "EV", "01", back), Decimal(lower)) << back;
}

TEST_F(Registers, DocumentsOpenInTheUnitsClassOnceEach) {
    addHeader("EV", "01", 1);
    addHeader("EV", "01", 2);
    // Editing is refused and inserting allowed, so the two rights can be told apart: the new
    // document must open for writing, the existing one for reading.
    firm.set("EDIT", false, {.module = "EV", .unit = "01"});
    firm.set("INS", true, {.module = "EV", .unit = "01"});
    const auto evidence = openRegister("EV");
    ASSERT_TRUE(evidence);
    EXPECT_EQ(evidence->doklwin, "evdoklad09");

    user.click("Nový doklad").switchTo(evidence->caption());
    EXPECT_EQ(opened.size(), 1u);
    // A new document's window is named with the serial number zero. The second click therefore
    // arrives at the same name and finds the window open.
    EXPECT_EQ(opened[0].name, "EV0100000000");
    EXPECT_EQ(opened[0].number, "");
    EXPECT_FALSE(opened[0].readOnly);
    EXPECT_EQ(opened[0].base, evidence->publicName());

    user.click("Nový doklad").switchTo(evidence->caption());
    EXPECT_EQ(opened.size(), 1u) << "the new document is only brought forward";

    EXPECT_EQ(evidence->selected(), DocumentNumber("EV0100000002"));
    // Detail is clicked twice on the same document, and the register is brought back in between;
    // one entry is added, not two.
    user.click("Detail").switchTo(evidence->caption()).click("Detail");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].name, "EV0100000002");
    EXPECT_EQ(opened[1].number, "EV0100000002");
    EXPECT_TRUE(opened[1].readOnly) << "without EDIT";
}

TEST_F(Registers, FormulasSeeTheUnitAndFindTheHeadersUnderTheirAlias) {
    addHeader("EV", "01", 1);
    const auto evidence = openRegister("EV");
    // Reads a member as a formula would; a name that the register does not know gives an empty
    // text instead of failing.
    const auto member = [&](const char* name) { return evidence->member(name).value_or(Value()).text(); };
    EXPECT_EQ(member("MODUL"), "EV");
    EXPECT_EQ(member("JEDNNO"), "01");
    EXPECT_EQ(member("WDNO"), "09");
    EXPECT_EQ(member("DONO"), "01");
    EXPECT_EQ(member("SOUBOR"), "SYPOHB");
    // AKTDOALI is the alias of the register's headers. Finding the work area by it leads to the
    // register's own cursor, which stands on the one header there is.
    const Cursor* headers = workAreas::find(member("AKTDOALI"));
    ASSERT_TRUE(headers);
    EXPECT_EQ(headers->record()[sypohb::doklad], DocumentNumber("EV0100000001"));
}

TEST_F(Registers, AUnitThatTheFirmLacksOpensNoRegisterAndLeavesTheCurrentOne) {
    // The register is asked for directly by window name, class and arguments, because the menu
    // offers no way to name a unit that does not exist.
    user.start([] {
            showNamedWindow("ev07", "evmodul", {"EV", "07"});
        })
        .sees("Tato jednotka modulu ve firmě není")
        .click("OK");
    EXPECT_FALSE(Window::named("ev07"));
    // The check of the unit must come before the session is changed, or the refused 07 would be
    // left as the current unit.
    EXPECT_EQ(session().currentUnit("EV"), "01");
}

TEST_F(Registers, ActivatingARegisterMakesItsUnitsCurrentAgainAndKeepsTheStockUnitItFound) {
    addUnit("SK", "02");
    addUnit("EV", "02");
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("EV", "02"));
    // Unit 02 of the records gets partner set 02, while the copied stock unit 02 keeps the set of
    // its original. The partner set therefore shows which register set the context last.
    units.update({{syjedn::prno, "02"}}, noRules());
    // Three values in a row: the current unit of the records, the partner set and the stock unit.
    const auto context = [] {
        const Session& now = session();
        return QStringList{now.currentUnit("EV"), now.gobakt, now.gskakt}.join(' ');
    };

    // The stock is switched to unit 02 before the records open, so that the value they find
    // differs from the usual 01.
    user.start([] { GENMODUL("SK"); }).click("zmena").choose("02 Pobočka 02");
    const auto first = openRegister("EV");
    EXPECT_EQ(context(), "01 01 02") << "the records keep no stock, so they work in the one found current";
    EXPECT_EQ(first->member("SKNO").value_or(Value()).text(), "02");
    // A second register of the same module under a name of its own; both stay open, and each keeps
    // its own context to return to.
    user.start([] { showNamedWindow("ev02", "evmodul", {"EV", "02"}); });
    EXPECT_EQ(context(), "02 02 02");

    // The stock register changes the stock unit and the partner set but leaves the unit of the
    // records at 02.
    user.switchTo("SK - Sklad a služby : 02 Pobočka 02").click("zmena").choose("01 Sklad a služby");
    EXPECT_EQ(context(), "02 01 01") << "the stock unit brings its own partner set";
    // Coming forward restores what this register held, including stock unit 02, although the stock
    // register has moved on to 01 meanwhile.
    user.switchTo("EV - Evidence : 01 Evidence");
    EXPECT_EQ(context(), "01 01 02") << "the stock unit of the records' opening stays theirs";
    user.switchTo("EV - Evidence : 02 Pobočka 02");
    EXPECT_EQ(context(), "02 02 02");
}

TEST_F(Registers, WithoutTheRightToLookNothingOpens) {
    addHeader("EV", "01", 1);
    const auto evidence = openRegister("EV");
    // The right is taken away after the register has opened, so the refusal shows that it is asked
    // for at the click.
    firm.set("LOOK", false, {.module = "EV", .unit = "01"});
    user.click("Detail").sees("nemáte právo jej prohlížet").click("OK");
    EXPECT_THAT(opened, IsEmpty());
}

TEST_F(Registers, AnEmptyListHasNoDocumentToOpen) {
    openRegister("EV");
    // With no header in the list there is no current document, and Detail has to say so before it
    // asks for a window.
    user.click("Detail").sees("Není vybrán žádný doklad").click("OK");
    EXPECT_THAT(opened, IsEmpty());
}

TEST_F(Registers, TheBlockTurnsTheEditCountAndBack) {
    addHeader("EV", "01", 1, {}, Date(2026, 3, 1), 3);
    addHeader("EV", "01", 2, {}, Date(2026, 3, 1), 0);
    const auto evidence = openRegister("EV");
    // Reads the count through a new cursor, so the value comes from the table and not from the
    // register's grid.
    const auto edits = [&](int serial) {
        Cursor headers = firm.unit("EV").open(sypohb::table, "doklad");
        headers.seek(DocumentNumber("EV", "01", serial));
        return headers[sypohb::pocopra];
    };
    std::vector<int> seen;
    for (int serial : {1, 2}) {
        // The block works on the document under the register's cursor, and the selection must
        // still be there after the change.
        evidence->doklady().seek(DocumentNumber("EV", "01", serial));
        for (int turn = 0; turn < 2; ++turn) {
            evidence->selpol();
            seen.push_back(edits(serial));
            EXPECT_EQ(evidence->selected(), DocumentNumber("EV", "01", serial));
        }
    }
    // The sign marks the block: 3 becomes -3 and then 3 again. Zero has no sign to turn, so it
    // goes to -1 first and comes back as 1, not as 0.
    EXPECT_THAT(seen, ElementsAre(-3, 3, -1, 1));
}

TEST_F(Registers, AnotherUnitStartsFromItsOwnDefaults) {
    addUnit("EV", "02");
    // Unit 02 alone starts with the number box ticked, two documents back from the newest: of 1, 2
    // and 3 the lower bound is 2.
    firm.set("DLEDOKLADU", true, {.module = "EV", .unit = "02"});
    firm.set("POSUNDOKL", 2, {.module = "EV", .unit = "02"});
    for (int serial : {1, 2, 3})
        addHeader("EV", "02", serial);
    addHeader("EV", "01", 7, "AB");
    const auto evidence = openRegister("EV");
    // The filter is changed in unit 01 and applied by genfiltr, so that there is a setting which
    // the change of unit must throw away.
    evidence->filter.ipartner = true;
    evidence->filter.partner = "AB";
    evidence->genfiltr();
    EXPECT_EQ(evidence->selected(), DocumentNumber("EV0100000007"));

    // Unit 01's colour is noted before the change, to be compared after the return.
    const std::optional<Color> firmColour = evidence->background();
    evidence->seljedn("02");
    EXPECT_EQ(evidence->background(), Color::fromNumber(0xC0FFC0)) << "the unit has a colour of its own";
    // The partner filter belonged to the old unit. Had it stayed, the headers of 02, which name no
    // partner, would be hidden.
    EXPECT_FALSE(evidence->filter.ipartner);
    EXPECT_TRUE(evidence->filter.icislo);
    EXPECT_EQ(evidence->filter.odcisla, 2_d);
    EXPECT_EQ(session().currentUnit("EV"), "02");
    EXPECT_EQ(user.column("doklady", "Číslo"), QStringList({"2", "3"}));
    // The colour of 02 must not linger: back in 01 the window has the one noted at the start.
    evidence->seljedn("01");
    EXPECT_EQ(evidence->background(), firmColour);
}

} // namespace
} // namespace tavelorn
