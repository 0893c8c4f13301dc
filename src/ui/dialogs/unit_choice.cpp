#include "ui/dialogs/unit_choice.h"

#include "core/context/unit.h"
#include "handles/syjedn.h"
#include "platform/forms/menu.h"

namespace tavelorn {

seljedn::seljedn(const QString& name, const QString& module)
    : mainform("Výběr aktuální jednotky", name), units_(openTable(syjedn::table, "jednno")) {
    units_.setRange({Prefix{upper(module)}});
}

Layout seljedn::layout() {
    const auto accept = [this] { choose(); };
    grid_ = &grid("Grid1")
                 .over(units_)
                 .columns({column("Jednotka", syjedn::jednno),
                           column("Název jednotky", syjedn::nazev).stretched()})
                 .activated(accept);
    return Column{
        *grid_,
        Buttons{button("vyber", "\\<Vyber", accept).asDefault().enabled([this] { return !units_.atEnd(); }),
                closeButton("konec", "\\<Skonči")},
    };
}

void seljedn::choose() {
    if (grid_ && grid_->chosenRowGone())
        return;
    session().gucakt = units_[syjedn::jednno];
    if (Menu* accounting = findMenu("G_UCMAIN")) {
        const QString heading = units_[syjedn::jednno] + u'-' + units_[syjedn::nazev];
        accounting->set(1, {.prompt = heading, .enabled = false, .bold = true});
    }
    close();
}

} // namespace tavelorn
