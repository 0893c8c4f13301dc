/*
 * Holds the line rules that the grid pages of a shift have in common. Stock decides how an input
 * is issued and which code a choice stands for, and the window's header supplies the plant for the
 * machine list and the price's speed. The functions keep nothing between calls.
 */
#include "wire/statements/shift_lines.h"

#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/skstlo.h"
#include "handles/stroje.h"
#include "platform/forms/forms.h"
#include "platform/formula/variables.h"
#include "platform/values/czech.h"
#include "wire/statements/input_material.h"
#include "wire/statements/operation_save.h"
#include "wire/statements/plants.h"
#include "wire/statements/statement_window.h"

#include <optional>

namespace tavelorn {

// `lent` must live until Chyba() returns, so that the message can read `radek`.
bool LineRefusal::tell(int message) const {
    const Scope lent{{"radek", QString::number(line_)}};
    Chyba("QVT", message);
    return true;
}

// The need is not split: with 80 available and 100 needed, all 100 are ordered.
LayerIssue lineIssue(const QString& location, const QString& code, Decimal need) {
    if (availableAt(location, code) < need)
        return {.code = code, .location = location, .quantity = need, .ordered = true};
    return {
        .code = code, .location = location, .quantity = need, .batches = batchesFor(location, code, need)};
}

QString firstStockCode(const QString& location, const QString& candidate,
                       const std::function<bool(const QString& paddedCode)>& qualifies) {
    Cursor states = openTable(skstlo::table, "kod");
    std::optional<QString> first;
    for (const Record& state : states.startingWith(location, Prefix{candidate})) {
        if (!qualifies(state.padded(skstlo::kod)))
            continue;
        const QString code = QString(state[skstlo::kod]).trimmed();
        // A state of 100 with povvyd 60 and blkvyd 40 leaves 0, so it is passed over and serves
        // just as the fallback.
        if (Decimal(state[skstlo::stav]) - state[skstlo::povvyd] - state[skstlo::blkvyd] > 0)
            return code;
        if (!first)
            first = code;
    }
    if (first)
        return *first;
    Cursor cards = openTable(skcisl::table, "kod");
    return cards.seek(Prefix{candidate}) ? QString(cards[skcisl::kod]).trimmed() : candidate;
}

// The list and the check read the header when they run, so they follow a change of plant; the
// window must outlive the control.
Control& machineColumn(qvt02& window) {
    return make<ComboBox>()
        .named("stroj")
        .items(std::function<Items()>(
            [&window] { return plantCodes(stroje::table, "STROJ", window.header().provoz); }))
        .columns({{10}})
        .when([&window] {
            if (!window.header().provoz.trimmed().isEmpty())
                return true;
            return Chyba("QVT", 1), false;
        });
}

// The parts are cut to a fixed place: speed "7" with variant "AB1" gives "7 AB", and a blank speed
// with "AB" gives two blanks and "AB".
QString speedAndVariant(const StatementHeader& header) {
    const QString speed =
        header.rychlost.trimmed().isEmpty() ? QString("  ") : header.rychlost.leftJustified(2, u' ', true);
    return speed + header.varianta.trimmed().left(2);
}

void offerOutputCard(const QString& code, const QString& description, const QString& unit) {
    // An existing card ends it here, so the user is not asked.
    if (openTable(skcisl::table, "kod").seek(code))
        return;
    if (wantsOutputCard(code))
        addOutputCard(code, description, unit);
}

} // namespace tavelorn
