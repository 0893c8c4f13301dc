/*
 * Turns each grid line of a mesh statement into an output code, an input wire, a stock order and
 * the fields of a saved row, and reads saved rows back into lines. The line's values are the
 * common source: outputCodeOf() and inputCodeOf() derive both codes, which the order and the saved
 * row then share. The chosen finish travels in JAKOST as the wire's first letter, a dash and four
 * characters. The setting TRABLEC decides how the mesh is coded and described, and lineOf() must
 * read a code by the same layout.
 */
#include "wire/statements/mesh_page.h"

#include "core/access/rights.h"
#include "core/context/unit.h"
#include "handles/vykazy.h"
#include "platform/forms/forms.h"
#include "platform/values/czech.h"
#include "wire/codes/code_width.h"
#include "wire/codes/wire_code.h"
#include "wire/statements/input_material.h"
#include "wire/statements/material_lists.h"
#include "wire/statements/page_rows.h"
#include "wire/statements/statement_rows.h"
#include "wire/statements/statement_window.h"

namespace tavelorn {
namespace {

/// A line starts as a mesh of the ordinary kind "O".
std::vector<FieldDefinition> meshFields() {
    const auto field = &FieldDefinition::parse;
    // These names are the keys by which the methods below read a line and lineOf() fills it, so a
    // renamed field has to change in all of them.
    return {startingAs("DRUH", "C 1", "\"O\""), field("PRUMER", "N 7,3"), field("JAKOST", "C 10"),
            field("VYSKA", "N 7"),            field("OKO", "N 7"),      field("DELKA", "N 7,3"),
            field("MNOZ", "N 12,3"),          field("STROJ", "C 10"),   field("KOEF", "N 8,4")};
}

// Building the code, describing the card and reading the finish back all ask this one function,
// which keeps the three on the same layout.
bool withoutLength() {
    return Ispris("TRABLEC", {.module = "VY"});
}

/// A mesh without a kind is of the ordinary kind "O", as a new line starts.
QString kindOf(const Record& line) {
    const QString kind = textIn(line, "DRUH").trimmed();
    return kind.isEmpty() ? QString("O") : kind;
}

} // namespace

MeshPage::MeshPage(qvt02& window) : ShiftGridPage(window, meshFields()) {}

// A quantity of 50 with coefficient 1.25 and height 1500 needs 50 * 1.25 * 1500 / 1000 = 93.75 of
// the input. Rounding comes last, so the factors enter at full precision.
Decimal MeshPage::inputNeed(Decimal quantity, Decimal coefficient, Decimal height) {
    return (quantity * coefficient * height / 1000).rounded(3);
}

QString MeshPage::cardDescription(const QString& kind, Decimal diameter, int height, int meshSize, int length,
                                  const QString& suffix, bool withoutLength) {
    // A finish "PE01" reads "PE 01", and "PV" is written out as "PVC ".
    QString finish = suffix;
    finish.replace("PV", "PVC ").replace("PE", "PE ");
    const QString start = "Pletivo " + czech::fixedNumber(Decimal(height), 4) + "x" +
                          czech::fixedNumber(Decimal(meshSize), 2) + "x";
    // The mark begins with its own blank and is added after the trimming, so it stays separated
    // even when the finish is empty.
    const QString mark = kind.trimmed() == u"O" ? QString() : QString(" s ND");
    // This form leaves out the length and rounds the diameter up to one decimal, so 2.25 is
    // described as 2.3; the other form keeps the diameter as entered and adds the length in
    // metres.
    if (withoutLength)
        return (start + czech::fixedNumber(diameter.rounded(1, Rounding::Up), 5, 2) + " " + finish)
                   .trimmed() +
               mark;
    return (start + czech::fixedNumber(diameter, 5, 2) + "-" + czech::fixedNumber(Decimal(length), 2) +
            " m " + finish)
               .trimmed() +
           mark;
}

// JAKOST holds text such as "E-PE01", so the finish begins at its third position, here "PE01".
QString MeshPage::suffixOf(const Record& line) {
    return wirecode::positions(textIn(line, "JAKOST"), 3, 4);
}

// Ten blanks put the finish at positions 11 to 14 of the input, the place where the page's wire
// codes carry it; the rest of the input code is not passed on.
QString MeshPage::outputCodeOf(const Record& line) const {
    return wirecode::meshCode({.kind = kindOf(line),
                               .diameter = numberIn(line, "PRUMER"),
                               .height = numberIn(line, "VYSKA").toInt(),
                               .meshSize = numberIn(line, "OKO").toInt(),
                               .length = numberIn(line, "DELKA").toInt(),
                               .input = QString(10, u' ') + suffixOf(line)},
                              withoutLength());
}

/// A saved line keeps the input that its order issues while its choice still means that wire.
QString MeshPage::inputCodeOf(const Record& line) const {
    // The letter before the dash and the diameter field form the beginning of the wire's stock
    // code.
    const QString candidate = textIn(line, "JAKOST").left(1) + wirecode::diameterField(numberIn(line, "PRUMER"));
    // Only a line that already has a document looks for its saved statement. A missing statement
    // or an empty IKOD falls through to the search in stock.
    if (!textIn(line, "DOKLAD").trimmed().isEmpty()) {
        const std::optional<Record> saved = statementById(type(), numberIn(line, "ID").toInt());
        const QString stored = saved ? saved->value("IKOD").text().trimmed() : QString();
        if (!stored.isEmpty() && stored.startsWith(candidate))
            return stored;
    }
    // Several stock codes can share the letter and the diameter, so the four characters from
    // position 11 decide which of them fits the chosen finish.
    const QString suffix = suffixOf(line);
    return firstStockCode(location(), candidate,
                          [&](const QString& code) { return wirecode::positions(code, 11, 4) == suffix; });
}

// The finish list depends on the diameter of the current line, so the diameter has to be entered
// before the list has anything to offer. The masks of height, mesh size and length allow four, two
// and two digits, the same widths that cardDescription() gives them.
std::vector<GridColumn> MeshPage::columns() {
    Control& input =
        make<ComboBox>()
            .named("jakost")
            .items(std::function<Items()>([this] {
                const Decimal diameter = line().value("PRUMER").as<Decimal>();
                // A diameter that its field cannot hold would give no usable code beginning, so
                // the list then has just its empty entry.
                if (!wirecode::fitsDiameterField(diameter))
                    return Items{Item{Value(QString()), Value(Decimal())}};
                const QString field = wirecode::diameterField(diameter);
                // Codes that differ only outside the first letter and positions 11 to 14 fall into
                // one entry with their stock added: 300 and 200 under "H-PVZ1" are shown as 500.
                // The value made here must keep the form that suffixOf() takes apart.
                return stockValueList(location(), {"H" + field, "E" + field}, [](const QString& code) {
                    return code.left(1) + "-" + wirecode::positions(code, 11, 4);
                });
            }))
            .columns({{10}, {10}});
    Control& kind =
        make<ComboBox>().named("druh").items(std::function<Items()>(materialKinds)).columns({{4}, {20}});
    return {
        column("Průměr vstupu", Formula("PRUMER"), "99.99")
            .width(8)
            .editable(make<TextBox>().named("prumer").mask("99.99")),
        column("Provedení", Formula("JAKOST")).width(10).editable(input),
        column("Výška", Formula("VYSKA"), "9999")
            .width(6)
            .editable(make<TextBox>().named("vyska").mask("9999")),
        column("Oko", Formula("OKO"), "99").width(4).editable(make<TextBox>().named("oko").mask("99")),
        column("Délka", Formula("DELKA"), "99").width(5).editable(make<TextBox>().named("delka").mask("99")),
        column("Množství", Formula("MNOZ"), "99999")
            .width(8)
            .editable(make<TextBox>().named("mnoz").mask("99999")),
        column("Stroj", Formula("STROJ")).width(10).editable(machineColumn(window())),
        column("Koeficient", Formula("KOEF"), "999.999")
            .width(8)
            .editable(make<TextBox>().named("koef").mask("999.999")),
        column("Druh", Formula("DRUH")).width(4).editable(kind),
    };
}

// A line lacking either the quantity or the diameter does not count, whatever its other columns
// hold.
bool MeshPage::counts(const Record& line) const {
    return !numberIn(line, "MNOZ").isZero() && !numberIn(line, "PRUMER").isZero();
}

// The diameter and the finish are tested first because the output code is built from them. The
// code must then fit both the stock's width and the statement's; the second width is tried only
// when the first one fits, so a line gets one message at a time.
bool MeshPage::refuses(const Record& line, int number) const {
    const LineRefusal refusal(number);
    if (numberIn(line, "PRUMER") >= 100)
        return refusal.tell(54);
    if (textIn(line, "JAKOST").trimmed().isEmpty())
        return refusal.tell(51);
    const QString output = outputCodeOf(line);
    return !wirecode::fitsOrTell(output, wirecode::stockCode(Unit::current())) ||
           !wirecode::fitsOrTell(output, wirecode::statementCode());
}

// The values are passed by position, so their order matters. They come from the header alone,
// which gives every line of the page the same arguments.
PieceRateArguments MeshPage::rateArguments(const Record& /*line*/) const {
    const StatementHeader& header = window().header();
    return {Value(header.provoz),           Value(header.smena), Value(header.tazec),
            Value(speedAndVariant(header)), Value(false),        Value(header.datum)};
}

// The card is offered under the same code that orderOf() names as the product, and the description
// is made from the same line values as that code.
void MeshPage::offerCard(const Record& line) const {
    offerOutputCard(outputCodeOf(line),
                    cardDescription(kindOf(line), numberIn(line, "PRUMER"), numberIn(line, "VYSKA").toInt(),
                                    numberIn(line, "OKO").toInt(), numberIn(line, "DELKA").toInt(),
                                    suffixOf(line), withoutLength()),
                    "m");
}

/// A saved line names the input its order issues now: the one it issued, unless its choice means other wire.
Changes MeshPage::rowFields(const Record& line, bool /*kept*/) const {
    // lineOf() reads these fields back, so the pairs must stay matched: MNOZ with OMNOZ, KOEF with
    // ODIST and DELKA with PRUVLAKM1. IKOD is also what inputCodeOf() looks up when the line is
    // saved again.
    return {Change::named("OKOD", outputCodeOf(line)),     Change::named("OMNOZ", line.value("MNOZ")),
            Change::named("ODIST", line.value("KOEF")),    Change::named("PRUVLAKM1", line.value("DELKA")),
            Change::named("LOKACE", location()),           Change::named("IKOD", inputCodeOf(line))};
}

// The product and its single issue use the same location. The input comes from inputCodeOf(), as
// it does in rowFields(), so that the saved row names the wire that the order takes.
OperationOrder MeshPage::orderOf(const Record& line) const {
    // The need is a product of three line values, so a zero coefficient or height makes it zero.
    const Decimal need = inputNeed(numberIn(line, "MNOZ"), numberIn(line, "KOEF"), numberIn(line, "VYSKA"));
    const QString input = inputCodeOf(line), from = location();
    return {.plant = window().plant(),
            .location = from,
            .date = window().header().datum,
            .product = outputCodeOf(line),
            .productSerial = textIn(line, "JAKOST"),
            .quantity = numberIn(line, "MNOZ"),
            .issues = {lineIssue(from, input, need)}};
}

/// A mesh coded without TRABLEC keeps its input's finish in positions 17 to 20, with it from 14.
Changes MeshPage::lineOf(const Record& row) const {
    // The codes are padded to full width so that the fixed positions can be cut even from a short
    // one.
    const QString okod = row.padded(vykazy::okod), ikod = row.padded(vykazy::ikod);
    const bool coded = withoutLength();
    const QString finish = coded ? wirecode::positions(okod, 14, 4) : wirecode::positions(okod, 17, 4);
    // JAKOST is put together from two codes: the letter of the input and the finish of the output,
    // so "H" and "PVZ1" give "H-PVZ1". The length comes from its own field, not from the code, and
    // is therefore restored under either layout.
    return {Change::named("DRUH", okod.left(1)),
            Change::named("PRUMER", wirecode::diameterOf(okod)),
            Change::named("JAKOST", (ikod.left(1) + "-" + finish).trimmed()),
            Change::named("VYSKA", Decimal(wirecode::meshHeightOf(okod))),
            Change::named("OKO", Decimal(wirecode::meshSizeOf(okod))),
            Change::named("DELKA", row.value("PRUVLAKM1")),
            Change::named("MNOZ", row.value("OMNOZ")),
            Change::named("KOEF", row.value("ODIST")),
            Change::named("STROJ", row.value("STROJ"))};
}

} // namespace tavelorn
