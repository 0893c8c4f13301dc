/*
 * Issues the materials that an order's material plan names, or takes them back, by turning six
 * entered quantities into order lines. The array materials_ is what the methods share: the
 * constructor fixes its kinds, entries binds the fields to its elements, and plndata fills in
 * codes and proposed quantities. While the user types, checkQuantity compares a quantity with the
 * stock and warns, but does not refuse it. On saving, uloz hands addLines to saveOperation, and
 * addLines decides for each material whether an open line is rewritten or a new one added.
 */
#include "cards/plastics/plastics_issue_window.h"

#include "cards/records/material_plan.h"
#include "cards/records/operation_save.h"
#include "cards/records/plan_figures.h"
#include "core/look_ups/available_stock.h"
#include "core/messages.h"
#include "documents/stock/stock_figures.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/vyspec.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"

#include <map>

namespace tavelorn {
namespace {

constexpr int returnWarning = 960;
constexpr int notAvailableMessage = 62;

// Used for the quantity fields; the code fields are read-only and have no mask.
const QString codeMask = "99999999";

/// The order's open line of the item at the location: an issue, not the product, nothing invoiced of it.
std::optional<Record> openLine(const Unit& unit, const DocumentNumber& order, const QString& location,
                               const QString& code) {
    // The first match is taken. A line of which something has been invoiced is passed over, so a
    // further issue of that item gets a line of its own instead of changing the invoiced one.
    for (const Record& line : unit.open(skpzhb::table, "cislopz").startingWith(order)) {
        if (!line[skpzhb::skstr] && !line[skpzhb::hlav] && line[skpzhb::typ] == u"SK" &&
            line[skpzhb::lokace] == location && line[skpzhb::kod] == code && line[skpzhb::mnozuc].isZero())
            return line;
    }
    return std::nullopt;
}

void warn(int message) {
    prompter().ask({.text = messageText("KORVA", message), .title = "Chyba", .icon = MessageIcon::Stop});
}

} // namespace

bool stkorvavydcip::Material::isChip() const {
    // Compares the text; a plain == on two char pointers would compare addresses.
    return QLatin1String(type) == u"BCIP";
}

// The chip has to stay the first element, because plndata takes materials_[0] for it without
// asking isChip. The last string of each element is the type under which the material plan is
// searched.
stkorvavydcip::stkorvavydcip(const EntryCall& call)
    : stkorvabase(
          call,
          {.caption = "Výdej plastů a bezkontaktních čipů", .lokace = "01", .smena = false, .person = false}),
      // In the order they are loaded, checked and saved.
      materials_{{{"Spotřeba \\<čipů", "cip", "cippopis", "cip0", "BCIP"},
                  {"Plast \\<líc", "pl1", "pl1popis", "pl10", "PPLAST"},
                  {"Plast \\<rub", "pl2", "pl2popis", "pl20", "ZPLAST"},
                  {"Jiný plast lí\\<c", "pl3", "pl3popis", "pl30", "POPLAST"},
                  {"Jiný plast ru\\<b", "pl4", "pl4popis", "pl40", "ZOPLAST"},
                  {"\\<Papír", "pa1", "pa1popis", "pa0", "PAPIR"}}} {}

Layout stkorvavydcip::entries() {
    std::vector<Row> rows;
    // The fields and lambdas keep references to the elements, so the loop must run over the member
    // itself and not over copies. A material without a planned code has its quantity disabled, so
    // nothing can be entered for it.
    for (Material& material : materials_) {
        rows.push_back({QString::fromUtf8(material.caption),
                        field(material.codeField, material.code).upper().length(15).width(16).readOnly(true),
                        field(material.descriptionField, material.description).width(36).readOnly(true),
                        field(material.quantityField, material.quantity)
                            .mask(codeMask)
                            .enabled([&material] { return !material.code.trimmed().isEmpty(); })
                            .valid([this, &material] { return checkQuantity(material); })});
    }
    return Form(rows);
}

void stkorvavydcip::nuluj() {
    for (Material& material : materials_) {
        material.code.clear();
        material.description.clear();
        material.quantity = 0;
    }
}

void stkorvavydcip::plndata() {
    // Clears first, so that a material which this order does not plan cannot keep the code or
    // quantity of the order shown before.
    nuluj();
    if (!hasOrder())
        return;
    MaterialPlan plan(unit());
    Cursor cards = unit().open(skcisl::table, "kod");
    for (Material& material : materials_) {
        const std::optional<Record> planned = plan.active(order(), QString::fromLatin1(material.type));
        if (!planned)
            continue;
        material.code = QString((*planned)[vyspec::kod]).trimmed();
        if (!material.code.isEmpty() && cards.seek(material.code))
            material.description = cards[skcisl::popis];
        // Sheets are proposed from the plan row's figures: a minimum of 500 with an allowance of
        // 25 proposes 525. The chip is left at zero here and gets its quantity after the loop.
        if (!material.isChip()) {
            const SheetFigures figures = sheetFiguresOf((*planned)[vyspec::opravil]);
            material.quantity = figures.minimum + figures.allowance;
        }
    }
    Material& chip = materials_[0];
    // The chip's proposal is what its open line already plans at this location; without such a
    // line it stays zero and the user enters it.
    if (!chip.code.isEmpty()) {
        if (const std::optional<Record> line = openLine(unit(), order(), lokace(), chip.code))
            chip.quantity = (*line)[skpzhb::mnoz];
    }
}

// Both ways out return true, so the messages inform and do not hold the user in the field. A
// negative quantity is warned of as a return and then still goes through the stock check.
Verdict stkorvavydcip::checkQuantity(const Material& material) const {
    if (material.quantity.sign() < 0)
        warn(returnWarning);
    // A plastic that is not issued asks nothing of the stock; a chip must always be issued.
    if (!material.isChip() && material.quantity.isZero())
        return true;
    Cursor states = unit().open(skstlo::table, "kod");
    const bool stocked = states.seek(lokace(), material.code);
    // The test of stocked comes first, since the record may be read only after a successful seek.
    // With 20 available, 30 brings the message and 20 does not. A chip must also be above zero, so
    // an empty chip quantity is reported even when there is stock.
    const bool available = stocked && material.quantity <= stockFigures(states.record()).available &&
                           (!material.isChip() || material.quantity > 0);
    if (!available) {
        const Decimal free = stocked ? stockFigures(states.record()).available : Decimal();
        // The scope has to be open while warn makes the message text, so both stand in the same
        // block.
        const Scope told{{"zasoba", availabilityText(unit(), lokace(), material.code, free)}};
        warn(notAvailableMessage);
    }
    return true;
}

Decimal stkorvavydcip::issuePrice(const QString& code) const {
    for (const Record& row : unit().open(skuchb::table, "cislouc").startingWith(order())) {
        // Returns are passed over by the test for a quantity above zero, which also keeps the
        // division below from dividing by zero. The first matching row decides and later prices
        // are not averaged: cena 1210 less cenadph 210 over 100 pieces gives 10.
        if (!row[skuchb::skstr] && row[skuchb::typ] == u"SK" && row[skuchb::lokace] == lokace() &&
            row[skuchb::kod] == code && row[skuchb::mnoz] > 0)
            return (row[skuchb::cena] - row[skuchb::cenadph]) / row[skuchb::mnoz];
    }
    return 1;
}

void stkorvavydcip::addLines(OrderLines& lines) const {
    Cursor cards = unit().open(skcisl::table, "kod");
    // An open line that two rows of the same code issue takes both quantities.
    std::map<QString, Record> rewritten;
    for (const Material& material : materials_) {
        const Decimal& quantity = material.quantity;
        // A zero quantity makes no line, so an open line of that material keeps what it planned. A
        // code without a stock card makes none either.
        if (material.code.isEmpty() || quantity.isZero() || !cards.seek(material.code))
            continue;
        // A return never touches the open line: it becomes a new line with the negative quantity,
        // at the price of the earlier issue.
        const std::optional<Record> open =
            quantity > 0 ? openLine(unit(), order(), lokace(), material.code) : std::nullopt;
        if (!open) {
            lines.addAtPrice(material.code, quantity, issuePrice(material.code));
            continue;
        }
        const QString key = (*open)[skpzhb::cislopz];
        // Inserts the line only if its number is not there yet, and added tells which case it is.
        // The record in the map carries the running quantity: rows of 100 and 40 on a line planned
        // at 500 give first 100, then 140, and at a unit price of 2.50 the total goes from 250.00
        // to 350.00.
        const auto [at, added] = rewritten.try_emplace(key, *open);
        Record& line = at->second;
        const Decimal before = added ? Decimal() : line[skpzhb::mnoz];
        // The entered quantity takes the place of what the line planned, all of it permitted, and its totals
        // follow the quantity at the line's unit price.
        const Decimal issued = before + quantity;
        const Decimal total = (issued * line[skpzhb::djcena]).rounded(2);
        line.set({{skpzhb::mnoz, issued},
                  {skpzhb::mnpovo, issued},
                  {skpzhb::mnobje, 0},
                  {skpzhb::dcena, total},
                  {skpzhb::cena, total}});
        if (added) {
            lines.rewrite(line);
        } else {
            // The line is already among the save's lines from the first row, so its copy there is
            // amended instead of being handed over a second time. MNOBJE was zeroed then and needs
            // no update.
            Cursor& copy = lines.items();
            if (copy.locate([&](const Record& row) { return row[skpzhb::cislopz] == key; }))
                copy.update({{skpzhb::mnoz, issued},
                             {skpzhb::mnpovo, issued},
                             {skpzhb::dcena, total},
                             {skpzhb::cena, total}});
        }
    }
}

bool stkorvavydcip::uloz() {
    // addLines goes in as a callback that uses this window, so the quantities are read when
    // saveOperation calls it. The location is the same one that openLine and issuePrice search by.
    const OperationSave save{
        .order = order(), .location = lokace(), .lines = [this](OrderLines& lines) { addLines(lines); }};
    return saveOperation(unit(), save).saved();
}

} // namespace tavelorn
