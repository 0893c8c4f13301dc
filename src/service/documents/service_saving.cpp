#include "service/documents/service_saving.h"

#include "core/writes/row_writes.h"
#include "documents/framework/item_operations.h"
#include "documents/framework/long_texts.h"
#include "documents/posting/document_postings.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/ucproj.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "pricing/lines/volume_discount.h"
#include "service/items/person_item.h"
#include "service/items/work_log.h"

namespace tavelorn {
namespace {

bool makesProjects(const Unit& unit) {
    return unit.row()[syjedn::editvyrno];
}

CheckResult offerVolumeDiscount(EditedDocument& document) {
    if (!document.hasCopies() || !KONTRDOKLSLEV(document.unit(), document.header(), document.items()))
        return 0;
    document.sumTotals();
    return 0;
}

void addProject(EditedDocument& document, const QString& project, const QString& description) {
    Cursor projects = document.unit().open(ucproj::table, "projekt");
    if (projects.seek(project))
        return;
    const Record& header = document.header();
    const QString told = description.isEmpty() ? QString(header[sypohb::prkod]).trimmed() + " " +
                                                     QString(header[sypohb::doklno]).trimmed()
                                               : description;
    Record row = projects.newRecord();
    row.set(ucproj::projekt, project).set(ucproj::popis, told).set(ucproj::prkod, header[sypohb::prkod]);
    stampCreated(row);
    MainIns(projects, row);
}

/// A new intervention's variable symbol is its unit and serial. Under `editvyrno` a missing project is made
/// too, and then the symbol is the serial even where one was typed, so that symbol and project agree.
void completeNewIntervention(EditedDocument& document, SaveOutcome& outcome) {
    Record& header = document.header();
    const bool needsProject = makesProjects(document.unit()) && header[sypohb::projekt].isEmpty();
    if (!outcome.isNew || (!header[sypohb::vsymbol].isEmpty() && !needsProject))
        return;
    header.set(sypohb::vsymbol, document.number().padded().mid(2, 10));
    QString description;
    if (needsProject)
        header.set(sypohb::projekt, newServiceProject(document, description));
    Cursor headers = openHeaders(document.unit());
    if (headers.seek(document.number()))
        header = MainEdit(headers, header, WriteContext(document.unit()));
    if (needsProject)
        addProject(document, header[sypohb::projekt], description);
}

/// Layout 02 numbers only a symbol that is missing, and registers the project that the document names, never
/// one that the user did not give.
void completeNewAccessoriesIntervention(EditedDocument& document, SaveOutcome& outcome) {
    Record& header = document.header();
    if (!outcome.isNew || !header[sypohb::vsymbol].isEmpty())
        return;
    header.set(sypohb::vsymbol, document.number().padded().mid(2, 10));
    Cursor headers = openHeaders(document.unit());
    if (headers.seek(document.number()))
        header = MainEdit(headers, header, WriteContext(document.unit()));
    if (makesProjects(document.unit()) && !header[sypohb::projekt].isEmpty())
        addProject(document, header[sypohb::projekt], {});
}

/// Each item keeps the invoiced figures of the store unless they were changed since the copy was made, so
/// that an invoice that another user wrote meanwhile is not undone.
void writeEventItems(EditedDocument& document, SaveOutcome& outcome) {
    document.entersAllInvoicedSums();
    outcome.items = document.saveItems();
}

} // namespace

QString newServiceProject(const EditedDocument& document, QString& description) {
    const QString serial = document.number().padded().mid(2, 10);
    const QString function = document.unit().row()[syjedn::vyrnofce].trimmed();
    if (function.isEmpty())
        return serial;
    const Scope lent{{"_projpopis", QString()}};
    const QString made = registry().call(function).text().trimmed();
    const Value told = lent["_projpopis"];
    description = told.isEmpty() ? QString() : told.text().trimmed();
    return made.isEmpty() ? serial : made;
}

DocumentSaving serviceSaving(bool claim, bool allTexts, bool event, bool accessories) {
    DocumentSaving saving = DocumentSaving::standard();
    if (!claim) {
        if (allTexts)
            saving.checks.insert(saving.checks.begin(), {"KONTRDOKLSLEV", &offerVolumeDiscount});
        if (accessories) {
            saving.addInTransactionAfter("kontace", {"cislovani", &completeNewAccessoriesIntervention});
        } else {
            // The save makes the project that the unit asks for, so its absence refuses nothing.
            const auto header =
                std::ranges::find_if(saving.checks, [](const auto& c) { return c.name == u"kontrdoklad"; });
            header->run = [](EditedDocument& document) {
                return kontrdoklad(document, !makesProjects(document.unit()));
            };
            saving.addInTransactionAfter("kontace", {"cislovani", &completeNewIntervention});
        }
    }
    if (allTexts)
        saving.addStepAfter("popisy", {"texty", [claim](EditedDocument& document, SaveOutcome&) {
                                           ulozdesc(document, " ", 6, 4,
                                                    logsWork(document.unit()) ? TextStorage::Whole
                                                                              : TextStorage::Derived);
                                           ulozdesc(document, "B", 11);
                                           if (!claim)
                                               ulozdesc(document, "C", 16);
                                       }});
    else if (event)
        saving.addStepAfter(
            "popisy", {"texty", [](EditedDocument& document, SaveOutcome&) { ulozdesc(document, "C", 16); }});
    // The persons that items stand for are written once their items are.
    saving.addStepAfter("polozky", {"osoby", [](EditedDocument& document, SaveOutcome& outcome) {
                                        savePersons(document, outcome.items);
                                    }});
    saving.addStepAfter("osoby", {"saldo", [](EditedDocument& document, SaveOutcome&) {
                                      KontujISaldo(document.unit().firm(), document.number());
                                  }});
    // An event's items are written with its header, and so are all there or none.
    if (event) {
        const auto items =
            std::ranges::find_if(saving.afterHeader, [](const auto& s) { return s.name == u"polozky"; });
        saving.afterHeader.erase(items);
        saving.inTransaction.push_back({"polozky", &writeEventItems});
    }
    // The first state's action may read the items and texts, so it comes after them.
    const auto state =
        std::ranges::find_if(saving.afterHeader, [](const auto& s) { return s.name == u"stav"; });
    SaveStep initial = *state;
    saving.afterHeader.erase(state);
    saving.afterHeader.push_back(std::move(initial));
    return saving;
}

} // namespace tavelorn
