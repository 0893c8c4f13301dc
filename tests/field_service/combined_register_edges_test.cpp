// The combined service register at its edges: the number, partner and responsibility filters, the order
// setting, the label of the chosen document, and the buttons with no row or a document removed meanwhile.

#include "core/context/session.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const RightPlace service{.module = "SZ", .unit = "01"};

class CombinedRegisterEdges : public testing::Test {
protected:
    CombinedRegisterEdges() {
        shell.logIn();
        shell.set("DLEDATA", false, service);
        shell.set("DLEDOKLADU", true, service);
        add(101, "BETA", "Jiná Osoba");
        add(102, "ALFA", session().gaktjmeno);
        add(103, "ALBA", "Jiná Osoba");
    }

    void add(int number, const char* partner, const QString& responsible, const QString& unit = "01") {
        WriteContext stored;
        stored.servisni_stav = stored.replica = true;
        openHeaders(Unit(session().firm(), "SZ", unit))
            .insert({{sypohb::doklad, DocumentNumber("SZ", unit, number)},
                     {sypohb::cislodokl, number},
                     {sypohb::prno, "01"},
                     {sypohb::prkod, partner},
                     {sypohb::zodpoved, responsible},
                     {sypohb::vystdat, Date(2026, 3, 1)}},
                    stored);
    }

    void removeHeader(int number) {
        Cursor headers = openHeaders(Unit(session().firm(), "SZ", "01"));
        for (auto walk = headers.all(); const Record& row : walk)
            if (row[sypohb::doklad] == DocumentNumber("SZ", "01", number))
                headers.remove();
    }

    User& open() { return user.choose("Servis", "Souhrnný registr"); }

    QStringList numbers() {
        QStringList listed;
        for (const QString& document : user.column("doklady", "Číslo"))
            listed << document.right(3);
        return listed;
    }

    User& bounds(const QString& from, const QString& to) {
        return user.retype("odcisla", from).press("TAB").retype("docisla", to).press("TAB");
    }

    TestShell shell;
    User& user = shell.user;
};

// The number filter: 0 and 0 restrict nothing, a "to" of 0 leaves the top open, and both bounds count.
TEST_F(CombinedRegisterEdges, TheNumberBoundsAreInclusiveAndZeroLeavesThemOpen) {
    open();
    const std::tuple<const char*, const char*, QStringList> cases[]{
        {"0", "0", {"101", "102", "103"}},
        {"102", "0", {"102", "103"}},
        {"101", "102", {"101", "102"}},
    };
    for (const auto& [from, to, listed] : cases) {
        bounds(from, to);
        EXPECT_EQ(numbers(), listed) << from << ".." << to;
    }
    // The firm's check of the bounds refuses a "to" below the "from" (or one naming no document): the focus
    // stays, the list too.
    user.retype("docisla", "100").press("TAB").sees("SYMODS").click("OK");
    EXPECT_EQ(user.focus(), "docisla");
    EXPECT_THAT(numbers(), ElementsAre("101", "102"));
}

// POSUNDOKL counts back from the newest header: 0 and 1 start at the newest, 5 in a unit of three stops at
// the oldest.
TEST_F(CombinedRegisterEdges, TheFirstNumberCountsBackFromTheNewestHeader) {
    for (const auto& [shift, first] : {std::pair{0, "103"}, {1, "103"}, {2, "102"}, {5, "101"}}) {
        shell.set("POSUNDOKL", shift, service);
        open();
        EXPECT_EQ(user.text("odcisla"), first) << shift;
        EXPECT_EQ(user.text("docisla"), "0") << shift;
        user.closeWindow();
    }
}

// The partner filter is the beginning of the partner's code; ticked with an empty box it restricts nothing.
TEST_F(CombinedRegisterEdges, ThePartnerFilterIsTheBeginningOfTheCode) {
    open();
    bounds("0", "0");
    user.check("ipartner");
    EXPECT_THAT(numbers(), ElementsAre("101", "102", "103")) << "an empty box";
    user.type("partner", "al").press("TAB");
    EXPECT_EQ(user.text("partner"), "AL");
    EXPECT_THAT(numbers(), ElementsAre("102", "103"));
    user.retype("partner", "ALF").press("TAB");
    EXPECT_THAT(numbers(), ElementsAre("102"));
    user.check("ipartner", false);
    EXPECT_THAT(numbers(), ElementsAre("101", "102", "103"));
}

// Under JENZODPOV only the headers that the logged-in user is responsible for are listed.
TEST_F(CombinedRegisterEdges, UnderTheResponsibilityOnlyTheUsersOwnHeadersAreListed) {
    shell.set("JENZODPOV", true, service);
    open();
    bounds("0", "0");
    EXPECT_THAT(numbers(), ElementsAre("102"));
}

// TRIDDLE orders the list by the field it names; a field that the headers lack leaves it by number.
TEST_F(CombinedRegisterEdges, TheOrderSettingNamesTheFieldAndAnUnknownOneKeepsTheNumbers) {
    for (const auto& [field, order] : {std::pair{"PRKOD", QStringList{"103", "102", "101"}},
                                       {"NEEXISTUJE", QStringList{"101", "102", "103"}}}) {
        shell.set("TRIDDLE", QString(field), service);
        open();
        bounds("0", "0");
        EXPECT_EQ(numbers(), order) << field;
        user.closeWindow();
    }
}

// The label names the document of the current row, which is the last one after a query; with an empty list
// it names none, and "Detail", "Stavy" and "Rezervace" say there is no document.
TEST_F(CombinedRegisterEdges, WithoutARowTheLabelNamesNoDocumentAndTheButtonsSaySo) {
    open();
    bounds("0", "0");
    EXPECT_EQ(user.currentRow("doklady"), 2);
    EXPECT_EQ(user.text("dokldetail"), "Odkazy dokladu " + DocumentNumber("SZ", "01", 103).text());
    user.pickRow("doklady", 0);
    EXPECT_EQ(user.text("dokldetail"), "Odkazy dokladu " + DocumentNumber("SZ", "01", 101).text());
    user.check("ipartner").type("partner", "ZZZ").press("TAB");
    ASSERT_THAT(user.rows("doklady"), IsEmpty());
    user.press("UP"); // the label follows the list at its next row change
    for (const char* button : {"Detail", "Stavy", "Rezervace"}) {
        SCOPED_TRACE(button);
        const QStringList windows = user.windows();
        user.click(button).sees("SYMODS 7").click("OK");
        EXPECT_EQ(user.windows(), windows);
    }
}

// A listed header that another user removed meanwhile: "Detail", "Stavy" and "Rezervace" say so and open
// nothing.
TEST_F(CombinedRegisterEdges, ADocumentRemovedMeanwhileIsNotOpened) {
    open();
    for (const char* button : {"Detail", "Stavy", "Rezervace"}) {
        SCOPED_TRACE(button);
        bounds("0", "0");
        user.pickRow("doklady", 1);
        removeHeader(102);
        const QStringList windows = user.windows();
        user.click(button).sees("SYMODS 7").click("OK");
        EXPECT_EQ(user.windows(), windows);
        add(102, "ALFA", session().gaktjmeno);
    }
}

// "Tisk" on a header removed meanwhile says so too and prints nothing.
TEST_F(CombinedRegisterEdges, ADocumentRemovedMeanwhileIsNotPrinted) {
    shell.set("DOKTISK", true, service);
    open();
    bounds("0", "0");
    user.pickRow("doklady", 1);
    removeHeader(102);
    ASSERT_TRUE(user.isEnabled("Tisk"));
    const QStringList windows = user.windows();
    user.click("Tisk").sees("SYMODS 7").click("OK");
    EXPECT_EQ(user.windows(), windows);
}

// "Detail" twice brings the one window forward; without EDIT it shows the document read-only, without LOOK
// it opens nothing.
TEST_F(CombinedRegisterEdges, ADocumentOpensOnceReadOnlyWithoutEditAndNotAtAllWithoutLook) {
    shell.set("EDIT", false, service);
    open();
    bounds("0", "0");
    user.pickRow("doklady", 1).click("Detail");
    const QString document = user.title();
    EXPECT_TRUE(user.title().contains(DocumentNumber("SZ", "01", 102).text())) << user.title().toStdString();
    EXPECT_TRUE(user.isReadOnly("popis") || !user.isEnabled("popis"));
    user.switchTo("SZ - ").click("Detail");
    EXPECT_EQ(user.title(), document);
    EXPECT_EQ(user.windows().count(document), 1);
    user.closeWindow();
    user.switchTo("SZ - ").closeWindow();

    shell.set("LOOK", false, service);
    open();
    bounds("0", "0");
    const QStringList windows = user.windows();
    user.pickRow("doklady", 1).click("Detail").sees("SYSTEM 52").click("OK");
    EXPECT_EQ(user.windows(), windows);
}

// Worked by hand: the unit's last document is of 10 March and POSUNDATA is 5, so under DLEDATA the date
// filter starts on 5 March with an open end, and of the headers only 104, of 8 March, is listed (POSUNDOKL 0
// starts the numbers at the newest, 104). "Neukončené" ticked and other dates typed: another page and back,
// the dates start again from the settings while "Neukončené" stays ticked. The states of 104, stored newest
// first, are listed oldest first.
TEST_F(CombinedRegisterEdges, APageComingBackResetsItsDatesButNotNeukonceneAndListsStatesOldestFirst) {
    shell.set("DLEDATA", true, service);
    shell.set("POSUNDATA", 5, service);
    Bookkeeper(session().firm()).changeUnit("SZ", {{syjedn::ldat, Date(2026, 3, 10)}});
    add(104, "ALFA", session().gaktjmeno);
    {
        Cursor headers = openHeaders(Unit(session().firm(), "SZ", "01"));
        for (auto walk = headers.all(); const Record& row : walk)
            if (row[sypohb::doklad] == DocumentNumber("SZ", "01", 104))
                headers.update({{sypohb::vystdat, Date(2026, 3, 8)}});
    }
    Cursor states = Unit(session().firm(), "SZ", "01").open(systhb::table);
    for (const auto& [state, day] : {std::pair{"OPRAVA", 9}, {"PRIJATO", 7}})
        states.insert({{systhb::doklad, DocumentNumber("SZ", "01", 104)},
                       {systhb::stav, state},
                       {systhb::sdatum, Date(2026, 3, day)}});

    open();
    EXPECT_TRUE(user.isChecked("idatum"));
    EXPECT_EQ(user.text("oddata"), "05.03.2026");
    EXPECT_EQ(user.text("dodata").remove(' ').remove('.'), "") << "the end is left open";
    EXPECT_THAT(numbers(), ElementsAre("104"));
    user.page("Stavy");
    QStringList listed;
    for (const QStringList& row : user.rows("strana4.stavy"))
        listed << row.join(' ');
    ASSERT_EQ(listed.size(), 2) << listed.join(" / ").toStdString();
    EXPECT_TRUE(listed[0].contains("PRIJATO")) << listed.join(" / ").toStdString();
    EXPECT_TRUE(listed[1].contains("OPRAVA")) << listed.join(" / ").toStdString();

    user.check("ikonec");
    user.retype("oddata", "01.03.2026").press("TAB").retype("dodata", "31.03.2026").press("TAB");
    EXPECT_THAT(numbers(), ElementsAre("104"));
    user.page("Skladové přesuny").page("Servisní zásahy");
    EXPECT_TRUE(user.isChecked("ikonec")) << "Neukončené outlives the page's activation";
    EXPECT_EQ(user.text("oddata"), "05.03.2026");
    EXPECT_EQ(user.text("dodata").remove(' ').remove('.'), "");
}

// A unit has one new-document window at a time: "Nový doklad" again while the first is open brings it
// forward, and the internal page's "Příjem" does the same for its unit.
TEST_F(CombinedRegisterEdges, ASecondNewDocumentOfAUnitBringsTheOpenOneForward) {
    shell.set("INS", true, service);
    shell.set("INSP", true, {.module = "ID", .unit = "01"});
    open().click("Nový doklad");
    const QString first = user.title();
    ASSERT_FALSE(first.startsWith("SZ - ")) << first.toStdString();
    user.switchTo("SZ - ").click("Nový doklad");
    EXPECT_EQ(user.title(), first);
    EXPECT_EQ(user.windows().count(first), 1);
    user.switchTo("SZ - ").page("Interní doklady").click("Příjem");
    const QString receipt = user.title();
    EXPECT_EQ(receipt, "Příjmový interní doklad : ID01");
    user.switchTo("ID - ").click("Příjem");
    EXPECT_EQ(user.title(), receipt);
    EXPECT_EQ(user.windows().count(receipt), 1);
}

// Every page's filters under their captions and with their tooltips, the unit button too; the tooltips'
// "filtru" and "Filtr" are written right.
TEST_F(CombinedRegisterEdges, TheFiltersOfEveryPageCarryTheirCaptionsAndTooltips) {
    open();
    const std::pair<const char*, const char*> tips[]{
        {"icislo", "Povolí příp. zakáže filtrování dokladů dle čísla dokladu."},
        {"odcisla", "Dolní mez filtru dle čísla dokladu"},
        {"docisla", "Horní mez filtru dle čísla dokladu"},
        {"ipartner", "Povolí příp. zakáže filtrování dokladů dle kódu partnera"},
        {"partner", "Filtr dle kódu partnera"},
        {"idatum", "Povolí příp. zakáže filtrování dokladů dle datumu zadání dokladu"},
        {"oddata", "Dolní mez filtru dle datumu zadání dokladu"},
        {"dodata", "Horní mez filtru dle datumu zadání dokladu"},
        {"aktjedn", "Výběr aktuální jednotky tohoto modulu"}};
    for (const char* page : {"Servisní zásahy", "Skladové přesuny", "Interní doklady", "Sklad a služby"}) {
        SCOPED_TRACE(page);
        user.page(page);
        for (const char* caption : {"Vybrat dle", "Dokladu od", "do", "Partnera", "Data zadání od",
                                    "Změna aktuální jednotky", "Menu sestav", "Detail", "Tisk"})
            user.sees(caption);
        EXPECT_EQ(user.text("icislo"), "Dokladu od");
        EXPECT_EQ(user.text("ipartner"), "Partnera");
        EXPECT_EQ(user.text("idatum"), "Data zadání od");
        for (const auto& [control, tip] : tips)
            EXPECT_EQ(user.toolTip(control), QString(tip)) << control;
    }
}

// Units 02 "Servis Brno" and 03 "Servis Ostrava", the user without LOOK on 03: the unit button offers 02 and
// not 03. Unit 02 chosen, the change is told by a passing notice, gone when it is done; the caption names 02,
// the list holds 02's two headers with the last current, "Dokladu od" starts at the newest one's number 202
// and the label names it. The page's unit outlives the page's activation.
TEST_F(CombinedRegisterEdges, AUnitChosenFromTheButtonsPopUpListsItsHeadersAndStays) {
    Bookkeeper books(session().firm());
    books.addUnit("SZ", "02", "Servis Brno");
    books.addUnit("SZ", "03", "Servis Ostrava");
    shell.set("LOOK", false, {.module = "SZ", .unit = "03"});
    add(201, "ALFA", "Jiná Osoba", "02");
    add(202, "BETA", "Jiná Osoba", "02");
    open();
    user.click("Změna aktuální jednotky");
    const QStringList offered = user.menu();
    EXPECT_EQ(offered.filter("Servis Brno"), QStringList{"02 Servis Brno"});
    EXPECT_TRUE(offered.filter("Servis Ostrava").isEmpty()) << offered.join(" / ").toStdString();
    const qsizetype earlier = user.notices().size();
    user.choose("02 Servis Brno");
    EXPECT_GT(user.notices().size(), earlier) << "the change is told";
    EXPECT_EQ(user.notice(), "") << "and the notice is gone";
    EXPECT_TRUE(user.title().endsWith(": 02 Servis Brno")) << user.title().toStdString();
    EXPECT_THAT(numbers(), ElementsAre("201", "202"));
    EXPECT_EQ(user.currentRow("doklady"), 1);
    EXPECT_EQ(user.text("odcisla"), "202");
    EXPECT_EQ(user.text("dokldetail"), "Odkazy dokladu " + DocumentNumber("SZ", "02", 202).text());

    user.page("Skladové přesuny").page("Servisní zásahy");
    EXPECT_THAT(numbers(), ElementsAre("201", "202")) << "the page takes its unit again";
}

} // namespace
} // namespace tavelorn
