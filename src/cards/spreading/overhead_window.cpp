/*
 * Lets the user edit the account, centre and work item lists, then spreads a period's overhead
 * costs onto production orders. The fields are bound to `settings_`, so `run()` works with the
 * lists as they stand in the window. It refuses a bad period, a blank location or a missing weight
 * function with a message before `spreadOverheads` is called. The weight function reaches the
 * spreading as a callback, and so does the audit entry.
 */
#include "cards/spreading/overhead_window.h"

#include "cards/spreading/installed_function.h"
#include "cards/tools/write_off.h"
#include "core/context/working_date_scope.h"
#include "core/messages.h"
#include "platform/forms/forms.h"

namespace tavelorn {
namespace {

constexpr int badRangeMessage = 111;
constexpr int noLocationMessage = 112;
constexpr int noWeightMessage = 120;
constexpr int noCostsMessage = 121;

const QString weightFunction = "vratkorvarezie";

} // namespace

korvarezie::korvarezie(const QString& name) : mainform("Rozpouštění nákladů na kartu", name) {}

bool korvarezie::init() {
    settings_ = installedSettings();
    return true;
}

TextBox& korvarezie::listField(const QString& name, QString& value) {
    return field(name, value).width(30);
}

TextBox& korvarezie::workField(const QString& name, QString& value) {
    return field(name, value).upper().length(15).width(16);
}

// The accounts stand together, and each kind of centre beside the work item that its overhead goes out as,
// the wage centres too, so that the columns line up and the order of work runs down the window.
Layout korvarezie::layout() {
    return Column{
        Form{
            {"\\<Náklady se skládají z účtů", listField("nakl", settings_.costAccounts)},
            {"Z nákladů \\<vyloučit účty", listField("mimonakl", settings_.excludedAccounts)},
            {"Mzdy", listField("mzuc", settings_.wageAccounts)},
        },
        Group{"Zpracovat střediska",
              Form{
                  {"Vý\\<robní střediska", listField("vyroba", settings_.productionCentres),
                   "Kód režie na kartu", workField("kodvr", settings_.productionWork)},
                  {"\\<Obchodní střediska", listField("obchod", settings_.salesCentres),
                   "Kód režie na kartu", workField("kodor", settings_.salesWork)},
                  {"Správní stře\\<diska", listField("sprava", settings_.administrationCentres),
                   "Kód režie na kartu", workField("kodsr", settings_.administrationWork)},
                  {"\\<Mzdy", listField("mzstr", settings_.wageCentres), "Kód režie na kartu",
                   workField("kodmz", settings_.wageWork)},
              }},
        Form{
            {"Rozpustit barvy od \\<data", field("oddata", oddata_), "do data", field("dodata", dodata_)},
        },
        Buttons{spacer(), button("Command2", "\\<Provést", [this] { run(); }),
                button("Command1", "S\\<končit", [this] { close(); }).asCancel().withoutValidation()},
    };
}

// Each refusal returns without closing, so the entries stay in the window for another try.
void korvarezie::run() {
    // An empty day would pool every posting and every receipt ever made.
    if (oddata_.isEmpty() || dodata_.isEmpty() || !(oddata_ < dodata_)) {
        // The start must lie strictly before the end, so a period from the 5th to the 5th is
        // refused too.
        Chyba("KORVA", badRangeMessage);
        return;
    }
    if (lokace_.trimmed().isEmpty()) {
        Chyba("KORVA", noLocationMessage);
        return;
    }
    const std::unique_ptr<InstalledFunction> function = InstalledFunction::find(weightFunction, Unit::current().firm().folder());
    if (!function) {
        Chyba("KORVA", noWeightMessage);
        return;
    }
    // This holds `function` by reference and so must not be used after `run()` returns.
    const CardWeight weight = [&](const Decimal& cards, const QString& unitPrefix) {
        return function->call({Value(cards), Value(unitPrefix)}).number();
    };
    const OverheadRun spreading{oddata_, dodata_, lokace_.trimmed(), settings_};
    SpreadOutcome outcome;
    {
        // The inner block ends this scope before a message is shown or the window closes, so the
        // working date is set for the spreading alone.
        const WorkingDateScope booking(writeOffDate(oddata_, dodata_));
        // The audit entry waits until the divisors are checked, so a run that ends in `NoCosts`
        // leaves none.
        outcome = spreadOverheads(Unit::current(), spreading, weight, [&] {
            appendPeriodAudit("ODPIS REZIE", oddata_, dodata_);
        });
    }
    // `NothingMade` gets no message and closes the window just as `Spread` does.
    if (outcome == SpreadOutcome::NoCosts) {
        Chyba("KORVA", noCostsMessage);
        return;
    }
    close();
}

} // namespace tavelorn
