/*
 * Leads from a header control to the document its window edits and to the other controls around
 * it.
 */
#include "documents/fields/header/header_control.h"

#include "platform/forms/window.h"

namespace tavelorn {

EditedDocument& headerDocument(const Control& control) {
    EditedDocument* doc = documentOf(control.window());
    if (!doc)
        throw Error(QString("Pole %1 patří do okna dokladu.").arg(control.name()));
    return *doc;
}

QString headerPath(const EditedDocument& doc) {
    return doc.windowName + ".dokldata";
}

namespace {

// Searches depth first, so a match deep inside an earlier child wins over a direct child that
// comes later. `except` itself is passed over, but its own children are still searched.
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

// Names are compared in lower case: "CUCET1" finds a control named "cucet1".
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
