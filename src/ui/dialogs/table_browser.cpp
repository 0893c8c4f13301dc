#include "ui/dialogs/table_browser.h"

#include "core/messages.h"
#include "core/writes/write_context.h"
#include "platform/files/paths.h"
#include "platform/forms/forms.h"
#include "platform/forms/prompter.h"
#include "platform/storage/store.h"
#include "ui/windows/shell_link.h"

namespace tavelorn {
namespace {

WriteContext serviceMode() {
    WriteContext context;
    context.servisni_stav = true;
    return context;
}

/// A row that would repeat the key of another under a unique index is refused with the reason, since the one
/// who edits rows by hand can mend it; any other failure stays one.
void refuseDuplicateKey(const std::function<void()>& write) {
    try {
        write();
    } catch (const StorageError& failure) {
        if (failure.reason != StorageError::Reason::DuplicateKey)
            throw;
        const Scope lent{{"vysvetleni", failure.message()}};
        Chyba("SYSTEM", 1);
    }
}

class ServiceGrid : public Grid {
public:
    void addRow() {
        refuseDuplicateKey([this] { cursor()->insert(cursor()->newRecord(), serviceMode()); });
        refresh();
        setFocus();
    }

    void deleteRow() {
        const Answer answer = prompter().ask({.text = "Opravdu smazat tento záznam?",
                                              .title = "Dotaz",
                                              .icon = MessageIcon::Question,
                                              .buttons = {Answer::Ok, Answer::Cancel},
                                              .defaultButton = Answer::Cancel});
        if (answer == Answer::Ok)
            cursor()->remove(serviceMode());
    }

private:
    void writeCell(Cursor& row, const Change& change) override {
        refuseDuplicateKey([&] { row.update(Changes{change}, serviceMode()); });
    }
};

/// Tables are not files that a file dialog could show, so this lists those of a folder. Its result is a path.
class TableChoice : public Window {
public:
    TableChoice() {
        setCaption("Jméno tabulky");
        setModal(true);
    }

private:
    Layout layout() override {
        const auto accept = [this] { close(folder_ + tables_->value().text()); };
        tables_ = &field<ListBox>("tabulky").lines(14).activated(accept);
        return Column{
            Row{"Složka", field("slozka", folder_).readOnly().width(32).stretch(1),
                button("jina", "\\<Jiná složka…", [this] { chooseFolder(); })},
            *tables_,
            Buttons{button("otevrit", "\\<Otevřít", accept).enabled([this] {
                        return tables_->currentIndex() >= 0;
                    }),
                    closeButton()},
        };
    }

    bool init() override {
        list(session().gpathf.isEmpty() ? "MAIN\\" : session().gpathf);
        tables_->setFocus();
        return true;
    }

    void chooseFolder() {
        if (const auto folder = prompter().askPath({.kind = FileRequest::Folder, .path = folder_}))
            list(*folder);
    }

    void list(const QString& folder) {
        folder_ = asFolder(folder);
        tables_->items(Database::existsAt(folder_) ? Database::at(folder_).tables() : QStringList());
        if (tables_->items().has(0))
            tables_->setCurrentIndex(0);
    }

    QString folder_;
    ListBox* tables_ = nullptr;
};

void enableToolbarButtons(bool enabled) {
    for (const QString button : {"b_top", "b_bott", "b_find"})
        shell::set("systemtool." + button, "enabled", enabled);
}

} // namespace

exclbrwin::exclbrwin(const QString& name, const QString& table) : table_(openTable(table)) {
    setPublicName(name);
    setCaption(resolvePath(table));
    setModal(true);
    setState(WindowState::Maximized);
    property({"tabali", [this] { return table_.soubali(); }, nullptr});
}

Layout exclbrwin::layout() {
    ServiceGrid& tabulka = make<ServiceGrid>();
    tabulka.named("tabulka").over(table_.soubali());
    for (const FieldDefinition& field : table_->record().structure().fields())
        tabulka.addColumn(column(field.name, Formula(field.name))).editable();

    // The data toolbar is out of reach behind a modal window, so its three buttons are here too.
    return Column{
        tabulka,
        Buttons{button("prvni", "\\<První", [&tabulka] { tabulka.moveToFirst(); }).icon("go-top"),
                button("posledni", "P\\<oslední", [&tabulka] { tabulka.moveToLast(); }).icon("go-bottom"),
                button("hledat", "\\<Hledat", [] { shell::call("hledani", "show"); })
                    .icon("edit-find")
                    .visible(shell::part("hledani") != nullptr),
                button("pridat", "Př\\<idat záznam", [&tabulka] { tabulka.addRow(); }).icon("list-add"),
                button("smazat", "\\<Smazat záznam", [&tabulka] { tabulka.deleteRow(); })
                    .icon("edit-delete")
                    .enabled([&tabulka] { return tabulka.hasRow(); }),
                spacer(), closeButton()},
    };
}

bool exclbrwin::init() {
    enableToolbarButtons(true);
    return true;
}

void exclbrwin::onActivate() {
    session().ggrid = control("tabulka").path();
}

void exclbrwin::onClosed() {
    session().ggrid.clear();
    enableToolbarButtons(false);
}

void OTEVRISOUBOR() {
    const Value table = Window::create<TableChoice>()->show();
    if (table.isEmpty())
        return;
    const Scope flags{{"servisni_stav", true}, {"vysledek", true}};
    Window::create<exclbrwin>("brwin", table.text())->show();
}

} // namespace tavelorn
