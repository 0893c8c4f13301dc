// The partner register: which partners it lists, the cards it asks for, and the retirement of partners.

#include "codelists/module.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "documents/registers/partner_register.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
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
using testing::UnorderedElementsAre;

// Stands in for the partner's card. It takes the name it was asked for, so that a second request
// for that name can find the window already open.
struct Card : mainform {
    Card(const QString& name) : mainform("Karta partnera", name) {}
};

// What the register handed to one new card: the name of the window, the key of the partner and
// whether the card may only show.
struct Opened {
    QString name;
    QString key;
    bool readOnly;
};

class PartnerRegister : public testing::Test {
protected:
    PartnerRegister() {
        // Requests for the card's class end here: the arguments are noted down and a plain window
        // is returned. The class is the one that layoutOfItsOwn gives for OB, and a card that is
        // merely brought forward adds no entry.
        registry().objectClass(layoutOfItsOwn("OB"), [this](std::span<Value> given) {
            // The key and the read-only flag may come empty; they are then taken as an empty key
            // and as false.
            opened.push_back({given[0].text(), given[4].isEmpty() ? QString() : given[4].text(),
                              given[5].isEmpty() ? false : given[5].as<bool>()});
            return Window::createForName<Card>(given[0].text());
        });
        const auto add = [](const QString& unit, const QString& code, const QString& ico, bool customer,
                            bool supplier) {
            openTable(obprtn::table)
                .insert({{obprtn::jednno, unit},
                         {obprtn::kod, code},
                         {obprtn::nazev, "Firma " + code},
                         {obprtn::ico, ico},
                         {obprtn::odberatel, customer},
                         {obprtn::dodavatel, supplier}});
        };
        // The set is built for near misses. AB and ABC share the beginning 1111, XAB has 1111 at
        // the end of its number, A-B and A/B differ in a sign, and unit 02 repeats both the code
        // and the number of 01's AB.
        add("01", "AB", "11111111", true, false);
        add("01", "ABC", "11112222", false, true);
        add("01", "XAB", "22221111", true, true);
        add("01", "A-B", "", true, false);
        add("01", "A/B", "", false, true);
        add("02", "AB", "11111111", true, false);
    }
    // Applies the condition to a cursor of its own, without a window. The unit is put before each
    // code so that a partner of 02 that got through would show.
    QStringList listed(const PartnerFilter& filter) const {
        Cursor partners = openTable(obprtn::table, "partner");
        partners.setFilter(partnerCondition("01", filter));
        QStringList codes;
        for (partners.top(); !partners.atEnd(); partners.next())
            codes << partners[obprtn::jednno] + ":" + partners[obprtn::kod];
        return codes;
    }
    // Opens the register as the menu does and returns the window found by its type, or null.
    std::shared_ptr<obmodul> openRegister() {
        user.start([] { GENMODUL("OB"); });
        for (const auto& window : Window::all()) {
            if (const auto found = std::dynamic_pointer_cast<obmodul>(window))
                return found;
        }
        return nullptr;
    }
    // Moves the register's own cursor, so what the test calls next acts on this partner.
    static void select(obmodul& partners, const QString& code) { partners.partneri().seek("01", code); }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments}};
    std::vector<Opened> opened;
    User user;
};

TEST_F(PartnerRegister, FiltersKeepToTheUnitAndTakeTypedTextAsItIs) {
    struct Case {
        PartnerFilter filter;
        QStringList codes;
    };
    // Worked examples: 1111 finds AB and ABC but not 22221111, nor 02's AB with the same number.
    // Kind 2 gives the suppliers, kind 1 the customers; with the code A the customers are A-B and
    // AB, since XAB begins with X. The signs sort before the letters.
    const std::vector<Case> cases{
        {{.byCode = true, .code = "AB"}, {"01:AB", "01:ABC"}},
        {{.byCode = true, .code = "A-B"}, {"01:A-B"}},
        {{.byCode = true, .code = "A/B"}, {"01:A/B"}},
        {{.byCode = true, .code = "A\"+.T.+\""}, {}},
        {{.byIco = true, .ico = "1111"}, {"01:AB", "01:ABC"}},
        {{.byKind = true, .kind = 2}, {"01:A/B", "01:ABC", "01:XAB"}},
        {{.byCode = true, .code = "A", .byKind = true, .kind = 1}, {"01:A-B", "01:AB"}},
    };
    for (const Case& one : cases)
        EXPECT_THAT(listed(one.filter), ElementsAreArray(one.codes)) << one.filter.code.toStdString();
    // The unit is part of the condition once some filter is ticked. With none the condition is
    // empty, and partners of other units are listed too.
    EXPECT_TRUE(partnerCondition("01", {}).isEmpty()) << "with no filter every partner of the set is listed";
}

// Worked by hand: unfiltered, all six partners of the set, 02's AB too; the code AB ticked gives 01's AB
// and ABC; with the code off and the suppliers ticked, 01's ABC, XAB and A/B; all boxes off, all six again.
TEST_F(PartnerRegister, ThePanelNarrowsTheListToTheUnitOnceAnyBoxIsTicked) {
    openRegister();
    const auto codes = [&] { return user.column("partneri", "Kód"); };
    EXPECT_THAT(codes(), UnorderedElementsAre("AB", "ABC", "XAB", "A-B", "A/B", "AB"));
    EXPECT_FALSE(user.isEnabled("partner"));
    // The code is typed in small letters and finds the capital ones. 02's AB disappears as well,
    // because a ticked box brings in the unit.
    user.check("ipartner").type("partner", "ab").press("TAB");
    EXPECT_THAT(codes(), UnorderedElementsAre("AB", "ABC"));
    // The code box is cleared first, so that the kind is the sole condition: ABC, XAB and A/B are
    // the suppliers of 01.
    user.check("ipartner", false).check("ityp").click("Dodavatel");
    EXPECT_THAT(codes(), UnorderedElementsAre("ABC", "XAB", "A/B"));
    user.check("ityp", false);
    EXPECT_EQ(codes().size(), 6);
}

// Declined, the retirement leaves the partner listed and keeps nothing of it among the retired.
TEST_F(PartnerRegister, ARetirementDeclinedChangesNothing) {
    // The right is set before the register opens, as its button is needed right away.
    firm.set("VYRADIT", true, {.module = "OB"});
    openRegister();
    user.pick("partneri", "XAB").click("Vyřadit partnera").sees("vyřadit").click("Zrušit");
    // The grid, the retired partners and the table are asked separately, because a retirement
    // touches two tables and the list.
    EXPECT_THAT(user.column("partneri", "Kód"), testing::Contains("XAB"));
    EXPECT_FALSE(retiredPartners().seek("XAB"));
    EXPECT_TRUE(openTable(obprtn::table, "partner").seek("01", "XAB"));
}

// The rights of "Nový partner" are those of the unit that the register has changed to; its list is still the
// set's, and once a box is ticked, the partners of that unit.
TEST_F(PartnerRegister, AnotherUnitBringsItsOwnRightToAddPartners) {
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("OB", "01"));
    Record second = units.record();
    second.set({{syjedn::jednno, "02"}, {syjedn::nazev, "Partneři Brno"}});
    units.insert(second);
    // The two units get opposite rights, so the state of the button shows whose right was read.
    firm.set("INS", true, {.module = "OB", .unit = "01"});
    firm.set("INS", false, {.module = "OB", .unit = "02"});
    openRegister();
    EXPECT_TRUE(user.isEnabled("Nový partner"));
    // The choice offers the number and the name together, which is why the copied unit was given a
    // name of its own.
    user.click("Změna aktuální jednotky").choose("02 Partneři Brno");
    EXPECT_FALSE(user.isEnabled("Nový partner"));
    // In unit 01 the code AB would give two partners, AB and ABC; the single AB shows that the
    // condition now names 02.
    user.check("ipartner").type("partner", "AB").press("TAB");
    EXPECT_THAT(user.column("partneri", "Kód"), ElementsAre("AB"));
    EXPECT_EQ(session().gobakt, "02");
}

TEST_F(PartnerRegister, PartnersWhoseCodesDifferOnlyInASignHaveCardsOfTheirOwn) {
    const auto partners = openRegister();
    ASSERT_TRUE(partners);
    EXPECT_EQ(partners->partneri().rowCount(), 6);
    // A-B comes up twice, before and after A/B. The card takes the front when it opens, so the
    // register has to be brought back before the next selection.
    for (const char* code : {"A-B", "A/B", "A-B"}) {
        select(*partners, code);
        partners->dokledit();
        user.switchTo(partners->caption());
    }
    ASSERT_EQ(opened.size(), 2u) << "the second A-B only brings its card forward";
    // If the signs were dropped from the window's name, both partners would get the same one, and
    // A/B would bring up the card of A-B.
    EXPECT_NE(opened[0].name, opened[1].name);
    // The key is the unit followed by the code, trimmed here of any padding.
    EXPECT_EQ(opened[0].key.trimmed(), "01A-B");
    EXPECT_FALSE(opened[0].readOnly);
}

TEST_F(PartnerRegister, WithoutTheRightToEditTheCardOnlyShows) {
    // Without EDIT the card still opens, but is told to show only; the test before this one leaves
    // the right unset and gets a card that can be edited.
    firm.set("EDIT", false, {.module = "OB"});
    const auto partners = openRegister();
    select(*partners, "AB");
    partners->dokledit();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].readOnly);
}

TEST_F(PartnerRegister, APartnerNamedByADocumentStays) {
    firm.set("VYRADIT", true, {.module = "OB"});
    WriteContext asStored;
    asStored.servisni_stav = asStored.replica = true;
    // The header carries the code ABC without a partner unit; the register refuses to retire a
    // partner on that alone.
    openTable(sypohb::table)
        .insert({{sypohb::doklad, DocumentNumber("FV0100000001")}, {sypohb::prkod, "ABC"}}, asStored);
    const auto partners = openRegister();

    select(*partners, "ABC");
    user.click("Vyřadit partnera").sees("uveden na dokladech").click("OK");
    // Nothing is removed by the refusal: five partners of 01 and one of 02.
    EXPECT_EQ(partners->partneri().rowCount(), 6);

    for (const char* code : {"AB", "XAB"}) {
        // The filter brings the partner under the cursor. AB lists AB before ABC, so the button
        // works on AB; XAB is then listed alone. A changed filter takes effect when genfiltr is
        // called.
        partners->filter = {.byCode = true, .code = code};
        partners->genfiltr();
        user.click("Vyřadit partnera").sees("vyřadit").click("OK");
    }
    Cursor retired = retiredPartners();
    QStringList codes;
    // Reads the retired partners from the top with the padding cut off, and so shows that both the
    // code and the name were carried over.
    for (retired.top(); !retired.atEnd(); retired.next())
        codes << retired.record().value("KOD").text().trimmed() + " " +
                     retired.record().value("NAZEV").text().trimmed();
    EXPECT_THAT(codes, ElementsAre("AB Firma AB", "XAB Firma XAB"));
    Cursor left = openTable(obprtn::table, "partner");
    EXPECT_FALSE(left.seek("01", "AB"));
    EXPECT_TRUE(left.seek("02", "AB")) << "another unit's partner of the same code stays";
}

} // namespace
} // namespace tavelorn
