/*
 * Drives a CodeListImport through three pages: one assigns source fields and formulas to the
 * fields of the list, the other two build the source key and the target key. The lists on the
 * pages are only a picture of import_: an action changes import_ and then calls refill(), which
 * builds them anew. A source has to be opened through openSource() before anything can be
 * assigned, and importAll() runs the import and closes the window.
 */
#include "codelists/transfer/import_dialog.h"

#include "core/context/shared_tables.h"
#include "handles/sylusk.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {

impcisl::impcisl(const QString& tableAlias, const QString& viewCode)
    : mainform("Import položek číselníku"), tableAlias_(tableAlias), viewCode_(viewCode) {
    setModal(true);
    Cursor& table = workAreas::get(tableAlias_);
    // Remembered before the import gets its clone of the cursor, so that whenClosed() can give the
    // table back the order it had when the dialog was made.
    previousOrder_ = table.order();
    // The result may be empty. Then init() returns false, layout() builds no pages and refill()
    // does nothing, while methods such as openSource() use import_ without a test and need it
    // filled.
    import_ = CodeListImport::over(table.clone(), viewCode_);
}

bool impcisl::init() {
    if (!import_)
        return false;
    refill();
    return true;
}

void impcisl::whenClosed() {
    // Looked up with find(), so that a work area that is no longer open at closing is passed over.
    if (Cursor* table = workAreas::find(tableAlias_); table && previousOrder_)
        table->orderBy(*previousOrder_);
}

// Takes functions instead of lists, so that each click works on the key and the fields as they are
// at that moment; the source fields change with the file. The name is the prefix of the control
// names, "trzdr" giving "trzdrvyber" and "trzdrdle", and refill() puts together the same names, so
// both places must change together.
Layout impcisl::keyPage(const QString& name, const std::function<QStringList&()>& key,
                        const std::function<QStringList()>& available) {
    const auto add = [this, name, key, available] {
        const int index = control<ListBox>(name + "vyber").currentIndex();
        // The field is found by its index in this list and not by the text shown, because refill()
        // adds " (v klíči)" to the text of a field that is already in the key.
        const QStringList fields = available();
        // A field enters the key once, at its end, so the order of adding is the order of the key.
        // To move a field, the user removes it and adds it again.
        if (index >= 0 && index < fields.size() && !key().contains(fields[index]))
            key() << fields[index];
        refill();
    };
    const auto remove = [this, name, key] {
        const int index = control<ListBox>(name + "dle").currentIndex();
        if (index >= 0 && index < key().size())
            key().removeAt(index);
        refill();
    };
    return Column{
        Row{Column{"Pole", field<ListBox>(name + "vyber").lines(12).activated(add)},
            Column{"Řadit podle", field<ListBox>(name + "dle").columns({22, 4}).lines(12).activated(remove)}},
        Buttons{button(name + "plus", "Přidat", add), button(name + "minus", "Odebrat", remove),
                button(name + "nic", "Odebrat vše",
                       [this, key] {
                           key().clear();
                           refill();
                       }),
                spacer(), button(name + "konec", "\\<Zavřít", [this] { control<PageFrame>("skup").showPage("zakl"); })},
    };
}

Layout impcisl::layout() {
    const auto assign = [this] {
        const int source = control<ListBox>("zdroj").currentIndex(), target = control<ListBox>("seznam").currentIndex();
        // A list without a selection is passed on as no value, not as index -1.
        import_->assign(source < 0 ? std::nullopt : std::optional(source), target < 0 ? std::nullopt : std::optional(target));
        refill();
    };
    const auto unassign = [this] {
        if (const int target = control<ListBox>("seznam").currentIndex(); target >= 0)
            import_->unassign(target);
        refill();
    };
    const auto sourceOpen = [this] { return import_ && import_->hasSource(); };
    // Callbacks below use import_ without a test, so no page may be built without it.
    if (!import_)
        return Layout();
    return Pages{
        Page{"Přiřazení",
             Column{
                 Form{{"Zdr\\<ojový soubor",
                       field("zdrsb", zdrsb).length(120).validIfModified([this] { return openSource(zdrsb) || zdrsb.trimmed().isEmpty() ? true : false; }),
                       button("vyber", ".\\<..", [this] { chooseFile(); }).withoutValidation()}},
                 Row{Column{"Zdrojová pole a výrazy", field<ListBox>("zdroj").lines(14).enabled(sourceOpen).activated(assign)},
                     Column{"Pole číselníku", field<ListBox>("seznam").lines(14).enabled(sourceOpen).activated(unassign)}},
                 Row{button("prir", "\\<Přiřadit", assign), button("zrus", "\\<Zrušit přiřazení", unassign), spacer(),
                     field("hodnota", hodnota).length(120).enabled(sourceOpen).caption("Výraz"),
                     button("plus", "+",
                            [this] {
                                // A formula that is not accepted stays in its box for the user to
                                // correct.
                                if (import_->addFormula(hodnota))
                                    hodnota.clear();
                                refill();
                            })
                         .enabled([this] { return !hodnota.trimmed().isEmpty(); })},
                 field<OptionGroup>("imptyp", imptyp).options({"Pouze přidat \\<nové věty", "\\<Aktualizovat věty"}).horizontal(),
                 Buttons{button("rzdr", "Řazení z\\<droj.souboru", [this] { control<PageFrame>("skup").showPage("rzdr"); })
                             .enabled(sourceOpen),
                         button("rcil", "Řazení \\<cíl.souboru", [this] { control<PageFrame>("skup").showPage("rcil"); }),
                         spacer(), button("import", "\\<Importovat", [this] { importAll(ImportMode(imptyp)); }).asDefault(),
                         button("konec", "S\\<končit", [this] { close(); }).asCancel()},
             }}
            .named("zakl"),
        Page{"Řazení zdroje", keyPage("trzdr", [this]() -> QStringList& { return import_->sourceKey; }, [this] { return import_->sourceFields(); })}.named("rzdr"),
        Page{"Řazení cíle", keyPage("trcil", [this]() -> QStringList& { return import_->targetKey; }, [this] {
                 QStringList names;
                 for (const CodeListImport::Target& target : import_->targets())
                     names << target.field.name;
                 return names;
             })}
            .named("rcil"),
    }
        .withoutTabs()
        .named("skup");
}

// Must follow every change of import_ made here, or the lists show an old state and their indexes
// lead to the wrong entries.
void impcisl::refill() {
    if (!import_)
        return;
    Items sources, targets;
    for (const ImportSource& source : import_->sources())
        sources.add({source.text});
    for (const CodeListImport::Target& target : import_->targets())
        targets.add({target.caption + (target.source ? " = " + import_->sources()[*target.source].text : QString())});
    // Keeps the user's place in a list that is filled anew. The index is read before the items are
    // replaced and then held within the new length: index 5 in a list that shrinks to 3 items
    // becomes 2, and -1 becomes 0. An empty list is left out, since its upper bound of -1 would
    // lie below the lower one, which std::clamp does not allow.
    const auto keep = [this](const QString& name, Items items) {
        ListBox& list = control<ListBox>(name);
        const int index = list.currentIndex();
        list.items(std::move(items));
        if (list.items().count() > 0)
            list.setCurrentIndex(std::clamp(index, 0, list.items().count() - 1));
    };
    keep("zdroj", std::move(sources));
    keep("seznam", std::move(targets));
    const auto keyLists = [&](const QString& name, const QStringList& available, const QStringList& key,
                              const std::function<const FieldDefinition*(const QString&)>& definition) {
        Items offered, chosen;
        for (const QString& field : available) {
            offered.add({key.contains(field) ? field + " (v klíči)" : field});
        }
        for (const QString& field : key) {
            // The second column shows the letter of the field's type. It stays blank for the
            // source key, whose lookup returns nullptr, and for a name that is not among the
            // targets.
            const FieldDefinition* known = definition(field);
            chosen.add({field, known ? QString(QChar(char(known->type))) : QString()});
        }
        keep(name + "vyber", std::move(offered));
        keep(name + "dle", std::move(chosen));
    };
    QStringList targetNames;
    for (const CodeListImport::Target& target : import_->targets())
        targetNames << target.field.name;
    keyLists("trzdr", import_->sourceFields(), import_->sourceKey, [](const QString&) { return nullptr; });
    keyLists("trcil", targetNames, import_->targetKey, [this](const QString& name) -> const FieldDefinition* {
        for (const CodeListImport::Target& target : import_->targets())
            if (target.field.name == name)
                return &target.field;
        return nullptr;
    });
    refresh();
}

void impcisl::chooseFile() {
    const QString own = asFolder(userRow()[sylusk::pathimp].trimmed());
    const std::optional<QString> path = prompter().askPath(
        {.kind = FileRequest::Open, .title = "Zdrojový soubor", .path = folderExists(own) ? own : QString(), .extensions = "dbf"});
    zdrsb = path.value_or(QString());
    // Runs after a cancelled choice too, then with an empty path.
    openSource(zdrsb);
}

bool impcisl::openSource(const QString& path) {
    zdrsb = path;
    const bool opened = import_->open(path);
    // Runs after a failed opening as well, so that the lists show what import_ holds now. The
    // box's own validation lets an empty path pass in spite of the false result.
    refill();
    return opened;
}

// Needs an open source, because it goes through the source's fields. Names are compared without
// regard to case but kept as the source spells them: target key KOD and source fields kod and
// popis give the source key kod.
void impcisl::pairByKeyFields() {
    import_->sourceKey.clear();
    const QStringList key = import_->targetKey;
    for (const QString& field : import_->sourceFields()) {
        if (key.contains(field, Qt::CaseInsensitive))
            import_->sourceKey << field;
    }
    refill();
}

bool impcisl::importAll(ImportMode mode) {
    // When the run does not succeed, the window stays open with its assignments and keys.
    if (!import_->run(mode))
        return false;
    close(true);
    return true;
}

} // namespace tavelorn
