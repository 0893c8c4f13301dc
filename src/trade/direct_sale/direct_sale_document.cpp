/*
 * Gives the counter layouts their shared parts, then builds the plain document on them. A document
 * enters through nactinova when it is begun or nactidata when it is loaded; both call the base
 * first, then decide whether the quick entry shows and copy the header's direction into the
 * choice. The direction lives in two header flags, ucstr for money and skstr for goods, and the
 * choice writes them as opposites. Saving starts from the standard steps and adds to them by name,
 * so the order of those additions matters.
 */
#include "trade/direct_sale/direct_sale_document.h"

#include "core/access/edit_lock.h"
#include "documents/fields/header/date_controls.h"
#include "documents/fields/header/document_buttons.h"
#include "documents/fields/items/quick_entry_fields.h"
#include "documents/framework/item_grid.h"
#include "documents/posting/posting_window.h"
#include "handles/sypohb.h"
#include "trade/common/invoice_saving.h"

namespace tavelorn {
DocumentSaving DirectSaleDocument::directSaleSaving() {
    DocumentSaving saving = DocumentSaving::standard();
    // Inserted at the front, so the volume discount is checked ahead of the standard checks.
    saving.checks.insert(saving.checks.begin(), {"KONTRDOKLSLEV", &checkVolumeDiscount});
    // A counter document has no description texts of its own.
    std::erase_if(saving.afterHeader, [](const SaveStep& step) { return step.name == u"popisy"; });
    saving.addStepAfter("polozky", {"zdroje", [](EditedDocument& document, SaveOutcome&) {
                                        UnLockSD(document.unit(), "UCHB", document.number());
                                    }});
    // Placed by the name of the step added just above, so that one has to be added first.
    saving.addStepAfter("zdroje", {"datumkontace", [](EditedDocument& document, SaveOutcome&) {
                                       dateItemPostings(document, {"B", "G"}, sypohb::phdat);
                                   }});
    return saving;
}

DirectSaleDocument::DirectSaleDocument(const DocumentCall& call) : TradeDocument(call) {
    // Reads as zero while the window holds no document.
    property({"nezaokrdoklcena",
              [this] { return hasDocument() ? document().totals.nezaokrdoklcena : Decimal(); }, nullptr});
}

bool DirectSaleDocument::initmodul() {
    // A layout may lack the issue date, as the keypad screen's header does, so a missing field is
    // passed over.
    if (auto* issued = find<dokvystdat>("vystdat"))
        issued->alsoTaxPoint();
    return TradeDocument::initmodul();
}

void DirectSaleDocument::nactinova() {
    TradeDocument::nactinova();
    const Record& header = record();
    quickEntryShown_ = !header[sypohb::skstr];
    // The choice has no binding, so loading fills it: 1 when ucstr is set, otherwise 2. A layout
    // without the choice is skipped.
    if (Control* direction = find("ucstrana"))
        direction->setValue(header[sypohb::ucstr] ? 1 : 2);
}

void DirectSaleDocument::nactidata() {
    TradeDocument::nactidata();
    // Also clears the flag left by a sale begun earlier in the same window.
    quickEntryShown_ = false;
    if (Control* direction = find("ucstrana"))
        direction->setValue(record()[sypohb::ucstr] ? 1 : 2);
}

Control& DirectSaleDocument::directionChoice() {
    auto& choice = field<OptionGroup>("ucstrana")
                       .options({"Příjem peněz (prodej)", "Výdej peněz (nákup)"})
                       .horizontal()
                       .enabled([this] { return editace() && may("ZMENUCSTR"); })
                       .when([this] { return editace() && !document().hasLiveItems(); })
                       .changed([this] {
                           // Option 1 gives ucstr true and skstr false, money in and goods out;
                           // option 2 gives the reverse.
                           const bool in = control("ucstrana").value().as<int>() == 1;
                           record().set(sypohb::ucstr, in).set(sypohb::skstr, !in);
                       });
    // One choice stands for two header fields, so the handler above writes them and the two load
    // methods read them back.
    choice.bind(Binding::none());
    return choice;
}

Layout DirectSaleDocument::quickEntry(bool keypad) {
    Column entry{quickEntryFields([this](const Record& prepared) { openItem(prepared); }, false,
                                  {.freeStockInFull = true, .callsHook = keypad})};
    // The flag alone is not enough: it stays set until another document is begun or loaded, so
    // editace() hides the entry once editing ends.
    entry.visible([this] { return quickEntryShown_ && editace(); });
    return entry;
}

Control& DirectSaleDocument::discountField() {
    return headerControl("slevproc", "dokslevproc");
}

Control& DirectSaleDocument::roundingBox() {
    return field<CheckBox>("prrozl").caption("Zaokrouhlit doklad").enabled([this] { return editace(); });
}

Grid& DirectSaleDocument::itemList() {
    return make<ItemGrid>(unit(), "01").named("polozky").over(shownItems());
}

Layout DirectSaleDocument::runningTotals() {
    // The base is named explicitly because the layouts override totals() to call this method; a
    // plain totals() here would call itself without end.
    return Row{basedoklad::totals(), roundingBox()};
}

// The plain document

ppdoklad01::ppdoklad01(const DocumentCall& call) : DirectSaleDocument(call) {
    zobrakci = true;
}

Layout ppdoklad01::headerPages() {
    detdoklbutt& links = headerButton<detdoklbutt>("detail");
    links.pozadavky = links.kontace = links.faktury = links.dodavky = true;
    links.setVisible([this] { return !editace(); });
    return Form{
        {"Měna", headerField("mena", "dokmena"), "Kurz vůči účetní měně", headerField("kurzmn", "dokkurzmn")},
        {"Středisko", headerField("stredisko", "dokstredisko"), "Projekt",
         headerField("projekt", "dokprojekt")},
        {"Komentář", headerField("popis"), links},
    };
}

void ppdoklad01::nactinova() {
    DirectSaleDocument::nactinova();
    document().povprkod = false;
}

void ppdoklad01::nactidata() {
    // Cleared before the base loads, so the loading already runs with it off; for a new document
    // it is cleared after the base call.
    document().povprkod = false;
    DirectSaleDocument::nactidata();
}

void ppdoklad01::akce() {
    KontDokl(document().number(), publicName());
}

// The posting window is shown to everyone, and opened only by whoever may post by hand.
bool ppdoklad01::mayAct() const {
    return may("KONTUJ");
}

} // namespace tavelorn
