// What formulas see of every control. It is answered here and not listed, as a window has hundreds of them.

#include "platform/forms/window.h"

namespace tavelorn {
namespace {

// Formulas get a text field's value through padded() at the field's width, whatever length was
// entered. A control without a definition, or over a field of another type, gives its value as it
// is.
Value paddedValue(const Control& control) {
    const FieldDefinition* field = control.definition();
    const Value value = control.value();
    return field && field->type == FieldType::Text ? Value(padded(value.text(), field->width)) : value;
}

/// The nearest container that has a name, or else the window.
Object* namedParent(const Control& control) {
    for (Control* parent = control.parent(); parent; parent = parent->parent()) {
        if (!parent->name().isEmpty())
            return parent;
    }
    // window() throws for a control outside a window, so PARENT is then an error and not an empty
    // value.
    return &control.window();
}

} // namespace

// The order decides which meaning of a name wins: listed members hide the built-in names, and
// those hide inner controls. An inner control named "value" is not reached here, as VALUE is
// answered before find() is asked.
std::optional<Value> Control::member(const QString& name) {
    if (std::optional<Value> listed = ScriptObject::member(name))
        return listed;
    if (name == u"VALUE")
        return paddedValue(*this);
    if (name == u"NAME")
        return name_;
    if (name == u"CAPTION")
        return caption();
    if (name == u"TOOLTIPTEXT")
        return toolTip();
    if (name == u"ENABLED")
        return isEnabled();
    if (name == u"VISIBLE")
        return isVisible();
    if (name == u"READONLY")
        return isReadOnly();
    if (name == u"PARENT")
        return namedParent(*this);
    if (Control* inner = find(name))
        return inner;
    return std::nullopt;
}

// NAME and PARENT can be read but not set, so unless they are listed they end in false.
bool Control::setMember(const QString& name, const Value& value) {
    if (ScriptObject::setMember(name, value))
        invalidate();
    else if (name == u"VALUE")
        setValue(value);
    else if (name == u"CAPTION")
        setCaption(value.text());
    else if (name == u"TOOLTIPTEXT")
        setToolTip(value.text());
    else if (name == u"ENABLED")
        setEnabled(value.logical());
    else if (name == u"VISIBLE")
        setVisible(value.logical());
    else if (name == u"READONLY")
        setReadOnly(value.logical());
    else
        return false;
    return true;
}

// A name added here needs its own branch in callMethod(), whose last else refreshes.
bool Control::hasMethod(const QString& name) {
    static const QStringList common{"SETFOCUS", "REFRESH", "WHEN", "VALID", "CLICK"};
    return ScriptObject::hasMethod(name) || common.contains(name);
}

// Listed methods win over the common ones, and a name that hasMethod() does not know also goes to
// ScriptObject. CLICK and REFRESH leave the result at true, while VALID gives the steps of the
// Verdict, such as -1 for one control back.
Value Control::callMethod(const QString& name, std::span<Value> arguments) {
    Value result = true;
    run([&] {
        if (ScriptObject::hasMethod(name) || !hasMethod(name))
            result = ScriptObject::callMethod(name, arguments);
        else if (name == u"SETFOCUS")
            result = setFocus();
        else if (name == u"WHEN")
            result = canEnter();
        else if (name == u"VALID")
            result = validate().steps;
        else if (name == u"CLICK")
            click();
        else
            refresh();
    });
    return result;
}

} // namespace tavelorn
