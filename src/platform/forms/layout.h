#pragma once

#include "platform/forms/controls/containers.h"

#include <initializer_list>

namespace tavelorn {

/// A control or a container with all inside it, on its way into a window. Text stands for a label. The empty
/// layout stands for nothing, which serves a part that only some users get.
class Layout {
public:
    Layout() = default;
    Layout(Control& control);
    Layout(const char* label);
    Layout(const QString& label);

    /// A control inside, for a subclass that changes its base's layout. Throws Error when there is none.
    Control& operator[](const QString& path) const;
    /// Null for the empty layout.
    const std::shared_ptr<Control>& control() const { return control_; }

    Layout& add(const Layout& last);
    Layout& named(const QString& name);
    Layout& visible(Live<bool> condition);
    Layout& enabled(Live<bool> condition);
    Layout& readOnly(Live<bool> condition = true);
    Layout& stretch(int share);
    /// Of a page: runs when it comes to the front.
    Layout& entered(std::function<void()> handler);

protected:
    Layout(Control& container, std::initializer_list<Layout> items);

private:
    std::shared_ptr<Control> control_;
};

/// Side by side.
struct Row : Layout {
    Row(std::initializer_list<Layout> items) : Layout(make<Panel>(Panel::Row), items) {}
};

/// One below another.
struct Column : Layout {
    Column(std::initializer_list<Layout> items) : Layout(make<Panel>(Panel::Column), items) {}
};

/// Rows of labels and controls, aligned in columns. Each further label in a row begins another column:
///     Form{{"Název", field(nazev)}, {"IČO", field(ico), "DIČ", field(dic)}, {"Cena", field(cena), "Kč"}}
struct Form : Layout {
    Form(std::initializer_list<Row> rows);
    /// Rows gathered by code, as windows that share some of their rows build them.
    explicit Form(const std::vector<Row>& rows);
};

/// A column in a frame with a title.
struct Group : Layout {
    template <class... Items>
    explicit Group(Live<QString> title, Items&&... items)
        : Layout(make<Panel>(Panel::Group).caption(std::move(title)), {Layout(items)...}) {}
};

/// A bar of buttons, at the right. Those before a spacer() stand at the left.
struct Buttons : Layout {
    Buttons(std::initializer_list<Layout> items) : Layout(make<Panel>(Panel::Buttons), items) {}
};

/// A column behind a tab.
struct Page : Layout {
    template <class... Items>
    explicit Page(Live<QString> title, Items&&... items)
        : Layout(make<Panel>(Panel::Page).caption(std::move(title)), {Layout(items)...}) {}
};

struct Pages : Layout {
    Pages(std::initializer_list<Layout> pages) : Layout(make<PageFrame>(), pages) {}

    /// For steps between which only code moves.
    Pages& withoutTabs();
    Pages& walkedByTab();
};

} // namespace tavelorn
