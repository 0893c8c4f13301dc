/*
 * Runs the window on one scratch table, zihcur_, to which the grid, its drop-down lists and the
 * checks refer through the current record. init() must read the settings first, because the lists
 * take the location from them, and then it lays out blank rows for typing. The checks on leaving a
 * field only report; they neither change the typed value nor block a save. In the unpacking mode
 * chooseCharge() replaces the table with the contents of the chosen charge. save() turns the table
 * into plain rows, hands them to prepareCharge() or unpackCharge() by mode, and closes the window
 * only on success.
 */
#include "wire/charges/charge_window.h"

#include "core/context/unit.h"
#include "core/look_ups/available_stock.h"
#include "core/messages.h"
#include "platform/forms/forms.h"
#include "platform/tables/database.h"
#include "wire/codes/wire_code.h"
#include "wire/statements/input_material.h"
#include "wire/statements/material_lists.h"

namespace tavelorn {
namespace {

// The limit on wires in one preparation: init() inserts this many rows and nothing else in the
// class adds to them.
constexpr int chargeRows = 100;
constexpr int doneMessage = 138;
constexpr int noChargeMessage = 139;

// The column names are used as plain text in the grid formulas, the checks and rows(), so a
// renamed column must be changed in each of those places. PROVEDENI has 32 characters, the full
// width of a batch text.
Cursor makeCharge() {
    const auto field = &FieldDefinition::parse;
    return makeScratchTable({field("DRUH", "C 1"), field("PRUMER", "N 7,3"), field("JAKOST", "C 10"),
                             field("NAVIN", "C 20"), field("PROVEDENI", "C 32"), field("MNOZ", "N 12,3"),
                             field("KDISP", "N 12,3")});
}

Value cell(const Record& row, const char* name) {
    return row.value(name);
}

} // namespace

qvt07::qvt07(const QString& name) : mainform("Vsázky", name), zihcur_(makeCharge()) {}

bool qvt07::init() {
    settings_ = chargeSettings();
    // The kind is preset to "K" in each row, so a row left untouched is not blank; its zero
    // quantity is what tells it from a filled one.
    for (int row = 0; row < chargeRows; ++row)
        zihcur_.insert({Change::named("DRUH", QString("K"))});
    // Returns to the first row, because the lists and checks read whichever record is current.
    zihcur_.top();
    return true;
}

// Builds the stock code that the row's batches are looked up by. The result is empty when the
// diameter does not fit, and batches() then offers nothing.
QString qvt07::prefixOf(const Record& row) const {
    const Decimal diameter = cell(row, "PRUMER").as<Decimal>();
    // The test comes before the code is built because diameterField() throws for such a diameter:
    // 100 mm gives 10000, one digit more than the field holds.
    if (!wirecode::fitsDiameterField(diameter))
        return {};
    ChargeRow typed{.kind = cell(row, "DRUH").text(),
                    .diameter = diameter,
                    .grade = cell(row, "JAKOST").text(),
                    .winding = cell(row, "NAVIN").text()};
    return chargeRowCode(typed);
}

Items qvt07::grades() {
    return gradeList(location(), cell(zihcur_.record(), "PRUMER").as<Decimal>());
}

// Both the kind and the diameter of the current row narrow the list, so they are to be filled in
// before the winding.
Items qvt07::windings() {
    const Record& row = zihcur_.record();
    return windingList(location(), cell(row, "DRUH").text(), cell(row, "PRUMER").as<Decimal>());
}

Items qvt07::batches() {
    Decimal total;
    const QString prefix = prefixOf(zihcur_.record());
    return prefix.isEmpty() ? Items() : batchList(location(), prefix, total);
}

// The first cell is the document number as text; chooseCharge() makes a DocumentNumber of the
// field's text again.
Items qvt07::charges() {
    Items items;
    for (const OpenCharge& charge : openCharges(settings_))
        items.add(
            Item{Value(charge.document.text()), Value(readableBatch(charge.batch)), Value(charge.left)});
    return items;
}

// Copies the third cell of the chosen batch, its quantity left, into KDISP, where checkQuantity()
// finds its limit. With no item chosen the limit becomes zero and the message shows as well. The
// message does not refuse the choice, as the validator in layout() returns true in either case.
void qvt07::takeBatch(ComboBox& combo) {
    const Item* chosen = combo.chosenItem();
    const Decimal left = chosen ? chosen->cell(2).as<Decimal>() : Decimal();
    zihcur_.update({Change::named("KDISP", left)});
    if (left <= 0)
        Chyba("QVT", 2);
}

// The batch is checked first, because KDISP means nothing until takeBatch() has filled it. A
// quantity equal to what is left passes: with 120 available, 120 is accepted and 120.001 is
// reported.
void qvt07::checkQuantity() {
    const Record& row = zihcur_.record();
    if (cell(row, "PROVEDENI").text().trimmed().isEmpty())
        Chyba("QVT", 5);
    else if (const Decimal left = cell(row, "KDISP").as<Decimal>(); cell(row, "MNOZ").as<Decimal>() > left) {
        // Lends the message its "zasoba" text, so it has to stay alive until Chyba() has been
        // called.
        const Scope told{{"zasoba", availabilityText(Unit::current(), location(), prefixOf(row), left,
                                                     cell(row, "PROVEDENI").text())}};
        Chyba("QVT", 3);
    }
}

// The spinner goes up to 999 but the code's diameter field ends at 99.99, so a value such as 120
// can be typed and is reported here.
void qvt07::checkDiameter() {
    if (!wirecode::fitsDiameterField(cell(zihcur_.record(), "PRUMER").as<Decimal>()))
        Chyba("QVT", 12);
}

void qvt07::chooseCharge() {
    const DocumentNumber chosen(idVsazky_.trimmed());
    // Leaving the field without a new choice keeps the present rows instead of reading the charge
    // again.
    if (chosen.isEmpty() || chosen == puvdoklad_)
        return;
    // save() unpacks this remembered number and not the text of the field, so the number and the
    // rows loaded below belong together.
    puvdoklad_ = chosen;
    Cursor fresh = makeCharge();
    for (const ChargeRow& row : chargeContents(Unit::current(), chosen))
        fresh.insert({Change::named("DRUH", row.kind), Change::named("PRUMER", row.diameter),
                      Change::named("NAVIN", row.winding), Change::named("PROVEDENI", row.spec),
                      Change::named("MNOZ", row.quantity)});
    fresh.top();
    // The rows are moved into the same cursor object that the grid was laid over, so the grid
    // needs only a refresh and no new binding.
    zihcur_ = std::move(fresh);
    refresh();
}

std::vector<ChargeRow> qvt07::rows() const {
    std::vector<ChargeRow> typed;
    // Reads through a clone, so that walking the rows leaves the window's own cursor on its
    // current record. Untouched rows are returned too. The batch text alone is not trimmed: its
    // parts are found by position, and a text without a grade begins with ten blanks that trimming
    // would remove.
    for (const Record& row : zihcur_.clone().all())
        typed.push_back({.kind = cell(row, "DRUH").text().trimmed(),
                         .diameter = cell(row, "PRUMER").as<Decimal>(),
                         .grade = cell(row, "JAKOST").text().trimmed(),
                         .winding = cell(row, "NAVIN").text().trimmed(),
                         .spec = cell(row, "PROVEDENI").text(),
                         .quantity = cell(row, "MNOZ").as<Decimal>(),
                         .available = cell(row, "KDISP").as<Decimal>()});
    return typed;
}

void qvt07::save() {
    // Tested before anything is called, since unpackCharge() needs a charge number and the mode
    // can be switched without choosing one.
    if (unpacking() && puvdoklad_.isEmpty()) {
        Chyba("QVT", noChargeMessage);
        return;
    }
    const ChargeSave saved =
        unpacking() ? unpackCharge(settings_, puvdoklad_, rows()) : prepareCharge(settings_, rows());
    if (!saved.saved)
        return;
    Chyba("QVT", doneMessage);
    close();
}

Layout qvt07::layout() {
    // Handed to the controls as a function rather than a value, so that their state can follow the
    // mode.
    const auto preparing = [this] { return !unpacking(); };
    Control& kind = make<ComboBox>().named("druh").items(std::function<Items()>(materialKinds)).columns({{4}, {20}});
    Control& diameter = make<Spinner>()
                            .named("prumer")
                            .increment(Decimal(1) / 10)
                            .spinRange(0, 999)
                            .mask("999.99")
                            .left([this] { checkDiameter(); });
    Control& grade = make<ComboBox>().named("jakost").items(std::function<Items()>([this] { return grades(); })).columns(
        {{10}, {10}});
    Control& winding = make<ComboBox>()
                           .named("navin")
                           .items(std::function<Items()>([this] { return windings(); }))
                           .columns({{10}, {20}, {10}});
    // The list shows the readable batch from column 0 but binds column 3, which has zero width and
    // carries the value stored in PROVEDENI. Changing the order of the columns also affects
    // takeBatch(), which reads the quantity from cell 2.
    Control& batch = make<ComboBox>()
                         .named("provedeni")
                         .items(std::function<Items()>([this] { return readableBatches(batches()); }))
                         .columns({{24}, {10}, {10}, {0}})
                         .boundColumn(3)
                         .shownColumn(0)
                         .valid([this](ComboBox& combo) { return takeBatch(combo), true; });
    Control& quantity = make<TextBox>().named("mnoz").decimals(3).left([this] { checkQuantity(); });
    // The contents of a charge being unpacked are shown but cannot be edited; these six editors
    // work only while preparing.
    for (Control* typed : {&kind, &diameter, &grade, &winding, &batch, &quantity})
        typed->setEnabled(preparing);
    return Column{
        Form{
            {"", field<OptionGroup>("rezim", mode_)
                     .options({"\\<Příprava vsázky", "\\<Vybalení vsázky"})
                     .horizontal()},
            {"\\<ID vsázky", field<ComboBox>("idvsazky", idVsazky_)
                                 .items(std::function<Items()>([this] { return charges(); }))
                                 .columns({{12}, {20}, {10}})
                                 .enabled([this] { return unpacking(); })
                                 .left([this] { chooseCharge(); })},
        },
        grid("seznam")
            .over(zihcur_)
            .lines(14)
            .columns({
                column("Typ", Formula("DRUH")).width(4).editable(kind),
                column("Průměr", Formula("PRUMER")).mask("999.99").width(8).editable(diameter),
                column("Jakost", Formula("JAKOST")).width(10).editable(grade),
                column("Návin", Formula("NAVIN")).width(12).editable(winding),
                column("Provedení", Formula("PROVEDENI"))
                    .width(22)
                    .shownAs([](const Record& row) { return shownBatch(row, "PROVEDENI"); })
                    .editable(batch),
                column("Množství", Formula("MNOZ")).width(10).editable(quantity),
                column("K dispozici", Formula("KDISP")).width(10),
            })
            .stretch(1),
        Buttons{spacer(), button("Command2", "\\<Uložit", [this] { save(); }),
                button("Command1", "S\\<končit", [this] { close(); }).asCancel().withoutValidation()},
    };
}

} // namespace tavelorn
