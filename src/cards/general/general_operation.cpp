#include "cards/general/general_operation.h"

#include "cards/records/operation_records.h"
#include "cards/records/operation_save.h"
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

const QString countMask = "99999999";
const QString minutesMask = "9999.999";

/// Where the operator is only told, and goes on or stops.
Answer told(int message, std::vector<Answer> buttons = {Answer::Ok}) {
    return prompter().ask({.text = messageText(messages, message),
                           .title = "Chyba",
                           .icon = MessageIcon::Information,
                           .buttons = buttons,
                           .defaultButton = buttons.back()});
}

} // namespace

stkorvaobecne::stkorvaobecne(const EntryCall& call) : stkorvabase(call, {.caption = "Obecná operace"}) {}

Layout stkorvaobecne::entries() {
    const auto minutes = [this](const char* name, Decimal& value) -> TextBox& {
        return minutesField(name, value);
    };
    const auto total = [](const char* name, Decimal& value, const QString& mask) -> TextBox& {
        return field(name, value).mask(mask).readOnly(true);
    };
    return Form{
        {make<doklabel>().named("loptyp").caption("\\<Typ operace"),
         field<maincombo>("korvaoptyp", korvaoptyp_)
             .from([this] { return unit().open(vyprty::table, "korvaoptyp"); },
                   {vyprty::korvaoptyp, vyprty::popis})
             .only([](const Record& row) { return bool(row[vyprty::jevyber]); })
             .width(12)
             .left([this] { takeType(); }),
         field("oppopis", oppopis_).width(40).readOnly(true)},
        {"", label("Zadáno").width(9), label("Již zpracováno")},
        {"\\<Množství",
         field("vysk", vysk_).mask(countMask).valid([this] { return quantityCheck(vysk_, control("vysk")); }),
         total("vysk0", vysk0_, countMask)},
        {"\\<Doba zpracování (v min.):", minutes("rezie0", rezie0_), total("rezie1", rezie1_, minutesMask)},
        {"Doba \\<přípravy (v min.):", minutes("pripr", pripr_), total("pripr1", pripr1_, minutesMask)},
    };
}

void stkorvaobecne::nuluj() {
    for (Decimal* value : {&vysk_, &vysk0_, &rezie0_, &rezie1_, &pripr_, &pripr1_})
        *value = 0;
    clearShift();
}

void stkorvaobecne::plndata() {
    if (!hasType())
        return;
    nuluj();
    vysk0_ = recordedTotal(unit(), order(), korvaoptyp_);
    const Minutes recorded = recordedMinutes(unit(), order(), general);
    rezie1_ = recorded.processing;
    pripr1_ = recorded.preparation;
}

void stkorvaobecne::takeType() {
    vysk_ = vysk0_ = 0;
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
    return hasType() && types.seek(korvaoptyp_) && types[vyprty::jevyber];
}

void stkorvaobecne::opened() {
    if (hasType() && !isOffered()) {
        korvaoptyp_.clear();
        oppopis_.clear();
    }
}

bool stkorvaobecne::uloz() {
    if (!isOffered()) {
        told(noTypeMessage);
        return false;
    }
    if (vysk_.isZero() && told(noQuantityQuestion, {Answer::Ok, Answer::Cancel}) != Answer::Ok)
        return false;
    if (!hasShift())
        return false;
    const OperationSave save{
        .order = order(),
        .location = lokace(),
        .records = {.operation = general,
                    .measures = {{.code = korvaoptyp_, .quantity = vysk_, .evenIfZero = true}},
                    .minutes = {rezie0_, pripr_},
                    .booking = booking()},
    };
    return saveOperation(unit(), save).saved();
}

} // namespace tavelorn
