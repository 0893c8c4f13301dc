#include "service/register/service_invoicing.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "documents/filling/follow_up.h"
#include "documents/filling/intervention_types.h"
#include "documents/framework/basedoklad.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/sztypy.h"
#include "platform/forms/window.h"
#include "ui/dialogs/value_pick.h"

namespace tavelorn {
namespace {

const QString choiceTitle = "Výběr typu fakturace";

bool namesInvoicing(const Record& type) {
    return !type[sztypy::fmodul].isEmpty() && !type[sztypy::fjednno].isEmpty();
}

/// The module and unit that the document's intervention type invoices in; empty when it names none.
QString seriesOfType(const Unit& unit, const Record& header) {
    std::optional<Cursor> types = interventionTypes(unit);
    if (!types || header[sypohb::fdoklad].isEmpty() || !types->seek(header[sypohb::fdoklad]) ||
        !namesInvoicing(types->record()))
        return {};
    return (*types)[sztypy::fmodul] + (*types)[sztypy::fjednno];
}

/// The units of the module that the service unit invoices in.
QString chosenUnit(const Unit& unit) {
    const QString module = unit.row()[syjedn::omodul];
    if (module.trimmed().isEmpty())
        return {};
    Cursor units = unit.open(syjedn::table, "jednno");
    units.setRange({module});
    const std::optional<Record> chosen = vyberzcisl::chooseRow(
        std::move(units), {.fields = {"MODUL", "JEDNNO", "NAZEV"}, .title = choiceTitle});
    return chosen ? (*chosen)[syjedn::modul] + (*chosen)[syjedn::jednno] : QString();
}

/// The intervention types that name where they are invoiced.
QString chosenType(const Unit& unit) {
    std::optional<Cursor> types = interventionTypes(unit);
    if (!types)
        return {};
    types->setTest(&namesInvoicing);
    const std::optional<Record> chosen = vyberzcisl::chooseRow(
        std::move(*types), {.fields = {"POPIS", "FMODUL", "FJEDNNO"}, .title = choiceTitle});
    return chosen ? (*chosen)[sztypy::fmodul] + (*chosen)[sztypy::fjednno] : QString();
}

std::optional<Record> headerOf(const Unit& unit, const DocumentNumber& document) {
    Cursor headers = openHeaders(unit);
    if (!headers.seek(document))
        return std::nullopt;
    return headers.record();
}

std::shared_ptr<Window> invoiceInto(const DocumentNumber& document, const QString& series,
                                    const QString& calling) {
    if (series.trimmed().size() < 4)
        return nullptr;
    // An invoice of that unit that is being written already came from another job; it is not shown in
    // place of this job's, which is refused with SYSTEM 1 until that one is saved or closed.
    std::shared_ptr<Window> made =
        GENDOKLAD({.source = document, .kind = "UC", .series = series, .refusesOpenSeries = true}, calling);
    // The job stays locked while its invoice is written, and is let go however the invoice's window closes,
    // so that an invoice abandoned unsaved leaves nobody else unable to change the job.
    if (auto* invoice = dynamic_cast<basedoklad*>(made.get()))
        invoice->holdSourceLock(document);
    return made;
}

} // namespace

std::shared_ptr<Window> UCTUJSERVIS(const DocumentNumber& document, const QString& calling) {
    const std::optional<Unit> unit = Unit::of(session().firm(), document);
    const std::optional<Record> header = unit ? headerOf(*unit, document) : std::nullopt;
    if (!header)
        return nullptr;
    // The invoice is made in the service unit's context, which the user finds as it was afterwards.
    const UnitScope current(*unit);
    const RightPlace place = placeOf(*unit);
    QString series = Ispris("FADLETYPU", place) ? QString() : seriesOfType(*unit, *header);
    if (Ispris("FAKTJINE", place)) {
        if (const QString chosen = chosenUnit(*unit); !chosen.isEmpty())
            series = chosen;
    } else if (series.isEmpty()) {
        series = chosenType(*unit);
    }
    return invoiceInto(document, series, calling);
}

std::shared_ptr<Window> invoiceByType(const DocumentNumber& document, const QString& calling) {
    const std::optional<Unit> unit = Unit::of(session().firm(), document);
    const std::optional<Record> header = unit ? headerOf(*unit, document) : std::nullopt;
    if (!header)
        return nullptr;
    const UnitScope current(*unit);
    return invoiceInto(document, seriesOfType(*unit, *header), calling);
}

} // namespace tavelorn
