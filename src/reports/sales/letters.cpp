#include "reports/sales/sales.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/look_ups/code_lists.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/syupom.h"
#include "handles/uckohb.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"
#include "platform/values/record.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

// A switch lives from the before-print formula of one print to its after-print formula, and says whether
// the user wants the letters of that print recorded.
const QString remindersSwitch = "zapisupominku";
const QString infoDateSwitch = "zapisinfdat";
const QString penaltiesSwitch = "zapispenale";

constexpr Field<Date> infdat{"INFDAT"};

/// A preview sends nothing, so it is not asked about: the print that follows it asks.
bool askedToRecord(const QString& name, int question) {
    const std::optional<Value> previewing = variables::find("_tisk_nahled");
    const bool answer = !(previewing && previewing->logical()) && Chyba("SYSTEM", question);
    variables::publish({name, answer});
    return answer;
}

bool switchedOn(const QString& name) {
    const std::optional<Value> value = variables::find(name);
    return value && value->is(ValueType::Logical) && value->logical();
}

Unit unitOfDocument(const DocumentNumber& document) {
    return Unit::of(session().firm(), document).value_or(Unit::current());
}

/// Counts one more reminder on the header and adds it to the history, when the partner's overdue debts
/// reach the credit limit. The pair is written together, so a count never lacks its history row.
void recordReminder(const DocumentNumber& document) {
    const Unit unit = unitOfDocument(document);
    GuardedTransaction transaction(unit.firm());
    Cursor headers = openHeaders(Unit::current());
    if (!headers.seek(document))
        return;
    if (!KONTRKREDIT(unit, document.text().left(2), headers[sypohb::prkod]))
        return;
    const int count = headers[sypohb::upomin] + 1;
    const Date day = session().gdatum;
    headers.update({{sypohb::upomin, count}, {sypohb::udatum, day}}, WriteContext(unit, document));
    Unit::current()
        .open(syupom::table)
        .insert({{syupom::doklad, document},
                 {syupom::upomin, count},
                 {syupom::udatum, day},
                 {syupom::zadaval, session().gaktjmeno},
                 {syupom::datzada, Clock::now()}},
                WriteContext(unit, document));
    transaction.commit();
}

/// Asks whether to record the reminders of this print and records one for every document of the report.
bool GENUPOMDOTAZ() {
    if (!askedToRecord(remindersSwitch, 122))
        return true;
    const QString selected = workAreas::selected();
    if (selected.isEmpty())
        return true;
    std::vector<DocumentNumber> documents;
    for (const Record& row : workAreas::get(selected).clone().all())
        documents.push_back(DocumentNumber(row.value("DOKLAD").text()));
    for (const DocumentNumber& document : documents)
        recordReminder(document);
    return true;
}

bool RMUPOMDOTAZ() {
    variables::release(remindersSwitch);
    workAreas::close("DocNeuhrUpom");
    return true;
}

QString ZAPISUPOMINKU(const QString& document) {
    if (switchedOn(remindersSwitch))
        recordReminder(DocumentNumber(document));
    return {};
}

bool GENINFDDOTAZ() {
    askedToRecord(infoDateSwitch, 122);
    return true;
}

bool RMINFDDOTAZ() {
    variables::release(infoDateSwitch);
    return true;
}

/// The devices are those of the module and unit that the service module's settings name.
QString ZAPISINFDAT(const QString& serial) {
    if (!switchedOn(infoDateSwitch))
        return {};
    const RightPlace service{.module = "SZ"};
    const QString module = upper(IsprisText("CISLMODUL", service).trimmed());
    const QString set = IsprisText("CISLJEDN", service).trimmed();
    const QString table =
        (module.isEmpty() ? "SZ" : module) + "CISL" + (set.isEmpty() ? session().currentUnit("SZ") : set);
    Database& firm = session().firm();
    if (!firm.has(table))
        return {};
    GuardedTransaction transaction(firm);
    Cursor devices = firm.open(table, "vcislo");
    if (devices.seek(serial))
        devices.update({{infdat, session().gdatum}}, WriteContext(Unit::current()));
    transaction.commit();
    return {};
}

bool GENPENALDOTAZ() {
    askedToRecord(penaltiesSwitch, 123);
    return true;
}

bool RMPENALDOTAZ() {
    variables::release(penaltiesSwitch);
    return true;
}

/// The day of the document's last payment: its open item is the document's own number on its account.
std::optional<Date> lastPayment(const Record& header) {
    std::optional<Date> last;
    Cursor lines = Unit::current().open(uckohb::table, "saldono");
    for (const Record& line : lines.startingWith(header[sypohb::ucetno], header[sypohb::doklad])) {
        if (line[uckohb::pricina] == "Z" && (!last || line[uckohb::datum] > *last))
            last = line[uckohb::datum];
    }
    return last;
}

/// Marks a document that was paid after its due date with the penalty rate that the layout passes.
QString ZAPISPENALE(const QString& document, Decimal rate) {
    if (!switchedOn(penaltiesSwitch))
        return {};
    const DocumentNumber number(document);
    const Unit unit = unitOfDocument(number);
    GuardedTransaction transaction(unit.firm());
    Cursor headers = openHeaders(Unit::current());
    if (!headers.seek(number))
        return {};
    const std::optional<Date> paid = lastPayment(headers.record());
    const bool late = paid && headers[sypohb::spldat] < *paid;
    if (late && (headers[sypohb::castka] * rate).rounded(2) > 0)
        headers.update({{sypohb::penaliz, true}, {sypohb::penale, rate}}, WriteContext(unit, number));
    transaction.commit();
    return {};
}

} // namespace

void registerLetters(Registry& names) {
    names.routine("GENUPOMDOTAZ", &GENUPOMDOTAZ);
    names.routine("RMUPOMDOTAZ", &RMUPOMDOTAZ);
    names.routine("ZAPISUPOMINKU", &ZAPISUPOMINKU);
    names.routine("GENINFDDOTAZ", &GENINFDDOTAZ);
    names.routine("RMINFDDOTAZ", &RMINFDDOTAZ);
    names.routine("ZAPISINFDAT", &ZAPISINFDAT);
    names.routine("GENPENALDOTAZ", &GENPENALDOTAZ);
    names.routine("RMPENALDOTAZ", &RMPENALDOTAZ);
    names.routine("ZAPISPENALE", &ZAPISPENALE);
}

} // namespace tavelorn
