#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skpkod.h"
#include "handles/skslci.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/skvkus.h"
#include "handles/skzcen.h"
#include "handles/skzsle.h"
#include "platform/formula/registry.h"
#include "platform/tables/rules.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

/// The item list and the item editor before the administrator, with the items A and B.
struct Lists : EditorsTest {
    Lists() : EditorsTest(registerStockCodeLists) {
        addItem("A");
        addItem("B");
    }

    void addItem(const QString& code, const Changes& more = {}) {
        Cursor items = openTable(skcisl::table, "kod");
        items.insert(Record(items.newRecord())
                         .set({{skcisl::kod, code}, {skcisl::kodz, "ZBOZI"}, {skcisl::mjedn, "ks"}})
                         .set(more));
    }
    /// Changes the card of the item A.
    void changeItem(const Changes& fields) {
        Cursor items = openTable(skcisl::table, "kod");
        items.seek("A");
        items.update(fields);
    }
    void addStock(const QString& code, const QString& location) {
        openTable(skstlo::table).insert({{skstlo::lokace, location}, {skstlo::kod, code}, {skstlo::stav, 5}});
    }
    void set(const QString& name, const Value& value = true) { firm.set(name, value, {"SK", "CISL"}); }

    User& openList() { return user.choose("Číselníky", "Skladové", "Číselník zboží"); }
    /// The editor of the item A.
    User& openItem() { return openList().pick("polozky", "A").click("Opravit"); }

    std::string shown(const QString& control) { return user.isVisible(control) ? "shown" : "hidden"; }
    std::string usable(const QString& control) { return user.isEnabled(control) ? "usable" : "disabled"; }
    std::string hasPage(const QString& caption) {
        try {
            user.page(caption);
            return "page";
        } catch (const UserFailure&) {
            return "no page";
        }
    }
    /// Whether the editor has the control on any of its pages.
    /// What the user sees differs: a refusal that a switch lets pass must be seen without it.
    bool switched = false;

    std::string codes() { return user.column("polozky", "Kód").join(u',').toStdString(); }

    /// The rows of a table whose key begins with the code.
    static std::string count(TableStem table, const QString& code) {
        return std::to_string(openTable(table, "kod").startingWith(code).count());
    }
    /// Copies the item VZOR into a new item KOPIE through the data menu, as the user pastes one item into
    /// another.
    void pasteIntoACopy() {
        addItem("VZOR");
        openList().pick("polozky", "VZOR").click("Opravit");
        user.start([] { registry().call("NACTIDBVETU"); }).closeWindow();
        user.click("Nový");
        user.start([] { registry().call("NAPLNDBVETU"); }).type("kod", "KOPIE").click("Uložit");
    }
    /// Types into a cell of a side list of the item A and saves the item.
    void typeIntoCell(const QString& page, const QString& list, const QString& column) {
        openItem().page(page).clickCell(list + ".radky", 0, column).type("7").press("ENTER");
        if (user.title() != u"Definice položky číselníku zásob")
            user.press("ESC"); // a list that cannot be typed into opens the row's detail
        user.click("Uložit");
    }
};

/// A right or setting of the stock code lists, and what it changes for the user.
struct Switch {
    const char* name;
    std::function<void(Lists&)> prepare;
    /// What the user does, and what they see.
    std::function<std::string(Lists&)> result;
    std::string without;
    std::string with;
    /// Where it is given, when not as a logical right of the item list.
    std::function<void(Lists&)> set = {};
};

const auto nothing = [](Lists&) {};

const Switch switches[] = {
    // The item editor
    {"BLEDSLEV", nothing,
     [](Lists& l) {
         l.openItem().page("Slevy");
         return l.shown("slevy.oprav") + " " + l.shown("zslevy.zrus") + " " + l.shown("slevy.novy");
     },
     "shown shown shown", "hidden hidden shown"},
    {"BLOKACENU", nothing, [](Lists& l) { return l.openItem().page("Ceny"), l.shown("acena"); }, "shown",
     "hidden"},
    {"BLOKEAN", nothing, [](Lists& l) { return l.openItem(), l.usable("eankod"); }, "usable", "disabled"},
    {"UTRIDA", nothing,
     [](Lists& l) { return l.openItem().page("Nákup").type("trida", "abc").text("trida").toStdString(); },
     "abc", "ABC"},
    {"EANMASKA", nothing,
     [](Lists& l) { return l.openItem().type("eankod", "85a90").text("eankod").trimmed().toStdString(); },
     "85a90", "8590"},
    {"PRIRAZENI", nothing, [](Lists& l) { return l.openItem(), l.shown("prirazeni"); }, "hidden", "shown"},
    {"BRUNA", nothing, [](Lists& l) { return l.openItem(), l.hasPage("Informace"); }, "no page", "page"},
    {"CISLPOPIS", nothing, [](Lists& l) { return l.openItem(), l.hasPage("Popisy"); }, "no page", "page"},
    {"CISLIMG1 alone", nothing,
     [](Lists& l) {
         l.openItem();
         return l.hasPage("Obrázky") == "page" ? l.shown("prirad3") : "no page";
     },
     "no page", "shown", [](Lists& l) { l.set("CISLIMG1"); }},
    {"ZMENKODZ",
     [](Lists&) {
         rules::clear(); // so that an invoice item needs no invoice
         openTable(skuchb::table).insert({{skuchb::typ, "SK"}, {skuchb::kod, "A"}});
     },
     [](Lists& l) { return l.openItem(), l.usable("kodz"); }, "usable", "disabled"},
    {"BEZKODZ", nothing,
     [](Lists& l) {
         l.openList().click("Nový").type("kod", "C").pick("mjedn", "ks").click("Uložit");
         if (!l.switched)
             l.user.sees("účetní skupina").click("OK"); // and the editor stays

         return Lists::count(skcisl::table, "C");
     },
     "0", "1"},
    {"KONTRAKCE1",
     [](Lists&) { registry().routine("ODMITNI", [](std::span<Value>) { return Value(QString()); }); },
     [](Lists& l) {
         l.openItem().type("popis", "Jiný").click("Uložit");
         Cursor items = openTable(skcisl::table, "kod");
         items.seek("A");
         return items[skcisl::popis].toStdString();
     },
     "Jiný", "", [](Lists& l) { l.set("KONTRAKCE1", "ODMITNI"); }},
    {"EDITSLCI",
     [](Lists&) {
         openTable(skslci::table).insert({{skslci::kod, "A"}, {skslci::sleva1, 5}});
     },
     [](Lists& l) {
         l.typeIntoCell("Slevy", "slevy", "Sleva 2");
         return openTable(skslci::table).all().sum(skslci::sleva2).toString().toStdString();
     },
     "0", "7"},
    {"EDITZCEN",
     [](Lists&) {
         openTable(skzcen::table).insert({{skzcen::kod, "A"}, {skzcen::prkod, "ALFA"}});
     },
     [](Lists& l) {
         l.typeIntoCell("Ceny", "zceny", "Cena");
         return openTable(skzcen::table).all().sum(skzcen::cena).toString().toStdString();
     },
     "0", "7"},
    {"EDITZSLE",
     [](Lists&) {
         openTable(skzsle::table).insert({{skzsle::kod, "A"}, {skzsle::prkod, "ALFA"}});
     },
     [](Lists& l) {
         l.typeIntoCell("Slevy", "zslevy", "Sleva");
         return openTable(skzsle::table).all().sum(skzsle::sleva).toString().toStdString();
     },
     "0", "7"},
    // Fields of the card that switch others
    {"DN of the card",
     [](Lists& l) {
         l.changeItem({{skcisl::dn, 2}});
     },
     [](Lists& l) {
         l.openItem().page("Ceny");
         return l.usable("dnproc") + " " + l.usable("dncena");
     },
     "usable disabled", "disabled usable",
     [](Lists& l) {
         l.changeItem({{skcisl::dn, 3}});
     }},
    {"SERNO of the card", nothing,
     [](Lists& l) {
         l.openItem().page("S/N");
         return l.usable("vyrno") + " " + l.usable("scprij") + " " + l.usable("scvyd");
     },
     "disabled usable usable", "usable disabled disabled",
     [](Lists& l) {
         l.changeItem({{skcisl::serno, true}});
     }},
    {"ROZKLAD of the card", nothing,
     [](Lists& l) {
         l.openItem().page("Rozklad");
         return l.usable("komponenty.novy") + " " + l.usable("rozklvyr");
     },
     "disabled disabled", "usable usable",
     [](Lists& l) {
         l.changeItem({{skcisl::rozklad, true}});
     }},
    {"PRNO of the card", nothing, [](Lists& l) { return l.openItem().page("Nákup"), l.usable("prkod"); },
     "disabled", "usable",
     [](Lists& l) {
         l.changeItem({{skcisl::prno, "01"}});
     }},
    // What a pasted item brings with it
    {"NESLEVY",
     [](Lists&) {
         openTable(skslci::table).insert({{skslci::kod, "VZOR"}, {skslci::sleva1, 5}});
     },
     [](Lists& l) { return l.pasteIntoACopy(), Lists::count(skslci::table, "KOPIE"); }, "1", "0"},
    {"NEROZKL",
     [](Lists&) {
         openTable(skvkus::table)
             .insert({{skvkus::kod, "VZOR"}, {skvkus::typ, "SK"}, {skvkus::kompkod, "A"}});
     },
     [](Lists& l) { return l.pasteIntoACopy(), Lists::count(skvkus::table, "KOPIE"); }, "1", "0"},
    {"NEPKOD",
     [](Lists&) {
         openTable(skpkod::table)
             .insert({{skpkod::kod, "VZOR"}, {skpkod::prkod, "ALFA"}, {skpkod::pkod, "V-1"}});
     },
     [](Lists& l) { return l.pasteIntoACopy(), Lists::count(skpkod::table, "KOPIE"); }, "1", "0"},
    {"BRUNAPRV",
     [](Lists& l) {
         l.set("PRIRAZENI");
         l.addItem("G", {{skcisl::popis, "Skupina G"}, {skcisl::rozklad, true}, {skcisl::kodz, ""}});
         openTable(skvkus::table)
             .insert({{skvkus::kod, "G"}, {skvkus::typ, "SK"}, {skvkus::kompkod, "A"}, {skvkus::mnoz, 1}});
     },
     [](Lists& l) {
         l.openItem().click("prirazeni");
         QStringList texts;
         for (const QStringList& row : l.user.rows("seznam"))
             texts << row.value(0).trimmed();
         return texts.join(u',').toStdString();
     },
     "", "Skupina G"},
    // The tree starts at the node that the setting names, a mark and then a group.
    {"PRIRKOREN",
     [](Lists& l) {
         l.set("PRIRAZENI");
         for (const char* group : {"G", "H"})
             l.addItem(
                 group,
                 {{skcisl::popis, QString("Skupina ") + group}, {skcisl::rozklad, true}, {skcisl::kodz, ""}});
         Cursor tree = openTable(skvkus::table);
         tree.insert({{skvkus::kod, ""}, {skvkus::typ, "SK"}, {skvkus::kompkod, "G"}, {skvkus::mnoz, 1}});
         tree.insert({{skvkus::kod, "G"}, {skvkus::typ, "SK"}, {skvkus::kompkod, "H"}, {skvkus::mnoz, 1}});
     },
     [](Lists& l) {
         l.openItem().click("prirazeni");
         QStringList texts;
         for (const QStringList& row : l.user.rows("seznam"))
             texts << row.value(0).trimmed();
         return texts.join(u',').toStdString();
     },
     "Skupina G,.Skupina H", "Skupina H", [](Lists& l) { l.set("PRIRKOREN", "#G"); }},
    // The editor of a location
    {"DESCLOK", nothing,
     [](Lists& l) {
         l.user.choose("Číselníky", "Skladové", "Skladové lokace")
             .click("Opravit")
             .page("Obchodní informace");
         return l.shown("desclok");
     },
     "shown", "hidden",
     [](Lists& l) {
         l.firm.set("DESCLOK", false, {"SK", "JELO"});
     }},
    {"DESCLOK of work locations", nothing,
     [](Lists& l) {
         l.user.choose("Číselníky", "Skladové", "Lokace výkonů").click("Opravit");
         return l.shown("desclok");
     },
     "shown", "hidden",
     [](Lists& l) {
         l.firm.set("DESCLOK", false, {"VK", "JELO"});
     }},
    // The item list
    {"KVR", nothing,
     [](Lists& l) { return l.openList(), l.shown("bydodkodu") + " " + l.shown("bypriznaku"); },
     "hidden hidden", "shown hidden"},
    {"BRUNA in the list", nothing,
     [](Lists& l) { return l.openList(), l.shown("bydodkodu") + " " + l.shown("bypriznaku"); },
     "hidden hidden", "hidden shown", [](Lists& l) { l.set("BRUNA"); }},
    {"FULLTEXT", nothing,
     [](Lists& l) { return l.openList().isChecked("libovolna") ? "anywhere" : "beginning"; }, "beginning",
     "anywhere"},
    {"AKTIVNI",
     [](Lists&) {
         Cursor items = openTable(skcisl::table, "kod");
         items.seek("A");
         items.update({{skcisl::aktivni, true}});
     },
     [](Lists& l) { return l.openList(), l.codes(); }, "A,B", "A"},
    {"STAV", [](Lists& l) { l.addStock("B", "01"); }, [](Lists& l) { return l.openList(), l.codes(); }, "A,B",
     "B"},
    {"PROLOK",
     [](Lists& l) {
         l.set("STAV");
         l.addStock("A", "01");
         l.addStock("B", "02");
         Cursor items = openTable(skcisl::table, "kod");
         items.seek("B");
         items.update({{skcisl::prolok, "02"}});
     },
     [](Lists& l) { return l.openList(), l.codes(); }, "A", "B"},
    {"CENIKSB",
     [](Lists& l) {
         // The firm keeps a second price list, as a table of its own under the stem the setting names.
         Database& firm = l.firm.database();
         firm.open("SKCSCI01")
             .insert({{skcsci::kod, "A"}, {skcsci::platiod, Date(2026, 1, 1)}, {skcsci::cena1, 10}});
         firm.copyTable("SKCSCI01", firm, "SKCSC201");
         Cursor second = firm.open("SKCSC201");
         second.top();
         second.update({{skcsci::cena1, 77}});
     },
     [](Lists& l) { return l.openList().column("polozky", "Cena 1").value(0).toStdString(); }, "10,00",
     "77,00", [](Lists& l) { l.set("CENIKSB", "CSC2"); }},
    {"MEMKOD", nothing,
     [](Lists& l) {
         // The code is remembered as the list is run again, and found at its next opening.
         l.openList().pickRow("polozky", 1).check("bykodu", false).closeWindow();
         return std::to_string(l.openList().currentRow("polozky"));
     },
     "0", "1"},
};

struct StockSwitches : Lists, testing::WithParamInterface<std::tuple<Switch, bool>> {};

TEST_P(StockSwitches, MakeTheirDifference) {
    const auto& [row, on] = GetParam();
    row.prepare(*this);
    switched = on;
    if (on)
        row.set ? row.set(*this) : set(row.name);
    EXPECT_EQ(row.result(*this), on ? row.with : row.without);
}

std::string nameOf(const testing::TestParamInfo<std::tuple<Switch, bool>>& info) {
    std::string name = std::get<1>(info.param) ? "with_" : "without_";
    for (const char c : std::string(std::get<0>(info.param).name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Editors, StockSwitches,
                         testing::Combine(testing::ValuesIn(switches), testing::Bool()), nameOf);

/// A promotion that names goods unknown by that code offers the item list, whose rights and stock hold there
/// too.
TEST_F(Lists, APromotionPicksItsGoodsFromTheItemList) {
    set("STAV");
    addStock("B", "01");
    user.choose("Číselníky", "Obchodní", "Akční ceník").click("Nový").type("kod", "X").press("ENTER");
    EXPECT_EQ(user.title(), "Číselník zboží");
    EXPECT_TRUE(user.isVisible("prehled"));
    EXPECT_EQ(codes(), "B") << "only goods in stock";
}

} // namespace
} // namespace tavelorn
