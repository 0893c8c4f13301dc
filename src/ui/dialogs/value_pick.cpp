#include "ui/dialogs/value_pick.h"

#include "handles/syjedn.h"
#include "handles/symain.h"
#include "platform/forms/forms.h"
#include "platform/forms/prompter.h"
#include "ui/windows/captions.h"

namespace tavelorn {

Value vyberzcisl::vrathodnotu(Cursor rows, const PickOptions& options) {
    return create<vyberzcisl>(std::move(rows), options)->show();
}

std::optional<Record> vyberzcisl::chooseRow(Cursor rows, const PickOptions& options) {
    const auto window = create<vyberzcisl>(std::move(rows), options);
    window->show();
    return window->chosen_;
}

vyberzcisl::vyberzcisl(Cursor rows, PickOptions options)
    : rows_(std::move(rows)), options_(std::move(options)) {
    setCaption(isBlank(options_.title) ? "Vyber hodnotu" : options_.title);
    setModal(true);
    setResult("");
    method("vrathodnotu", [this] { return show(); });
    if (options_.fields.isEmpty())
        options_.fields << rows_.record().structure()[0].name;
}

Layout vyberzcisl::layout() {
    ListBox& list = field<ListBox>("seznam").items(Items::of(rows_, options_.fields)).lines(10);
    const auto accept = [this, &list] { choose(list); };
    list.columns(options_.columns).activated(accept);
    if (list.items().has(0))
        list.setCurrentIndex(0);
    const QString caption = options_.accept.isEmpty() ? QString("\\<Vybrat") : options_.accept;
    return Column{list, Buttons{button("vyber", caption, accept), closeButton("konec", CB_KONEC_VYBERU)}};
}

void vyberzcisl::choose(const ListBox& list) {
    if (list.currentIndex() < 0) {
        if (options_.noneIsAnAnswer)
            close(QString());
        else
            prompter().ask(
                {.text = "Je třeba vybrat nějakou položku", .title = "Informace", .icon = MessageIcon::None});
        return;
    }
    const Record& row = list.items()[list.currentIndex()].record;
    const Value hodnota = options_.navrat.evaluate(row);
    chosen_ = row;
    close(hodnota);
}

std::optional<Unit> chooseUnit(const QString& title, RowTest offered) {
    Cursor units = openTable(syjedn::table, "jednno");
    units.setTest(std::move(offered));
    const std::optional<Record> row =
        vyberzcisl::chooseRow(std::move(units), {.fields = {"modul", "jednno", "nazev"},
                                                 .columns = {{"Modul", 7}, {"Jednotka", 9}, {"Název", 35}},
                                                 .title = title});
    if (!row)
        return std::nullopt;
    return Unit(session().firm(), (*row)[syjedn::modul], (*row)[syjedn::jednno]);
}

int vyberfirmu::vratfirmu() {
    return create<vyberfirmu>()->show().as<int>();
}

vyberfirmu::vyberfirmu()
    : vyberzcisl(openTable(symain::table, "fino"),
                 {.fields = {"fino", "hlavfi", "pathf"},
                  .columns = {{"Číslo", 6}, {"Firma", 36}, {"Složka dat", 28}},
                  .navrat = "fino",
                  .title = "Vyberte firmu"}) {
    setResult(0);
    setMaximizable(false);
    setStaysOnTop(true);
    method("vratfirmu", [this] { return show(); });
}

} // namespace tavelorn
