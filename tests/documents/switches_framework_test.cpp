/*
 * Opens document windows and registers as a user would and checks what each right, setting or unit
 * field changes in them. A `Desk` holds a firm, its books, a user and the list of calls that the
 * registered routines note down. Table rows pair an action, which starts a window, with a function
 * that reads the outcome from the window, the books, the session or the call list, and give the
 * text expected without and with the change. Settings go into the firm's data before the window
 * they affect is opened, and a message that the action leaves open is answered before the outcome
 * is read. The tests after the tables follow longer courses: closed periods, numbering by hand,
 * leaving a document, cancelling items and the register's order and lock.
 */
#include "documents/fields/header/document_buttons.h"
#include "documents/filling/follow_up.h"
#include "documents/framework/basedoklad.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skuchb.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/tridy.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/values/clock.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "switch_rows.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

#include <functional>

namespace tavelorn {
namespace {

/// A firm with goods in stock and a user at its desk, made anew for each run of a switch.
struct Desk {
    // The routines registered here and in `printsThrough` capture the desk's address, so a desk
    // has to stay where it was built; a copied or moved one would leave them writing to the old
    // object.
    Desk() {
        // The expected dates rest on this working date: a new invoice shows 02.03.2026 as its tax
        // date and falls due on 16 March. A row that moves the date with `on` has to move it back
        // if it counts on 2 March later.
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        // Puts 100 pieces of A1 in stock, from which the invoices and deliveries of the rows are
        // drawn.
        books.write("FP", {{"A1", 100, 100}});
        giveTheFirmItsParticulars(); // else each print tells what its documents lack
        // What the settings name (in ten characters at most) is run by name; the desk notes each call with
        // what it was given.
        for (const QString name : {"zapisotev", "zapiszav", "zapisulo"})
            registry().routine(name, [this, name](const QString& window) { calls << name + ' ' + window; });
        // Called with no argument, so it is noted as the bare name, while the three above note
        // what they were given too, as in "zapisotev FV0100000000".
        registry().routine("zapispred", [this] { calls << "zapispred"; });
        // A number other than 0 stops the save and picks the message: in the KONTROLAD row 12
        // brings up "Vyplňte partnera dokladu", although the partner has been typed.
        registry().routine("kontrola", [](const QString&) { return 12; });
        // Far from the numbers of the series, which start at 20260001, so the field itself shows
        // which of the two filled it.
        registry().routine("cislofce", [](const QString&) { return 4711; });
    }

    // Gives back the user, so that a row can go on typing in the window just opened.
    User& openNew() {
        return user.start([] { openNewDocument("FV", "01"); });
    }
    /// The print manager's stand-in, which notes what it is asked to print.
    Desk& printsThrough() {
        // Notes the report's name and leaves the other four arguments alone. It has to be
        // registered before the step that prints, which is why rows call `printsThrough` ahead of
        // `saveNew` or the opening of the document.
        registry().objectClass("tisk8", [this](QString report, QString, QString, QString, bool) {
            calls << "tisk " + report;
            return Value(false);
        });
        return *this;
    }
    /// A new invoice to ALFA saved without items; the save ends in a message.
    User& saveNew() { return openNew().page("Plátce").type("prkod", "ALFA").click("Uložit"); }

    /// The choice of a document to take items over from, for a new invoice to ALFA.
    User& takeOver() {
        return openNew().page("Plátce").type("prkod", "ALFA").click("Převzít").choose("z objednávky");
    }
    /// The invoice of an order of ALFA, as its register's "Fakturace" opens it.
    User& invoiceOrder(Date ordered = Date(2026, 3, 2)) {
        // Given for the series the invoice goes to, unit 01 of FV, where `invoice()` then looks
        // for the new document.
        firm.set("INS", true, {.module = "FV", .unit = "01"});
        // The order is written on its own date and the working date is then set back to 2 March
        // for the invoice. With the default argument the two dates agree; the PREBPHDAT row passes
        // 27 February to tell the order's date from the invoice's.
        const DocumentNumber order = books.on(ordered).write("OP", {{"A1", 2, 200}});
        books.on(Date(2026, 3, 2));
        Cursor texts = books.unit("OP").open(sydesc::table, "doklad");
        // "A1" and "A2" are the types of the texts here, not goods. The invoice shows the first in
        // `desc[0]` and the second in `desc[1]`. Under DETPOPBLOK both end up in `desc[0]`: the
        // first text has 17 characters and is padded with 183 blanks to 200, and the second
        // follows it.
        texts.insert({{sydesc::doklad, order}, {sydesc::typ, "A1"}, {sydesc::popis, "Dodat do skladu B"}});
        texts.insert({{sydesc::doklad, order}, {sydesc::typ, "A2"}, {sydesc::popis, "Volat předem"}});
        return user.start([=] { GENDOKLAD({.source = order, .kind = "UC"}); });
    }
    /// The new invoice, as its window holds it.
    EditedDocument& invoice() { return Window::named<basedoklad>("FV0100000000")->document(); }

    /// The visible numbers of the documents that the register lists.
    QString listed() {
        // Keeps the order of the rows on the screen, since the TRIDDLE row and the register tests
        // compare the order as well as the numbers. A row without cells would give an empty text
        // rather than fail, as `value` allows.
        QStringList numbers;
        for (const QStringList& row : user.rows("doklady"))
            numbers << row.value(0);
        return numbers.join(", ");
    }

    // Finds any invoice of unit 01, not a particular one. It answers whether the window saved its
    // document only on a desk where no invoice was written to the books beforehand.
    bool saved() { return openHeaders(books.unit("FV")).seek(Prefix{"FV01"}); }

    // The order of these members matters. `books` is built on the firm's database, so `firm` must
    // come first; and as members are destroyed in reverse, the user goes before the call list, the
    // books and the firm.
    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    QStringList calls;
    User user;
};

/// A right or setting of the document framework, set in the firm's data, and what the user meets with it and
/// without it.
using Switch = SwitchRow<Desk>;

// Names the module and no unit, unlike the places given for INS, which name unit 01 as well.
const RightPlace invoices{.module = "FV"};

// After the two functions a row gives the text seen without the switch and then with it. Two more
// texts, where given, are the messages that the user meets in the one run and in the other. An
// empty one stands for no message to answer, as in the KREDITINFO row, where the partner reads
// ALFA both times and the message alone makes the difference.
const std::vector<Switch> switches = {
    {"LEDIT", true, invoices,
     [](Desk& desk) {
         // With EDIT taken away, LEDIT alone decides whether the invoice may be edited. Left in
         // force, EDIT would open it for editing in both runs.
         desk.firm.set("EDIT", false, invoices);
         const DocumentNumber sold = desk.books.write("FV", {{"A1", 1, 200}});
         desk.user.start([=] { openDocument(sold); });
     },
     [](Desk& desk) { return desk.user.isVisible("uloz") ? "may be edited" : "only read"; }, "only read",
     "may be edited"},
    {"NEPLNPHDAT", true, invoices, [](Desk& desk) { desk.openNew(); },
     [](Desk& desk) { return desk.user.text("phdat"); }, "02.03.2026", ""},
    {"UDRZDATUM",
     true,
     {.module = "SY"},
     [](Desk& desk) { desk.openNew(); },
     [](Desk&) { return session().gdatum == Clock::today() ? "today" : "the working date"; },
     "the working date",
     "today"},
    {"PREDDOKL", "zapispred", invoices, [](Desk& desk) { desk.openNew(); },
     [](Desk& desk) { return desk.calls.join(", "); }, "", "zapispred"},
    {"INITMODUL", "zapisotev", invoices, [](Desk& desk) { desk.openNew(); },
     [](Desk& desk) { return desk.calls.join(", "); }, "", "zapisotev FV0100000000"},
    {"DESTMODUL", "zapiszav", invoices,
     [](Desk& desk) { desk.openNew().closeWindow().sees("Změny nejsou uloženy").click("OK"); },
     [](Desk& desk) { return desk.calls.join(", "); }, "", "zapiszav FV0100000000"},
    {"KONTROLAD", "kontrola", invoices, [](Desk& desk) { desk.saveNew(); },
     [](Desk& desk) { return desk.saved() ? "saved" : "not saved"; }, "saved", "not saved",
     "Doklad byl uložen", "Vyplňte partnera dokladu"},
    {"NETISKNI", true, invoices, [](Desk& desk) { desk.printsThrough().saveNew(); },
     [](Desk& desk) { return desk.calls.join(", "); }, "tisk FVDOKL01", "", "Chcete jej vytisknout",
     "pod číslem"},
    {"TISKPRED", true, invoices,
     [](Desk& desk) {
         // The routine marks the place of the save's follow-up in the call list. Without TISKPRED
         // it runs first and one print follows. With it the question comes before the routine and
         // again after it, so the list reads print, routine, print; the action answers the first
         // question and the row's message the second.
         desk.firm.set("POULOZENI", "zapispred", invoices);
         desk.printsThrough().saveNew().sees("Chcete jej vytisknout").click("OK");
     },
     [](Desk& desk) { return desk.calls.join(", "); }, "zapispred, tisk FVDOKL01",
     "tisk FVDOKL01, zapispred, tisk FVDOKL01", "", "Chcete jej vytisknout"},
    {"POULOZENI", "zapispred", invoices, [](Desk& desk) { desk.saveNew(); },
     [](Desk& desk) { return desk.calls.join(", "); }, "", "zapispred", "Doklad byl uložen",
     "Doklad byl uložen"},
    {"POULOZOBJ", "zapisulo", invoices, [](Desk& desk) { desk.saveNew(); },
     [](Desk& desk) { return desk.calls.join(", ").left(8); }, "", "zapisulo", "Doklad byl uložen",
     "Doklad byl uložen"},
    {"KREDITINFO", true, invoices,
     [](Desk& desk) {
         // Due on 20 February and still open on 2 March, so ALFA is overdue when the new invoice
         // takes him.
         desk.books.write("FV", {{"A1", 1, 100}}, {.fields = {{sypohb::spldat, Date(2026, 2, 20)}}});
         // Makes ALFA the unit's own partner, so that the new document takes him while opening,
         // before anything is typed.
         desk.books.changeUnit(
             "FV", {{syjedn::prno, desk.books.unit("FV").partnerUnit()}, {syjedn::prkod, "ALFA"}});
         desk.openNew();
     },
     [](Desk& desk) { return desk.invoice().header()[sypohb::prkod]; }, "ALFA", "ALFA", "",
     "překročil nastavený kredit"},
    {"OPAKUJNOVY", true, invoices, [](Desk& desk) { desk.saveNew(); },
     [](Desk& desk) {
         return desk.user.windows().join(", ").contains("Nový doklad") ? "a new one" : "closed";
     },
     "closed", "a new one", "Doklad byl uložen", "Doklad byl uložen"},
    {"DELDODL",
     true,
     {.module = "OP"},
     [](Desk& desk) {
         // One of the four pieces is delivered, which makes the item partly delivered. Without the
         // switch the cancelling ends in a message and the row stays; with it the user is asked,
         // confirms and the list is empty. The order has to be permitted before it is delivered.
         const DocumentNumber order = desk.books.write("OP", {{"A1", 4, 200}});
         desk.books.permit(order);
         desk.books.deliver(order, {{0, 1}});
         desk.user.start([=] { openDocument(order); }).click("Opravit").pickRow("polozky", 0).click("Zruš");
     },
     [](Desk& desk) { return QString::number(desk.user.rows("polozky").size()); },
     "1",
     "0",
     "zčásti dodána",
     "Opravdu chcete položku zrušit"},
    {"CDOKLFCE", "cislofce", invoices,
     [](Desk& desk) {
         // Lets the number be typed by hand; the field then starts with a proposed one, 20260001
         // from the series or 4711 from the named function.
         desk.books.changeUnit("FV", {{syjedn::autocislod, true}});
         desk.openNew();
     },
     [](Desk& desk) { return desk.user.text("cislodokl"); }, "20260001", "4711"},
    {"POLCLAVYD", "fppol", invoices,
     [](Desk& desk) {
         // The class list knows the received invoice's item window by its stem as well.
         openTable(tridy::table).insert({{tridy::trida, "fppol"}});
         desk.openNew().page("Plátce").type("prkod", "ALFA").click("Vlož");
     },
     [](Desk& desk) { return desk.user.title(); }, "Detail položky faktury vydané",
     "Detail položky faktury přijaté"},
    {"PREDNOVYM", "zapispred", invoices,
     [](Desk& desk) {
         desk.firm.set("INS", true, {.module = "FV", .unit = "01"});
         desk.user.start([] { GENMODUL("FV"); }).click("Nový doklad");
     },
     [](Desk& desk) { return desk.calls.join(", "); }, "", "zapispred"},
    {"TRIDDLE", "DEVCASTKA", invoices,
     [](Desk& desk) {
         // The larger invoice, five pieces against one at the same price, is written first, so
         // ordering by DEVCASTKA turns the list round from the order of the numbers.
         desk.books.write("FV", {{"A1", 5, 200}});
         desk.books.write("FV", {{"A1", 1, 200}});
         desk.user.start([] { GENMODUL("FV"); });
     },
     [](Desk& desk) { return desk.listed(); }, "20260001, 20260002", "20260002, 20260001"},
    {"KONTUJ",
     true,
     {.module = "ID"},
     [](Desk& desk) { desk.user.start([] { GENMODUL("ID"); }); },
     [](Desk& desk) { return desk.user.isEnabled("kontovat") ? "may post" : "may not"; },
     "may not",
     "may post"},
    {"DLEDATA", false, invoices,
     [](Desk& desk) {
         // The invoices are eight days apart, more than the 5 given here, so on 10 March the
         // limited list leaves out the first. The switch of this row is set to false, so "with"
         // means the limit is lifted and both are listed.
         desk.firm.set("POSUNDATA", 5, invoices);
         desk.books.write("FV", {{"A1", 1, 200}});
         desk.books.on(Date(2026, 3, 10)).write("FV", {{"A1", 1, 200}});
         desk.user.start([] { GENMODUL("FV"); });
     },
     [](Desk& desk) { return desk.listed(); }, "20260002", "20260001, 20260002"},
    {"LOCKDOKL",
     true,
     {.module = "SY"},
     [](Desk& desk) { desk.user.start([] { GENMODUL("FV"); }); },
     [](Desk& desk) { return desk.user.isVisible("zamek") ? "offered" : "hidden"; },
     "hidden",
     "offered"},
    // The choice of the document whose items the invoice takes over.
    {"FAKJINE", true, invoices, [](Desk& desk) { desk.takeOver(); },
     [](Desk& desk) {
         return QString(desk.user.isEnabled("modul") ? "module" : "") +
                (desk.user.isEnabled("prkod") ? " partner" : "");
     },
     "", "module partner"},
    {"NEPLNPRKOD", true, invoices, [](Desk& desk) { desk.takeOver(); },
     [](Desk& desk) { return desk.user.text("prkod"); }, "ALFA", ""},
    {"PRODEJCE", true, invoices, [](Desk& desk) { desk.invoiceOrder(); },
     [](Desk& desk) { return desk.invoice().header()[sypohb::zodpoved]; }, "", "_SPRAVCE"},
    {"BLOKDESC", true, invoices, [](Desk& desk) { desk.invoiceOrder(); },
     [](Desk& desk) { return desk.invoice().desc[0]; }, "Dodat do skladu B", ""},
    {"NEMENKURZ", true, invoices,
     [](Desk& desk) {
         desk.firm.set("INS", true, {.module = "FV", .unit = "01"});
         desk.books.addRate("EUR", Date(2026, 2, 20), 24.8_d);
         // Sold before the rate of 1 March is entered, so the sale carries 24.8. Entered earlier,
         // that rate would already apply to a sale of 2 March, and keeping the rate could not be
         // told from reading it again.
         const DocumentNumber sold = desk.books.write("FV", {{"A1", 1, 10}}, {.currency = "EUR"});
         desk.books.addRate("EUR", Date(2026, 3, 1), 25.1_d);
         desk.user.start([=] { GENDOKLAD({.source = sold, .kind = "DO"}); });
     },
     [](Desk& desk) { return desk.invoice().header()[sypohb::kurzmn].toString(); }, "25.1", "24.8"},
    {"KURZVDAT", true, invoices,
     [](Desk& desk) {
         desk.firm.set("INS", true, {.module = "FV", .unit = "01"});
         desk.books.addRate("EUR", Date(2026, 2, 20), 24.8_d);
         desk.books.addRate("EUR", Date(2026, 3, 1), 25.1_d);
         // Both rates are known here and the sale is dated 25 February, between them, so its own
         // date gives 24.8 and the new document's date, 2 March, gives 25.1. The row above, where
         // the sale is dated 2 March, gets 25.1 without its switch, as the rate is read again and
         // not copied.
         const DocumentNumber sold =
             desk.books.on(Date(2026, 2, 25)).write("FV", {{"A1", 1, 10}}, {.currency = "EUR"});
         desk.books.on(Date(2026, 3, 2));
         desk.user.start([=] { GENDOKLAD({.source = sold, .kind = "DO"}); });
     },
     [](Desk& desk) { return desk.invoice().header()[sypohb::kurzmn].toString(); }, "24.8", "25.1"},
    {"DETPOPBLOK", true, invoices, [](Desk& desk) { desk.invoiceOrder(); },
     [](Desk& desk) { return desk.invoice().desc[0] + "|" + desk.invoice().desc[1]; },
     "Dodat do skladu B|Volat předem", "Dodat do skladu B" + QString(200 - 17, u' ') + "Volat předem|"},
    {"PREBPHDAT", true, invoices, [](Desk& desk) { desk.invoiceOrder(Date(2026, 2, 27)); },
     [](Desk& desk) { return desk.invoice().header()[sypohb::phdat].toKey(); }, "20260302", "20260227"},
    {"KIMPDHLAV", "zapispred", invoices, [](Desk& desk) { desk.invoiceOrder(); },
     [](Desk& desk) { return desk.calls.join(", "); }, "", "zapispred"},
};

class FrameworkSwitches : public testing::TestWithParam<Switch> {};

TEST_P(FrameworkSwitches, MakeTheirDifferenceWhereTheUserMeetsThem) {
    runSwitchRow(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, FrameworkSwitches, testing::ValuesIn(switches), switchName<Desk>);

/// A field of the unit row that switches what the document window does, and what the user meets with the
/// field as the template leaves it and as it is changed.
struct UnitField {
    // Serves as the test's name and in the failure text; the value written to the unit comes from
    // `change` alone, so the two have to be kept in step by hand.
    const char* field;
    Changes change;
    std::function<void(Desk&)> act;
    // Runs after the expected message has been answered, on the same desk as `act`.
    std::function<QString(Desk&)> seen;
    QString without, with;
    // Empty means that no message is looked for; the test then reads the outcome straight after
    // the action.
    QString saysWithout = {}, saysWith = {};
};

// GoogleTest finds this through the type's namespace, so it has to stay beside `UnitField`;
// without it a failing row would be printed as raw bytes.
void PrintTo(const UnitField& each, std::ostream* out) {
    *out << each.field;
}

// The values differ from the template's enough to show: `spllen` 30 moves the due date of an
// invoice of 2 March from 16 March, 14 days on, to 1 April.
const std::vector<UnitField> unitFields = {
    {"uzdat",
     {{syjedn::uzdat, Date(2026, 3, 2)}},
     [](Desk& desk) {
         // In the changed run the unit is already closed up to 2 March when this invoice of the
         // same day is written, so the last closed day itself counts as closed.
         const DocumentNumber sold = desk.books.write("FV", {{"A1", 1, 200}});
         desk.user.start([=] { openDocument(sold); });
     },
     [](Desk& desk) { return desk.user.isVisible("uloz") ? "may be edited" : "only read"; },
     "may be edited",
     "only read"},
    {"povstre",
     {{syjedn::povstre, true}},
     [](Desk& desk) { desk.saveNew(); },
     [](Desk& desk) { return desk.saved() ? "saved" : "not saved"; },
     "saved",
     "not saved",
     "Doklad byl uložen",
     "Vyplňte středisko dokladu"},
    {"spllen",
     {{syjedn::spllen, 30}},
     [](Desk& desk) { desk.openNew(); },
     [](Desk& desk) { return desk.invoice().header()[sypohb::spldat].toKey(); },
     "20260316",
     "20260401"},
    {"doktisk",
     {{syjedn::doktisk, false}},
     [](Desk& desk) {
         const DocumentNumber sold = desk.books.write("FV", {{"A1", 1, 200}});
         desk.printsThrough().user.start([=] { openDocument(sold); });
     },
     [](Desk& desk) { return desk.user.isEnabled("tisk") ? "offered" : "not offered"; },
     "offered",
     "not offered"},
};

// Holds no desk of its own, since one test needs two: one with the unit as the template leaves it
// and one with the field changed.
class UnitFieldSwitches : public testing::TestWithParam<UnitField> {};

TEST_P(UnitFieldSwitches, MakeTheirDifferenceWhereTheUserMeetsThem) {
    const UnitField& each = GetParam();
    for (const bool changed : {false, true}) {
        // Made inside the loop, so that the second run starts with no invoices, no number used up
        // and no window left open by the first.
        Desk desk;
        if (changed)
            desk.books.changeUnit("FV", each.change);
        // The change is in the unit's row by now; a window opened before it could show the old
        // value.
        each.act(desk);
        // The message has to be closed before the outcome is read. For `povstre` that is "Doklad
        // byl uložen" in the first run and "Vyplňte středisko dokladu" in the second.
        if (const QString says = changed ? each.saysWith : each.saysWithout; !says.isEmpty())
            desk.user.sees(says).click("OK");
        EXPECT_EQ(each.seen(desk), changed ? each.with : each.without)
            << each.field << (changed ? " changed" : " as it was");
    }
}

// GoogleTest wants the names in a suite to be unique and made of letters, digits and underscores,
// so a new row's `field` has to keep to that.
INSTANTIATE_TEST_SUITE_P(Rows, UnitFieldSwitches, testing::ValuesIn(unitFields),
                         [](const auto& row) { return std::string(row.param.field); });

TEST(BlockedDocument, OpensOnlyToBeRead) {
    // The run with 0 goes the same way, header update included, and stays editable, which shows
    // that -1 in `pocopra` is what closes the document and not the update.
    for (const int edits : {0, -1}) {
        Desk desk;
        const DocumentNumber sold = desk.books.write("FV", {{"A1", 1, 200}});
        Cursor headers = openHeaders(desk.books.unit("FV"));
        ASSERT_TRUE(headers.seek(sold));
        headers.update({{sypohb::pocopra, edits}});
        desk.user.start([=] { openDocument(sold); });
        EXPECT_EQ(desk.user.isVisible("uloz"), edits == 0) << edits;
    }
}

TEST(ClosedPeriod, KeepsADocumentReadOnlyWhateverTheRightsSay) {
    struct Case {
        // The last closed day, counted in: 2 March closes the invoice of 2 March, while 1 March
        // leaves it open.
        Date closed;
        // One of the two rights is given in each case, so an open day shows that either is enough
        // and a closed one that neither helps.
        bool edit, ledit;
        bool mayEdit;
    };
    // The invoice is issued and taxed on the working date, 2 March.
    for (const Case& each :
         {Case{Date(2026, 3, 2), true, false, false}, Case{Date(2026, 3, 2), false, true, false},
          Case{Date(2026, 3, 1), true, false, true}, Case{Date(2026, 3, 1), false, true, true}}) {
        Desk desk;
        desk.books.changeUnit("FV", {{syjedn::uzdat, each.closed}});
        desk.firm.set("EDIT", each.edit, invoices);
        desk.firm.set("LEDIT", each.ledit, invoices);
        const DocumentNumber sold = desk.books.write("FV", {{"A1", 1, 200}});
        desk.user.start([=] { openDocument(sold); });
        // Checked first because `uloz` is not visible either when no document window has opened;
        // the cases that expect reading only would then pass for the wrong reason.
        ASSERT_TRUE(desk.user.title().contains("(" + sold.text() + ")")) << desk.user.title().toStdString();
        EXPECT_EQ(desk.user.isVisible("uloz"), each.mayEdit)
            << each.closed.toKey().toStdString() << " EDIT " << each.edit << " LEDIT " << each.ledit;
    }
}

TEST(NewDocument, TakesItsFirstTextsFromTheUnitsFileAndNamesItselfNew) {
    Desk desk;
    // Written before the window opens, as the text is taken over while the new document is being
    // filled. The file's name begins with the unit, FV01, and its text lands in `desc[0]` alone.
    writeText("FV01STZAR.TXT", "Zboží převzal:");
    desk.openNew();
    EXPECT_EQ(desk.user.title(), "Faktury vydané : Nový doklad  (FV01)");
    EXPECT_EQ(desk.invoice().desc[0], "Zboží převzal:");
    EXPECT_EQ(desk.invoice().desc[1], "");
}

TEST(CallersDeclarations, LetANewDocumentBeSavedWithoutAWordAndHandItsNumberBack) {
    Desk desk;
    // Both names must be declared before the save and stay in scope until the end of the test: the
    // first silences the questions, the second goes in empty and comes back holding the number of
    // the saved document.
    const Scope declared{{"BEZ_POTVRZENI_DOKLADU", true}, {"_AKTUALNI_DOKLAD", QString()}};
    desk.saveNew(); // no print question, no message
    Cursor headers = openHeaders(desk.books.unit("FV"));
    ASSERT_TRUE(headers.seek(Prefix{"FV01"}));
    EXPECT_EQ(declared["_AKTUALNI_DOKLAD"].text(), headers[sypohb::doklad].text());
    EXPECT_THAT(desk.user.windows(), testing::IsEmpty());
}

TEST(HandNumbering, RefusesAnEmptyNumberAndOneThatAnotherDocumentCarries) {
    Desk desk;
    desk.books.changeUnit("FV", {{syjedn::autocislod, true}});
    const DocumentNumber first = desk.books.write("FV", {{"A1", 1, 200}});
    // The steps below need 20260001 to be taken, so the test stops here if the first invoice
    // carries another number.
    ASSERT_EQ(desk.books.header(first)[sypohb::cislodokl], 20260001_d);
    desk.openNew();
    EXPECT_EQ(desk.user.text("cislodokl"), "20260002") << "the next number, as the first is taken";
    desk.user.page("Plátce").type("prkod", "ALFA");
    desk.user.type("cislodokl", "").click("Uložit").sees("Vyplňte číslo dokladu.").click("OK");
    // The field itself refuses a number that another document of the unit carries, before any save.
    desk.user.type("cislodokl", "20260001")
        .click("Uložit")
        .sees("Stejné číslo už má doklad FV0120260001")
        .click("OK");
    // The refusal puts the user back in the field, so the next number can be typed straight away.
    EXPECT_EQ(desk.user.focus(), "cislodokl");
    EXPECT_FALSE(openHeaders(desk.books.unit("FV")).seek(DocumentNumber("FV", "01", 20260002)))
        << "nothing written";
    desk.user.type("cislodokl", "20260005").click("Uložit").sees("Doklad byl uložen").click("OK");
    Cursor headers = openHeaders(desk.books.unit("FV"));
    // The two numbers part here: the document is still filed as 20260002, the next in its series,
    // while `cislodokl` carries the typed 20260005.
    ASSERT_TRUE(headers.seek(DocumentNumber("FV", "01", 20260002)));
    EXPECT_EQ(headers[sypohb::cislodokl], 20260005_d);
}

TEST(LeavingADocument, EscapeAsksFirstAndDecliningKeepsWhatWasTyped) {
    Desk desk;
    desk.openNew().page("Plátce").type("prkod", "ALFA");
    desk.user.press("ESCAPE")
        .sees("Změny nejsou uloženy. Opravdu chcete skončit bez uložení?")
        .click("Zrušit");
    EXPECT_EQ(desk.user.text("prkod"), "ALFA");
    // The question has gone and the document's window is the one left.
    EXPECT_EQ(desk.user.windows().size(), 1);
    desk.user.press("ESCAPE").sees("Změny nejsou uloženy").click("OK");
    EXPECT_THAT(desk.user.windows(), testing::IsEmpty());
    EXPECT_FALSE(desk.saved());
}

// An issue date before the unit's first day, typed and left by the close box: the close is asked about
// before any check; declined, the field is checked at once, as leaving it would have, and the window closes
// only when asked again.
TEST(LeavingADocument, AFieldLeftByTheCloseBoxIsCheckedOnlyOnceTheCloseIsDeclined) {
    Desk desk;
    desk.openNew().type("vystdat", "01.01.2000");
    desk.user.closeWindow().sees("Změny nejsou uloženy").click("Zrušit");
    desk.user.sees("Datum leží před prvním dnem").click("OK");
    EXPECT_EQ(desk.user.focus(), "vystdat");
    desk.user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    EXPECT_THAT(desk.user.windows(), testing::IsEmpty());
    EXPECT_FALSE(desk.saved());
}

TEST(GroupCancel, KeepsADeliveredRequestItemThatDeldodlLetsGoAlone) {
    Desk desk;
    desk.books.addItem("A2");
    // The desk has only A1 in stock; without this purchase there would be no A2 to deliver.
    desk.books.write("FP", {{"A2", 10, 100}});
    // DELDODL lets the picked item go although it is partly delivered, and SKUPDEL goes with the
    // further question about the document's other items. Without the first the test would not get
    // as far as that question.
    desk.firm.set("DELDODL", true, {.module = "OP"});
    desk.firm.set("SKUPDEL", true, {.module = "SK"});
    const DocumentNumber order = desk.books.write("OP", {{"A1", 4, 200}, {"A2", 2, 150}});
    desk.books.permit(order);
    // One piece of each item, so A1 has 1 of 4 delivered and A2 1 of 2. Both stand alike, and what
    // becomes of them differs by the way they are cancelled: A1 by itself, A2 with the rest.
    desk.books.deliver(order, {{0, 1}, {1, 1}});
    desk.user.start([=] { openDocument(order); }).click("Opravit").pickRow("polozky", 0).click("Zruš");
    desk.user.sees("Opravdu chcete položku zrušit").click("OK");
    desk.user.sees("Chcete zrušit i všechny ostatní položky dokladu?").click("OK");
    desk.user.sees("Některé položky zrušit nešlo").click("OK");
    EXPECT_EQ(desk.user.column("polozky", "Kód"), QStringList{"A2"});
}

TEST(NoItem, CanBeEditedOrCancelled) {
    Desk desk;
    desk.openNew().page("Plátce").type("prkod", "ALFA");
    for (const char* button : {"Edituj", "Zruš"})
        desk.user.click(button).sees("Není vybrána žádná položka.").click("OK");
    EXPECT_EQ(desk.user.windows().size(), 1) << "no item window";
}

TEST(ItemWindow, NumbersEachPreparedItemAndAnAbandonedOneLeavesAGap) {
    Desk desk;
    // Fills and saves the item window that is already open. Saving leaves the window ready with
    // another new item, so the lambda can be called again without "Vlož".
    const auto enter = [&desk] {
        desk.user.type("kod", "A1")
            .page("Cena")
            .type("dphkod", "T21")
            .type("mnoz", "1")
            .type("djcena", "200");
        desk.user.click("Ulož");
    };
    desk.openNew().page("Plátce").type("prkod", "ALFA").click("Vlož");
    enter();
    enter(); // the window goes on with a third new item, which the user abandons
    // The third item had its number as soon as it was prepared, and leaving the window does not
    // give it back, so the next "Vlož" prepares the fourth.
    desk.user.click("Skončit").click("Vlož");
    enter();
    desk.user.click("Skončit");
    QStringList numbers;
    // Rows of another `typ` are passed over, as an invoice can hold rows that the user did not
    // enter, such as the rounding. The running number is the last eight characters of `cislouc`.
    for (const Record& row : desk.invoice().items().clone().all())
        if (row[skuchb::typ] == u"SK")
            numbers << row[skuchb::cislouc].right(8);
    EXPECT_EQ(numbers, QStringList({"00000001", "00000002", "00000004"}));
}

TEST(RegisterOrder, ASettingThatNamesNoFieldOrdersByTheDocumentNumber) {
    // Each setting is taken whole as one field name, so none of the three is found. Read piece by
    // piece, "DOKLAD DESC" could list the second invoice first, and so would DEVCASTKA, as the
    // invoice written second is the smaller.
    for (const QString setting : {"NEEXISTUJE", "DOKLAD DESC", "DEVCASTKA,DOKLAD"}) {
        Desk desk;
        desk.books.write("FV", {{"A1", 5, 200}});
        desk.books.write("FV", {{"A1", 1, 200}});
        desk.firm.set("TRIDDLE", setting, invoices);
        desk.user.start([] { GENMODUL("FV"); });
        EXPECT_EQ(desk.listed(), "20260001, 20260002") << setting.toStdString();
    }
}

TEST(RegisterLock, OpensForThePhraseOnlyAndThenLetsTheDocumentsBeMarked) {
    Desk desk;
    // The settings file holds what `registerLockSetting` makes of the phrase, while the user types
    // the phrase itself. It is written before the register opens.
    writeText("tavelorn.ini", "<ZAMEKHESLO>" + registerLockSetting("zamknout") + "</ZAMEKHESLO>");
    desk.firm.set("LOCKDOKL", true, {.module = "SY"});
    desk.user.start([] { GENMODUL("FV"); });
    desk.user.click("zamek").sees("Zadejte heslo").type("JINEHESL").press("ENTER");
    EXPECT_FALSE(session().gsymark) << "another phrase";
    // The refused phrase leaves the register as it was, so the same button asks again and the
    // right phrase opens the lock.
    desk.user.click("zamek").sees("Zadejte heslo").type("zamknout").press("ENTER");
    EXPECT_TRUE(session().gsymark);
    // While the lock is open the same button closes it at once, and the phrase is needed again for
    // the next opening.
    desk.user.click("zamek");
    EXPECT_FALSE(session().gsymark) << "closed again without a question";
}

} // namespace
} // namespace tavelorn
