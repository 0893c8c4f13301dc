// The rights that show, hide, free or hold a control of the trading windows. Each row is run twice, once with
// the right given to the user in the firm's data and once with it taken away, and the user opens the window
// as the program opens it and looks at the control.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct TradeSwitches;

enum class Looks { Visible, Enabled };

struct ControlSwitch {
    const char* right;
    RightPlace place;
    /// Takes the user to the window and page where the control stands.
    std::function<void(TradeSwitches&)> open;
    QString control;
    Looks looks;
    bool without, with;
};

void PrintTo(const ControlSwitch& row, std::ostream* out) {
    *out << row.right << " " << row.control.toStdString();
}

struct TradeSwitches : testing::TestWithParam<std::tuple<ControlSwitch, bool>> {
    TradeSwitches() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addSalePrice("A1", 100);
        books.write("FP", {{"A1", 10, 50}});
        session().gsklokace = "01";
    }

    /// A new document of the module, its partner ALFA, and the item window of a new item A1.
    void newItem(const QString& module, const QString& partnerPage) {
        user.start([module] { openNewDocument(module, "01"); }).page(partnerPage).type("prkod", "ALFA");
        user.click("Vlož").type("kod", "A1").press("TAB");
    }

    /// A new delivery note of an order of ALFA for A1, permitted to be delivered.
    void newNote() {
        const DocumentNumber order = books.write("OP", {{"A1", 4, 100}});
        books.permit(order);
        user.start([order] { openNewDocument("DL", "01", {.source = order}); });
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

const ControlSwitch switches[] = {
    {"ZMENPRNO",
     {"OP"},
     [](TradeSwitches& t) { t.user.start([] { openNewDocument("OP", "01"); }).page("Plátce"); },
     "prno",
     Looks::Visible,
     false,
     true},
    {"ZOBREMAIL",
     {"OP"},
     [](TradeSwitches& t) { t.user.start([] { openNewDocument("OP", "01"); }).page("Plátce"); },
     "donazev",
     Looks::Visible,
     false,
     true},
    {"NEZOBRSL",
     {"OP"},
     [](TradeSwitches& t) { t.user.start([] { openNewDocument("OP", "01"); }).page("Ostatní"); },
     "slevproc",
     Looks::Visible,
     true,
     false},
    {"NEZOBRSL",
     {"FV"},
     [](TradeSwitches& t) { t.user.start([] { openNewDocument("FV", "01"); }).page("Ostatní"); },
     "slevproc",
     Looks::Visible,
     true,
     false},
    {"ZFDOKLAD",
     {"OV"},
     [](TradeSwitches& t) { t.user.start([] { openNewDocument("OV", "01"); }).page("Ostatní"); },
     "fdoklad",
     Looks::Visible,
     false,
     true},
    {"SPLKAL",
     {"FV"},
     [](TradeSwitches& t) { t.user.start([] { openNewDocument("FV", "01"); }).page("Platba"); },
     "skal",
     Looks::Visible,
     false,
     true},
    {"UPRZADAVAL", {"DL"}, [](TradeSwitches& t) { t.newNote(); }, "zadaval", Looks::Enabled, false, true},
    {"PREBDODL", {"DL"}, [](TradeSwitches& t) { t.newNote(); }, "preber", Looks::Visible, false, true},
    {"EDITSTR",
     {"DL"},
     [](TradeSwitches& t) {
         t.newNote();
         t.user.doubleClickRow("polozky", 0);
     },
     "stredisko",
     Looks::Enabled,
     false,
     true},
    {"EDITPROJ",
     {"DL"},
     [](TradeSwitches& t) {
         t.newNote();
         t.user.doubleClickRow("polozky", 0);
     },
     "projekt",
     Looks::Enabled,
     false,
     true},
    {"ZOBREAN",
     {"OP"},
     [](TradeSwitches& t) { t.newItem("OP", "Plátce"); },
     "eankod",
     Looks::Visible,
     false,
     true},
    {"ZOBREAN",
     {"FV"},
     [](TradeSwitches& t) { t.newItem("FV", "Plátce"); },
     "eankod",
     Looks::Visible,
     false,
     true},
    {"ZOBRAKOD",
     {"OP"},
     [](TradeSwitches& t) {
         t.newItem("OP", "Plátce");
         t.user.page("Ostatní");
     },
     "akod",
     Looks::Visible,
     false,
     true},
    {"KRIZAK",
     {"OP"},
     [](TradeSwitches& t) {
         t.newItem("OP", "Plátce");
         t.user.page("Ostatní");
     },
     "krodkaz",
     Looks::Visible,
     false,
     true},
    {"EDITAKOD",
     {"OV"},
     [](TradeSwitches& t) {
         t.newItem("OV", "Dodavatel");
         t.user.page("Plnění");
     },
     "akod",
     Looks::Visible,
     false,
     true},
    {"EDITDJCENU",
     {"FV"},
     [](TradeSwitches& t) {
         t.newItem("FV", "Plátce");
         t.user.page("Cena");
     },
     "djcena",
     Looks::Enabled,
     true,
     false},
    {"EDITDJCENU",
     {"OP"},
     [](TradeSwitches& t) {
         t.newItem("OP", "Plátce");
         t.user.page("Cena");
     },
     "djcena",
     Looks::Enabled,
     true,
     false},
    {"BLOKSDPH",
     {"FV"},
     [](TradeSwitches& t) {
         t.newItem("FV", "Plátce");
         t.user.page("Cena");
     },
     "sdph",
     Looks::Visible,
     true,
     false},
};

TEST_P(TradeSwitches, ShowsOrFreesTheControl) {
    const auto& [row, granted] = GetParam();
    firm.set(row.right, granted, row.place);
    row.open(*this);
    const bool seen = row.looks == Looks::Visible ? user.isVisible(row.control) : user.isEnabled(row.control);
    EXPECT_EQ(seen, granted ? row.with : row.without);
}

INSTANTIATE_TEST_SUITE_P(Rows, TradeSwitches, testing::Combine(testing::ValuesIn(switches), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<ControlSwitch, bool>>& info) {
                             const ControlSwitch& row = std::get<0>(info.param);
                             return std::string(row.right) + "_" + row.place.module.toStdString() + "_" +
                                    row.control.toStdString() +
                                    (std::get<1>(info.param) ? "_granted" : "_withheld");
                         });

} // namespace
} // namespace tavelorn
