/*
 * Works out what one line of an extrusion shift means: the codes of the coated wire and its core,
 * the weights to issue, the statement row, the card and the wage. The typed line is the source for
 * all of these, and lineOf takes a stored row apart to get the line back. A setting decides
 * whether JAKOST holds a whole input code or just its two-character suffix, which changes the
 * list, the stock search and the reload together. The checks in refuses keep out diameters that
 * the code builders and the weight split cannot take.
 */
#include "wire/statements/extruder_page.h"

#include "core/access/rights.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/skstlo.h"
#include "handles/stroje.h"
#include "handles/vykazy.h"
#include "platform/forms/forms.h"
#include "platform/formula/variables.h"
#include "platform/values/czech.h"
#include "wire/codes/code_width.h"
#include "wire/codes/wire_code.h"
#include "wire/statements/input_material.h"
#include "wire/statements/material_lists.h"
#include "wire/statements/operation_save.h"
#include "wire/statements/page_rows.h"
#include "wire/statements/plants.h"
#include "wire/statements/shift_lines.h"
#include "wire/statements/statement_window.h"

namespace tavelorn {
namespace {

// The densities of the steel core and of the coating, g/cm³.
const Decimal steel = 7.85_d;
const Decimal coating = 1.3325_d;

/// A line starts as an extruded wire of two cubes.
std::vector<FieldDefinition> extruderFields() {
    const auto field = &FieldDefinition::parse;
    // DRUH has no column in the grid, so a new line keeps its E and a reloaded one gets the first
    // letter of its output code.
    return {startingAs("DRUH", "C 1", "\"E\""), field("IPRUMER", "N 7,3"),  field("JAKOST", "C 20"),
            field("GRANULE", "C 20"),         field("OPRUMER1", "N 7,3"), field("OPRUMER2", "N 7,3"),
            field("MNOZ", "N 12,3"),          field("STROJ", "C 10"),     startingAs("KOSTKA", "N 1", "2")};
}

// Decides how JAKOST is read: on, it is a complete input code; off, it is the two characters found
// at positions 11 and 12 of one. The input list, inputSuffix, inputCodeOf and lineOf must follow
// the same answer, or a choice made in the box would not lead back to its stock.
bool wholeInputCode() {
    return Ispris("EXTRKOD", {.module = "VY"});
}

} // namespace

// Squared diameters stand in for the areas, since π/4 would cancel out of the ratio. For a core of
// 1.2 and an outer diameter of 2.5 the squares give 1.44 and 4.81, the weights 11.304 and
// 6.409325, and the core's share about 0.638. The guard against dividing by zero covers two zero
// diameters.
Decimal ExtrudedWire::coreShare() const {
    const Decimal coreArea = core * core, coatArea = outer * outer - core * core;
    const Decimal whole = coating * coatArea + steel * coreArea;
    return whole.isZero() ? Decimal(1) : steel * coreArea / whole;
}

// With the same wire of 1.2 and 2.5 mm, 100 kg needs 63.816 kg of core and leaves 36.184 kg of
// granulate. Multiplying the quantity by coreShare instead would bring in a rounded quotient. Two
// zero diameters give the whole quantity to the core.
Decimal ExtrudedWire::coreNeed(Decimal quantity) const {
    const Decimal coreArea = core * core, coatArea = outer * outer - core * core;
    const Decimal whole = coating * coatArea + steel * coreArea;
    // Worked out in one division, so that the rounding happens once.
    return whole.isZero() ? quantity : (quantity * steel * coreArea / whole).rounded(3);
}

ExtruderPage::ExtruderPage(qvt02& window) : ShiftGridPage(window, extruderFields()) {}

// The short form is filled or cut to exactly two characters, "A" becoming "A ", which is the form
// that inputCodeOf compares with positions 11 and 12 of a stock code.
QString ExtruderPage::inputSuffix(const QString& jakost, bool wholeCode) {
    return wholeCode ? wirecode::positions(jakost, 11, 2) : jakost.leftJustified(2, u' ', true);
}

// The outer diameter comes before the core here, the reverse of cardDescription. Both are
// Decimals, so swapped arguments would still compile.
QString ExtruderPage::outputCode(const QString& kind, Decimal outer, Decimal core, const QString& granulate,
                                 const QString& suffix) {
    // The builder takes the suffix from positions 11 and 12 of an input code.
    return wirecode::extrudedCode(kind, outer, core, granulate, QString(10, u' ') + suffix);
}

// A plant with a blank input location, or one that is not found, falls back to lokace, the place
// where the coated wire is received.
QString ExtruderPage::inputLocation() const {
    const Plant plant = plantOf(window().header().provoz);
    return plant.found && !plant.inlokace.trimmed().isEmpty() ? plant.inlokace : plant.lokace;
}

QString ExtruderPage::outputLocation() const {
    return plantOf(window().header().provoz).lokace;
}

// The weight split rests on OPRUMER1, the core inside the finished wire, and not on IPRUMER, which
// serves to find the input in stock.
ExtrudedWire ExtruderPage::wireOf(const Record& line) {
    return {.core = numberIn(line, "OPRUMER1"), .outer = numberIn(line, "OPRUMER2")};
}

QString ExtruderPage::suffixOf(const Record& line) const {
    return inputSuffix(textIn(line, "JAKOST"), wholeInputCode());
}

QString ExtruderPage::outputCodeOf(const Record& line) const {
    return outputCode(textIn(line, "DRUH"), numberIn(line, "OPRUMER2"), numberIn(line, "OPRUMER1"),
                      textIn(line, "GRANULE"), suffixOf(line));
}

// The granulate is cut or filled to 20 characters, so the suffix starts at character 21 however
// long the granulate's code is.
QString ExtruderPage::serialOf(const Record& line) const {
    return textIn(line, "GRANULE").leftJustified(20, u' ', true) + suffixOf(line);
}

QString ExtruderPage::inputCodeOf(const Record& line) const {
    const QString jakost = textIn(line, "JAKOST");
    const bool whole = wholeInputCode();
    // When the choice is just a suffix, the beginning of the code has to be built from the letter
    // H, the input diameter and the winding named by EXTRNAVIN.
    const QString candidate = whole ? jakost.trimmed()
                                    : "H" + wirecode::diameterField(numberIn(line, "IPRUMER")) +
                                          IsprisText("EXTRNAVIN", {.module = "VY"}).trimmed();
    // Codes that share a beginning can still differ at positions 11 and 12, so these must equal
    // the padded choice. A whole code already says everything and passes without this test.
    const auto qualifies = [&](const QString& code) {
        return whole || wirecode::positions(code, 11, 2) == jakost.leftJustified(2, u' ', true);
    };
    // The answer depends on the stock at the moment of the call. rowFields and orderOf each ask
    // for it, so both must see the same stock for the row and the order to name the same core.
    return firstStockCode(inputLocation(), candidate, qualifies);
}

std::vector<GridColumn> ExtruderPage::columns() {
    const auto ofLine = [this](const char* name) { return line().value(name); };
    const auto diameter = [](const QString& name) -> Control& {
        return make<TextBox>().named(name).mask("99.99");
    };
    // The items come from a function because they depend on the IPRUMER of the current line, which
    // changes as the user types and moves between lines.
    Control& input = make<ComboBox>()
                         .named("jakost")
                         .items(std::function<Items()>([this, ofLine] {
                             const Decimal diameter = ofLine("IPRUMER").as<Decimal>();
                             // A diameter too large for its field cannot be part of a code prefix,
                             // so the list offers one blank entry instead of searching the stock.
                             if (!wirecode::fitsDiameterField(diameter))
                                 return Items{Item{Value(QString()), Value(Decimal())}};
                             const QString field = wirecode::diameterField(diameter);
                             // Read once for each filling of the list, so that the codes in it are
                             // all shown in the same form.
                             const bool whole = wholeInputCode();
                             return stockValueList(
                                 inputLocation(), {"H" + field, "P" + field}, [whole](const QString& code) {
                                     return whole ? code.trimmed() : wirecode::positions(code, 11, 2);
                                 });
                         }))
                         .columns({{10}, {20}});
    Control& granulate = make<ComboBox>()
                             .named("granule")
                             .items(std::function<Items()>([this] { return granulateList(inputLocation()); }))
                             .columns({{10}, {20}, {10}});
    return {
        column("Průměr vstupu", Formula("IPRUMER"), "99.99").width(8).editable(diameter("iprumer")),
        column("Provedení", Formula("JAKOST")).width(10).editable(input),
        column("Granulát", Formula("GRANULE")).width(10).editable(granulate),
        column("Průměr jádra", Formula("OPRUMER1"), "99.99").width(8).editable(diameter("oprumer1")),
        column("Vnější průměr", Formula("OPRUMER2"), "99.99").width(8).editable(diameter("oprumer2")),
        column("Množství", Formula("MNOZ"), "99999")
            .width(8)
            .editable(make<TextBox>().named("mnoz").mask("99999")),
        column("Stroj", Formula("STROJ")).width(10).editable(machineColumn(window())),
        column("Kostky", Formula("KOSTKA"), "9").width(6).editable(make<TextBox>().named("kostka").mask("9")),
    };
}

// A missing JAKOST or GRANULE does not keep a line from counting; refuses has a message for each
// of them.
bool ExtruderPage::counts(const Record& line) const {
    return !numberIn(line, "MNOZ").isZero() && !numberIn(line, "IPRUMER").isZero() &&
           !numberIn(line, "OPRUMER1").isZero() && !numberIn(line, "OPRUMER2").isZero();
}

// True means that the line is turned down. The limit of 100 on the diameters is tested first
// because outputCodeOf, further down, writes them into fields of fixed width.
bool ExtruderPage::refuses(const Record& line, int number) const {
    const LineRefusal refusal(number);
    const ExtrudedWire wire = wireOf(line);
    if (numberIn(line, "IPRUMER") >= 100 || wire.core >= 100 || wire.outer >= 100)
        return refusal.tell(54);
    // A coating thinner than nothing would issue a negative granulate.
    if (wire.outer <= wire.core)
        return refusal.tell(50);
    if (textIn(line, "JAKOST").trimmed().isEmpty())
        return refusal.tell(51);
    if (textIn(line, "GRANULE").trimmed().isEmpty())
        return refusal.tell(52);
    // The code goes into the stock's column and into the statement's, which may differ in width,
    // so it must fit both. The second test runs only after the first has passed, so one code is
    // not reported twice.
    const QString output = outputCodeOf(line);
    return !wirecode::fitsOrTell(output, wirecode::stockCode(Unit::current())) ||
           !wirecode::fitsOrTell(output, wirecode::statementCode());
}

PieceRateArguments ExtruderPage::rateArguments(const Record& line) const {
    const StatementHeader& header = window().header();
    // The remainder keeps the cubes to one digit, so the output code begins at the second
    // character of the argument. Two cubes give "2" followed by the code filled to 20 characters.
    const QString cubes = QString::number(numberIn(line, "KOSTKA").toInt() % 10);
    return {Value(header.provoz),
            Value(header.smena),
            Value(header.tazec),
            Value(textIn(line, "STROJ").left(2)),
            Value(cubes + outputCodeOf(line).leftJustified(20)),
            Value(header.datum)};
}

// Tells the wage of a line as soon as the user leaves it, before anything is saved. A plant
// without typrez, an empty quantity or a missing production unit ends it silently, since there is
// nothing to price.
void ExtruderPage::lineLeft(const Record& line) {
    const StatementHeader& header = window().header();
    const Plant plant = plantOf(header.provoz);
    const Decimal quantity = numberIn(line, "MNOZ");
    const std::optional<Unit> unit = productionUnit(plant);
    if (plant.typrez.trimmed().isEmpty() || quantity.isZero() || !unit)
        return;
    // The line may still be half typed and has not necessarily passed refuses, so the diameters
    // are tested again before a code is built from them.
    if (!wirecode::fitsDiameterField(numberIn(line, "OPRUMER1")) ||
        !wirecode::fitsDiameterField(numberIn(line, "OPRUMER2")))
        return;
    // The notice prices the line as typed: the kind as it stands and the choice's first two characters.
    const QString code =
        outputCode(textIn(line, "DRUH"), numberIn(line, "OPRUMER2"), numberIn(line, "OPRUMER1"),
                   textIn(line, "GRANULE"), inputSuffix(textIn(line, "JAKOST"), false));
    const PieceRate rate =
        urci_qvt_cenu(*unit, {Value(header.provoz), Value(machineOf(line).left(2)), Value(code),
                              Value(speedAndVariant(header)), Value(false), Value(header.datum)});
    tellRowWage(pieceRateWage(quantity, rate), rate.missing);
}

/// "Drát", each diameter as "99.99 mm" (so "Drát  1,20 mmx 2,50 mmPVCTR"), as the drawing page writes its
/// diameters, so that the cards of one works read alike.
QString ExtruderPage::cardDescription(Decimal core, Decimal outer, const QString& granulate,
                                      const QString& suffix) {
    const auto diameter = [](Decimal mm) { return czech::fixedNumber(mm, 5, 2) + " mm"; };
    // Characters 2 and 3 of the granulate give the type. A type other than PV is printed as it
    // stands.
    const QString type = wirecode::positions(granulate, 2, 2);
    // A suffix of one letter leaves only its own trailing blank, which a card does not keep.
    return ("Drát " + diameter(core) + "x" + diameter(outer) + (type == u"PV" ? QString("PVC") : type) +
            suffix)
        .trimmed();
}

// The card is offered for the same code that orderOf receives and rowFields stores, so the three
// agree.
void ExtruderPage::offerCard(const Record& line) const {
    const ExtrudedWire wire = wireOf(line);
    offerOutputCard(outputCodeOf(line),
                    cardDescription(wire.core, wire.outer, textIn(line, "GRANULE"), suffixOf(line)), "kg");
}

// The cubes are kept in PRUVLAKM1 and the granulate in GKOD, and lineOf reads them back from
// there, so both methods must change together. The input of a kept line is not looked up again,
// because the stock may have moved and the search could now find another core.
Changes ExtruderPage::rowFields(const Record& line, bool kept) const {
    Changes fields{Change::named("OKOD", outputCodeOf(line)), Change::named("OMNOZ", line.value("MNOZ")),
                   Change::named("PRUVLAKM1", line.value("KOSTKA")),
                   Change::named("LOKACE", outputLocation()), Change::named("GKOD", line.value("GRANULE"))};
    // A saved line keeps the input and the text that its order moved.
    if (!kept)
        fields.insert(fields.end(),
                      {Change::named("IKOD", inputCodeOf(line)), Change::named("OSCISLO", serialOf(line))});
    return fields;
}

OperationOrder ExtruderPage::orderOf(const Record& line) const {
    const ExtrudedWire wire = wireOf(line);
    const Decimal quantity = numberIn(line, "MNOZ");
    const QString core = inputCodeOf(line), granulate = textIn(line, "GRANULE").trimmed();
    const QString from = inputLocation();
    // The granulate is what the rounded core leaves over, so the two issues add up to the received
    // quantity.
    const Decimal coreNeed = wire.coreNeed(quantity), granulateNeed = wire.granulateNeed(quantity);
    std::vector<LayerIssue> issues{lineIssue(from, core, coreNeed)};
    // Rounding can leave no granulate: for 0.001 kg of the 1.2 by 2.5 mm wire the core's 0.000638
    // rounds up to 0.001. An issue of zero is then left out.
    if (granulateNeed > 0)
        issues.push_back(lineIssue(from, granulate, granulateNeed));
    return {.plant = window().plant(),
            .location = outputLocation(),
            .date = window().header().datum,
            .product = outputCodeOf(line),
            .productSerial = serialOf(line),
            .quantity = quantity,
            .issues = std::move(issues)};
}

// Undoes outputCodeOf as far as the codes allow. The input diameter has no column of its own in
// the row and is read from the input code, while the suffix stands at positions 13 and 14 of the
// output code. A blank trimmed from it here is put back by inputSuffix.
Changes ExtruderPage::lineOf(const Record& row) const {
    const QString okod = row.padded(vykazy::okod), ikod = row.padded(vykazy::ikod);
    // With whole input codes the choice is the code that the line issued.
    const QString choice = wholeInputCode() ? ikod.trimmed() : wirecode::positions(okod, 13, 2).trimmed();
    return {Change::named("DRUH", okod.left(1)),
            Change::named("IPRUMER", wirecode::diameterOf(ikod)),
            Change::named("JAKOST", choice),
            Change::named("GRANULE", row.value("GKOD")),
            Change::named("OPRUMER2", wirecode::diameterOf(okod)),
            Change::named("OPRUMER1", wirecode::coreDiameterOf(okod)),
            Change::named("MNOZ", row.value("OMNOZ")),
            Change::named("STROJ", row.value("STROJ")),
            Change::named("KOSTKA", row.value("PRUVLAKM1"))};
}

bool ExtruderPage::clearsHours() const {
    return Ispris("NULEXTR", {.module = "VY"});
}

} // namespace tavelorn
