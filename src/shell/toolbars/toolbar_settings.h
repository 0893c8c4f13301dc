#pragma once

#include "platform/forms/window.h"

namespace tavelorn {

class ListBox;

/// A toolbar whose buttons each user chooses.
class ChoosableButtons {
public:
    struct Choice {
        QString text;
        QString key;
        bool shown = false;
    };

    /// The buttons to choose from, as the user has them.
    virtual std::vector<Choice> gendet() = 0;
    /// Stores the user's choices and follows them at once.
    virtual void choose(const std::vector<Choice>& choices) = 0;

protected:
    ~ChoosableButtons() = default;
};

/// The window in which the user shows and hides the toolbars. It lives for a login, hidden between uses.
class toolspr : public Window {
public:
    struct Toolbar {
        QString member; ///< of the application object
        QString caption;
        bool shown = true;
    };

    toolspr();

    /// Shows or hides each toolbar as `polepanelu` says.
    void applyToToolbars();

    /// The toolbars of a login.
    std::vector<Toolbar> polepanelu{{"systemtool", "Základní panel nástrojů"},
                                    {"sysmodultool", "Zobrazování nabídky modulů"},
                                    {"stoptool", "Stopky", false}};

private:
    Layout layout() override;
    void onActivate() override;
    bool canClose() override;

    ListBox& list(const QString& name) const;
    /// The toolbar of the current row; null when it has no buttons to choose.
    ChoosableButtons* detailed() const;
    void showChosenToolbars();
    void showDetails();
    void storeDetails();
    void showToolbarList();

    std::vector<ChoosableButtons::Choice> _tooldetail;
};

} // namespace tavelorn
