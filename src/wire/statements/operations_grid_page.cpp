/*
 * Runs a grid whose filled rows each become a statement row and an order. load() fills it with the
 * statements of one shift and keeps in ID, DOKLAD, LIKOD and LJAKOST what is stored for each row,
 * by which prepare() and saveOperation() tell a correction from a new row. save() passes the
 * filled rows through prepare() before the first write and only then stores them one by one. The
 * rows must be prepared in grid order, since drawn_ and claimed_ carry what earlier rows took of
 * shared stock. Walks over the rows use a clone of rows_, which leaves the grid's own position
 * alone, and quiet_ silences rowMoved() while rows are refilled.
 */
#include "wire/statements/operations_grid_page.h"

#include "core/access/rights.h"
#include "core/context/shared_folder.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/druhy.h"
#include "handles/naviny.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skstlo.h"
#include "handles/stroje.h"
#include "handles/typytahu.h"
#include "handles/vykazy.h"
#include "platform/forms/forms.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "wire/codes/code_width.h"
#include "wire/codes/specification_text.h"
#include "wire/codes/wire_code.h"
#include "wire/statements/grid_operation.h"
#include "wire/statements/input_material.h"
#include "wire/statements/material_lists.h"
#include "wire/statements/operation_save.h"
#include "wire/statements/page_rows.h"
#include "wire/statements/page_spinner.h"
#include "wire/statements/plants.h"
#include "wire/statements/statement_rows.h"
#include "wire/statements/statement_window.h"

#include <algorithm>
#include <map>

namespace tavelorn {
namespace {

// load(), fillDown() and emptyRows() update these rows in place and neither add nor remove one, so
// this number bounds what the grid can hold.
constexpr int gridRows = 20;

/// `klecur`; LIKOD and LJAKOST keep a loaded row's input code and batch text, which its order issues.
Cursor makeOperations() {
    const auto field = &FieldDefinition::parse;
    return makePageRows({field("DRUH", "C 1"), field("PRUMER", "N 7,3"), field("NAVIN", "C 10"),
                         field("JAKOST", "C 50"), field("TYPTAHU", "C 10"), field("MNOZ", "N 12,3"),
                         field("KUSY", "N 12,3"), field("STROJ", "C 10"), field("OPRUMER", "N 7,3"),
                         field("POLOTOVAR", "L"), field("DOKLAD", "C 12"), field("ID", "N 10,0"),
                         field("LIKOD", "C 20"), field("LJAKOST", "C 50")},
                        gridRows);
}

// The blank item comes first so that a chosen winding can be cleared again. When the shared list
// cannot be opened, the blank item is all that is offered.
Items windings() {
    Items items{Item{Value(QString()), Value(QString())}};
    if (std::optional<Cursor> rows = openSharedTable(naviny::table, "navin")) {
        for (const Record& row : rows->all()) {
            if (!row[naviny::navin].isEmpty() && isOffered(row))
                items.add(Item{Value(QString(row[naviny::navin])), Value(QString(row[naviny::popis]))});
        }
    }
    return items;
}

// Falls back to the given text when the list cannot be opened, the key is blank or no row has it.
// A row that is found gives its field as it stands, even if that is empty.
QString described(TableStem list, const QString& tag, const QString& key, const Field<QString>& field,
                  const QString& otherwise) {
    std::optional<Cursor> rows = openSharedTable(list, tag);
    return rows && !key.trimmed().isEmpty() && rows->seek(key) ? QString(rows->record()[field]) : otherwise;
}

/// The kind's PREPKS: its pieces are issued by weight. None when the list has no such field.
bool kindByWeight(const QString& kind) {
    // The field's presence is tested before the seek and before prepks is read, because the kinds'
    // list may lack it. An unknown kind counts as not issued by weight.
    std::optional<Cursor> rows = openSharedTable(druhy::table, "druh");
    return rows && rows->record().has("PREPKS") && rows->seek(kind) &&
           !rows->record()[druhy::prepks].isZero();
}

/// The stock state of the batch's input: the first state row in stored order that matches and has some
/// available, else the first that matches, else the first card of the prefix, else the prefix itself.
std::pair<QString, Decimal> resolveInput(const QString& location, const QString& prefix, const QString& text,
                                         bool kruhspec) {
    Cursor states = openTable(skstlo::table, "kod");
    // The scan runs in the order of the "kod" index, but the choice goes by stored order. Keying
    // both maps by record number restores that order, so begin() is the earliest stored row of
    // each.
    std::map<RecordNumber, std::pair<QString, Decimal>> matching, available;
    for (const Record& row : states.startingWith(location, Prefix{prefix})) {
        const QString code = row.padded(skstlo::kod);
        if (!gridop::matches(code, prefix, text, kruhspec))
            continue;
        // With 500 in stav, 120 in povvyd and 30 in blkvyd, 350 are left. A state with 0 or less
        // still counts as matching and is the answer when no matching state has anything left.
        const Decimal left = row[skstlo::stav] - row[skstlo::povvyd] - row[skstlo::blkvyd];
        matching.emplace(states.recordNumber(), std::pair{code.trimmed(), left});
        if (left > 0)
            available.emplace(states.recordNumber(), std::pair{code.trimmed(), left});
    }
    if (!available.empty())
        return available.begin()->second;
    if (!matching.empty())
        return matching.begin()->second;
    // No state row matched, so the quantity is zero: a new row that takes this input and issues
    // anything ends in prepare() as one whose order asks for the input.
    Cursor cards = openTable(skcisl::table, "kod");
    for (const Record& card : cards.startingWith(Prefix{prefix}))
        return {QString(card[skcisl::kod]), Decimal()};
    return {prefix, Decimal()};
}

/// What the order of a loaded row issues of its input already.
Decimal issuedBefore(const DocumentNumber& order, const QString& input) {
    // The order's number decides the unit whose items are read. When it gives no unit the answer
    // is zero, and prepare() then treats the whole issue as additional.
    const std::optional<Unit> unit = Unit::of(Unit::current().firm(), order);
    if (!unit)
        return {};
    Cursor items = unit->open(skpzhb::table, "cislopz");
    Decimal issued;
    for (const Record& item : items.startingWith(order)) {
        // Items flagged hlav, skstr or zruseno are left out of the sum. Both codes are trimmed, so
        // blanks that pad a stored code do not spoil the comparison. Several items of one input
        // add up: 300 and 200 give 500.
        if (!item[skpzhb::hlav] && !item[skpzhb::skstr] && !item[skpzhb::zruseno] &&
            item[skpzhb::kod].trimmed() == input.trimmed())
            issued += item[skpzhb::mnoz];
    }
    return issued;
}

} // namespace

OperationsGridPage::OperationsGridPage(qvt02& window) : StatementPage(window), rows_(makeOperations()) {}

bool OperationsGridPage::kruhspec() const {
    return Ispris("KRUHSPEC", {.module = "VY"});
}

// Gives the current row's statement ID. It is 0 past the last row and for a row that carries no
// statement yet.
int OperationsGridPage::cancelled() const {
    return rows_.atEnd() ? 0 : numberIn(rows_.record(), "ID").toInt();
}

/// The batches at the plant's location of the four kinds that the plant takes, in the row's diameter.
Items OperationsGridPage::batches() {
    // Each item has three cells: the readable text, the quantity left and the raw text. The combo
    // box binds the third and takeBatch() reads it, so the order of the cells must match there and
    // in layout().
    Items items{Item{Value(QString()), Value(Decimal()), Value(QString())}};
    const Decimal diameter = numberIn(rows_.record(), "PRUMER");
    // A diameter that does not fit its field in the code cannot form a prefix to search by, so
    // only the blank item is offered.
    if (!wirecode::fitsDiameterField(diameter))
        return items;
    const bool keep = kruhspec();
    // Layers with the same specification text become one item: two layers of 300 and 200 are
    // offered once, with 500. The map also puts the items in the order of their texts.
    std::map<QString, Decimal> texts;
    Cursor layers = openTable(skrohb::table, "fifo");
    for (const QString kind : {"H", "V", "E", "P"}) {
        for (const Record& layer :
             layers.startingWith(location(), Prefix{kind + wirecode::diameterField(diameter)})) {
            // Takes only layers that have skstr set and something remaining. The text is built
            // from the padded code, whose parts are found by position.
            if (layer[skrohb::skstr] && !layer[skrohb::zbyva].isZero())
                texts[gridop::specificationOf(layer.padded(skrohb::kod), layer[skrohb::scislo], keep)] +=
                    layer[skrohb::zbyva];
        }
    }
    // The foreman reads the text, the row keeps it as it is.
    for (const auto& [text, left] : texts)
        items.add(Item{Value(readableBatch(text)), Value(left), Value(text)});
    return items;
}

// Only sets the mark. Choosing another batch later does not take it off; that is done in the row's
// own check box. With nothing chosen, the empty text is what makesSemiProduct() judges.
void OperationsGridPage::takeBatch(ComboBox& combo) {
    const Item* chosen = combo.chosenItem();
    const QString text = chosen ? chosen->cell(2).text() : QString();
    if (gridop::makesSemiProduct(textIn(rows_.record(), "DRUH"), text))
        rows_.update({Change::named("POLOTOVAR", true)});
}

Items OperationsGridPage::machines() const {
    return plantCodes(stroje::table, "STROJ", window().header().provoz);
}

// A value chosen in row 3 overwrites rows 3 to 20, whatever they held. Rows that receive only such
// a value are not saved, since save() skips a row without a quantity.
void OperationsGridPage::fillDown(const QString& field, const Value& value) {
    const RecordNumber from = rows_.recordNumber();
    Cursor rows = rows_.clone();
    for (bool more = rows.goTo(from); more; more = rows.next())
        rows.update({Change::named(field, value)});
}

void OperationsGridPage::rowMoved() {
    // load() and emptyRows() set quiet_, so that moving the cursor while they refill the grid
    // neither reports a row nor fills in a machine.
    if (quiet_ || rows_.atEnd())
        return;
    // radek_ is the row the user was last on, 0 when there is none. The row left is reported only
    // when the number has changed, so a repeated event on the same row tells nothing twice.
    const RecordNumber now = rows_.recordNumber();
    if (radek_ != 0 && radek_ != now)
        leftRow(radek_);
    radek_ = now;
    // The header's machine is a default, written on entering a row that has none; a machine the
    // row already names is kept.
    if (textIn(rows_.record(), "STROJ").trimmed().isEmpty() && !window().header().stroj.trimmed().isEmpty())
        rows_.update({Change::named("STROJ", window().header().stroj)});
}

/// A coil drawn without its type of cut is told; a piece-rate plant tells the row's wage.
void OperationsGridPage::leftRow(RecordNumber number) {
    // Works on a clone because rows_ already stands on the row moved to, while the checks concern
    // the one just left.
    Cursor rows = rows_.clone();
    if (!rows.goTo(number))
        return;
    const Record row = rows.record();
    const bool filled = !numberIn(row, "MNOZ").isZero();
    // This is a notice only: the row stays as it is, and prepare() does not refuse it for a blank
    // type.
    if (textIn(row, "DRUH") == u"K" && filled && !numberIn(row, "PRUMER").isZero() &&
        textIn(row, "TYPTAHU").trimmed().isEmpty())
        Chyba("QVT", 18);
    // The wage is told even when it could not be worked out; then it is empty and why carries the
    // reason. A plant without typrez, or without a production unit, tells nothing.
    if (filled && !window().plant().typrez.trimmed().isEmpty() && productionUnit(window().plant())) {
        QString why;
        const std::optional<Decimal> wage = wageOf(row, why);
        tellRowWage(wage, why);
    }
}

// The wage, the order and the statement all take the output code from here, so a row is priced by
// the very code it is stored under.
QString OperationsGridPage::outputOf(const Record& row) const {
    return gridop::outputCode(textIn(row, "DRUH"), numberIn(row, "PRUMER"), numberIn(row, "OPRUMER"),
                              textIn(row, "NAVIN"), textIn(row, "JAKOST"), row.value("POLOTOVAR").as<bool>(),
                              kruhspec());
}

/// The row's wage as the save pays it: its quantity at the price of its output.
std::optional<Decimal> OperationsGridPage::wageOf(const Record& row, QString& why) const {
    // Both diameters are checked before outputOf() is called, since the code holds each in a field
    // of fixed width. A failed check gives no wage and a reason in why, without a message of its
    // own.
    qvt02& w = window();
    const StatementHeader& header = w.header();
    if (!wirecode::fitsDiameterField(numberIn(row, "PRUMER")) ||
        !wirecode::fitsDiameterField(numberIn(row, "OPRUMER"))) {
        why = "průměr musí být menší než 100 mm";
        return std::nullopt;
    }
    const std::optional<Unit> unit = productionUnit(w.plant());
    // An empty speed still takes two blanks, so that the variant starts at the third character: no
    // speed with variant "A1" gives two blanks and then "A1".
    const QString speed =
        (header.rychlost.isEmpty() ? QString("  ") : header.rychlost.left(2)) + header.varianta.left(2);
    const PieceRate rate =
        urci_qvt_cenu(*unit, {Value(header.provoz), Value(textIn(row, "STROJ").left(2)), Value(outputOf(row)),
                              Value(speed), Value(false), Value(header.datum)});
    why = rate.missing;
    return pieceRateWage(numberIn(row, "MNOZ"), rate);
}

Layout OperationsGridPage::layout() {
    // Each spinner is bound by reference to a member, so load() shows the stored hours by setting
    // it and fieldsOf() reads what was typed. The step is a quarter of an hour; it is divided as a
    // Decimal because 1 / 4 in integers is 0.
    const auto hours = [](const QString& name, Decimal& value) -> Control& {
        return pageSpinner(field<Spinner>(name, value), 24, Decimal(1) / 4, "99.99");
    };
    Control& kind = make<ComboBox>()
                        .named("druh")
                        .items(std::function<Items()>(materialKinds))
                        .columns({{4}, {20}})
                        .valid([this](ComboBox& combo) {
                            // When the entry matches no item, nothing is filled down. The check
                            // passes in either case, so the field can be left.
                            if (const Item* chosen = combo.chosenItem())
                                fillDown("DRUH", chosen->cell(0));
                            return true;
                        });
    Control& diameter = make<TextBox>().named("prumer").mask("999.99").left([this] {
        // The output diameter starts as the input's: 5.50 typed here puts 5.50 into an empty
        // OPRUMER. Once OPRUMER holds a value, a later change of this diameter does not touch it.
        if (numberIn(rows_.record(), "OPRUMER").isZero())
            rows_.update({Change::named("OPRUMER", numberIn(rows_.record(), "PRUMER"))});
    });
    Control& winding =
        make<ComboBox>().named("navin").items(std::function<Items()>(windings)).columns({{10}, {20}});
    // The third column is the raw batch text. It has width 0 and is the bound one, so the row
    // stores the raw text while the user sees the readable one.
    Control& batch = make<ComboBox>()
                         .named("jakost")
                         .items(std::function<Items()>([this] { return batches(); }))
                         .columns({{36}, {10}, {0}})
                         .boundColumn(2)
                         .shownColumn(0)
                         .valid([this](ComboBox& combo) { return takeBatch(combo), true; });
    Control& cut = make<ComboBox>()
                       .named("typtahu")
                       .items(std::function<Items()>([this] {
                           // Offers the types of cut of the header's plant after a blank item,
                           // which lets the choice be cleared.
                           Items items{Item{Value(QString()), Value(QString())}};
                           if (std::optional<Cursor> rows = openSharedTable(typytahu::table, "typtahu")) {
                               for (const Record& row : rows->startingWith(window().header().provoz))
                                   items.add(Item{Value(QString(row[typytahu::typtahu])),
                                                  Value(QString(row[typytahu::popis]))});
                           }
                           return items;
                       }))
                       .columns({{10}, {20}});
    Control& machine = make<ComboBox>()
                           .named("stroj")
                           .items(std::function<Items()>([this] { return machines(); }))
                           .columns({{10}})
                           .when([this] {
                               // The machines offered are those of the header's plant, so without
                               // a plant the list would have nothing to go by. The user is told,
                               // and false keeps the field from being entered.
                               if (!window().header().provoz.trimmed().isEmpty())
                                   return true;
                               return Chyba("QVT", 1), false;
                           })
                           .valid([this](ComboBox& combo) {
                               if (const Item* chosen = combo.chosenItem())
                                   fillDown("STROJ", chosen->cell(0));
                               return true;
                           });
    // The pieces of a loaded row ride along unseen in KUSY.
    return Column{
        grid("seznam")
            .over(rows_)
            .lines(12)
            .columns({
                column("Typ", Formula("DRUH")).width(4).editable(kind),
                column("Průměr", Formula("PRUMER")).width(7).mask("999.99").editable(diameter),
                column("Návin/délka", Formula("NAVIN")).width(10).editable(winding),
                column("Množství", Formula("MNOZ"))
                    .width(10)
                    .editable(make<TextBox>().named("mnoz").decimals(3)),
                column("Provedení", Formula("JAKOST"))
                    .width(26)
                    .shownAs([](const Record& row) { return shownBatch(row, "JAKOST"); })
                    .editable(batch),
                column("Typ střihu", Formula("TYPTAHU")).width(8).editable(cut),
                column("Stroj", Formula("STROJ")).width(8).editable(machine),
                column("Výst.průměr", Formula("OPRUMER"))
                    .width(8)
                    .mask("999.99")
                    .editable(make<TextBox>().named("oprumer").decimals(2)),
                column("Polotovar", Formula("POLOTOVAR"))
                    .width(6)
                    .editable(make<CheckBox>().named("polotovar")),
            })
            .rowChanged([this] { rowMoved(); })
            .stretch(1),
        Row{Form{{"Mzda Ú.(h)", hours("mu", mu_), "Mzda Č.(h)", hours("mc", mc_)},
                 {"Přesčas Ú. (h)", hours("pu", pu_), "Přesčas Č.(h)", hours("pc", pc_)}},
            spacer()},
    };
}

// The grid is emptied first, as a shift with fewer rows than the one shown before would otherwise
// leave old rows below its own.
void OperationsGridPage::load(const Record& row) {
    quiet_ = true;
    emptyRows();
    // This cursor only decides whether the grid is filled at all. The rows themselves are read
    // through a second cursor, opened below without an index tag.
    std::optional<Cursor> statements = openStatements(type());
    const bool keep = kruhspec();
    bool first = true;
    Cursor rows = rows_.clone();
    bool more = rows.top();
    if (statements) {
        // The shift's rows in the order they were added; ID 0 are not statements of their own.
        Cursor added = Unit::current().open(vykazy::table);
        for (bool next = added.top(); next && more; next = added.next()) {
            const Record& each = added.record();
            // A statement belongs to the shift only when plant, worker, date, shift and order all
            // agree with the given row. The loop also ends once the grid has no further row to
            // fill.
            if (each.value("ID").as<Decimal>().isZero() ||
                each[vykazy::provoz].trimmed() != row[vykazy::provoz].trimmed() ||
                each[vykazy::tazec] != row[vykazy::tazec] || each[vykazy::datum] != row[vykazy::datum] ||
                each[vykazy::smena] != row[vykazy::smena] || each[vykazy::zakazka] != row[vykazy::zakazka])
                continue;
            // The codes are taken padded because the lines below cut them by position; a trimmed
            // code could be too short for its later parts.
            const QString ikod = each.padded(vykazy::ikod), okod = each.padded(vykazy::okod);
            const QString text = gridop::specificationOf(ikod, each[vykazy::iscislo], keep);
            // The output code has the kind in its first character and the winding in characters 6
            // to 10, except that a code starting with V gives no winding. JAKOST and LJAKOST get
            // the same text, so refusesLoaded() sees a difference only after the user changes the
            // batch.
            rows.update(
                {Change::named("DRUH", okod.left(1)), Change::named("PRUMER", wirecode::diameterOf(ikod)),
                 Change::named("NAVIN", okod.startsWith(u'V') ? QString() : okod.mid(5, 5).trimmed()),
                 Change::named("TYPTAHU", each.padded(vykazy::oscislo).left(10).trimmed()),
                 Change::named("JAKOST", text), Change::named("MNOZ", each[vykazy::omnoz]),
                 Change::named("KUSY", each[vykazy::odist]), Change::named("STROJ", each[vykazy::stroj]),
                 Change::named("OPRUMER", wirecode::diameterOf(okod)),
                 Change::named("POLOTOVAR", wirecode::isSemiProduct(okod)),
                 Change::named("DOKLAD", each[vykazy::doklad].text()), Change::named("ID", each[vykazy::id]),
                 Change::named("LIKOD", ikod.trimmed()), Change::named("LJAKOST", text)});
            // The hours are the shift's and fieldsOf() stores them with the grid's first row
            // alone, so they are read back from the first statement found.
            if (first) {
                mu_ = each[vykazy::muh];
                mc_ = each[vykazy::mch];
                pu_ = each[vykazy::puh];
                pc_ = each[vykazy::pch];
                first = false;
            }
            more = rows.next();
        }
    }
    rows_.top();
    // With no row remembered, the first move after loading does not report a row as left.
    radek_ = 0;
    quiet_ = false;
}

/// Builds what the save writes of a row, or tells why it cannot be written as it stands.
bool OperationsGridPage::prepare(Operation& operation) {
    const Record& row = operation.fields;
    // Gives the messages below the row's position in the grid. It is a named object so that it
    // lasts until the method returns.
    const Scope lent{{"radek", QString::number(operation.position)}};
    if (!wirecode::fitsDiameterField(numberIn(row, "PRUMER")) ||
        !wirecode::fitsDiameterField(numberIn(row, "OPRUMER")))
        return Chyba("QVT", 12), false;
    const QString text = textIn(row, "JAKOST");
    if (text.trimmed().isEmpty())
        return Chyba("QVT", 5), false;
    const bool keep = kruhspec();
    operation.batch = gridop::parse(text).batch;
    operation.output = outputOf(row);
    const DocumentNumber order(textIn(row, "DOKLAD"));
    // The switch KALKKS makes every kind count by weight; without it the kind's own setting
    // decides.
    const bool byWeight = Ispris("KALKKS", {.module = "VY"}) || kindByWeight(textIn(row, "DRUH"));
    operation.issued = gridop::issuedWeight(text, textIn(row, "NAVIN"), numberIn(row, "PRUMER"),
                                            numberIn(row, "MNOZ"), byWeight);
    if (!order.isEmpty()) {
        if (refusesLoaded(operation))
            return false;
        // A correction keeps the input its order already issues. Resolving it anew could name
        // another code once the stock has changed, so resolveInput() is asked here only for the
        // quantity available and the code it finds is dropped.
        operation.input = textIn(row, "LIKOD");
        std::tie(std::ignore, operation.available) = resolveInput(
            location(), operation.input, gridop::specificationOf(operation.input, {}, keep), keep);
    } else {
        std::tie(operation.input, operation.available) =
            resolveInput(location(), gridop::inputPrefix(text, numberIn(row, "PRUMER"), keep), text, keep);
    }
    const wirecode::CodeTarget card = wirecode::stockCode(Unit::current());
    // Both codes must fit the stock's code width before anything is stored; a refusal here stops
    // the save while no row has been written.
    if (!wirecode::fitsOrTell(operation.input, card) || !wirecode::fitsOrTell(operation.output, card))
        return false;
    // The stock must give what is issued: a correction only what it issues more than before.
    const Decimal more =
        order.isEmpty() ? operation.issued : operation.issued - issuedBefore(order, operation.input);
    // What has left the stock is not taken back by a correction.
    if (more < 0)
        return Chyba("QVT", 21), false;
    // With 500 issued before, a row raised to 620 asks the stock for 120 more. One still at 500
    // gets here with 0: it draws on no layer, claims nothing and keeps its takes empty.
    if (more == 0)
        return true;
    // Rows of one input share its stock: each takes what the rows before have left.
    // With KRUHSPEC the chosen batch is drawn on first.
    const std::map<RecordNumber, Decimal> drawnBefore = drawn_;
    // layersFor() receives drawn_ by pointer, so that the layers used up by earlier rows are not
    // offered again. The copy made above allows this row's share to be given back.
    operation.takes =
        layersFor(location(), operation.input, more, {.first = keep ? operation.batch : QString(), .drawn = &drawn_});
    Decimal covered;
    for (const BatchTake& take : operation.takes)
        covered += take.quantity;
    Decimal& claimed = claimed_[operation.input];
    // Two limits hold: what earlier rows left of the input's stock, and what the layers found can
    // cover. With 1000 available, 700 claimed and layers covering 250, the result is 250 and not
    // 300.
    operation.available = std::min(operation.available - claimed, covered);
    // Only a row that is covered claims stock. If 1000 are available and the rows ask for 700, 400
    // and 300, the first claims 700, the second finds 300 and claims nothing, and the third can
    // still have its 300.
    if (more <= operation.available) {
        claimed += more;
        return true;
    }
    // A correction cannot order what its row issues more; a new row's order waits for the whole input.
    if (!order.isEmpty()) {
        // The quantity told is held at zero or above, as earlier rows and blocked stock can bring
        // the difference below it.
        const Scope told{{"kod", operation.input}, {"mnoz", std::max(operation.available, Decimal())}};
        return Chyba("QVT", 19), false;
    }
    // The row takes nothing after all, so the layers go back for the rows after it and its takes
    // are dropped. orderOf() passes the flag on, and the order then asks for the input instead of
    // drawing on batches.
    drawn_ = drawnBefore;
    operation.takes.clear();
    operation.ordered = true;
    return true;
}

/// A saved row issues its batch already: another input needs the row cancelled and entered again.
bool OperationsGridPage::refusesLoaded(const Operation& operation) {
    // True means refused, and the user has been told. The diameter is compared in the form the
    // code holds it, the four characters from the second on. Quantity, machine and output are not
    // checked here and may be corrected.
    const Record& row = operation.fields;
    const QString loaded = textIn(row, "LIKOD");
    if (textIn(row, "JAKOST") == textIn(row, "LJAKOST") &&
        wirecode::diameterField(numberIn(row, "PRUMER")) == wirecode::positions(loaded, 2, 4))
        return false;
    return Chyba("QVT", 20), true;
}

OperationOrder OperationsGridPage::orderOf(const Operation& operation) const {
    // Both ways of saving build their order here, and fieldsOf() takes the product's serial text
    // from it, so the statement's OSCISLO and the order agree.
    qvt02& w = window();
    return {.plant = w.plant(),
            .location = location(),
            .date = w.header().datum,
            .product = operation.output,
            .productSerial =
                wirecode::singlePlantText(textIn(operation.fields, "TYPTAHU"), operation.batch, kruhspec()),
            .quantity = numberIn(operation.fields, "MNOZ"),
            .pieces = numberIn(operation.fields, "KUSY"),
            .input = operation.input,
            .batch = operation.batch,
            .issued = operation.issued,
            .takes = operation.takes,
            .inputOrdered = operation.ordered};
}

Changes OperationsGridPage::fieldsOf(const Operation& operation) const {
    qvt02& w = window();
    const Record& row = operation.fields;
    Changes fields;
    // The header's STROJ is left out because the row's own machine is added below; keeping it
    // would put the same field into the changes twice.
    for (const Change& each : w.headerFields()) {
        if (each.field != u"STROJ")
            fields.push_back(each);
    }
    const QString machine = textIn(row, "STROJ").trimmed();
    // The shift's hours are the first row's, so that they are counted once.
    const bool first = operation.position == 1;
    // load() reads these columns back into the grid, OMNOZ into MNOZ, ODIST into KUSY and the
    // start of OSCISLO into TYPTAHU, so a change to what is stored here needs the same change
    // there.
    fields.insert(
        fields.end(),
        {Change::named("STROJ", machine.isEmpty() ? w.header().stroj : machine),
         Change::named("IKOD", operation.input), Change::named("ISCISLO", operation.batch),
         Change::named("OKOD", operation.output), Change::named("OSCISLO", orderOf(operation).productSerial),
         Change::named("OMNOZ", row.value("MNOZ")), Change::named("ODIST", row.value("KUSY")),
         Change::named("TYPTAHU", row.value("TYPTAHU")), Change::named("MUH", first ? mu_ : Decimal()),
         Change::named("MCH", first ? mc_ : Decimal()), Change::named("PUH", first ? pu_ : Decimal()),
         Change::named("PCH", first ? pc_ : Decimal()), Change::named("LOKACE", location())});
    return fields;
}

// Nothing is returned because the card is optional: the save goes on whether the card exists, is
// made now or is declined. A kind or winding missing from its list still gets a description, from
// the fixed text or the winding's own code.
void OperationsGridPage::offerCard(const Operation& operation) {
    if (openTable(skcisl::table, "kod").seek(operation.output))
        return;
    if (!wantsOutputCard(operation.output))
        return;
    const Record& row = operation.fields;
    const QString kind = described(druhy::table, "druh", textIn(row, "DRUH"), druhy::popis, "Tažený drát");
    const QString winding =
        described(naviny::table, "navin", textIn(row, "NAVIN"), naviny::popis, textIn(row, "NAVIN"));
    addOutputCard(operation.output, wirecode::cardDescription(kind, numberIn(row, "PRUMER"), winding));
}

/// A row is its statement and its order: a saved one rewrites both, a new one adds them. A row that carries
/// the ID of its statement rewrites that statement, whether its order was made or not.
bool OperationsGridPage::saveOperation(const Operation& operation) {
    const int id = numberIn(operation.fields, "ID").toInt();
    const DocumentNumber order(textIn(operation.fields, "DOKLAD"));
    const Changes fields = fieldsOf(operation);
    if (!order.isEmpty()) {
        // The callback ignores the order number: the statement being rewritten names its order
        // already, so DOKLAD is not among the fields. The row counts as saved only when the checks
        // passed and a number came back.
        const OrderSave saved = correctOperationOrder(
            order, orderOf(operation), [&](const DocumentNumber&) { writeStatement(type(), id, fields); });
        return saved.checked && !saved.number.isEmpty();
    }
    // Asked before saveOperationOrder(), so that no question waits for the user while the row and
    // its order are being stored.
    offerCard(operation);
    // Set inside the callback, so it holds the statement's ID only when the callback has run. It
    // is therefore not used until the result below has been checked.
    int written = 0;
    // The row is stored with its order, which it names, or neither is.
    const OrderSave saved = saveOperationOrder(orderOf(operation), [&](const DocumentNumber& number) {
        Changes row = fields;
        row.push_back(Change::named("DOKLAD", number));
        written = writeStatement(type(), id, row);
    });
    if (!saved.checked || saved.number.isEmpty())
        return false;
    // Should a later row stop the save, saving again rewrites this row instead of adding it twice.
    Cursor rows = rows_.clone();
    rows.goTo(operation.row);
    // With these fields the row looks like a loaded one. Saved again unchanged, it takes the
    // correction path, where the issue does not grow and prepare() asks nothing more of the stock.
    rows.update({Change::named("ID", Decimal(written)), Change::named("DOKLAD", saved.number.text()),
                 Change::named("LIKOD", operation.input),
                 Change::named("LJAKOST", textIn(operation.fields, "JAKOST"))});
    return true;
}

bool OperationsGridPage::save() {
    qvt02& w = window();
    if (!w.mayWriteStatement())
        return false;
    std::vector<Operation> operations;
    std::vector<std::optional<Decimal>> wages;
    // Both tallies belong to one save. Clearing them here also discards what a save stopped
    // halfway through prepare() left behind.
    drawn_.clear();
    claimed_.clear();
    QString why;
    const bool pieceRate = !w.plant().typrez.trimmed().isEmpty();
    Cursor rows = rows_.clone();
    int position = 0;
    for (bool more = rows.top(); more; more = rows.next()) {
        // Counted before empty rows are skipped, so the position is the row's real place in the
        // grid, as the messages and the first row's hours need it.
        ++position;
        const Record& row = rows.record();
        if (numberIn(row, "MNOZ").isZero())
            continue;
        if (pieceRate) {
            QString missing;
            wages.push_back(wageOf(row, missing));
            // Only the first reason is kept, for the one question about the sum; the later rows
            // without a wage still add their empty entry.
            if (!wages.back() && why.isEmpty())
                why = missing;
        }
        // The operation keeps its own copy of the record, since the cursor moves on before the row
        // is prepared and saved.
        if (!numberIn(row, "PRUMER").isZero())
            operations.push_back({.position = position, .row = rows.recordNumber(), .fields = row});
    }
    // All rows are prepared before any is stored, so a row refused here leaves the store as it
    // was.
    for (Operation& operation : operations) {
        if (!prepare(operation))
            return false;
    }
    // The sum is confirmed after the checks and before the first write, so declining it also
    // stores nothing.
    if (pieceRate && !confirmWageSum(wageSum(wages), why))
        return false;
    // Each row is stored on its own. When one fails, those before it stay stored and marked with
    // their ID and order, and the grid stays filled so that the save can be repeated.
    for (const Operation& operation : operations) {
        if (!saveOperation(operation))
            return false;
    }
    // Reached only when all rows are stored. Emptying the grid also prevents the next save from
    // finding the same rows again.
    emptyRows();
    w.clearOrderNumber();
    if (w.zaznam() > 0)
        w.closeAfterCorrection();
    return true;
}

void OperationsGridPage::emptyRows() {
    // The earlier value is put back instead of false because load() calls this with quiet_ already
    // set and must stay silent while it fills the rows.
    const bool was = quiet_;
    quiet_ = true;
    Cursor rows = rows_.clone();
    for (bool more = rows.top(); more; more = rows.next())
        emptyRow(rows);
    rows_.top();
    radek_ = 0;
    quiet_ = was;
}

} // namespace tavelorn
