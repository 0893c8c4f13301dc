#include "ui/dialogs/price_questions.h"

#include "platform/forms/forms.h"

namespace tavelorn {

ValueQuestion::ValueQuestion(const QString& caption, const Value& unanswered) {
    setCaption(caption);
    setModal(true);
    setClosable(false);
    setResult(unanswered);
}

Layout ValueQuestion::around(const QString& prompt, Control& box) {
    return Column{
        Form{{prompt, box}},
        Buttons{button("akce", "\\<Potvrď", [this, &box] { close(box.value()); }).asDefault(),
                closeButton("konec", "S\\<končit")},
    };
}

std::optional<Decimal> vratslevu::ask() {
    const Value sleva = create<vratslevu>()->show();
    return sleva.is(ValueType::Number) ? std::optional(sleva.number()) : std::nullopt;
}

vratslevu::vratslevu() : ValueQuestion("Hromadná aktualizace slevy", false) {
    method("vratslevu", [this] { return show(); });
}

Layout vratslevu::layout() {
    return around("Zadejte slevu pro aktualizaci cen",
                  field("aktsleva").initially(0).mask("999.99").range(0, 999.99_d));
}

Date vratdatum::ask(Date proposed) {
    return create<vratdatum>(proposed)->show().date();
}

vratdatum::vratdatum(Date proposed) : ValueQuestion("Datum aktualizace cen", Date()), proposed_(proposed) {
    method("vratdatum", [this] { return show(); });
}

Layout vratdatum::layout() {
    return around("Zadejte datum pro aktualizaci cen", field("aktdatum").initially(proposed_));
}

} // namespace tavelorn
