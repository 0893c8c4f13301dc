/*
 * Sends rod to an outside processor and books its return, as smer_ decides: 1 dispatches the
 * batches of the grid, 2 receives against one waiting order. A dispatch runs counted(), refuses(),
 * markConsignment() and then saveRow() batch by batch; the order matters, because a refused
 * consignment must not use up a shipment number. The grid rows_ carries the state between calls:
 * ID in its first row keeps the shipment number through printing and repeated saves, and ODESLANO
 * marks the batches already sent. A receipt passes checkReceived() and goes to receiveBack(),
 * which runs the insert of the statement row through a callback.
 */
#include "wire/statements/outside_blasting_page.h"

#include "codelists/launchers/printing.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "handles/vykazy.h"
#include "platform/forms/forms.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/values/clock.h"
#include "ui/dialogs/value_pick.h"
#include "wire/codes/wire_code.h"
#include "wire/statements/blasting_page.h"
#include "wire/statements/coil_rows.h"
#include "wire/statements/consignment.h"
#include "wire/statements/input_material.h"
#include "wire/statements/material_lists.h"
#include "wire/statements/operation_save.h"
#include "wire/statements/page_rows.h"
#include "wire/statements/outside_receipt.h"
#include "wire/statements/statement_window.h"

namespace tavelorn {
namespace {

// Sets both the rows created in memory and the lines the grid shows, so the two agree.
constexpr int consignmentRows = 10;

/// `morcur`: the batches of one consignment with what the delivery note prints of it; REST is what the
/// chosen batch's code carries after the rod's code.
Cursor makeConsignment() {
    const auto field = &FieldDefinition::parse;
    // Only DRUH is given a start formula here, so emptying a row also drops its ID and ODESLANO,
    // which clearGrid() relies on.
    return makePageRows(
        {startingAs("DRUH", "C 1", "\"V\""), field("PRUMER", "N 7,3"),  field("JAKOST", "C 10"),
         field("NAVIN", "C 10"),           field("PROVEDENI", "C 32"), field("MNOZ", "N 12,3"),
         field("KUSY", "N 12,3"),          field("CZAK", "C 10"),      field("KDISP", "N 12,3"),
         field("CDISP", "N 12,3"),         field("PRKOD", "C 10"),     field("SPZ", "C 32"),
         field("RIDIC", "C 30"),           field("ZODPOVED", "C 15"),  field("POZNAMKA", "C 200"),
         field("ID", "N 10,0"),            field("REST", "C 10"),      field("ODESLANO", "L"),
         field("PRNAZEV", "C 100"),        field("PRULICE", "C 100"),  field("PRMESTO", "C 100")},
        consignmentRows);
}

/// The processor among the partners of the plant's unit.
std::optional<Record> processorOf(const Plant& plant, const QString& processor) {
    const std::optional<Unit> unit = Unit::find(session().firm(), plant.module(), plant.unitNumber());
    // A missing processor is an ordinary result: markConsignment() then writes empty address
    // fields and processorFields() adds nothing to the order.
    if (!unit || processor.trimmed().isEmpty())
        return std::nullopt;
    Cursor partners = unit->open(obprtn::table, "partner");
    // The key has two parts, the partner unit and then the code, so the same code under another
    // partner unit is not found.
    if (!partners.seek(unit->partnerUnit(), processor.trimmed()))
        return std::nullopt;
    return partners.record();
}

// The start of the product code: V, the diameter field and the quality without blanks. saveRow()
// and refuses() append REST to it, and both must build the code alike, or the stock would be
// checked for another product than the one written. load() reads the quality back from position 5,
// so the diameter field has to fill four characters.
QString rodCode(const Record& row) {
    return "V" + wirecode::diameterField(row.value("PRUMER").as<Decimal>()) +
           wirecode::withoutBlanks(row.value("JAKOST").text());
}

/// Batches blasted already, with the finish M, are not sent out again.
bool unblasted(const QString& batch) {
    // The finish follows the first ten characters: "1234567890|M" is left out, while "1234567890"
    // gives an empty text here and stays in the list.
    return batch.mid(10, 2) != u"|M";
}

} // namespace

OutsideBlastingPage::OutsideBlastingPage(qvt02& window) : StatementPage(window), rows_(makeConsignment()) {}

Items OutsideBlastingPage::batches() {
    // The code is built from the row the cursor stands on at the time of the call, so the list
    // follows that row's diameter and quality.
    return coilrows::batches(rows_, location(), rodCode(rows_.record()), unblasted);
}

/// No more is received than the order still waits for.
bool OutsideBlastingPage::checkReceived() {
    // Runs as the weight field's check and again in receive(), since the order can be changed
    // after the weight was accepted. Without a chosen order the limit is zero, so any positive
    // weight is refused.
    const Decimal limit = stillToReceive(plantOf(window().header().provoz), DocumentNumber(odoklad_));
    if (inmnoz_ <= limit)
        return true;
    // The variable has to live until the message has been shown, so it is declared before the
    // return and not inside it.
    const Scope lent{{"limit", limit}};
    return Chyba("QVT", 303), false;
}

Layout OutsideBlastingPage::grid() {
    return tavelorn::grid("seznam")
        .over(rows_)
        .lines(consignmentRows)
        .columns(coilrows::columns(rows_, {.location = [this] { return location(); },
                                           .batches = [this] { return batches(); }}))
        .enabled([this] { return smer_ == 1; })
        .stretch(1);
}

Layout OutsideBlastingPage::receipt() {
    // Reads smer_ at each call, so the receipt fields follow the option group without rebuilding
    // the layout. The list of orders is a function too and takes the plant from the header
    // whenever it is called.
    const auto receiving = [this] { return smer_ == 2; };
    return Form{
        {"ID dodávky",
         field<ComboBox>("odoklad", odoklad_)
             .items(
                 std::function<Items()>([this] { return openShipments(plantOf(window().header().provoz)); }))
             .columns({{12}, {10}, {15}, {20}, {10}, {10}})
             .enabled(receiving),
         "Přijato kg",
         field("inmnoz", inmnoz_)
             .mask("9999999")
             .valid([this] { return checkReceived(); })
             .enabled(receiving),
         "kusy", field("indist", indist_).mask("999").enabled(receiving), "DL",
         field("indl", indl_).length(10).enabled(receiving)},
    };
}

Layout OutsideBlastingPage::layout() {
    const auto partners = [this] {
        const std::optional<Unit> unit =
            Unit::find(session().firm(), window().plant().module(), window().plant().unitNumber());
        // A plant whose unit cannot be found still gets a list to choose from, that of the current
        // unit.
        const Unit chosen = unit ? *unit : Unit::current();
        Cursor rows = chosen.open(obprtn::table, "partner");
        rows.setRange({chosen.partnerUnit()});
        const Value code = vyberzcisl::vrathodnotu(
            std::move(rows),
            {.fields = {"KOD", "NAZEV"}, .navrat = Formula("KOD"), .title = "Obchodní partneři"});
        // An empty result leaves the processor entered before as it was.
        if (!code.text().isEmpty())
            prkod_ = code.text();
    };
    return Column{
        Row{field<OptionGroup>("smer", smer_)
                .options({"Odeslání materiálu", "Příjem materiálu"})
                .horizontal(),
            spacer()},
        Form{
            {"Zpracovatel", field("prkod", prkod_).length(35),
             button("Cisel", "...",
                    [this, partners] {
                        window().control<TextBox>("prkod").setFocus();
                        partners();
                    })
                 .width(3),
             "SPZ", field("ospz", ospz_).length(30), "Řidič", field("oridic", oridic_).length(20)},
            {"Poznámka", field("opoznamka", opoznamka_).length(200).stretch(1)},
        },
        grid(),
        // The consignment's own buttons beside the receipt, so that the page fits a small screen.
        Row{receipt(), spacer(),
            Buttons{
                button("Command1", "\\<Tisk", [this] { print(); }).icon("document-print"),
                button("Command2", "\\<Vyčistit", [this] { clearGrid(); }),
            }},
    };
}

/// A loaded dispatch shows its batch in the first row; a correction rewrites that statement alone.
void OutsideBlastingPage::load(const Record& row) {
    smer_ = 1;
    // Everything from position 5 on goes into JAKOST, including what REST held at the dispatch.
    // REST itself stays empty, so that part is not added a second time when the code is built
    // again.
    const QString ikod = row.padded(vykazy::ikod);
    rows_.top();
    // Also clears ODESLANO, without which counted() would pass over the row and a correction would
    // write nothing.
    emptyRow(rows_);
    // ID comes from the stored shipment number, so the correction keeps it: "00000042" becomes 42
    // here, and markConsignment() pads it back to "00000042".
    rows_.update({Change::named("PRUMER", wirecode::diameterOf(ikod)),
                  Change::named("JAKOST", ikod.mid(5).trimmed()),
                  Change::named("PROVEDENI", row.value("ISCISLO")), Change::named("MNOZ", row.value("OMNOZ")),
                  Change::named("KUSY", row.value("ODIST")),
                  Change::named("ID", Decimal(row.value("ZAKAZKA").text().toInt()))});
    prkod_ = row.value("PREDAK").text();
}

/// The batches with a weight and a diameter that have not gone with this consignment already.
std::vector<RecordNumber> OutsideBlastingPage::counted() {
    std::vector<RecordNumber> counted;
    // A clone is walked so that the cursor of the grid stays on the user's row.
    Cursor rows = rows_.clone();
    for (bool more = rows.top(); more; more = rows.next()) {
        const Record& row = rows.record();
        // Weight and diameter decide, not ID or the address, because markConsignment() fills those
        // into the blank rows too. A row with 500 kg and no diameter is passed over without a
        // message.
        if (!row.value("MNOZ").as<Decimal>().isZero() && !row.value("PRUMER").as<Decimal>().isZero() &&
            !row.value("ODESLANO").as<bool>())
            counted.push_back(rows.recordNumber());
    }
    return counted;
}

/// Nothing of the consignment goes while one of its batches cannot be sent as it stands.
bool OutsideBlastingPage::refuses(const std::vector<RecordNumber>& numbers) {
    Cursor rows = rows_.clone();
    // One object serves the whole loop, so the claims of all rows go through it together and not
    // row by row against a fresh one.
    BatchClaims claims(location());
    for (const RecordNumber number : numbers) {
        rows.goTo(number);
        const Record& row = rows.record();
        const QString batch = row.value("PROVEDENI").text();
        // The first row that fails ends the check: its message is shown, and the comma operator
        // then makes the result true whatever the message returned.
        if (row.value("PRUMER").as<Decimal>() >= 100)
            return Chyba("QVT", 12), true;
        if (batch.trimmed().isEmpty())
            return Chyba("QVT", 5), true;
        const QString code = rodCode(row) + row.value("REST").text();
        if (!claims.take(code, batch, row.value("MNOZ").as<Decimal>())) {
            // Keeps the variables describing the shortage alive while the message is shown.
            const Scope told = claims.shortage(code, batch);
            return Chyba("QVT", 301), true;
        }
    }
    return false;
}

QString OutsideBlastingPage::markConsignment() {
    recordVehicle(ospz_, oridic_);
    rows_.top();
    const Decimal given = rows_.record().value("ID").as<Decimal>();
    // A number in the first row is used again, so a print followed by a save, or a save repeated
    // after a failure, stays one shipment. With ID 42 the result is "00000042"; only a zero ID
    // takes a new number.
    const QString shipment = given.isZero() ? takeShipmentNumber(window().plant())
                                            : QString::number(given.toInt()).rightJustified(8, u'0');
    // Leaves before any row is changed, so the grid holds no half-marked consignment.
    if (shipment.isEmpty())
        return {};
    // The delivery note names the processor and its address, not only its code.
    const std::optional<Record> processor = processorOf(window().plant(), prkod_);
    const auto ofProcessor = [&](const char* field) {
        return processor ? processor->value(field).text().trimmed() : QString();
    };
    // The outer trim removes the two separating blanks when the postcode or the town is missing.
    const QString town = (ofProcessor("PSC") + "  " + ofProcessor("MESTO")).trimmed();
    // All rows are written, blank ones included, so whichever row is read carries the data of the
    // consignment.
    for (bool more = rows_.top(); more; more = rows_.next()) {
        rows_.update(
            {Change::named("ID", Decimal(shipment.toInt())), Change::named("SPZ", ospz_),
             Change::named("PRNAZEV", ofProcessor("NAZEV")), Change::named("PRULICE", ofProcessor("ULICE")),
             Change::named("PRMESTO", town), Change::named("RIDIC", oridic_), Change::named("PRKOD", prkod_),
             Change::named("ZODPOVED", window().header().tazec), Change::named("POZNAMKA", opoznamka_)});
    }
    // The walk ends past the last row; the cursor goes back so that callers and the print find a
    // current record.
    rows_.top();
    return shipment;
}

/// The processor's address from the partners of the unit, as the order would show it in its window.
static Changes processorFields(const Plant& plant, const QString& processor) {
    const std::optional<Record> found = processorOf(plant, processor);
    // The order is still written without these fields; its header then has the processor's code,
    // the vehicle, the note and the shipment number.
    if (!found)
        return {};
    const Record& partner = *found;
    return {{sypohb::nazev, partner[obprtn::nazev]},     {sypohb::ulice, partner[obprtn::ulice]},
            {sypohb::mesto, partner[obprtn::mesto]},     {sypohb::psc, partner[obprtn::psc]},
            {sypohb::stat, partner[obprtn::stat]},       {sypohb::kontakt, partner[obprtn::tel]},
            {sypohb::kosoba, partner[obprtn::kontakt]},  {sypohb::prnazev, partner[obprtn::prnazev]},
            {sypohb::prulice, partner[obprtn::prulice]}, {sypohb::prmesto, partner[obprtn::prmesto]},
            {sypohb::prpsc, partner[obprtn::prpsc]},     {sypohb::prstat, partner[obprtn::prstat]}};
}

// Writes one batch as a statement row and an order through writeOperation(). Input and product
// share the same code, and only the serial differs, as it carries the finish. Expects
// markConsignment() to have supplied the shipment number.
bool OutsideBlastingPage::saveRow(const Record& row, const QString& shipment) {
    qvt02& w = window();
    const Plant& plant = w.plant();
    const QString code = rodCode(row) + row.value("REST").text();
    const QString batch = row.value("PROVEDENI").text();
    // The finish is the plant's own mark when its row was found, otherwise "M ".
    const QString serial = withFinish(batch, plant.found ? plant.typprov : QString("M "));
    Changes fields;
    // The two fields left out are set below from the page, so each appears once in the list with
    // the consignment's value.
    for (const Change& each : w.headerFields()) {
        if (each.field != u"PREDAK" && each.field != u"ZAKAZKA")
            fields.push_back(each);
    }
    fields.insert(fields.end(),
                  {Change::named("PREDAK", prkod_), Change::named("ZAKAZKA", shipment),
                   Change::named("IKOD", code), Change::named("ISCISLO", batch),
                   Change::named("OSCISLO", serial), Change::named("OMNOZ", row.value("MNOZ")),
                   Change::named("ODIST", row.value("KUSY")), Change::named("LOKACE", location())});
    // The shipment number in ksymbol is what openShipments() later shows beside the order, so that
    // the user can recognise it at the receipt.
    Changes header{{sypohb::prkod, prkod_.trimmed()},
                   {sypohb::fob, ospz_},
                   {sypohb::donazev, oridic_},
                   {sypohb::popis, opoznamka_},
                   {sypohb::ksymbol, shipment}};
    const Changes processor = processorFields(plant, prkod_);
    header.insert(header.end(), processor.begin(), processor.end());
    // Padding to 11 characters makes position 10 readable in a short batch: "1234567890" has a
    // blank there and sets withoutDirectIssue, while a batch with "|" there does not.
    return writeOperation(w, type(), fields,
                          {.plant = plant,
                           .location = location(),
                           .date = w.header().datum,
                           .product = code,
                           .productSerial = serial,
                           .quantity = row.value("MNOZ").as<Decimal>(),
                           .pieces = row.value("KUSY").as<Decimal>(),
                           .input = code,
                           .batch = batch,
                           .withoutDirectIssue = batch.leftJustified(11).at(10) != u'|',
                           .header = header,
                           .receivedLater = true});
}

/// The grid keeps the consignment for its delivery note; a batch that has gone is never sent again by a
/// second save.
bool OutsideBlastingPage::dispatch() {
    // Record numbers stay valid through the loop, because rows are only updated after this and
    // none is added or removed.
    const std::vector<RecordNumber> numbers = counted();
    if (refuses(numbers))
        return false;
    const QString shipment = markConsignment();
    if (shipment.isEmpty())
        return false;
    // Read before the loop, since the window may be closed by the time the first row has been
    // saved.
    const bool correcting = window().zaznam() > 0;
    for (const RecordNumber number : numbers) {
        rows_.goTo(number);
        const Record row = rows_.record();
        // A failure keeps the work done so far. If the third of five batches fails, the first two
        // are marked ODESLANO, and the next save starts at the third under the same shipment
        // number.
        if (!saveRow(row, shipment))
            return false;
        if (correcting)
            return true; // the loaded statement is rewritten from its one batch, and the window has closed
        // Sets the cursor again so that the mark lands on this batch wherever the save has left
        // it.
        rows_.goTo(number);
        rows_.update({Change::named("ODESLANO", true)});
    }
    rows_.top();
    return true;
}

/// A receipt is a statement of its own, which is never loaded; the order raised by it receives the rod.
bool OutsideBlastingPage::receive() {
    qvt02& w = window();
    if (odoklad_.trimmed().isEmpty())
        return Chyba("QVT", 304), false;
    if (inmnoz_ <= 0)
        return Chyba("QVT", 14), false;
    // Checked at saving as well, because other receipts may have reduced the waiting weight since
    // it was typed.
    if (!checkReceived())
        return false;
    const DocumentNumber order(odoklad_);
    // The statement of a receipt drops these three header fields and identifies itself by the
    // order number, in both IKOD and DOKLAD.
    Changes fields;
    for (const Change& each : w.headerFields()) {
        if (each.field != u"PREDAK" && each.field != u"RYCHLOST" && each.field != u"VARIANTA")
            fields.push_back(each);
    }
    fields.insert(fields.end(), {Change::named("IKOD", order.text()), Change::named("OKOD", indl_),
                                 Change::named("OMNOZ", inmnoz_), Change::named("ODIST", indist_),
                                 Change::named("DOKLAD", order.text())});
    // The insert is handed over instead of being done here, so a receipt refused by the order's
    // checks leaves no statement row behind.
    const OrderSave received =
        receiveBack(w.plant(), {.order = order, .kilograms = inmnoz_, .deliveryNote = indl_},
                    [&] { Unit::current().open(vykazy::table).insert(fields); });
    // Nothing has been written at this point, and the entered values stay for another attempt.
    if (!received.checked)
        return false;
    // The checks passed and the statement row is inserted, but the order was not saved. The entry
    // is cleared in this case too, as a second save would insert the row again.
    if (received.number.isEmpty())
        Chyba("QVT", 15);
    odoklad_.clear();
    indl_.clear();
    inmnoz_ = indist_ = 0;
    return true;
}

bool OutsideBlastingPage::save() {
    if (!window().mayWriteStatement())
        return false;
    return smer_ == 1 ? dispatch() : receive();
}

void OutsideBlastingPage::print() {
    // The button is not tied to smer_, so the direction is tested here; during a receipt it does
    // nothing.
    if (smer_ != 1 || !window().mayWriteStatement())
        return;
    // Gives the consignment its number if it has none yet; the number stays in the grid, and the
    // later save uses it.
    const QString shipment = markConsignment();
    if (shipment.isEmpty())
        return;
    // A print to a file proposes the consignment's number as its name.
    const Scope lent{{"_tisteny_doklad", "DL" + shipment}};
    showPrintManager("VYDODL01", "morcur", {}, {});
}

void OutsideBlastingPage::clearGrid() {
    if (smer_ != 1)
        return;
    // Dropping ID makes the next consignment take a new number, and dropping ODESLANO lets the
    // rows be sent again. The processor in prkod_ is kept.
    for (bool more = rows_.top(); more; more = rows_.next())
        emptyRow(rows_);
    rows_.top();
    ospz_.clear();
    oridic_.clear();
    opoznamka_.clear();
    window().clearOrderNumber();
}

} // namespace tavelorn
