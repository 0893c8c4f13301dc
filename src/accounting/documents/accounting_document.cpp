#include "accounting/documents/accounting_document.h"

#include "core/access/rights.h"
#include "documents/fields/header/document_buttons.h"
#include "documents/posting/posting_window.h"
#include "handles/sypohb.h"

namespace tavelorn {
namespace {

constexpr int purposeMissing = 13; ///< ULOZENI 13

} // namespace

CheckResult checkPurpose(EditedDocument& document) {
    return document.header()[sypohb::prkod].isEmpty() ? purposeMissing : 0;
}

DocumentSaving uddoklad01::accountingSaving() {
    DocumentSaving saving = DocumentSaving::standard();
    for (DocumentCheck& check : saving.checks)
        if (check.name == "kontrdoklad")
            check.run = [](EditedDocument& document) {
                document.povprkod =
                    false; // the purpose code stands where a partner would, and has its own check
                return kontrdoklad(document);
            };
    saving.addCheckAfter("kontrdoklad", {"ucel", &checkPurpose});
    return saving;
}

Control& uddoklad01::rateField(std::function<bool()> foreign) {
    Control& rate = headerControl("kurzmn", "dokkurzmn");
    if (auto* box = dynamic_cast<TextBox*>(&rate))
        box->mask("99999999.999");
    rate.setVisible(std::move(foreign));
    return rate;
}

Layout uddoklad01::headerPages() {
    const auto foreign = [this] { return hasDocument() && record()[sypohb::mena] != unit().homeCurrency(); };
    const auto posted = [this](const QString& name, Field<Decimal> sum) -> Control& {
        return computed(name, [this, sum]() -> Value { return hasDocument() ? record()[sum] : Decimal(); })
            .mask("999 999 999.99");
    };
    return Form{
        {"Kód úč\\<elu", headerField("prkod"), "\\<Datum plnění", headerField("phdat", "dokphdat")},
        {"\\<Popis", headerField("popis").stretch(1)},
        {"Zodpovídá", headerField("zodpoved")},
        {"Dokladová \\<měna", headerField("mena", "dokmena"), "Kurz vůči účetní měně", rateField(foreign)},
        {"Zaúčtováno na Má dáti", posted("mdcastka", sypohb::mdcastka), "Zaúčtováno na Dal",
         posted("dalcastka", sypohb::dalcastka)},
        {"Zbývá zaúčtovat", posted("nevyrov", sypohb::nevyrov)},
    };
}

Layout uddoklad01::actions() {
    detdoklbutt& links = field<detdoklbutt>("detail");
    links.kontace = true;
    links.setVisible([this] { return !editace(); });
    return links;
}

void uddoklad01::akce() {
    KontDokl(document().number(), publicName());
}

bool uddoklad01::offersAction() const {
    return zobrakci && Ispris("KONTUJ", placeOf(unit()));
}

} // namespace tavelorn
