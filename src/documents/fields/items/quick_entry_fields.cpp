#include "documents/fields/items/quick_entry_fields.h"

#include "core/access/rights.h"
#include "handles/sypohb.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {
namespace {

const int codeLength = 15;

/// The nearest control of that name in the containers around `control`: the boxes of quick entry stand
/// together, each maybe in a row of its own.
Control* besides(const Control& control, const QString& name) {
    for (Control* container = control.parent(); container; container = container->parent()) {
        if (Control* found = container->find(name))
            return found;
    }
    return nullptr;
}

/// The goods list, for a code that is nowhere; the chosen code comes back into the box, which checks it.
void pickGoods(Control& box, const EditedDocument& document, const QString& typed) {
    const Session& now = session();
    const CodeListCall call{.code = "SKCISL",
                            .caption = "Číselník zboží",
                            .unit = now.gskciakt.isEmpty() ? now.gskakt : now.gskciakt,
                            .tag = "KOD",
                            .editor = "SKCZED",
                            .target = box.path() + ".value",
                            .keyField = "KOD",
                            .start = typed,
                            .date = document.header()[sypohb::phdat],
                            .location = now.gsklokace};
    if (registry().hasClass("SKCISL"))
        GENCISLCLAS("SKCISL", call);
    else if (registry().hasClass("sycisl"))
        GENCISL(call);
}

} // namespace

dokpolkod::dokpolkod() {
    upper();
    length(codeLength);
}

QuickEntry* dokpolkod::quickEntry() {
    if (!quick_) {
        EditedDocument* document = documentOf(window());
        if (!document)
            return nullptr;
        quick_.emplace(*document);
        quick_->openItem = openItem_;
        quick_->quantityRules = quantityRules_;
    }
    return &*quick_;
}

Control* dokpolkod::sibling(const QString& name) const {
    return besides(*this, name);
}

Verdict dokpolkod::check() {
    const QString typed = value().as<QString>();
    QuickEntry* quick = quickEntry();
    if (typed.isEmpty() || !quick)
        return true;
    Control* quantity = sibling("polmnoz");
    if (Control* sums = sibling("polakt"))
        quick->sumsEqualGoods = sums->value().logical();
    const Decimal pieces =
        quantity && !quantity->value().isEmpty() ? quantity->value().as<Decimal>() : Decimal(1);

    const QuickResult result = enterCode(*quick, typed, pieces);
    setValue(QString());
    if (quantity)
        quantity->setValue(Decimal(1));
    quick->document.items().bottom();
    if (result == QuickResult::NotFound) {
        pickGoods(*this, quick->document, typed);
        return false;
    }
    return Ispris("MNPREDKOD", placeOf(quick->document.unit())) ? Verdict(true) : Verdict(false);
}

dokpolmnoz::dokpolmnoz() {
    mask("99999999.999");
    setValue(Decimal(1));
}

Verdict dokpolmnoz::check() {
    auto* code = dynamic_cast<dokpolkod*>(besides(*this, "polkod"));
    QuickEntry* quick = code ? code->quickEntry() : nullptr;
    // Before the first code there is nothing to go on with: what was typed is the quantity of the next code.
    if (!quick || value().isEmpty() ||
        enterQuantity(*quick, value().as<Decimal>()) == QuickResult::Nothing)
        return -1;
    setValue(Decimal(1));
    quick->document.items().bottom();
    return -1;
}

Layout quickEntryFields(std::function<void(const Record& prepared)> openItem, Live<bool> showsIssuer,
                        QuickEntry::QuantityRules rules) {
    auto& code = field<dokpolkod>("polkod").opensItem(std::move(openItem)).quantityRules(rules);
    auto& quantity = field<dokpolmnoz>("polmnoz");
    auto& sums = field<CheckBox>("polakt").caption("Sčít\\<at množství zásob se shodným kódem");
    sums.setValue(true);
    // The header's UCEL means something else; who issued the goods is kept by the box alone.
    TextBox& issuer = field("ucel").length(30);
    issuer.bind(Binding::none());
    Row issuedBy{"Vyskladnil", Row{issuer, spacer()}};
    issuedBy.visible(std::move(showsIssuer));
    return Form{{"Kód záso\\<by", Row{code, "M\\<nožství", quantity, sums, spacer()}}, issuedBy};
}

} // namespace tavelorn
