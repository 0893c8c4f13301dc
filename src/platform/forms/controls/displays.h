#pragma once

#include "platform/forms/controls/fluent.h"

#include <QByteArray>

namespace tavelorn {

/// A control that only shows something.
class Display : public Control {
public:
    bool takesFocus() const override { return false; }
};

/// Its access key leads to the control after it. It hides when all that it labels in its row is hidden.
class Label : public Fluent<Label, Display> {
public:
    /// A paragraph that breaks into lines.
    Label& wrapped();
    /// In large letters.
    Label& heading();
    Label& doubleClicked(std::function<void()> handler);

    /// For views.
    void doubleClick();
    bool isWrapped() const { return wrapped_; }
    bool isHeading() const { return heading_; }
    bool wantsToShow() const override;
    void access() override;
    /// Not while none of its fields can be entered.
    bool answersAccessKey() const override;

protected:
    ControlView* createView() override;

private:
    bool wrapped_ = false;
    bool heading_ = false;
    std::function<void()> doubleClicked_;
};

Label& label(Live<QString> text);

/// An image, scaled down to fit. One that cannot be read leaves the place empty.
class Picture : public Fluent<Picture, Display> {
public:
    Picture& file(Live<QString> path);
    /// The content of an image file.
    Picture& data(Live<QByteArray> bytes);
    /// A name of the icon theme.
    Picture& icon(Live<QString> name);
    /// The least room that it takes, in lines of text each way.
    Picture& size(int lines);

    QString file() const { return file_.get(); }
    QByteArray data() const { return data_.get(); }
    QString icon() const { return icon_.get(); }
    int size() const { return size_; }

protected:
    ControlView* createView() override;

private:
    Live<QString> file_;
    Live<QByteArray> data_;
    Live<QString> icon_;
    int size_ = 8;
};

/// Its value runs from 0 to the maximum.
class ProgressBar : public Fluent<ProgressBar, Display> {
public:
    ProgressBar() { setValue(0); }

    ProgressBar& maximum(Decimal value);
    /// Adds to the value and repaints the window, though no more often than the eye can follow.
    void advance(Decimal amount = 1);
    int percent() const;

protected:
    ControlView* createView() override;

private:
    Decimal maximum_ = 100;
};

class Spacer : public Fluent<Spacer, Display> {
protected:
    ControlView* createView() override;
};

class Separator : public Fluent<Separator, Display> {
protected:
    ControlView* createView() override;
};

/// Empty room that pushes its neighbours apart.
Control& spacer();
/// A line between its neighbours, also in a toolbar.
Control& separator();

} // namespace tavelorn
