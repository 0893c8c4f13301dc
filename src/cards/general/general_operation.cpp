/*
 * Records an operation whose type the operator picks from a list, using the type's code as the
 * code of the quantity. Leaving the type field loads its description and, when there is an order,
 * the totals; saving looks the type up again before it prepares the records. The quantity and the
 * minutes live in counts_, while the type is kept apart from them, so clearing the counts does not
 * lose it.
 */
#include "cards/general/general_operation.h"

#include "cards/records/operation_records.h"
#include "core/messages.h"
#include "documents/fields/header/description_controls.h"
#include "handles/vyprty.h"
#include "platform/forms/prompter.h"
#include "ui/combos/code_combos.h"

namespace tavelorn {
namespace {

// The times of every such operation of an order stand under one prefix, whatever its type.
const Operation general("AA");

const QString messages = "KORVA";
constexpr int noTypeMessage = 310;
constexpr int noQuantityQuestion = 311;

/// The quantity's count, whose code is the type chosen.
const QString typeCount;

/// Where the operator is only told, and goes on or stops.
Answer told(int message, std::vector<Answer> buttons = {Answer::Ok}) {
    // The last button given is the default: Ok when it stands alone, Cancel for the question about
    // a missing quantity.
    return prompter().ask({.text = messageText(messages, message),
                           .title = "Chyba",
                           .icon = MessageIcon::Information,
                           .buttons = buttons,
                           .defaultButton = buttons.back()});
}

} // namespace

stkorvaobecne::stkorvaobecne(const EntryCall& call)
    : stkorvabase(call, {.caption = "Obecná operace"}), counts_({{"vysk", "\\<Množství", "vysk0", typeCount}}) {}

Layout stkorvaobecne::entries() {
    return Form{
        {make<doklabel>().named("loptyp").caption("\\<Typ operace"),
         field<maincombo>("korvaoptyp", korvaoptyp_)
             .from([this] { return unit().open(vyprty::table, "korvaoptyp"); },
                   {vyprty::korvaoptyp, vyprty::popis})
             .only([](const Record& row) { return bool(row[vyprty::jevyber]); })
             .width(12)
             .left([this] { takeType(); }),
         field("oppopis", oppopis_).width(40).readOnly(true)},
        headings(),
        counts_.row(*this, 0),
        counts_.processingRow(*this),
        counts_.preparationRow(*this),
    };
}

// The type and its description are not cleared here, which lets them stand from order to order.
void stkorvaobecne::nuluj() {
    counts_.clear();
    clearShift();
}

void stkorvaobecne::plndata() {
    if (!hasType())
        return;
    nuluj();
    // The quantity total is that of the chosen type alone, while the minutes below are those of
    // the whole general operation.
    counts_.total(typeCount) = recordedTotal(unit(), order(), korvaoptyp_);
    counts_.showRecorded(recordedMinutes(unit(), order(), general));
}

void stkorvaobecne::takeType() {
    // The count and the description go first, so a blank type does not keep showing those of the
    // type before.
    counts_.clear(typeCount);
    oppopis_.clear();
    if (!hasType())
        return;
    Cursor types = unit().open(vyprty::table, "korvaoptyp");
    if (types.seek(korvaoptyp_))
        oppopis_ = types[vyprty::popis];
    if (hasOrder())
        plndata();
    else
        nuluj();
}

bool stkorvaobecne::isOffered() const {
    Cursor types = unit().open(vyprty::table, "korvaoptyp");
    // The seek must succeed before jevyber is read, as the flag is taken from the row it finds.
    return hasType() && types.seek(korvaoptyp_) && types[vyprty::jevyber];
}

void stkorvaobecne::opened() {
    if (hasType() && !isOffered()) {
        korvaoptyp_.clear();
        oppopis_.clear();
    }
}

bool stkorvaobecne::uloz() {
    // Looked up anew, because the type may have been kept from an earlier choice and since been
    // taken off the list.
    if (!isOffered()) {
        told(noTypeMessage);
        return false;
    }
    const Decimal& done = counts_.entered(typeCount);
    // A quantity of zero is put to the operator, and any answer but Ok stops the save with the
    // entries untouched.
    if (done.isZero() && told(noQuantityQuestion, {Answer::Ok, Answer::Cancel}) != Answer::Ok)
        return false;
    if (!hasShift())
        return false;
    OperationSave save = prepareSave(general, counts_.minutes());
    // A zero confirmed above is still to be recorded, which evenIfZero asks for.
    save.records.measures = {{.code = korvaoptyp_, .quantity = done, .evenIfZero = true}};
    return store(save);
}

} // namespace tavelorn
