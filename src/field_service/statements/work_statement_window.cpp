/*
 * Offers the missing statement days of one cost centre in a grid and stores them together. prepare
 * settles the cost centre, and init fills days_, a working copy made from the statement table,
 * with one row for each missing day, or gives up when there is none. The grid edits that copy;
 * uloz has refuseRow check it and then writes it back to statements_ through SaveDoc. vratzmenu
 * waits until the window closes and reports zmena_, which is set only after a successful save.
 */
#include "field_service/statements/work_statement_window.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "core/writes/working_copy.h"
#include "core/writes/write_back.h"
#include "field_service/statements/statement_days.h"
#include "field_service/statements/statement_messages.h"
#include "handles/row_marks.h"
#include "handles/syjedn.h"
#include "handles/syvyka.h"
#include "platform/forms/controls/text_box.h"
#include "platform/forms/lists/combo_box.h"
#include "platform/forms/lists/grid.h"
#include "platform/formula/variables.h"
#include "ui/windows/captions.h"

#include <set>

namespace tavelorn {
namespace {

namespace msg = statement_messages;

constexpr Color red{255, 0, 0};

/// The kinds of day by their codes "0" to "7".
const char* const kindsOfDay[]{"Servis",         "Bez servisu", "Volno",          "Dovolená",
                               "Náhradní volno", "Nemocenská",  "Služební cesta", "Zkrácená prac.doba"};

QString kindText(const QString& code) {
    bool isNumber = false;
    const int kind = code.trimmed().toInt(&isNumber);
    // A code that is not a number from 0 to 7 gives an empty text, so a row without a kind shows a
    // blank cell and the array is not read past its end.
    return isNumber && kind >= 0 && kind < int(std::size(kindsOfDay)) ? QString::fromUtf8(kindsOfDay[kind])
                                                                      : QString();
}

Items kindItems() {
    Items items;
    for (int kind = 0; kind < int(std::size(kindsOfDay)); ++kind)
        items.add({Value(QString::number(kind)), Value(QString::fromUtf8(kindsOfDay[kind]))});
    return items;
}

QString currentUnitsCentre() {
    const QString module = session().gmodul;
    const std::optional<Unit> unit = Unit::find(session().firm(), module, session().currentUnit(module));
    return unit ? QString(unit->row()[syjedn::stredisko]).trimmed() : QString();
}

} // namespace

std::shared_ptr<prvykaz> prvykaz::prepare(const QString& name, Date statementDate,
                                          const QString& costCentre) {
    const QString own = IsprisText("STREDISKO", {.module = "UC"}).trimmed();
    // The setting works as a prefix: with 12, centre 1203 is accepted and centre 1302 gives null.
    // A blank centre is not tested, as it is filled in below.
    if (!costCentre.trimmed().isEmpty() && !costCentre.trimmed().startsWith(own))
        return nullptr;
    const QString centre = costCentre.trimmed().isEmpty() ? currentUnitsCentre() : costCentre.trimmed();
    return Window::create<prvykaz>(name, statementDate, centre);
}

// days_ is made from statements_, so statements_ must stay declared before days_ in the class:
// members are initialised in the order of their declaration.
prvykaz::prvykaz(const QString& name, Date statementDate, QString costCentre)
    : mainform("Pracovní výkaz", name), statementDate_(statementDate), costCentre_(std::move(costCentre)),
      statements_(openTable(syvyka::table, "datum")), days_(MkDoc(statements_)) {}

bool prvykaz::init() {
    const Date limit =
        statementLimit(statementDate_, session().gdatum, Ispris("VYKAKTDAT", {.module = "SY"}));
    const std::vector<Date> days = missingDays(statements_, costCentre_, limit, [](int count) {
        // Lends the count to the message as `dnu`; the scope has to live until Chyba returns.
        const Scope lent{{"dnu", Value(count)}};
        return Chyba(msg::group, msg::manyDays);
    });
    if (days.empty())
        return false;
    int position = 0;
    // The new rows get the distinct negative numbers -101, -102 and so on, so that no two of them
    // share a key when SaveDoc works by NRREC.
    for (const Date day : days)
        days_.insert({{syvyka::datum, day},
                      {syvyka::stredisko, costCentre_},
                      {row_marks::zmena, true},
                      {syvyka::nrrec, -100 - ++position}});
    days_.top();
    setModal(true);
    setMaximizable(false);
    return true;
}

Layout prvykaz::layout() {
    // Makes a new spinner at each call, so the four time columns do not share one control.
    const auto hours = [this] { return &make<Spinner>().range(0, 24).mask("99.99"); };
    ComboBox& kind = make<ComboBox>();
    kind.items(kindItems()).columns({ListColumn{2}, ListColumn{18}}).shownColumn(1);
    return Column{
        grid("data")
            .over(days_)
            .lines(12)
            .columns({
                column("Den", [](const Record& row) { return Value(weekdayName(row[syvyka::datum])); })
                    .width(9),
                column("Datum", syvyka::datum).width(10).editable(),
                column("Typ", syvyka::typ)
                    .width(18)
                    .shownAs([](const Record& row) { return Value(kindText(row[syvyka::typ])); })
                    .editable(kind),
                column("Začátek doby", syvyka::zacatekpr).width(7).editable(*hours()),
                column("Konec doby", syvyka::konecpr).width(7).editable(*hours()),
                column("Začátek přesčasu", syvyka::prescasz).width(7).editable(*hours()),
                column("Konec přesčasu", syvyka::prescask).width(7).editable(*hours()),
                column("Služba", syvyka::sluzba).width(6).editable(),
                column("Komentář", syvyka::koment).width(30).stretched().editable(),
            })
            .rowColor([](const Record& row) {
                return row[syvyka::datum].dayOfWeek() == 7 ? std::optional(red) : std::nullopt;
            })
            .stretch(1),
        Buttons{spacer(), button("uloz", "\\<Uložit", [this] { uloz(); }).icon("document-save"),
                closeButton("konec", "S\\<končit").asCancel()},
    };
}

bool prvykaz::refuseRow() {
    Cursor rows = days_.clone();
    std::set<Date> seen;
    for (const Record& row : rows.all()) {
        if (const std::optional<int> refusal = refusalOf(row)) {
            Chyba(msg::group, *refusal);
            return true;
        }
        // One statement a day and cost centre, also when a date was typed over.
        const Date day = row[syvyka::datum];
        Cursor stored = statements_.clone();
        // Three cases share this message: an empty date, a date given twice in the grid, and a
        // date already stored for the centre. With rows of 4, 5 and 4 May the third row is
        // refused, because the set already holds 4 May.
        if (day.isEmpty() || !seen.insert(day).second || stored.seek(day, costCentre_)) {
            const Scope lent{{"datum", Value(day)}};
            Chyba(msg::group, msg::dayStated);
            return true;
        }
    }
    return false;
}

void prvykaz::uloz() {
    // A refused row or a failed save returns before zmena_ is set and before the window closes, so
    // the user can correct the entries and try again.
    if (refuseRow())
        return;
    if (!SaveDoc(days_, statements_, "NRREC").ok())
        return;
    zmena_ = true;
    close();
}

bool prvykaz::vratzmenu() {
    showModal();
    return zmena_;
}

} // namespace tavelorn
