#include "maintenance/firms/new_firm_dialogs.h"

#include "core/messages.h"
#include "handles/syvzory.h"
#include "maintenance/structure/whole_tables.h"
#include "platform/files/paths.h"
#include "platform/forms/forms.h"
#include "platform/forms/lists/list_box.h"
#include "platform/forms/prompter.h"

namespace tavelorn {
namespace {

/// The new-firm dialog. Its result is true when the firm is to be created.
class novafi00 : public Window {
public:
    explicit novafi00(NewFirm& firm) : firm_(firm) {
        setCaption("Tvorba nové firmy");
        setModal(true);
    }

private:
    Layout layout() override {
        return Column{
            label("Nová firma").heading(),
            label("Zadejte název firmy. Její data se uloží do uvedeného adresáře v instalaci programu. "
                  "Účetní období začíná zadaným dnem a končí posledním dnem jeho roku.")
                .wrapped(),
            Form{
                {"Název firmy", field("nazev", firm_.name).length(30).valid([this] { return checkName(); })},
                {"Adresář pro data",
                 field("adresar", firm_.folder).length(100).width(30).upper().valid([this] {
                     return checkFolder();
                 })},
                {"Plátce DPH", field<OptionGroup>("typplatce", firm_.vatPayer)
                                   .options({{"Měsíční", 1}, {"Čtvrtletní", 2}, {"Neplátce", 0}})
                                   .horizontal()},
                {"Začátek účetního období",
                 field("startdat", firm_.firstDay).valid([this] { return checkFirstDay(); })},
            },
            Buttons{button("vytvorit", "\\<Vytvořit", [this] { confirm(); }),
                    closeButton("konec", "S\\<končit")},
        };
    }

    bool checkName() const {
        if (!firm_.name.trimmed().isEmpty())
            return true;
        Chyba("SYSTEM", 103);
        return false;
    }

    bool checkFolder() const {
        if (firm_.folder.trimmed().isEmpty()) {
            Chyba("SYSTEM", 104);
            return false;
        }
        const std::optional<QString> objection = objectionToFolder(firm_.folder);
        if (objection)
            prompter().ask({.text = *objection, .title = caption(), .icon = MessageIcon::Warning});
        return !objection;
    }

    bool checkFirstDay() const {
        if (!firm_.firstDay.isEmpty())
            return true;
        prompter().ask(
            {.text = "Zadejte první den účetního období.", .title = caption(), .icon = MessageIcon::Warning});
        return false;
    }

    void confirm() {
        if (!checkName())
            control("nazev").setFocus();
        else if (!checkFolder())
            control("adresar").setFocus();
        else if (!checkFirstDay())
            control("startdat").setFocus();
        else
            close(true);
    }

    NewFirm& firm_;
};

/// The template-folder dialog. Its result is the chosen row's CESTA, or false.
class vybervzor : public Window {
public:
    explicit vybervzor(Cursor folders) : folders_(std::move(folders)) {
        setCaption("Výběr vzoru");
        setModal(true);
        // The row that "Vybrat" takes before any is chosen is shown as chosen.
        if (folders_.top())
            chosen_ = folders_[syvzory::cesta];
    }

private:
    Layout layout() override {
        const auto choose = [this] { close(chosen_); };
        return Column{
            field<ListBox>("vzory", chosen_)
                .items(Items::of(folders_, {syvzory::cesta, syvzory::popis}))
                .columns({{"Adresář", 20}, {"Popis", descriptionWidth()}})
                .activated(choose),
            Buttons{button("vybrat", "\\<Vybrat", choose), closeButton()},
        };
    }

    /// Wide enough for the longest description, so that each sample tells all it offers.
    int descriptionWidth() const {
        int widest = 40;
        for (const Record& folder : folders_.clone().all())
            widest = std::max(widest, int(folder[syvzory::popis].trimmed().size()) + 2);
        return widest;
    }

    Cursor folders_;
    QString chosen_;
};

} // namespace

bool askForNewFirm(NewFirm& firm) {
    return !Window::create<novafi00>(firm)->show().isEmpty();
}

QString askForTemplateFolder() {
    if (!tableExists("MAIN\\SYVZORY") || openTable(syvzory::table).atEnd())
        return templateFolder;
    const Value chosen = Window::create<vybervzor>(openTable(syvzory::table))->show();
    if (chosen.isEmpty())
        return templateFolder;

    // The folder lies below the start folder, whether it is written with a leading backslash or not.
    const QString path = chosen.text().trimmed();
    return asFolder(path.startsWith(u'\\') ? path.mid(1) : path);
}

} // namespace tavelorn
