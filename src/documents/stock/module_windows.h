#pragma once

#include "documents/framework/basemodul.h"

namespace tavelorn {

/// The window of a module that keeps no register of its own (`ucmodul`): its menus of reports, code lists
/// and periodic activities, and the change of its unit. Other module windows derive from it and add buttons.
class ucmodul : public basemodul {
public:
    ucmodul(const QString& name, const QString& module, const QString& unit);

    /// The menu types of the three buttons; a subclass may preset any, and only empty ones get the
    /// defaults, MODUL + "SEST", "CISL" and "PERI".
    QString menupop, cislpop, aktipop;
    /// The module's help number as two digits followed by "0100"; 0 when it has more digits.
    int helpTopic() const { return helpTopic_; }

    /// Makes the chosen unit the window's and current (`seljedn`).
    void seljedn(const QString& unit);

protected:
    Layout layout() override;
    /// Buttons that a subclass adds after the four.
    virtual Layout moreButtons() { return Layout(); }
    void ulozjedn() override;
    bool initmodul() override;

private:
    void chooseUnit();

    int helpTopic_ = 0;
};

/// The stock module's window (`skmodul`): that of a module without a register, with the stock-state
/// look-up of the current stock unit.
class skmodul : public ucmodul {
public:
    using ucmodul::ucmodul;

private:
    Layout moreButtons() override;
};

} // namespace tavelorn
