#include "wire/production/check_window.h"

#include "platform/forms/forms.h"
#include "platform/forms/lists/grid.h"
#include "platform/formula/formula.h"
#include "ui/windows/captions.h"

namespace tavelorn {

qvt05::qvt05(const QString& name) : mainform("Kontrola neúplné výroby", name) {}

Layout qvt05::layout() {
    return Column{
        Form{{"Provoz", field<ComboBox>("provoz", provoz_)
                            .items(std::function<Items()>(plantChoices))
                            .columns({{10}, {20}})
                            .valid([this] { return choosePlant(), true; })}},
        grid("prehled")
            .over("QVTNEUPL")
            .columns({
                column("Provoz", Formula("PROVOZ")).width(8),
                column("Datum", Formula("DATUM")).width(10),
                column("Pracovník", Formula("TAZEC")).width(14),
                column("Vstup", Formula("IKOD")).width(14),
                column("Spec.vstupu", Formula("ISCISLO")).width(20),
                column("Výstup", Formula("OKOD")).width(14).editable(make<TextBox>()),
                column("Spec výstupu", Formula("OSCISLO")).width(20),
                column("Množství", Formula("OMNOZ")).width(10),
            })
            .lines(14)
            .stretch(1),
        Buttons{spacer(), button("oprav", "\\<Upravit", [this] { repair(); }),
                button("konec", "\\<Skončit", [this] { close(); }).asCancel()},
    };
}

Grid& qvt05::overview() {
    return control<Grid>("prehled");
}

void qvt05::choosePlant() {
    // The list is examined again only for another plant.
    if (provoz_.trimmed() == checked_.trimmed())
        return;
    checked_ = provoz_;
    plant_ = plantOf(provoz_);
    listIncomplete(plant_, list_);
    overview().refresh();
}

void qvt05::repair() {
    if (list_.atEnd())
        return;
    if (repairStatement(plant_, list_.record()))
        list_.remove();
    if (list_.atEnd())
        list_.top();
    overview().refresh();
}

} // namespace tavelorn
