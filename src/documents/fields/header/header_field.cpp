#include "documents/fields/header/header_field.h"

#include "documents/framework/basedoklad.h"
#include "platform/forms/window.h"

namespace tavelorn {

EditedDocument* loadedDocument(const Control& control) {
    // A document window lays out its controls before it loads its document.
    if (auto* window = dynamic_cast<basedoklad*>(&control.window().mainOfSet()))
        return window->hasDocument() ? &window->document() : nullptr;
    return documentOf(control.window());
}

EditedDocument& headerDocument(const Control& control) {
    EditedDocument* doc = loadedDocument(control);
    if (!doc)
        throw Error(QString("Pole %1 patří do okna dokladu.").arg(control.name()));
    return *doc;
}

Unit headerUnit(const Control& control) {
    // The module window finds its unit when it opens, after its controls are placed.
    if (auto* window = dynamic_cast<basemodul*>(&control.window().mainOfSet())) {
        if (std::optional<Unit> unit = Unit::find(session().firm(), window->Modul, window->Jednno))
            return *std::move(unit);
    }
    return headerDocument(control).unit();
}

QString headerPath(const EditedDocument& doc) {
    return doc.windowName + ".dokldata";
}

Value& headerEntryMemory(Control& control, Value& own) {
    auto* window = dynamic_cast<basedoklad*>(&control.window());
    return window ? window->puvodni : own;
}

namespace {

Control* descendant(const Control& container, const QString& name, const Control& except) {
    for (const auto& child : container.children()) {
        if (child.get() != &except && child->name() == name)
            return child.get();
        if (Control* found = descendant(*child, name, except))
            return found;
    }
    return nullptr;
}

} // namespace

Control* sibling(const Control& control, const QString& name) {
    // Layouts put rows and groups between a form and its fields, so the nearest container that has one
    // counts.
    for (const Control* container = control.parent(); container; container = container->parent()) {
        if (Control* found = descendant(*container, name.toLower(), control))
            return found;
    }
    return nullptr;
}

} // namespace tavelorn
