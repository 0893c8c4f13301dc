#include "core/writes/working_copy.h"
#include "handles/skacen.h"
#include "handles/skkomp.h"
#include "handles/skrohb.h"
#include "handles/skskat.h"
#include "handles/skstab.h"
#include "handles/skuchb.h"
#include "handles/skvkus.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/ucdphk.h"
#include "handles/uckurz.h"
#include "handles/ucmeny.h"
#include "handles/vkcisl.h"
#include "handles/vkcsci.h"
#include "platform/formula/registry.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/lines/line_defaults.h"
#include "pricing/lines/line_filling.h"
#include "pricing/lines/volume_discount.h"
#include "pricing/pricing_test.h"

namespace tavelorn {
namespace {

/// The firm that a row of the table works in, with what the filling of lines reads besides the card.
struct SwitchedFirm : PricingTest {
    Unit in(const QString& module) const { return firm.unit(module); }
    void changeUnit(const QString& module, const Changes& fields) const {
        Cursor units = openTable(syjedn::table, "jednno");
        ASSERT_TRUE(units.seek(module, "01"));
        units.update(fields);
    }
    void changeModule(const QString& module, const Changes& fields) const {
        Cursor modules = openTable(symods::table, "kod");
        ASSERT_TRUE(modules.seek(module));
        modules.update(fields);
    }

    /// A line of the module filled for the code as the item window fills it, shown by these fields.
    std::string filled(const QString& module, const QString& code, std::initializer_list<const char*> fields,
                       const Changes& before = {}) {
        const Unit unit = in(module);
        Record line = unit.open(unit.module() == u"FV" ? skuchb::table : skpzhb::table).newRecord();
        line.set({{skpzhb::typ, type}, {skpzhb::lokace, "01"}, {skpzhb::skstr, receipt}}).set(before);
        if (line.has(skpzhb::cislopz))
            line.set(skpzhb::cislopz, "OP010000000100000001");
        NULUJ(unit, header, line, code, {.components = &components});
        QStringList texts;
        for (const char* field : fields)
            texts << (QString(field) == u"komponenty" ? componentsShown() : line.value(field).toDisplay());
        return texts.join(u' ').toStdString();
    }
    /// The codes of the line's components in the order of their numbers.
    QString componentsShown() const {
        std::map<int, QString> codes;
        for (const Record& row : components.clone().all())
            codes[row[skkomp::detno]] = row[skkomp::kod];
        QStringList shown;
        for (const auto& [number, code] : codes)
            shown << code;
        return shown.isEmpty() ? "-" : shown.join(u',');
    }

    void addWork(const QString& code, Decimal price) const {
        add(vkcisl::table, {{vkcisl::kod, code}, {vkcisl::dphprod, "T21"}});
        add(vkcsci::table, {{vkcsci::kod, code}, {vkcsci::platiod, on(1, 1)}, {vkcsci::cena1, price}});
    }
    void addComponent(const QString& set, const QString& type, const QString& code) const {
        add(skvkus::table,
            {{skvkus::kod, set}, {skvkus::typ, type}, {skvkus::kompkod, code}, {skvkus::mnoz, 1}});
    }

    QString type = "SK";
    bool receipt = false;
    Cursor components = MkDoc(unit.open(skkomp::table));
};

/// A switch of the filling of lines: a right or setting, a unit or module field, a flag of the card.
struct Switch {
    const char* name;
    /// What both runs need.
    std::function<void(SwitchedFirm&)> prepare;
    /// Sets the switch in the firm's data.
    std::function<void(SwitchedFirm&)> set;
    /// What the real routine gives, as text.
    std::function<std::string(SwitchedFirm&)> result;
    std::string without;
    std::string with;
};

const auto nothing = [](SwitchedFirm&) {};

const Switch switches[] = {
    {"NEPLNPOLMN", nothing, [](SwitchedFirm& f) { f.firm.set("NEPLNPOLMN", true, {"FV"}); },
     [](SwitchedFirm& f) { return f.filled("FV", "A1", {"mnoz"}); }, "1", "0"},
    {"NEPLNDIST", nothing, [](SwitchedFirm& f) { f.firm.set("NEPLNDIST", true, {"OP"}); },
     [](SwitchedFirm& f) {
         return f.filled("OP", "A1", {"distmnoz", "distjedn"});
     },
     "1 ks", "0 "},
    {"NEMENZEMI",
     [](SwitchedFirm& f) {
         f.edit(skcisl::table, {{skcisl::zemep, "DE"}});
     },
     [](SwitchedFirm& f) { f.firm.set("NEMENZEMI", true, {"SK"}); },
     [](SwitchedFirm& f) {
         return f.filled("FV", "A1", {"zeme"}, {{skuchb::zeme, "CZ"}});
     },
     "DE", "CZ"},
    {"NEPLNZEMI",
     [](SwitchedFirm& f) {
         f.edit(skcisl::table, {{skcisl::zemep, "DE"}});
     },
     [](SwitchedFirm& f) { f.firm.set("NEPLNZEMI", true, {"SK"}); },
     [](SwitchedFirm& f) { return f.filled("FV", "A1", {"zeme"}); }, "DE", ""},
    {"UZPROJEKT with the user's PROJEKT",
     [](SwitchedFirm& f) {
         f.firm.set("PROJEKT", "MUJ", {"UC"});
         f.header.set(sypohb::projekt, "DOKL");
     },
     [](SwitchedFirm& f) { f.firm.set("UZPROJEKT", true, {"FV"}); },
     [](SwitchedFirm& f) { return f.filled("FV", "A1", {"projekt"}); }, "DOKL", "MUJ"},
    {"LOKACEAKCE",
     [](SwitchedFirm& f) {
         f.add(skacen::table, {{skacen::kod, "A1"}, {skacen::lokace, "01"}, {skacen::cena, 50}});
     },
     [](SwitchedFirm& f) { f.firm.set("LOKACEAKCE", true, {"FV"}); },
     [](SwitchedFirm& f) { return f.filled("FV", "A1", {"djcena"}); }, "100", "50"},
    {"PLUSREFCN",
     [](SwitchedFirm&) {
         registry().routine("PRIRAZKA", [](std::span<Value> given) {
             return Value(given[0].text().trimmed() == u"KOV" && given[1].text().trimmed() == u"ALFA" ? 3
                                                                                                      : 1);
         });
     },
     [](SwitchedFirm& f) { f.firm.set("PLUSREFCN", "PRIRAZKA", {"SK"}); },
     [](SwitchedFirm& f) { return f.filled("FV", "A1", {"snc"}); }, "0", "3"},
    {"DSNC",
     [](SwitchedFirm& f) {
         registry().routine("PRIRAZKA", [](std::span<Value>) { return Value(5); });
         f.firm.set("PLUSREFCN", "PRIRAZKA", {"SK"});
         f.header.set(sypohb::mena, "EUR").set(sypohb::kurzmn, 25);
     },
     [](SwitchedFirm& f) { f.firm.set("DSNC", true, {"FV"}); },
     [](SwitchedFirm& f) { return f.filled("FV", "A1", {"snc"}); }, "5", "0,2"},
    {"ROZKLVKNE",
     [](SwitchedFirm& f) {
         f.addWork("MONT", 300);
         f.addComponent("MONT", "SK", "A1");
         f.type = "VK";
     },
     [](SwitchedFirm& f) { f.firm.set("ROZKLVKNE", true, {"OP"}); },
     [](SwitchedFirm& f) {
         return f.filled("OP", "MONT", {"komponenty", "djcena"});
     },
     "- 300", "A1 300"},
    {"ROZKLVKDJC",
     [](SwitchedFirm& f) {
         f.addWork("MONT", 300);
         f.addComponent("MONT", "SK", "A1");
         f.firm.set("ROZKLVKNE", true, {"OP"});
         f.type = "VK";
     },
     [](SwitchedFirm& f) { f.firm.set("ROZKLVKDJC", true, {"OP"}); },
     [](SwitchedFirm& f) { return f.filled("OP", "MONT", {"djcena"}); }, "300", "100"},
    {"SKDVKUS",
     [](SwitchedFirm& f) {
         f.addItem("B2", 50);
         f.addItem("SADA", 1, {{skcisl::rozklad, true}});
         f.addComponent("SADA", "SK", "B2");
         f.addComponent("SADA", "SK", "A1");
     },
     [](SwitchedFirm& f) { f.firm.set("SKDVKUS", true, {"SK"}); },
     [](SwitchedFirm& f) { return f.filled("OP", "SADA", {"komponenty"}); }, "A1,B2", "B2,A1"},
    {"BLOKVKSLEV",
     [](SwitchedFirm& f) {
         f.addWork("MONT", 300);
         f.header.set(sypohb::slevproc, 5).set(sypohb::slevsk, 1);
         f.type = "VK";
     },
     [](SwitchedFirm& f) { f.firm.set("BLOKVKSLEV", true, {"FV"}); },
     [](SwitchedFirm& f) { return f.filled("FV", "MONT", {"sleva"}); }, "5", "0"},
    {"NAPROCENA",
     [](SwitchedFirm& f) {
         f.edit(skcisl::table, {{skcisl::acena, 50}});
         f.receipt = true;
     },
     [](SwitchedFirm& f) { f.firm.set("NAPROCENA", true, {"SK"}); },
     [](SwitchedFirm& f) { return f.filled("OV", "A1", {"djcena"}); }, "50", "100"},
    {"NAKUPMENA",
     [](SwitchedFirm& f) {
         f.add(ucmeny::table, {{ucmeny::mena, "USD"}, {ucmeny::jednotka, 1}, {ucmeny::zaokr, 2}});
         f.add(uckurz::table, {{uckurz::mena, "EUR"},
                               {uckurz::datum, f.on(1, 1)},
                               {uckurz::jednotka, 1},
                               {uckurz::stred, 25}});
         f.add(
             skcsci::table,
             {{skcsci::kod, "A1"}, {skcsci::mena, "EUR"}, {skcsci::platiod, f.on(1, 1)}, {skcsci::cena1, 5}});
         f.edit(skcisl::table, {{skcisl::acena, 3}, {skcisl::mena, "EUR"}});
         f.header.set(sypohb::mena, "USD").set(sypohb::kurzmn, 20);
     },
     [](SwitchedFirm& f) { f.firm.set("NAKUPMENA", true, {"SK"}); },
     [](SwitchedFirm& f) { return f.filled("FV", "A1", {"djcena"}); }, "5", "6,25"},
    {"DSNC in the amounts", nothing, [](SwitchedFirm& f) { f.firm.set("DSNC", true, {"FV"}); },
     [](SwitchedFirm& f) {
         Record line = f.newLine(skuchb::table, {{skuchb::djcena, 3}, {skuchb::snc, 25}});
         PLNCENU(f.in("FV"), line, {"EUR", 25});
         return line[skuchb::dcena].toString().toStdString();
     },
     "4.84", "33.88"},
    {"jenpozad of the module", nothing,
     [](SwitchedFirm& f) {
         f.changeModule("FV", {{symods::jenpozad, true}});
     },
     [](SwitchedFirm& f) {
         Record line =
             f.newLine(skpzhb::table, {{skpzhb::djcena, 1}, {skpzhb::mnoz, 10}, {skpzhb::mnozuc, 6}});
         PLNCENU(f.in("FV"), line, {"EUR", 25});
         return line[skpzhb::dcena].toString().toStdString();
     },
     "12.1", "4.84"},
    {"nezaokdph of the unit",
     [](SwitchedFirm& f) {
         f.add(ucdphk::table, {{ucdphk::dphkod, "TN0"},
                               {ucdphk::proc, 21},
                               {ucdphk::cproc, 100},
                               {ucdphk::plm, 0},
                               {ucdphk::zpzao, "N"}});
     },
     [](SwitchedFirm& f) {
         f.changeUnit("FV", {{syjedn::nezaokdph, true}});
     },
     [](SwitchedFirm& f) {
         Record line = f.newLine(skuchb::table, {{skuchb::dphkod, "TN0"}, {skuchb::dcena, 100}});
         PLNJCENU(f.in("FV"), line, {"Kč", 1}, Typed::Total);
         return line[skuchb::dcenadph].toString().toStdString();
     },
     "18", "17.36"},
    {"cena of the stock unit, for components",
     [](SwitchedFirm& f) {
         f.addItem("SADA", 1, {{skcisl::rozklad, true}});
         f.addComponent("SADA", "SK", "A1");
     },
     [](SwitchedFirm& f) {
         f.changeUnit("SK", {{syjedn::cena, "2"}});
     },
     [](SwitchedFirm& f) {
         f.filled("OP", "SADA", {});
         return f.components.clone().all().sum(skkomp::djcena).toString().toStdString();
     },
     "100", "90"},
    {"zaokrkod of the unit",
     [](SwitchedFirm& f) {
         f.changeUnit("FV", {{syjedn::slkat, "OBJ"}});
         f.add(skskat::table, {{skskat::slkat, "OBJ"}, {skskat::bezdph, true}});
         f.add(skstab::table, {{skstab::slkat, "OBJ"}, {skstab::cena, 50}, {skstab::slevproc, 3}});
     },
     [](SwitchedFirm& f) {
         f.changeUnit("FV", {{syjedn::zaokrkod, "ZAOK"}});
     },
     [](SwitchedFirm& f) {
         // The volume discount leaves the line that rounds the document as it is.
         Cursor items = MkDoc(f.in("FV").open(skuchb::table));
         items.insert(f.newLine(
             skuchb::table,
             {{skuchb::kod, "A1"}, {skuchb::djcena, 100}, {skuchb::dcena, 121}, {skuchb::dcenadph, 21}}));
         items.insert(f.newLine(skuchb::table, {{skuchb::typ, "VK"},
                                                {skuchb::kod, "ZAOK"},
                                                {skuchb::djcena, 0.4_d},
                                                {skuchb::dcena, 0.4_d},
                                                {skuchb::dphkod, "T0"}}));
         f.user.expect("sleva 3 %", Answer::Ok);
         Record header = f.header;
         KONTRDOKLSLEV(f.in("FV"), header, items);
         items.bottom();
         return items[skuchb::sleva].toString().toStdString();
     },
     "3", "0"},
    {"urrez of the unit", nothing,
     [](SwitchedFirm& f) {
         f.changeUnit("OP", {{syjedn::urrez, "REZE"}});
     },
     [](SwitchedFirm& f) {
         return f.filled("OP", "A1", {"mnobje", "mnreze"});
     },
     "1 0", "0 1"},
    {"skcena of the module",
     [](SwitchedFirm& f) {
         f.add(skrohb::table, {{skrohb::lokace, "01"},
                               {skrohb::kod, "A1"},
                               {skrohb::skstr, true},
                               {skrohb::datum, f.on(1, 1)},
                               {skrohb::mnoz, 10},
                               {skrohb::skcena, 600},
                               {skrohb::zbyva, 10},
                               {skrohb::zbcena, 600}});
         f.header.set(sypohb::slevproc, 5).set(sypohb::slevsk, 1);
     },
     [](SwitchedFirm& f) {
         f.changeModule("FV", {{symods::skcena, true}});
     },
     [](SwitchedFirm& f) {
         return f.filled("FV", "A1", {"djcena", "sleva"});
     },
     "100 5", "60 0"},
    {"zakazka of the module",
     [](SwitchedFirm& f) {
         f.edit(skcisl::table, {{skcisl::prolok, "02"}});
     },
     [](SwitchedFirm& f) {
         f.changeModule("FV", {{symods::zakazka, true}});
     },
     [](SwitchedFirm& f) { return f.filled("FV", "A1", {"lokace"}); }, "01", "02"},
    {"DOBROPIS in a module of both directions",
     [](SwitchedFirm& f) {
         f.changeModule("FV", {{symods::skstr, 2}});
     },
     [](SwitchedFirm& f) { f.firm.set("DOBROPIS", true, {"FV"}); },
     [](SwitchedFirm& f) { return std::string(DOBRTEST(f.in("FV"), true) ? "return" : "no return"); },
     "no return", "return"},
    {"povstre of the stock unit", nothing,
     [](SwitchedFirm& f) {
         f.changeUnit("SK", {{syjedn::povstre, true}});
     },
     [](SwitchedFirm& f) { return std::string(NUTNESTR(f.firm.database(), "01") ? "needed" : "free"); },
     "free", "needed"},
    {"slkat of the unit",
     [](SwitchedFirm& f) {
         f.add(skskat::table, {{skskat::slkat, "OBJ"}, {skskat::bezdph, true}});
         f.add(skstab::table, {{skstab::slkat, "OBJ"}, {skstab::cena, 50}, {skstab::slevproc, 3}});
     },
     [](SwitchedFirm& f) {
         f.changeUnit("FV", {{syjedn::slkat, "OBJ"}});
         f.user.expect("sleva 3 %", Answer::Ok);
     },
     [](SwitchedFirm& f) {
         Cursor items = MkDoc(f.in("FV").open(skuchb::table));
         Record line = f.newLine(
             skuchb::table,
             {{skuchb::kod, "A1"}, {skuchb::djcena, 100}, {skuchb::dcena, 121}, {skuchb::dcenadph, 21}});
         items.insert(line);
         Record header = f.header;
         KONTRDOKLSLEV(f.in("FV"), header, items);
         return header.value("slevproc").toDisplay().toStdString();
     },
     "0", "3"},
};

struct LineSwitches : SwitchedFirm, testing::WithParamInterface<Switch> {};

TEST_P(LineSwitches, MakeTheirDifference) {
    const Switch& row = GetParam();
    row.prepare(*this);
    EXPECT_EQ(row.result(*this), row.without) << "without " << row.name;
    components = MkDoc(unit.open(skkomp::table));
    row.set(*this);
    EXPECT_EQ(row.result(*this), row.with) << "with " << row.name;
}

std::string nameOf(const testing::TestParamInfo<Switch>& info) {
    std::string name;
    for (const char c : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Filling, LineSwitches, testing::ValuesIn(switches), nameOf);

} // namespace
} // namespace tavelorn
