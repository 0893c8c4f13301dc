/*
 * Finds a plant's piece-rate price by calling a function from a configured source file, then works
 * out wages and puts them to the user. urci_qvt_cenu() gives either a price or the reason there is
 * none. That reason travels beside the empty wage to the message, so a missing price is never
 * shown as an amount.
 */
#include "wire/pricing/piece_rate.h"

#include "core/access/rights.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/formula/source_file.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/values/czech.h"

namespace tavelorn {
namespace {

const QString function = "URCI_QVT_CENU";

/// The file that the setting names, where it is: the firm's folder first for a bare name.
std::optional<QString> sourceOf(const Unit& unit, const QString& named) {
    // A name with a slash or backslash is a path and skips the firm's folder.
    const bool bare = !named.contains(u'\\') && !named.contains(u'/');
    if (bare && SourceFile::exists(unit.firm().folder() + named))
        return unit.firm().folder() + named;
    if (SourceFile::exists(named))
        return named;
    return std::nullopt;
}

/// The amount as the wage question shows it: "1234,50 Kč", or why there is none.
QString amount(const std::optional<Decimal>& wage, const QString& why) {
    return wage ? czech::plainNumber(*wage, 2) + " Kč" : "není k dispozici: " + why;
}

} // namespace

// `arguments` is a copy: the function is called by reference and may change them without touching
// the caller's values.
PieceRate urci_qvt_cenu(const Unit& plantUnit, PieceRateArguments arguments) {
    const QString named = IsprisText("QVTCENY", placeOf(plantUnit)).trimmed();
    const QString setting = "nastavení QVTCENY jednotky " + plantUnit.module() + plantUnit.number();
    if (named.isEmpty())
        return {std::nullopt, setting + " neuvádí soubor s cenami úkolové práce"};
    const std::optional<QString> path = sourceOf(plantUnit, named);
    if (!path)
        return {std::nullopt, "soubor " + SourceFile::fullName(named) + " z " + setting + " neexistuje"};

    const SourceFile prices(*path);
    // Only the file's own function: a routine of the same name is not the plant's price.
    if (!prices.functionNames().contains(function))
        return {std::nullopt, "soubor " + SourceFile::fullName(named) + " nemá funkci urci_qvt_cenu"};
    const Value price = registry().callByReference(function, arguments);
    // Any other result counts as no price, but a returned 0 is a number and stays a price.
    if (!price.is(ValueType::Number))
        return {std::nullopt, "funkce urci_qvt_cenu pro tuto operaci cenu nenašla"};
    return {price.number(), {}};
}

std::optional<Decimal> pieceRateWage(Decimal quantity, const PieceRate& rate) {
    if (!rate.price)
        return std::nullopt;
    // Each row is rounded by itself: 12.5 at 3.30 is 41.25 and earns 41.
    return (quantity * *rate.price).rounded(0);
}

std::optional<Decimal> wageSum(const std::vector<std::optional<Decimal>>& wages) {
    Decimal sum;
    for (const std::optional<Decimal>& wage : wages) {
        // One row without a price voids the sum, since a partial total would look complete: 41 and
        // 58 give 99, 41 and nothing give nothing. No rows at all give 0.
        if (!wage)
            return std::nullopt;
        sum += *wage;
    }
    return sum;
}

bool confirmWage(const std::optional<Decimal>& wage, const QString& why) {
    // `lent` must live until the message has been shown, because it supplies `castka` to its text.
    const Scope lent{{"castka", amount(wage, why)}};
    // The question is asked even when the wage is missing, so the user may still go on.
    return Chyba("QVT", 201);
}

bool confirmWageSum(const std::optional<Decimal>& sum, const QString& why) {
    const Scope lent{{"castka", amount(sum, why)}};
    return Chyba("QVT", 202);
}

bool confirmPieceRate(const Unit& plantUnit, const PieceRateArguments& arguments, Decimal quantity) {
    const PieceRate rate = urci_qvt_cenu(plantUnit, arguments);
    // With a price, `missing` is empty and amount() does not use it.
    return confirmWage(pieceRateWage(quantity, rate), rate.missing);
}

void tellRowWage(const std::optional<Decimal>& wage, const QString& why) {
    const Scope lent{{"castka", amount(wage, why)}};
    // The answer is dropped: leaving the row is not held up.
    Chyba("QVT", 203);
}

} // namespace tavelorn
