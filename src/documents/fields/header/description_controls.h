#pragma once

#include "platform/forms/controls/button.h"
#include "platform/forms/controls/displays.h"
#include "platform/forms/controls/text_box.h"

namespace tavelorn {

/// A line of a long comment, 200 characters; lines in a row let the text flow from one into the next.
class dokkoment : public Fluent<dokkoment, TextBox> {
public:
    dokkoment() { length(200); }

protected:
    void onChange() override;
};

/// "..." beside a description: the defined descriptions, the chosen one entered into the sibling `popis`.
class dokpopisbut : public Button {
public:
    dokpopisbut();

    void click() override;
};

/// "Popisy": the document's supplementary descriptions in the set's one sub-window slot.
class detdescbutt : public Fluent<detdescbutt, Button> {
public:
    detdescbutt();

    /// The first description line, and the right without which the descriptions are only read.
    detdescbutt& startpopis(int first) { return startpopis_ = first, *this; }
    detdescbutt& pravo(const QString& right) { return pravo_ = right, *this; }
    /// A text right that names the class of the descriptions window.
    detdescbutt& desctrida(const QString& right) { return desctrida_ = right, *this; }
    /// The texts are one long text, whatever DETPOPBLOK says, where the test holds when clicked.
    detdescbutt& whole(std::function<bool()> test) { return whole_ = std::move(test), *this; }
    /// The caption of the descriptions window (`wincapt`).
    detdescbutt& wincapt(const QString& caption) { return wincapt_ = caption, *this; }
    /// As the unit's captions may have replaced it.
    const QString& windowCaption() const { return wincapt_; }

    void click() override;

protected:
    void onPlaced() override;

private:
    QString wincapt_;
    int startpopis_ = 1;
    QString pravo_;
    QString desctrida_;
    std::function<bool()> whole_;
};

/// Shows a descriptions window of the class as the member `detaildokladu` of the set of `from`, closing the
/// one that the set holds there first.
void showDescriptionWindow(Window& from, const QString& className, std::vector<Value> arguments);

/// A label whose caption a unit may change without changing the form: through the caption table, or where the
/// program has none, through POPISY.BUT.
class doklabel : public Fluent<doklabel, Label> {
public:
    /// While `when` holds, the label reads `caption` rather than the unit's or its own.
    doklabel& insteadWhile(std::function<bool()> when, QString caption);

protected:
    void onPlaced() override;

private:
    std::function<bool()> insteadWhen_;
    QString instead_;
};

} // namespace tavelorn
