// The data toolbar's partner buttons over a list whose rows carry a partner's code but not its unit.

#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "platform/formula/registry.h"
#include "shell_test.h"
#include "ui/grids/maingrid.h"
#include "ui/windows/mainform.h"

namespace tavelorn {
namespace {

using testing::Contains;

/// Rows of a partner's code alone.
class CodesList : public mainform {
public:
    CodesList() : mainform("Kódy partnerů", "kody") {
        setShownData(ShownData::List);
        rows.insert({{prkod, "ZKUS"}});
        rows.top();
    }

    static constexpr Field<QString> prkod{"PRKOD"};
    Cursor rows = makeScratchTable({FieldDefinition::parse("PRKOD", "C 10")}, {{"PRKOD", "PRKOD"}});

private:
    Layout layout() override { return listGrid("kody").over(rows); }
    bool init() override {
        control<maingrid>("kody").refresh();
        control<maingrid>("kody").columns({column("Partner", prkod)});
        return true;
    }
};

struct Card : mainform {
    explicit Card(const QString& key) : mainform("Karta " + key) {}
    Layout layout() override { return field("text"); }
};

struct PartnerOfARowWithoutItsUnit : ShellTest {
    static Database& firm() { return Database::at("DATA\\"); }

    /// The partner ZKUS in a partner unit, under a name and a credit of that unit's own.
    static void addPartner(const QString& unit, const QString& name, int credit) {
        firm()
            .open("OBPRTN01")
            .insert({{obprtn::jednno, unit},
                     {obprtn::kod, "ZKUS"},
                     {obprtn::nazev, name},
                     {obprtn::kredit1, credit}});
    }
};

// By hand: the user works in partner unit 02, and ZKUS is "Jednička s.r.o." with a credit of 500 in unit 01
// and "Dvojka s.r.o." with 700 in unit 02. A row without a partner unit asks the credit of the unit that the
// user works in, 02: "Dvojka s.r.o." and 700,00. The card of the same row is that of unit 01: "Karta 01ZKUS".
TEST_F(PartnerOfARowWithoutItsUnit, HasTheCreditOfTheCurrentUnitAndTheCardOfTheFirst) {
    Cursor units = firm().open("SYJEDN00", "jednno");
    if (!units.seek("OB", "02"))
        units.insert({{syjedn::modul, "OB"}, {syjedn::jednno, "02"}, {syjedn::wdno, 1}});
    Cursor rights = openTable("DATA\\SYPRIS00");
    bool granted = false;
    for (const Record& right : rights.all()) {
        if (right[sypris::jmeno] == u"_SPRAVCE" && right[sypris::pravo] == u"JEDNAKT" &&
            right[sypris::modul] == u"OB") {
            rights.update({{sypris::val, "02"}});
            granted = true;
        }
    }
    if (!granted)
        grant("_SPRAVCE", "JEDNAKT", QString("02"), {"OB"});
    addPartner("01", "Jednička s.r.o.", 500);
    addPartner("02", "Dvojka s.r.o.", 700);
    std::optional<QString> opened;
    registry().objectClass("zkusebni01", [&](const QString&, const QString&, const QString& unit, int,
                                             const QString& key, bool) {
        opened = unit;
        return Window::createForName<Card>(key);
    });
    Cursor modules = firm().open("SYMODS00", "kod");
    ASSERT_TRUE(modules.seek("OB"));
    modules.update({{symods::detail, "zkusebni"}});

    shell.logIn();
    ASSERT_EQ(session().currentUnit("OB"), "02");
    const auto list = Window::create<CodesList>();
    user.start([list] { list->show(); });
    user.click("kredit").sees("Odběratel Dvojka s.r.o.").sees("700,00").click("OK");

    user.switchTo("Kódy partnerů").click("sprkod");
    EXPECT_EQ(user.title(), "Karta 01ZKUS");
    EXPECT_EQ(opened, "01");
}

} // namespace
} // namespace tavelorn
