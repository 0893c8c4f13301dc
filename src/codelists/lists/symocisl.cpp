/*
 * Shows a modal list over an open alias and takes the answer from where that alias stands once the
 * window has closed. Both entry points put a cursor under an alias, open the window, and treat an
 * empty result as the user's leaving. pickRow() makes up an alias and returns the row, while
 * GENMOCISL() borrows the caller's alias and writes the answer into properties and variables.
 */
#include "codelists/lists/symocisl.h"

#include "codelists/lists/pick_target.h"
#include "codelists/lists/sycisl.h"
#include "core/open_tables.h"

namespace tavelorn {
namespace {

/// Leaves the alias on the chosen row. Its result is whether one was chosen.
class symocisl : public mainform {
public:
    // With the kind CISL and no caption the window is called "Výběr" and named PXXCISLOBJ.
    symocisl(const QString& alias, const PickList& list)
        : mainform(list.caption.isEmpty() ? "Výběr" : list.caption, "PXX" + list.kind + "OBJ"), alias_(alias),
          list_(list) {
        setModal(true);
        setShownData(ShownData::List);
        property("typcisl", list_.kind);
        property("aktali", alias_);
    }

private:
    Layout layout() override {
        // The result says only that a choice was made; the row itself is the one on which the
        // alias stands.
        const auto choose = [this] { close(true); };
        maingrid& detaily = listGrid("detaily", {"XX", list_.kind}).hlklic("").over(alias_);
        if (!list_.related.isEmpty())
            detaily.related(list_.related);
        return Column{
            detaily.lines(12).activated(choose),
            Buttons{searchButton(), spacer(), button("vyber", "\\<Vyber", choose).shortcut("CTRL+ENTER"),
                    closeButton("konec", "\\<Skonči")},
        };
    }

    QString alias_;
    PickList list_;
};

/// The serial number of an item line. Under the quantity check it is that of the line's related row, if any.
void takeSerialNumber(const Cursor& chosen) {
    const Cursor* source = &chosen;
    const bool checksQuantity = !Formula("m.pKonMnoz").evaluate().isEmpty();
    if (checksQuantity) {
        if (const Cursor& related = workAreas::get(Formula("poldata.relaali").evaluate().as<QString>());
            !related.atEnd())
            source = &related;
    }
    // Without the quantity check pPRec gets the item line's own record number, with it the related
    // row's. When the check finds no related row, pPRec keeps its value, though the line's serial
    // number is still handed over.
    if (!checksQuantity || source != &chosen)
        variables::assign("pPRec", source->recordNumber());
    assignTo("poldata.dokldata.scislo", source->record().value("SCISLO"));
}

} // namespace

std::optional<Record> pickRow(Cursor rows, const PickList& list) {
    const QString alias = uniqueName();
    OpenF shared{alias, std::move(rows)};
    shared->top();
    if (Window::open<symocisl>(alias, list).isEmpty())
        return std::nullopt;
    return shared->record();
}

void GENMOCISL(const QString& kind, const QString& caption, const QString& alias, const QString& tag,
               const QString& filter, const QString& target, const QString& keyField, const QString& related,
               const QString& rowFilter) {
    // A cursor of its own stands in under the caller's alias, which so keeps its row, order and filter.
    const std::vector<Relation> relations = workAreas::relations(alias);
    // The relations are read before this, since from here on the alias means the clone, which has
    // to be given them anew.
    OpenF rows{alias, workAreas::get(alias).clone()};
    for (const Relation& relation : relations)
        workAreas::relate(alias, relation);
    rows->orderBy(tag).setFilter(bothOf(filter, rowFilter)).top();
    if (Window::open<symocisl>(alias, PickList{kind, caption, related}).isEmpty())
        return;

    // With VKOD the target is cut at its first dot, so "okno.pole" sends KOD to
    // "okno.dokldata.kodsest". For other kinds an empty key field means that the tag is evaluated
    // instead.
    if (kind == "VYSC")
        takeSerialNumber(*rows);
    else if (kind == "VKOD")
        assignTo(target.section(u'.', 0, 0) + ".dokldata.kodsest", rows->record().value("KOD"));
    else if (!target.isEmpty())
        assignTo(target, rows->evaluate(keyField.isEmpty() ? tag : keyField));
    // Reached only after a choice, so pVyst keeps the caller's value when the user leaves.
    if (kind == "POSC" || kind == "VYSC" || kind == "VKOD")
        variables::assign("pVyst", true);
}

} // namespace tavelorn
