/*
 * Runs the stock-taking window around a scratch table that the grid edits and that other forms
 * reach by its alias. fill() computes the expected stock and show() puts it into a fresh table,
 * remembering the day in filledFor_; from then on typed counts belong to that day, whatever the
 * day field says. storeShown() saves the rows the current filter lets through, so it has to run
 * before the filter or the list changes. Carrying out and loading the last run take all the rows,
 * hidden ones too.
 */
#include "wire/stocktaking/stocktaking_window.h"

#include "codelists/launchers/printing.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/forms/forms.h"
#include "platform/tables/database.h"
#include "platform/values/czech.h"
#include "platform/values/name.h"
#include "wire/codes/wire_code.h"
#include "wire/stocktaking/correction.h"
#include "wire/stocktaking/saved_counts.h"

namespace tavelorn {
namespace {

constexpr int notFilledForDayMessage = 454;

namespace listed {
// These names and types must agree with the columns that emptyList() defines.
constexpr Field<QString> kod{"KOD"};
constexpr Field<QString> popis{"POPIS"};
constexpr Field<QString> spec{"SPEC"};
constexpr Field<Decimal> stav{"STAV"};
constexpr Field<Decimal> skut{"SKUT"};
constexpr Field<Decimal> pm{"PM"};
constexpr Field<Decimal> pk{"PK"};
constexpr Field<Decimal> ik{"IK"};
constexpr Field<Decimal> sk{"SK"};
constexpr Field<Decimal> em{"EM"};
constexpr Field<Decimal> ek{"EK"};
constexpr Field<Decimal> kgks{"KGKS"};
constexpr Field<Decimal> rm{"RM"};
constexpr Field<Decimal> rk{"RK"};
constexpr Field<QString> eankod{"EANKOD"};
} // namespace listed

// The order named KOD sorts by code and then batch text, so the batches of one code stand together
// and an appended row falls into its place. The decimals set here bound what a count keeps:
// weights three, counted pieces two, the weight of a piece none.
Cursor emptyList() {
    const auto field = &FieldDefinition::parse;
    Cursor list = makeScratchTable(
        {field("KOD", "C 20"), field("POPIS", "C 50"), field("SPEC", "C 30"), field("STAV", "N 12,3"),
         field("SKUT", "N 12,3"), field("PM", "N 12,3"), field("PK", "N 12,0"), field("IK", "N 12,2"),
         field("SK", "N 12,2"), field("EM", "N 12,0"), field("EK", "N 12,0"), field("KGKS", "N 10,0"),
         field("RM", "N 12,3"), field("RK", "N 12,0"), field("EANKOD", "C 32")},
        {{.name = "KOD", .key = "KOD+SPEC"}});
    list.orderBy("KOD");
    return list;
}

// The inverse of changesOf(). A field added to CountRow needs a column in emptyList() and a line
// in both functions, or loadLast(), which reads the rows out and shows them again, would lose its
// value.
CountRow rowOf(const Record& row) {
    return {.kod = row[listed::kod],      .popis = row[listed::popis], .spec = row[listed::spec],
            .stav = row[listed::stav],    .skut = row[listed::skut],   .pm = row[listed::pm],
            .pk = row[listed::pk],        .ik = row[listed::ik],       .sk = row[listed::sk],
            .em = row[listed::em],        .ek = row[listed::ek],       .kgks = row[listed::kgks],
            .rm = row[listed::rm],        .rk = row[listed::rk],       .eankod = row[listed::eankod]};
}

Changes changesOf(const CountRow& row) {
    return {{listed::kod, row.kod},   {listed::popis, row.popis}, {listed::spec, row.spec},
            {listed::stav, row.stav}, {listed::skut, row.skut},   {listed::pm, row.pm},
            {listed::pk, row.pk},     {listed::ik, row.ik},       {listed::sk, row.sk},
            {listed::em, row.em},     {listed::ek, row.ek},       {listed::kgks, row.kgks},
            {listed::rm, row.rm},     {listed::rk, row.rk},       {listed::eankod, row.eankod}};
}

/// A filter field's condition on the code: its positions from `from`, `count` of them, begin with the text.
bool begins(const QString& code, int from, int count, const QString& typed) {
    const QString wanted = typed.trimmed();
    // An empty field lets any code through, so unfilled conditions do not narrow the list.
    return wanted.isEmpty() || wirecode::positions(code, from, count).startsWith(wanted);
}

} // namespace

// The right is read once, here: it decides the columns, the first kind and the form that adds a
// code for as long as the window lives.
qvt04::qvt04(const QString& name)
    : mainform("Inventura", name),
      unitsOfMeasure_(Ispris("RUZORIZERU", {.module = "VY"})),
      ccur_(uniqueName()),
      list_(emptyList()) {}

bool qvt04::init() {
    // The alias is made over the empty list, so the name in the property ccur already leads to a
    // table before the first fill.
    shared_.emplace(ccur_, list_);
    // The forms that add a code append to the list under this alias.
    property("ccur", ccur_);
    method("naplndoc", [this] { fill(); });
    method("nastav_filtr", [this] { setFilter(); });
    method("akt_zadani", [this] { storeShown(); });
    // What the print's header says of the stock-taking, for the print manager's whole life beside it.
    printed_.emplace(std::initializer_list<Variable>{Variable::boundTo("_vyber", vyber_)});
    dodata_ = session().gdatum;
    // In the other mode no kind is preset, and fill() does nothing until one is chosen.
    if (unitsOfMeasure_)
        druh_ = "Trablec";
    return true;
}

// Under units of measure the batch text column holds the unit of measure, so the same field is
// shown under another heading and the weight of a piece gives way to the QVT code.
Layout qvt04::layout() {
    const auto filter = [this] { setFilter(); };
    // Leaving the pieces works out the weight as well, while leaving the weight below only marks
    // that something was typed and keeps the pieces as they are.
    Control& pieces = make<TextBox>().named("skks").decimals(2).left([this] { piecesTyped(); });
    Control& weight = make<TextBox>().named("skutkg").decimals(3).left([this] { countsTyped_ = true; });
    return Column{
        Form{
            {"Skladová \\<lokace", field("lokace", lokace_).upper().length(2).left([this] { fill(); }),
             "\\<Druh materiálu",
             field<ComboBox>("druh", druh_)
                 .items(std::function<Items()>([] {
                     Items items;
                     for (const QString& caption : offeredKinds())
                         items.add(Item{Value(caption)});
                     return items;
                 }))
                 .left([this] { fill(); }),
             "Inventurní \\<odpis ke dni", field("dodata", dodata_).left([this] { dateLeft(); })},
            {"T\\<yp", field("typ", typ_).upper().length(1).left(filter), "Pr\\<ůměr",
             field("pru", pru_).length(4).left(filter), "Ná\\<vin", field("nav", nav_).upper().length(5).left(filter),
             "Prov\\<edení", field("pro", pro_).upper().length(5).left(filter),
             field("nenula", nenula_).caption("Nenulové \\<položky").left(filter)},
        },
        grid("bcmy")
            .over(list_)
            .lines(14)
            .columns({
                column("Kód", listed::kod).width(20),
                column("Popis", listed::popis).width(30).stretched(),
                unitsOfMeasure_ ? column("QVT kód", listed::eankod).width(16)
                                : column("Specifikace", listed::spec).width(20),
                unitsOfMeasure_ ? column("Měrná jednotka", listed::spec).width(6)
                                : column("kg/ks", listed::kgks).mask("99999999").width(8),
                column("Stav", listed::stav).mask("999999999").width(10),
                column("Přep.kusy", listed::ik).mask("99999999.99").width(11),
                column("Skut.kusy", listed::sk).mask("99999999.99").width(11).editable(pieces),
                column("Skutečnost", listed::skut).mask("99999999").width(10).editable(weight),
            })
            .stretch(1),
        Buttons{button("Command4", "\\<Načíst poslední", [this] { loadLast(); }),
                button("Command5", "P\\<řidat kód", [this] { addCode(); }),
                button("Command3", "\\<Tisk", [this] { print(); }), spacer(),
                button("Command2", "\\<Provést", [this] { carryOut(); }),
                button("Command1", "S\\<končit", [this] { close(); }).asCancel().withoutValidation()},
    };
}

// Only the kind is checked here; the day and the trimmed location may still be empty, and a caller
// that needs them has to test them itself.
std::optional<CountRequest> qvt04::request() const {
    const std::optional<StockTakingKind> kind = kindOfCaption(druh_);
    if (!kind)
        return std::nullopt;
    return CountRequest{dodata_, lokace_.trimmed(), *kind};
}

void qvt04::fill() {
    const std::optional<CountRequest> asked = request();
    if (!asked || asked->date.isEmpty() || asked->location.isEmpty())
        return;
    const CountList counted = fillCounts(Unit::current(), *asked);
    // Set only after the counts were worked out: a fill given up above leaves the old list
    // together with its old day. The new list has no typed counts yet, so the mark is cleared with
    // it.
    filledFor_ = asked->date;
    countsTyped_ = false;
    // Ticked, it alone holds until a filter field is left again; else the last filter stays.
    if (nenula_)
        filter_ = [](const Record& row) { return !Decimal(row[listed::stav]).isZero(); };
    show(counted.rows());
    list_.top();
    refresh();
}

void qvt04::show(const std::vector<CountRow>& rows) {
    // The new table is complete before it replaces the old one. The rows go in unfiltered and the
    // filter is set afterwards, so hidden rows are still in the table for rows(false).
    Cursor list = emptyList();
    for (const CountRow& row : rows)
        list.insert(changesOf(row));
    list.setTest(filter_);
    list_ = std::move(list);
    shared_.reset();
    // The alias is made anew for the new table, so that forms that add a code append to the list
    // now shown.
    shared_.emplace(ccur_, list_);
}

std::vector<CountRow> qvt04::rows(bool shownOnly) const {
    std::vector<CountRow> taken;
    // The walk and the lifted filter are set on a clone, which leaves the test of the grid's own
    // list as it was.
    Cursor list = list_.clone();
    if (!shownOnly)
        list.setTest({});
    for (const Record& row : list.all())
        taken.push_back(rowOf(row));
    return taken;
}

void qvt04::storeShown() {
    // The day is the one the list was filled for, not the one in the field, which the user may
    // have changed already. Before the first fill there is no such day and nothing is stored.
    if (const std::optional<CountRequest> asked = request(); asked && !filledFor_.isEmpty())
        storeCounts(Unit::current(), {filledFor_, asked->location, asked->kind}, rows(true));
}

void qvt04::setFilter() {
    // Must come first: the rows shown are still those of the old filter, and a count typed in a
    // row about to be hidden would otherwise stay unsaved.
    storeShown();
    // The fields are captured by value, so text being typed has no effect until its field is left,
    // and show() can use the same test for a new table.
    filter_ = [typ = typ_, pru = pru_, nav = nav_, pro = pro_, nenula = nenula_](const Record& row) {
        const QString code = row.padded(listed::kod);
        // The code is read by position from 1: type at 1, diameter at 2 to 5, winding at 6 to 10,
        // finish from 11. For D0550ABCDEXY, the type D with the diameter 05 passes, since 0550
        // begins with 05, but the diameter 55 does not.
        return begins(code, 1, -1, typ) && begins(code, 2, 4, pru) && begins(code, 6, 5, nav) &&
               begins(code, 11, -1, pro) && (!nenula || !Decimal(row[listed::stav]).isZero());
    };
    list_.setTest(filter_);
    list_.top();
    refresh();
}

/// A list filled for another day would book that day's stock: the counts typed are kept for the day they
/// were typed for, and the list is filled anew.
void qvt04::dateLeft() {
    // Before the first fill a changed day fills nothing; leaving the location or the kind does
    // that.
    if (filledFor_.isEmpty() || dodata_ == filledFor_)
        return;
    // Has to precede fill(), which replaces both the rows and the day they are stored under.
    if (countsTyped_)
        storeShown();
    fill();
}

void qvt04::piecesTyped() {
    if (list_.atEnd())
        return;
    // The record already holds the pieces just typed, so they are passed back as the new count to
    // get the weight. Without a first piece basis the weight comes back unchanged.
    CountRow row = rowOf(list_.record());
    takeCountedPieces(row, row.sk);
    countsTyped_ = true;
    list_.update({{listed::skut, row.skut}});
    refresh();
}

void qvt04::carryOut() {
    const std::optional<CountRequest> asked = request();
    // An unknown kind becomes an empty one instead of ending here, so the check of the day below
    // works without a kind too.
    CountRequest run = asked.value_or(CountRequest{dodata_, lokace_.trimmed(), {}});
    // Before the first fill filledFor_ is empty and differs from any day entered, so a list never
    // filled is refused like one filled for another day. The variable datum holds the entered day
    // while the message is shown.
    if (!run.date.isEmpty() && !run.location.isEmpty() && run.date != filledFor_) {
        const Scope lent{{"datum", czech::date(run.date)}};
        Chyba("QVT", notFilledForDayMessage);
        return;
    }
    // The filter is lifted so that hidden rows are carried out too. The window stays open, with
    // its list, unless the run reports success.
    if (carryOutStockTaking(Unit::current(), run, rows(false)))
        close();
}

void qvt04::loadLast() {
    const std::optional<CountRequest> asked = request();
    if (!asked)
        return;
    // All the rows are needed because show() rebuilds the table from them: rows left out by the
    // filter would vanish from the list.
    std::vector<CountRow> all = rows(false);
    if (!loadLastRun(Unit::current(), *asked, all))
        return;
    show(all);
    list_.top();
    refresh();
}

void qvt04::print() {
    storeShown();
    const std::optional<StockTakingKind> kind = kindOfCaption(druh_);
    // Filled before the print manager opens, since the header reads this member through the
    // variable _vyber. An unknown kind leaves its line blank after the label.
    vyber_ = "Data zpracovat k datu: " + czech::date(dodata_) + "\r\nProvoz: " + (kind ? kind->caption : QString()) +
             "\r\nSklad: " + lokace_.trimmed();
    showPrintManager("SKQVTI01", ccur_, {}, "tisk_dokladu");
}

/// Counted by units of measure, a material is any stock card; else it is a wire material put together.
void qvt04::addCode() {
    const QString form = unitsOfMeasure_ ? "qvt08" : "qvt06";
    // A form made earlier under this name is shown again, so the window has one such form rather
    // than a new one at each press.
    if (auto shown = detail("polobj"))
        shown->show();
    else if (auto made = createDetailByName("polobj", form))
        made->show();
}

} // namespace tavelorn
