/*
 * Records the sheets put in for drying and taken out of it, apart for fronts and backs, and the
 * counts of a follow-up drying. Each side has an option, 1 for putting in and 2 for taking out,
 * which decides the row that is enabled and the row that uloz checks. plndata reads the totals
 * under the IN and OUT codes that uloz writes. After a successful store, checkAgainstPutIn reads
 * them again, so that its comparison includes the new counts.
 */
#include "cards/printing/drying_window.h"

#include "cards/records/cross_check.h"
#include "platform/values/clock.h"

#include <optional>
#include <vector>

namespace tavelorn {
namespace {

const Operation drying("SU");

// The messages go in pairs, a missing count and then its missing moment; uloz hands checksSide the
// pair of the chosen row.
constexpr int noFrontsPutIn = 90;
constexpr int noMomentFrontsPutIn = 91;
constexpr int noFrontsTakenOut = 92;
constexpr int noMomentFrontsTakenOut = 93;
constexpr int noBacksPutIn = 94;
constexpr int noMomentBacksPutIn = 95;
constexpr int noBacksTakenOut = 96;
constexpr int noMomentBacksTakenOut = 97;

const QString countMask = "9999999";

} // namespace

stkorvauseni::stkorvauseni(const EntryCall& call)
    : stkorvabase(call, {.caption = "Sušení potištěných šitů", .reloadsRestoredOrder = true}) {}

// The check keeps the pointer to the name and a reference to the value, so pass a string literal
// and a member of the window.
TextBox& stkorvauseni::quantity(const char* name, Decimal& value) {
    return field(name, value).mask(countMask).valid([this, &value, name] {
        return quantityCheck(value, control(name));
    });
}

Layout stkorvauseni::entries() {
    const auto shown = [](const char* name, Decimal& value) -> TextBox& {
        return field(name, value).mask(countMask).readOnly(true);
    };
    // Of each side, the option enables the row of putting in or that of taking out.
    const auto when = [](const int& option, int row) { return [&option, row] { return option == row; }; };
    // Builds one side's option and its two rows. The option is read through a reference to sit_ or
    // rub_, so the enabled row follows the current choice and not the one at the time of layout.
    const auto side = [&](const char* option, int& chosen, std::vector<Option> captions, Row putIn,
                          Row takenOut, std::optional<Row> headings = std::nullopt) {
        std::vector<Row> rows;
        if (headings)
            rows.push_back(*headings);
        rows.push_back(putIn);
        rows.push_back(takenOut);
        // Of one width, so that the rows of both sides stand in the same columns.
        return Row{field<OptionGroup>(option, chosen).options(std::move(captions)).width(22), Form{rows}};
    };
    return Column{
        // The headings stand once, over the fronts, and head the backs' columns too.
        side("sit", sit_, {"Počet uložených \\<líců", "Počet s\\<ebraných líců"},
             {"", quantity("sit0", sit0_).enabled(when(sit_, 1)), "uložení",
              field("cas1", cas1_).enabled(when(sit_, 1)), "uloženo", shown("sit1", sit1_)},
             {"", quantity("sit2", sit2_).enabled(when(sit_, 2)), "sebrání",
              field("cas2", cas2_).enabled(when(sit_, 2)), "sebráno", shown("sit3", sit3_)},
             columnHeadings({"", "", "Čas", "", "Celkem"})),
        side("rub", rub_, {"Počet uložených \\<rubů", "Počet sebraných ru\\<bů"},
             {"", quantity("rub0", rub0_).enabled(when(rub_, 1)), "uložení",
              field("cas3", cas3_).enabled(when(rub_, 1)), "uloženo", shown("rub1", rub1_)},
             {"", quantity("rub2", rub2_).enabled(when(rub_, 2)), "sebrání",
              field("cas4", cas4_).enabled(when(rub_, 2)), "sebráno", shown("rub3", rub3_)}),
        Group{"Následné sušení", Form{{"Uložen\\<o", quantity("polin", polin_), "Sebrá\\<no",
                                       quantity("polout", polout_), "Akt.stav", shown("polstav", polstav_)}}},
    };
}

void stkorvauseni::nuluj() {
    // Both sides start with putting in, the row that option 1 enables.
    sit_ = rub_ = 1;
    for (Decimal* value :
         {&sit0_, &sit2_, &rub0_, &rub2_, &polin_, &polout_, &sit1_, &sit3_, &rub1_, &rub3_, &polstav_})
        *value = 0;
    // The clock is read once, so that all four moments start out equal.
    const DateTime now = Clock::now();
    cas1_ = cas2_ = cas3_ = cas4_ = now;
    clearShift();
}

void stkorvauseni::plndata() {
    nuluj();
    // Without an order the window stays as nuluj left it, with zero totals.
    if (!hasOrder())
        return;
    sit1_ = recordedTotal(unit(), order(), drying.code("IN-LIC"));
    sit3_ = recordedTotal(unit(), order(), drying.code("OUT-LIC"));
    rub1_ = recordedTotal(unit(), order(), drying.code("IN-RUB"));
    rub3_ = recordedTotal(unit(), order(), drying.code("OUT-RUB"));
    // What is still in the follow-up drying: 500 put in and 120 taken out show 380.
    polstav_ = recordedTotal(unit(), order(), drying.code("IN-POL")) -
               recordedTotal(unit(), order(), drying.code("OUT-POL"));
}

// Answers whether the save may go on, not whether the side is complete. A zero count is told to
// the user but passes, without a look at the moment, so that one side can be saved without the
// other. A count without a moment is told as well, and then mayCorrect decides.
bool stkorvauseni::checksSide(const Decimal& count, const DateTime& moment, int missingCount,
                              int missingMoment) {
    if (count.isZero()) {
        refuse(missingCount);
        return true;
    }
    if (!moment.isEmpty())
        return true;
    refuse(missingMoment);
    return mayCorrect();
}

bool stkorvauseni::uloz() {
    if (!hasShift())
        return false;
    // The fronts are checked first; if they stop the save, the messages for the backs do not
    // appear.
    const bool frontsPass = sit_ == 1 ? checksSide(sit0_, cas1_, noFrontsPutIn, noMomentFrontsPutIn)
                                      : checksSide(sit2_, cas2_, noFrontsTakenOut, noMomentFrontsTakenOut);
    if (!frontsPass)
        return false;
    const bool backsPass = rub_ == 1 ? checksSide(rub0_, cas3_, noBacksPutIn, noMomentBacksPutIn)
                                     : checksSide(rub2_, cas4_, noBacksTakenOut, noMomentBacksTakenOut);
    if (!backsPass)
        return false;
    // A row is written of every count, whichever row its side has chosen now.
    const DateTime now = Clock::now();
    OperationSave save = prepareSave(drying);
    // The follow-up drying has no time field, so its two counts take the moment of saving, while
    // the others take the moments entered.
    save.records.measures = {{drying.code("IN-LIC"), sit0_, cas1_}, {drying.code("OUT-LIC"), sit2_, cas2_},
                             {drying.code("IN-RUB"), rub0_, cas3_}, {drying.code("OUT-RUB"), rub2_, cas4_},
                             {drying.code("IN-POL"), polin_, now},  {drying.code("OUT-POL"), polout_, now}};
    if (!store(save))
        return false;
    // The records are stored by now, and the outcome of this comparison does not undo them or
    // change the answer.
    checkAgainstPutIn();
    return true;
}

void stkorvauseni::checkAgainstPutIn() {
    const QString message = "Sebráno více šitů než než bylo uloženo.";
    // The follow-up drying takes no part: a side is checked on its own, and one task tells of either.
    for (const char* side : {"LIC", "RUB"}) {
        // With 300 fronts put in, 280 taken out earlier and 40 in this save, own is 320 against
        // 300 before, the case the message describes.
        const CrossCheck check{.recipient = email(),
                               .message = message,
                               .own = recordedTotal(unit(), order(), drying.code(QString("OUT-") + side)),
                               .before = recordedTotal(unit(), order(), drying.code(QString("IN-") + side))};
        // Once a task is raised for the fronts, the backs are not compared any more.
        if (raiseCrossCheck(unit(), dokldata(), check))
            return;
    }
}

} // namespace tavelorn
