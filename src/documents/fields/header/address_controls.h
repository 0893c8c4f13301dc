#pragma once

#include "codelists/picking/country_box.h"
#include "platform/forms/controls/button.h"
#include "platform/forms/controls/text_box.h"
#include "platform/forms/lists/combo_box.h"
#include "ui/combos/code_combos.h"

namespace tavelorn {

/// The partner's other addresses under JINEADRESY; the chosen one becomes the delivery address.
class dokadresy : public Fluent<dokadresy, ComboBox> {
public:
    dokadresy();

protected:
    void onPlaced() override;
    Verdict check() override;
};

/// "+" beside the other addresses: keeps the delivery address among them.
class dokadrplus : public Button {
public:
    dokadrplus();

    void click() override;

protected:
    void onPlaced() override;
};

/// The contact person, chosen among the partner's contacts or typed; a chosen one brings their telephone and,
/// unless `neplndonazev`, their e-mail.
class dokkosoba : public Fluent<dokkosoba, ComboBox> {
public:
    dokkosoba();
    dokkosoba& neplndonazev(bool keep = true) { return keepsDonazev_ = keep, *this; }

protected:
    Verdict check() override;

private:
    bool keepsDonazev_ = false;
};

/// The responsible person among the firm's users, limited by the text of a right (`pravo`); under STRDLEZODP
/// their cost centre goes into the header.
class dokzodpoved : public Fluent<dokzodpoved, ComboBox> {
public:
    dokzodpoved();
    /// The right whose text limits the users, with its module and code list.
    dokzodpoved& pravo(const QString& right, const QString& module, const QString& list = {});

protected:
    Verdict check() override;

private:
    QString pravo_, prmodul_, prcisl_;
};

/// A country of an address: Shift+3 picks it by name from the list of countries.
using dokstat = CountryBox;
using dokprstat = dokstat;

/// Plain parts of an address.
class polnazev : public Fluent<polnazev, TextBox> {
public:
    polnazev() { length(50); }
};
class polmesto : public Fluent<polmesto, TextBox> {
public:
    polmesto() { length(30); }
};
class polpsc : public Fluent<polpsc, TextBox> {
public:
    polpsc() { length(10); }
};

} // namespace tavelorn
