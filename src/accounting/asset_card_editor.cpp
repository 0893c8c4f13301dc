/*
 * Lays out the three pages of an asset card's editor and decides, when a new card is saved, which
 * unit numbers it. The pages bind their controls to fields of the card's record; the amount grids
 * keep no amounts of their own and read that same record. For a new card the row check must
 * succeed before the save, because both look up the numbering unit and the save takes it as found.
 * A stored card skips that lookup and goes straight to the base editor.
 */
#include "accounting/asset_card_editor.h"

#include "core/messages.h"
#include "handles/syjedn.h"
#include "handles/uckodm.h"
#include "handles/ucmdhi.h"
#include "handles/ucmevi.h"
#include "handles/ucstre.h"
#include "platform/formula/mask.h"
#include "platform/tables/database.h"
#include "ui/combos/code_combos.h"
#include "ui/controls/value_lists.h"

namespace tavelorn {
namespace {

const QString amountMask = "999 999 999.99";

/// One line of an amount grid: the card's amount at the start of the year, if it keeps one, and in the year.
struct AmountLine {
    QString caption;
    std::optional<Field<Decimal>> start;
    Field<Decimal> during;
};

/// Tab passes over it: there is nothing in it to change.
class AmountGrid : public Grid {
public:
    bool isTabStop() const override { return false; }
};

constexpr Field<int> line{"RADEK"};

/// The card's amounts, a line to a row, with the total of each line. A cell that the card keeps no amount for
/// stays empty.
Layout amountGrid(const QString& name, const Record& card, std::vector<AmountLine> lines) {
    // The scratch rows hold nothing but positions into the lines; captions and amounts are fetched
    // through them when a cell is evaluated.
    Cursor rows = makeScratchTable({FieldDefinition::parse(line.name(), "I 2")});
    for (int position = 0; position < std::ssize(lines); ++position)
        rows.insert(rows.newRecord().set(line, position));
    rows.top();

    // The column functions outlive this call, so they share ownership of the lines. The move
    // empties the parameter, so the loop above has to run first and later code reads shared.
    const auto shared = std::make_shared<const std::vector<AmountLine>>(std::move(lines));
    // Turns a function of a line and the card into one that gives a cell's text. The card is held
    // by reference, so the record passed in must outlive the grid, and a cell reads the amount the
    // record holds at that moment. No value gives an empty text, while a kept zero still goes
    // through the mask.
    const auto amounts = [shared, &card](auto amount) {
        return [shared, &card, amount](const Record& row) -> Value {
            const std::optional<Decimal> value = amount((*shared)[row[line]], card);
            return value ? masked(*value, amountMask).trimmed() : QString();
        };
    };
    const auto startOf = [](const AmountLine& of, const Record& card) -> std::optional<Decimal> {
        return of.start ? std::optional(card[*of.start]) : std::nullopt;
    };
    const auto duringOf = [](const AmountLine& of, const Record& card) -> std::optional<Decimal> {
        return card[of.during];
    };
    // A line with no opening amount counts it as zero: 1 000 at the start and 200 in the year give
    // 1 200, the 200 alone gives 200.
    const auto totalOf = [startOf](const AmountLine& of, const Record& card) -> std::optional<Decimal> {
        return startOf(of, card).value_or(Decimal()) + card[of.during];
    };
    const auto amountColumn = [&](const QString& caption, auto amount) {
        return column(caption, amounts(amount)).align(Alignment::Right).width(amountMask.size() + 1);
    };
    return make<AmountGrid>()
        .named(name)
        .over(std::move(rows))
        .lines(std::ssize(*shared) + 1) // the header takes a line
        .columns({
            column("", [shared](const Record& row) -> Value { return (*shared)[row[line]].caption; })
                .width(16)
                .stretched(),
            amountColumn("Na počátku", startOf),
            amountColumn("Během roku", duringOf),
            amountColumn("Celkem", totalOf),
        });
}

} // namespace

Layout ucmevied::fields() {
    return Pages{
        Page{"Obecné informace", generalPage()},
        Page{"Účetní informace", accountingPage()},
        Page{"Daňové informace", taxPage()},
    };
}

// The card's number can be typed only while aktdokl is unset, that is for a new card; afterwards
// the box is disabled.
Layout ucmevied::generalPage() {
    return Row{
        Form{
            {"ID majetku", field(ucmevi::doklad).readOnly()},
            {"Číslo majetku", field(ucmevi::cislodokl)
                                  .mask("9999999999")
                                  .enabled(!aktdokl)
                                  .toolTip("Nula: číslo přidělí jednotka majetku při uložení")},
            {"Kód majetku", field(ucmevi::kodmaj)},
            {"Popis majetku", field(ucmevi::popmaj).width(40).stretch(1)},
            {"Výrobní číslo", field(ucmevi::vcislo)},
            {"SKP", field(ucmevi::skp)},
            {"Účetní skupina", field<maincombo>(ucmevi::kodm)
                                   .from(unit(), uckodm::table, "kodm", {uckodm::kodm, uckodm::popis})
                                   .width(11)},
            {"Středisko", field<maincombo>(ucmevi::stredisko)
                              .from(unit(), ucstre::table, "stredisko", {ucstre::stredisko, ucstre::popis})},
            {"Umístění", field(ucmevi::misto)},
            {"popis", field(ucmevi::popis).lines(3).width(40)},
        },
        Column{
            Group{"Převzetí", Form{{"Datum", field(ucmevi::datprev)}, {"Převzal", field(ucmevi::prevzal)}}},
        },
    };
}

Layout ucmevied::accountingPage() {
    return Column{
        Form{
            {"Pořízení", field(ucmevi::datpor), field(ucmevi::doklpor)},
            {"Uvedení do užívání", field(ucmevi::datuved)},
            {"Poslední odpis", field(ucmevi::datlodp), field(ucmevi::dokllodp)},
            {"Úplné vyřazení", field(ucmevi::datvyr), field(ucmevi::doklvyr)},
        },
        amountGrid("ucetni", record(),
                   {{"Pořízení", ucmevi::ucporpoc, ucmevi::ucporobr},
                    {"Oprávky", ucmevi::ucoprpoc, ucmevi::ucoprobr},
                    {"Odpisy", std::nullopt, ucmevi::ucodp},
                    {"Vyřazení", std::nullopt, ucmevi::ucporvyr}}),
        Form{
            {"Neodpočtená DPH", field(ucmevi::neodpdph).mask(amountMask)},
            {"Typ úč.odpisu", field<arraycombo>(ucmevi::typodp).list("IMUCPO")},
            {"Zp.odepisování", field<arraycombo>(ucmevi::zpodp).list("IMUCZP")},
            {"Částka odpisu", field(ucmevi::odpis).mask(amountMask)},
        }
            .stretch(1),
    };
}

Layout ucmevied::taxPage() {
    const auto years = [](Field<int> count) -> TextBox& { return field(count).range(0, 99); };
    return Column{
        amountGrid("danove", record(),
                   {{"Daňové odpisy", ucmevi::dodppoc, ucmevi::dodp},
                    {"Daňové oprávky", ucmevi::doprpoc, ucmevi::dopr},
                    {"Daňové vyřazení", std::nullopt, ucmevi::doprvyr}}),
        Row{
            Form{
                {"Poslední odpis", computed("dposlodp",
                                            [this]() -> Value {
                                                // A year of 0 stands for no history and is shown as
                                                // an empty text.
                                                const int year = lastTaxYear();
                                                return year ? "za rok " + QString::number(year) : QString();
                                            })
                                       .width(12)
                                       .toolTip("Poslední rok daňové historie karty")},
                {"Daňová skupina", field<arraycombo>(ucmevi::dansk).list("IMDAOS")},
                {"Přesnost odpisu", field<arraycombo>(ucmevi::danpres).list("IMDAPO")},
                {"Způsob odpisu",
                 field<arraycombo>(ucmevi::danzp).source({.sqlpodm = "IMDAZP", .sqlorder = "KOD DESC"})},
                {"Uplatnění odpisu", field<arraycombo>(ucmevi::danupl).list("IMDAUP")},
                {"Odpis v % vst.ceny", field(ucmevi::danproc).range(-99.99_d, 999.99_d)},
                {field(ucmevi::danprer).caption("Přerušení odpisu")},
            },
            Form{
                {"Snížení základu", field(ucmevi::dansniz).mask(amountMask)},
                {"Zvýšení základu", field(ucmevi::danzvys).mask(amountMask)},
                {"Nepromlčené snížení základu", field(ucmevi::dannepr).mask(amountMask)},
                {"Poč.let přerušení d.odpisů", years(ucmevi::prerc)},
                {"Poč.let přerušení od posl.TZ", years(ucmevi::prerz)},
            },
        }
            .stretch(1),
    };
}

// Takes the year of the last history row that the doklad order gives for the card, without
// comparing years, so it relies on that order putting the latest year last: rows of 2023, 2024 and
// 2025 give 2025. A card with no rows gives 0.
int ucmevied::lastTaxYear() const {
    const DocumentNumber card = record()[ucmevi::doklad];
    // Without a number there is no key to search by, and a unit that lacks the history table has
    // nothing to open.
    if (card.isEmpty() || !unit().has(ucmdhi::table))
        return 0;
    int year = 0;
    for (const Record& history : unit().open(ucmdhi::table, "doklad").startingWith(card))
        year = history[ucmdhi::rok];
    return year;
}

// A new card is refused when no unit can number it, before the base check runs. The save
// dereferences the same lookup without a test, so it relies on this check having passed.
bool ucmevied::checkRow() {
    if (!aktdokl && !numberingUnit())
        return Chyba("MAJETEK", 1), false;
    return baseedit::checkRow();
}

void ucmevied::ulozdokl() {
    // A new card takes its number from an asset unit, whichever unit the books' list was opened in.
    std::optional<UnitScope> numbering;
    // The scope sits in an optional declared outside the condition so that it lasts until the base
    // save has finished; for a stored card it stays empty.
    if (!aktdokl)
        numbering.emplace(*numberingUnit());
    baseedit::ulozdokl();
}

// An asset unit qualifies only if its cards lie in the same table as those of the editor's unit.
// The session's current asset unit is tried first, then the units in syjedn whose number starts
// with MA, in index order, and the first that qualifies wins. With MA02 current but on another
// table, and MA01 and MA03 on this one, the result is MA01.
std::optional<Unit> ucmevied::numberingUnit() const {
    const QString cards = unit().tableName(ucmevi::table);
    const auto keepsCards = [&](const QString& number) -> std::optional<Unit> {
        std::optional<Unit> asset = Unit::find(unit().firm(), "MA", number);
        return asset && asset->tableName(ucmevi::table) == cards ? asset : std::nullopt;
    };
    if (const QString current = session().currentUnit("MA"); !current.isEmpty())
        if (auto asset = keepsCards(current))
            return asset;
    for (const Record& row : unit().open(syjedn::table, "jednno").startingWith(QString("MA")))
        if (auto asset = keepsCards(row[syjedn::jednno]))
            return asset;
    return std::nullopt;
}

} // namespace tavelorn
