/*
 * Assembles the saves of orders by taking the standard save and adding or replacing named checks
 * and steps. A new order's variable symbol and project come from its number, so they are filled in
 * within the header's transaction, after the step "kontace". The items then take the project from
 * the header. The specification and the open item of the advance come after the items. Steps share
 * the EditedDocument, and each reads what earlier ones left in its header, items or texts.
 */
#include "trade/orders/order_saving.h"

#include "core/access/rights.h"
#include "core/writes/row_writes.h"
#include "documents/framework/item_operations.h"
#include "documents/framework/long_texts.h"
#include "documents/posting/document_postings.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/ucproj.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "pricing/lines/volume_discount.h"

namespace tavelorn {
namespace {

/// The product specification: block "V", eighteen texts from the 20th on.
constexpr int specificationStart = 20, specificationCount = 17, specificationEnd = 37;

// Returns 0 on both paths, so the check's result does not tell whether a discount was given. After
// a discount the totals are summed anew before kontrnezaokrcenu gets the document.
CheckResult offerVolumeDiscount(EditedDocument& document) {
    if (!document.hasCopies() || !KONTRDOKLSLEV(document.unit(), document.header(), document.items()))
        return 0;
    document.sumTotals();
    kontrnezaokrcenu(document);
    return 0;
}

/// The checks of the header; where the save makes the project, the checks after the project's still run.
CheckResult checkOrderHeader(EditedDocument& document) {
    return kontrdoklad(document, !makesProjects(document.unit()));
}

/// The project of a new order: the unit's function's, else the order's unit and serial. The function may
/// describe what it made in `_projpopis`.
std::pair<QString, QString> newProject(const EditedDocument& document, const QString& serial) {
    const QString function = document.unit().row()[syjedn::vyrnofce].trimmed();
    if (function.isEmpty())
        return {serial, {}};
    // The variable exists only while this scope lives, so the description is read from it before
    // the return. A function that leaves it empty gives no description, and addProject then
    // composes one.
    const Scope lent{{"_projpopis", QString()}};
    const Value made = registry().call(function);
    const Value description = lent["_projpopis"];
    return {made.isEmpty() ? serial : made.text().trimmed(),
            description.isEmpty() ? QString() : description.text().trimmed()};
}

void addProject(EditedDocument& document, const QString& project, const QString& description) {
    Cursor projects = document.unit().open(ucproj::table, "projekt");
    // An existing project is left untouched, description included, so several orders may name the
    // same one.
    if (projects.seek(project))
        return;
    const Record& header = document.header();
    Record row = projects.newRecord();
    // Without a description the project is told by the order's partner and document number fields,
    // so "1001" and "55" give "1001 55".
    const QString told = description.isEmpty() ? QString(header[sypohb::prkod]).trimmed() + " " +
                                                     QString(header[sypohb::doklno]).trimmed()
                                               : description;
    row.set(ucproj::projekt, project).set(ucproj::popis, told).set(ucproj::prkod, header[sypohb::prkod]);
    stampCreated(row);
    MainIns(projects, row);
}

/// A new order's variable symbol is its unit and serial; where the unit makes projects, so is its project
/// unless the unit's function names another.
void completeNewDocument(EditedDocument& document, SaveOutcome& outcome, bool makingProjects) {
    Record& header = document.header();
    const bool needsProject = makingProjects && header[sypohb::projekt].isEmpty();
    // A saved order is never completed again. A new one is passed over only when it has its
    // variable symbol and needs no project.
    if (!outcome.isNew || (!header[sypohb::vsymbol].isEmpty() && !needsProject))
        return;
    // Skips the two characters of the module and takes the next ten: "AB0112345678" gives
    // "0112345678".
    const QString serial = document.number().padded().mid(2, 10);
    header.set(sypohb::vsymbol, serial);
    QString description;
    if (needsProject) {
        auto [project, told] = newProject(document, serial);
        header.set(sypohb::projekt, project);
        description = told;
    }
    Cursor headers = openHeaders(document.unit());
    // The header row is already stored at this point, so the added values need a second write,
    // still inside the same transaction. The document keeps the row that MainEdit returns.
    if (headers.seek(document.number()))
        header = MainEdit(headers, header, WriteContext(document.unit()));
    if (needsProject)
        addProject(document, header[sypohb::projekt], description);
}

void completeNewOrder(EditedDocument& document, SaveOutcome& outcome) {
    completeNewDocument(document, outcome, makesProjects(document.unit()));
}

// Only items without a project get the header's; one entered on an item stays. It has to come
// after completeNewOrder, which may be what gives the header its project.
void giveItemsProject(EditedDocument& document, SaveOutcome&) {
    const QString project = document.header()[sypohb::projekt];
    if (project.isEmpty() || !document.hasCopies())
        return;
    Cursor items = document.items().clone();
    for (const Record& row : items.all()) {
        if (!row[skpzhb::projekt].isEmpty())
            continue;
        // The row is copied before it is changed, and zmena marks the copy as changed along with
        // its new project.
        items.update(Record(row).set(skpzhb::projekt, project).set(skpzhb::zmena, true));
    }
}

void storeSpecification(EditedDocument& document, SaveOutcome&) {
    // Only a specification that was loaded is written back, so that a save without it loses none.
    if (Ispris("VSPEC", placeOf(document.unit())) && document.desc.size() >= specificationEnd)
        ulozdesc(document, "V", specificationStart, specificationCount, TextStorage::Split);
}

void keepAdvanceOpenItem(EditedDocument& document, SaveOutcome&) {
    KontujISaldo(document.unit().firm(), document.number());
}

void addAdvanceOpenItem(DocumentSaving& saving) {
    saving.addStepAfter("polozky", {"saldo", &keepAdvanceOpenItem});
}

} // namespace

void loadSpecification(EditedDocument& document) {
    if (!Ispris("VSPEC", placeOf(document.unit())))
        return;
    // The length set here is also the sign that the texts were loaded: storeSpecification writes
    // nothing back while desc has fewer than 37 entries.
    document.desc.resize(specificationEnd);
    nactidesc(document, "V", specificationStart, specificationCount, TextStorage::Split);
}

// Passing false leaves the project alone even in a unit that makes projects.
void giveVariableSymbol(EditedDocument& document, SaveOutcome& outcome) {
    completeNewDocument(document, outcome, false);
}

bool makesProjects(const Unit& unit) {
    return unit.row()[syjedn::editvyrno];
}

DocumentSaving receivedOrderSaving() {
    DocumentSaving saving = DocumentSaving::standard();
    // Placed first so that the checks after it see the items and totals as the discount left them.
    saving.checks.insert(saving.checks.begin(), {"KONTRDOKLSLEV", &offerVolumeDiscount});
    // Searched for after the insertion above, which could invalidate an iterator taken earlier. It
    // relies on the standard save having a check named kontrdoklad.
    const auto header =
        std::ranges::find_if(saving.checks, [](const auto& c) { return c.name == u"kontrdoklad"; });
    header->run = &checkOrderHeader;
    saving.addInTransactionAfter("kontace", {"cislovani", &completeNewOrder});
    saving.addStepAfter("popisy", {"projekt", &giveItemsProject});
    saving.addStepAfter("polozky", {"specifikace", &storeSpecification});
    // Hung on "specifikace", which the line before has just added, so the two lines cannot change
    // places. The order becomes items, specification, open item.
    saving.addStepAfter("specifikace", {"saldo", &keepAdvanceOpenItem});
    return saving;
}

DocumentSaving orderCaseSaving() {
    DocumentSaving saving = DocumentSaving::standard();
    saving.addInTransactionAfter("kontace", {"cislovani", &completeNewOrder});
    return saving;
}

DocumentSaving issuedOrderSaving() {
    DocumentSaving saving = DocumentSaving::standard();
    addAdvanceOpenItem(saving);
    return saving;
}

} // namespace tavelorn
