/*
 * Lays out the document under which posting lines of one account are matched, and adapts the
 * standard saving to it. The saving keeps the standard list of checks, changes how one of them
 * runs and adds one for the account. The assigned sums are only shown here; the lines themselves
 * are moved in the window that the document's action opens.
 */
#include "bank/open_items/matching_document.h"

#include "bank/open_items/assignment_window.h"
#include "documents/fields/header/document_buttons.h"
#include "documents/posting/accounting_amounts.h"
#include "handles/sypohb.h"

namespace tavelorn {
namespace {

constexpr int accountMissing = 14; ///< ULOZENI 14

} // namespace

rsdoklad01::rsdoklad01(const DocumentCall& call) : basedoklad(call) {
    zobrakci = true;
}

// The result is a message number, and 0 lets the save go on.
CheckResult checkMatchedAccount(EditedDocument& document) {
    return document.header()[sypohb::ucetno].isEmpty() ? accountMissing : 0;
}

DocumentSaving rsdoklad01::matchingSaving() {
    DocumentSaving saving = DocumentSaving::standard();
    // The check is found by name and only its function is exchanged, so it keeps its place in the
    // order of checks.
    for (DocumentCheck& check : saving.checks)
        if (check.name == "kontrdoklad")
            check.run = [](EditedDocument& document) {
                document.povprkod = false; // a purpose code stands where a partner would
                return kontrdoklad(document);
            };
    saving.addCheckAfter("ucet", {"ucetno", &checkMatchedAccount});
    return saving;
}

Layout rsdoklad01::headerPages() {
    Control& purpose = headerControl("prkod");
    // The limit to ten upper-case characters applies only if the field is a text box; another kind
    // of control is left as it is.
    if (auto* box = dynamic_cast<TextBox*>(&purpose))
        box->upper().length(10);
    Control& account = field<maincont>("ucetno");
    account.setEnabled([this] { return editace(); });
    const auto shown = [this](const QString& name, std::function<Decimal(const Record&)> part) -> Control& {
        // Zero stands in while no document is loaded, since there is no record to read. With 1500
        // assigned on one side and 1200 on the other, the difference shows 300.00.
        return computed(name, [this, part]() -> Value { return hasDocument() ? part(record()) : Decimal(); })
            .mask("999 999 999.99");
    };
    return Column{
        Form{
            {"Kód úč\\<elu", purpose, "Čísl\\<o účtu", account},
            {"\\<Popis", headerField("popis").stretch(1)},
        },
        label("Stav přiřazení :"),
        Form{
            {"Přiřazeno na má dáti", shown("uhraz", [](const Record& h) { return h[sypohb::uhraz]; }),
             "Přiřazeno na dal", shown("pouzit", [](const Record& h) { return h[sypohb::pouzit]; })},
            {"Nevyrovnáno",
             shown("nevyrovnano", [](const Record& h) { return h[sypohb::uhraz] - h[sypohb::pouzit]; })},
        },
    };
}

Layout rsdoklad01::actions() {
    detdoklbutt& links = field<detdoklbutt>("detail");
    links.platby = true;
    // The links are hidden during editing and come back when it ends.
    links.setVisible([this] { return !editace(); });
    return links;
}

void rsdoklad01::akce() {
    openAssignment(document().number());
}

} // namespace tavelorn
