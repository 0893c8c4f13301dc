#pragma once

#include "platform/forms/controls/fluent.h"

namespace tavelorn {

/// What Row, Column, Form, Group, Buttons and Page make. A class of controls that has several parts derives
/// from it and add()s them in its constructor.
class Panel : public Fluent<Panel> {
public:
    enum Kind { Row, Column, Form, Group, Buttons, Page };

    explicit Panel(Kind kind = Row) : kind_(kind) {}

    /// Whether a control, which may be null, is a panel of that kind.
    static bool is(const Control* control, Kind kind);

    Kind kind() const { return kind_; }
    bool takesFocus() const override { return false; }
    /// A panel hides when all inside it is hidden.
    bool wantsToShow() const override;
    void access() override;

protected:
    ControlView* createView() override;

private:
    Kind kind_;
};

/// What Pages makes. A page's `entered` handler runs when it comes to the front, and its `when` may refuse.
class PageFrame : public Fluent<PageFrame> {
public:
    /// The one in front; null when none is visible.
    Control* currentPage() const;
    /// For code: validates nothing.
    void showPage(Control& page);
    void showPage(const QString& name);
    /// For code: the first page that shows comes to the front, as when the frame was new.
    void showFirstPage();
    /// For the user: validates the field being typed in, and takes the focus to the page. False when refused.
    bool turnTo(Control& page);
    /// To the next page, or with -1 to the previous one.
    bool turn(int direction);

    PageFrame& withoutTabs();
    /// Tab and Enter go on from the last stop of a page to the next page, and so through all of them, for
    /// pages that are looked through in turn, as lists of what belongs to a row above them.
    PageFrame& walkedByTab();
    bool hasTabs() const { return tabs_; }
    bool takesFocus() const override { return false; }

    std::optional<Value> member(const QString& name) override;
    bool setMember(const QString& name, const Value& value) override;

protected:
    ControlView* createView() override;
    void onRefresh() override;
    void reveal(Control& inner) override;
    bool exposes(const Control& child) const override { return walked_ || &child == currentPage(); }

private:
    std::weak_ptr<Control> chosen_;
    std::weak_ptr<Control> entered_;
    bool tabs_ = true;
    bool walked_ = false;
};

} // namespace tavelorn
